/*
 * Runs the program against a simulated text-mode machine and checks the screens, the configuration
 * file, the shared settings and the notes it leaves behind. A test queues its keys with host.type,
 * then starts run_program or one menu action, and afterwards reads the live screen or the pages
 * kept in host.seen. The tests expect 0 from run_program when the program ends by itself, and -1
 * when the queued keys leave it waiting at the main menu. Table-driven tests run their cases in
 * one fixture, so they clear what an earlier case would leave behind.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/process.h"
#include "tabulon/tests/tabulon_fixture.h"
#include "tests/support/damaged_files.h"

namespace {

namespace fs = std::filesystem;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;
using namespace pc::key;

// Down to main-menu item n (from item 1) and Enter.
std::vector<int> item(int n) {
    // item(1) is Enter alone and item(12) is eleven Downs and Enter. n must be at least 1: for 0
    // the count would be -1, which size_t turns into a huge number.
    std::vector<int> k(static_cast<size_t>(n - 1), EXT | SCAN_DOWN);
    k.push_back(ENTER);
    return k;
}
// The left side is taken by value, so appending to it leaves the caller's sequence as it was.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Program : public TabulonTest {
protected:
    // The item the main menu highlights now.
    static std::string highlighted_item() {
        const pc::Page& p = pc::machine().pages[0];
        std::string s;
        // The twelve items stand on rows 9 to 20, so item n is on row 8 + n; item(9), for example,
        // is row 17. The colour of an item's first cell is enough to tell whether it is
        // highlighted.
        for (int r = 9; r <= 20; ++r)
            if (p.at(r, 31).attr == highlight) {
                for (int c = 31; c < 47; ++c) s += static_cast<char>(p.at(r, c).ch);
                break;
            }
        // Cuts the padding. If no row is highlighted, s is empty, find_last_not_of gives npos, and
        // npos + 1 wraps to 0, so the result is an empty string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

TEST_F(Program, StartsWithHeaderStatusAndMenu) {
    host.set_mouse(true);
    // No keys are queued, so the program stops at its first wait and the checks below see the
    // opening screen.
    EXPECT_EQ(run_program(), -1);
    EXPECT_EQ(screenlib::mouse_present, 1);
    EXPECT_EQ(text_at(1, 8, 23), "Tabulon - Version 3.4 -");
    EXPECT_EQ(attr_at(1, 8), box);
    // Double-line pieces of code page 437: 201 is the top left corner, 204 and 185 are the left
    // and right tees, 188 is the bottom right corner.
    EXPECT_EQ(char_at(0, 0), 201);
    EXPECT_EQ(char_at(2, 0), 204);
    EXPECT_EQ(char_at(22, 0), 204);
    EXPECT_EQ(char_at(22, 79), 185);
    EXPECT_EQ(char_at(24, 79), 188);
    EXPECT_EQ(attr_at(24, 79), text);
    EXPECT_EQ(text_at(23, 3, 11), "Messages  :");
    EXPECT_EQ(text_at(4, 24, 31), "Difficultly Level :Beginner    ");
    // The label fills 19 columns from column 24, so column 43 holds the first letter of the level
    // name.
    EXPECT_EQ(attr_at(4, 43), box);
    EXPECT_EQ(text_at(4, 62, 12), "Sound is on ");
    EXPECT_NE(pc::headless::row_text(8).find("Select"), std::string::npos);
    EXPECT_EQ(text_at(9, 31, 16), "Name from symbol");
    EXPECT_EQ(attr_at(9, 31), highlight);
    EXPECT_EQ(text_at(20, 31, 4), "Quit");
    EXPECT_FALSE(pc::machine().cursor_shown);
}

TEST_F(Program, QuitAndEscEndWithTheFinalScreen) {
    struct Case {
        // Leaving the menu, by the last item or by Esc, brings up a final screen that waits for
        // one more key; the 'k' answers it.
        std::vector<int> keys;
    } cases[] = {{item(12) + std::vector<int>{'k'}}, {{ESC, 'k'}}};
    for (const Case& c : cases) {
        pc::reset_machine();
        host.seen.clear();
        host.type(c.keys);
        EXPECT_EQ(run_program(), 0);
        // The final screen is gone once the program has ended, so it is read from the last page
        // recorded. The farewell is read from the live screen.
        EXPECT_EQ(text_on(host.seen.back(), 12, 25, 35), "No quiz data available for display.");
        EXPECT_EQ(text_on(host.seen.back(), 23, 14, 32), "  Press any key to exit Tabulon.");
        EXPECT_EQ(text_at(0, 1, 26), "THANKS for using TABULON !");
        EXPECT_EQ(attr_at(0, 1), 15);
        EXPECT_EQ(pc::take_last_words(), "THANKS for using TABULON !\n");
    }
}

TEST_F(Program, ReadsTheConfigurationAsItStands) {
    struct Case {
        const char* content;
        // These are fields 1, 2, 4 and 7 of the file. A fraction is cut and the rest of its text
        // passed over, so "27.5" gives box 27 and the next field is still read as 78. Numbers
        // after the seventh are ignored, as 15 and 16 are in the third case.
        int monitor, text, box, section;
    } cases[] = {
        {"1 14 48 3 12 132 10 \n", 1, 14, 3, 10},
        {"0\r\n7\r\n112\r\n2\r\n15\r\n143\r\n7\r\n", 0, 7, 2, 7},
        {"-1 9 10 11 12 13 14 15 16", -1, 9, 11, 14},
        // Text stuck to a number does not cost the scheme.
        {"1 30 79 27 78 132 10x\n", 1, 30, 27, 10},
        {"1 30 79 27.5 78 132 11.5\n", 1, 30, 27, 11},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        // Binary mode keeps the "\r\n" line ends of the second case exactly as written, and trunc
        // drops the previous case's content.
        std::ofstream("kestrel.cfg", std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(run_program(), -1);
        EXPECT_EQ(screenlib::monitor_type, c.monitor);
        EXPECT_EQ(screenlib::text_colour, c.text);
        EXPECT_EQ(screenlib::box_colour, c.box);
        EXPECT_EQ(screenlib::section_colour, c.section);
        // A usable file is only read: even "27.5" must not be rewritten as the 27 that was taken
        // from it.
        EXPECT_EQ(slurp("kestrel.cfg"), c.content);
    }
}

TEST_F(Program, ShortConfigurationEndsTheProgram) {
    // The count reported is seven less the numbers read: "1 14 48" gives three, so four are
    // missing. The "x" in the last case is no number, so one is missing although seven words are
    // present.
    struct Case {
        const char* content;
        const char* first_line;
    } cases[] = {
        {"", "7 variable(s) missing ! "},
        {"1 14 48", "4 variable(s) missing ! "},
        {"1 14 48 3 12 132 x", "1 variable(s) missing ! "},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        // Drops words left over from an earlier run, since the comparison below is exact.
        pc::take_last_words();
        std::ofstream("kestrel.cfg", std::ios::trunc) << c.content;
        EXPECT_EQ(run_program(), 0);
        std::string first = c.first_line;
        std::string invalid = "Invalid kestrel - Delete it and rerun tabulon.exe";
        EXPECT_EQ(text_at(0, 0, static_cast<int>(first.size())), first);
        EXPECT_EQ(text_at(1, 0, static_cast<int>(invalid.size())), invalid);
        EXPECT_EQ(pc::take_last_words(), first + "\n" + invalid + "\n");
        EXPECT_EQ(slurp("kestrel.cfg"), c.content);
    }
}

TEST_F(Program, ConfigurationDamagedInAnyFieldChangesNothing) {
    const std::vector<std::string> good = {"1", "30", "79", "27", "78", "206", "47"};
    for (const test_support::DamagedFile& f :
         test_support::damaged_files(good, test_support::not_integers, " ")) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        pc::take_last_words();
        // Gives each kind of damage the same starting colours, whatever the case before it did.
        screenlib::reset_shared_state();
        std::ofstream("kestrel.cfg", std::ios::trunc) << f.content;
        int* globals[] = {&screenlib::monitor_type,     &screenlib::text_colour,
                          &screenlib::highlight_colour, &screenlib::box_colour,
                          &screenlib::error_colour,     &screenlib::alert_colour,
                          &screenlib::section_colour};
        // Taken just before the run, so a reader that stored the leading good fields before it met
        // the damaged one would show up as a difference.
        std::vector<int> before;
        for (int* g : globals) before.push_back(*g);
        EXPECT_EQ(run_program(), 0);
        std::vector<int> after;
        for (int* g : globals) after.push_back(*g);
        EXPECT_EQ(after, before);
        // Only the second line is compared, because the count in the first line depends on which
        // field is damaged.
        EXPECT_EQ(text_at(1, 0, 49), "Invalid kestrel - Delete it and rerun tabulon.exe");
        EXPECT_EQ(slurp("kestrel.cfg"), f.content);
    }
}

TEST_F(Program, MissingConfigurationIsMadeFromTheMonitorPicked) {
    // Esc has the same result as Enter on the first item, and F1 the same as Down and Enter, so
    // two different files cover the four cases.
    struct Case {
        std::vector<int> keys;
        const char* written;
        int text;
    } cases[] = {
        {{ENTER}, "0 7 112 7 15 143 7 \n", 7},
        {{EXT | SCAN_DOWN, ENTER}, "1 14 48 3 12 132 1 \n", 14},
        {{ESC}, "0 7 112 7 15 143 7 \n", 7},
        {{EXT | SCAN_F1}, "1 14 48 3 12 132 1 \n", 14},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.seen.clear();
        host.forget_marks();
        fs::remove("kestrel.cfg");
        // The mark goes in ahead of the keys, so it keeps the page that was showing when the
        // program came to read the first of them.
        host.mark("monitor menu");
        host.type(c.keys);
        EXPECT_EQ(run_program(), -1);
        // The monitor menu alone on a blank screen.
        EXPECT_EQ(text_on(host.at_mark("monitor menu").page, 1, 8, 23), std::string(23, ' '));
        EXPECT_EQ(slurp("kestrel.cfg"), c.written);
        EXPECT_EQ(screenlib::text_colour, c.text);
        EXPECT_EQ(text_at(1, 8, 7), "Tabulon");  // then the program's own screen
    }
}

TEST_F(Program, ConfigurationThatIsNotAFileIsMadeAnew) {
    for (test_support::NotAFile kind : test_support::not_files) {
        pc::reset_machine();
        host.seen.clear();
        // A fatal failure inside a helper ends only the helper. This macro makes it end the test
        // as well, so the program is not run on a half-made setup.
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("kestrel.cfg", kind));
        host.type({ENTER});
        EXPECT_EQ(run_program(), -1) << test_support::describe(kind);
        EXPECT_EQ(slurp("kestrel.cfg"), "0 7 112 7 15 143 7 \n") << test_support::describe(kind);
        EXPECT_EQ(text_at(1, 8, 7), "Tabulon");
    }
}

TEST_F(Program, UncreatableConfigurationEndsTheProgram) {
    // The file has to go first: a read-only directory stops new files from being created, but not
    // an existing one from being opened.
    fs::remove("kestrel.cfg");
    chmod(".", 0555);
    // Root is not held back by permission bits, so under root the effective user is changed for
    // the run. The real user id stays 0, which is what allows the change back.
    bool as_nobody = geteuid() == 0 && seteuid(65534) == 0;
    // Tries the directory itself instead of trusting the mode bits. If a file can be created here,
    // the program is not run and the test is skipped further down.
    int probe = open("probe", O_CREAT | O_WRONLY, 0644);
    bool writable = probe >= 0;
    if (writable) close(probe);
    int code = 99;
    if (!writable) {
        host.type({ENTER});
        code = run_program();
    }
    // The user is restored before chmod, and both come before the checks and the skip, which could
    // leave the test early. If it fails, the remaining tests would run as the wrong user, hence
    // the abort.
    if (as_nobody && seteuid(0) != 0) std::abort();
    chmod(".", 0700);
    if (writable) GTEST_SKIP() << "nothing stops writes here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text_at(0, 0, 24), "Can't open kestrel.cfg ?");
    EXPECT_EQ(pc::take_last_words(), "Can't open kestrel.cfg ?\n");
    EXPECT_FALSE(fs::exists("kestrel.cfg"));
}

TEST_F(Program, ColourChangeRewritesTheConfiguration) {
    struct Case {
        std::vector<int> keys;
        const char* message;
        // The two messages differ in colour: 3 is the box field of the configuration and 14 is its
        // text field.
        int attr;
        const char* file;
    } cases[] = {
        // Menu text colour, the second colour of the list (Green, 2), then back.
        {item(9) + std::vector<int>{ENTER, EXT | SCAN_RIGHT, ENTER, ESC}, "Kestrel.cfg updated.", 3,
         "1 2 48 3 12 132 10 \n"},
        {item(9) + std::vector<int>{ESC}, "Colors unchanged.", 14, "1 14 48 3 12 132 10 \n"},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        // Written anew for each case, since the first case changes the text field from 14 to 2.
        std::ofstream("kestrel.cfg", std::ios::trunc) << "1 14 48 3 12 132 10 \n";
        host.type(c.keys);
        EXPECT_EQ(run_program(), -1);
        std::string message = c.message;
        EXPECT_EQ(text_at(23, 14, static_cast<int>(message.size())), message);
        EXPECT_EQ(attr_at(23, 14), c.attr);
        EXPECT_EQ(slurp("kestrel.cfg"), c.file);
        EXPECT_EQ(highlighted_item(), "Change colors");
    }
}

TEST_F(Program, LevelRemarksAndTunes) {
    // The menu starts at its first entry whatever "from" is: two Downs and Enter give index 2, and
    // Up from the top wraps round to the last entry, index 6.
    struct Case {
        int from;  // level index before
        std::vector<int> keys;
        int sound;
        int to;  // level index after
        std::vector<int> notes;
    } cases[] = {
        {0,
         {EXT | SCAN_DOWN, EXT | SCAN_DOWN, ENTER},
         1,
         2,
         {natural('C', 1), natural('F', 1), natural('A', 1), natural('C', 2), natural('A', 1),
          natural('C', 2)}},
        {0, {ENTER}, 1, 0, {natural('C', 0)}},
        {3, {ENTER}, 1, 0, {}},  // falling: twenty notes, checked below
        {4, {ESC}, 1, 4, {}},
        {0, {EXT | SCAN_UP, ENTER}, 0, 6, {}},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        speaker.notes.clear();
        tabulon::level_index = c.from;
        tabulon::quiz_range = tabulon::quiz_levels[c.from].quiz_range;
        tabulon::sound_on = c.sound;
        host.type(c.keys);
        ASSERT_TRUE(returns(tabulon::set_level));
        EXPECT_EQ(tabulon::level_index, c.to);
        EXPECT_EQ(tabulon::quiz_range, tabulon::quiz_levels[c.to].quiz_range);
        // With the sound on, the falling tune belongs to a lower level or to Esc. Picking the same
        // level again, 0 to 0, is not a fall and plays its single note.
        bool dropping = c.sound == 1 && (c.keys[0] == ESC || c.to < c.from);
        if (dropping) {
            // Has to be an ASSERT, because the next lines index into the notes.
            ASSERT_EQ(speaker.notes.size(), 20u);
            EXPECT_EQ(speaker.notes[0].divisor, natural('C', 0));
            EXPECT_EQ(speaker.notes[1].divisor, sharp('C', 0));
        } else {
            EXPECT_EQ(divisors(), c.notes);
        }
        EXPECT_FALSE(pc::speaker::sounding());
        // The remark about the level has been wiped by the time set_level returns.
        EXPECT_EQ(text_at(23, 14, 30), std::string(30, ' '));
    }
    EXPECT_EQ(tabulon::quiz_levels[6].quiz_range, 106);
    EXPECT_STREQ(tabulon::quiz_levels[4].name, "Hard");
}

TEST_F(Program, LevelMenuOpensOnLevelOne) {
    // Starting from 5 shows that the menu ignores the current level: Enter alone gives index 0,
    // and the range follows to 12.
    tabulon::level_index = 5;
    host.type({ENTER});
    ASSERT_TRUE(returns(tabulon::set_level));
    EXPECT_EQ(tabulon::level_index, 0);
    EXPECT_EQ(tabulon::quiz_range, 12);
}

TEST_F(Program, SoundSwitch) {
    // The chime follows the state on leaving, not a change: Esc with the sound on still chimes,
    // while switching it off is silent.
    struct Case {
        int before;
        std::vector<int> keys;
        int after;
        bool chime;
    } cases[] = {
        {1, {ESC}, 1, true},
        {1, {EXT | SCAN_DOWN, ENTER}, 0, false},
        {0, {ENTER}, 1, true},
        {0, {ESC}, 0, false},
    };
    for (const Case& c : cases) {
        speaker.notes.clear();
        // The menu's choice outlives a call, so it is put back to make one Down mean "off" in each
        // case.
        tabulon::sound_menu_choice = 0;
        tabulon::sound_on = c.before;
        host.type(c.keys);
        ASSERT_TRUE(returns(tabulon::set_sound));
        EXPECT_EQ(tabulon::sound_on, c.after);
        std::vector<int> chime{natural('E', 1), natural('C', 1)};
        EXPECT_EQ(divisors(), c.chime ? chime : std::vector<int>{});
    }
}

TEST_F(Program, SoundOffShowsInTheStatusBox) {
    host.type(item(7) + std::vector<int>{EXT | SCAN_DOWN, ENTER});
    EXPECT_EQ(run_program(), -1);
    EXPECT_EQ(text_at(4, 71, 3), "off");
    EXPECT_EQ(tabulon::sound_on, 0);
    EXPECT_EQ(highlighted_item(), "Sound switch");
}

TEST_F(Program, HelpPage) {
    host.mark("help page").extended(SCAN_DOWN);  // an arrow: taken whole, nothing left for the menu
    ASSERT_TRUE(returns(tabulon::show_quiz_help));
    const pc::Page& page = host.at_mark("help page").page;
    EXPECT_EQ(text_on(page, 4, 35, 7), "ENJOY !");
    EXPECT_EQ(page.at(4, 35).attr, highlight);
    EXPECT_EQ(text_on(page, 6, 10, 20), "MOUSE - Left button ");
    EXPECT_EQ(text_on(page, 14, 10, 35), "SOUND - Turns the sound off and on.");
    EXPECT_EQ(page.at(14, 10).attr, box);
    EXPECT_EQ(text_on(page, 23, 14, 38), "This program is part of Veltrane Pack.");
    EXPECT_TRUE(pc::machine().keys.empty());
    // The live screen, unlike the marked page, has already been cleared here.
    EXPECT_EQ(text_at(6, 10, 20), std::string(20, ' '));
    EXPECT_EQ(text_at(23, 14, 38), std::string(38, ' '));
    EXPECT_EQ(divisors(), (std::vector<int>{natural('G', 0), natural('C', 1)}));
}

TEST_F(Program, ShellToDosAndBack) {
    struct Case {
        pc::ProcessResult outcome;
    } cases[] = {{pc::PROCESS_RAN}, {pc::PROCESS_NOT_FOUND}, {pc::PROCESS_FAILED}};
    for (const Case& c : cases) {
        pc::reset_machine();
        host.started.clear();
        host.set_outcome(pc::dos::shell_path(), c.outcome);
        bool blank_while_shelled = false;
        // Called while the shell is running, which is the only time the blanked screen can be
        // observed.
        host.child = [&](const std::vector<std::string>&) {
            blank_while_shelled = pc::headless::row_text(1) == std::string(80, ' ');
        };
        host.type(item(11));
        EXPECT_EQ(run_program(), -1);
        // One start is recorded whatever its outcome, made up of the shell's path and no
        // arguments.
        EXPECT_EQ(host.started, std::vector<std::string>{pc::dos::shell_path()});
        if (c.outcome == pc::PROCESS_RAN) {
            EXPECT_TRUE(blank_while_shelled);
        }
        EXPECT_EQ(text_at(1, 8, 23), "Tabulon - Version 3.4 -");
        EXPECT_EQ(highlighted_item(), "Shell to Dos");
        // The callback holds a reference to a variable of this loop pass, so it must not stay set
        // after the pass ends.
        host.child = nullptr;
    }
}

TEST_F(Program, QuizVisitScoresReachTheFinalScreen) {
    // Name to number, answered 0 (empty) and then left; the final score counts it.
    host.type(item(3) + std::vector<int>{ENTER, 'k', ESC, ESC, 'k'});
    // After the menu item, Enter gives the empty answer, 'k' closes the element box, the first Esc
    // leaves the quiz, the second leaves the main menu, and the last 'k' closes the final screen.
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(tabulon::game_tries, 1);
    EXPECT_EQ(tabulon::game_misses, 1);
    EXPECT_TRUE(seen_text(14, 20, "Percentile 0.0%"));
    EXPECT_TRUE(seen_text(15, 20, "SCORE : 0 "));
    EXPECT_TRUE(seen_text(11, 5, "Total Tries  : 1 "));
}

}  // namespace
