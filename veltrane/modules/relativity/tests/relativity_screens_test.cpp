/*
 * Drives the relativity calculation screens with scripted keystrokes and checks what they draw and
 * what they leave in the registers. A test first queues its whole script on the host, naming
 * points in it with marks, and then runs one screen function, which consumes the keys.
 * Expectations by mark look at the screen as it stood just before the keys queued after that mark
 * were read, so one run can be checked at several stages. Registers are the shared state: tests
 * preset them to be recalled at a prompt, and read them back to see what Save stored. The last
 * test goes through the main menu instead of calling a screen directly.
 */
#include <functional>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/relativity/relativity.h"
#include "veltrane/tests/support/module_screen_test.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

using namespace pc::key;
// Most worked numbers below use 0.6 of this speed, because √(1 - 0.36) = 0.8 and so γ = 1 / 0.8 =
// 1.25, which keeps the expected results easy to trace by hand.
constexpr double c = 299792458.0;
// 0.6c as typed: 179875474.8 m/s.
constexpr const char* six_tenths_c = "179875474.8";

// Adds to the shared fixture the one check that several of these screens have in common: the box
// that refuses an input after all values of a pass have been entered.
class RelativityScreen : public ModuleScreenTest {
protected:
    // The module's refusal box at (16,25), frame and text in the error colour.
    void expect_refusal(const std::string& mark, const std::string& text) {
        // 201 is the double-line top left corner in code page 437. Only this corner stands for the
        // frame; the text is expected one row down and two columns in from it.
        EXPECT_EQ(at_mark(mark).at(16, 25).ch, 201) << "at mark " << mark;
        EXPECT_EQ(attr_on(at_mark(mark), 16, 25), error);
        expect_text(mark, 17, 27, text, error);
    }
};

// Kinetic energy at 101 m/s of 2 kg, then v = 0: the second pass computes
// nothing and says so; Save stores the energy of the first, 10201.00000000087 J
// (m c² (γ - 1)), and the screen does not show it as the second pass's.
TEST_F(RelativityScreen, KineticEnergyThenZeroVelocitySavesThePreviousEnergy) {
    // A value no pass can produce here, so a Save that stored nothing would leave 99 behind and
    // fail the check at the end.
    solver::register_bank[0] = 99.0;
    host.keys("101").key(ENTER);
    host.keys("2").key(ENTER);
    host.keys("n");
    host.keys("0").key(ENTER);
    host.keys("2").key(ENTER);
    // Save asks for a register number counted from 1, while the bank is indexed from 0: register 1
    // is register_bank[0]. After saving, the screen waits for a choice again, which is why "x" is
    // still needed to leave.
    host.mark("zero").keys("s").keys("1").key(ENTER);
    host.keys("x");
    run(veltrane::solve_relativistic_kinetic_energy);

    expect_text("zero", 14, 10, "Zero values entered...no kinetic energy.", box);
    // γ - 1 is only about 5.7e-14 at this speed. Subtracting 1 from a γ already rounded to a
    // double would leave two or three good digits, an error of up to some 20 J, so this tolerance
    // holds only if the energy is computed without that cancellation.
    EXPECT_NEAR(solver::register_bank[0], 10201.000000000868, 1e-9);
}

// Unlike the previous test, the second pass here fails through a velocity above c, and its mass
// comes from the register that the first pass saved to.
TEST_F(RelativityScreen, KineticEnergyRelativisticThenTooFastSavesThePreviousEnergy) {
    solver::register_bank[0] = 99.0;
    host.mark("velocity asked").keys("101").key(ENTER);
    host.keys("2").key(ENTER);
    host.mark("energy").keys("s").keys("3").key(ENTER);
    host.mark("stored").keys("n");
    host.keys("3e8").key(ENTER);
    // Enter on an empty field asks for a register to recall. Register 3 received the first energy,
    // so this pass runs with a mass of 10201 kg, shown as 1.020e+004 kg in the "too fast"
    // expectations.
    host.key(ENTER).keys("3").key(ENTER);  // mass from register 3
    host.mark("too fast").keys("s").keys("1").key(ENTER);
    host.keys("x");
    run(veltrane::solve_relativistic_kinetic_energy);

    expect_text("velocity asked", 6, 10, "This function calculates Energy at speeds", box);
    expect_text("velocity asked", 7, 10, "approaching the speed of light (and less)", box);
    expect_text("velocity asked", 8, 10, "Formula: K = Mo*c^2*(gamma-1)", box);
    expect_text("velocity asked", 11, 10, "Enter Velocity   (m/s)      : ", text);
    expect_blank("velocity asked", 23, 14, 60);  // no information box, so no hint
    // The accepted value and its unit are checked apart because their colours differ: "101" fills
    // columns 41 to 43 and the unit follows at 44.
    expect_text("energy", 11, 41, "101", box);
    expect_text("energy", 11, 44, " m/s", text);
    expect_text("energy", 12, 10, "Enter REST Mass  (kg)       :  2 kg");
    // The display rounds to four significant digits and writes a three-digit exponent; the
    // register check below is what covers the full precision.
    expect_text("energy", 14, 10, "Kinetic energy is  1.020e+004 Joules", box);
    expect_text("stored", 23, 14, "Number stored in register #3");
    EXPECT_NEAR(solver::register_bank[2], 10201.000000000868, 1e-9);

    expect_text("too fast", 12, 40, " 1.020e+004 kg", box);
    expect_text("too fast", 14, 10, "Greater than or equal to speed of light.", error);
    expect_text("too fast", 15, 10, "Use a different function.", error);
    // The too-fast pass computed nothing: Save stores the previous pass's energy.
    EXPECT_NEAR(solver::register_bank[0], 10201.000000000868, 1e-9);
    expect_work_area_clear();
}

// Covers a mass recalled from register 2, then a pass with zero velocity, whose message must
// replace the earlier result.
TEST_F(RelativityScreen, MomentumFromARecalledMassThenZeroValues) {
    solver::register_bank[1] = 1.0;
    host.mark("velocity asked").keys(six_tenths_c).key(ENTER);
    host.key(ENTER).keys("2").key(ENTER);
    host.mark("momentum").keys("n");
    host.keys("0").key(ENTER);
    host.keys("1").key(ENTER);
    host.mark("no momentum").keys("x");
    run(veltrane::solve_relativistic_momentum);

    expect_text("velocity asked", 6, 10, "This function calculates momentum at speeds", box);
    expect_text("velocity asked", 7, 10, "approaching the speed of light.", box);
    expect_text("momentum", 9, 10, "Enter Velocity   (m/s) : 179875474.8 m/s");
    expect_text("momentum", 10, 34, " 1.000 kg", box);
    // γmv = 1.25 × 1 × 179875474.8 = 224844343.5, shown as 2.248e+008. The literal is converted to
    // code page 437 because a screen cell holds one byte per character, while the dot takes
    // several bytes in UTF-8.
    expect_text("momentum", 14, 10, "Momentum is  2.248e+008 kg ∙ m/s"_cp437, box);
    // The message goes on the row of the previous result. With its two trailing spaces it is 36
    // characters long and so covers all 32 of the momentum line.
    expect_text("no momentum", 14, 10, "Zero values entered...no momentum.  ", box);
    expect_work_area_clear();
}

// The first velocity is recalled from register 1; the second, 4e8 m/s, is above c and is refused
// with a box instead of a result.
TEST_F(RelativityScreen, LorentzFactorThenAVelocityOutOfRange) {
    solver::register_bank[0] = 0.6 * c;
    host.mark("velocity asked").key(ENTER).keys("1").key(ENTER);
    host.mark("factor").keys("n");
    host.keys("4e8").key(ENTER);
    // The box waits for a key of its own. The space dismisses it, so that the "x" after it reaches
    // the screen's closing choice.
    host.mark("refusal box").key(' ');  // the box
    host.mark("no factor").keys("x");
    run(veltrane::solve_lorentz_factor);

    expect_text("velocity asked", 6, 10, "Calculation of the Lorentz Factor at ", box);
    expect_text("velocity asked", 7, 10, "velocities approaching the speed of light.", box);
    expect_text("factor", 9, 34, " 1.799e+008 m/s", box);
    expect_text("factor", 14, 10, "Lorentz Factor  : 1.250", box);
    expect_text("factor", 15, 10, "Speed Parameter : 0.600", box);
    expect_refusal("refusal box", "Velocity out of range");
    // Both result rows must be empty after the refusal, or the factor of the previous pass would
    // look like the answer for 4e8.
    expect_blank("no factor", 14, 10, 30);
    expect_blank("no factor", 15, 10, 30);
    expect_work_area_clear();
}

// This screen checks the range at the prompt itself: a velocity that is too high or too low gets a
// message on row 23 and the question is asked again, where the Lorentz screen accepts the entry
// and refuses it afterwards.
TEST_F(RelativityScreen, RelativisticMassAsksTheVelocityAgainUntilBelowC) {
    solver::register_bank[0] = 0.6 * c;
    host.mark("mass asked").keys("2").key(ENTER);
    host.mark("velocity asked").keys("4e8").key(ENTER);            // too high
    host.mark("too high refused").keys("0").key(ENTER);            // too low
    host.mark("too low refused").key(ENTER).keys("1").key(ENTER);  // from register 1
    host.mark("relativistic mass").keys("n");
    host.keys("1").key(ENTER);
    // Esc after typing differs from Esc on an empty field, which leaves the screen. Here it passes
    // 4e8 on without the prompt's range check, so the later check has to catch it with the box.
    host.keys("4e8").key(ESC);          // Esc takes it as it stands
    host.mark("refusal box").key(' ');  // the box
    host.keys("x");
    run(veltrane::solve_relativistic_mass);

    expect_text("mass asked", 6, 10, "Increase of Mass (Conceptually) is achieved at velocities",
                box);
    expect_text("mass asked", 8, 10, "velocity of the mass", box);
    expect_text("velocity asked", 10, 10, "Enter measured mass           : 2 units");
    expect_text("velocity asked", 11, 10, "Enter Velocity   (m/s)        :", text);
    expect_text("too high refused", 23, 14, "Value is too high - recheck and try again.", error);
    // The refused entry is wiped from the field before the velocity is asked again.
    expect_blank("too high refused", 11, 42, 36);
    expect_text("too low refused", 23, 14, "Value is too low - recheck and try again.", error);
    expect_text("relativistic mass", 11, 42, " 1.799e+008 m/s", text);
    expect_text("relativistic mass", 14, 10, "Lorentz Factor    : 1.250", box);
    expect_text("relativistic mass", 15, 10, "Speed Parameter   : 0.600", box);
    // 2 units × γ = 2 × 1.25 = 2.5 units.
    expect_text("relativistic mass", 16, 10, "Relativistic Mass : 2.500 units", box);
    expect_text("refusal box", 11, 42, "4e8          ", box);
    expect_refusal("refusal box", "Velocity out of range");
    expect_blank("refusal box", 14, 10, 40);
    expect_blank("refusal box", 15, 10, 40);
    expect_blank("refusal box", 16, 10, 15);
    expect_work_area_clear();
}

// F1 at the displacement accepts the typed 0 and completes the calculation. At the first prompt of
// the same screen F1 leaves, as the table of exits further down checks.
TEST_F(RelativityScreen, TimeDilationTakesF1AtTheDisplacementAsEnter) {
    host.mark("time asked").keys("1").key(ENTER);
    host.mark("velocity asked").keys("0").key(ENTER);  // too low
    host.mark("too low refused").keys(six_tenths_c).key(ENTER);
    host.mark("displacement asked").keys("0").extended(SCAN_F1);
    host.mark("dilation").keys("s").keys("4").key(ENTER);
    host.keys("x");
    run(veltrane::solve_time_dilation);

    expect_text("time asked", 5, 10, "Time dialation/Length Contraction - Assume you measure", box);
    expect_text("time asked", 8, 10, "reference frame in constant motion at velocity V.", box);
    expect_text("time asked", 9, 10, "- You must enter To, v and x to find T and x'.", highlight);
    expect_text("velocity asked", 12, 10, "Enter Velocity     (m/s)        :", text);
    expect_text("too low refused", 23, 14, "Value is too low - recheck and try again.", error);
    // The prompt is 33 characters long from column 10, so the value begins at column 43 and its 11
    // characters end just before the unit at 54.
    expect_text("displacement asked", 12, 10, "Enter Velocity     (m/s)        :179875474.8", text);
    expect_text("displacement asked", 12, 43, "179875474.8", box);
    expect_text("displacement asked", 12, 54, " m/s", text);
    expect_text("dilation", 13, 10, "Enter X displacement in S Frame : 0 m");
    expect_text("dilation", 15, 10, "Gamma           : 1.250", box);
    expect_text("dilation", 16, 10, "Speed Parameter : 0.600", box);
    // With t = 1 s and x = 0, t' = γ(t - vx/c²) = 1.25 s.
    expect_text("dilation", 17, 10, "Time in S'      : 1.250 seconds", box);
    // x' = γ(x - vt) = 1.25 × (0 - 179875474.8) = -224844343.5 m. The sign is part of the result,
    // since the origin of S lies behind the moving frame.
    expect_text("dilation", 18, 10, "Distance in S'  : -2.248e+008 meters", box);
    // Of the two results, Save stores the time and not the distance; register 4 is index 3.
    EXPECT_NEAR(solver::register_bank[3], 1.25, 1e-12);
    expect_work_area_clear();
}

// The first pass adds 0.5c and 0.5c; the second takes c and -c, the pair for which the formula has
// no value.
TEST_F(RelativityScreen, VelocityAdditionThenLightAgainstLight) {
    solver::register_bank[1] = 0.5 * c;
    host.mark("frame velocity asked").keys("149896229").key(ENTER);
    host.key(ENTER).keys("2").key(ENTER);
    host.mark("sum").keys("n");
    host.keys("299792458").key(ENTER);
    host.keys("-299792458").key(ENTER);
    // The denominator is 1 + uv/c², which for c and -c is 1 - 1 = 0. The abort shows its own box,
    // which also takes one key before the script can go on.
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("no sum").keys("x");
    run(veltrane::solve_velocity_addition);

    expect_text("frame velocity asked", 6, 10, "Theory of addition of velocities in one direction",
                box);
    expect_text("frame velocity asked", 8, 10,
                "the speed of an object relative to Frame S at rest.", box);
    expect_text("sum", 10, 10, "Enter velocity of the moving object (m/s)  :  149896229 m/s");
    expect_text("sum", 11, 55, " 1.499e+008 m/s", box);
    // (0.5c + 0.5c) / (1 + 0.25) = 0.8c, about 2.398e+008 m/s. A plain sum would have given c.
    expect_text("sum", 13, 10, "Velocity relative to frame S at rest        : 2.398e+008 m/s", box);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank("no sum", 13, 10, 60);
    expect_work_area_clear();
}

// The second pass has a mass of zero with a valid velocity of 5 m/s, so it is the mass alone that
// brings up the refusal.
TEST_F(RelativityScreen, TotalEnergyWithTheRelativisticMomentumThenNoMass) {
    host.mark("mass asked").keys("1").key(ENTER);
    host.keys(six_tenths_c).key(ENTER);
    host.mark("total energy").keys("n");
    host.keys("0").key(ENTER);
    host.keys("5").key(ENTER);
    host.mark("refusal box").key(' ');  // the box
    host.keys("x");
    run(veltrane::solve_total_energy);

    expect_text("mass asked", 6, 10, "This function calculates the TOTAL ENERGY", box);
    expect_text("mass asked", 7, 10, "at relativistic Speeds.", box);
    expect_text("mass asked", 8, 10, "Formula: E^2 = (gamma*m*v*c)^2 + (m*c^2)^2", box);
    expect_text("total energy", 10, 10, "Enter Rest Mass   (kg)  : 1 kg");
    // In units of mc² the formula gives √(0.75² + 1²) = 1.25, and 1.25 × 8.98755e16 J is
    // 1.123e+017 J.
    expect_text("total energy", 14, 10, "Total Energy :  1.123e+017 Joules", box);
    expect_refusal("refusal box", "Value out of range");
    expect_blank("refusal box", 14, 10, 40);
    expect_work_area_clear();
}

// The closing choice differs from the other screens: "y" starts another pass and "n" leaves, where
// elsewhere "n" starts another and "x" leaves. The script keys depend on this.
TEST_F(RelativityScreen, Velocity3dAsksAnotherInTheHighlightColour) {
    host.mark("frame velocity asked").keys(six_tenths_c).key(ENTER);
    host.keys("0").key(ENTER);
    host.keys("1000").key(ENTER);
    // The expected uz of zero needs register 5 to hold zero when the test starts, as nothing here
    // sets it.
    host.key(ENTER).keys("5").key(ENTER);  // uz from register 5
    host.mark("velocities").keys("y");
    host.mark("second pass").keys("6e8").key(ENTER);
    // All four velocities are asked before any is judged, so the script must answer the three
    // components even though 6e8 for the frame is already above c.
    host.keys("0").key(ENTER).keys("0").key(ENTER).keys("0").key(ENTER);
    host.mark("refusal box").key(' ');  // the box
    host.keys("n");
    run(veltrane::solve_velocity_3d_frame);

    expect_text("frame velocity asked", 6, 10, "This function calculates the relativistic velocity",
                box);
    expect_text("frame velocity asked", 8, 10, "Formulas: See display formulas.", box);
    expect_text("frame velocity asked", 10, 10, "Velocity of moving frame       (m/s)  :", text);
    expect_text("velocities", 13, 49, " 0.000e+000 m/s", box);
    // With ux = 0 the denominator 1 - ux·v/c² is 1, so the x component is simply -v.
    expect_text("velocities", 15, 10, "Velocity of object in x relative to S':  -1.799e+008 m/s",
                box);
    // A component across the motion is divided by γ: 1000 / 1.25 = 800 m/s.
    expect_text("velocities", 16, 10, "Velocity of object in y relative to S':  800.000 m/s", box);
    expect_text("velocities", 17, 10, "Velocity of object in z relative to S':  0.000e+000 m/s",
                box);
    expect_text("velocities", 23, 14,
                "Press 'y' to do another calc or (n) to return to previous menu.", highlight);
    // The old results are gone as soon as the second pass asks its first question, before anything
    // new is computed.
    expect_blank("second pass", 15, 10, 60);
    expect_refusal("refusal box", "Value out of range");
    expect_work_area_clear();
}

// The second pass uses 3e8 m/s, slightly above c, and must end in the refusal with both frequency
// rows cleared.
TEST_F(RelativityScreen, DopplerShiftThenASourceAtC) {
    host.mark("source velocity asked").keys(six_tenths_c).key(ENTER);
    host.keys("100").key(ENTER);
    host.mark("frequencies").keys("n");
    host.keys("3e8").key(ENTER);
    host.keys("1").key(ENTER);
    host.mark("refusal box").key(' ');  // the box
    host.keys("x");
    run(veltrane::solve_relativistic_doppler);

    expect_text("source velocity asked", 5, 10, "The function calculates the doppler effect at",
                box);
    expect_text("source velocity asked", 12, 10,
                "It also calculates the transverse doppler effect.", box);
    expect_text("source velocity asked", 14, 10,
                "Enter Moving source velocity          (m/s) :", text);
    expect_text("frequencies", 15, 10, "Enter frequency measured in your frame (HZ) : 100 Hz");
    // 100 × √((1 + 0.6) / (1 - 0.6)) = 100 × √4 = 200 Hz.
    expect_text("frequencies", 17, 10, "Proper Frequency of object :  200.000 Hz", box);
    // The transverse value starts from the proper frequency and not from the measured one: 200 ×
    // √(1 - 0.36) = 160 Hz.
    expect_text("frequencies", 18, 10, "Transverse Doppler Effect  :  160.000 Hz", box);
    expect_refusal("refusal box", "Velocity out of range");
    expect_blank("refusal box", 17, 10, 15);
    expect_blank("refusal box", 18, 10, 15);
    expect_work_area_clear();
}

// Frame and particle both move at 0.6c, the particle's velocity being recalled from register 1.
// The result goes to register 2, so the recalled input is not overwritten.
TEST_F(RelativityScreen, AccelerationIsWhatSaveStores) {
    solver::register_bank[0] = 0.6 * c;
    host.mark("frame velocity asked").keys(six_tenths_c).key(ENTER);
    host.key(ENTER).keys("1").key(ENTER);
    host.keys("10").key(ENTER);
    host.mark("acceleration").keys("s").keys("2").key(ENTER);
    host.keys("x");
    run(veltrane::solve_relativistic_acceleration);

    expect_text("frame velocity asked", 5, 10, "An inertial reference frame is considered to have",
                box);
    expect_text("frame velocity asked", 8, 10,
                "The acceleration of that moving object can be calculated.", box);
    expect_text("acceleration", 13, 58, " 1.799e+008 m/s", box);
    expect_text("acceleration", 14, 10,
                "Enter Accleration of particle           (m/s²) : 10 m/s²"_cp437);
    expect_text("acceleration", 17, 10, "Relativistic Accleration   :  19.531 m/s²"_cp437, box);
    // 10 × 0.8³ / 0.64³ = 10 × 1.25³ = 19.53125. The screen rounds this to 19.531, but the
    // register must hold the unrounded value.
    EXPECT_NEAR(solver::register_bank[1], 19.53125, 1e-9);
    expect_work_area_clear();
}

// Runs the ways of leaving a screen as a table: Esc and a normal exit clear the work area, while
// F1 leaves the description on view.
TEST_F(RelativityScreen, EscLeavesClearedAndF1LeavesTheTextsStanding) {
    using Script = std::function<void(WatchingHost&)>;
    struct Case {
        const char* what;
        void (*screen)();
        Script keys;
        int description_row;  // -1: the work area is left clear
    };
    // Generic lambdas, so the host type is filled in when they are stored as a Script.
    auto esc = [](auto& h) { h.key(ESC); };
    auto f1 = [](auto& h) { h.extended(SCAN_F1); };
    const Case cases[] = {
        {"kinetic esc", veltrane::solve_relativistic_kinetic_energy, esc, -1},
        {"kinetic f1 at the mass", veltrane::solve_relativistic_kinetic_energy,
         [](auto& h) { h.keys("1").key(ENTER).extended(SCAN_F1); }, 6},
        {"momentum f1", veltrane::solve_relativistic_momentum, f1, 6},
        {"lorentz esc", veltrane::solve_lorentz_factor, esc, -1},
        {"lorentz f1", veltrane::solve_lorentz_factor, f1, 6},
        {"mass esc", veltrane::solve_relativistic_mass, esc, -1},
        {"mass f1", veltrane::solve_relativistic_mass, f1, 6},
        {"dilation f1 at the time", veltrane::solve_time_dilation, f1, 5},
        {"dilation esc at the displacement", veltrane::solve_time_dilation,
         [](auto& h) { h.keys("1").key(ENTER).keys("1e8").key(ENTER).key(ESC); }, -1},
        {"addition f1", veltrane::solve_velocity_addition, f1, 6},
        {"total energy esc at the velocity", veltrane::solve_total_energy,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }, -1},
        {"3d f1", veltrane::solve_velocity_3d_frame, f1, 6},
        {"3d esc", veltrane::solve_velocity_3d_frame, esc, -1},
        {"doppler f1", veltrane::solve_relativistic_doppler, f1, 5},
        {"acceleration esc", veltrane::solve_relativistic_acceleration, esc, -1},
        {"acceleration exit", veltrane::solve_relativistic_acceleration,
         [](auto& h) {
             // Zeros are valid for all three inputs here, so the pass runs to its closing choice
             // and leaves by "x", which must clear the work area just as Esc does.
             h.keys("0").key(ENTER).keys("0").key(ENTER).keys("0").key(ENTER).keys("x");
         },
         -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Without old content on the screen, the check for a cleared work area would pass even for
        // a screen that cleared nothing.
        fill_screen(5, 21);
        k.keys(host);
        run(k.screen);
        if (k.description_row < 0) {
            expect_work_area_clear();
        } else {
            // Three checks make up the F1 case: the description row keeps its colour, it still
            // holds text, and row 21 is blank, which shows that the filling was removed and that
            // what remains is the screen's own text.
            EXPECT_EQ(attr_at(k.description_row, 10), box);
            EXPECT_FALSE(blank(k.description_row, 10, 20));
            EXPECT_TRUE(blank(21, 1, 78));
        }
    }
}

// ---- The module, from the main menu ---------------------------------------------

TEST_F(RelativityScreen, MainMenuItemTenOpensTheModuleAndAScreenComesBackOnItsItem) {
    // veltrane_main sets the selected item and the directory before it calls run_main_menu. This
    // test enters at run_main_menu, so it has to set both itself.
    veltrane::main_menu_choice = 10;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);                                                              // Relativity
    // The module menu opens on its first item at row 7; two steps down reach row 9, the Lorentz
    // factor.
    host.mark("module menu").extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // Lorentz factor
    host.mark("Lorentz screen").key(ESC);
    // The script ends while the module menu is waiting for a key, and the exception thrown then is
    // the way out of the menu loop. The module is therefore not left, and the screen stays as that
    // menu drew it.
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);

    EXPECT_NE(text_on(at_mark("module menu"), 4, 0, 80).find("> RELATIVITY <"), std::string::npos);
    EXPECT_NE(text_on(at_mark("module menu"), 6, 17, 40).find("Select Function"),
              std::string::npos);
    expect_text("module menu", 7, 19, "Kinetic Energy", highlight);
    expect_text("module menu", 11, 19, "Time Dialation/Length Contraction in S'", text);
    expect_text("module menu", 17, 19, "Tallyvox");
    expect_text("module menu", 18, 19, "Conversion Utility");
    expect_text("module menu", 19, 19, "Return to main menu");
    expect_text("Lorentz screen", 6, 10, "Calculation of the Lorentz Factor at ", box);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), "> RELATIVITY <");
    // Read from the final screen, not from a mark: after Esc the menu is back with the highlight
    // on the item that was opened, not on the first one.
    EXPECT_EQ(text_at(9, 19, 24), "Calculate Lorentz Factor");
    EXPECT_EQ(attr_at(9, 19), highlight);
}

}  // namespace
