/*
 * Checks what veltrane draws for its main menu: the frame, the status panel, the clock, the items
 * and the quit question. The host supplies date, time, directory and keys, and the tests read
 * single cells or runs of text from the screen. Some call a drawing function directly; others run
 * run_main_menu, which returns 0 on quitting and otherwise ends in ScriptExhausted once the keys
 * are used up. The clock is drawn through screenlib's idle hook while the menu waits, and
 * clock_minute tells it whether the minute has changed.
 */
#include <gtest/gtest.h>

#include "pc/cp437.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "veltrane/veltrane.h"

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;
using namespace pc::key;

namespace {

class MainScreen : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_afresh(host);
        veltrane::main_menu_choice = 1;
        veltrane::clock_minute = 0;
        veltrane::current_directory = "/home/student";
        screenlib::idle_hook = veltrane::update_menu_clock;
    }
    void TearDown() override {
        // host is a member and is destroyed after this, so pc must let go of it here. The idle
        // hook is global too and would carry over to the next test.
        pc::set_host(nullptr);
        screenlib::idle_hook = nullptr;
    }
    pc::headless::HeadlessHost host;
};

TEST_F(MainScreen, FrameAndStatusPanel) {
    host.set_date({1992, 3, 7, 6});
    host.set_time({9, 5, 0, 0});
    host.set_free_memory(48000);
    veltrane::draw_main_frame(veltrane::main_title);
    veltrane::draw_status_panel();
    EXPECT_EQ(text_at(1, 10, 19), "≡ Veltrane V3.72ß ≡"_cp437);
    EXPECT_EQ(attr_at(1, 10), 14);
    EXPECT_EQ(char_at(10, 0), 219);
    EXPECT_EQ(char_at(24, 79), 219);
    EXPECT_EQ(char_at(22, 1), 254);
    EXPECT_EQ(char_at(0, 78), 254);
    EXPECT_EQ(text_at(23, 2, 11), "MESSAGES >>");
    EXPECT_EQ(text_at(3, 6, 4), "DATE");
    EXPECT_EQ(attr_at(3, 6), 96);
    EXPECT_EQ(text_at(4, 4, 8), "3-7-1992");
    EXPECT_EQ(text_at(4, 68, 7), "9:05 AM");
    EXPECT_EQ(text_at(19, 4, 11), "48000 bytes");
    EXPECT_EQ(text_at(19, 22, 6), "SDR: 3");
    EXPECT_EQ(attr_at(19, 22), 48);
    EXPECT_EQ(text_at(19, 34, 13), "/home/student");
    EXPECT_EQ(char_at(3, 2), 219);  // block frames
    EXPECT_EQ(char_at(20, 77), 219);
}

TEST_F(MainScreen, ClockFormsAndDirectoryLength) {
    // The hour is shown modulo 12, with no 12: noon reads 0:07 PM and midnight 0:59 AM, while 13
    // becomes 1. Minutes keep two digits.
    struct Case {
        int hour, minute;
        const char* shown;
    } clocks[] = {{12, 7, "0:07 PM"}, {0, 59, "0:59 AM"}, {13, 0, "1:00 PM"}, {0, 5, "0:05 AM"}};
    for (const auto& k : clocks) {
        host.set_time({k.hour, k.minute, 0, 0});
        veltrane::clock_minute = -1;
        veltrane::update_menu_clock();
        EXPECT_EQ(text_at(4, 68, 9), std::string(k.shown) + "  ");
    }
    std::string dir42(42, 'd'), dir43(43, 'd');
    veltrane::current_directory = dir42;
    veltrane::draw_status_panel();
    EXPECT_EQ(text_at(19, 34, 42), dir42);
    veltrane::current_directory = dir43;
    pc::reset_machine();
    veltrane::draw_status_panel();
    EXPECT_EQ(text_at(19, 34, 24), "Path to long to display ");
}

// A directory the system could not give, or one longer than the box, reads
// "Path to long to display"; the length counts characters, not UTF-8 bytes.
TEST_F(MainScreen, DirectoryBoxIsNeverEmptyAndCountsCharacters) {
    struct Case {
        std::string directory;  // as the system gives it, UTF-8
        std::string shown;      // CP437
    } cases[] = {
        {"", "Path to long to display"},
        {"/home/café", "/home/caf\x82"},
        {"/srv/日本", "/srv/??"},
        {"/" + std::string(20, 'x') + std::string(20, 'y') + "é",
         "/" + std::string(20, 'x') + std::string(20, 'y') + "\x82"},
        {"/" + std::string(40, 'x') + "éé", "Path to long to display"},
    };
    // The fourth directory has 1 + 20 + 20 + 1 = 42 characters but 43 bytes in UTF-8, and still
    // fits. The fifth has 1 + 40 + 2 = 43 characters and does not. A character that CP437 lacks
    // takes one cell, as a question mark.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        pc::reset_machine();
        host.set_directory(c.directory);
        veltrane::current_directory = pc::dos::current_directory();
        veltrane::draw_status_panel();
        EXPECT_EQ(text_at(19, 34, 42), c.shown + std::string(42 - c.shown.size(), ' '));
        EXPECT_EQ(char_at(18, 32), 219) << "the box itself";
    }
}

TEST_F(MainScreen, ClockDrawsOnlyWhenTheMinuteChanges) {
    host.set_time({10, 30, 0, 0});
    // Equal to the host's minute, so the first call leaves the cells blank; at 31 the second one
    // draws.
    veltrane::clock_minute = 30;
    veltrane::update_menu_clock();
    EXPECT_EQ(text_at(4, 68, 8), std::string(8, ' '));
    host.set_time({10, 31, 0, 0});
    veltrane::update_menu_clock();
    EXPECT_EQ(text_at(4, 68, 8), "10:31 AM");
}

TEST_F(MainScreen, ClockMovesOnWhileTheMenuWaits) {
    host.set_time({10, 30, 0, 0});
    // The waiting menu calls the hook from SetUp at an idle step, so the new time needs an idle
    // after it to reach the screen.
    host.idle().clock(10, 31).idle();
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(text_at(4, 68, 8), "10:31 AM");
}

TEST_F(MainScreen, EscAndYesEndTheProgram) {
    host.key(ESC).keys("y");
    EXPECT_EQ(veltrane::run_main_menu(), 0);
    EXPECT_EQ(text_at(0, 0, 27), "Exit from ≡ VELTRANE (tm) ≡"_cp437);
    EXPECT_EQ(attr_at(0, 0), 15);
    EXPECT_EQ(pc::take_last_words(), std::string("Exit from ≡ VELTRANE (tm) ≡"_cp437) + "\n");
}

TEST_F(MainScreen, QuitQuestionAnswers) {
    // Of these answers, y in either case ends the program; a bare ENTER counts as no.
    struct Case {
        const char* keys;
        bool quits;
    } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"\r", false}};
    for (const auto& k : cases) {
        pc::reset_machine();
        veltrane::main_menu_choice = 18;
        host.key(ENTER).keys(k.keys);  // Exit Program, then the answer
        if (k.quits) {
            EXPECT_EQ(veltrane::run_main_menu(), 0);
            continue;
        }
        // Not quitting: the menu comes back with item 1 highlighted.
        EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
        EXPECT_EQ(veltrane::main_menu_choice, 1);
        EXPECT_EQ(attr_at(8, 4), 48);
    }
}

TEST_F(MainScreen, MainMenuGeometry) {
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(char_at(7, 2), 201);
    EXPECT_EQ(char_at(14, 77), 188);
    EXPECT_EQ(text_at(8, 4, 17), "Physics - Level 1");
    EXPECT_EQ(attr_at(8, 4), 48);  // highlighted
    EXPECT_EQ(text_at(8, 28, 17), "Physics - Level 2");
    EXPECT_EQ(attr_at(8, 28), 14);
    // The last item, 18, lands on row 8 + 17 / 3 = 13 and column 4 + 24 * (17 % 3) = 52.
    EXPECT_EQ(text_at(13, 52, 12), "Exit Program");
    EXPECT_EQ(char_at(7, 27), 16);
    EXPECT_EQ(text_at(7, 28, 23), " VELT ∙MAIN MENU∙ RANE "_cp437);
    EXPECT_EQ(char_at(7, 51), 17);
}

TEST_F(MainScreen, ItemsComeBackWithTheirHighlight) {
    // The lambda can use it without a capture because it is static. It is initialised once, so it
    // needs the reset below when the test is repeated in one process.
    static int runs = 0;
    runs = 0;
    veltrane::set_main_menu_action(9, [] { ++runs; });
    // Down twice and Right twice: Optics; then F1, which highlights item 1.
    host.extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .extended(SCAN_RIGHT)
        .extended(SCAN_RIGHT)
        .key(ENTER);
    // From item 1, Down moves by three, to 4 and 7, and Right by one, to 8 and 9. Item 9 is on row
    // 8 + 8 / 3 = 10 at column 4 + 24 * 2 = 52.
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(veltrane::main_menu_choice, 9);
    EXPECT_EQ(attr_at(10, 52), 48);
    // The action stays set after the test, so the entry is emptied again.
    veltrane::set_main_menu_action(9, nullptr);
    pc::reset_machine();
    host.extended(SCAN_F1);
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(attr_at(8, 4), 48);
}

}  // namespace
