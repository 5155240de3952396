/*
 * Checks the analysis of a transistor stage biased by a voltage divider, first as bare formulas
 * and then as a full run on the screen. The formula cases start from one worked stage and change
 * single inputs through with(), so each shows what that input alone does to the results. The
 * screen test enters the same stage, so its rounded texts can be compared with the full values in
 * the table.
 */
#include "circlet/screens/divider_bias.h"

#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "solver/tests/formula_check.h"

namespace {

using namespace circlet;
using namespace formula_check::circuits;
using namespace pc::literals;

// R1, R2, RC, RE1, RE2, RS, RL, C1, C2, C3, VS, VCC, hfe
const std::vector<double> stage = {10000, 2200, 3600, 100,  900, 600, 10000,
                                   1e-5,  1e-5, 1e-5, 0.01, 10,  100};

// Takes the vector by value, so stage itself is never changed. Calls nest for more than one
// change: with(BIAS_RE2, 1000, with(BIAS_RE1, 0)) moves all of the emitter resistance to the
// bypassed part and keeps the sum of 1000 ohms. The index must be one of the stage's inputs, as it
// is not checked.
std::vector<double> with(int input, double value, std::vector<double> in = stage) {
    in[static_cast<size_t>(input)] = value;
    return in;
}

// The reference values: R2 beside hfe·RE, the loaded divider, VBE 0.7 V,
// re = 26 mV / IE, Av = -(RC∥RL)/(RE1 + re), powers as Vrms²/R, and C2
// against RE2 ∥ (RE1 + re + (RS∥R1∥R2)/hfe).
TEST(DividerBiasFormulas, TheStage) {
    // The worked stage in steps: 2200 ∥ 100 · 1000 = 2152.6 ohms, VB = 10 · 2152.6 / 12152.6 =
    // 1.771 V, VE = 1.071 V, IE = 1.071 mA, re = 26 mV / IE = 24.27 ohms, Av = -2647 / 124.27 =
    // -21.3. IC is IE - IB with IB = IE / hfe. Closing each case, LINE_SHOWN means that the lines
    // not listed must still be shown. Without a signal both powers are 0, so the gain cannot be
    // their quotient. Without a load, the box for the AC collector resistance stands for the power
    // lines too, which are hidden.
    check(divider_bias_formulas, BIAS_LINE_COUNT,
          {
              {"the worked stage",
               stage,
               {shown(BIAS_LINE_R1, 10000),
                shown(BIAS_LINE_VS, 0.01),
                shown(BIAS_LINE_VCC, 10),
                shown(BIAS_LINE_C3, 1e-5),
                shown(BIAS_LINE_VB, 1.7713365539452497),
                shown(BIAS_LINE_VE, 1.0713365539452497),
                shown(BIAS_LINE_VC, 6.18175652173913),
                shown(BIAS_LINE_VRC, 3.81824347826087),
                shown(BIAS_LINE_VCE, 5.110419967793881),
                shown(BIAS_LINE_IE, 0.0010713365539452497),
                shown(BIAS_LINE_IB, 1.0713365539452496e-05),
                shown(BIAS_LINE_IC, 0.0010606231884057972),
                shown(BIAS_LINE_AC_RC, 2647.0588235294117),
                shown(BIAS_LINE_AC_RE, 24.26875093942582),
                shown(BIAS_LINE_AV, -21.301081756424086),
                shown(BIAS_LINE_ZIN_AC, 1574.762955090037),
                shown(BIAS_LINE_ZIN_DC, 1772.08028853687),
                shown(BIAS_LINE_ZOUT, 3600),
                shown(BIAS_LINE_PIN, 6.350162078475012e-08),
                shown(BIAS_LINE_POUT, 4.53736083993863e-06),
                shown(BIAS_LINE_PGAIN, 71.45267764611569),
                shown(BIAS_LINE_FC1, 7.318266237678588),
                shown(BIAS_LINE_FC2, 141.27940763754557),
                shown(BIAS_LINE_FC3, 1.1702569344992302)},
               LINE_SHOWN},
              {"no source resistance",
               with(BIAS_RS, 0),
               {shown(BIAS_LINE_FC1, 10.106596842240021), shown(BIAS_LINE_FC2, 145.75706418925782)},
               LINE_SHOWN},
              {"all of RE bypassed",
               with(BIAS_RE2, 1000, with(BIAS_RE1, 0)),
               {shown(BIAS_LINE_AV, -109.07272608039872), shown(BIAS_LINE_FC2, 569.0977412200983)},
               LINE_SHOWN},
              {"no signal: the gain stands",
               with(BIAS_VS, 0, with(BIAS_RE2, 1000, with(BIAS_RE1, 0))),
               {shown(BIAS_LINE_PIN, 0), shown(BIAS_LINE_POUT, 0),
                shown(BIAS_LINE_PGAIN, 1230.7970716569869)},
               LINE_SHOWN},
              {"no bypass capacitor", with(BIAS_C2, 0), {boxed(BIAS_LINE_FC2)}, LINE_SHOWN},
              {"no RE2 to bypass", with(BIAS_RE2, 0), {boxed(BIAS_LINE_FC2)}, LINE_SHOWN},
              {"no load",
               with(BIAS_RL, 0),
               {boxed(BIAS_LINE_AC_RC), shown(BIAS_LINE_AV, 0), hidden(BIAS_LINE_POUT),
                hidden(BIAS_LINE_PGAIN)},
               LINE_SHOWN},
          });
}

using DividerBiasScreen = CircuitScreen;

// Enters the thirteen values of the stage in the order of its inputs, with the schematic opened in
// between.
TEST_F(DividerBiasScreen, TheWorkedStage) {
    host.mark("first");
    enter({"10000", "2200", "3600", "100"});
    // F1 comes while RE2 is asked for. After the box is closed the same input must go on, so that
    // the 900 below still lands in RE2 and no value is shifted.
    host.extended(SCAN_F1).mark("info").key(' ');  // the schematic at a later input too
    enter({"900", "600", "10000", "1e-5", "1e-5", "1e-5", "0.01", "10", "100"});
    // Declines the question that follows the results, which ends the routine.
    host.keys("n");
    run(analyse_divider_bias);

    const pc::Page& first = at_mark("first");
    expect_text(first, 23, 14, "Press F1 for schematic.", highlight);
    expect_centred(first, 5, "<-- VOLTAGE DIVIDER BIASED BJT CIRCUIT --->", error);
    expect_text(first, 7, 5, "Enter R1 in ohms       :", text);
    // Longest line 57: the box is centred at column (79 - 57) / 2 = 11.
    const pc::Page& info = at_mark("info");
    EXPECT_EQ(info.at(1, 11).ch, 201);
    expect_text(info, 11, 13, "  |      |      |\\         |  ", text);

    // The page still holds the results with the question on row 23, while expect_work_area_clear()
    // at the end looks at what remains after the routine has returned.
    const pc::Page& done = last();
    expect_text(done, 6, 5, "R1  = 1.000e+004 Ω"_cp437, box);
    expect_text(done, 8, 28, "Vin = 1.000e-002 V");
    expect_text(done, 9, 55, "C3  = 1.000e-005 F");
    expect_blank(done, 10, 5, 70);  // the prompts are gone
    // The same 1.7713 V as in the formula table, cut to three decimals.
    expect_text(done, 11, 5, "VB  = 1.771 V", box);
    expect_text(done, 12, 28, "VCE = 5.110 V");
    expect_text(done, 12, 55, "VBE = .7 V (silicon)", box);
    expect_text(done, 13, 5, "IE  = 1.071e-003 A");
    // The emitter's own resistance re and the gain are picked out in the highlight colour.
    expect_text(done, 14, 28, "re = 24.269 Ω"_cp437, highlight);
    expect_text(done, 14, 55, "Av = -21.301 ", highlight);
    expect_text(done, 15, 55, "Zout   = 3.600e+003 Ω"_cp437);
    expect_blank(done, 16, 5, 70);
    expect_blank(done, 17, 5, 70);
    expect_text(done, 18, 5, "Pin =  6.350e-008 W", text);
    // The gain of 71.45 is Pout / Pin, 4.537e-6 W over 6.350e-8 W.
    expect_text(done, 18, 55, "Pgain =  71.453 ", text);
    expect_text(done, 19, 5, "Fc1 = 7.318 Hz", box);
    // Of the three corner frequencies the bypass capacitor's is by far the highest, since it works
    // against only about 25 to 130 ohms, so it sets the low end of the band.
    expect_text(done, 19, 30, "Fc2 = 141.279 Hz");
    expect_text(done, 19, 55, "Fc3 = 1.170 Hz");
    expect_text(done, 23, 14, "Press 'y' ", box);
    expect_work_area_clear();
}

}  // namespace
