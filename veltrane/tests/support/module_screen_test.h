// A module's screens run on a script, looked at as each event found them.
#pragma once

#include <string>

#include "solver/tests/protocol_fixture.h"

class ModuleScreenTest : public ProtocolTest {
protected:
    // The screen must take the whole script.
    void run(void (*screen)()) {
        screen();
        EXPECT_EQ(host.pending(), 0u);
    }
    static void expect_work_area_clear() {
        for (int r = 5; r <= 21; ++r) EXPECT_TRUE(blank(r, 1, 78)) << "row " << r;
    }
    // The cells of text at (row, col) on the screen of event i, and their colour.
    void expect_text(size_t i, int row, int col, const std::string& text, int attr = -1) {
        const pc::Page& p = at_event(i);
        EXPECT_EQ(text_on(p, row, col, static_cast<int>(text.size())), text)
            << "event " << i << " at " << row << "," << col;
        if (attr >= 0) {
            EXPECT_EQ(attr_on(p, row, col), attr) << "event " << i << " " << text;
        }
    }
    void expect_blank(size_t i, int row, int col, int len) {
        expect_text(i, row, col, std::string(static_cast<size_t>(len), ' '));
    }
    // A box's top-left corner at (row, col) on the screen of event i, and its colour.
    void expect_box_at(size_t i, int row, int col, int attr = -1) {
        EXPECT_EQ(at_event(i).at(row, col).ch, 201) << "event " << i << " at " << row << "," << col;
        if (attr >= 0) {
            EXPECT_EQ(attr_on(at_event(i), row, col), attr) << "event " << i;
        }
    }
};
