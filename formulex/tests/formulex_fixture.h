// A fresh machine on a headless host for every test, in an empty directory of
// its own, fonts from the program's data directory.  The host keeps the
// screen as each wait found it, from the text page or, in a graphics mode,
// from the mode's text grid.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formulex/formulex.h"
#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "tests/support/temp_dir.h"

using namespace pc::key;

const char* const colour_config = "1 14 48 3 12 132 10 \n";
const char* const mono_config = "0 7 112 7 15 143 7 \n";

// The screen as one wait found it.
struct Shot {
    int video_mode = 3;
    std::vector<pc::Cell> cells;  // 25 x 80

    const pc::Cell& at(int row, int col) const { return cells[row * pc::COLS + col]; }
    std::string text(int row, int col, int len) const {
        std::string s;
        for (int c = col; c < col + len && c < pc::COLS; ++c) s += static_cast<char>(at(row, c).ch);
        return s;
    }
    std::string row(int r) const { return text(r, 0, pc::COLS); }
};

// The cells the program sees now: the text page, or the graphics mode's grid.
inline Shot screen_now() {
    Shot s;
    s.video_mode = pc::gfx::video_mode();
    for (int r = 0; r < pc::ROWS; ++r)
        for (int c = 0; c < pc::COLS; ++c)
            s.cells.push_back(pc::gfx::in_graphics_mode() ? pc::gfx::cell_at(r, c)
                                                          : pc::machine().pages[0].at(r, c));
    return s;
}

struct WatchingHost : pc::headless::HeadlessHost {
    std::vector<Shot> shots;
    std::function<void()> on_wait;

    void wait_for_input(int timeout_ms) override {
        shots.push_back(screen_now());
        if (on_wait) on_wait();
        HeadlessHost::wait_for_input(timeout_ms);
    }
};

class FormulexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(tmp.enter("/tmp/formulex-XXXXXX"));
        pc::reset_machine();
        screenlib::reset_shared_state();
        pc::set_host(&host);
        pc::take_last_words();
        pc::gfx::set_font_directory(pc::gfx::default_font_directory());
        formulex::graphics_mode = 0;
        formulex::display_menu_choice = 1;
    }
    void TearDown() override {
        pc::set_host(nullptr);
        pc::take_last_words();
        formulex::graphics_mode = 0;
        tmp.leave();
        // A picture that differs stays for a look.
        if (HasFailure())
            ADD_FAILURE() << "kept " << tmp.path;
        else
            tmp.remove();
        pc::gfx::set_font_directory(pc::gfx::default_font_directory());
        pc::reset_machine();
    }

    static void put_config(const std::string& content) { std::ofstream("kestrel.cfg") << content; }
    static bool config_exists() { return std::filesystem::exists("kestrel.cfg"); }

    // The exit code, or -1 when the program was still waiting at the script's end.
    static int run() {
        try {
            return formulex::formulex_main();
        } catch (const pc::ProgramExit& e) {
            return e.code;
        } catch (const pc::headless::ScriptExhausted&) {
            return -1;
        }
    }

    WatchingHost host;
    test_support::TempDir tmp;
};
