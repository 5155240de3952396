/*
 * Checks the library's small helpers (random numbers, the quadratic formula, text and number
 * conversion) and its labelled writers, boxes and program exits. The pure helpers run under plain
 * TEST and compare return values with tables of worked cases. Whatever draws runs under the
 * UtilitiesTest fixture: a case resets the simulated machine, calls the writer, then reads
 * characters, attributes and the cursor back from the cells. The generator's seed and the stored
 * last words outlive a single call, so tests put them back or drain them.
 */
#include "screenlib/utilities.h"

#include <cmath>
#include <string>
#include <vector>

#include "screenlib/tests/screen_fixture.h"

using namespace pc::headless;

namespace {

// Cleans up state that lies outside the fixture object, before the base class takes its own part
// down: unread last words would turn up in a later test's comparison, and a moved seed would
// change its random numbers.
class UtilitiesTest : public ScreenTest {
protected:
    void TearDown() override {
        pc::take_last_words();
        screenlib::seed_random(1);
        ScreenTest::TearDown();
    }
};

// ---- Random numbers ----------------------------------------------------

TEST(RandomTest, SequenceFromASeed) {
    // The classic generator's numbers, worked out by hand from
    // next = next * 1103515245 + 12345 (mod 2^32), (next / 65536) % 32768.
    struct Case {
        unsigned seed;
        std::vector<int> numbers;
    };
    // Seed 1 gives 1 * 1103515245 + 12345 = 1103527590 as the next state, and 1103527590 / 65536
    // is 16838, the first number expected.
    const Case cases[] = {
        {1, {16838, 5758, 10113, 17515, 31051, 5627}},
        {42, {19081, 17033, 15269, 25461, 13856}},
    };
    for (const Case& c : cases) {
        screenlib::seed_random(c.seed);
        for (int expected : c.numbers) EXPECT_EQ(screenlib::next_random(), expected) << c.seed;
    }
    screenlib::seed_random(1);
}

// The expected values follow from an integer step: for n = 3 it is 32767 / 3 = 10922, so 16838
// gives 1, 5758 gives 0 and 31051 gives 2. A limit of 0 or less gives 0. Above 32767 the step
// would be 0, and the generator's number comes back unscaled, as with 40000.
TEST(RandomTest, BelowALimit) {
    struct Case {
        unsigned seed;
        int n;
        std::vector<int> values;
    };
    const Case cases[] = {
        // 16838 5758 10113 17515 31051 over 32767 / n.
        {1, 3, {1, 0, 0, 1, 2}},
        {1, 100, {51, 17, 30, 53, 94}},
        {1, 0, {0, 0}},
        {1, -4, {0}},
        {1, 40000, {16838, 5758}},
        // 24884 makes 32767 first and 23189 makes 32766: the top remainder.
        {24884, 1, {1}},
        {24884, 3, {3}},
        {23189, 3, {3}},
        {23189, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " n " << c.n);
        screenlib::seed_random(c.seed);
        for (int v : c.values) EXPECT_EQ(screenlib::random_below(c.n), v);
    }
    screenlib::seed_random(1);
}

// The upper bound is n itself, not n - 1: the remainder of the division leaves a few top numbers
// that give n, as 32766 / 10922 = 3 does for n = 3. A caller that indexes a table of n entries
// must allow for that.
TEST(RandomTest, StaysWithinZeroToN) {
    for (int n : {1, 2, 3, 15, 19, 118, 32767}) {
        screenlib::seed_random(static_cast<unsigned>(n));
        for (int k = 0; k < 5000; ++k) {
            // ASSERT rather than EXPECT below, so that one bad value ends the test instead of
            // filling the log with up to 5000 failures.
            int r = screenlib::random_below(n);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, n);
        }
    }
    screenlib::seed_random(1);
}

// ---- The quadratic formula ---------------------------------------------

TEST(QuadraticTest, Roots) {
    // A result of 0 means that r1 and r2 are real roots, r1 being the one with the plus sign
    // before the square root; this is why a negative a puts -2 before 2. A result of 1 means a
    // complex pair, with r1 the real part and r2 the imaginary part.
    struct Case {
        const char* what;
        double a, b, c;
        int result;
        double r1, r2;
    };
    const Case cases[] = {
        {"x^2 - 3x + 2 = (x - 2)(x - 1)", 1, -3, 2, 0, 2, 1},
        {"double root of (x - 1)^2", 1, -2, 1, 0, 1, 1},
        {"-x^2 + 4: the first root is -2", -1, 0, 4, 0, -2, 2},
        {"x^2 + 2x + 5 = 0 at -1 +- 2i", 1, 2, 5, 1, -1, 2},
        {"-x^2 - 4: the imaginary part follows the sign of a", -1, 0, -4, 1, 0, -2},
        {"2x^2 - 1: +-1/sqrt(2)", 2, 0, -1, 0, 0.70710678118654752, -0.70710678118654752},
        {"a = 0 is the line 2x - 4", 0, 2, -4, 0, 2, 2},
        // Roots far apart: the one near 0 keeps its digits (worked to 50 digits).
        {"x^2 + 1e8 x + 1", 1, 1e8, 1, 0, -1.00000000000000002e-08, -9.99999999999999851e+07},
        {"x^2 - 1e8 x + 1", 1, -1e8, 1, 0, 9.99999999999999851e+07, 1.00000000000000002e-08},
        {"-x^2 + 1e8 x + 1", -1, 1e8, 1, 0, -9.99999999999999855e-09, 1.00000000000000015e+08},
        {"3x^2 + 1e9 x - 5", 3, 1e9, -5, 0, 5.00000000000000010e-09, -3.33333333333333313e+08},
        {"x^2 + 4x: a root of exactly 0", 1, 4, 0, 0, 0, -4},
        {"x^2 = 0", 1, 0, 0, 0, 0, 0},
    };
    // Relative to the root, so that a small root is held to its own digits.
    auto expect_root = [](double got, double want) {
        // For the root near -1e-08 the tolerance is about 1e-22. The textbook formula would fail
        // here: it subtracts two numbers close to 1e8, where neighbouring doubles lie about
        // 1.5e-08 apart, more than the whole root.
        EXPECT_NEAR(got, want, 1e-14 * std::fabs(want) + 1e-300);
        // -0 compares equal to 0, so only the sign bit tells them apart. Negating b = 0 is enough
        // to produce one, as in x^2 = 0.
        EXPECT_FALSE(got == 0 && std::signbit(got)) << "-0";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 99, so an output that is never written shows up as a wrong root.
        double r1 = 99, r2 = 99;
        EXPECT_EQ(screenlib::solve_quadratic(c.a, c.b, c.c, &r1, &r2), c.result);
        expect_root(r1, c.r1);
        expect_root(r2, c.r2);
    }
}

// With a and b both 0 there is nothing to solve, yet the result is still 0, the same as for real
// roots. Callers have to test the roots themselves for NaN.
TEST(QuadraticTest, NoEquationAtAllGivesNaN) {
    double r1 = 0, r2 = 0;
    EXPECT_EQ(screenlib::solve_quadratic(0, 0, 1, &r1, &r2), 0);
    EXPECT_TRUE(std::isnan(r1));
    EXPECT_TRUE(std::isnan(r2));
}

// ---- Text and numbers --------------------------------------------------

TEST(TextTest, UppercaseAndStrip) {
    struct Case {
        std::string in, upper, stripped;
    };
    const Case cases[] = {
        {"Sodium", "SODIUM", "Sodium"},
        {"na 11\tx", "NA 11\tX", "na11x"},
        {"\t  \t ", "\t  \t ", ""},
        {"a\nb\vc\fd\re", "A\nB\vC\fD\rE", "abcde"},
        {"\x82t\xE1 z", "\x82T\xE1 Z", "\x82t\xE1z"},  // bytes from 128 on stay
        {"", "", ""},
        {"`{@[", "`{@[", "`{@["},
    };
    for (const Case& c : cases) {
        std::string up = c.in;
        // The text is changed in place. Comparing the whole std::string also shows that its length
        // stayed the same.
        screenlib::uppercase_text(up.data());
        EXPECT_EQ(up, c.upper);
        std::string s = c.in;
        int n = screenlib::strip_spaces(s.data());
        EXPECT_EQ(n, static_cast<int>(c.stripped.size()));
        // The string object keeps its old size after stripping, so the result is read up to the
        // terminator: "na 11\tx" has 7 characters and becomes "na11x" with n = 5.
        EXPECT_EQ(std::string(s.c_str()), c.stripped);
    }
}

TEST(NumberTest, AbsoluteValues) {
    struct Case {
        double x, abs, neg_abs;
    };
    // EXPECT_EQ takes 0 and -0 as equal, so the last case accepts either sign of zero.
    const Case cases[] = {{2.5, 2.5, -2.5}, {-3, 3, -3}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(screenlib::abs_real(c.x), c.abs) << c.x;
        EXPECT_EQ(screenlib::neg_abs_real(c.x), c.neg_abs) << c.x;
    }
}

TEST_F(UtilitiesTest, PrintReal) {
    struct Case {
        double x;
        const char* text;
    };
    // The cases sit on both sides of the change of form: 1 and 9998.5 print with two decimals,
    // while 0.5 and 9999 take an exponent, written with three digits.
    const Case cases[] = {
        {0.5, "5.00e-001"},   {-0.25, "-2.50e-001"}, {9998.5, "9998.50"}, {9999, "1.00e+004"},
        {12345, "1.23e+004"}, {1, "1.00"},           {-5, "-5.00"},
    };
    for (const Case& c : cases) {
        // Without a fresh screen the blank expected after "9998.50" would still hold a digit of
        // the longer "-2.50e-001" before it.
        pc::reset_machine();
        pc::video::set_cursor(0, 5, 10);
        screenlib::print_real(c.x);
        std::string want = c.text;
        EXPECT_EQ(text_at(5, 10, static_cast<int>(want.size()) + 1), want + " ") << c.x;
        EXPECT_EQ(attr_at(5, 10), 7);  // standard output keeps the cells' attributes
    }
    // Zero goes through the graphics library's text output, in its colour.
    pc::reset_machine();
    // The graphics library counts rows and columns from 1, the cell readers from 0: position (8,
    // 21) is cell (7, 20).
    pc::gfx::set_text_position(8, 21);
    pc::gfx::set_text_colour(0x1E);
    screenlib::print_real(0);
    EXPECT_EQ(text_at(7, 20, 3), "0.0");
    EXPECT_EQ(attr_at(7, 20), 0x1E);
}

// ---- Labelled writers and error 6 --------------------------------------

TEST_F(UtilitiesTest, LabelledLines) {
    struct Case {
        const char* what;
        void (*write)();
        int col;
        const char* line;
    };
    // The first case fills the row exactly: 70 + 3 + 5 + 2 = 80, so its last character stands in
    // column 79.
    const Case cases[] = {
        {"label, integer, unit up to column 80",
         [] { screenlib::write_labelled_int(4, 70, 0x1E, "abc", 12345, "xy"); }, 70, "abc12345xy"},
        {"negative integer", [] { screenlib::write_labelled_int(4, 2, 0x1E, "n=", -7, ""); }, 2,
         "n=-7"},
        {"real in 4 significant digits",
         [] { screenlib::write_labelled_real(4, 10, 0x1E, "Pi ", 3.14159265, " rad"); }, 10,
         "Pi 3.142 rad"},
        {"large real in exponent form",
         [] { screenlib::write_labelled_real(4, 10, 0x1E, "F=", 12345.678, "N"); }, 10,
         "F=1.235e+004N"},
        {"small real in exponent form",
         [] { screenlib::write_labelled_real(4, 10, 0x1E, "", 0.0000123456, ""); }, 10,
         "1.235e-005"},
        {"two texts", [] { screenlib::write_text_pair(4, 60, 0x1E, "Hydrogen", " (H)"); }, 60,
         "Hydrogen (H)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        c.write();
        std::string line = c.line;
        EXPECT_EQ(text_at(4, c.col, static_cast<int>(line.size())), line);
        EXPECT_EQ(attr_at(4, c.col), 0x1E);
        EXPECT_EQ(attr_at(4, c.col + static_cast<int>(line.size()) - 1), 0x1E);
        EXPECT_EQ(char_at(4, c.col - 1), ' ');
        int row = 0, col = 0;
        cursor(0, &row, &col);
        EXPECT_EQ(row, 4);
        // The cursor rests one blank cell after the text, even off the row: the first case starts
        // at 70, is 10 long and leaves it at 81.
        EXPECT_EQ(col, c.col + static_cast<int>(line.size()) + 1);
    }
}

// The sum of start column and text length may be 80 at most. The real needs 75 + 2 + 3 + 2 = 82,
// the pair 79 + 2 = 81 and the box text 70 + 2 + 3 + 6 = 81.
TEST_F(UtilitiesTest, PastColumn80IsError6) {
    struct Case {
        const char* what;
        void (*write)();
    };
    const Case cases[] = {
        {"70 + 3 + 5 + 3 = 81",
         [] { screenlib::write_labelled_int(4, 70, 7, "abc", 12345, "xyz"); }},
        {"real", [] { screenlib::write_labelled_real(4, 75, 7, "ab", 1.5, "cd"); }},
        {"pair", [] { screenlib::write_text_pair(4, 79, 7, "a", "b"); }},
        {"box", [] { screenlib::draw_labelled_real_box(4, 70, 7, 7, "ab", 2.5, "cdefgh", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        pc::take_last_words();
        // exit_code comes back with the code although the writer itself does not return, so the
        // screen can still be examined afterwards.
        EXPECT_EQ(exit_code(c.write), 1);
        EXPECT_EQ(text_at(0, 0, 20), "HELMIX - Error # 006");
        EXPECT_EQ(pc::take_last_words(), "HELMIX - Error # 006\n");
    }
}

TEST_F(UtilitiesTest, LabelledBox) {
    struct Case {
        int style;
        uint8_t corner, side;
    };
    // 2, 1, 7 and 0: double, single, and double for the styles it does not know.
    const Case cases[] = {{1, 201, 186}, {2, 218, 179}, {7, 201, 186}, {0, 201, 186}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        pc::reset_machine();
        screenlib::draw_labelled_real_box(5, 10, 0x1E, 0x0B, "v = ", 2.5, " m/s", c.style);
        // "v = 2.5 m/s" is 11 long: a frame of 13 inside columns, 10 to 24.
        EXPECT_EQ(char_at(5, 10), c.corner);
        EXPECT_EQ(char_at(6, 10), c.side);
        EXPECT_EQ(char_at(6, 24), c.side);
        EXPECT_EQ(char_at(7, 24), c.corner == 201 ? 188 : 217);
        EXPECT_EQ(attr_at(7, 24), 0x0B);
        // One blank cell separates the frame from the text on either side, which is why 11
        // characters need an inside width of 13.
        EXPECT_EQ(char_at(6, 11), ' ');
        EXPECT_EQ(text_at(6, 12, 11), "v = 2.5 m/s");
        EXPECT_EQ(attr_at(6, 12), 0x1E);
        EXPECT_EQ(char_at(5, 25), ' ');
    }
}

TEST_F(UtilitiesTest, BoxThatPassesTheTestMayReachPastColumn79) {
    // 69 + 11 = 80 passes; the frame's right side would be column 82.
    screenlib::draw_labelled_real_box(5, 69, 7, 7, "v = ", 2.5, " m/s", 1);
    EXPECT_EQ(char_at(5, 69), 201);
    // Nine characters fill columns 71 to 79, and the "/s" of the unit is dropped.
    EXPECT_EQ(text_at(6, 71, 9), "v = 2.5 m");
    // Were row 6 to run on, its column 80 would be this cell and would hold the "/".
    EXPECT_EQ(char_at(7, 0), ' ');  // nothing runs on into the next row
}

// ---- Ending the program ------------------------------------------------

TEST_F(UtilitiesTest, ExitsToDos) {
    struct Case {
        void (*leave)();
        int code;
        const char* text;
        int name_col;
    };
    const Case cases[] = {
        {[] { screenlib::exit_to_dos(0x1E, "TABULON"); }, 0, "- Normal exit to Dos from ", 26},
        {[] { screenlib::exit_with_error(0x1E, "TABULON"); }, 1,
         "- Error occured caused termination of program from ", 51},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        screenlib::write_text(10, 10, 7, "left over");
        EXPECT_EQ(exit_code(c.leave), c.code);
        std::string text = c.text;
        // Checks the table itself: the name has to start right where the fixed text ends.
        EXPECT_EQ(static_cast<int>(text.size()), c.name_col);
        EXPECT_EQ(text_at(0, 0, c.name_col + 7), text + "TABULON");
        EXPECT_EQ(attr_at(0, 0), 0x1E);
        EXPECT_EQ(attr_at(0, c.name_col + 6), 0x1E);
        EXPECT_EQ(text_at(10, 10, 9), std::string(9, ' '));  // the screen was cleared
        // The same line is kept as last words, with a line feed. Taking it here also empties the
        // store for the next case.
        EXPECT_EQ(pc::take_last_words(), text + "TABULON\n");
    }
}

}  // namespace
