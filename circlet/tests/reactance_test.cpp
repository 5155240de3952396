/*
 * Checks the inductive reactance, capacitive reactance and slew rate calculations, first as bare
 * formulas and then through their screens. The formula tests pass tables of inputs to the compute
 * functions, with the number of the quantity to solve for, or 0 for none. The screen tests queue
 * their keys first, run the screen against that script and then read the pages kept under the
 * names given to host.mark(). Keys and prompts have to match one for one, because run() also
 * expects an empty queue at the end.
 */
#include "circlet/screens/reactance.h"

#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "solver/tests/formula_check.h"

namespace {

using namespace circlet;
using namespace formula_check::circuits;
using namespace pc::literals;
using namespace pc::key;

// ---- Formulas: XL = ωL, Xc = 1/ωC, slew rate ωVp, T = 1/f, λ = c/f (c = 3e8) -------

TEST(SineFormulas, InductiveReactance) {
    // Inputs stand in the order XL, L, f, with 0 in the place of the unknown. For 0.1 H at 60 Hz,
    // 2π x 60 x 0.1 gives 37.699 ohms and 3e8 / 60 gives 5e6 m. When f itself is solved, period
    // and wavelength must follow the solved 1591.55 Hz, not the 0 passed in. XL at 0 Hz is a valid
    // 0, so there the box belongs to the period line, which divides by f.
    check(inductive_reactance_formulas,
          {
              {"XL of 0.1 H at 60 Hz",
               1,
               {0, 0.1, 60},
               {shown(SINE_LINE_ITEM1, 37.69911184307752), shown(SINE_LINE_PERIOD, 1.0 / 60),
                shown(SINE_LINE_WAVELENGTH, 5e6)},
               37.69911184307752},
              {"L for 100 ohms at 1 kHz",
               2,
               {100, 0, 1000},
               {shown(SINE_LINE_ITEM2, 0.015915494309189534), shown(SINE_LINE_PERIOD, 1e-3),
                shown(SINE_LINE_WAVELENGTH, 3e5)},
               0.015915494309189534},
              {"f for 100 ohms and 10 mH",
               3,
               {100, 0.01, 0},
               {shown(SINE_LINE_ITEM3, 1591.5494309189535),
                shown(SINE_LINE_PERIOD, 1 / 1591.5494309189535),
                shown(SINE_LINE_WAVELENGTH, 188495.5592153876)},
               1591.5494309189535},
              // One box for the calculation, none more for the period.
              {"L at 0 Hz", 2, {100, 0, 0}, {boxed(SINE_LINE_ITEM2)}},
              {"f without inductance", 3, {100, 0, 0}, {boxed(SINE_LINE_ITEM3)}},
              {"XL at 0 Hz", 1, {0, 0.1, 0}, {shown(SINE_LINE_ITEM1, 0), boxed(SINE_LINE_PERIOD)}},
              {"nothing solved",
               0,
               {5, 0.1, 60},
               {shown(SINE_LINE_PERIOD, 1.0 / 60), shown(SINE_LINE_WAVELENGTH, 5e6)},
               0,
               true},
              {"nothing solved at 0 Hz", 0, {5, 0.1, 0}, {boxed(SINE_LINE_PERIOD)}, 0, true},
          });
}

TEST(SineFormulas, CapacitiveReactance) {
    // Here both f and C are divisors when Xc is solved, so a zero in either boxes the item line.
    // With C zero but f at 60 Hz, period and wavelength are still expected next to the box.
    // Solving nothing at 0 Hz expects no line and no box, unlike the inductive table, where the
    // same case boxes the period.
    check(capacitive_reactance_formulas,
          {
              {"Xc of 1 uF at 60 Hz",
               1,
               {0, 1e-6, 60},
               {shown(SINE_LINE_ITEM1, 2652.5823848649225), shown(SINE_LINE_PERIOD, 1.0 / 60),
                shown(SINE_LINE_WAVELENGTH, 5e6)},
               2652.5823848649225},
              {"C for 100 ohms at 1 kHz",
               2,
               {100, 0, 1000},
               {shown(SINE_LINE_ITEM2, 1.5915494309189535e-06), shown(SINE_LINE_PERIOD, 1e-3),
                shown(SINE_LINE_WAVELENGTH, 3e5)},
               1.5915494309189535e-06},
              {"f for 100 ohms and 1 uF",
               3,
               {100, 1e-6, 0},
               {shown(SINE_LINE_ITEM3, 1591.5494309189535),
                shown(SINE_LINE_PERIOD, 1 / 1591.5494309189535),
                shown(SINE_LINE_WAVELENGTH, 188495.5592153876)},
               1591.5494309189535},
              {"Xc at 0 Hz", 1, {0, 1e-6, 0}, {boxed(SINE_LINE_ITEM1)}},
              {"Xc without capacitance",
               1,
               {0, 0, 60},
               {boxed(SINE_LINE_ITEM1), shown(SINE_LINE_PERIOD, 1.0 / 60),
                shown(SINE_LINE_WAVELENGTH, 5e6)}},
              {"C without reactance",
               2,
               {0, 0, 60},
               {boxed(SINE_LINE_ITEM2), shown(SINE_LINE_PERIOD, 1.0 / 60),
                shown(SINE_LINE_WAVELENGTH, 5e6)}},
              {"f without capacitance", 3, {100, 0, 0}, {boxed(SINE_LINE_ITEM3)}},
              {"nothing solved at 0 Hz", 0, {5, 1e-6, 0}, {}, 0, true},
          });
}

TEST(SineFormulas, SlewRate) {
    // The slew rate is in volts per microsecond: 2π x 1000 x 10 is 62831.85 V/s, expected as
    // 0.0628. The other way round, 0.5 V/us is 5e5 V/s, and divided by 2π x 1e4 it gives a peak of
    // 7.96 V. At 0 Hz the slew rate is a plain 0 with no box for the period.
    check(slew_rate_formulas,
          {
              {"10 V peak at 1 kHz",
               1,
               {0, 10, 1000},
               {shown(SINE_LINE_ITEM1, 0.06283185307179585), shown(SINE_LINE_PERIOD, 1e-3),
                shown(SINE_LINE_WAVELENGTH, 3e5)},
               0.06283185307179585},
              {"peak for 0.5 V/us at 10 kHz",
               2,
               {0.5, 0, 1e4},
               {shown(SINE_LINE_ITEM2, 7.957747154594767), shown(SINE_LINE_PERIOD, 1e-4),
                shown(SINE_LINE_WAVELENGTH, 3e4)},
               7.957747154594767},
              {"frequency for 0.5 V/us at 5 V",
               3,
               {0.5, 5, 0},
               {shown(SINE_LINE_ITEM3, 15915.494309189535),
                shown(SINE_LINE_PERIOD, 1 / 15915.494309189535),
                shown(SINE_LINE_WAVELENGTH, 3e8 / 15915.494309189535)},
               15915.494309189535},
              {"peak at 0 Hz", 2, {0.5, 0, 0}, {boxed(SINE_LINE_ITEM2)}},
              {"frequency without a peak", 3, {0.5, 0, 0}, {boxed(SINE_LINE_ITEM3)}},
              {"slew rate at 0 Hz", 1, {0, 10, 0}, {shown(SINE_LINE_ITEM1, 0)}},
          });
}

// ---- Screens -----------------------------------------------------------------------

using SineScreen = CircuitScreen;

TEST_F(SineScreen, SlewRateOfASineWave) {
    // Enter alone takes the highlighted first item, so the slew rate is the unknown and just the
    // peak and the frequency are typed.
    host.mark("menu").key(ENTER);
    enter({"10", "1000"});
    host.mark("done").keys("x");
    run(solve_slew_rate);

    const pc::Page& menu = at_mark("menu");
    expect_text(menu, 5, 10, "Slew Rate calculations for a", box);
    // expect_text() takes the string's byte count as its width in columns, so π and µ must be
    // converted to one byte per character cell.
    expect_text(menu, 7, 10, "Formula used :Slew Rate = 2*π*f*v"_cp437, box);
    expect_text(menu, 6, 51, "Slew Rate", highlight);

    const pc::Page& done = at_mark("done");
    expect_text(done, 7, 50, "SOLVE FOR SLEW RATE", box);
    EXPECT_EQ(attr_on(done, 6, 48), text);
    expect_text(done, 10, 10, "Enter Voltage Peak  (volts)  : 10 Vp", text);
    expect_text(done, 14, 10, "Slew Rate    : 0.063 volts/µs"_cp437, box);
    expect_text(done, 16, 10, "Period           : 1.000e-003 sec", box);
    expect_text(done, 17, 10, "Wavelength       : 3.000e+005 meters", box);
    expect_work_area_clear();
}

TEST_F(SineScreen, CapacitiveF1InTheMenuSolvesNothingThenItemOne) {
    // Two steps down from item 1 reach item 3, so the frequency is solved from 100 ohms and 1 uF:
    // 1 / (2π x 100 x 1e-6) = 1591.55 Hz, shown as 1.592e+003.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // frequency
    enter({"100", "1e-6"});
    host.mark("first").keys("n");
    // F1 chooses no unknown, so this pass asks for three values where the one before asked for
    // two.
    host.mark("solve-for menu again").extended(SCAN_F1);  // nothing solved
    enter({"5", "1e-6", "60"});
    // The 3 after s names the register, which is register_bank[2] counted from 0.
    host.mark("all asked").keys("s3").key(ENTER).keys("n");
    host.mark("solve-for menu at last").key(ESC);
    run(solve_capacitive_reactance);

    const pc::Page& first = at_mark("first");
    expect_text(first, 7, 50, "SOLVE FOR FREQUENCY", box);
    expect_text(first, 14, 10, "Frequency                : 1.592e+003 Hertz", text);
    expect_text(first, 16, 10, "Period     : 6.283e-004 seconds", text);
    expect_text(first, 17, 10, "Wavelength : 1.885e+005 meters", text);

    // The menu comes back with the item chosen last highlighted; the items start at row 6, so the
    // third is at row 8.
    expect_text(at_mark("solve-for menu again"), 8, 51, "Frequency", highlight);
    const pc::Page& all_asked = at_mark("all asked");
    expect_text(all_asked, 9, 10, "Enter Capacitive Reactance (XC): 5 Ω"_cp437);
    // Row 14 held the solved frequency in the first pass and must stay empty when nothing is
    // solved.
    expect_blank(all_asked, 14, 10, 40);
    expect_text(all_asked, 16, 10, "Period     : 0.017 seconds", text);
    expect_text(all_asked, 17, 10, "Wavelength : 5.000e+006 meters", text);
    // Nothing solved in that pass: the frequency solved before is what is saved.
    EXPECT_NEAR(solver::register_bank[2], 1591.5494309189535, 1e-6);
    // After F1 the menu opens on item 1 again.
    expect_text(at_mark("solve-for menu at last"), 6, 51, "Xc", highlight);
    expect_work_area_clear();
}

TEST_F(SineScreen, InductanceAtZeroHertzThenF1AtAPromptLeaves) {
    host.extended(SCAN_DOWN).key(ENTER);
    enter({"100", "0"});
    // The error box waits for a key of its own; without this space the n meant for the closing
    // question would be used up here.
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("after").keys("n");
    host.mark("solve-for menu again").key(ENTER);
    // This F1 is taken at the first prompt after the inductance item was chosen again, and ends
    // the screen instead of returning to the menu.
    host.extended(SCAN_F1);
    run(solve_inductive_reactance);

    expect_text(at_mark("divide-by-zero box"), 2, 19, "Divide by Zero error - Calculation aborted");
    // One box only, and no 0 standing as the inductance.
    const pc::Page& after = at_mark("after");
    // 201 is the upper left corner of a double frame in code page 437. It must stand at the lower
    // box and be gone from row 1, where the error box had its corner.
    EXPECT_EQ(after.at(19, 10).ch, 201);
    EXPECT_NE(after.at(1, 17).ch, 201);
    expect_blank(after, 14, 10, 40);
    expect_blank(after, 16, 10, 40);

    expect_text(at_mark("solve-for menu again"), 7, 51, "Inductance", highlight);
    expect_text(last(), 7, 49, "SOLVE FOR INDUCTANCE");
    // This is the live page after the screen has returned, not a kept one: leaving by F1 at a
    // prompt keeps the input screen standing, so the work area is not expected to be clear here.
    const pc::Page& left = pc::machine().pages[0];
    expect_text(left, 9, 10, "Enter Inductance Reactance (XL)  :");
    expect_text(left, 6, 10, "Formula used :XL = 2*π*f*L"_cp437);
}

}  // namespace
