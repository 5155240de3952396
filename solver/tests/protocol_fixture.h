// A fresh machine on a headless host that also keeps the screen as it stood
// each time the program took its next scripted event (the last of them is
// often the one to look at); a box or a menu gone by the time the routine
// returns is looked at through a mark of the script.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "tests/support/colours.h"
#include "tests/support/program_exit.h"

using test_support::exit_code;

struct WatchingHost : pc::headless::HeadlessHost {
    struct Seen {
        pc::Page page;
        bool cursor_shown;
    };
    std::vector<Seen> seen;

    void wait_for_input(int timeout_ms) override {
        if (pending() > 0) seen.push_back({pc::machine().pages[0], pc::machine().cursor_shown});
        HeadlessHost::wait_for_input(timeout_ms);
    }
};

class ProtocolTest : public ::testing::Test, protected test_support::DefaultColours {
protected:
    void SetUp() override { test_support::start_afresh(host); }
    void TearDown() override { pc::set_host(nullptr); }

    // The screen where the script reached a mark.
    const pc::Page& at_mark(const std::string& name) const { return host.at_mark(name).page; }
    static std::string text_on(const pc::Page& p, int row, int col, int len) {
        std::string s;
        for (int c = col; c < col + len && c < pc::COLS; ++c)
            s += static_cast<char>(p.at(row, c).ch);
        return s;
    }
    static int attr_on(const pc::Page& p, int row, int col) { return p.at(row, col).attr; }
    static bool blank(int row, int col, int len) {
        return pc::headless::text_at(row, col, len) == std::string(static_cast<size_t>(len), ' ');
    }
    // Every cell of rows top..bottom holds a non-blank character.
    static void fill_screen(int top = 0, int bottom = 24) {
        for (int r = top; r <= bottom; ++r) {
            pc::video::set_cursor(0, r, 0);
            pc::video::write_cell(0, static_cast<uint8_t>('A' + r), 0x17, pc::COLS);
        }
    }

    WatchingHost host;
};
