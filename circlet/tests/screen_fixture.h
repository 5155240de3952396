// One headless pass through a circuit screen, with a look at the screen as it
// stood when the program took any of its scripted keys.
#pragma once

#include <string>

#include "pc/keys.h"
#include "solver/tests/protocol_fixture.h"

using namespace pc::key;

class CircuitScreen : public ProtocolTest {
protected:
    void run(void (*screen)()) {
        screen();
        EXPECT_EQ(host.pending(), 0u);
    }
    // Types each value and Enter.
    void enter(std::initializer_list<const char*> values) {
        for (const char* v : values) host.keys(v).key(ENTER);
    }
    // The screen when the program took the last key of the script.
    const pc::Page& last() const { return host.seen.back().page; }
    static void expect_text(const pc::Page& p, int row, int col, const std::string& text,
                            int attr = -1) {
        EXPECT_EQ(text_on(p, row, col, static_cast<int>(text.size())), text)
            << "at " << row << "," << col;
        if (attr >= 0) {
            EXPECT_EQ(attr_on(p, row, col), attr) << text;
        }
    }
    static void expect_blank(const pc::Page& p, int row, int col, int len) {
        expect_text(p, row, col, std::string(static_cast<size_t>(len), ' '));
    }
    // A text centred on page 0 as the library centres it.
    static void expect_centred(const pc::Page& p, int row, const std::string& text, int attr) {
        expect_text(p, row, (80 - static_cast<int>(text.size())) / 2 + 1, text, attr);
    }
    static void expect_work_area_clear() {
        for (int r = 5; r <= 21; ++r) EXPECT_TRUE(blank(r, 1, 78)) << "row " << r;
    }
};
