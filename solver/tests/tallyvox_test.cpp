/*
 * Drives the calculator through scripted keys and checks what it leaves in X, Y, the nine
 * registers and on the screen. The calculator runs its own loop and returns on Esc; most tests let
 * the script run out instead, so that an exception ends the loop and the last screen stays to be
 * read. X, the display mode and the numbers last shown in the two boxes are globals that outlast a
 * visit, so table tests call SetUp again for each case. Pages seen during the run come from marks
 * or from the host's list of kept pages.
 */
#include "solver/tallyvox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "solver/solver.h"
#include "solver/tests/protocol_fixture.h"
#include "tests/support/key_script.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

using test_support::EXT;
using namespace pc::key;

using Bank = std::vector<double>;
// Each value equals its register number, so a rotated or overwritten bank can be read at a glance.
const Bank one_to_nine{1, 2, 3, 4, 5, 6, 7, 8, 9};

class TallyvoxTest : public ProtocolTest {
protected:
    // Also called by the tests themselves at the start of a round, so it must work repeatedly
    // without a TearDown in between.
    void SetUp() override {
        ProtocolTest::SetUp();
        // These four carry over from one visit to the next, and a case would otherwise start with
        // the X and boxes of the one before.
        solver::calc_x = 0.0;
        solver::calc_display_fixed = 0;
        solver::calc_shown_x = 0.0;
        solver::calc_shown_y = 0.0;
    }
    // Only queues the keys; nothing is consumed until the calculator or the picker runs.
    void type(const std::vector<int>& keys) { test_support::type_keys(host, keys); }
    // Zeroes the bank first, so a short list such as {1.5} sets register 1 and leaves the others
    // at 0. The list must not be longer than the bank, as the copy has no bound of its own.
    static void set_bank(const Bank& b) {
        std::fill(std::begin(solver::register_bank), std::end(solver::register_bank), 0.0);
        std::copy(b.begin(), b.end(), solver::register_bank);
    }
    static Bank bank() {
        return Bank(std::begin(solver::register_bank), std::end(solver::register_bank));
    }
    // Runs the calculator on the keys; it is still waiting for the next one
    // when the script runs out, so the screen stays as the keys left it.
    void run_keys(const std::vector<int>& keys) {
        type(keys);
        // The exception is the expected end. A run that returned normally would mean the
        // calculator had left by itself, and the test fails.
        EXPECT_THROW(solver::run_tallyvox(), pc::headless::ScriptExhausted);
    }
    // Reads from column 53 and drops three cells, so the result begins at column 56, where the
    // value stands.
    static std::string x_box() { return rest_of_row(15, 53, 76).substr(3); }
    // s must not be longer than n, because the unsigned difference would wrap.
    static std::string pad(std::string s, size_t n) { return s.append(n - s.size(), ' '); }
    // Cells taken by a UTF-8 text: one per character.
    static size_t cells(const std::string& utf8) {
        // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a
        // character. "√x" has four bytes, two of them continuation bytes, and so takes two cells.
        return static_cast<size_t>(
            std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }
    // The text from (row, col) to the end of the row, without trailing blanks.
    static std::string rest_of_row(int row, int col, int last = pc::COLS - 1) {
        std::string s = text_at(row, col, last - col + 1);
        // On a blank row the search gives npos, and npos + 1 is 0, so the result is an empty
        // string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

// ---- Every command -----------------------------------------------------------

struct CommandCase {
    const char* what;
    double x;
    Bank regs;  // registers 1..; the rest 0
    std::vector<int> keys;
    double want_x;
    Bank want_regs;  // empty: as before
    const char* name;
    // Last and with a default, so that cases which never enter a Y can leave it out.
    double want_y = 0.0;
};

const double pi = 3.14159265359;

// Each case runs a short script on a fresh calculator and compares X, the whole bank, the Y box
// value and the name on the bottom line. Names belong to the last command that ran, so an ignored
// key leaves "None".
TEST_F(TallyvoxTest, EachCommandChangesXAndTheRegistersAndNamesItself) {
    // Some pairs show the finer rules. Lower-case a adds, but A is ignored, so the 2 typed after
    // it becomes X. A Y field keeps its number on Enter, Esc or F1, and an empty one counts as 0.
    // A Y may begin with a point, while at the command level the point is dropped and .5 gives 5.
    // The root of a negative X and 1/x of zero leave X as it was, yet are still named.
    const CommandCase cases[] = {
        {"Ctrl E", 1234.5, {}, {CTRL_E}, 1.2345, {}, "x/10^3"},
        {"Alt E", 1.2345, {}, {EXT | SCAN_ALT_E}, 1234.5, {}, "x*10^3"},
        {"F1", -3, {}, {EXT | SCAN_F1}, 9, {}, "x^2"},
        {"F2", 2, {}, {EXT | SCAN_F2}, 1.4142135623730951, {}, "√x"},
        {"F2 of zero", 0, {}, {EXT | SCAN_F2}, 0, {}, "√x"},
        {"F2 of a negative", -4, {}, {EXT | SCAN_F2}, -4, {}, "√x"},
        {"F3", 4, {}, {EXT | SCAN_F3}, 0.25, {}, "1/x"},
        {"F3 of zero", 0, {}, {EXT | SCAN_F3}, 0, {}, "1/x"},
        {"F4", 2.5, {}, {EXT | SCAN_F4}, 15.70796326795, {}, "x*2*π"},
        {"F5 undoes F4", 15.70796326795, {}, {EXT | SCAN_F5}, 2.5, {}, "x/2*π"},
        {"F5", 1, {}, {EXT | SCAN_F5}, 0.15915494309188485, {}, "x/2*π"},
        {"F6", 2, {}, {EXT | SCAN_F6, '1', '0', ENTER}, 1024, {}, "x^y", 10},
        {"F6 negative base, whole exponent",
         -8,
         {},
         {EXT | SCAN_F6, '3', ENTER},
         -512,
         {},
         "x^y",
         3},
        {"F6 square root", 9, {}, {EXT | SCAN_F6, '.', '5', ENTER}, 3, {}, "x^y", 0.5},
        {"F6 zero base, positive exponent", 0, {}, {EXT | SCAN_F6, '2', ENTER}, 0, {}, "x^y", 2},
        {"F7", -2, {}, {EXT | SCAN_F7}, -8, {}, "x^3"},
        {"*", 3, {}, {'*', '2', '.', '5', ENTER}, 7.5, {}, "x*y", 2.5},
        {"* with Esc and nothing typed", 3, {}, {'*', ESC}, 0, {}, "x*y", 0},
        {"* takes Y ended by Esc", 3, {}, {'*', '4', ESC}, 12, {}, "x*y", 4},
        {"* takes Y ended by F1", 3, {}, {'*', '4', EXT | SCAN_F1}, 12, {}, "x*y", 4},
        {"/", 7.5, {}, {'/', '2', '.', '5', ENTER}, 3, {}, "x/y", 2.5},
        {"a", 1.5, {}, {'a', '2', '.', '2', '5', ENTER}, 3.75, {}, "x+y", 2.25},
        {"s", 1.5, {}, {'s', '2', '.', '2', '5', ENTER}, -0.75, {}, "x-y", 2.25},
        {"s with a negative Y", 1, {}, {'s', '-', '2', 'e', '1', ENTER}, 21, {}, "x-y", -20},
        {"L", 1, {}, {'L'}, 299792458.0, {}, "Lightspeed -> x"},
        {"l", 1, {}, {'l'}, 299792458.0, {}, "Lightspeed -> x"},
        {"P", 1, {}, {'P'}, pi, {}, "π -> x"},
        {"p", 1, {}, {'p'}, pi, {}, "π -> x"},
        {"h", 1, {}, {'h'}, 6.6262e-34, {}, "Planks Constant -> x"},
        {"H does nothing", 1, {}, {'H'}, 1, {}, "None"},
        {"A does nothing", 1, {}, {'A', '2', ENTER}, 2, {}, "None"},
        {"S does nothing", 1, {}, {'S'}, 1, {}, "None"},
        {"F8 does nothing", 1, {}, {EXT | SCAN_F8}, 1, {}, "None"},
        {"R", 0, one_to_nine, {'R'}, 0, {2, 3, 4, 5, 6, 7, 8, 9, 1}, "Rotate Regs"},
        {"r", 0, one_to_nine, {'r'}, 0, {2, 3, 4, 5, 6, 7, 8, 9, 1}, "Rotate Regs"},
        {"Ctrl R", 0, one_to_nine, {CTRL_R}, 0, {9, 1, 2, 3, 4, 5, 6, 7, 8}, "Rotate regs reverse"},
        {"R then Ctrl R", 0, one_to_nine, {'R', CTRL_R}, 0, one_to_nine, "Rotate regs reverse"},
        {"G", 0, one_to_nine, {'G', '4'}, 4, {}, "Reg -> x"},
        {"g", 0, one_to_nine, {'g', '9'}, 9, {}, "Reg -> x"},
        {"Alt S",
         12.5,
         one_to_nine,
         {EXT | SCAN_ALT_S, '7'},
         12.5,
         {1, 2, 3, 4, 5, 6, 12.5, 8, 9},
         "Store x -> reg"},
        {"C", 5, one_to_nine, {'C', '3'}, 5, {1, 2, 0, 4, 5, 6, 7, 8, 9}, "Clear reg"},
        {"c", 5, one_to_nine, {'c', '9'}, 5, {1, 2, 3, 4, 5, 6, 7, 8, 0}, "Clear reg"},
        {"E",
         5,
         one_to_nine,
         {'E', '4', '2', ENTER, '5'},
         5,
         {1, 2, 3, 4, 42, 6, 7, 8, 9},
         "Store direct to reg"},
        {"e", 5, {}, {'e', '-', '1', '.', '5', ENTER, '1'}, 5, {-1.5}, "Store direct to reg"},
        {"Alt C", 5, one_to_nine, {EXT | SCAN_ALT_C}, 0, Bank(9, 0.0), "Clear all regs"},
        {"typed number", 3, {}, {'-', '5', ENTER}, -5, {}, "None"},
        {"typed with a plus", 3, {}, {'+', '1', '2', ENTER}, 12, {}, "None"},
        {"typed with an exponent",
         3,
         {},
         {'1', '.', '5', 'e', '-', '3', ENTER},
         0.0015,
         {},
         "None"},
        {"typed, corrected", 3, {}, {'1', '2', BACKSPACE, '5', ENTER}, 15, {}, "None"},
        {"typed, twelve characters at most",
         0,
         {},
         {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', ENTER},
         123456789012,
         {},
         "None"},
        {"typed, one point only", 0, {}, {'1', '.', '5', '.', '2', ENTER}, 1.52, {}, "None"},
        {"typed and left with Esc", 3, {}, {'7', ESC}, 7, {}, "None"},
        {"a point cannot begin a number", 3, {}, {'.', '5', ENTER}, 5, {}, "None"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Both are set because the X box opens on the number last shown. With calc_x alone, an
        // ignored key would leave the box on 0 and the final check would fail.
        solver::calc_x = solver::calc_shown_x = c.x;
        set_bank(c.regs);
        // Taken before the keys run, so an empty list means the bank as it was set for the case.
        Bank want = c.want_regs.empty() ? bank() : c.want_regs;
        // Fills a short list with zeros: {-1.5} becomes -1.5 followed by eight zeros.
        want.resize(solver::REGISTER_COUNT);
        run_keys(c.keys);
        // The tolerance is relative to the result, so it suits 6.6262e-34 as well as 299792458.
        // For an expected 0 it is 0 and the match must be exact.
        EXPECT_NEAR(solver::calc_x, c.want_x, std::abs(c.want_x) * 1e-12);
        EXPECT_EQ(bank(), want);
        EXPECT_EQ(solver::calc_shown_y, c.want_y);
        // The screen holds code page 437 and the table UTF-8, so names with √ or π match only
        // after the conversion.
        EXPECT_EQ(pc::cp437_to_utf8(rest_of_row(23, 14)), c.name);
        // The X box shows X again once the command is done.
        EXPECT_EQ(x_box(), solver::calc_value_text(solver::calc_x));
    }
}

// ---- Faults never end the calculator -------------------------------------------

struct DomainCase {
    const char* what;
    double x;
    std::vector<int> keys;  // a key for the box follows
};

TEST_F(TallyvoxTest, OutOfDomainAndOverflowShowTheDomainBoxAndKeepX) {
    // A double ends near 1.8e308. Squaring 1e200 would give 1e400, cubing 1e103 gives 1e309, and
    // adding 1.7e308 to itself gives 3.4e308. The entry 25e-1 is 2.5 written without a point, so
    // the exponent must be judged by its value and not by how it was typed.
    const DomainCase cases[] = {
        {"negative base, fractional exponent", -8, {EXT | SCAN_F6, '0', '.', '5', ENTER}},
        {"negative base, fractional exponent with a mark",
         -8,
         {EXT | SCAN_F6, '2', '5', 'e', '-', '1', ENTER}},
        {"0^0", 0, {EXT | SCAN_F6, '0', ENTER}},
        {"0^0 with nothing typed", 0, {EXT | SCAN_F6, ENTER}},
        {"zero base, negative exponent", 0, {EXT | SCAN_F6, '-', '1', ENTER}},
        {"x^y overflows", 10, {EXT | SCAN_F6, '4', '0', '0', ENTER}},
        {"negative base, huge whole exponent", -10, {EXT | SCAN_F6, '4', '0', '1', ENTER}},
        {"x^2 overflows", 1e200, {EXT | SCAN_F1}},
        {"x^3 overflows", 1e103, {EXT | SCAN_F7}},
        {"x*10^3 overflows", 1e306, {EXT | SCAN_ALT_E}},
        {"x*2*pi overflows", 1.7e308, {EXT | SCAN_F4}},
        {"x*y overflows", 1e200, {'*', '1', 'e', '2', '0', '0', ENTER}},
        {"x+y overflows", 1.7e308, {'a', '1', '.', '7', 'e', '3', '0', '8', ENTER}},
        {"x/y overflows", 1e300, {'/', '1', 'e', '-', '3', '0', '0', ENTER}},
    };
    for (const DomainCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        host.seen.clear();
        solver::calc_x = c.x;
        std::vector<int> keys = c.keys;
        // The box waits for a key. This one closes it, and the script then runs out at the command
        // level with the screen restored.
        keys.push_back(' ');
        run_keys(keys);
        // The last page kept has to be the one with the box still up.
        const pc::Page& shown = host.seen.back().page;
        EXPECT_EQ(text_on(shown, 11, 19, 24), "Domain or Overflow Error");
        EXPECT_EQ(attr_on(shown, 11, 19), error);
        EXPECT_EQ(attr_on(shown, 10, 17), text);
        // The result is tested before it is stored, so X holds its old value and the user can try
        // again.
        EXPECT_EQ(solver::calc_x, c.x);
        // A domain error puts this advice where the name of the command would stand.
        EXPECT_EQ(rest_of_row(23, 14), "Double check x and y values.");
        EXPECT_EQ(attr_at(23, 14), box);
        // The box is gone and the command list is whole again.
        EXPECT_EQ(text_at(11, 4, 21),
                  "E"
                  "nter number into reg");
    }
}

TEST_F(TallyvoxTest, DivisionByZeroShowsTheBoxKeepsXAndNamesTheCommand) {
    // A divisor counts as zero when typed as 0 or -0, and also when the field is left empty with
    // Enter or Esc.
    const std::vector<int> divisors[] = {{'0', ENTER}, {ENTER}, {'-', '0', ENTER}, {ESC}};
    for (const auto& y : divisors) {
        SetUp();
        host.seen.clear();
        solver::calc_x = 5;
        std::vector<int> keys{'/'};
        keys.insert(keys.end(), y.begin(), y.end());
        keys.push_back(' ');
        run_keys(keys);
        const pc::Page& shown = host.seen.back().page;
        EXPECT_EQ(text_on(shown, 2, 19, 20), "Divide by Zero error");
        EXPECT_EQ(solver::calc_x, 5);
        // Unlike the domain errors, a division by zero still leaves its own name on the line.
        EXPECT_EQ(rest_of_row(23, 14), "x/y");
    }
}

// A named script; the test of cancelled commands and that of values that are not finite both use
// it.
struct CancelCase {
    const char* what;
    std::vector<int> keys;
};

TEST_F(TallyvoxTest, ACancelledCommandChangesNothingAndClearsTheName) {
    // Esc during the value for E cancels the command although 42 was typed, whereas in a Y field
    // Esc accepts the number.
    const CancelCase cases[] = {
        {"G, Esc in the picker", {'G', ESC}},
        {"C, Esc in the picker", {'C', ESC}},
        {"Alt S, Esc in the picker", {EXT | SCAN_ALT_S, ESC}},
        {"E, Esc in the value", {'E', '4', '2', ESC}},
        {"E, a value, Esc in the picker", {'E', '4', '2', ENTER, ESC}},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        solver::calc_x = 5;
        set_bank(one_to_nine);
        std::vector<int> keys{EXT | SCAN_F1};  // leaves a name to clear
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        run_keys(keys);
        // F1 squared the 5 before the command was cancelled, so 25 is the X that must remain.
        EXPECT_EQ(solver::calc_x, 25);
        EXPECT_EQ(bank(), one_to_nine);
        // The name is wiped: neither the x^2 left by F1 nor the "None" of a fresh start is shown.
        EXPECT_EQ(rest_of_row(23, 14), "");
        EXPECT_EQ(x_box(), "2.500000e+001");
    }
}

TEST_F(TallyvoxTest, NoRegisterTakesAValueThatIsNotFinite) {
    // 1e999 lies beyond the range of a double. It is accepted as X, and the refusal comes when it
    // is to go into a register. For E the value is refused after the register has been picked.
    const CancelCase cases[] = {
        {"an overflowing X, Alt S", {'1', 'e', '9', '9', '9', ENTER, EXT | SCAN_ALT_S, '3'}},
        {"a negative overflowing X, Alt S",
         {'-', '1', 'e', '4', '0', '0', ENTER, EXT | SCAN_ALT_S, '3'}},
        {"E with an overflowing value", {'E', '2', 'e', '5', '0', '0', ENTER, '3'}},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        host.seen.clear();
        set_bank(one_to_nine);
        std::vector<int> keys = c.keys;
        keys.push_back(' ');  // for the box
        run_keys(keys);
        const pc::Page& shown = host.seen.back().page;
        EXPECT_EQ(text_on(shown, 11, 19, 44), "Domain or Overflow Error - Number not stored");
        EXPECT_EQ(attr_on(shown, 11, 19), error);
        // The picked register 3 must still hold 3, and its neighbours their own numbers.
        EXPECT_EQ(bank(), one_to_nine);
        EXPECT_EQ(rest_of_row(5, 52, 77).find("inf"), std::string::npos);
        EXPECT_EQ(text_at(11, 4, 21),
                  "E"
                  "nter number into reg");
    }
}

// ---- The register picker --------------------------------------------------------

struct PickCase {
    const char* what;
    std::vector<int> keys;
    // The chosen register from 1 to 9, or 0 when the user backed out.
    int want;
};

TEST_F(TallyvoxTest, PickerTakesDigitsItemsAndEscAndReopensOnOtherKeys) {
    // A digit from 1 to 9 chooses at once. The keys 0, F1 and letters bring the menu back on item
    // 1, so down, x, Enter gives 1 and not 2. A blank takes the highlighted item, so after one
    // step down it gives 2.
    const PickCase cases[] = {
        {"digit", {'7'}, 7},
        {"digit 1", {'1'}, 1},
        {"digit 9", {'9'}, 9},
        {"Enter on the first item", {ENTER}, 1},
        {"an item by the arrows", {EXT | SCAN_DOWN, EXT | SCAN_DOWN, ENTER}, 3},
        {"Esc", {ESC}, 0},
        {"0 shows the menu again", {'0', '5'}, 5},
        {"F1 shows the menu again", {EXT | SCAN_F1, '2'}, 2},
        {"a letter shows the menu again on item 1", {EXT | SCAN_DOWN, 'x', ENTER}, 1},
        {"another key chooses the current item", {EXT | SCAN_DOWN, ' '}, 2},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        fill_screen();
        type(c.keys);
        EXPECT_EQ(solver::pick_register(4, 39), c.want);
        // Nothing may be left in the queue: a picker that chose too early would leave keys for the
        // command after it.
        EXPECT_EQ(host.pending(), 0u);
        // The cells under the menu are back.
        EXPECT_EQ(text_at(8, 39, 10), std::string(10, 'A' + 8));
    }
}

TEST_F(TallyvoxTest, PickerListsNineRegistersInBrightWhite) {
    // Keeps the menu as it stands at the wait before Esc, since it is gone once the picker
    // returns.
    host.mark("picker");
    type({ESC});
    solver::pick_register(4, 39);
    const pc::Page& menu = at_mark("picker");
    EXPECT_NE(text_on(menu, 4, 39, 12).find("Pick"), std::string::npos);
    // Starts at 2 because item 1 is the one highlighted on opening and is not held to the plain
    // colour. Item n stands on row 4 + n.
    for (int n = 2; n <= 9; ++n) {
        std::string item = "Reg " + std::to_string(n);
        EXPECT_EQ(text_on(menu, 4 + n, 41, 5), item);
        EXPECT_EQ(attr_on(menu, 4 + n, 41), 15);
    }
}

// ---- Display ---------------------------------------------------------------------

struct DisplayCase {
    // One number in its four forms: in the X box and in the register list, each in the scientific
    // and in the standard display.
    double value;
    const char* scientific_box;
    const char* standard_box;
    const char* scientific_line;
    const char* standard_line;
};

TEST_F(TallyvoxTest, StandardDisplayIsFixedOnlyWithinSevenDigits) {
    // The limit is the same on both sides of zero: 9999999 is written out in the standard display,
    // while 10000000 stays scientific. The box shows six decimals in scientific form and eight in
    // fixed form, the list three and six. With three decimals 9999999 rounds to 1.000e+007.
    const DisplayCase cases[] = {
        {9999999, "9.999999e+006", "9999999.00000000", "1 = 1.000e+007", "1 = 9999999.000000"},
        {10000000, "1.000000e+007", "1.000000e+007", "1 = 1.000e+007", "1 = 1.000e+007"},
        {-9999999, "-9.999999e+006", "-9999999.00000000", "1 = -1.000e+007", "1 = -9999999.000000"},
        {-10000000, "-1.000000e+007", "-1.000000e+007", "1 = -1.000e+007", "1 = -1.000e+007"},
        {12.5, "1.250000e+001", "12.50000000", "1 = 1.250e+001", "1 = 12.500000"},
        {0, "0.000000e+000", "0.00000000", "1 = 0.000e+000", "1 = 0.000000"},
        {-0.001, "-1.000000e-003", "-0.00100000", "1 = -1.000e-003", "1 = -0.001000"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.value);
        SetUp();
        // The mark "entry" is used again for each value, so the page of the round before has to
        // go.
        host.forget_marks();
        solver::calc_x = c.value;
        solver::calc_shown_x = c.value;
        set_bank({c.value});
        // Placed before the T, so it keeps the opening screen, still in the scientific display.
        host.mark("entry");
        run_keys({'T'});
        const pc::Page& entry = at_mark("entry");
        // Compared over 20 cells with blanks, so that leftovers after the number would be seen.
        // The longest form, -9999999.00000000, takes 17.
        EXPECT_EQ(text_on(entry, 15, 56, 20), pad(c.scientific_box, 20));
        EXPECT_EQ(text_on(entry, 4, 54, 20), pad(std::string("#") + c.scientific_line, 20));
        EXPECT_EQ(solver::calc_display_fixed, 1);
        EXPECT_EQ(text_at(15, 56, 20), pad(c.standard_box, 20));
        EXPECT_EQ(text_at(4, 54, 20), pad(std::string("#") + c.standard_line, 20));
        EXPECT_EQ(rest_of_row(23, 14), "Toggle display");
    }
}

TEST_F(TallyvoxTest, ToggleRedrawsYAndTurnsBack) {
    // The Y of 2 was entered in the scientific display; the toggle has to redraw its box as well
    // as that of X.
    run_keys({'*', '2', ENTER, 'T'});
    EXPECT_EQ(text_at(18, 56, 11), "2.00000000 ");
    SetUp();
    // Begins the second half in the standard display, so that a single key tests the way back.
    solver::calc_display_fixed = 1;
    run_keys({'t'});
    EXPECT_EQ(solver::calc_display_fixed, 0);
    EXPECT_EQ(text_at(18, 56, 14), "0.000000e+000 ");
}

// ---- A visit ------------------------------------------------------------------------

TEST_F(TallyvoxTest, XAndTheDisplayLastAcrossVisitsAndYStartsAtZero) {
    type({'4', '2', ENTER, '*', '2', ENTER, 'T', ESC});
    // The script ends in Esc, so this visit returns normally and needs no exception.
    solver::run_tallyvox();
    EXPECT_EQ(solver::calc_x, 84);

    host.mark("entry");
    type({'T'});
    // Stands between the two toggles: the first T has been carried out when this page is kept, the
    // second has not.
    host.mark("after toggle");
    // These keys join the ones queued above. The second T turns the standard display on again, and
    // adding 1 to the 84 kept from the first visit gives 85.
    run_keys({'T', 'a', '1', ENTER});
    const pc::Page& entry = at_mark("entry");
    // The boxes open on what they showed last, in the display left on.
    EXPECT_EQ(text_on(entry, 15, 56, 12), "84.00000000 ");
    EXPECT_EQ(text_on(entry, 18, 56, 11), "2.00000000 ");
    // Y itself starts again at 0: the toggle redraws the box with it.
    const pc::Page& after_toggle = at_mark("after toggle");
    EXPECT_EQ(text_on(after_toggle, 18, 56, 14), "0.000000e+000 ");
    EXPECT_EQ(solver::calc_x, 85);
}

TEST_F(TallyvoxTest, EscLeavesAndClearsTheWorkArea) {
    solver::calc_x = 3;
    type({EXT | SCAN_F1, ESC});
    solver::run_tallyvox();
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_EQ(solver::calc_x, 9);
    // Columns 1 to 78 are checked; the outermost column on either side is left out.
    for (int row = 3; row <= 21; ++row) EXPECT_TRUE(blank(row, 1, 78)) << row;
    EXPECT_TRUE(blank(23, 14, 65));
}

struct Place {
    int row, col;
    const char* text;  // UTF-8
    // The colour of the first cell of the text, which is the one compared.
    int attr;
};

TEST_F(TallyvoxTest, OpensWithTheCommandListRegistersAndBoxes) {
    set_bank({1.5});
    // With no keys the calculator draws its screen and stops at the first wait, so this is the
    // opening screen untouched by a command.
    run_keys({});
    // One label often takes two entries, because the key and its meaning differ in colour: F1 is
    // in the text colour and " = X²" after it in the box colour.
    const Place places[] = {
        {3, 9, "> Tallyvox * Command List <", 15},
        {4, 4, "Alt E", text},
        {4, 10, " = 1 x 10^3", box},
        {4, 28, "F1", text},
        {4, 30, " = X²", box},
        {5, 40, "F4", text},
        {5, 42, " = x*2π", box},
        {6, 28, "F5", text},
        {6, 30, " = x/2π", box},
        {7, 40, "P", text},
        {7, 41, "ie", box},
        {13, 4, "Ctrl R", text},
        {13, 10, "otate low to hi", box},
        {15, 4, "h", text},
        {15, 6, "= Planks constant (6.6262E-34)", box},
        {17, 4, "/", box},
        {17, 8, "Divide", error},
        {18, 23, "s", box},
        {18, 27, "Subtract", error},
        {20, 4, "T", box},
        {20, 5, "oggle Standard/Scientific Display", error},
        {3, 59, "> REGISTERS <", text},
        {4, 54, "#1 = 1.500e+000", box},
        {12, 54, "#9 = 0.000e+000", box},
        {14, 58, "> X Register <", text},
        {15, 56, "0.000000e+000", box},
        {17, 58, "> Y Register <", text},
        {18, 56, "0.000000e+000", box},
        {20, 60, "esc", text},
        {20, 63, "= Exit", box},
        {23, 1, "Previous Op>", section},
        {23, 14, "None", box},
    };
    for (const Place& p : places) {
        std::string want = p.text;
        // The length has to be in cells, not bytes: " = X²" has six bytes in UTF-8 but fills five
        // cells.
        std::string got = pc::cp437_to_utf8(text_at(p.row, p.col, cells(want)));
        EXPECT_EQ(got, want) << p.row << "," << p.col;
        EXPECT_EQ(attr_at(p.row, p.col), p.attr) << p.text;
    }
    // Code 219 is the full block of code page 437.
    EXPECT_EQ(char_at(3, 52), 219);  // the register list's block frame
    EXPECT_EQ(char_at(13, 77), 219);
    EXPECT_EQ(attr_at(3, 2), 15);  // the command list's frame
    EXPECT_EQ(char_at(21, 50), char_at(16, 77));
}

// ---- A program's own picker and list -------------------------------------------

int picks = 0;
// These counters are outside the test so that the lambdas can reach them without capturing
// anything.
int lists = 0;

TEST_F(TallyvoxTest, AVariantBringsItsOwnPickerAndList) {
    // Set here and not only where they are defined, so the test also holds when it is repeated
    // within one process.
    picks = lists = 0;
    // The picker answers 6 without reading a key, and the list only counts its calls.
    const solver::TallyvoxVariant variant{
        [] {
            ++picks;
            return 6;
        },
        [] { ++lists; },
    };
    set_bank(one_to_nine);
    // No digits follow the commands, as the variant's picker needs none. g loads 6 from register
    // 6, R moves each value down by one so that register 6 holds 7, and Alt S then puts the 6 over
    // it.
    type({'g', 'R', EXT | SCAN_ALT_S});
    EXPECT_THROW(solver::run_tallyvox_with(variant), pc::headless::ScriptExhausted);
    // Once for g and once for Alt S; rotating needs no register number.
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(lists, 3);  // on opening, after R and after Alt S
    EXPECT_EQ(bank(), (Bank{2, 3, 4, 5, 6, 6, 8, 9, 1}));
    EXPECT_TRUE(blank(4, 53, 20));  // the standard list was never drawn
}

}  // namespace
