/*
 * Checks three resistor calculations, first as plain arithmetic and then through the screens that
 * ask for the values and print the results. Most formula tests pass rows of inputs and expected
 * lines to check; one calls its formula directly and compares the answer with an independent rule.
 * The screen tests queue keystrokes and named marks on host, call run with the screen function,
 * and then compare the page at a mark, or the last page, by row, column and colour. The keys must
 * therefore be queued before run, in the order in which the screen reads them.
 */
#include "circlet/screens/networks.h"

#include <cstring>

#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "solver/tests/formula_check.h"

namespace {

using namespace circlet;
using namespace formula_check::circuits;
using namespace pc::literals;

// ---- Formulas ----------------------------------------------------------------------

TEST(NetworkFormulas, TeeToPi) {
    // Inputs are Ra, Rb and Rc. R1 alone picks the unit for all three lines: in the unbalanced row
    // R3 stays at 1100 ohms because R1 is only 550, while in the row after it R2, 222 ohms, is
    // expected as 0.222 because R1 has reached 1000.
    check(tee_to_pi_formulas, 3,
          {
              {"balanced", {300, 300, 300}, {shown(0, 900), shown(1, 900), shown(2, 900)}},
              {"balanced, in kilohms", {3000, 3000, 3000}, {shown(0, 9), shown(1, 9), shown(2, 9)}},
              // S = 110000: R1 = S/Rb, R2 = S/Rc, R3 = S/Ra; R1 below 1000 keeps ohms.
              {"unbalanced",
               {100, 200, 300},
               {shown(0, 550), shown(1, 110000.0 / 300), shown(2, 1100)}},
              // S = 100000: R1 = R3 = 1000 exactly, the first value in kilohms.
              {"R1 at 1000",
               {100, 100, 450},
               {shown(0, 1), shown(1, 100000.0 / 450 / 1000), shown(2, 1)}},
              {"R1 just below 1000",
               {100, 100, 449.5},
               {shown(0, 999), shown(1, 99900 / 449.5), shown(2, 999)}},
              // The input tied to the centre: R1 = Rc, R2 = Rb, and no R3 to the output.
              {"Ra = 0", {0, 200, 300}, {shown(0, 300), shown(1, 200), boxed(2)}},
          });
}

// The pi must look like the tee from every pair of terminals, the third left open.
TEST(NetworkFormulas, TeeToPiLooksTheSameFromEachPairOfTerminals) {
    auto par = [](double a, double b) { return a * b / (a + b); };
    // The first tee gives results in ohms. The other two have R1 at 2350.4 and 21640 ohms, so they
    // take the kilohm path as well.
    const double tees[][3] = {{100, 200, 300}, {47, 1000, 2200}, {5000, 120, 390}};
    for (const auto& t : tees) {
        double in[solver::MAX_INPUTS] = {t[0], t[1], t[2]};
        solver::Results out;
        tee_to_pi_formulas(in, 0, out);
        double r[3];
        for (int i = 0; i < 3; ++i) {
            const char* unit = out.lines[i].unit;
            // Brings kilohm results back to ohms, the unit of the tee values they are compared
            // with. The unit pointer is tested first because strchr must not be given null.
            r[i] = out.lines[i].value * (unit && std::strchr(unit, 'K') ? 1000 : 1);
        }
        double ra = t[0], rb = t[1], rc = t[2];
        // With the third terminal open, the pi is one resistor beside the other two in series. For
        // 100, 200 and 300 that is 366.67 beside 550 + 1100, which makes 300, the same as Ra + Rb.
        // The tolerance is a fraction of the expected sum, so small and large networks are held to
        // the same relative accuracy.
        EXPECT_NEAR(par(r[1], r[0] + r[2]), ra + rb, 1e-9 * (ra + rb));  // input to output
        EXPECT_NEAR(par(r[0], r[1] + r[2]), ra + rc, 1e-9 * (ra + rc));  // input to common
        EXPECT_NEAR(par(r[2], r[0] + r[1]), rb + rc, 1e-9 * (rb + rc));  // output to common
    }
}

// In the unbalanced case i1 = (12 - 14/3) / (2 + 3) = 22/15 and i2 = (14/3 - 2) / (4 + 1) = 8/15,
// and r3 carries the difference, 14/15. With all tens the node is at 5 V and both sources feed r3,
// so I2 turns counter-clockwise and I3 is the sum, 0.25 + 0.25.
TEST(NetworkFormulas, TwoLoopNetwork) {
    // A resistor's block holds its resistance, power and voltage at offsets 0, 1 and 2. These
    // starts hold only while the five blocks follow one another in the order R1 to R5.
    constexpr int R1 = LOOP_LINE_R1, R2 = R1 + LOOP_BLOCK, R3 = R2 + LOOP_BLOCK,
                  R4 = R3 + LOOP_BLOCK, R5 = R4 + LOOP_BLOCK;
    // 2, 3, 5, 4, 1 ohms, 12 V and 2 V: the node above r3 is at 14/3 V.
    const double i1 = 22.0 / 15, i2 = 8.0 / 15, i3 = 14.0 / 15;
    // The direction of a loop current is told by which line is shown, and its size is a separate,
    // positive value. With r3, r4 and r5 at zero the second loop drops out: its 5 V source has no
    // effect, and I1 = I3 = 10 / (4 + 6) = 1 A.
    check(two_loop_formulas, LOOP_LINE_I3 + 1,
          {
              {"all 10",
               {10, 10, 10, 10, 10, 10, 10},
               {shown(LOOP_LINE_I1_CLOCKWISE, 0),
                shown(LOOP_LINE_I1, 0.25),
                shown(LOOP_LINE_I2_COUNTER, 0),
                shown(LOOP_LINE_I2, 0.25),
                shown(R1, 10),
                shown(R1 + 1, 0.625),
                shown(R1 + 2, 2.5),
                shown(R2, 10),
                shown(R2 + 1, 0.625),
                shown(R2 + 2, 2.5),
                shown(R3, 10),
                shown(R3 + 1, 2.5),
                shown(R3 + 2, 5),
                shown(R4, 10),
                shown(R4 + 1, 0.625),
                shown(R4 + 2, 2.5),
                shown(R5, 10),
                shown(R5 + 1, 0.625),
                shown(R5 + 2, 2.5),
                shown(LOOP_LINE_I3, 0.5)}},
              {"unbalanced",
               {2, 3, 5, 4, 1, 12, 2},
               {shown(LOOP_LINE_I1_CLOCKWISE, 0),
                shown(LOOP_LINE_I1, i1),
                shown(LOOP_LINE_I2_CLOCKWISE, 0),
                shown(LOOP_LINE_I2, i2),
                shown(R1, 2),
                shown(R1 + 1, i1 * i1 * 2),
                shown(R1 + 2, i1 * 2),
                shown(R2, 3),
                shown(R2 + 1, i1 * i1 * 3),
                shown(R2 + 2, i1 * 3),
                shown(R3, 5),
                shown(R3 + 1, i3 * i3 * 5),
                shown(R3 + 2, i3 * 5),
                shown(R4, 4),
                shown(R4 + 1, i2 * i2 * 4),
                shown(R4 + 2, i2 * 4),
                shown(R5, 1),
                shown(R5 + 1, i2 * i2 * 1),
                shown(R5 + 2, i2 * 1),
                shown(LOOP_LINE_I3, i3)}},
              {"loop 2 not in use",
               {4, 6, 0, 0, 0, 10, 5},
               {shown(LOOP_LINE_I1_CLOCKWISE, 0), shown(LOOP_LINE_I1, 1), shown(R1, 4),
                shown(R1 + 1, 4), shown(R1 + 2, 4), shown(R2, 6), shown(R2 + 1, 6),
                shown(R2 + 2, 6), shown(LOOP_LINE_I3, 1)}},
              {"V1 shorted", {0, 0, 0, 10, 10, 10, 10}, {boxed(LOOP_LINE_I1)}},
              // Both sources straight across r3.
              {"no resistance but r3", {0, 0, 5, 0, 0, 10, 10}, {boxed(LOOP_LINE_I1)}},
          });
}

// A zero for r3 or r4 means an absent branch, not a short: with r3 = 0 and r4 = 400 the total is
// 100 + 400 = 500. All zeros show a line of their own, whereas 300 beside -300 puts a zero sum
// under the division and boxes RT.
TEST(NetworkFormulas, SeriesParallel) {
    // Blocks here have four lines, with resistance, current, power and voltage at offsets 0 to 3,
    // so the current shifts power and voltage one place from the loop network's layout.
    constexpr int R1 = SP_LINE_R1, R2 = R1 + SP_BLOCK, R3 = R2 + SP_BLOCK, R4 = R3 + SP_BLOCK;
    check(series_parallel_formulas, SP_LINE_ZERO_RESISTANCE + 1,
          {
              // 300 beside 600 is 200; 24 mA splits 16 / 8.
              {"both branches",
               {100, 200, 300, 600, 12},
               {shown(R1, 100),           shown(R1 + 1, 0.024),   shown(R1 + 2, 0.0576),
                shown(R1 + 3, 2.4),       shown(R2, 200),         shown(R2 + 1, 0.024),
                shown(R2 + 2, 0.1152),    shown(R2 + 3, 4.8),     shown(R3, 300),
                shown(R3 + 1, 0.016),     shown(R3 + 2, 0.0768),  shown(R3 + 3, 4.8),
                shown(R4, 600),           shown(R4 + 1, 0.008),   shown(R4 + 2, 0.0384),
                shown(R4 + 3, 4.8),       shown(SP_LINE_RT, 500), shown(SP_LINE_IT, 0.024),
                shown(SP_LINE_PT, 0.288), shown(SP_LINE_VT, 12),  hidden(SP_LINE_ZERO_RESISTANCE)}},
              {"no parallel pair",
               {100, 200, 0, 0, 6},
               {shown(R1, 100), shown(R1 + 1, 0.02), shown(R1 + 2, 0.04), shown(R1 + 3, 2),
                shown(R2, 200), shown(R2 + 1, 0.02), shown(R2 + 2, 0.08), shown(R2 + 3, 4),
                shown(SP_LINE_RT, 300), shown(SP_LINE_IT, 0.02), shown(SP_LINE_PT, 0.12),
                shown(SP_LINE_VT, 6)}},
              {"r4 alone",
               {100, 0, 0, 400, 10},
               {shown(R1, 100), shown(R1 + 1, 0.02), shown(R1 + 2, 0.04), shown(R1 + 3, 2),
                shown(R4, 400), shown(R4 + 1, 0.02), shown(R4 + 2, 0.16), shown(R4 + 3, 8),
                shown(SP_LINE_RT, 500), shown(SP_LINE_IT, 0.02), shown(SP_LINE_PT, 0.2),
                shown(SP_LINE_VT, 10)}},
              {"zero resistance", {0, 0, 0, 0, 10}, {shown(SP_LINE_ZERO_RESISTANCE, 0)}},
              {"pair cancelling", {10, 10, 300, -300, 10}, {boxed(SP_LINE_RT)}},
          });
}

// ---- Screens -----------------------------------------------------------------------

using NetworkScreen = CircuitScreen;

TEST_F(NetworkScreen, TeeToPiInKilohms) {
    // The mark before F1 keeps the untouched prompt and the one after it the open box. The space
    // is spent on the box, so the digits that follow reach the first input.
    host.mark("first")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');  // information at the first input
    enter({"3000", "3000", "3000"});
    // Answers the closing question with no, which ends the screen without a second pass.
    host.keys("n");
    run(convert_tee_to_pi);

    const pc::Page& first = at_mark("first");
    expect_text(first, 23, 14, "Press F1 for information on Tee to Pi.", box);
    expect_centred(first, 4, "> Tee to Pi Resistor Network Conversion <", text);
    expect_text(first, 6, 4, "Enter Ra (ohms)  :", text);
    // Longest line 53: the box is centred at column (79 - 53) / 2 = 13.
    EXPECT_EQ(at_mark("information box").at(5, 13).ch, 201);

    const pc::Page& done = last();
    expect_text(done, 8, 23, "3000 ohms");
    // S = 3 * 3000 * 3000 = 27000000, and 27000000 / 3000 = 9000, printed in thousands. The suffix
    // is needed wherever the text has an Ω, because the page holds code page 437 characters.
    expect_text(done, 12, 5, "R1 = 9.000K Ω"_cp437, text);
    expect_text(done, 13, 5, "R2 = 9.000K Ω"_cp437);
    expect_text(done, 14, 5, "R3 = 9.000K Ω"_cp437);
    expect_text(done, 23, 14, "Press 'y' ", highlight);
    expect_work_area_clear();
}

TEST_F(NetworkScreen, TwoLoopNetworkOfTens) {
    host.mark("first");
    // R1 is entered apart from the other six values so that a mark can fall between the first
    // answer and the second.
    enter({"10"});
    host.mark("R1 in");
    enter({"10", "10", "10", "10", "10", "10"});
    host.keys("n");
    run(analyse_two_loop_network);

    const pc::Page& first = at_mark("first");
    expect_text(first, 23, 14, "Press F1 for schematic.", highlight);
    expect_centred(first, 4, "> DC ANALYSIS of 2 LOOP NETWORK <", text);
    // The width of 23 is the exact length of the F1 prompt that stood here.
    expect_blank(at_mark("R1 in"), 23, 14, 23);  // cleared once R1 is in

    const pc::Page& done = last();
    expect_text(done, 7, 40, "Enter V1 (volts) :", box);
    // The trailing spaces pad this to the 24 characters of the counter-clockwise text, so the test
    // also pins the colour of the padding.
    expect_text(done, 10, 5, "I1 is clockwise.        ", box);
    expect_text(done, 10, 40, "I1 = 0.250 A", box);
    expect_text(done, 11, 5, "I2 is counter-clockwise.", box);
    expect_text(done, 11, 40, "I2 = 0.250 A", box);
    expect_text(done, 13, 5, "R1 = 10.000 Ω"_cp437, text);
    expect_text(done, 14, 5, "P1 = 0.625 W", text);
    expect_text(done, 15, 5, "V1 = 2.500 V", text);
    expect_text(done, 19, 5, "R3 = 10.000 Ω"_cp437);
    expect_text(done, 20, 5, "P3 = 2.500 W");
    expect_text(done, 21, 5, "V3 = 5.000 V");
    expect_text(done, 18, 40, "V5 = 2.500 V");
    expect_text(done, 20, 40, "I3   = 0.500 A", box);
    expect_work_area_clear();
}

TEST_F(NetworkScreen, SeriesParallelThenF1LeavesAtTheSecondInput) {
    host.mark("first");
    enter({"100", "200", "300", "600", "12"});
    host.mark("done").keys("y");
    // F1 at the second input ends the run, which is why no answer to a closing question is queued
    // after it.
    host.mark("second pass").keys("5").key(ENTER).extended(SCAN_F1);
    run(analyse_series_parallel);

    expect_centred(at_mark("first"), 4, "** DC ANALYSIS of 5 RESISTORS IN SERIES/PARALLEL **",
                   text);
    const pc::Page& done = at_mark("done");  // the closing question
    expect_text(done, 10, 5, "R1   = 100.000 Ω"_cp437, text);
    expect_text(done, 12, 5, "P1   = 0.058 W");
    expect_text(done, 13, 40, "V2   = 4.800 V");
    expect_text(done, 16, 5, "I3   = 0.016 A");
    // 0.016 prints as a plain decimal but 0.008 with a three-digit exponent, so a change to the
    // number format shows up here.
    expect_text(done, 16, 40, "I4   = 8.000e-003 A");
    expect_text(done, 20, 5, "RT   = 500.000 Ω"_cp437, error);
    expect_text(done, 21, 5, "IT   = 0.024 A", error);
    expect_text(done, 20, 40, "PT   = 0.288 W", error);
    expect_text(done, 21, 40, "VT   = 12.000 V", error);

    // The second pass starts clean and F1 leaves it as it stands.
    expect_blank(at_mark("second pass"), 10, 5, 70);
    expect_text(last(), 7, 5, "Enter R2 in ohms  :", text);
    // Looks at the machine's own page after run has returned: the R1 answer must still be there,
    // so leaving must not clear the screen.
    expect_text(pc::machine().pages[0], 6, 24, "5 Ω"_cp437);
}

}  // namespace
