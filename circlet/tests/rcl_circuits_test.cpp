/*
 * Checks the parallel and series circuits of a resistor, inductor and capacitor, and the phase
 * shift worked out from two reactances and a resistance. The formula tests compare result lines
 * with values from complex impedance arithmetic, including the cases where a part is absent or the
 * frequency is zero. The screen tests then queue answers, F1 and marks on host, start the screen
 * with run, and read the marked pages and the last one. They reuse the component values of the
 * first formula rows, so a wrong figure on a screen can be traced to either the arithmetic or the
 * printing.
 */
#include "circlet/screens/rcl_circuits.h"

#include <cmath>

#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "solver/tests/formula_check.h"

namespace {

using namespace circlet;
using namespace formula_check::circuits;
using namespace pc::literals;

// Half of pi, the angle expected when the resistive part is zero and a division by it has no
// result. The sign then depends on the reactive part, and the formulas settle a zero reactive part
// differently: the parallel one gives plus, the series ones minus.
constexpr double quarter_turn = 1.570796326795;

// ---- Formulas, against the complex impedances R, jwL and 1/jwC -------------------

TEST(RclFormulas, ParallelCircuit) {
    // Inputs are C, L, R, frequency and voltage, and a zero part counts as not connected. In the
    // first row IC - IL = 0.0628 - 0.0159 = 0.0469 A stands at right angles to IR = 0.01 A, so I =
    // sqrt(0.0469² + 0.01²) = 0.048 A, its angle is arctan(4.69) = 1.361, and Z = 10 / 0.048 = 208
    // ohms with the opposite angle.
    check(
        parallel_rcl_formulas, PAR_LINE_XL + 1,
        {
            // Y = 1/R + j(wC - 1/wL): the capacitor's branch leads.
            {"1000 ohms, 0.1 H, 1 uF at 1 kHz, 10 V",
             {1e-6, 0.1, 1000, 1000, 10},
             {shown(PAR_LINE_I, 0.047970248274754504), shown(PAR_LINE_I_PHASE, 1.3607936230681168),
              shown(PAR_LINE_I_DEGREES, 77.96773139011927), shown(PAR_LINE_Z, 208.4625441737132),
              shown(PAR_LINE_Z_PHASE, -1.3607936230681168),
              shown(PAR_LINE_Z_DEGREES, -77.96773139011927),
              shown(PAR_LINE_IC, 0.06283185307179585), shown(PAR_LINE_IL, 0.015915494309189534),
              shown(PAR_LINE_IR, 0.01), shown(PAR_LINE_XC, 159.15494309189535),
              shown(PAR_LINE_XL, 628.3185307179587)},
             LINE_SHOWN},
            {"no resistor: a quarter turn",
             {1e-6, 0.1, 0, 1000, 10},
             {shown(PAR_LINE_I, 0.046916358762606324), shown(PAR_LINE_I_PHASE, quarter_turn),
              shown(PAR_LINE_I_DEGREES, 90), shown(PAR_LINE_Z, 213.14527094055487),
              shown(PAR_LINE_Z_PHASE, -quarter_turn), shown(PAR_LINE_Z_DEGREES, -90),
              shown(PAR_LINE_IR, 0)},
             LINE_SHOWN},
            {"inductor alone lags",
             {0, 0.1, 0, 1000, 10},
             {shown(PAR_LINE_I, 0.015915494309189534), shown(PAR_LINE_I_PHASE, -quarter_turn),
              shown(PAR_LINE_I_DEGREES, -90), shown(PAR_LINE_Z, 628.3185307179587),
              shown(PAR_LINE_Z_PHASE, quarter_turn), shown(PAR_LINE_Z_DEGREES, 90),
              shown(PAR_LINE_IC, 0), shown(PAR_LINE_IL, 0.015915494309189534),
              shown(PAR_LINE_IR, 0), hidden(PAR_LINE_XC), shown(PAR_LINE_XL, 628.3185307179587)},
             LINE_SHOWN},
            {"resistor alone",
             {0, 0, 50, 60, 10},
             {shown(PAR_LINE_I, 0.2), shown(PAR_LINE_I_PHASE, 0), shown(PAR_LINE_I_DEGREES, 0),
              shown(PAR_LINE_Z, 50), shown(PAR_LINE_Z_PHASE, 0), shown(PAR_LINE_Z_DEGREES, 0),
              shown(PAR_LINE_IC, 0), shown(PAR_LINE_IL, 0), shown(PAR_LINE_IR, 0.2)}},
            // At DC the inductor is a short and the capacitor has no reactance to show.
            {"direct current",
             {1e-6, 0.1, 100, 0, 5},
             {boxed(PAR_LINE_I), shown(PAR_LINE_IC, 0), shown(PAR_LINE_IR, 0.05),
              shown(PAR_LINE_XL, 0)}},
            {"nothing connected",
             {0, 0, 0, 1000, 5},
             {shown(PAR_LINE_I, 0), shown(PAR_LINE_I_PHASE, quarter_turn),
              shown(PAR_LINE_I_DEGREES, 90), boxed(PAR_LINE_Z),
              shown(PAR_LINE_Z_PHASE, -quarter_turn), shown(PAR_LINE_Z_DEGREES, -90),
              shown(PAR_LINE_IC, 0), shown(PAR_LINE_IL, 0), shown(PAR_LINE_IR, 0)}},
        });
}

// The impedance angle is the current's angle with its sign turned, and negating a floating-point 0
// gives -0. That compares equal to 0, so the table above cannot tell them apart, yet it can print
// with a minus sign. Only signbit reveals it. The inputs are those of the resistor alone, where
// the angle is 0.
TEST(RclFormulas, ParallelPhaseOfZeroIsNotNegative) {
    double in[solver::MAX_INPUTS] = {0, 0, 50, 60, 10};
    solver::Results out;
    parallel_rcl_formulas(in, 0, out);
    EXPECT_FALSE(std::signbit(out.lines[PAR_LINE_Z_PHASE].value));
}

// The inputs are ordered as in the parallel test. In the first row the net reactance is 628.3 -
// 159.2 = 469.2, so Z = sqrt(1000² + 469.2²) = 1104.6 and I = 10 / 1104.6 = 0.00905 A. VC, VL and
// VR are that current times Xc, XL and R; they add up to more than 10 V because they are out of
// phase. A capacitor at zero frequency blocks the current altogether, so there the phase itself is
// boxed.
TEST(RclFormulas, SeriesCircuit) {
    check(series_rcl_formulas, SER_LINE_XL + 1,
          {
              {"1000 ohms, 0.1 H, 1 uF at 1 kHz, 10 V",
               {1e-6, 0.1, 1000, 1000, 10},
               {shown(SER_LINE_PHASE, 0.4386755882072421),
                shown(SER_LINE_DEGREES, 25.134259779693842), shown(SER_LINE_Z, 1104.587919522099),
                shown(SER_LINE_I, 0.009053149888083614), shown(SER_LINE_VC, 1.440853555240346),
                shown(SER_LINE_VL, 5.688261836050147), shown(SER_LINE_VR, 9.053149888083613),
                shown(SER_LINE_XC, 159.15494309189535), shown(SER_LINE_XL, 628.3185307179587)}},
              {"no resistance, inductive",
               {1e-5, 0.1, 0, 1000, 10},
               {shown(SER_LINE_PHASE, quarter_turn), shown(SER_LINE_DEGREES, 90),
                shown(SER_LINE_Z, 628.3185307179587 - 15.915494309189533)},
               LINE_SHOWN},
              // No capacitor and no frequency: nothing limits the current.
              {"no impedance",
               {0, 0.1, 0, 0, 10},
               {shown(SER_LINE_PHASE, -quarter_turn), shown(SER_LINE_DEGREES, -90),
                shown(SER_LINE_Z, 0), boxed(SER_LINE_I), shown(SER_LINE_XL, 0)}},
              {"direct current through a capacitor",
               {1e-6, 0.1, 100, 0, 10},
               {boxed(SER_LINE_PHASE), shown(SER_LINE_XL, 0)}},
          });
}

// Inputs are Xc, XL and R, capacitor first: (70 - 30) / 40 = 1 gives 45 degrees, and swapping the
// two reactances turns the sign. Without resistance only XL > Xc gives +90; equal reactances fall
// in with the capacitive case at -90.
TEST(RclFormulas, SeriesPhaseShift) {
    check(phase_shift_formulas, SHIFT_LINE_DEGREES + 1,
          {
              {"45 degrees", {30, 70, 40}, {shown(0, 0.7853981633974483), shown(1, 45)}},
              {"capacitive", {70, 30, 40}, {shown(0, -0.7853981633974483), shown(1, -45)}},
              {"no resistance, XL > Xc", {30, 70, 0}, {shown(0, quarter_turn), shown(1, 90)}},
              {"no resistance, XL = Xc", {50, 50, 0}, {shown(0, -quarter_turn), shown(1, -90)}},
              {"no resistance, XL < Xc", {70, 30, 0}, {shown(0, -quarter_turn), shown(1, -90)}},
          });
}

// ---- Screens -----------------------------------------------------------------------

using RclScreen = CircuitScreen;

TEST_F(RclScreen, ParallelCircuit) {
    // The space is used up by the information box, so it does not become part of the first answer.
    host.mark("first").extended(SCAN_F1).mark("information box").key(' ');
    // The order is fixed by the screen's prompts: capacitance, inductance, resistance, frequency,
    // voltage. The last three would fit each other's prompts, so a swap would show only in the
    // results.
    enter({"1e-6", "0.1", "1000", "1000", "10"});
    host.keys("n");
    run(solve_parallel_rcl);

    const pc::Page& first = at_mark("first");
    expect_text(first, 5, 5, "Calculations of current through each component in a", box);
    expect_text(first, 7, 6, "It ASSUMES the initial values are all zero.", box);
    expect_text(first, 23, 14, "Press F1 for schematic.", highlight);
    // Longest line 57: the box is centred at column (79 - 57) / 2 = 11.
    EXPECT_EQ(at_mark("information box").at(5, 11).ch, 201);

    const pc::Page& done = last();
    expect_text(done, 15, 3, "Current               = 0.048 A", box);
    expect_text(done, 16, 3, "Current Phase Angle   = 1.361 rads", box);
    expect_text(done, 16, 45, "Phase Angle = 77.968deg", box);
    expect_text(done, 17, 3, "Impedance total       = 208.463 Ω"_cp437, text);
    expect_text(done, 18, 3, "Impedance Phase Angle = -1.361 rads", text);
    expect_text(done, 18, 45, "Phase Angle = -77.968 deg", text);
    // The branch angles are fixed by the kind of part, +90 for the capacitor and -90 for the
    // inductor, unlike the total's angle, which depends on the values.
    expect_text(done, 19, 3, "Ic = 0.063 A @ +90°"_cp437, box);
    expect_text(done, 19, 45, "Il = 0.016 A @ -90°"_cp437, box);
    // 10 V / 1000 ohms is 0.01 A, and this already takes the exponent form, while the inductor's
    // 0.016 A above stays a plain decimal.
    expect_text(done, 20, 3, "Ir = 1.000e-002 A", box);
    expect_text(done, 21, 3, "Xc = 159.155 Ω"_cp437, text);
    expect_text(done, 21, 45, "Xl = 628.319 Ω"_cp437, text);
    expect_work_area_clear();
}

// Opening the information box halfway through must not disturb the answers already given: the
// results below come out right only if the capacitance and inductance typed before F1 are kept.
TEST_F(RclScreen, SeriesCircuitWithInformationAtALaterInput) {
    host.mark("first");
    enter({"1e-6", "0.1"});
    // F1 arrives at the third input, with resistance still to be typed, and the space closes the
    // box before the remaining three answers.
    host.extended(SCAN_F1).mark("information box").key(' ');
    enter({"1000", "1000", "10"});
    host.keys("n");
    run(solve_series_rcl);

    const pc::Page& first = at_mark("first");
    expect_text(first, 5, 5, "Calculation of phase shift, current, and voltage drops", box);
    expect_text(first, 23, 14, "Press F1 for more information.", box);
    // Longest line 58: the box is centred at column (79 - 58) / 2 = 10.
    EXPECT_EQ(at_mark("information box").at(6, 10).ch, 201);

    const pc::Page& done = last();
    expect_text(done, 14, 5, "Phase shift in rads    = 0.439 rads", box);
    expect_text(done, 15, 5, "Phase shift in degrees = 25.134 degrees", box);
    // 1104.588 takes the exponent form, whereas the reactance of 628.319 prints in full, so this
    // screen covers large values as well as the small current on the next line.
    expect_text(done, 16, 5, "Impedance    = 1.105e+003 Ω"_cp437, box);
    expect_text(done, 17, 5, "Current      = 9.053e-003 A", box);
    expect_text(done, 18, 5, "Vc   = 1.441 V", box);
    expect_text(done, 19, 5, "Vl   = 5.688 V", box);
    expect_text(done, 20, 5, "Vr   = 9.053 V", box);
    expect_text(done, 18, 45, "Xc  = 159.155 Ω"_cp437, text);
    expect_text(done, 19, 45, "Xl  = 628.319 Ω"_cp437, text);
    expect_work_area_clear();
}

TEST_F(RclScreen, PhaseShiftThenF1Leaves) {
    enter({"30", "70", "40"});
    host.mark("done").keys("y");
    // The 'y' before it has started a second pass, so F1 meets the first input. On this screen it
    // leaves at once instead of opening a box, and no further key is needed.
    host.extended(SCAN_F1);
    run(solve_phase_shift);

    const pc::Page& done = at_mark("done");
    expect_text(done, 7, 5, "The formula is:   arctan((Xl-Xc)/R)", box);
    // arctan((70 - 30) / 40) = arctan(1) = 0.785 rads, or 45 degrees.
    expect_text(done, 13, 5, "Phase shift in rads    = 0.785 rads", text);
    expect_text(done, 14, 5, "Phase shift in degrees = 45.000 degrees", text);
    // The prompt of the abandoned pass must remain, both on the last page and, in the next check,
    // in the machine's page 0 after run has returned.
    expect_text(last(), 9, 5, "Enter Xc (ohms)   :", text);
    expect_text(pc::machine().pages[0], 9, 5, "Enter Xc (ohms)   :");
}

}  // namespace
