// A module's screens run on a script, looked at as the script's marks found
// them.
#pragma once

#include <functional>
#include <span>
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
    // A way of leaving a screen: the keys typed from its start.
    struct LeaveCase {
        const char* what;
        void (*screen)();
        std::function<void(WatchingHost&)> keys;
    };
    // Each way leaves the work area clear, though rows top to 21 were full.
    void expect_each_leaves_work_area_clear(std::span<const LeaveCase> cases, int top = 5) {
        for (const LeaveCase& k : cases) {
            SCOPED_TRACE(k.what);
            fill_screen(top, 21);
            k.keys(host);
            run(k.screen);
            expect_work_area_clear();
        }
    }
    // The screen when the program took the last event of the script.
    const pc::Page& last_event() const { return host.seen.back().page; }

    // The cells of text at (row, col) on page p, and their colour.
    static void expect_on(const pc::Page& p, int row, int col, const std::string& text,
                          int attr = -1) {
        EXPECT_EQ(text_on(p, row, col, static_cast<int>(text.size())), text)
            << "at " << row << "," << col;
        if (attr >= 0) {
            EXPECT_EQ(attr_on(p, row, col), attr) << text;
        }
    }
    // A box's top-left corner at (row, col) on page p, and its colour.
    static void expect_box_on(const pc::Page& p, int row, int col, int attr = -1) {
        EXPECT_EQ(p.at(row, col).ch, 201) << "box at " << row << "," << col;
        if (attr >= 0) {
            EXPECT_EQ(attr_on(p, row, col), attr) << "box at " << row << "," << col;
        }
    }

    // The same on the screen at a mark of the script.
    void expect_text(const std::string& mark, int row, int col, const std::string& text,
                     int attr = -1) {
        SCOPED_TRACE("at mark \"" + mark + "\"");
        expect_on(at_mark(mark), row, col, text, attr);
    }
    void expect_blank(const std::string& mark, int row, int col, int len) {
        expect_text(mark, row, col, std::string(static_cast<size_t>(len), ' '));
    }
    void expect_box_at(const std::string& mark, int row, int col, int attr = -1) {
        SCOPED_TRACE("at mark \"" + mark + "\"");
        expect_box_on(at_mark(mark), row, col, attr);
    }
};
