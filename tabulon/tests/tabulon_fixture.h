// A fresh machine on a headless host for every test, in a directory of its
// own with a colour kestrel.cfg.  The host keeps the screen as it stood at
// each scripted event, and can be given a player that answers quiz questions
// as they come.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/pc.h"
#include "pc/speaker.h"
#include "screenlib/notes.h"
#include "screenlib/old_variants.h"
#include "screenlib/screenlib.h"
#include "screenlib/utilities.h"
#include "tabulon/tabulon.h"
#include "tests/support/colours.h"
#include "tests/support/key_script.h"
#include "tests/support/temp_dir.h"

using test_support::EXT;
using namespace pc::key;

struct WatchingHost : pc::headless::HeadlessHost {
    std::vector<pc::Page> seen;
    // Asked for more script whenever it runs dry; false when it has none.
    std::function<bool()> refill;

    void wait_for_input(int timeout_ms) override {
        if (pending() == 0 && refill) refill();
        if (pending() > 0) seen.push_back(pc::machine().pages[0]);
        HeadlessHost::wait_for_input(timeout_ms);
    }
    void type(const std::vector<int>& keys) { test_support::type_keys(*this, keys); }
};

class TabulonTest : public ::testing::Test, protected test_support::DefaultColours {
protected:
    void SetUp() override {
        pc::reset_machine();
        screenlib::reset_shared_state();
        pc::set_host(&host);
        pc::take_last_words();
        pc::speaker::set_recorder(&speaker);
        tabulon::sound_on = 1;
        tabulon::quiz_range = 12;
        tabulon::level_index = 0;
        tabulon::main_menu_choice = 1;
        tabulon::sound_menu_choice = 0;
        tabulon::reset_quiz_state();

        ASSERT_NO_FATAL_FAILURE(
            tmp.enter((std::filesystem::temp_directory_path() / "tabulon_XXXXXX").string()));
        std::ofstream("kestrel.cfg") << "1 14 48 3 12 132 10 \n";
    }
    void TearDown() override {
        tmp.leave();
        tmp.remove();
        pc::take_last_words();
        pc::speaker::set_recorder(nullptr);
        pc::set_host(nullptr);
        screenlib::mouse_present = 0;
    }

    // Runs the program on the script; the exit code, or -1 when it was still
    // waiting at the script's end.
    int run_program() {
        try {
            return tabulon::tabulon_main();
        } catch (const pc::ProgramExit& e) {
            return e.code;
        } catch (const pc::headless::ScriptExhausted&) {
            return -1;
        }
    }
    // Runs f until it returns or the script runs out; true when it returned.
    template <class F>
    static bool returns(F f) {
        try {
            f();
            return true;
        } catch (const pc::headless::ScriptExhausted&) {
            return false;
        }
    }

    static std::string text_on(const pc::Page& p, int row, int col, int len) {
        std::string s;
        for (int c = col; c < col + len && c < pc::COLS; ++c)
            s += static_cast<char>(p.at(row, c).ch);
        return s;
    }
    static std::string row_on(const pc::Page& p, int row) { return text_on(p, row, 0, pc::COLS); }
    // Whether any screen seen held text at (row, col).
    bool seen_text(int row, int col, const std::string& t) const {
        for (const pc::Page& p : host.seen)
            if (text_on(p, row, col, static_cast<int>(t.size())) == t) return true;
        return false;
    }
    static std::string slurp(const char* name) { return test_support::slurp(name); }
    // The divisors of the notes played so far.
    std::vector<int> divisors() const {
        std::vector<int> d;
        for (const auto& n : speaker.notes) d.push_back(n.divisor);
        return d;
    }
    static int natural(char letter, int octave) {
        return screenlib::natural_note_divisors[note_index(letter, octave)];
    }
    static int sharp(char letter, int octave) {
        return screenlib::sharp_note_divisors[note_index(letter, octave)];
    }

    WatchingHost host;
    pc::speaker::SpeakerLog speaker;
    test_support::TempDir tmp;

private:
    static size_t note_index(char letter, int octave) {
        if (octave == 3) return screenlib::NOTE_COUNT - 1;
        return static_cast<size_t>(letter - 'A' + 1 + 7 * octave - 1);
    }
};
