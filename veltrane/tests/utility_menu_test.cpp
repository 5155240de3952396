/*
 * Drives the register file, the register print-out, the utility menu and the colour editor through
 * scripted keys, then looks at the text screen, the files and the captured print jobs. Each test
 * starts in a temporary folder of its own with a fixed register bank and fixed colours, so file
 * names are relative and exact bytes can be compared. Keys must be queued before the call under
 * test; when they run out, ScriptExhausted is thrown and the screen stays as the program last left
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pc/cp437.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/printer.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_dir.h"
#include "veltrane/utility.h"
#include "veltrane/veltrane.h"

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::row_text;
using pc::headless::ScriptExhausted;
using pc::headless::text_at;

namespace {

namespace fs = std::filesystem;

using namespace pc::key;

// The bank of the register-file and print-out cases.
constexpr double sample_bank[solver::REGISTER_COUNT] = {1234.56, -0.000123, 0, 0,      0,
                                                        0,       0,         0, 6.02e23};
// Nine "%e  " fields with three-digit exponents, written out by hand.
const std::string sample_dump =
    "1.234560e+003  -1.230000e-004  0.000000e+000  0.000000e+000  0.000000e+000  "
    "0.000000e+000  0.000000e+000  0.000000e+000  6.020000e+023  ";
// An empty line, the title line, nine register lines, an empty line; LF only.
const std::string sample_printout =
    "\n <====> REGISTERS <====> "
    "\n #1 :1.2346e+003"
    "\n #2 :-1.2300e-004"
    "\n #3 :0.0000e+000"
    "\n #4 :0.0000e+000"
    "\n #5 :0.0000e+000"
    "\n #6 :0.0000e+000"
    "\n #7 :0.0000e+000"
    "\n #8 :0.0000e+000"
    "\n #9 :6.0200e+023"
    "\n\n";

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class Utility : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion inside enter() returns from enter() alone; this wrapper ends SetUp as
        // well, before a test can write into the wrong folder.
        ASSERT_NO_FATAL_FAILURE(tmp.enter("/tmp/veltrane-utility-XXXXXX"));
        test_support::start_afresh(host);
        pc::printer::set_recorder(&printer);
        set_colours();
        std::copy(sample_bank, sample_bank + solver::REGISTER_COUNT, solver::register_bank);
    }
    void TearDown() override {
        // The recorder and the host are members of the fixture, so the globals that point to them
        // are cleared before they are destroyed. The folder is left before it is removed.
        pc::printer::set_recorder(nullptr);
        pc::set_host(nullptr);
        tmp.leave();
        tmp.remove();
    }

    // The colour defaults, with an alert colour of its own to see it kept.
    static void set_colours() {
        // The six values all differ, so a config line such as "1 14 48 3 12 140 10" shows which
        // colour landed in which place.
        screenlib::text_colour = 14;
        screenlib::highlight_colour = 48;
        screenlib::box_colour = 3;
        screenlib::error_colour = 12;
        screenlib::alert_colour = 140;
        screenlib::section_colour = 10;
    }

    // Moves from item `from` to item `to` of a menu of `columns` columns, then
    // takes it.
    void choose(int to, int from = 1, int columns = 1) {
        // Items count from 1 and run along the rows. For choose(8, 1, 3), column 0 to 1 gives one
        // Right, row 0 to 2 gives two Downs, then Enter. At most one loop of each pair runs. The
        // item given as `from` must be the one the menu really stands on, or the arrows end
        // elsewhere.
        int col_from = (from - 1) % columns, col_to = (to - 1) % columns;
        for (int c = col_from; c < col_to; ++c) host.extended(screenlib::SCAN_RIGHT);
        for (int c = col_to; c < col_from; ++c) host.extended(screenlib::SCAN_LEFT);
        for (int r = (from - 1) / columns; r < (to - 1) / columns; ++r)
            host.extended(screenlib::SCAN_DOWN);
        for (int r = (to - 1) / columns; r < (from - 1) / columns; ++r)
            host.extended(screenlib::SCAN_UP);
        host.key(ENTER);
    }

    // The message line: row 23, columns 14-78.
    std::string message() { return row_text(23).substr(14, 65); }
    // The text may have at most 65 characters, as the count of blanks is unsigned. Comparing with
    // the padding also catches the tail of a longer, earlier message.
    static std::string padded(const std::string& text) {
        return text + std::string(65 - text.size(), ' ');
    }

    pc::headless::HeadlessHost host;
    pc::printer::PrinterLog printer;
    test_support::TempDir tmp;
};

// ---- Register file -------------------------------------------------------

TEST_F(Utility, WriteRegisterFileByteForByte) {
    veltrane::write_register_file();
    EXPECT_EQ(file_text("veltrane.reg"), sample_dump);
    EXPECT_EQ(message(), padded("Registers saved to 'veltrane.reg'."));
    EXPECT_EQ(attr_at(23, 14), 3);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 1);
}

TEST_F(Utility, WriteFailureIsReportedAndNoSuccess) {
    fs::create_directory("veltrane.reg");  // the rename over it cannot succeed
    veltrane::write_register_file();
    EXPECT_EQ(message(), padded("Error opening Veltrane.reg."));
    EXPECT_EQ(attr_at(23, 14), 140);
    EXPECT_TRUE(fs::is_directory("veltrane.reg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 1);
}

// A file that Read Registers would refuse is never announced as saved.
TEST_F(Utility, ABankThatWouldNotReadBackIsNotWritten) {
    for (double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        // A good file is put there first, so an attempt that truncated it before finding the bad
        // value would show.
        put_file("veltrane.reg", sample_dump);
        solver::register_bank[4] = bad;
        veltrane::write_register_file();
        EXPECT_EQ(message(), padded("Error opening Veltrane.reg.")) << bad;
        EXPECT_EQ(file_text("veltrane.reg"), sample_dump) << "the old file stays";
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path), fs::directory_iterator()), 1);
    }
}

TEST_F(Utility, WriteThenReadGivesSevenSignificantDigits) {
    // Six decimals after the point leave seven digits: 299792458 goes out as 2.997925e+008 and
    // comes back as 299792500.
    const double bank[solver::REGISTER_COUNT] = {
        3.14159265359, -2.718281828, 1e-300, 6.02214076e23, 0, 42, -1, 1.0 / 3.0, 299792458.0};
    const double expected[solver::REGISTER_COUNT] = {3.141593, -2.718282, 1e-300,    6.022141e23, 0,
                                                     42,       -1,        0.3333333, 299792500.0};
    std::copy(bank, bank + solver::REGISTER_COUNT, solver::register_bank);
    veltrane::write_register_file();
    // 7 occurs nowhere in the expected bank, so a register that the read passes over would show.
    std::fill(solver::register_bank, solver::register_bank + solver::REGISTER_COUNT, 7.0);
    veltrane::read_register_file();
    for (int i = 0; i < solver::REGISTER_COUNT; ++i)
        EXPECT_DOUBLE_EQ(solver::register_bank[i], expected[i]) << "register " << i + 1;
    EXPECT_EQ(message(), padded("Registers retrieved sucessfully."));
    EXPECT_EQ(attr_at(23, 14), 3);
}

TEST_F(Utility, ReadListsTheRegistersInAFrame) {
    put_file("veltrane.reg", sample_dump);
    std::fill(solver::register_bank, solver::register_bank + solver::REGISTER_COUNT, 0.0);
    veltrane::read_register_file();
    // Each field is 14 characters wide, sign or not: a negative number takes the cell where the
    // others have a trailing blank.
    const char* lines[] = {"#1  1.23e+003 ", "#2  -1.23e-004", "#3  0.00e+000 ",
                           "#4  0.00e+000 ", "#5  0.00e+000 ", "#6  0.00e+000 ",
                           "#7  0.00e+000 ", "#8  0.00e+000 ", "#9  6.02e+023 "};
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(text_at(5 + n, 5, 14), lines[n - 1]);
        EXPECT_EQ(attr_at(5 + n, 5), 3);
    }
    // FRAME_DOUBLE_TOP: rows 5-15, columns 4-19.
    EXPECT_NE(pc::headless::char_at(5, 4), ' ');
    EXPECT_NE(pc::headless::char_at(15, 19), ' ');
    EXPECT_EQ(pc::headless::char_at(16, 19), ' ');
    // The frame shows three digits, but the bank must hold the full value from the file.
    EXPECT_EQ(solver::register_bank[0], 1234.56);
    EXPECT_EQ(solver::register_bank[1], -0.000123);
    EXPECT_EQ(solver::register_bank[8], 6.02e23);
}

TEST_F(Utility, ShortOrDamagedFileIsReadAsNoFile) {
    for (const test_support::DamagedFile& f : test_support::damaged_files(
             {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5", "8.5", "9.5"},
             test_support::not_finite_numbers)) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        put_file("veltrane.reg", f.content);
        // These differ from the fields 1.5 to 9.5, so a read that stored the first good numbers
        // before meeting the bad one would be noticed.
        for (int i = 0; i < solver::REGISTER_COUNT; ++i) solver::register_bank[i] = 100 + i;
        veltrane::read_register_file();
        for (int i = 0; i < solver::REGISTER_COUNT; ++i)
            EXPECT_EQ(solver::register_bank[i], 100 + i) << "register " << i + 1;
        EXPECT_EQ(message(), padded("No registers currently saved."));
        EXPECT_EQ(attr_at(23, 14), 12);
        for (int row = 0; row < 23; ++row) EXPECT_EQ(row_text(row), std::string(80, ' '));
    }
}

TEST_F(Utility, ReadWhereTheFileIsNotAFileIsReadWithoutFile) {
    for (test_support::NotAFile kind : test_support::not_files) {
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("veltrane.reg", kind));
        veltrane::read_register_file();
        EXPECT_EQ(message(), padded("No registers currently saved."))
            << test_support::describe(kind);
        EXPECT_TRUE(std::equal(sample_bank, sample_bank + 9, solver::register_bank));
    }
}

TEST_F(Utility, ReadWithoutFileChangesNothingButTheMessage) {
    veltrane::read_register_file();
    EXPECT_EQ(message(), padded("No registers currently saved."));
    EXPECT_EQ(attr_at(23, 14), 12);
    for (int row = 0; row < 23; ++row) EXPECT_EQ(row_text(row), std::string(80, ' '));
    EXPECT_TRUE(std::equal(sample_bank, sample_bank + 9, solver::register_bank));
}

// ---- Print-out -------------------------------------------------------------

TEST_F(Utility, PrintoutByteForByte) {
    std::string bytes = veltrane::register_printout(sample_bank);
    EXPECT_EQ(bytes, sample_printout);
    EXPECT_EQ(bytes.size(), 182u);
    EXPECT_EQ(bytes.front(), '\n');
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
}

TEST_F(Utility, PrintRegistersAsksForTopOfFormThenPrints) {
    // With no key queued the prompt's wait throws, which holds the screen at that point and shows
    // that no job goes out before the key.
    EXPECT_THROW(veltrane::print_registers(), ScriptExhausted);
    EXPECT_EQ(message(), padded("Set printer to top of form - and press any key."));
    EXPECT_EQ(attr_at(23, 14), 14);
    EXPECT_TRUE(printer.jobs.empty());

    pc::reset_machine();
    host.keys(" ");
    veltrane::print_registers();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], sample_printout);
    EXPECT_EQ(message(), padded("Printing in Progress...Please Wait"));
    EXPECT_EQ(attr_at(23, 14), 3);
}

TEST_F(Utility, OnlyTheIoErrorBitMeansNotReady) {
    struct Case {
        // For example, 0x18 contains the bit 0x08 and is refused, while 0xF7 has every other bit
        // set and prints.
        int status;
        bool prints;
    } cases[] = {{0x90, true}, {0x08, false}, {0x18, false}, {0xFF, false},
                 {0x30, true}, {0x01, true},  {0x00, true},  {0xF7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        printer.jobs.clear();
        printer.status = c.status;
        // One key is enough on either path: the top-of-form prompt takes it if the printer is
        // ready, the not-ready message if it is not.
        host.keys(" ");
        veltrane::print_registers();
        EXPECT_EQ(printer.jobs.size(), c.prints ? 1u : 0u);
        EXPECT_EQ(message(),
                  padded(c.prints ? "Printing in Progress...Please Wait" : "Printer not ready."));
        EXPECT_EQ(attr_at(23, 14), c.prints ? 3 : 12);
        EXPECT_EQ(host.pending(), 0u);  // the not-ready message waited for its key
    }
}

TEST_F(Utility, FailedJobReadsAsNotReady) {
    // The status still reads as ready here, so the first key answers the top-of-form prompt; the
    // job is then refused and the second key answers the message.
    printer.accept = false;
    host.keys("  ");
    veltrane::print_registers();
    EXPECT_EQ(message(), padded("Printer not ready."));
    EXPECT_EQ(attr_at(23, 14), 12);
    EXPECT_EQ(host.pending(), 0u);
}

// ---- Utility menu ----------------------------------------------------------

TEST_F(Utility, ChangeColorsOnlyOnAColourMonitor) {
    struct Case {
        int monitor;
        bool colours;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monitor);
        pc::reset_machine();
        EXPECT_THROW(veltrane::run_utility_menu(c.monitor, 0), ScriptExhausted);
        EXPECT_NE(row_text(6).find("UTILITY MENU"), std::string::npos);
        EXPECT_EQ(text_at(7, 26, 15), "Write Registers");
        EXPECT_EQ(text_at(13, 26, 19), "Return to Main Menu");
        // Checks both ways: the item must be there on monitor 1 and must be absent for the other
        // values.
        EXPECT_EQ(text_at(14, 26, 13) == "Change Colors", c.colours);
        EXPECT_EQ(attr_at(7, 26), 48);
    }
}

TEST_F(Utility, EscLeavesAtOnceAndClearsTheWorkArea) {
    pc::video::set_cursor(0, 23, 14);
    // The old message is there to be erased; without it, the blank line at the end would prove
    // nothing.
    screenlib::write_text(23, 14, 7, "old message");
    host.key(ESC);
    veltrane::run_utility_menu(1, 0);
    for (int row = 3; row <= 21; ++row) EXPECT_EQ(text_at(row, 1, 78), std::string(78, ' '));
    EXPECT_EQ(message(), std::string(65, ' '));
    EXPECT_EQ(veltrane::utility_menu_choice, 0);
}

TEST_F(Utility, HelpKeepsTheMenuOpenOnItemOne) {
    // Two Downs put the bar on item 3, at row 9; F1 has to bring it back to item 1, at row 7.
    host.extended(screenlib::SCAN_DOWN).extended(screenlib::SCAN_DOWN);
    host.extended(screenlib::SCAN_F1);
    EXPECT_THROW(veltrane::run_utility_menu(1, 0), ScriptExhausted);
    EXPECT_EQ(attr_at(7, 26), 48);
    EXPECT_EQ(attr_at(9, 26), 14);
    EXPECT_EQ(veltrane::utility_menu_choice, 1);
}

TEST_F(Utility, MenuComesBackOnTheItemJustRun) {
    choose(2);  // Read Registers: no file
    EXPECT_THROW(veltrane::run_utility_menu(1, 0), ScriptExhausted);
    EXPECT_EQ(message(), padded("No registers currently saved."));
    // Item 1 stands on row 7, so row 8 lit in colour 48 is item 2.
    EXPECT_EQ(attr_at(8, 26), 48);
    EXPECT_EQ(attr_at(7, 26), 14);
}

TEST_F(Utility, WriteReadAndPrintFromTheMenu) {
    choose(1);
    // The second argument must be the item just run, as the menu comes back on it and the arrows
    // count from there.
    choose(2, 1);
    choose(3, 2);
    host.keys(" ");  // top of form
    host.key(ESC);
    veltrane::run_utility_menu(0, 0);
    EXPECT_EQ(file_text("veltrane.reg"), sample_dump);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], sample_printout);
    EXPECT_EQ(host.pending(), 0u);
}

TEST_F(Utility, DigitsMenuFromTheUtilityMenu) {
    choose(6);
    // Item 4 in two columns is one Right and one Down. Taking it returns to the utility menu, so
    // the single Esc that follows leaves that menu.
    choose(4, 1, 2);  // " 5 "
    host.key(ESC);
    veltrane::run_utility_menu(1, 0);
    EXPECT_EQ(solver::result_digits, 5);
    EXPECT_EQ(solver::digits_menu_choice, 4);
}

TEST_F(Utility, ShellAndCreditsFromTheUtilityMenu) {
    choose(5);
    // The menu returns on item 5, the shell that host.started counts, so the credits at item 4 are
    // one Up away.
    choose(4, 5);
    host.keys(" ");  // the credits wait for a key
    host.key(ESC);
    veltrane::run_utility_menu(1, 2);
    EXPECT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.pending(), 0u);
}

TEST_F(Utility, ChangeColorsFromTheUtilityMenu) {
    choose(8);
    choose(6);  // Return to main menu at once
    EXPECT_THROW(veltrane::run_utility_menu(1, 0), ScriptExhausted);
    EXPECT_EQ(message(), padded("Colors unchanged."));
    EXPECT_EQ(attr_at(23, 14), 14);
    EXPECT_FALSE(fs::exists("kestrel.cfg"));
}

TEST_F(Utility, MainMenuItemElevenOpensTheUtilityMenu) {
    // The main menu opens on the stored choice, so Enter alone takes item 11. The choice is a
    // global and is put back to 1 at the end for the tests that follow.
    veltrane::main_menu_choice = 11;
    host.key(ENTER);
    EXPECT_THROW(veltrane::run_main_menu(), ScriptExhausted);
    EXPECT_NE(row_text(6).find("UTILITY MENU"), std::string::npos);
    veltrane::main_menu_choice = 1;
}

// ---- Colour editing ----------------------------------------------------------

TEST_F(Utility, LeavingAtOnceLeavesTheFileUntouched) {
    // The file holds other colours than those in memory, so a rewrite would change its text.
    put_file("kestrel.cfg", "1 7 112 7 15 143 7 \n");
    choose(6);
    veltrane::update_config_colours(1);
    EXPECT_EQ(file_text("kestrel.cfg"), "1 7 112 7 15 143 7 \n");
    EXPECT_EQ(message(), padded("Colors unchanged."));
    EXPECT_EQ(attr_at(23, 14), 14);
}

TEST_F(Utility, EscInTheListStillRewritesTheFile) {
    // Entering a role's list is enough to have the file written, even when Esc picks nothing
    // there. The order after the leading 1 is text, highlight, box, error, alert, section.
    choose(1);
    host.key(ESC);
    choose(6);
    veltrane::update_config_colours(1);
    EXPECT_EQ(file_text("kestrel.cfg"), "1 14 48 3 12 140 10 \n");
    EXPECT_EQ(message(), padded("Kestrel.cfg updated."));
    EXPECT_EQ(attr_at(23, 14), 3);
}

TEST_F(Utility, EachRoleGetsTheColourItsNameSays) {
    struct Case {
        int role, entry, attr;
        const char* file;
    } cases[] = {
        {1, 8, 11, "1 11 48 3 12 140 10 \n"},     // Bright Cyan
        {2, 21, 112, "1 14 112 3 12 140 10 \n"},  // Rev White
        {3, 10, 9, "1 14 48 9 12 140 10 \n"},     // Bright Blue
        {4, 4, 4, "1 14 48 3 4 140 10 \n"},       // Red
        {5, 14, 15, "1 14 48 3 12 140 15 \n"},    // Bright White
    };
    // These stand in the order of the roles. The alert colour has no role here, yet it has a place
    // in the file between error and section, so role 5 changes the last number and not the one
    // after error.
    int* globals[] = {&screenlib::text_colour, &screenlib::highlight_colour, &screenlib::box_colour,
                      &screenlib::error_colour, &screenlib::section_colour};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        pc::reset_machine();
        set_colours();
        fs::remove("kestrel.cfg");
        choose(c.role);
        choose(c.entry, 1, 3);
        if (c.role == 5) host.keys(" ");  // the section sample waits
        // The list of roles comes back on the role just edited, so the way to item 6 is counted
        // from there.
        choose(6, c.role);
        veltrane::update_config_colours(1);
        EXPECT_EQ(*globals[c.role - 1], c.attr);
        EXPECT_EQ(file_text("kestrel.cfg"), c.file);
        EXPECT_EQ(screenlib::alert_colour, 140);
        EXPECT_EQ(host.pending(), 0u);
    }
}

TEST_F(Utility, HighlightListHas21EntriesAndTheNextShortListStartsAtOne) {
    choose(2);
    // Entry 15 lies past the end of the 14-entry list that is opened next. Had that list kept the
    // position, its bar would point at nothing, hence the check that entry 1 is lit. It is lit in
    // 16, the highlight colour just chosen.
    choose(15, 1, 3);  // Rev Blue
    choose(1, 2);
    EXPECT_THROW(veltrane::update_config_colours(1), ScriptExhausted);
    EXPECT_EQ(screenlib::highlight_colour, 16);
    // The 14-entry list: five rows of three, the last with two; entry 1 lit.
    EXPECT_EQ(text_at(7, 18, 4), "Blue");
    EXPECT_EQ(attr_at(7, 18), 16);
    EXPECT_EQ(row_text(11).find("Rev Blue"), std::string::npos);
    EXPECT_NE(row_text(11).find("Bright White"), std::string::npos);
}

TEST_F(Utility, HighlightListShowsTheReversedColours) {
    choose(2);
    EXPECT_THROW(veltrane::update_config_colours(1), ScriptExhausted);
    // The list starts on row 7 with three entries to a row: entry 21 falls on row 7 + 6 = 13, and
    // entry 15 on row 7 + 4 = 11.
    EXPECT_NE(row_text(13).find("Rev White"), std::string::npos);
    EXPECT_NE(row_text(11).find("Rev Blue"), std::string::npos);
}

TEST_F(Utility, SectionSampleShowsTheNewColourUntilAKey) {
    choose(5);
    choose(2, 1, 3);  // Green
    EXPECT_THROW(veltrane::update_config_colours(1), ScriptExhausted);
    EXPECT_EQ(screenlib::section_colour, 2);
    const std::string title = "> COLOR MODIFICATION <";
    // The title has 22 characters and is centred on column 39, so it begins at column 28.
    EXPECT_EQ(text_at(4, 39 - 11, 22), title);
    EXPECT_EQ(attr_at(4, 39 - 11), 2);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), title);
    EXPECT_EQ(message(), padded("Pausing for display of section titles - Press any key"));
    EXPECT_EQ(attr_at(23, 14), 12);
}

TEST_F(Utility, FrameIsRedrawnInTheNewColours) {
    choose(1);
    choose(3, 1, 3);  // Cyan
    EXPECT_THROW(veltrane::update_config_colours(1), ScriptExhausted);
    EXPECT_EQ(text_at(1, 14, 12), "≡ VELTRANE ≡"_cp437);
    // The title in the frame follows the text colour, which is now 3 where the defaults had 14.
    EXPECT_EQ(attr_at(1, 14), 3);
}

TEST_F(Utility, HelpInTheListStoresMinusTwo) {
    choose(1);
    host.extended(screenlib::SCAN_F1);
    choose(6);
    veltrane::update_config_colours(1);
    EXPECT_EQ(screenlib::text_colour, -2);
    EXPECT_EQ(file_text("kestrel.cfg"), "1 -2 48 3 12 140 10 \n");
}

TEST_F(Utility, ConfigWriteFailureIsReportedAndColoursStay) {
    // A directory under the file's name makes the write fail, while the colour chosen before it
    // stays in force in memory.
    fs::create_directory("kestrel.cfg");
    choose(3);
    choose(7, 1, 3);  // White
    choose(6, 3);
    host.keys(" ");  // the failure waits for a key
    veltrane::update_config_colours(1);
    EXPECT_EQ(message(), padded("Error opening Kestrel.cfg - no modification made."));
    EXPECT_EQ(attr_at(23, 14), 10);
    EXPECT_EQ(screenlib::box_colour, 7);
    EXPECT_TRUE(fs::is_directory("kestrel.cfg"));
    EXPECT_EQ(host.pending(), 0u);
}

}  // namespace
