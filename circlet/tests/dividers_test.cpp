/*
 * Checks the voltage divider, the current divider and the lists of parallel or series parts, each
 * by its formulas and then on its screen. The three kinds share two traps, a sum of zero to divide
 * by and an entry that is broken off, and the cases dwell on those. The screen tests queue all
 * keys and marks before run(), then compare the captured pages. The list screens start over after
 * an answer of n, while the voltage divider ends on it.
 */
#include "circlet/screens/dividers.h"

#include <cmath>

#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "solver/tests/formula_check.h"

namespace {

using namespace circlet;
using namespace formula_check::circuits;
using namespace pc::literals;
using namespace pc::key;

// NaN lets the formulas tell an abandoned entry from a typed 0. It is unequal even to itself, so a
// comparison with == never finds it.
const double esc = std::nan("");  // an entry left with Esc

// ---- Formulas: Ohm's law on two resistors in series, and in parallel -------------

TEST(DividerFormulas, VoltageDivider) {
    // The current is 12 V / 400 ohms = 0.03 A through both resistors, giving 3 V and 9 V. What
    // must not be 0 is the sum: -100 and 100 ohms abort just as two zeros do. The box is expected
    // on the first line alone, as one box stands for the whole calculation.
    check(voltage_divider_formulas,
          {
              {"100 and 300 ohms on 12 V",
               0,
               {100, 300, 12},
               {shown(VDIV_LINE_R1, 100), shown(VDIV_LINE_I1, 0.03), shown(VDIV_LINE_VR1, 3),
                shown(VDIV_LINE_P1, 0.09), shown(VDIV_LINE_R2, 300), shown(VDIV_LINE_I2, 0.03),
                shown(VDIV_LINE_VR2, 9), shown(VDIV_LINE_P2, 0.27), shown(VDIV_LINE_VT, 12),
                shown(VDIV_LINE_I, 0.03), shown(VDIV_LINE_PT, 0.36)}},
              {"no resistance", 0, {0, 0, 5}, {boxed(VDIV_LINE_R1)}},
              {"resistances that cancel", 0, {-100, 100, 5}, {boxed(VDIV_LINE_R1)}},
          });
}

TEST(DividerFormulas, CurrentDivider) {
    // Each branch takes the share set by the other resistor: I1 = 0.1 · 300 / 400 = 0.075 A. One
    // branch of 0 ohms is a valid input because the sum is still 300; only when the sum is 0 is
    // there nothing to divide by.
    check(current_divider_formulas,
          {
              {"100 and 300 ohms sharing 0.1 A",
               0,
               {100, 300, 0.1},
               {shown(IDIV_LINE_I1, 0.075), shown(IDIV_LINE_R1, 100), shown(IDIV_LINE_V1, 7.5),
                shown(IDIV_LINE_P1, 0.5625), shown(IDIV_LINE_I2, 0.025), shown(IDIV_LINE_R2, 300),
                shown(IDIV_LINE_V2, 7.5), shown(IDIV_LINE_P2, 0.1875), shown(IDIV_LINE_VT, 7.5),
                shown(IDIV_LINE_IT, 0.1), shown(IDIV_LINE_PT, 0.75), shown(IDIV_LINE_RT, 75)}},
              // R1 shorts R2: all the current, no voltage, no power.
              {"a branch of 0 ohms",
               0,
               {0, 300, 0.1},
               {shown(IDIV_LINE_I1, 0.1), shown(IDIV_LINE_R1, 0), shown(IDIV_LINE_V1, 0),
                shown(IDIV_LINE_P1, 0), shown(IDIV_LINE_I2, 0), shown(IDIV_LINE_R2, 300),
                shown(IDIV_LINE_V2, 0), shown(IDIV_LINE_P2, 0), shown(IDIV_LINE_VT, 0),
                shown(IDIV_LINE_IT, 0.1), shown(IDIV_LINE_PT, 0), shown(IDIV_LINE_RT, 0)}},
              {"no resistance", 0, {0, 0, 1}, {boxed(IDIV_LINE_I1)}},
          });
}

TEST(DividerFormulas, ComponentList) {
    // The first input is the count, the values follow. Parallel resistors and series capacitors
    // use the same sum of reciprocals. Esc at the third of five closes the list with the two
    // values given: 1 / (1/100 + 1/200) = 66.67. A value of 0 brings the box, but reciprocals that
    // add up to 0 give neither a result nor a box. The number that closes a case is the equivalent
    // again.
    check(component_list_formulas,
          {
              {"100, 200 and 400 in parallel",
               0,
               {3, 100, 200, 400},
               {shown(LIST_LINE_EQUIVALENT, 400.0 / 7), shown(LIST_LINE_RECIPROCAL, 7.0 / 400)},
               400.0 / 7},
              {"10, 22 and 47 in series",
               0,
               {3, 10, 22, 47},
               {shown(LIST_LINE_EQUIVALENT, 5.997679814385151),
                shown(LIST_LINE_RECIPROCAL, 1 / 5.997679814385151)},
               5.997679814385151},
              {"Esc at the third of five",
               0,
               {5, 100, 200, esc},
               {shown(LIST_LINE_EQUIVALENT, 200.0 / 3), shown(LIST_LINE_RECIPROCAL, 0.015)},
               200.0 / 3},
              {"a value of 0", 0, {3, 100, 0}, {boxed(LIST_LINE_EQUIVALENT)}},
              {"Esc at the first", 0, {3, esc}, {}},
              {"reciprocals that cancel", 0, {2, 100, -100}, {}},
              {"no count", 0, {0}, {}},
          });
}

// ---- Screens -----------------------------------------------------------------------

using DividerScreen = CircuitScreen;

TEST_F(DividerScreen, VoltageDividerThenNoResistance) {
    enter({"100", "300", "12"});
    // Here y asks for another calculation and n, further down, ends the routine.
    host.mark("done").keys("y");
    // Marked before the second set of values is typed, to see the screen as the new round begins.
    host.mark("next");
    enter({"0", "0", "5"});
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("nothing shown").keys("n");
    run(solve_voltage_divider);

    const pc::Page& done = at_mark("done");
    expect_text(done, 5, 5, "This function calculates the DC voltage drop across", box);
    expect_text(done, 7, 5, "The formula is:   Vin(r1/(r1+r2))", box);
    // The inputs are echoed as typed, without decimals; only the results are brought to three
    // decimals.
    expect_text(done, 9, 5, "Enter R1 (ohms)   : 100 ohms", text);
    expect_text(done, 13, 5, "R1  =  100.000 Ω"_cp437, box);
    expect_text(done, 14, 5, "I1  =  0.030 A", box);
    expect_text(done, 15, 5, "VR1 =  3.000 V", box);
    expect_text(done, 16, 5, "P1  =  0.090 W", box);
    expect_text(done, 13, 40, "R2  =  300.000 Ω"_cp437, box);
    expect_text(done, 15, 40, "Vr2 =  9.000 V", box);
    expect_text(done, 16, 40, "P2  =  0.270W", box);
    expect_text(done, 18, 25, "VT  =  12.000 V", text);
    expect_text(done, 19, 25, "I   =  0.030 A", text);
    expect_text(done, 20, 25, "PT  =  0.360 W", text);
    expect_text(done, 23, 14, "Press 'y'", box);

    // Nothing of the first calculation stands beside the next one.
    const pc::Page& next = at_mark("next");
    expect_text(next, 5, 5, "This function calculates the DC voltage drop across", box);
    // Rows 13 to 20 hold all the results, so a stale figure from the first round would be found
    // here.
    for (int row = 13; row <= 20; ++row) expect_blank(next, row, 5, 70);

    expect_text(at_mark("divide-by-zero box"), 2, 19, "Divide by Zero error - Calculation aborted");
    // After the box is closed, the aborted calculation must not have left partial results.
    for (int row = 13; row <= 20; ++row) expect_blank(at_mark("nothing shown"), row, 5, 70);
    expect_work_area_clear();
}

TEST_F(DividerScreen, CurrentDividerWithAShortThenF1Leaves) {
    // R1 as a short takes the whole 0.1 A.
    enter({"0", "300", "0.1"});
    host.mark("done").keys("y");
    // F1 at the first input of the second round leaves the routine, so no further answer is
    // queued.
    host.extended(SCAN_F1);
    run(solve_current_divider);

    const pc::Page& done = at_mark("done");
    expect_text(done, 7, 5, "The formula is:   I1 = Iin*[R2/(R1+R2)]", box);
    expect_text(done, 9, 5, "Enter R1 (ohms)   : 0 Ω"_cp437, text);
    expect_text(done, 13, 5, "I1  =  0.100 A", box);
    // A result of exactly 0 appears in exponent form, not as 0.000.
    expect_text(done, 13, 40, "I2 =  0.000e+000 A", box);
    expect_text(done, 15, 40, "V2 =  0.000e+000 V", box);
    expect_text(done, 18, 5, "VT  =  0.000e+000 V", box);
    expect_text(done, 18, 40, "IT  =  0.100 A", box);
    expect_text(done, 19, 5, "PT  =  0.000e+000 W", box);
    expect_text(done, 19, 40, "RT  =  0.000e+000 Ω"_cp437, box);
    // After F1 the prompt is still on the live page: this way out does not clear the work area,
    // whereas a declined question does.
    expect_text(pc::machine().pages[0], 9, 5, "Enter R1 (ohms)   :");
}

using ListScreen = CircuitScreen;

TEST_F(ListScreen, ResistorsWithARecalledValueThenAZero) {
    pc::gfx::set_text_colour(text);  // as circlet's header leaves it
    // Register 2, to be recalled as the third resistor.
    solver::register_bank[1] = 400;
    host.mark("first").keys("3").key(ENTER);
    enter({"100", "200"});
    // Enter on an empty field asks for a register instead of taking a value.
    host.key(ENTER).keys("2").key(ENTER);  // the third from register 2
    // On this screen n leads on to a new list; the next keys answer its count.
    host.mark("done").keys("n");
    host.keys("2").key(ENTER);
    // The list was to have two values, but the 0 stops it at once, so no second one is queued.
    host.keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    // Esc at the empty count is the way out.
    host.mark("again").key(ESC);
    run(solve_parallel_resistors);

    const pc::Page& first = at_mark("first");
    expect_text(first, 5, 5, "This function calculates Parallel Resistance.", box);
    expect_text(first, 6, 5, "The formula used is: Req^-1 = Σ1/Rn."_cp437, box);
    expect_text(first, 7, 5, "Enter amount in Ohms.", box);
    expect_text(first, 9, 5, "Enter Number of Resistors :", box);

    const pc::Page& done = at_mark("done");
    expect_text(done, 11, 5, "Res #1 : 100 Ω"_cp437, text);
    expect_text(done, 11, 45, "Res #2 : 200 Ω"_cp437, text);
    // A recalled value is set in the three-decimal form of a result, while a typed one keeps its
    // own digits.
    expect_text(done, 12, 5, "Res #3 :  400.000 Ω"_cp437, text);
    expect_text(done, 17, 5, "Equivalent Resistance      : 57.143 Ω"_cp437, box);
    // 1/100 + 1/200 + 1/400 = 0.0175 lies on the edge between two roundings; the screen shows
    // 0.017.
    expect_text(done, 18, 5, "Equivalent Siemans         : 0.017 mhos", box);
    EXPECT_EQ(done.at(19, 10).ch, 201);

    expect_text(at_mark("divide-by-zero box"), 2, 19, "Divide by Zero error - Calculation aborted");
    const pc::Page& again = at_mark("again");
    expect_text(again, 9, 5, "Enter Number of Resistors :", box);
    // Both the entries and the results of the first list must be gone when the count is asked for
    // again.
    for (int row = 11; row <= 18; ++row) expect_blank(again, row, 5, 70);
    expect_work_area_clear();
    EXPECT_TRUE(blank(23, 14, 65));
}

TEST_F(ListScreen, CapacitorsCountedWithEscAndInductorsLeftWithEsc) {
    host.keys("3").key(ESC);  // Esc keeps the 3
    enter({"10", "22", "47"});
    // Answering x ends the routine, where n would start another list.
    host.mark("done").keys("x");
    run(solve_series_capacitors);
    const pc::Page& done = at_mark("done");
    expect_text(done, 7, 5, "Enter capacitance value in MicroFarads.", text);
    expect_text(done, 11, 14, "10 µF"_cp437);
    expect_text(done, 17, 5, "Equivalent Capacitance      : 5.998 MicroFarads", box);
    // Row 18 carries the reciprocal only for resistors, so it stays empty for capacitors.
    expect_blank(done, 18, 5, 40);
    expect_work_area_clear();

    // With no digit typed there is no count to keep, and Esc leaves without asking for a value.
    host.key(ESC);  // on the empty count
    run(solve_parallel_inductors);
    expect_work_area_clear();

    // Esc before the first value leaves no list to calculate, so the routine ends without results
    // or a question.
    host.keys("2").key(ENTER).key(ESC);  // in the first entry
    run(solve_parallel_inductors);
    expect_work_area_clear();
    EXPECT_TRUE(blank(23, 14, 65));
}

}  // namespace
