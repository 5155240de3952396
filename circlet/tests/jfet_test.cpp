/*
 * Checks the two JFET screens: the operating point found from the circuit, and the transfer curve
 * solved for whichever of its four quantities is unknown. Both rest on the same square law, so the
 * formula tables concentrate on where it stops being valid: at and past cut-off, at the limit set
 * by the drain resistor, and where no real root exists. The screen tests then repeat such cases to
 * see which message or number the user gets. In both screens n goes on with another round and x
 * leaves.
 */
#include "circlet/screens/jfet.h"

#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "solver/tests/formula_check.h"

namespace {

using namespace circlet;
using namespace formula_check::circuits;
using namespace pc::literals;
using namespace pc::key;

// ---- Operating point: the square law ID = IDSS(1 - |VGS|/|VP|)² with
// VGS = VG - RS·ID, solved by bisection; gm0 = 2·IDSS/|VP|, gm = gm0·√(ID/IDSS).

TEST(JfetFormulas, OperatingPoint) {
    // Depends on IDSS and VGS(off) alone, so the cases with 10 mA and 4 V share it whatever their
    // resistors are; the one with 10.5 mA has its own 0.00525.
    const double gmo = 0.005;  // 2 · 10 mA / 4 V
    // The inputs are IDSS, RS, VGS(off), VG, RD and the supply. Worked for the first case: ID =
    // 6.863 mA drops 0.686 V across RS, and (1 - 0.686/4)² · 10 mA gives the same 6.863 mA back,
    // so VDS = 20 - 0.686 - 6.863 = 12.451 V. The sign of VGS(off) does not matter. With RS = 0
    // the gate voltage counts as reverse bias in either sign: 1 V gives (1 - 1/4)² · 10 mA = 5.625
    // mA. Lines for a resistor of 0 ohms are not among those expected.
    check(
        jfet_bias_formulas,
        {
            {"self bias, 100 ohms in the source",
             0,
             {0.01, 100, -4, 0, 1000, 20},
             {shown(JFET_LINE_ID, 0.006862915010152395), shown(JFET_LINE_VDS, 12.450793488832364),
              shown(JFET_LINE_VRS, 0.6862915010152395), shown(JFET_LINE_VGS, -0.6862915010152395),
              shown(JFET_LINE_VRD, 6.8629150101523955), shown(JFET_LINE_GM, 0.0041421356237309505),
              shown(JFET_LINE_GMO, gmo)},
             0.006862915010152395},
            {"a gate voltage of -2 V counts as +2 V",
             0,
             {0.01, 500, 4, -2, 1000, 20},
             {shown(JFET_LINE_ID, 0.00587047696824752), shown(JFET_LINE_VDS, 11.19428454762872),
              shown(JFET_LINE_VRS, 2.9352384841237598), shown(JFET_LINE_VGS, -0.9352384841237598),
              shown(JFET_LINE_VRD, 5.8704769682475195), shown(JFET_LINE_GM, 0.003830951894845301),
              shown(JFET_LINE_GMO, gmo)},
             0.00587047696824752},
            {"zero bias, the drain resistor limits",
             0,
             {0.01, 0, 4, 0, 1000, 5},
             {shown(JFET_LINE_ID, 0.005), shown(JFET_LINE_VDS, 0), shown(JFET_LINE_VRD, 5),
              shown(JFET_LINE_GM, 0.003535533905932738), shown(JFET_LINE_GMO, gmo)},
             0.005},
            // 10.5 V across RD would be half a volt past the supply: RD
            // takes all 10 V, ID = 10 V / 1 kohm, VDS = 0.
            {"zero bias, the drain resistor limits within a volt of the supply",
             0,
             {0.0105, 0, 4, 0, 1000, 10},
             {shown(JFET_LINE_ID, 0.01), shown(JFET_LINE_VDS, 0), shown(JFET_LINE_VRD, 10),
              shown(JFET_LINE_GM, 0.0051234753829797995), shown(JFET_LINE_GMO, 0.00525)},
             0.01},
            {"reverse gate bias of 1 V",
             0,
             {0.01, 0, 4, -1, 1000, 20},
             {shown(JFET_LINE_ID, 0.005625), shown(JFET_LINE_VDS, 14.375),
              shown(JFET_LINE_VRD, 5.625), shown(JFET_LINE_GM, 0.00375), shown(JFET_LINE_GMO, gmo)},
             0.005625},
            // Only zero bias is limited by the drain resistor: with a gate
            // voltage 5.6 V across RD leave VDS negative.
            {"reverse bias, more across RD than the supply",
             0,
             {0.01, 0, 4, 1, 1000, 5},
             {shown(JFET_LINE_ID, 0.005625), shown(JFET_LINE_VDS, -0.625),
              shown(JFET_LINE_VRD, 5.625), shown(JFET_LINE_GM, 0.00375), shown(JFET_LINE_GMO, gmo)},
             0.005625},
            // Nor by the two resistors together: 5 V - 0.69 V - 137.26 V.
            {"self bias, more across the resistors than the supply",
             0,
             {0.01, 100, 4, 0, 20000, 5},
             {shown(JFET_LINE_ID, 0.006862915010152396), shown(JFET_LINE_VDS, -132.94459170406316),
              shown(JFET_LINE_VRS, 0.6862915010152396), shown(JFET_LINE_VGS, -0.6862915010152396),
              shown(JFET_LINE_VRD, 137.25830020304792), shown(JFET_LINE_GM, 0.0041421356237309505),
              shown(JFET_LINE_GMO, gmo)},
             0.006862915010152396},
            {"past cut-off no current flows",
             0,
             {0.01, 0, 4, 5, 1000, 20},
             {shown(JFET_LINE_ID, 0), shown(JFET_LINE_VDS, 20), shown(JFET_LINE_VRD, 0),
              shown(JFET_LINE_GM, 0), shown(JFET_LINE_GMO, gmo)}},
            {"at cut-off exactly",
             0,
             {0.01, 0, -4, -4, 1000, 20},
             {shown(JFET_LINE_ID, 0), shown(JFET_LINE_VDS, 20), shown(JFET_LINE_VRD, 0),
              shown(JFET_LINE_GM, 0), shown(JFET_LINE_GMO, gmo)}},
            // A milliohm in the source: ID just below IDSS keeps its digits
            // (the plain formula is 6e-6 out).  Worked to 50 digits.
            {"a source resistor of a milliohm",
             0,
             {0.01, 1e-3, 4, 0, 0, 20},
             {shown(JFET_LINE_ID, 0.009999950000312497), shown(JFET_LINE_VDS, 19.99999000005),
              shown(JFET_LINE_VRS, 9.999950000312498e-06),
              shown(JFET_LINE_VGS, -9.999950000312498e-06),
              shown(JFET_LINE_GM, 0.004999987500062499), shown(JFET_LINE_GMO, gmo)},
             0.009999950000312497},
            {"no drain resistor",
             0,
             {0.01, 100, 4, 0, 0, 20},
             {shown(JFET_LINE_ID, 0.006862915010152395), shown(JFET_LINE_VDS, 19.31370849898476),
              shown(JFET_LINE_VRS, 0.6862915010152395), shown(JFET_LINE_VGS, -0.6862915010152395),
              shown(JFET_LINE_GM, 0.0041421356237309505), shown(JFET_LINE_GMO, gmo)},
             0.006862915010152395},
            {"no IDSS", 0, {0, 100, 4, 0, 1000, 20}, {}},
            {"no VGS(off)", 0, {0.01, 100, 0, 0, 1000, 20}, {}},
            // A negative IDSS gives the quadratic no real root: nothing but gm0.
            {"negative IDSS", 0, {-0.01, 200, 4, 0, 1000, 20}, {shown(JFET_LINE_GMO, -gmo)}},
        });
}

TEST(JfetFormulas, TransferCurve) {
    // Negative over negative: the slope at zero bias comes out positive for this N channel curve.
    const double gmo = 0.005;  // -2 · 10 mA / -4 V
    // The number after the name tells which of ID, IDSS, VGS and VGS(off) is solved for, and that
    // input is passed as 0. One point of the curve serves all four: (1 - 2/4)² · 10 mA = 2.5 mA,
    // 2.5 mA / 0.25 = 10 mA, -4 · (1 - √0.25) = -2 V, and -2 / (1 - √0.25) = -4 V. The last
    // formula divides by 1 - √(ID/IDSS), hence the box at ID = IDSS. At cut-off any IDSS gives no
    // current, so a message takes the place of a value.
    check(
        jfet_curve_formulas,
        {
            {"ID",
             1,
             {0, 0.01, -2, -4},
             {shown(CURVE_LINE_ID, 0.0025), shown(CURVE_LINE_GM, 0.0025),
              shown(CURVE_LINE_GMO, gmo)},
             0.0025},
            {"IDSS",
             2,
             {0.0025, 0, -2, -4},
             {shown(CURVE_LINE_IDSS, 0.01), shown(CURVE_LINE_GM, 0.0025),
              shown(CURVE_LINE_GMO, gmo)},
             0.01},
            {"VGS",
             3,
             {0.0025, 0.01, 0, -4},
             {shown(CURVE_LINE_VGS, -2), shown(CURVE_LINE_GM, 0.0025), shown(CURVE_LINE_GMO, gmo)},
             -2},
            {"VGS(off)",
             4,
             {0.0025, 0.01, -2, 0},
             {shown(CURVE_LINE_VP, -4), shown(CURVE_LINE_GM, 0.0025), shown(CURVE_LINE_GMO, gmo)},
             -4},
            {"VGS at no current is VGS(off)",
             3,
             {0, 0.01, 0, -4},
             {shown(CURVE_LINE_VGS, -4), shown(CURVE_LINE_GM, 0), shown(CURVE_LINE_GMO, gmo)},
             -4},
            {"VGS(off) at no current is VGS",
             4,
             {0, 0.01, -3, 0},
             {shown(CURVE_LINE_VP, -3), shown(CURVE_LINE_GM, 0), shown(CURVE_LINE_GMO, 0.02 / 3)},
             -3},
            {"ID without VGS(off)", 1, {0, 0.01, -2, 0}, {boxed(CURVE_LINE_ID)}},
            // Past VGS(off) the square law's current would rise again.
            {"ID past cut-off",
             1,
             {0, 0.01, -6, -4},
             {shown(CURVE_LINE_ID, 0), shown(CURVE_LINE_GM, 0), shown(CURVE_LINE_GMO, gmo)}},
            {"ID at cut-off",
             1,
             {0, 0.01, -4, -4},
             {shown(CURVE_LINE_ID, 0), shown(CURVE_LINE_GM, 0), shown(CURVE_LINE_GMO, gmo)}},
            // A VGS of the other sign is forward bias, not cut-off: (1 + 1/4)² · 10 mA.
            {"ID with the gate forward",
             1,
             {0, 0.01, 1, -4},
             {shown(CURVE_LINE_ID, 0.015625), shown(CURVE_LINE_GM, 0.00625),
              shown(CURVE_LINE_GMO, gmo)},
             0.015625},
            {"IDSS at VGS = VGS(off)", 2, {0.0025, 0, -4, -4}, {shown(CURVE_LINE_NO_IDSS, 0)}},
            {"IDSS past cut-off", 2, {0.0025, 0, -6, -4}, {shown(CURVE_LINE_NO_IDSS, 0)}},
            {"IDSS past cut-off, P channel", 2, {-0.0025, 0, 5, 4}, {shown(CURVE_LINE_NO_IDSS, 0)}},
            {"VGS without IDSS", 3, {0.0025, 0, 0, -4}, {boxed(CURVE_LINE_VGS)}},
            {"VGS(off) at ID = IDSS", 4, {0.01, 0.01, -2, 0}, {boxed(CURVE_LINE_VP)}},
            {"VGS without VGS(off)",
             3,
             {0.0025, 0.01, 0, 0},
             {shown(CURVE_LINE_VGS, 0), boxed(CURVE_LINE_GM)}},
            // No real root: the message, no 0 for the variable, the closing 0.
            {"VGS with ID against the sign of IDSS",
             3,
             {-0.0025, 0.01, 0, -4},
             {shown(CURVE_LINE_NO_ROOT, 0)}},
            {"VGS(off) with ID against the sign of IDSS",
             4,
             {0.0025, -0.01, -2, 0},
             {shown(CURVE_LINE_NO_ROOT, 0)}},
        });
}

// ---- Screens -----------------------------------------------------------------------

using JfetScreen = CircuitScreen;

TEST_F(JfetScreen, GeneralSolutionThenZeroIdss) {
    // The information box is opened at the very first input, and the six values typed after it
    // must still start with IDSS.
    host.mark("first").extended(SCAN_F1).mark("information box").key(' ');
    enter({"0.01", "100", "-4", "0", "1000", "20"});
    // Goes on to a second calculation instead of leaving, so the next six values are read by the
    // same run.
    host.mark("done").keys("n");
    // Both IDSS and VGS(off) are 0 here; the message below names either as a reason to stop.
    enter({"0", "0", "0", "0", "0", "0"});
    // The message waits for a key of its own before the closing question comes.
    host.mark("message").key(' ');  // the message
    host.mark("unable").keys("x");
    run(solve_jfet_bias);

    const pc::Page& first = at_mark("first");
    expect_text(first, 23, 14, "Press F1 for information on JFET General Solution.", box);
    expect_text(first, 5, 17, "█ JFET General Solution for unknown VGS and ID █"_cp437, highlight);
    // What this prompt takes is used as IDSS: the 0.01 entered first leads to an ID of 6.863 mA.
    expect_text(first, 7, 10, "Enter Drain Current in Amps  :", text);
    // Longest line 66: the box is centred at column (79 - 66) / 2 = 6, row 1.
    EXPECT_EQ(at_mark("information box").at(1, 6).ch, 201);

    const pc::Page& done = at_mark("done");
    // The entry is echoed with its sign, although the calculation uses only the magnitude.
    expect_text(done, 9, 10, "Enter VGS(off) in Volts      : -4 V");
    expect_text(done, 13, 10, "ID : 6.863e-003 A", box);
    expect_text(done, 14, 10, "VDS: 12.451 V", box);
    expect_text(done, 15, 10, "VRS : 0.686 V", box);
    expect_text(done, 16, 10, "VGS : -0.686 V", box);
    expect_text(done, 17, 10, "VRD : 6.863 V", box);
    expect_text(done, 18, 10, "gm  : 4.142e-003 mhos", box);
    expect_text(done, 18, 40, "gmo : 5.000e-003 mhos", box);
    // Row 23 held the hint about F1 during the input; it must be gone once the results are there.
    expect_blank(done, 23, 14, 50);

    expect_text(at_mark("message"), 23, 14,
                "Unable to calculate, zero for either Idss or Vgs(off).", text);
    const pc::Page& unable = at_mark("unable");
    expect_blank(unable, 23, 14, 60);
    // Covers all the result rows of the first round, so none of its figures can be taken for the
    // outcome of the second.
    for (int row = 13; row <= 18; ++row) expect_blank(unable, row, 10, 50);
    // The box on row 19 is drawn even without a result, and its answer, the x, is still awaited.
    EXPECT_EQ(unable.at(19, 10).ch, 201);
    expect_work_area_clear();
}

TEST_F(JfetScreen, TransferCurveForVgsOffAndTheBoxFromTheMenu) {
    // Three moves down from ID, on row 6, reach VGS(off) on row 9. The mark comes before Enter to
    // catch the bar in place.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).mark("menu").key(ENTER);
    host.extended(SCAN_F1).mark("information box").key(' ');
    // Only three values: the unknown one is not asked for.
    enter({"2.5e-3", "0.01", "-2"});
    host.mark("done").keys("n");
    // F1 works in the menu as well, and the box then opens lower, on row 6 instead of row 3.
    host.mark("menu again").extended(SCAN_F1).mark("information box again").key(' ');
    host.mark("menu at last").key(ESC);
    run(solve_jfet_curve);

    const pc::Page& menu = at_mark("menu");
    expect_text(menu, 5, 10, "JFET Transconductance Curve.", box);
    expect_text(menu, 6, 10, "Formula used :Id = Idss(1-Vgs/Vgs(off))²"_cp437, box);
    expect_text(menu, 9, 56, "VGS(off)", highlight);
    // Longest line 58: centred at column 10; row 3 over the inputs, 6 over the menu.
    EXPECT_EQ(at_mark("information box").at(3, 10).ch, 201);

    const pc::Page& done = at_mark("done");
    expect_text(done, 7, 49, "SOLVE FOR VGS(off)", box);
    // The entry keeps its typed form, 2.5e-3, where a result would be written 2.500e-003.
    expect_text(done, 9, 10, "Drain Current in Amps      : 2.5e-3 A");
    // √(2.5 mA / 10 mA) = 0.5, so VGS(off) = -2 V / (1 - 0.5) = -4 V.
    expect_text(done, 14, 10, "VGS(off) : -4.000 volts", text);
    expect_text(done, 16, 10, "gm  : 2.500e-003 mhos", box);
    expect_text(done, 17, 10, "gmo : 5.000e-003 mhos", box);
    expect_blank(done, 23, 14, 50);

    // Coming back after a calculation, the bar stays on the quantity just solved for.
    expect_text(at_mark("menu again"), 9, 56, "VGS(off)", highlight);
    EXPECT_EQ(at_mark("information box again").at(6, 10).ch, 201);
    // After the information box has been opened from the menu, the bar starts again at the top, on
    // ID.
    expect_text(at_mark("menu at last"), 6, 56, "ID", highlight);
    expect_work_area_clear();
}

// The Part's reverse-bias case: 5.6 V across RD of a 5 V supply leaves VDS
// negative.
TEST_F(JfetScreen, GeneralSolutionKeepsANegativeVds) {
    // The gate voltage of 1 V counts as reverse bias: (1 - 1/4)² · 10 mA = 5.625 mA.
    enter({"0.01", "0", "4", "1", "1000", "5"});
    host.mark("done");
    host.keys("x");
    run(solve_jfet_bias);

    const pc::Page& page = at_mark("done");
    expect_text(page, 13, 10, "ID : 5.625e-003 A", box);
    // 5 V - 5.625 V. The negative value is shown as it is, because the current is held back by the
    // drain resistor only at zero bias.
    expect_text(page, 14, 10, "VDS: -0.625 V", box);
    expect_text(page, 17, 10, "VRD : 5.625 V", box);
    // gm0 · (1 - 1/4) = 0.005 · 0.75, from the unlimited current.
    expect_text(page, 18, 10, "gm  : 3.750e-003 mhos", box);
}

// VGS -6 V past VGS(off) -4 V: no current and no slope; nor an IDSS to solve.
TEST_F(JfetScreen, TransferCurvePastCutOff) {
    // The bar starts on ID, so Enter alone selects it.
    host.key(ENTER);  // ID
    enter({"0.01", "-6", "-4"});
    host.mark("id");
    host.keys("n");
    // The bar is still on ID after the first round, and one move reaches IDSS.
    host.extended(SCAN_DOWN).key(ENTER);  // IDSS
    // With IDSS unknown the three values are ID, VGS and VGS(off).
    enter({"2.5e-3", "-6", "-4"});
    host.mark("idss");
    host.keys("x");
    run(solve_jfet_curve);

    // Squaring would turn (1 - 6/4) into a positive 0.25 and show 2.5 mA, so cut-off has to be
    // recognised before the square law is applied.
    expect_text(at_mark("id"), 14, 10, "Id : 0.000e+000 amps", box);
    expect_text(at_mark("id"), 16, 10, "gm  : 0.000e+000 mhos", box);
    // The slope at zero bias does not depend on VGS, so it stays at 5 mmhos although the current
    // is 0.
    expect_text(at_mark("id"), 17, 10, "gmo : 5.000e-003 mhos", box);
    expect_text(at_mark("idss"), 14, 10, "At or past VGS(off) no IDSS gives a current.", error);
    // Without an IDSS there is no slope to give either, so both gm rows stay empty under the
    // message.
    expect_blank(at_mark("idss"), 16, 10, 30);
    expect_blank(at_mark("idss"), 17, 10, 30);
}

// A drain current of the other sign than IDSS has no real gate voltage: a
// message, not a VGS of 0, and the save stores the closing 0.
TEST_F(JfetScreen, TransferCurveWithoutARealGateVoltage) {
    // Register 6 starts with something other than 0, so that the 0 found at the end can only come
    // from the save.
    solver::register_bank[5] = 7.0;
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // VGS
    // ID, IDSS and VGS(off). The quotient -2.5 mA / 10 mA = -0.25 has no real square root.
    enter({"-2.5e-3", "0.01", "-4"});
    // s with 6 and Enter saves to register 6, then x leaves.
    host.mark("vgs").keys("s6").key(ENTER).keys("x");
    run(solve_jfet_curve);

    const pc::Page& page = at_mark("vgs");
    expect_text(page, 14, 10, "ID and IDSS of opposite signs: no real solution.", error);
    // The rows for gm and gm0 stay empty, as in the case without an IDSS.
    expect_blank(page, 16, 10, 30);
    expect_blank(page, 17, 10, 30);
    // Saving is still possible after the message, and what it stores is 0, not the value of an
    // earlier calculation.
    EXPECT_EQ(solver::register_bank[5], 0.0);
}

// The drain resistor limits zero bias even when it would take only half a
// volt more than the supply.
TEST_F(JfetScreen, GeneralSolutionZeroBiasLimitedWithinAVoltOfTheSupply) {
    // Unlimited, 10.5 mA through 1000 ohms would drop 10.5 V of a 10 V supply. The current is
    // therefore 10 V / 1000 ohms = 10 mA, and a limit that allowed some slack around the supply
    // would miss this case.
    enter({"0.0105", "0", "4", "0", "1000", "10"});
    host.mark("done");
    host.keys("x");
    run(solve_jfet_bias);

    const pc::Page& page = at_mark("done");
    expect_text(page, 13, 10, "ID : 1.000e-002 A", box);
    // All of the supply falls across RD, which leaves exactly 0, shown in exponent form.
    expect_text(page, 14, 10, "VDS: 0.000e+000 V", box);
    expect_text(page, 17, 10, "VRD : 10.000 V", box);
    // The slope follows the limited current: 0.00525 · √(10 / 10.5) = 0.005123.
    expect_text(page, 18, 10, "gm  : 5.123e-003 mhos", box);
}

}  // namespace
