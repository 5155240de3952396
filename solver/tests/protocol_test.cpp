/*
 * Checks the solver's text-screen routines by what they return, what they store in the registers
 * and what they leave on the screen. The formatting tests simply compare strings. The others run
 * on the fixture's fresh machine: a test queues keys and marks on the host, calls a routine that
 * takes them as its input, then reads the live page or the page kept at a mark. Keys have to be
 * queued before the call, because a routine that asks something reads its answer before it
 * returns. The digits setting and the registers are shared solver state, reset before each test
 * but not between the turns of a loop inside one.
 */
#include <cmath>
#include <limits>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "protocol_fixture.h"
#include "screenlib/format.h"
#include "solver/solver.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::row_text;
using pc::headless::text_at;
using namespace pc::key;

// ---- The result format ------------------------------------------------------

struct FormatCase {
    double value;
    int digits;
    // The number alone; the loop puts the label, a space and the unit around it.
    const char* shown;
};

// With digits 2 to 7 the fixed form holds while the magnitude lies strictly between 0.01 and 1000,
// and the exponent form takes over from the bounds outwards. The choice is made on the unrounded
// value: 999.9996 at 3 digits is below 1000, so it stays fixed and prints as 1000.000, while 1000
// itself gives 1.000e+003. Digits 0 and 1 do not count decimals; they give six of them at either
// size shown here. Exponents have three digits.
TEST(FormatResult, FixedInsideTheBoundsExponentOnAndOutsideThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {12.345678, 7, "12.3456780"},
        {12.345678, 6, "12.345678"},
        {12.345678, 5, "12.34568"},
        {12.345678, 4, "12.3457"},
        {12.345678, 3, "12.346"},
        {12.345678, 2, "12.35"},
        {12.345678, 1, "12.345678"},
        {12.345678, 0, "12.345678"},
        {1234.5678, 7, "1.2345678e+003"},
        {1234.5678, 6, "1.234568e+003"},
        {1234.5678, 5, "1.23457e+003"},
        {1234.5678, 4, "1.2346e+003"},
        {1234.5678, 3, "1.235e+003"},
        {1234.5678, 2, "1.23e+003"},
        {1234.5678, 1, "1234.567800"},
        {1234.5678, 0, "1234.567800"},
        // Just inside a bound keeps the fixed form, even when it rounds to it.
        {999.9996, 3, "1000.000"},
        {999.99, 2, "999.99"},
        {0.0100001, 3, "0.010"},
        {0.0104, 2, "0.01"},
        {-999.9996, 3, "-1000.000"},
        {-0.0100001, 4, "-0.0100"},
        {-5.25, 3, "-5.250"},
        {-1000.0, 3, "-1.000e+003"},
        {-0.01, 3, "-1.000e-002"},
        {-2.5e-7, 5, "-2.50000e-007"},
        {0.005, 6, "5.000000e-003"},
        // Digits 1: plain decimals in both ranges, every integer digit shown.
        {1e20, 1, "100000000000000000000.000000"},
        {0.001, 1, "0.001000"},
        {0.0, 1, "0.000000"},
        {inf, 3, "inf"},
        {-inf, 7, "-inf"},
        {std::nan(""), 2, "nan"},
        {inf, 1, "inf"},
    };
    // Comparing text rather than numbers lets the nan case be checked like the rest, as nan is not
    // equal to itself.
    for (const FormatCase& c : cases)
        EXPECT_EQ(solver::format_result("x =", c.value, " m", c.digits),
                  std::string("x = ") + c.shown + " m")
            << c.value << " at digits " << c.digits;
}

// Both bounds belong to the exponent side, and zero goes there too because it lies below 0.01.
// With d = 3 the four lines end in 1.000e+003, 1.000e-002, 0.000e+000 and 500.000.
TEST(FormatResult, BoundsAndZeroInExponentFormAtEveryDigitsSetting) {
    for (int d = 2; d <= 7; ++d) {
        std::string zeros(static_cast<size_t>(d), '0');
        EXPECT_EQ(solver::format_result("F", 1000.0, "", d), "F 1." + zeros + "e+003");
        EXPECT_EQ(solver::format_result("F", 0.01, "", d), "F 1." + zeros + "e-002");
        EXPECT_EQ(solver::format_result("F", 0.0, "", d), "F 0." + zeros + "e+000");
        EXPECT_EQ(solver::format_result("F", 500.0, "", d), "F 500." + zeros);
    }
}

// ---- Result and integer lines -------------------------------------------------

class ResultLineTest : public ProtocolTest {};

// The line is 14 characters of label, one added space, 8 of number and 8 of unit, 31 in all. From
// column 10 it ends at column 40, so columns 41 to 79 must still be blank.
TEST_F(ResultLineTest, WritesLabelValueAndUnitAtItsPlaceUnderTheDigitsSetting) {
    solver::access_result_digits(4);
    solver::show_result_line(14, 10, box, "Force        :", -19.6, " Newtons");
    EXPECT_EQ(text_at(14, 10, 31), "Force        : -19.6000 Newtons");
    EXPECT_EQ(attr_at(14, 10), box);
    EXPECT_EQ(attr_at(14, 40), box);
    EXPECT_TRUE(blank(14, 41, 39));
}

// The text has 54 characters but only 40 columns remain from column 40, so the last 14 are
// dropped. The blank row 11 shows that they do not wrap.
TEST_F(ResultLineTest, ALineTooLongForTheScreenIsCutAtTheLastColumn) {
    // Digits 1 writes 1e20 out in full, 28 characters, which makes the line long enough to be cut;
    // an exponent form would be far shorter.
    solver::result_digits = 1;
    solver::show_result_line(10, 40, text, "Mass of the universe :", 1e20, " kg");
    std::string whole = "Mass of the universe : 100000000000000000000.000000 kg";
    EXPECT_EQ(row_text(10).substr(40), whole.substr(0, 40));
    EXPECT_EQ(row_text(11), std::string(80, ' '));
}

// No space is added between the parts here, unlike in a result line, so the label and suffix bring
// their own. The 14 characters end at column 18, and the fifteenth one compared is the blank after
// them. Column 16 holds the number.
TEST_F(ResultLineTest, IntegerLineJoinsLabelNumberAndSuffix) {
    solver::show_int_line(11, 5, text, "Enter Mass ", 3, " >");
    EXPECT_EQ(text_at(11, 5, 15), "Enter Mass 3 > ");
    EXPECT_EQ(attr_at(11, 16), text);
}

// ---- Prompts ----------------------------------------------------------------

class PromptTest : public ProtocolTest {
protected:
    // The label fills columns 10 to 15 and column 16 stays blank, so the entry starts at column
    // 17. The label takes the first colour, the entry the second.
    int ask(double* v) { return solver::prompt_value(10, 10, text, box, v, "Mass :", " kg"); }
};

TEST_F(PromptTest, TypedValueIsFollowedByItsUnit) {
    host.keys("2.5").key(ENTER);
    // A start value that is not the expected one shows that the prompt really wrote its result.
    double v = -1;
    EXPECT_EQ(ask(&v), solver::PROMPT_OK);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(text_at(10, 10, 6), "Mass :");
    EXPECT_EQ(attr_at(10, 10), text);
    EXPECT_EQ(text_at(10, 17, 7), "2.5 kg ");
    EXPECT_EQ(attr_at(10, 17), box);
    // The unit follows the typed text directly: 2.5 ends at column 19, the unit's space is at 20
    // and its k at 21, in the label's colour and not the entry's.
    EXPECT_EQ(attr_at(10, 21), text);
    EXPECT_TRUE(pc::gfx::cursor_displayed());
}

// An empty entry leads to a question for a register number, counted from 1, so 4 reads index 3 of
// the bank. The recalled value is redrawn with the digits setting, 42.500 for 42.5, and its unit
// now has the entry colour, unlike after a typed value. The question is gone from row 23
// afterwards.
TEST_F(PromptTest, EmptyEntryRecallsARegisterAndShowsItAsAResultLine) {
    solver::register_bank[3] = 42.5;
    host.key(ENTER).keys("4").key(ENTER);
    double v = 0;
    EXPECT_EQ(ask(&v), solver::PROMPT_OK);
    EXPECT_EQ(v, 42.5);
    EXPECT_EQ(text_at(10, 16, 11), " 42.500 kg ");
    EXPECT_EQ(attr_at(10, 17), box);
    EXPECT_EQ(attr_at(10, 25), box);
    EXPECT_TRUE(blank(23, 14, 65));
}

// Register 0 does not exist in the bank; it asks for a number to be typed instead. The mark stands
// between the two answers, so it keeps the screen with the second question on it. The number is
// then shown formatted, as 7.500, like a recalled one.
TEST_F(PromptTest, EmptyEntryWithRegisterZeroTakesATypedNumber) {
    host.key(ENTER).keys("0").key(ENTER).mark("number asked").keys("7.5").key(ENTER);
    double v = 0;
    EXPECT_EQ(ask(&v), solver::PROMPT_OK);
    EXPECT_EQ(v, 7.5);
    EXPECT_EQ(text_on(at_mark("number asked"), 23, 14, 33), "Default to Entry - Enter number :");
    EXPECT_EQ(text_at(10, 16, 10), " 7.500 kg ");
}

// Esc blanks rows 5 to 21 from column 1 to 78. Columns 0 and 79 and the rows on either side must
// survive, which is why the screen is first filled with a letter for each row.
TEST_F(PromptTest, EscClearsTheWorkAreaOnly) {
    fill_screen();
    host.keys("12").key(ESC);
    double v = 0;
    EXPECT_EQ(ask(&v), solver::PROMPT_ESC);
    for (int r = 5; r <= 21; ++r) {
        EXPECT_TRUE(blank(r, 1, 78)) << r;
        EXPECT_EQ(char_at(r, 0), 'A' + r);
        EXPECT_EQ(char_at(r, 79), 'A' + r);
    }
    EXPECT_EQ(char_at(4, 5), 'A' + 4);
    EXPECT_EQ(char_at(22, 5), 'A' + 22);
}

// The number typed so far is stored even though the result is the help code, and the screen is
// left alone.
TEST_F(PromptTest, F1KeepsWhatWasTypedAndClearsNothing) {
    fill_screen();
    host.keys("3").extended(SCAN_F1);
    double v = 0;
    EXPECT_EQ(ask(&v), solver::PROMPT_HELP);
    EXPECT_EQ(v, 3.0);
    EXPECT_EQ(char_at(12, 5), 'A' + 12);
}

TEST_F(PromptTest, DefaultStandsInTheFieldOfAnEmptyEntry) {
    struct Case {
        const char* typed;
        // Passed on as the last argument: whether a typed 0 counts as an empty entry and takes the
        // default.
        bool on_zero;
        double value;
        // The trailing blank in the shorter texts checks that nothing follows the unit.
        const char* field;
    };
    const Case cases[] = {
        {"", false, -9.8, "-9.8 m/s²"_cp437},
        {"0", false, 0.0, "0 m/s² "_cp437},
        {"0", true, -9.8, "-9.8 m/s²"_cp437},
        {"4", true, 4.0, "4 m/s² "_cp437},
    };
    for (const Case& c : cases) {
        // Clears the last turn's line, so a short field is not judged against remains of a longer
        // one. The host and its script stay in use.
        pc::reset_machine();
        host.keys(c.typed).key(ENTER);
        // None of the expected values is 1, so a result left unwritten would show.
        double v = 1;
        EXPECT_EQ(solver::prompt_with_default(11, 10, text, box, &v, "Accel :", " m/s²"_cp437, -9.8,
                                              "-9.8 m/s²"_cp437, c.on_zero),
                  solver::PROMPT_OK);
        EXPECT_EQ(v, c.value) << c.typed;
        // The field is compared byte by byte with screen cells, so its size serves as its width in
        // columns. The label ends at column 16, which puts the field at 18.
        EXPECT_EQ(text_at(11, 18, static_cast<int>(std::string(c.field).size())), c.field)
            << c.typed;
        // The empty entry took the default without the register question, and the bank is
        // untouched.
        EXPECT_EQ(solver::register_bank[0], 0.0);
    }
}

// ---- The another-calculation question ---------------------------------------

class AskAnotherTest : public ProtocolTest {};

// One key settles the question without Enter. Enter and Esc count as no, like any unlisted letter
// tried here.
TEST_F(AskAnotherTest, OnlyYMeansYes) {
    const struct {
        uint8_t key;
        int answer;
    } cases[] = {{'y', 1}, {'Y', 1}, {'n', 0}, {13, 0}, {27, 0}, {'x', 0}};
    for (const auto& c : cases) {
        host.key(c.key);
        EXPECT_EQ(solver::ask_another_calc(highlight), c.answer) << int(c.key);
    }
}

TEST_F(AskAnotherTest, AsksOnTheMessageLineThenClearsIt) {
    // Dirties columns 13 to 78 of row 23 so that two clearings can be told apart: the blank at
    // column 13 in the marked page shows the line was wiped before the question was written, and
    // the blank line at the end shows it was wiped again after the answer.
    pc::video::set_cursor(0, 23, 13);
    pc::video::write_cell(0, '#', 7, 66);
    host.mark("asking").key('y');
    solver::ask_another_calc(box);
    const pc::Page& asking = at_mark("asking");
    EXPECT_EQ(text_on(asking, 23, 13, 1), " ");
    EXPECT_EQ(text_on(asking, 23, 14, 63),
              "Press 'y' to do another calc or (n) to return to previous menu.");
    EXPECT_EQ(attr_on(asking, 23, 14), box);
    EXPECT_FALSE(host.at_mark("asking").cursor_shown);
    EXPECT_TRUE(blank(23, 13, 66));
    EXPECT_TRUE(pc::gfx::cursor_displayed());
}

// An extended key arrives as two codes, a zero and then the scan code. The question takes just the
// first as its answer, so the 59 of F1 stays queued for whoever reads next.
TEST_F(AskAnotherTest, AnExtendedKeyIsANoAndLeavesItsScanCode) {
    host.extended(SCAN_F1);
    EXPECT_EQ(solver::ask_another_calc(box), 0);
    // Stops the test here if the queue is empty, since front() on an empty queue is undefined.
    ASSERT_EQ(pc::machine().keys.size(), 1u);
    EXPECT_EQ(pc::machine().keys.front(), 59);
}

// ---- Divide by zero and the printer message -----------------------------------

TEST_F(ProtocolTest, DivideByZeroBoxWaitsAndPutsTheScreenBack) {
    fill_screen();
    // A copy, not a reference, because the live page changes under the box.
    pc::Page before = pc::machine().pages[0];
    host.mark("box").key(' ');
    solver::show_divide_by_zero();
    const pc::Page& shown = at_mark("box");
    // 201 is the double-line upper left corner in code page 437; finding it shows that a frame
    // stands there.
    EXPECT_EQ(shown.at(1, 17).ch, 201);
    EXPECT_EQ(attr_on(shown, 1, 17), text);
    EXPECT_EQ(text_on(shown, 2, 19, 42), "Divide by Zero error - Calculation aborted");
    EXPECT_EQ(attr_on(shown, 2, 19), error);
    // ASSERT stops at the first differing cell instead of reporting a whole screen of them.
    for (int r = 0; r < pc::ROWS; ++r)
        for (int c = 0; c < pc::COLS; ++c)
            ASSERT_EQ(pc::machine().pages[0].at(r, c), before.at(r, c)) << r << "," << c;
}

TEST_F(ProtocolTest, PrinterNotReadyWaitsThenClearsTheLine) {
    host.mark("message").key(' ');
    solver::show_printer_not_ready();
    EXPECT_EQ(text_on(at_mark("message"), 23, 14, 18), "Printer not ready.");
    EXPECT_EQ(attr_on(at_mark("message"), 23, 14), text);
    EXPECT_TRUE(blank(23, 13, 66));
}

// No key is queued: the hint is written and the routine returns with the text still on the line.
TEST_F(ProtocolTest, InfoHintNamesTheTopicWithoutWaiting) {
    solver::show_info_hint("Momentum");
    EXPECT_EQ(text_at(23, 14, 38), "Press F1 for information on Momentum. ");
    EXPECT_EQ(attr_at(23, 14), box);
}

// ---- The after-calculation menu ------------------------------------------------

class AfterCalcTest : public ProtocolTest {};

// The items are 16 wide, the length of the longest label, and start 17 columns apart at 12, 29 and
// 46; shorter labels are centred. The highlight starts on the first, so a bare Enter exits.
TEST_F(AfterCalcTest, MenuOfThreeItemsAtRow19) {
    host.mark("menu").key(ENTER);
    EXPECT_EQ(solver::run_after_calc_menu(1.0), solver::AFTER_EXIT);
    const pc::Page& menu = at_mark("menu");
    EXPECT_EQ(menu.at(19, 10).ch, 201);
    EXPECT_NE(text_on(menu, 19, 10, 55).find("Select Option"), std::string::npos);
    EXPECT_EQ(text_on(menu, 20, 12, 16), "      eXit      ");
    EXPECT_EQ(text_on(menu, 20, 29, 16), "Save to register");
    EXPECT_EQ(text_on(menu, 20, 46, 16), "   New values   ");
    EXPECT_EQ(attr_on(menu, 20, 12), highlight);
    EXPECT_EQ(attr_on(menu, 20, 29), text);
}

// The highlight wraps: one step left (75) from the first item lands on the last, the same place
// two steps right (77) reach. A hot letter, the capital in the item's label, acts at once in
// either case, without Enter.
TEST_F(AfterCalcTest, ExitAndNewValuesByItemAndByLetter) {
    struct Case {
        std::vector<uint8_t> scan;  // arrow scan codes before Enter
        const char* letter;         // or a hot letter
        int result;
    };
    const Case cases[] = {
        {{}, nullptr, solver::AFTER_EXIT},
        {{75}, nullptr, solver::AFTER_NEW_VALUES},
        {{}, "x", solver::AFTER_EXIT},
        {{}, "X", solver::AFTER_EXIT},
        {{}, "n", solver::AFTER_NEW_VALUES},
        {{}, "N", solver::AFTER_NEW_VALUES},
        {{77, 77}, nullptr, solver::AFTER_NEW_VALUES},
    };
    for (const Case& c : cases) {
        for (uint8_t s : c.scan) host.extended(s);
        if (c.letter)
            host.keys(c.letter);
        else
            host.key(ENTER);
        EXPECT_EQ(solver::run_after_calc_menu(5.0), c.result);
        EXPECT_TRUE(blank(23, 14, 65));
    }
    // Neither way out of the menu stores the result.
    for (double r : solver::register_bank) EXPECT_EQ(r, 0.0);
}

// Saving does not end the menu: it comes back with the confirmation on row 23, and the later x
// ends it and clears that line. Register 4 is index 3 of the bank. The panel shows 1234.56 in
// exponent form because it is above 1000, while the bank keeps the full value.
TEST_F(AfterCalcTest, SaveItemStoresTheResultAndRedrawsThePanel) {
    host.extended(SCAN_RIGHT).key(ENTER).keys("4").key(ENTER).mark("back in the menu").keys("x");
    EXPECT_EQ(solver::run_after_calc_menu(1234.56), solver::AFTER_EXIT);
    EXPECT_EQ(solver::register_bank[3], 1234.56);
    const pc::Page& back_in_menu = at_mark("back in the menu");
    EXPECT_EQ(text_on(back_in_menu, 23, 14, 29), "Number stored in register #4 ");
    EXPECT_EQ(attr_on(back_in_menu, 23, 14), text);
    EXPECT_EQ(text_on(back_in_menu, 2, 10, 15), "#4 = 1.235e+003");
    EXPECT_TRUE(blank(23, 14, 65));
}

// The letter opens the register question directly, with no Enter in between. The menu returns
// after each save with the same result, so a second save puts it in another register.
TEST_F(AfterCalcTest, SaveLetterAsksAtOnceAndOneResultGoesToSeveralRegisters) {
    host.keys("s")
        .mark("register asked")
        .keys("7")
        .key(ENTER)
        .keys("S")
        .keys("2")
        .key(ENTER)
        .keys("n");
    EXPECT_EQ(solver::run_after_calc_menu(-0.5), solver::AFTER_NEW_VALUES);
    EXPECT_EQ(text_on(at_mark("register asked"), 23, 14, 26), "Register Number for save :");
    EXPECT_EQ(solver::register_bank[6], -0.5);
    EXPECT_EQ(solver::register_bank[1], -0.5);
}

// The old 7.0 must survive the refused save. The register number is still asked for first; then an
// error box waits for one key and the menu returns without a confirmation.
TEST_F(AfterCalcTest, AResultThatIsNotFiniteIsNotStored) {
    for (double result : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(result);
        // The same mark names are used again in each turn, so those of the last turn are dropped
        // first.
        host.forget_marks();
        solver::register_bank[0] = 7.0;
        // Save into register 1, a key for the box, then eXit.
        host.keys("s")
            .keys("1")
            .key(ENTER)
            .mark("box")
            .key(ENTER)
            .mark("back in the menu")
            .keys("x");
        EXPECT_EQ(solver::run_after_calc_menu(result), solver::AFTER_EXIT);
        EXPECT_EQ(solver::register_bank[0], 7.0);
        const pc::Page& box = at_mark("box");
        EXPECT_EQ(text_on(box, 11, 19, 44), "Domain or Overflow Error - Number not stored");
        EXPECT_EQ(attr_on(box, 11, 19), error);
        const pc::Page& back_in_menu = at_mark("back in the menu");
        EXPECT_EQ(text_on(back_in_menu, 23, 14, 13), std::string(13, ' '));
        // An empty script shows that the box took exactly one key and the menu the final x.
        EXPECT_EQ(host.pending(), 0u);
    }
}

// A refused number brings the menu back with the message on row 23, and n still ends it. The
// two-digit 12 is refused as a whole, not cut to register 1, and an empty entry is refused as
// well.
TEST_F(AfterCalcTest, NumberOutsideOneToNineIsRefused) {
    for (const char* typed : {"0", "12", "-3", ""}) {
        host.keys("s").keys(typed).key(ENTER).keys("n");
        EXPECT_EQ(solver::run_after_calc_menu(8.0), solver::AFTER_NEW_VALUES);
        // The last page seen is the one standing when the closing n was taken, with the menu and
        // the message both up, so no mark is needed.
        const pc::Page& back_in_menu = host.seen.back().page;
        EXPECT_EQ(text_on(back_in_menu, 23, 14, 39), "Register number out of range (1-9 only)")
            << typed;
        host.seen.clear();
    }
    for (double r : solver::register_bank) EXPECT_EQ(r, 0.0);
}

// Esc does not leave this menu and F1 opens nothing. After each ignored key the frame must still
// stand and row 23 stay blank; n is what finally ends the call.
TEST_F(AfterCalcTest, OtherLettersDigitsEscAndF1DoNothing) {
    host.keys("q").mark("after q").keys("5").mark("after 5").key(ESC).mark("after Esc");
    host.extended(SCAN_F1).mark("after F1").keys("n");
    EXPECT_EQ(solver::run_after_calc_menu(8.0), solver::AFTER_NEW_VALUES);
    for (const char* mark : {"after q", "after 5", "after Esc", "after F1"}) {
        EXPECT_EQ(at_mark(mark).at(19, 10).ch, 201) << mark;
        EXPECT_EQ(text_on(at_mark(mark), 23, 14, 26), std::string(26, ' ')) << mark;
    }
    for (double r : solver::register_bank) EXPECT_EQ(r, 0.0);
}

// ---- The information box ----------------------------------------------------

class InfoBoxTest : public ProtocolTest {
protected:
    // Thirty characters, the longest line in the tests that use it, so it sets the box width.
    static constexpr const char* thirty = "012345678901234567890123456789";
};

// Column -1 asks for centring. The box is four columns wider than its longest line, for two
// borders and a blank margin on either side, so text starts two columns in from the frame.
TEST_F(InfoBoxTest, CentredFramedTitledAndPutBack) {
    const char* const lines[] = {"first", thirty, "third", "end", "never shown"};
    fill_screen();
    pc::Page before = pc::machine().pages[0];
    host.mark("box").key(' ');
    EXPECT_EQ(solver::show_info_box(5, -1, highlight, text, section, lines, "Topic"), 0);

    // n = 3, w = 30: columns (79 - 30) / 2 = 24 to 24 + 33, rows 5 to 9.
    const pc::Page& box_page = at_mark("box");
    EXPECT_EQ(box_page.at(5, 24).ch, 201);
    EXPECT_EQ(box_page.at(5, 57).ch, 187);
    EXPECT_EQ(box_page.at(9, 24).ch, 200);
    EXPECT_EQ(box_page.at(9, 57).ch, 188);
    EXPECT_EQ(box_page.at(7, 57).ch, 186);
    EXPECT_EQ(attr_on(box_page, 9, 40), highlight);
    // The cells just right of the frame and just below it keep their fill, so the box covers no
    // more than its own area.
    EXPECT_EQ(box_page.at(5, 58).ch, 'A' + 5);
    EXPECT_EQ(box_page.at(10, 30).ch, 'A' + 10);
    EXPECT_EQ(text_on(box_page, 6, 25, 7), " first ");
    EXPECT_EQ(text_on(box_page, 7, 26, 30), thirty);
    EXPECT_EQ(text_on(box_page, 8, 26, 5), "third");
    EXPECT_EQ(attr_on(box_page, 8, 26), text);
    // Title "Information on Topic " (21): x = (34 - 21) / 2 = 6.
    EXPECT_EQ(box_page.at(5, 29).ch, 16);
    // The offset 6 from column 24 puts the title at 30, with pointers just outside it at 29 and
    // 51. The top border resumes at 52.
    EXPECT_EQ(text_on(box_page, 5, 30, 21), "Information on Topic ");
    EXPECT_EQ(box_page.at(5, 51).ch, 17);
    EXPECT_EQ(attr_on(box_page, 5, 29), section);
    EXPECT_EQ(attr_on(box_page, 5, 51), section);
    EXPECT_EQ(box_page.at(5, 52).ch, 205);
    EXPECT_EQ(text_on(box_page, 23, 14, 38), "Press any key to exit information box.");
    EXPECT_EQ(attr_on(box_page, 23, 14), box);
    EXPECT_FALSE(host.at_mark("box").cursor_shown);

    // Row 23 is left out because the box does not restore it but leaves a hint there.
    for (int r = 0; r < 23; ++r)
        for (int c = 0; c < pc::COLS; ++c)
            ASSERT_EQ(pc::machine().pages[0].at(r, c), before.at(r, c)) << r << "," << c;
    // The blank before the full stop is the one that ends the title text.
    EXPECT_EQ(text_at(23, 14, 35), "Press F1 for Information on Topic .");
    EXPECT_EQ(attr_at(23, 14), box);
    EXPECT_TRUE(pc::gfx::cursor_displayed());
}

// An entry ends the text when its first three letters are end in any case, so Endpoint counts,
// while blend, with the letters further in, and the too short en do not. When the fifth entry is
// ordinary, the sixth ends the text after five lines.
TEST_F(InfoBoxTest, EndEntryInAnyCaseEndsTheText) {
    struct Case {
        const char* fifth;
        int shown;
    };
    const Case cases[] = {{"END", 4}, {"Endpoint", 4}, {"end", 4},   {"eNd.", 4},
                          {"en", 5},  {"", 5},         {"blend", 5}, {"e", 5}};
    for (const Case& c : cases) {
        const char* const lines[] = {"twenty characters ..", "b", "c", "d", c.fifth, "end"};
        pc::reset_machine();
        host.forget_marks();
        host.mark("box").key(' ');
        solver::show_info_box(3, -1, highlight, text, highlight, lines, "T");
        // w = 20: the box starts at column 29; its bottom line is row 3 + shown + 1.
        EXPECT_EQ(at_mark("box").at(3 + c.shown + 1, 29).ch, 200) << c.fifth;
        // The row above the bottom corner must still be a side border, which pins the height from
        // both directions.
        EXPECT_EQ(at_mark("box").at(3 + c.shown, 29).ch, 186) << c.fifth;
    }
}

// Without an end entry the count stops at 24. The longer twenty-fifth line must not be measured
// either: the right border at 52 is the one for a width of 20. From row 0 the 24 lines reach row
// 24, the last on the screen.
TEST_F(InfoBoxTest, AtMostTwentyFourLines) {
    const char* lines[25];
    for (auto& l : lines) l = "twenty characters ..";
    lines[24] = "a twenty-fifth line, longer than the others";
    host.mark("box").key(' ');
    solver::show_info_box(0, -1, highlight, text, highlight, lines, "T");
    EXPECT_EQ(at_mark("box").at(0, 29).ch, 201);
    EXPECT_EQ(at_mark("box").at(0, 52).ch, 187);
    EXPECT_EQ(text_on(at_mark("box"), 24, 31, 20), "twenty characters ..");
}

// A topic of 12 characters gives 15 + 12 + 1 + 2 = 30, exactly the width, and passes. One of 13
// gives 31, and the program exits with code 1 and a message. The -1 is what exit_code gives when
// the call returns normally.
TEST_F(InfoBoxTest, TitleMustFitTheLongestLine) {
    const char* const lines[] = {thirty, "end"};
    // "Information on " + topic + " " plus two may reach the width, not pass it.
    host.key(' ');
    EXPECT_EQ(exit_code([&] {
                  solver::show_info_box(5, -1, highlight, text, highlight, lines, "twelve chars");
              }),
              -1);
    // Drops anything left by the first call, so the message looked for below comes from the
    // second.
    pc::take_last_words();
    EXPECT_EQ(exit_code([&] {
                  solver::show_info_box(5, -1, highlight, text, highlight, lines, "thirteen char");
              }),
              1);
    EXPECT_NE(pc::take_last_words().find("Error # 007"), std::string::npos);
}

// Here the count decides how many lines there are, so a line reading end is shown like another.
// The given column 10 is kept instead of centring, and the title is used as it stands, with no
// words put before it. Ten characters of text give a box 14 wide, columns 10 to 23, and two lines
// give rows 3 to 6.
TEST_F(InfoBoxTest, CountedBoxStaysAtItsColumnAndShowsEveryLine) {
    const char* lines[] = {"end", "beta-gamma"};
    host.mark("box").key(' ');
    solver::show_info_box_counted(3, 10, highlight, text, box, lines, "Help", 2);
    const pc::Page& shown = at_mark("box");
    EXPECT_EQ(shown.at(3, 10).ch, 201);
    EXPECT_EQ(shown.at(6, 23).ch, 188);
    EXPECT_EQ(text_on(shown, 4, 12, 3), "end");
    EXPECT_EQ(text_on(shown, 5, 12, 10), "beta-gamma");
    // w = 10, title "Help": x = (14 - 4) / 2 = 5.
    EXPECT_EQ(shown.at(3, 14).ch, 16);
    EXPECT_EQ(text_on(shown, 3, 15, 4), "Help");
    EXPECT_EQ(shown.at(3, 19).ch, 17);
    EXPECT_EQ(text_at(23, 14, 30), "Press F1 for more information.");
}

}  // namespace
