/*
 * Drives the physics screens with scripted keystrokes and checks the text, position and attribute
 * of what they draw. A test first queues its keys on the host, then runs one screen, which takes
 * them as its prompts and menus ask for input. A mark names the page as it stands before the key
 * queued after it, so the checks that follow the run can look back at moments the screen has since
 * wiped. The script has to match the screen's order of prompts exactly, because one key too many
 * or too few shifts each later answer. Recalls and saves go through the shared register bank.
 */
#include <functional>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/physics2/physics2.h"
#include "veltrane/tests/support/module_screen_test.h"

namespace {

using namespace pc::literals;
using pc::headless::text_at;

using namespace pc::key;

// Expected at row 2, column 19 by the two tests that make a formula divide by zero: a
// gravitational force at distance 0 and a mass from an angular frequency of 0.
const std::string divide_by_zero = "Divide by Zero error - Calculation aborted";

using Physics2Screen = ModuleScreenTest;

// Solves Vf = Vo + a*t for the time. With Vf = 10, Vo = 0 and a = -9.8 the result is 10 / -9.8 =
// -1.020 s, so a negative time is shown and saved like any other.
TEST_F(Physics2Screen, KinematicsOneSolvesForTimeWithTheDefaultAcceleration) {
    // Screens number the registers from 1 and the bank counts from 0, so index 2 is the register 3
    // recalled below. It has to be filled before the run, as the recall happens inside it.
    solver::register_bank[2] = 10.0;
    host.mark("solve-for menu").extended(SCAN_F1).mark("information box").key(' ');  // information
    // The menu opens on Final Velocity, and three steps down reach the time. A change in the order
    // of the menu entries breaks this count.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);     // time
    host.mark("Vo asked").keys("0").key(ENTER);                                      // Vo
    // An empty entry has two meanings on this screen: at the acceleration it takes the default,
    // while at the final velocity it asks for a register number to recall from.
    host.mark("acceleration asked").key(ENTER);                               // empty acceleration
    host.mark("default acceleration shown").key(ENTER).keys("3").key(ENTER);  // Vf from register 3
    // The closing menu takes single letters: s asks for a register and stores the result, and x
    // leaves the screen.
    host.mark("time solved").keys("s").keys("5").key(ENTER).keys("x");
    run(veltrane::solve_kinematics_eq1);

    expect_text("solve-for menu", 23, 14, "Press F1 for information on Motion with da/dt = 0.",
                box);
    expect_text("solve-for menu", 6, 10, "Translational Physics - Equation #1", box);
    expect_box_at("solve-for menu", 5, 50);
    expect_text("solve-for menu", 6, 52, "Final Velocity", highlight);
    expect_text("information box", 7, 8,
                "MOTION WITH CONSTANT ACCELERATION - This function is one of", text);

    expect_text("Vo asked", 6, 52, "SOLVE FOR TIME", box);
    // Row 9 belongs to the time prompt. It stays empty when the time is the unknown, and the other
    // prompts keep their own rows instead of moving up.
    expect_blank("Vo asked", 9, 10, 40);  // the time is not asked
    expect_text("Vo asked", 10, 10, "Enter Initial Velocity   (m/s)   :", text);
    expect_blank("Vo asked", 23, 14, 60);
    expect_text("acceleration asked", 11, 10, "Enter acceleration (enter = 9.8) :", text);
    expect_text("default acceleration shown", 11, 45, "-9.8 m/s²"_cp437, box);
    expect_text("time solved", 12, 44, " 10.000 m/s", box);
    expect_text("time solved", 14, 10, "Time             : -1.020 s", text);
    expect_box_at("time solved", 19, 10);
    // Register 5 is index 4. It holds the unrounded quotient, not the three decimals on the
    // screen.
    EXPECT_DOUBLE_EQ(solver::register_bank[4], -10 / 9.8);
    expect_work_area_clear();
}

// The times are the roots of d = Vo*t + a*t²/2. For Vo = 10, a = -9.8 and d = 5 the discriminant
// is 100 - 98 = 2, giving (10 ± 1.414) / 9.8 = 0.88 and 1.16. For d = 10 it is 100 - 196 = -96,
// giving 1.02 ± 1.00i.
TEST_F(Physics2Screen, KinematicsTwoGivesTwoTimesThenAComplexPair) {
    host.mark("solve-for menu")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);                              // time
    host.mark("Vo asked").keys("10").key(ENTER);  // Vo
    host.key(ENTER);                              // acceleration -9.8
    host.keys("5").key(ENTER);                    // d
    host.mark("two times").keys("n");
    // The menu comes back with the last choice still highlighted, so Enter alone selects the time
    // again.
    host.mark("solve-for menu again").key(ENTER);  // time again
    host.keys("10").key(ENTER).key(ENTER).keys("10").key(ENTER);
    host.mark("complex times").keys("s").keys("2").key(ENTER).keys("x");
    // The 7 goes into register 2 before the run, though it stands after the script. Finding 0
    // there afterwards proves that the save wrote something and did not just skip the register.
    solver::register_bank[1] = 7.0;
    run(veltrane::solve_kinematics_eq2);

    expect_text("solve-for menu", 7, 10, "Formula :(X-X0) = Vot + 1/2at²"_cp437, box);
    expect_text("Vo asked", 6, 52, "SOLVE FOR TIME", box);
    expect_text("two times", 14, 10, "Solutions for time", box);
    expect_text("two times", 15, 10, "1)   0.88 seconds", text);
    expect_text("two times", 16, 10, "2)   1.16 seconds", text);
    expect_text("solve-for menu again", 9, 52, "Time", highlight);
    expect_text("complex times", 14, 10, "Solutions for time are complex", box);
    expect_text("complex times", 15, 10, "1)   1.02 + 1.00i ", text);
    expect_text("complex times", 16, 10, "2)   1.02 - 1.00i ", text);
    // No time is real: nothing but 0 to save.
    EXPECT_EQ(solver::register_bank[1], 0.0);
    expect_work_area_clear();
}

// The range is v² * sin(2 * angle) / g, here 100 * 1 / 9.8 = 10.204 m. After the first pass the
// Modify Select menu asks for one input again and reuses the others.
TEST_F(Physics2Screen, ProjectileModifiesOneInputAtATime) {
    host.mark("velocity asked").keys("10").key(ENTER);                    // v
    host.mark("gravity asked").key(ENTER);                                // empty gravity
    host.mark("angle asked").keys("45").key(ENTER);                       // angle
    host.mark("range and Modify Select").extended(SCAN_DOWN).key(ENTER);  // Modify Select, Gravity
    // Gravity typed with a minus sign has to give the same positive range as the default 9.8,
    // while the input row shows the sign as typed.
    host.mark("gravity asked again").keys("-9.8").key(ENTER);
    host.mark("range again").extended(SCAN_F1);  // the same again
    host.mark("range at last").key(ESC);
    run(veltrane::solve_projectile_range);

    expect_text("velocity asked", 5, 15, "* Projectile Motion in a vacuum *", box);
    expect_text("velocity asked", 23, 14, "Press F1 for information on Projectile Motion.", box);
    expect_text("velocity asked", 9, 10, "Enter Initial Velocity (m/s) :", text);
    expect_blank("gravity asked", 23, 14, 60);
    expect_text("gravity asked", 9, 41, "10 m/s");
    expect_text("gravity asked", 10, 10, "Enter Gravity (ret=9.8 m/s²) :"_cp437, text);
    expect_text("angle asked", 10, 41, "9.8 m/s²"_cp437, box);
    const std::string range = "X Displacement     : 10.204 meters";
    expect_text("range and Modify Select", 14, 10, range, text);
    expect_box_at("range and Modify Select", 10, 55);
    // The title is searched for across the top edge of the box, so the check does not depend on
    // its exact column within the frame.
    EXPECT_NE(text_on(at_mark("range and Modify Select"), 10, 55, 24).find("Modify Select"),
              std::string::npos);
    expect_text("range and Modify Select", 11, 57, "Initial Velocity", highlight);
    // The old gravity is wiped before the new one is typed; otherwise the remains of "9.8 m/s²"
    // would sit behind the field.
    expect_blank("gravity asked again", 10, 41, 20);
    expect_text("gravity asked again", 11, 41, "45 degrees");  // the angle is not asked again
    expect_text("range again", 10, 41, "-9.8 m/s²"_cp437);
    expect_text("range again", 14, 10, range, text);
    // The highlight stays on the input changed last, so the same quantity can be varied again with
    // Enter alone.
    expect_text("range again", 12, 57, "Gravity", highlight);
    expect_text("range at last", 14, 10, range, text);
    expect_work_area_clear();
}

// v = 1000 m/s gives 1e6 / 9.8 = 102040.8 m, v = 10 m/s then 100 / 9.8 =
// 10.204 m: nothing of the longer line may stay after the shorter.
TEST_F(Physics2Screen, ProjectileShorterRangeLeavesNoTailOfTheLonger) {
    host.keys("1000").key(ENTER);          // v
    host.key(ENTER);                       // empty gravity
    host.keys("45").key(ENTER);            // angle
    host.mark("longer range").key(ENTER);  // Modify Select, Initial Velocity
    host.keys("10").key(ENTER);
    host.mark("shorter range").key(ESC);
    run(veltrane::solve_projectile_range);

    expect_text("longer range", 14, 10, "X Displacement     : 1.020e+005 meters", text);
    // The shorter line has 34 characters and the longer one 38, so an unpadded check would miss a
    // leftover "ters". Padding to 45 covers columns 10 to 54.
    const std::string range = "X Displacement     : 10.204 meters";
    // Up to the Modify Select box at column 55.
    expect_text("shorter range", 14, 10, range + std::string(45 - range.size(), ' '), text);
}

// With the source at rest, the detector at 10 m/s and sound at 343 m/s, 1000 Hz becomes 1000 * 333
// / 343 = 970.845 and 1000 * 353 / 343 = 1029.155. The second is shown as 1.029e+003, since values
// from 1000 up appear in exponent form.
TEST_F(Physics2Screen, DopplerShowsBothFrequencies) {
    host.mark("hint")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');  // information above the detector speed
    host.keys("10").key(ENTER);
    // The empty entry asks for a register. Nothing in this test fills register 1, so the expected
    // source speed counts on it holding 0, which is displayed in exponent form as well.
    host.mark("source speed asked")
        .key(ENTER)
        .keys("1")
        .key(ENTER);  // source speed from register 1
    host.mark("source speed recalled").keys("1000").key(ENTER);
    host.mark("frequencies").keys("x");
    run(veltrane::solve_doppler_shift);

    // Centred: column (80 - 16) / 2 + 1.
    expect_text("hint", 5, 33, "█ Dopler Shift █"_cp437, box);
    expect_text("hint", 23, 14, "Press F1 for information on Dopler Shift.", box);
    // Searches the whole row, as only the presence of the title matters and not where the box puts
    // it.
    EXPECT_NE(text_on(at_mark("information box"), 5, 0, 80).find("Information on Dopler Shift"),
              std::string::npos);
    expect_text("source speed asked", 9, 5, "Enter source speed  (m/s)      :", text);
    expect_text("source speed recalled", 9, 37, " 0.000e+000 m/s", box);
    expect_text("frequencies", 12, 5,
                "Observed Frequency - Object/Source moving away   :  970.845 Hz", text);
    expect_text("frequencies", 13, 5,
                "Observed Frequency - Object/Source moving toward :  1.029e+003 Hz", text);
    expect_work_area_clear();
}

// The first pass gives ½ * 0.5 * 1.204 * 2 * 10² = 60.200 N. The second, with a velocity of 0, has
// to switch to the separate wording for no force.
TEST_F(Physics2Screen, DragTakesADensityFromTheMenuAndRefusesACoefficientAboveOne) {
    host.mark("velocity asked").keys("10").key(ENTER);  // V
    host.mark("density menu").key(ENTER);               // air
    host.mark("density taken").keys("2").key(ENTER);    // A
    // A refused coefficient does not end the pass: the error goes to the message line and the same
    // prompt waits for another value, so the script simply types .5 next.
    host.keys("1.2").key(ENTER);                        // C refused
    host.mark("coefficient refused").keys(".5").key(ENTER);
    host.mark("drag force").keys("n");
    host.keys("0").key(ENTER);  // V
    // F1 at the density menu keeps the density of the previous pass, which is why 1.204 shows
    // again without a new selection.
    host.extended(SCAN_F1);     // the density as it was
    host.mark("density as it was").keys("1").key(ENTER);
    host.keys("1").key(ENTER);  // C = 1 is taken
    host.mark("no drag force").keys("x");
    run(veltrane::solve_drag_force);

    expect_text("velocity asked", 7, 10, "   D=½*C*p*A*V²"_cp437, box);
    expect_box_at("density menu", 5, 50);
    EXPECT_NE(text_on(at_mark("density menu"), 5, 50, 29).find("Select Density"),
              std::string::npos);
    expect_text("density menu", 6, 52, "Density of Air (20°C)"_cp437, highlight);
    expect_text("density taken", 13, 10, "Enter Density   (kg/m cubed)   :", text);
    expect_text("density taken", 13, 42, " 1.204 kg/m cubed", box);
    expect_blank("density taken", 6, 50, 28);  // the menu is gone
    expect_text("coefficient refused", 23, 14, "0 < p < 1.0 must be true - reenter data.", error);
    // The refusal has to be gone from the message line once a valid coefficient has been entered.
    expect_blank("drag force", 23, 14, 60);
    expect_text("drag force", 17, 10, "The Drag Force is : 60.200 N", text);
    expect_text("density as it was", 13, 42, " 1.204 kg/m cubed", box);
    // A zero force has its own sentence and attribute instead of a formatted 0.000 N. It
    // overwrites the result row of the first pass, so the full text is compared.
    expect_text("no drag force", 17, 10, "The Drag Force is 0 Newtons.  ", box);
    expect_work_area_clear();
}

// The screens of one formula: each typed value, recall or default, and the
// result lines of the pass.
TEST_F(Physics2Screen, SingleFormulaScreens) {
    struct Text {
        int row, col;
        std::string text;
        int attr;
    };
    // One row of the table: the screen to run, the keys that answer its prompts, and the texts to
    // find once the result is up. The loop adds the final x itself, so a row must not end with it.
    struct Case {
        const char* what;
        void (*screen)();
        // The function wrapper lets rows with different lambdas share one array type.
        std::function<void(WatchingHost&)> keys;  // up to the closing menu
        std::vector<Text> shown;
    };
    const Case cases[] = {
        {"mechanical energy",
         veltrane::solve_mechanical_energy,
         [](auto& h) {
             // Mass 2, default gravity, height 10 and speed 3 give 2 * 9.8 * 10 + ½ * 2 * 3² = 196
             // + 9 = 205 J.
             h.keys("2").key(ENTER).key(ENTER).keys("10").key(ENTER).keys("3").key(ENTER);
         },
         {{6, 24, "Calculation of Mechanical Energy.", box},
          {11, 42, "9.8 m/s²"_cp437, box},
          {15, 10, "Mechanical Energy : 205.000 Joules", box}}},
        {"gravitational",
         veltrane::solve_gravitational_force,
         [](auto& h) {
             // The 2 is a register number, not a mass: the empty entry before it starts a recall,
             // which brings 1000 kg from register 2. At distance 1 the force is 6.67e-11 * 1000 *
             // 1000 = 6.670e-005 N.
             h.keys("1000").key(ENTER).key(ENTER).keys("2").key(ENTER).keys("1").key(ENTER);
         },
         {{8, 10, "Formula :Fg = G*(m1*m2/r²)"_cp437, box},
          {11, 48, " 1.000e+003 kg", box},
          {14, 10, "Gravitational Force  : 6.670e-005 N", text}}},
        {"potential energy",
         veltrane::solve_potential_energy,
         [](auto& h) { h.keys("1").key(ENTER).key(ENTER).keys("2").key(ENTER); },
         {{11, 41, "9.8 m/s²"_cp437, box}, {15, 10, "Potential Energy : 19.600 ", box}}},
        {"spring",
         veltrane::solve_spring_work,
         [](auto& h) { h.keys(".1").key(ENTER).keys("0").key(ENTER).keys("100").key(ENTER); },
         {{7, 10, "Formula :W = ½kXi² - ½kXf²"_cp437, box},
          {11, 10, "Enter Final Location   (meters): 0 m", text},
          {15, 10, "Work done : 0.500 Joules", box}}},
        {"acceleration work",
         veltrane::solve_acceleration_work,
         [](auto& h) { h.keys("0").key(ENTER).keys("10").key(ENTER).keys("2").key(ENTER); },
         {{8, 10, "Formula :W = ½mVf² - ½mVi²"_cp437, box},
          {15, 10, "Work done : 100.000 Joules", box},
          {16, 10, "Work done : 6.242e+014 Mev", box}}},
    };
    // Register 2, recalled as the second mass in the gravitational row. Without it that row would
    // lose its expected force.
    solver::register_bank[1] = 1000.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the pages recorded for the previous row, so what is looked up below belongs to
        // this screen.
        host.seen.clear();
        k.keys(host);
        host.keys("x");
        run(k.screen);
        // The results are read from the last recorded page, the one that was up when x was
        // pressed; after the return the work area is blank again.
        for (const Text& t : k.shown) expect_on(last_event(), t.row, t.col, t.text, t.attr);
        expect_work_area_clear();
    }
}

// Runs a good pass first so that there is an old force to leave behind. The failing second pass
// must neither show it nor hand it to a register.
TEST_F(Physics2Screen, GravitationalWithNoDistanceShowsNoEarlierForce) {
    host.keys("1").key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER);
    host.mark("force").keys("n");
    // The old force disappears as soon as the new pass asks its first input, before the zero
    // distance is typed.
    host.mark("force cleared").keys("1").key(ENTER).keys("1").key(ENTER).keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the box
    host.mark("no force").keys("s").keys("9").key(ENTER).keys("x");
    // Register 9 starts at 5 so that both wrong outcomes can be told apart: 5 would mean no save,
    // and 6.670e-011 a save of the earlier force. Only 0 passes.
    solver::register_bank[8] = 5.0;
    run(veltrane::solve_gravitational_force);
    expect_text("force", 14, 10, "Gravitational Force  : 6.670e-011 N");
    expect_blank("force cleared", 14, 10, 40);
    expect_text("divide-by-zero box", 2, 19, divide_by_zero, error);
    expect_blank("no force", 14, 10, 40);
    EXPECT_EQ(solver::register_bank[8], 0.0);
}

// Three passes: no unknown chosen, then v = √(2 * 100 / 2) = 10 m/s, then an energy of -1, whose
// square root is not real.
TEST_F(Physics2Screen, KineticEnergyNothingThenVelocityThenNoRealVelocity) {
    // F1 leaves the menu without choosing an unknown. The screen then asks for mass, velocity and
    // energy alike and has nothing left to compute.
    host.mark("solve-for menu").extended(SCAN_F1);                      // no variable
    host.mark("mass asked").keys("2").key(ENTER).keys("3").key(ENTER);  // m, v
    host.keys("9").key(ENTER);                                          // K
    host.mark("nothing solved").keys("n");
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // velocity
    host.mark("velocity solved for").keys("2").key(ENTER).keys("100").key(ENTER);
    host.mark("velocity").keys("n");
    // The menu still stands on velocity from the pass before, so no cursor keys are needed.
    host.key(ENTER);  // velocity again
    host.keys("2").key(ENTER).keys("-1").key(ENTER);
    host.mark("domain box").key(' ');  // the domain box
    host.mark("no velocity").keys("x");
    run(veltrane::solve_kinetic_energy);

    expect_text("solve-for menu", 5, 10, "Kinetic Energy Solver", box);
    EXPECT_NE(text_on(at_mark("solve-for menu"), 5, 50, 29).find("Solve Var"), std::string::npos);
    expect_blank("mass asked", 5, 49, 30);  // no label box
    expect_text("mass asked", 10, 10, "Enter Mass         (k/g) :", text);
    // Checks rows 14 to 17 together, so that no result line appears whichever quantity it would
    // belong to.
    for (int row = 14; row <= 17; ++row) expect_blank("nothing solved", row, 10, 40);
    expect_text("velocity solved for", 7, 52, "SOLVE FOR VELOCITY", box);
    expect_blank("velocity solved for", 11, 10, 40);
    expect_text("velocity", 14, 10, "Velocity  : 10.000 m/s", text);
    expect_text("domain box", 11, 19, "Domain or Overflow Error");
    // Once the error box is dismissed, the 10.000 m/s of the previous pass must not come back into
    // view.
    expect_blank("no velocity", 14, 10, 40);
    expect_work_area_clear();
}

// First w = √(200 / 2) = 10 rad/sec with the period 2π / 10 = 0.628 sec. Then the mass k / w² with
// w = 0, which cannot be computed.
TEST_F(Physics2Screen, AngularFrequencyWithItsPeriodThenMassWithoutFrequency) {
    solver::register_bank[3] = 2.0;
    host.mark("solve-for menu").key(ENTER);                     // angular frequency
    host.mark("spring constant asked").keys("200").key(ENTER);  // k
    // The empty entry asks for a register, and 4 recalls the 2 kg placed at index 3.
    host.key(ENTER).keys("4").key(ENTER);                       // m from register 4
    host.mark("frequency and period").keys("n");
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // mass
    host.mark("mass solved for").keys("0").key(ENTER).keys("5").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("nothing shown").keys("x");
    run(veltrane::solve_angular_frequency);

    expect_text("solve-for menu", 6, 5, "Formula used is: w=√(k/m)"_cp437, box);
    expect_text("spring constant asked", 7, 49, "SOLVE FOR ANGULAR FREQUENCY", box);
    expect_text("spring constant asked", 10, 10, "Spring Constant        (N/m)  :", text);
    expect_text("frequency and period", 14, 10, "Angular Frequency  : 10.000 rad/sec", box);
    expect_text("frequency and period", 16, 10, "Period  T: 0.628 sec", box);
    expect_text("mass solved for", 7, 52, "SOLVE FOR MASS", box);
    expect_text("divide-by-zero box", 2, 19, divide_by_zero, error);
    // The first pass wrote two lines, frequency and period, and both have to be gone after the
    // failed one.
    expect_blank("nothing shown", 14, 10, 40);
    expect_blank("nothing shown", 16, 10, 40);
    expect_work_area_clear();
}

// Masses 1 at (0,0) and 3 at (4,8) give sums of 12 and 24 over a total of 4, so the centre is
// (3,6). A total of 0 must end in a message instead of a division.
TEST_F(Physics2Screen, CentreOfMassOfTwoParticlesThenOfNoMass) {
    host.mark("count asked").keys("2").key(ENTER);
    host.mark("mass 1 asked")
        .keys("1")
        .key(ENTER)
        .mark("X distance asked")
        .keys("0")
        .key(ENTER)
        .keys("0")
        .key(ENTER);
    host.mark("mass 2 asked").keys("3").key(ENTER).keys("4").key(ENTER).keys("8").key(ENTER);
    host.mark("centre of mass").keys("y");
    // One particle of mass 0, with both distances left empty. Here an empty distance is accepted
    // as it is and asks for no register.
    host.mark("second pass").keys("1").key(ENTER).keys("0").key(ENTER).key(ENTER).key(ENTER);
    host.mark("zero mass error").key(' ');  // the error
    host.keys("y");
    // An empty particle count ends the screen, so this Enter is the way out after y has asked for
    // another calculation.
    host.key(ENTER);  // no particles
    run(veltrane::solve_centre_of_mass);

    expect_text("count asked", 8, 5, "Number of particles :", box);
    expect_text("mass 1 asked", 10, 5, "Enter Mass 1 >", text);
    expect_text("X distance asked", 10, 29, "X Distance >", box);
    expect_text("mass 2 asked", 11, 5, "Enter Mass 2 >", text);
    expect_text("centre of mass", 19, 6, "Center of mass : (3.0000,6.0000)", text);
    expect_text("centre of mass", 20, 6, "Mass total     : 4.000 kg", text);
    expect_text("centre of mass", 19, 48, "Sum of X   : 12.000 meters", text);
    expect_text("centre of mass", 20, 48, "Sum of Y   : 24.000 meters", text);
    expect_text("centre of mass", 23, 14, "Press 'y' to do another calc", box);
    // Row 11 held the second particle of the first pass. It must be cleared, since the new pass
    // has only one particle.
    expect_blank("second pass", 11, 5, 60);
    expect_text("zero mass error", 23, 14, "Error - The mass total is zero !", error);
    expect_blank("zero mass error", 19, 6, 70);
    expect_work_area_clear();
}

// The sphere has 2/5 * 10 * 0.1² = 0.040. Moving the axis by 1 m adds 10 * 1², giving 10.040, and
// that moved value is what register 3 receives.
TEST_F(Physics2Screen, RotationalInertiaOfASphereMovedAndSaved) {
    host.mark("menu")
        .extended(SCAN_DOWN)
        .key(ENTER)
        .mark("no inertia yet")
        .key(' ');  // parallel axis, no inertia yet
    host.mark("message cleared");
    // The cursor stays on the entry used last, so the count starts from the parallel axis entry,
    // one below the opening one. From a fresh menu the sphere is only four steps up.
    for (int i = 0; i < 5; ++i) host.extended(SCAN_UP);
    host.key(ENTER);                                  // solid sphere
    host.mark("mass asked").keys("10").key(ENTER);    // mass
    host.mark("radius asked").keys(".1").key(ENTER);  // radius
    host.mark("sphere inertia");
    for (int i = 0; i < 5; ++i) host.extended(SCAN_DOWN);
    host.key(ENTER).mark("distance asked").keys("1").key(ENTER);  // parallel axis, d = 1
    host.mark("inertia moved").extended(SCAN_DOWN).key(ENTER);    // save
    host.keys("3").key(ENTER);
    host.mark("stored").extended(SCAN_UP).extended(SCAN_UP).key(ENTER);  // change mass
    host.keys("5").key(ENTER);
    host.mark("smaller mass").key(ESC);
    run(veltrane::run_rotational_inertia_menu);

    expect_box_at("menu", 5, 5);
    EXPECT_NE(text_on(at_mark("menu"), 5, 5, 50).find("Rotational Inertia Menu"),
              std::string::npos);
    expect_text("menu", 16, 7, "Change mass of object", highlight);
    // The parallel axis needs an inertia to move, so choosing it first gives an error and returns
    // to the menu after a key.
    expect_text("no inertia yet", 23, 14, "No Inertia value available - press any key.", error);
    expect_blank("message cleared", 23, 14, 60);
    expect_text("mass asked", 21, 5, "Enter mass of object (kg) :", text);
    // The mass prompt is removed before the radius is asked, although the two stand in different
    // columns of row 21.
    expect_blank("radius asked", 21, 5, 30);
    expect_text("radius asked", 21, 41, "Enter outside radius (m)  :", text);
    expect_text("sphere inertia", 6, 65, "> MASS <", box);
    expect_text("sphere inertia", 7, 64, " 10.000", text);
    expect_text("sphere inertia", 10, 64, "> Inertia <", box);
    expect_text("sphere inertia", 11, 64, " 0.040", text);
    expect_text("distance asked", 21, 5, "Enter perpendicular distance (m) :", text);
    expect_text("inertia moved", 11, 64, " 10.040", text);
    expect_text("stored", 23, 14, "Number stored in register #3");
    EXPECT_DOUBLE_EQ(solver::register_bank[2], 10.04);
    // The shorter mass keeps no digit of the longer one.
    expect_text("smaller mass", 7, 64, " 5.000 ", text);
    // Changing the mass alone does not recompute the inertia: it remains 10.040 although the mass
    // is now 5.
    expect_text("smaller mass", 11, 64, " 10.040", text);
    expect_work_area_clear();
    EXPECT_TRUE(blank(23, 14, 64));
    // Leaving the menu sets its choice back to 0.
    EXPECT_EQ(veltrane::inertia_menu_choice, 0);
}

// The unit goes right after the typed number, not after the next text on the
// row: the outside radius's label, or the frame in column 79.
TEST_F(Physics2Screen, RotationalInertiaUnitsFollowTheTypedNumbers) {
    // Draws a mark where the frame would be, in column 79, so that a unit placed by looking for
    // the next text on the row would end up in the wrong place.
    screenlib::write_text(21, 79, text, "|");
    for (int i = 0; i < 9; ++i) host.extended(SCAN_UP);
    host.key(ENTER);                                        // annular cylinder
    host.keys("2").key(ENTER);                              // mass
    host.keys("1").key(ENTER);                              // outside radius
    host.mark("inside radius asked").keys("2").key(ENTER);  // inside radius
    host.mark("inertia").key(ESC);
    run(veltrane::run_rotational_inertia_menu);

    expect_text("inside radius asked", 21, 41, "Enter outside radius (m)  :1 meters", text);
    expect_text("inertia", 21, 5, "Enter inside radius  (m)  : 2 meters", text);
    expect_text("inertia", 21, 41, "Enter outside radius (m)  :1 meters", text);
    // The annular cylinder uses ½ * m * (R² + r²) = ½ * 2 * (1 + 4) = 5.
    expect_text("inertia", 11, 64, " 5.000", text);
}

// A longer number leaves the unit room up to column 78 only.
TEST_F(Physics2Screen, RotationalInertiaUnitStopsAtTheScreenArea) {
    screenlib::write_text(21, 79, text, "|");
    for (int i = 0; i < 4; ++i) host.extended(SCAN_UP);
    host.key(ENTER);                // solid sphere
    host.keys("2").key(ENTER);      // mass
    host.keys("0.125").key(ENTER);  // outside radius
    host.mark("radius typed").key(ESC);
    run(veltrane::run_rotational_inertia_menu);

    // The number starts in column 68 and "0.125 meters" would need 12 cells, but only 11 remain
    // before column 79. The last letter is cut and the frame mark survives.
    expect_text("radius typed", 21, 68, "0.125 meter|");
}

// The outside radius at (21,68) has eleven cells before the frame: ten
// digits, and the cursor waits on the eleventh.
TEST_F(Physics2Screen, RotationalInertiaRadiusFieldStopsLeftOfTheFrame) {
    screenlib::write_text(21, 79, text, "|");
    for (int i = 0; i < 4; ++i) host.extended(SCAN_UP);
    host.key(ENTER);                                            // solid sphere
    host.keys("2").key(ENTER);                                  // mass
    // Twelve digits are typed and the field holds ten, so the final 1 and 2 are ignored and do not
    // push the others along.
    host.keys("123456789012").mark("radius typed").key(ENTER);  // outside radius
    host.mark("inertia").key(ESC);
    run(veltrane::run_rotational_inertia_menu);

    expect_text("radius typed", 21, 68, "1234567890 |");
    // After ten digits only column 78 is free, so of the unit nothing but its leading blank fits.
    expect_text("inertia", 21, 68, "1234567890 |");
    // I = 2/5 m r² of the radius the field shows: 0.4 * 2 * 1234567890².
    expect_text("inertia", 11, 64, " 1.219e+018", text);
}

// With no inertia computed the save stores 0. Register 3 starts at 7 so that this write can be
// seen.
TEST_F(Physics2Screen, RotationalInertiaSaveAsksOnAClearMessageLine) {
    solver::register_bank[2] = 7.0;
    // This message fills columns 14 to 61 of the line on which the save prompt appears, so a
    // prompt written over it without clearing would leave its tail.
    screenlib::show_message("The selections with the '*' have an INFO Screen.", text, 0);
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // save
    host.keys("2").key(ENTER);                                // the mass, asked first
    host.mark("register asked").keys("3").key(ENTER);         // register 3
    host.key(ESC);
    run(veltrane::run_rotational_inertia_menu);

    expect_text("register asked", 23, 14, "Register Number for save :", text);
    // The prompt is 26 characters long and ends in column 39; the rest of the line, columns 40 to
    // 78, must be empty for the typed register number.
    expect_blank("register asked", 23, 40, 39);
    EXPECT_DOUBLE_EQ(solver::register_bank[2], 0.0);
}

TEST_F(Physics2Screen, ModuleMenuRunsItsScreensAndLeaves) {
    host.mark("module menu").key(ENTER);      // Kinematics - Eq #1
    host.mark("kinematics menu").key(ESC);    // out of its menu
    host.mark("module menu again").key(ESC);  // out of the module
    veltrane::run_physics_level2_menu();
    // The menu is called directly, so the test checks for itself that it consumed every queued key
    // and did not return early.
    EXPECT_EQ(host.pending(), 0u);

    const pc::Page& menu = at_mark("module menu");
    expect_on(menu, 4, 29, "> PHYSICS - LEVEL 2 <", section);
    expect_on(menu, 23, 14, "The selections with the '*' have an INFO Screen.", text);
    // Character 201 of code page 437 is the double-line upper left corner, here the corner of the
    // menu box.
    EXPECT_EQ(menu.at(7, 9).ch, 201);
    // Two entries are expected on the same row, which shows that the menu is laid out in columns.
    std::string first_row = text_on(menu, 8, 9, 70);
    EXPECT_NE(first_row.find("*Kinematics - Eq #1"), std::string::npos);
    EXPECT_NE(first_row.find("*Kinematics - Eq #2"), std::string::npos);
    EXPECT_NE(text_on(menu, 7, 9, 70).find("Select Formula Option"), std::string::npos);
    EXPECT_NE(text_on(menu, 15, 9, 70).find(" Conversion Utility"), std::string::npos);
    expect_text("kinematics menu", 6, 10, "Translational Physics - Equation #1", box);
    // Escape inside a formula screen returns to the module menu, which has to be drawn again over
    // the cleared area. It takes a second Escape to leave the module.
    EXPECT_EQ(at_mark("module menu again").at(7, 9).ch, 201);
    EXPECT_EQ(veltrane::physics_level2_choice, 0);
    EXPECT_EQ(text_at(1, 15, 12), "≡ VELTRANE ≡"_cp437);
}

// Each row gives a name, a screen and the keys that should end it, from a menu, an exit entry or a
// prompt halfway through the inputs. A new way out of a screen belongs in this table.
TEST_F(Physics2Screen, EscAndF1LeaveWithTheWorkAreaClear) {
    auto esc = [](auto& h) { h.key(ESC); };
    const LeaveCase cases[] = {
        {"eq1 menu", veltrane::solve_kinematics_eq1, esc},
        {"eq1 exit item", veltrane::solve_kinematics_eq1,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"eq1 acceleration", veltrane::solve_kinematics_eq1,
         [](auto& h) {
             // Esc ends the acceleration field with its number; the next one leaves.
             h.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);
             // The 1 is the initial velocity, so the first Escape arrives at the acceleration
             // field.
             h.keys("1").key(ENTER).key(ESC).key(ESC);
         }},
        {"eq2 F1 at Vo", veltrane::solve_kinematics_eq2,
         [](auto& h) { h.key(ENTER).keys("1").key(ENTER).extended(SCAN_F1); }},
        {"projectile velocity", veltrane::solve_projectile_range, esc},
        {"projectile gravity", veltrane::solve_projectile_range,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"projectile F1 at the angle", veltrane::solve_projectile_range,
         [](auto& h) { h.keys("1").key(ENTER).key(ENTER).extended(SCAN_F1); }},
        {"doppler", veltrane::solve_doppler_shift, esc},
        {"drag density", veltrane::solve_drag_force,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"drag coefficient", veltrane::solve_drag_force,
         [](auto& h) { h.keys("1").key(ENTER).key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"mechanical gravity", veltrane::solve_mechanical_energy,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"potential", veltrane::solve_potential_energy, esc},
        {"spring", veltrane::solve_spring_work, esc},
        {"acceleration work", veltrane::solve_acceleration_work, esc},
        {"gravitational", veltrane::solve_gravitational_force, esc},
        {"kinetic menu", veltrane::solve_kinetic_energy, esc},
        {"kinetic exit item", veltrane::solve_kinetic_energy,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"centre count", veltrane::solve_centre_of_mass, esc},
        {"centre mass", veltrane::solve_centre_of_mass,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"angular menu", veltrane::solve_angular_frequency, esc},
        {"inertia menu", veltrane::run_rotational_inertia_menu, esc},
        {"inertia mass", veltrane::run_rotational_inertia_menu,
         [](auto& h) { h.key(ENTER).key(ESC); }},
        {"inertia radius", veltrane::run_rotational_inertia_menu,
         [](auto& h) {
             // Four steps up select the solid sphere; after its mass of 1, Escape is pressed at
             // the radius.
             for (int i = 0; i < 4; ++i) h.extended(SCAN_UP);
             h.key(ENTER).keys("1").key(ENTER).key(ESC);
         }},
    };
    expect_each_leaves_work_area_clear(cases);
}

// On these two screens F1 at an input also leaves, but the texts stay, unlike equation 2 and the
// projectile in the table above, which leave a clear work area.
TEST_F(Physics2Screen, F1AtAPromptWithoutInformationLeavesTheTexts) {
    host.key(ENTER).keys("1").key(ENTER).extended(SCAN_F1);  // eq1: F1 at the initial velocity
    run(veltrane::solve_kinematics_eq1);
    // Reads the live page, not a mark, because the point is what remains after the screen has
    // returned.
    EXPECT_EQ(text_at(6, 10, 35), "Translational Physics - Equation #1");
    EXPECT_EQ(text_at(9, 10, 38), "Enter time in seconds            : 1 s");
    EXPECT_EQ(text_at(10, 10, 34), "Enter Initial Velocity   (m/s)   :");

    // The first run has used up its keys, so this F1 is the only one waiting for the second
    // screen.
    host.extended(SCAN_F1);  // mechanical energy: F1 at the mass
    run(veltrane::solve_mechanical_energy);
    EXPECT_EQ(text_at(10, 10, 31), "Enter Mass      (kg)          :");
}

}  // namespace
