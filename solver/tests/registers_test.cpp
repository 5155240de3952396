/*
 * Tests the bank of nine registers and the code around it: the panel that shows it, the hand-over
 * file that carries it, storing, recall and save, and the setting for digits after the point. A
 * test queues keys on a headless host, calls into the solver, then reads screen cells, files and
 * the solver's globals. Keys must be queued before the call, since the solver takes them while it
 * runs; pending() then tells whether they were used. What stood on the screen during a wait comes
 * from the pages the host keeps or from a named mark.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "tests/support/colours.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

// Keeps page 0 as it stood whenever the program took its next scripted event.
struct WatchingHost : pc::headless::HeadlessHost {
    // One page for each wait that found an event queued; a wait on an empty queue adds nothing.
    // Tests read the size as the number of waits, so rounds that share a host must clear it first.
    std::vector<pc::Page> seen;
    // The copy is made before the base class handles the wait, so it shows the screen as it stood
    // with the event still to come.
    void wait_for_input(int timeout_ms) override {
        if (pending() > 0) seen.push_back(pc::machine().pages[0]);
        HeadlessHost::wait_for_input(timeout_ms);
    }
};

// Does for a kept page what text_at does for the screen: one byte per cell, in code page 437. The
// caller keeps col + len within the row.
std::string page_text(const pc::Page& p, int row, int col, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c) s += static_cast<char>(p.at(row, c).ch);
    return s;
}

using test_support::put;
using test_support::ReadOnlyDirectory;
using test_support::slurp;
using namespace pc::key;

// Gives each test a fresh machine and a temporary current directory, because the tests name
// handoff.dat without a path.
class RegistersTest : public ::testing::Test, protected test_support::DefaultColours {
protected:
    void SetUp() override {
        // Tests rely on the state this leaves: the nine-zeros test on a bank of zeros, the digits
        // test on a setting of 3.
        test_support::start_afresh(host);

        tmp.enter("/tmp/registers_test.XXXXXX");
    }
    void TearDown() override {
        // Entries cannot be removed from a directory without write permission, so the mode is put
        // back before unlink.
        chmod(".", 0700);
        // The result is ignored because many tests make no such file. The rmdir below needs an
        // empty directory, so a test that makes another file removes it itself.
        unlink("handoff.dat");
        ASSERT_NO_FATAL_FAILURE(tmp.leave());
        rmdir(tmp.path.c_str());
        // The host is a member and dies with the fixture, so the machine has to let go of it here.
        pc::set_host(nullptr);
    }
    // Columns 14 to 78 of the message row. Trailing blanks are kept, so leftovers of a longer
    // earlier message make a comparison fail.
    static std::string message() { return text_at(23, 14, 65); }
    // Takes at most 65 bytes: the subtraction is unsigned, and a longer text would wrap it to a
    // huge count.
    static std::string padded(const std::string& s) { return s + std::string(65 - s.size(), ' '); }

    WatchingHost host;
    test_support::TempDir tmp;
};

// ---- The panel -----------------------------------------------------------

TEST_F(RegistersTest, PanelShowsFrameLabelsAndEveryRegister) {
    // Chosen for rounding, sign and exponent: 1234.56 becomes 1.235e+003 and -0.00025 becomes
    // -2.500e-004, with three exponent digits throughout.
    const double values[] = {1234.56, -0.00025, 0.0, 1.0, 2.0e10, -7.0, 3.0, 4.5, 6.0};
    std::copy(std::begin(values), std::end(values), solver::register_bank);
    // The literal turns the UTF-8 source into one byte per character, so each of these titles
    // fills exactly 11 cells.
    solver::draw_register_panel("┤ VELT    ├"_cp437, "┤ RANE    ├"_cp437, "Optics");

    EXPECT_EQ(char_at(0, 0), 214);  // ╓
    EXPECT_EQ(char_at(0, 79), 183);
    EXPECT_EQ(char_at(4, 0), 199);   // ╟
    EXPECT_EQ(char_at(4, 79), 182);  // ╢
    EXPECT_EQ(attr_at(4, 0), text);
    EXPECT_EQ(attr_at(4, 79), text);
    EXPECT_EQ(text_at(0, 9, 11), "┤ VELT    ├"_cp437);
    EXPECT_EQ(text_at(0, 56, 11), "┤ RANE    ├"_cp437);
    EXPECT_EQ(text_at(0, 33, 13), "╢ REGISTERS ╟"_cp437);
    EXPECT_EQ(attr_at(0, 9), section);
    EXPECT_EQ(attr_at(0, 56), section);
    EXPECT_EQ(attr_at(0, 33), section);

    struct Where {
        int row, col;
        const char* text;
    };
    // Registers run along the rows: #n stands at row 1 + (n - 1) / 3 and column 10 + 20 * ((n - 1)
    // % 3). For #6 that gives row 2, column 50.
    const Where expected[] = {
        {1, 10, "#1 = 1.235e+003"}, {1, 30, "#2 = -2.500e-004"}, {1, 50, "#3 = 0.000e+000"},
        {2, 10, "#4 = 1.000e+000"}, {2, 30, "#5 = 2.000e+010"},  {2, 50, "#6 = -7.000e+000"},
        {3, 10, "#7 = 3.000e+000"}, {3, 30, "#8 = 4.500e+000"},  {3, 50, "#9 = 6.000e+000"},
    };
    for (const Where& w : expected) {
        // Padding to 19 cells also checks that the rest of the field is blank, up to one cell
        // before the next register's column.
        std::string want = w.text;
        EXPECT_EQ(text_at(w.row, w.col, 19), want + std::string(19 - want.size(), ' '));
        EXPECT_EQ(attr_at(w.row, w.col), box) << w.text;
    }
}

TEST_F(RegistersTest, ShortValueCoversTheLongOneItReplaces) {
    // "#1 = -1.500e+100" takes 16 cells and "#1 = 5.000e+000" only 15, so without blanks after the
    // new value the old last 0 would stay.
    solver::register_bank[0] = -1.5e+100;
    solver::register_bank[5] = -2.25e-200;
    solver::redraw_register_panel();
    solver::register_bank[0] = 5.0;
    solver::register_bank[5] = 1.0;
    solver::redraw_register_panel();
    EXPECT_EQ(text_at(1, 10, 20), "#1 = 5.000e+000     ");
    EXPECT_EQ(text_at(2, 50, 20), "#6 = 1.000e+000     ");
}

TEST_F(RegistersTest, SectionTitleIsCentredOnTheBottomLine) {
    struct Case {
        const char* title;
        int col;
    };
    // The column is (79 - length) / 2, rounded down: 6 letters start at 36, 17 at 31 and 15 at 32.
    const Case cases[] = {{"Optics", 36}, {"Physics - Level 1", 31}, {"Quantum Physics", 32}};
    for (const Case& c : cases) {
        // Starts from a fresh screen, so no cell checked below can be left from the title before.
        pc::reset_machine();
        solver::access_section_title(1, c.title);
        solver::redraw_register_panel();
        EXPECT_EQ(text_at(4, c.col, static_cast<int>(std::string(c.title).size())), c.title);
        EXPECT_EQ(attr_at(4, c.col), section) << c.title;
        EXPECT_EQ(char_at(4, c.col - 1), 196) << "the border runs up to the title";
        // This test never sets the left frame title; the redraw has to supply it along with the
        // section title.
        EXPECT_EQ(text_at(0, 9, 11), "┤ VELT    ├"_cp437);
    }
}

TEST_F(RegistersTest, TitlesAreSetByModeOneAndReadByModeZero) {
    solver::access_section_title(1, "Chemistry");
    // Mode 2 neither reads nor sets, so the title stored just before must stand.
    solver::access_section_title(2, "ignored");
    EXPECT_STREQ(solver::access_section_title(0, nullptr), "Chemistry");
    solver::access_second_title(1, "Other");
    EXPECT_STREQ(solver::access_second_title(0, nullptr), "Other");
    // The two titles are stored apart: setting the second must not touch the first.
    EXPECT_STREQ(solver::access_section_title(0, nullptr), "Chemistry");
}

TEST_F(RegistersTest, FormulaHeaderLeavesTheTopRowsForThePanel) {
    // Puts three x's at columns 5 to 7 of row 2. They would still be there if the header did not
    // blank the rows above its frame.
    pc::video::set_cursor(0, 2, 5);
    pc::video::write_cell(0, 'x', 7, 3);
    solver::draw_formula_header();
    for (int row = 0; row <= 3; ++row)
        EXPECT_EQ(text_at(row, 0, 79), std::string(79, ' ')) << "row " << row;
    EXPECT_EQ(char_at(4, 0), 186);
    EXPECT_EQ(char_at(22, 0), 204);
    EXPECT_EQ(text_at(23, 2, 11), "MESSAGES ->");
    EXPECT_EQ(attr_at(23, 2), text);
}

// ---- The hand-over file -------------------------------------------------

TEST_F(RegistersTest, NineZerosAreOneLineOf135Bytes) {
    ASSERT_TRUE(solver::write_handoff_file());
    // 13 characters and two blanks make 15, and nine of these make 135 bytes, so the file has no
    // line end.
    std::string zero = "0.000000e+000  ";
    std::string want;
    for (int i = 0; i < 9; ++i) want += zero;
    std::string got = slurp("handoff.dat");
    EXPECT_EQ(got.size(), 135u);
    EXPECT_EQ(got, want);
}

TEST_F(RegistersTest, DumpWritesSixDecimalsAndTwoBlanks) {
    // The last value shows the rounding: 6.02214076 is cut to six decimals as 6.022141. 1e-300
    // uses the full width of the exponent.
    const double bank[9] = {1234.5, -0.5, 1e-300, 0, 0, 0, 0, 0, 6.02214076e23};
    EXPECT_EQ(solver::register_dump(bank),
              "1.234500e+003  -5.000000e-001  1.000000e-300  0.000000e+000  0.000000e+000  "
              "0.000000e+000  0.000000e+000  0.000000e+000  6.022141e+023  ");
}

TEST_F(RegistersTest, RoundTripKeepsSevenSignificantDigits) {
    const double values[] = {1234.56789,     -0.000123456789, 6.02214076e23, 1.0,          0.0,
                             9.87654321e-30, -42.0,           299792458.0,   3.14159265359};
    // What is left after six decimals in scientific form: 299792458 is written as 2.997925e+008
    // and comes back as 299792500.
    const double rounded[] = {1234.568,     -0.0001234568, 6.022141e23, 1.0,     0.0,
                              9.876543e-30, -42.0,         299792500.0, 3.141593};
    std::copy(std::begin(values), std::end(values), solver::register_bank);
    ASSERT_TRUE(solver::write_handoff_file());
    // Overwrites the bank with a value that is not in the file, so a read that did nothing could
    // not pass.
    std::fill(std::begin(solver::register_bank), std::end(solver::register_bank), 77.0);
    ASSERT_TRUE(solver::read_handoff_file());
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(solver::register_bank[i], rounded[i]) << i;
    EXPECT_EQ(message(), std::string(65, ' '));
}

TEST_F(RegistersTest, WriteClearsTheWorkAreaWithoutWaiting) {
    pc::video::set_cursor(0, 10, 10);
    pc::video::write_cell(0, 'x', 7, 5);
    // Queued but not needed: it must still be pending afterwards, which shows that a successful
    // write does not stop for a key.
    host.key(ENTER);
    ASSERT_TRUE(solver::write_handoff_file());
    EXPECT_EQ(text_at(10, 10, 5), "     ");
    EXPECT_EQ(host.pending(), 1u);
}

TEST_F(RegistersTest, CrLfFileIsReadWhole) {
    put("handoff.dat", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9.5\r\n");
    ASSERT_TRUE(solver::read_handoff_file());
    // These values are exact in binary, so plain equality holds and the CR before each LF must not
    // disturb the number.
    const double want[] = {1, 2, 3, 4, 5, 6, 7, 8, 9.5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(solver::register_bank[i], want[i]);
}

TEST_F(RegistersTest, ShortOrDamagedFileChangesNoRegisterAndReports) {
    std::vector<test_support::DamagedFile> files = test_support::damaged_files(
        {"9", "8", "7", "6", "5", "4", "3", "2", "1"}, test_support::not_finite_numbers);
    // Eight good numbers come before the bad one, so a reader that stored values as it parsed them
    // would already have changed the bank.
    files.push_back(
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n-inf\r\n", "CR LF lines, the last -inf"});
    for (const test_support::DamagedFile& f : files) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        put("handoff.dat", f.content);
        // A different value in each register, so that an exchange of two would show as well as an
        // overwrite.
        for (int i = 0; i < 9; ++i) solver::register_bank[i] = 50.0 + i;
        // The reader waits for a key after a failure, so one must be ready for every round.
        host.key(ENTER);
        EXPECT_FALSE(solver::read_handoff_file());
        EXPECT_EQ(host.pending(), 0u) << "the message waits for a key";
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(solver::register_bank[i], 50.0 + i) << "register " << i + 1;
        EXPECT_EQ(message(), padded("Error opening HANDOFF.DAT"));
        EXPECT_EQ(attr_at(23, 14), error);
    }
}

TEST_F(RegistersTest, MissingFileKeepsTheBankAndReports) {
    solver::register_bank[3] = 4.25;
    host.key(ENTER);
    EXPECT_FALSE(solver::read_handoff_file());
    EXPECT_EQ(solver::register_bank[3], 4.25);
    EXPECT_EQ(message(), padded("Error opening HANDOFF.DAT"));
    EXPECT_EQ(attr_at(23, 14), error);
}

TEST_F(RegistersTest, WhatIsNotAFileIsReportedAsNotOpened) {
    for (test_support::NotAFile kind : test_support::not_files) {
        // A fatal failure inside a helper ends only the helper; the wrapper ends this test too,
        // before it reads a file that was not set up.
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("handoff.dat", kind));
        solver::register_bank[3] = 4.25;
        host.key(ENTER);
        EXPECT_FALSE(solver::read_handoff_file()) << test_support::describe(kind);
        EXPECT_EQ(solver::register_bank[3], 4.25);
        EXPECT_EQ(message(), padded("Error opening HANDOFF.DAT")) << test_support::describe(kind);
    }
}

TEST_F(RegistersTest, ReadFailureStaysReadableUntilAKey) {
    put("handoff.dat", "inf 2 3 4 5 6 7 8 9");
    // The mark goes before the key, so it keeps the page of the wait that the blank will end, with
    // the message still on it.
    host.mark("error").key(' ');
    EXPECT_FALSE(solver::read_handoff_file());
    ASSERT_EQ(host.seen.size(), 1u) << "one wait for the key";
    EXPECT_EQ(page_text(host.at_mark("error").page, 23, 14, 25), "Error opening HANDOFF.DAT");
    EXPECT_EQ(host.at_mark("error").page.at(23, 14).attr, error);
    EXPECT_EQ(host.pending(), 0u);
}

// ---- Only finite numbers in the bank ---------------------------------------

TEST_F(RegistersTest, StoreRefusesWhatIsNotFiniteWithABoxAndKeepsTheRegister) {
    const double refused[] = {HUGE_VAL, -HUGE_VAL, std::nan("")};
    for (double v : refused) {
        SCOPED_TRACE(v);
        pc::reset_machine();
        // Both records are emptied for each value; otherwise the count of one wait and the page
        // named "box" could come from an earlier round.
        host.seen.clear();
        host.forget_marks();
        // Fills columns 20 to 59 of the row where the box will appear, so the last check can tell
        // a restored row from a merely blanked one.
        pc::video::set_cursor(0, 11, 20);
        pc::video::write_cell(0, 'q', 7, 40);
        solver::register_bank[4] = 2.5;
        host.mark("box").key(ENTER);
        EXPECT_FALSE(solver::store_register(5, v));
        EXPECT_EQ(solver::register_bank[4], 2.5);
        ASSERT_EQ(host.seen.size(), 1u) << "the box waits for a key";
        // Here box names the kept page and hides the colour of that name used in other tests.
        const pc::Page& box = host.at_mark("box").page;
        std::string row;
        // The whole row is collected and searched, so the test does not depend on the column where
        // the box begins.
        for (int c = 0; c < pc::COLS; ++c) row += static_cast<char>(box.at(11, c).ch);
        size_t at = row.find("Domain or Overflow Error - Number not stored");
        // Must be fatal: the next line uses the position as a column.
        ASSERT_NE(at, std::string::npos) << row;
        EXPECT_EQ(box.at(11, static_cast<int>(at)).attr, error);
        EXPECT_EQ(text_at(11, 20, 40), std::string(40, 'q')) << "the screen is put back";
    }
}

TEST_F(RegistersTest, StoreTakesEveryFiniteNumber) {
    // Covers both ends of the range: the largest double of either sign and the smallest one above
    // zero. The comparison treats -0.0 and 0.0 as equal, so the sign of zero is not checked.
    const double taken[] = {
        0.0,      -0.0, 1.7976931348623157e308, -1.7976931348623157e308, 4.9406564584124654e-324,
        -2.5e-300};
    for (double v : taken) {
        EXPECT_TRUE(solver::store_register(9, v)) << v;
        EXPECT_EQ(solver::register_bank[8], v);
    }
    EXPECT_EQ(host.pending(), 0u);
    // Register numbers run from 1 to 9, one more than the index, so 0 and 10 are refused even for
    // a finite value.
    EXPECT_FALSE(solver::store_register(0, 1.0));
    EXPECT_FALSE(solver::store_register(10, 1.0));
}

TEST_F(RegistersTest, SaveOfAnOverflowedValueKeepsTheRegister) {
    solver::register_bank[0] = 6.5;
    // Draws the panel beforehand, so the last check finds the old value on the screen and not an
    // empty row.
    solver::redraw_register_panel();
    host.keys("1").key(ENTER).key(ENTER);  // register 1, then the box
    solver::save_to_register(HUGE_VAL);
    EXPECT_EQ(solver::register_bank[0], 6.5);
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_EQ(message().find("Number stored"), std::string::npos) << message();
    EXPECT_EQ(text_at(1, 10, 15), "#1 = 6.500e+000");
}

// Whatever the bank holds, no writer leaves a file that its reader refuses.
TEST_F(RegistersTest, WriterNeverWritesAFileItsReaderRejects) {
    put("handoff.dat", "old");
    solver::register_bank[0] = HUGE_VAL;  // past the check, as a damaged bank would be
    solver::register_bank[5] = 3.0;
    host.key(ENTER);
    EXPECT_FALSE(solver::write_handoff_file());
    EXPECT_EQ(host.pending(), 0u) << "the failure waits for a key";
    // The bank is checked before the old file is replaced, so a refused write leaves its content
    // whole.
    EXPECT_EQ(slurp("handoff.dat"), "old");
    EXPECT_FALSE(solver::write_register_dump("veltrane.reg", solver::register_bank));
    EXPECT_EQ(access("veltrane.reg", F_OK), -1);
    solver::register_bank[0] = std::nan("");
    EXPECT_FALSE(solver::write_register_dump("veltrane.reg", solver::register_bank));

    // The extremes of the finite numbers all come back.
    const double extremes[9] = {1.7976931348623157e308,
                                -1.7976931348623157e308,
                                2.2250738585072014e-308,
                                4.9406564584124654e-324,
                                -0.0,
                                1e-5,
                                0,
                                0,
                                0};
    std::copy(std::begin(extremes), std::end(extremes), solver::register_bank);
    // In the seven digits of register_dump the largest double becomes 1.797693e+308, rounded down
    // and still finite. The smallest becomes 4.940656e-324, which the parser must accept although
    // it lies below the normal range.
    ASSERT_TRUE(solver::write_register_dump("veltrane.reg", solver::register_bank));
    double back[9];
    // The result is the number of values parsed. Only that count is checked here; the digits
    // themselves are covered by the round-trip test.
    EXPECT_EQ(solver::parse_register_dump(slurp("veltrane.reg"), back), 9);
    // TearDown removes handoff.dat alone, and its rmdir needs the directory empty.
    unlink("veltrane.reg");
}

TEST_F(RegistersTest, FailedWriteIsShownUntilAKeyAndTheOldFileStays) {
    put("handoff.dat", "old");
    solver::register_bank[0] = 8.0;
    host.mark("error").key(ENTER);
    bool written;
    {
        // The inner block ends the guard before the old file is read back. A read-only directory
        // still allows an existing file to be rewritten in place, so the expected failure also
        // shows that the writer needs a new directory entry.
        ReadOnlyDirectory guard;
        // Permission bits do not stop a privileged user, and then there is no failure to test.
        if (!guard.holds()) GTEST_SKIP() << "the directory cannot be made read-only";
        written = solver::write_handoff_file();
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(host.seen.size(), 1u) << "one wait for the key";
    // A failed write differs from a failed read: the text ends in a question mark and uses the
    // alert colour.
    EXPECT_EQ(page_text(host.at_mark("error").page, 23, 14, 27), "Error opening HANDOFF.DAT ?");
    EXPECT_EQ(host.at_mark("error").page.at(23, 14).attr, alert);
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_EQ(slurp("handoff.dat"), "old");
}

// ---- Recall and save ----------------------------------------------------

TEST_F(RegistersTest, RecallTakesARegisterOrATypedNumber) {
    // Register n holds 1.5 * n, so register 7 gives 10.5 and register 3 gives 4.5.
    for (int i = 0; i < 9; ++i) solver::register_bank[i] = (i + 1) * 1.5;
    struct Case {
        const char* name;
        std::vector<int> keys;  // plain bytes
        double value;
    };
    // A register number from 1 to 9 settles the value at once. An empty field or 0 leads to a
    // second field for the number itself, and leaving that empty too gives 0. Esc ends a field
    // just as Enter does and keeps what was typed.
    const Case cases[] = {
        {"7 then Esc", {'7', 27}, 10.5},
        {"3 then Enter", {'3', 13}, 4.5},
        {"9 then a click", {'9', 13}, 13.5},
        {"empty field, number", {13, '2', '.', '5', 13}, 2.5},
        {"0, number with Esc", {'0', 13, '-', '1', 'e', '-', '3', 27}, -0.001},
        {"empty field, empty number", {13, 13}, 0.0},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        for (int k : c.keys) host.key(static_cast<uint8_t>(k));
        // No case expects -99, so a call that failed to write through the pointer would be
        // noticed.
        double value = -99.0;
        solver::recall_register_value(&value);
        EXPECT_DOUBLE_EQ(value, c.value) << c.name;
        EXPECT_EQ(message(), std::string(65, ' ')) << c.name;
        EXPECT_EQ(host.pending(), 0u) << c.name;
    }
}

TEST_F(RegistersTest, RecallPromptsOnTheMessageLine) {
    // The first Enter leaves the register field empty, which brings up the second prompt.
    host.mark("register asked").key(ENTER).mark("number asked").keys("4").key(ENTER);
    double value = 0;
    solver::recall_register_value(&value);
    ASSERT_GE(host.seen.size(), 2u);
    const pc::Page& register_asked = host.at_mark("register asked").page;
    const pc::Page& number_asked = host.at_mark("number asked").page;
    EXPECT_EQ(page_text(register_asked, 23, 14, 35), "Enter Register number to retrieve :");
    EXPECT_EQ(register_asked.at(23, 14).attr, box);
    // The 37 cells reach column 50, where the typed number will begin and which is still blank.
    EXPECT_EQ(page_text(number_asked, 23, 14, 37), "Default to Entry - Enter number :    ");
    EXPECT_EQ(number_asked.at(23, 14).attr, box);
    // The last page was kept with the 4 typed and the final Enter still queued.
    EXPECT_EQ(page_text(host.seen.back(), 23, 50, 1), "4");
    EXPECT_EQ(value, 4.0);
}

TEST_F(RegistersTest, SaveIntoRegisterNineRedrawsThePanel) {
    solver::access_section_title(1, "Optics");
    host.mark("register asked").keys("9").key(ENTER);
    solver::save_to_register(6.0);
    EXPECT_EQ(solver::register_bank[8], 6.0);
    EXPECT_EQ(message(), padded("Number stored in register #9."));
    EXPECT_EQ(attr_at(23, 14), box);
    EXPECT_EQ(text_at(3, 50, 15), "#9 = 6.000e+000");
    EXPECT_EQ(text_at(4, 36, 6), "Optics");
    ASSERT_FALSE(host.seen.empty());
    EXPECT_EQ(page_text(host.at_mark("register asked").page, 23, 14, 26),
              "Register Number for save :");
    // The question is in the text colour, while the answer checked above is in the box colour.
    EXPECT_EQ(host.at_mark("register asked").page.at(23, 14).attr, text);
}

TEST_F(RegistersTest, SaveOutsideOneToNineIsRefused) {
    // The two-character entries must be judged whole: 10 cut to its first digit would wrongly
    // store into register 1.
    for (const char* typed : {"0", "10", "-1", "99"}) {
        pc::reset_machine();
        std::fill(std::begin(solver::register_bank), std::end(solver::register_bank), 1.0);
        host.keys(typed).key(ENTER);
        solver::save_to_register(6.0);
        for (double r : solver::register_bank) EXPECT_EQ(r, 1.0) << typed;
        EXPECT_EQ(text_at(23, 14, 33), "Number not stored - Save aborted.") << typed;
        EXPECT_EQ(attr_at(23, 14), box);
        EXPECT_EQ(char_at(0, 0), ' ') << "no panel drawn for " << typed;
    }
}

// ---- The digits setting -------------------------------------------------

TEST_F(RegistersTest, DigitsMenuItemGivesOneMoreDecimal) {
    for (int item = 1; item <= 6; ++item) {
        pc::reset_machine();
        // With the wanted item already highlighted, a single Enter chooses it and no arrow keys
        // are needed.
        solver::digits_menu_choice = item;  // highlighted first
        host.key(ENTER);
        EXPECT_EQ(solver::access_result_digits(0), item + 1);
        // The returned number and the global have to agree, since the setting can be read either
        // way.
        EXPECT_EQ(solver::result_digits, item + 1);
        EXPECT_EQ(solver::digits_menu_choice, item);
        EXPECT_EQ(message(),
                  padded("Digits to the right of decimal changed to: " + std::to_string(item + 1)));
        EXPECT_EQ(attr_at(23, 14), box);
        EXPECT_EQ(char_at(8, 32), ' ') << "the cells under the menu are put back";
    }
}

TEST_F(RegistersTest, DigitsMenuMovesInTwoColumns) {
    // Items fill the rows from left to right, two to a row. From item 1, down leads to item 3 and
    // right to item 4, which stands for 5 digits.
    host.extended(SCAN_DOWN).extended(SCAN_RIGHT).key(ENTER);  // down to " 4 ", right to " 5 "
    EXPECT_EQ(solver::access_result_digits(0), 5);
    EXPECT_EQ(solver::digits_menu_choice, 4);
}

TEST_F(RegistersTest, DigitsMenuEscGivesOne) {
    solver::digits_menu_choice = 3;
    host.key(ESC);
    EXPECT_EQ(solver::access_result_digits(0), 1);
    // Esc does not cancel. It counts as item 0, and the rule of item plus one then gives one
    // digit.
    EXPECT_EQ(solver::digits_menu_choice, 0);
    EXPECT_EQ(message(), padded("Digits to the right of decimal changed to: 1"));
}

TEST_F(RegistersTest, DigitsMenuF1ChangesNothing) {
    // Setting the digits directly is one step and the menu choice another, so both are prepared;
    // F1, unlike Esc, must leave both alone and print nothing.
    solver::access_result_digits(5);
    solver::digits_menu_choice = 4;
    host.extended(SCAN_F1);
    EXPECT_EQ(solver::access_result_digits(0), 5);
    EXPECT_EQ(solver::result_digits, 5);
    EXPECT_EQ(solver::digits_menu_choice, 4);
    EXPECT_EQ(message(), std::string(65, ' '));
}

TEST_F(RegistersTest, DigitsModesReadAndSet) {
    // The argument is both mode and value: 0 opens the menu, 1 reads, and a larger number such as
    // 6 is stored and returned. Thus 1 cannot be set this way.
    EXPECT_EQ(solver::access_result_digits(1), 3);
    EXPECT_EQ(solver::access_result_digits(6), 6);
    EXPECT_EQ(solver::access_result_digits(1), 6);
    // No wait at all shows that neither reading nor setting opened the menu.
    EXPECT_EQ(host.waits(), 0);
}

}  // namespace
