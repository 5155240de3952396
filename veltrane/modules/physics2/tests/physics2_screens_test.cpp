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

const std::string divide_by_zero = "Divide by Zero error - Calculation aborted";

using Physics2Screen = ModuleScreenTest;

TEST_F(Physics2Screen, KinematicsOneSolvesForTimeWithTheDefaultAcceleration) {
    solver::register_bank[2] = 10.0;
    host.extended(SCAN_F1).key(' ');  // 0-1: information
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 2-5: time
    host.keys("0").key(ENTER);                                                    // 6-7: Vo
    host.key(ENTER);                                // 8: empty acceleration
    host.key(ENTER).keys("3").key(ENTER);           // 9-11: Vf from register 3
    host.keys("s").keys("5").key(ENTER).keys("x");  // 12-15
    run(veltrane::solve_kinematics_eq1);

    expect_text(0, 23, 14, "Press F1 for information on Motion with da/dt = 0.", box);
    expect_text(0, 6, 10, "Translational Physics - Equation #1", box);
    expect_box_at(0, 5, 50);
    expect_text(0, 6, 52, "Final Velocity", highlight);
    expect_text(1, 7, 8, "MOTION WITH CONSTANT ACCELERATION - This function is one of", text);

    expect_text(6, 6, 52, "SOLVE FOR TIME", box);
    expect_blank(6, 9, 10, 40);  // the time is not asked
    expect_text(6, 10, 10, "Enter Initial Velocity   (m/s)   :", text);
    expect_blank(6, 23, 14, 60);
    expect_text(8, 11, 10, "Enter acceleration (enter = 9.8) :", text);
    expect_text(9, 11, 45, "-9.8 m/s²"_cp437, box);
    expect_text(12, 12, 44, " 10.000 m/s", box);
    expect_text(12, 14, 10, "Time             : -1.020 s", text);
    expect_box_at(12, 19, 10);
    EXPECT_DOUBLE_EQ(solver::register_bank[4], -10 / 9.8);
    expect_work_area_clear();
}

TEST_F(Physics2Screen, KinematicsTwoGivesTwoTimesThenAComplexPair) {
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 0-3: time
    host.keys("10").key(ENTER);                                                   // 4-6: Vo
    host.key(ENTER);                                              // 7: acceleration -9.8
    host.keys("5").key(ENTER);                                    // 8-9: d
    host.keys("n");                                               // 10
    host.key(ENTER);                                              // 11: time again
    host.keys("10").key(ENTER).key(ENTER).keys("10").key(ENTER);  // 12-18
    host.keys("s").keys("2").key(ENTER).keys("x");                // 19-22
    solver::register_bank[1] = 7.0;
    run(veltrane::solve_kinematics_eq2);

    expect_text(0, 7, 10, "Formula :(X-X0) = Vot + 1/2at²"_cp437, box);
    expect_text(4, 6, 52, "SOLVE FOR TIME", box);
    expect_text(10, 14, 10, "Solutions for time", box);
    expect_text(10, 15, 10, "1)   0.88 seconds", text);
    expect_text(10, 16, 10, "2)   1.16 seconds", text);
    expect_text(11, 9, 52, "Time", highlight);
    expect_text(19, 14, 10, "Solutions for time are complex", box);
    expect_text(19, 15, 10, "1)   1.02 + 1.00i ", text);
    expect_text(19, 16, 10, "2)   1.02 - 1.00i ", text);
    // No time is real: nothing but 0 to save.
    EXPECT_EQ(solver::register_bank[1], 0.0);
    expect_work_area_clear();
}

TEST_F(Physics2Screen, ProjectileModifiesOneInputAtATime) {
    host.keys("10").key(ENTER);           // 0-2: v
    host.key(ENTER);                      // 3: empty gravity
    host.keys("45").key(ENTER);           // 4-6: angle
    host.extended(SCAN_DOWN).key(ENTER);  // 7-8: Modify Select, Gravity
    host.keys("-9.8").key(ENTER);         // 9-13
    host.extended(SCAN_F1);               // 14: the same again
    host.key(ESC);                        // 15
    run(veltrane::solve_projectile_range);

    expect_text(0, 5, 15, "* Projectile Motion in a vacuum *", box);
    expect_text(0, 23, 14, "Press F1 for information on Projectile Motion.", box);
    expect_text(0, 9, 10, "Enter Initial Velocity (m/s) :", text);
    expect_blank(3, 23, 14, 60);
    expect_text(3, 9, 41, "10 m/s");
    expect_text(3, 10, 10, "Enter Gravity (ret=9.8 m/s²) :"_cp437, text);
    expect_text(4, 10, 41, "9.8 m/s²"_cp437, box);
    const std::string range = "X Displacement     : 10.204 meters";
    expect_text(7, 14, 10, range, text);
    expect_box_at(7, 10, 55);
    EXPECT_NE(text_on(at_event(7), 10, 55, 24).find("Modify Select"), std::string::npos);
    expect_text(7, 11, 57, "Initial Velocity", highlight);
    expect_blank(9, 10, 41, 20);
    expect_text(9, 11, 41, "45 degrees");  // the angle is not asked again
    expect_text(14, 10, 41, "-9.8 m/s²"_cp437);
    expect_text(14, 14, 10, range, text);
    expect_text(14, 12, 57, "Gravity", highlight);
    expect_text(15, 14, 10, range, text);
    expect_work_area_clear();
}

// v = 1000 m/s gives 1e6 / 9.8 = 102040.8 m, v = 10 m/s then 100 / 9.8 =
// 10.204 m: nothing of the longer line may stay after the shorter.
TEST_F(Physics2Screen, ProjectileShorterRangeLeavesNoTailOfTheLonger) {
    host.keys("1000").key(ENTER);  // 0-4: v
    host.key(ENTER);               // 5: empty gravity
    host.keys("45").key(ENTER);    // 6-8: angle
    host.key(ENTER);               // 9: Modify Select, Initial Velocity
    host.keys("10").key(ENTER);    // 10-12
    host.key(ESC);                 // 13
    run(veltrane::solve_projectile_range);

    expect_text(9, 14, 10, "X Displacement     : 1.020e+005 meters", text);
    const std::string range = "X Displacement     : 10.204 meters";
    // Up to the Modify Select box at column 55.
    expect_text(13, 14, 10, range + std::string(45 - range.size(), ' '), text);
}

TEST_F(Physics2Screen, DopplerShowsBothFrequencies) {
    host.extended(SCAN_F1).key(' ');       // 0-1: information above the detector speed
    host.keys("10").key(ENTER);            // 2-4
    host.key(ENTER).keys("1").key(ENTER);  // 5-7: source speed from register 1
    host.keys("1000").key(ENTER);          // 8-12
    host.keys("x");                        // 13
    run(veltrane::solve_doppler_shift);

    // Centred: column (80 - 16) / 2 + 1.
    expect_text(0, 5, 33, "█ Dopler Shift █"_cp437, box);
    expect_text(0, 23, 14, "Press F1 for information on Dopler Shift.", box);
    EXPECT_NE(text_on(at_event(1), 5, 0, 80).find("Information on Dopler Shift"),
              std::string::npos);
    expect_text(5, 9, 5, "Enter source speed  (m/s)      :", text);
    expect_text(8, 9, 37, " 0.000e+000 m/s", box);
    expect_text(13, 12, 5, "Observed Frequency - Object/Source moving away   :  970.845 Hz", text);
    expect_text(13, 13, 5, "Observed Frequency - Object/Source moving toward :  1.029e+003 Hz",
                text);
    expect_work_area_clear();
}

TEST_F(Physics2Screen, DragTakesADensityFromTheMenuAndRefusesACoefficientAboveOne) {
    host.keys("10").key(ENTER);   // 0-2: V
    host.key(ENTER);              // 3: air
    host.keys("2").key(ENTER);    // 4-5: A
    host.keys("1.2").key(ENTER);  // 6-9: C refused
    host.keys(".5").key(ENTER);   // 10-12
    host.keys("n");               // 13
    host.keys("0").key(ENTER);    // 14-15: V
    host.extended(SCAN_F1);       // 16: the density as it was
    host.keys("1").key(ENTER);    // 17-18
    host.keys("1").key(ENTER);    // 19-20: C = 1 is taken
    host.keys("x");               // 21
    run(veltrane::solve_drag_force);

    expect_text(0, 7, 10, "   D=½*C*p*A*V²"_cp437, box);
    expect_box_at(3, 5, 50);
    EXPECT_NE(text_on(at_event(3), 5, 50, 29).find("Select Density"), std::string::npos);
    expect_text(3, 6, 52, "Density of Air (20°C)"_cp437, highlight);
    expect_text(4, 13, 10, "Enter Density   (kg/m cubed)   :", text);
    expect_text(4, 13, 42, " 1.204 kg/m cubed", box);
    expect_blank(4, 6, 50, 28);  // the menu is gone
    expect_text(10, 23, 14, "0 < p < 1.0 must be true - reenter data.", error);
    expect_blank(13, 23, 14, 60);
    expect_text(13, 17, 10, "The Drag Force is : 60.200 N", text);
    expect_text(17, 13, 42, " 1.204 kg/m cubed", box);
    expect_text(21, 17, 10, "The Drag Force is 0 Newtons.  ", box);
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
    struct Case {
        const char* what;
        void (*screen)();
        std::function<void(WatchingHost&)> keys;  // up to the closing menu
        std::vector<Text> shown;
    };
    const Case cases[] = {
        {"mechanical energy",
         veltrane::solve_mechanical_energy,
         [](auto& h) {
             h.keys("2").key(ENTER).key(ENTER).keys("10").key(ENTER).keys("3").key(ENTER);
         },
         {{6, 24, "Calculation of Mechanical Energy.", box},
          {11, 42, "9.8 m/s²"_cp437, box},
          {15, 10, "Mechanical Energy : 205.000 Joules", box}}},
        {"gravitational",
         veltrane::solve_gravitational_force,
         [](auto& h) {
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
    solver::register_bank[1] = 1000.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        host.seen.clear();
        k.keys(host);
        host.keys("x");
        run(k.screen);
        for (const Text& t : k.shown) expect_on(last_event(), t.row, t.col, t.text, t.attr);
        expect_work_area_clear();
    }
}

TEST_F(Physics2Screen, GravitationalWithNoDistanceShowsNoEarlierForce) {
    host.keys("1").key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER);  // 0-5
    host.keys("n");                                                       // 6
    host.keys("1").key(ENTER).keys("1").key(ENTER).keys("0").key(ENTER);  // 7-12
    host.key(' ');                                                        // 13: the box
    host.keys("s").keys("9").key(ENTER).keys("x");                        // 14-17
    solver::register_bank[8] = 5.0;
    run(veltrane::solve_gravitational_force);
    expect_text(6, 14, 10, "Gravitational Force  : 6.670e-011 N");
    expect_blank(7, 14, 10, 40);
    expect_text(13, 2, 19, divide_by_zero, error);
    expect_blank(14, 14, 10, 40);
    EXPECT_EQ(solver::register_bank[8], 0.0);
}

TEST_F(Physics2Screen, KineticEnergyNothingThenVelocityThenNoRealVelocity) {
    host.extended(SCAN_F1);                                   // 0: no variable
    host.keys("2").key(ENTER).keys("3").key(ENTER);           // 1-4: m, v
    host.keys("9").key(ENTER);                                // 5-6: K
    host.keys("n");                                           // 7
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 8-10: velocity
    host.keys("2").key(ENTER).keys("100").key(ENTER);         // 11-16
    host.keys("n");                                           // 17
    host.key(ENTER);                                          // 18: velocity again
    host.keys("2").key(ENTER).keys("-1").key(ENTER);          // 19-23
    host.key(' ');                                            // 24: the domain box
    host.keys("x");                                           // 25
    run(veltrane::solve_kinetic_energy);

    expect_text(0, 5, 10, "Kinetic Energy Solver", box);
    EXPECT_NE(text_on(at_event(0), 5, 50, 29).find("Solve Var"), std::string::npos);
    expect_blank(1, 5, 49, 30);  // no label box
    expect_text(1, 10, 10, "Enter Mass         (k/g) :", text);
    for (int row = 14; row <= 17; ++row) expect_blank(7, row, 10, 40);
    expect_text(11, 7, 52, "SOLVE FOR VELOCITY", box);
    expect_blank(11, 11, 10, 40);
    expect_text(17, 14, 10, "Velocity  : 10.000 m/s", text);
    expect_text(24, 11, 19, "Domain or Overflow Error");
    expect_blank(25, 14, 10, 40);
    expect_work_area_clear();
}

TEST_F(Physics2Screen, AngularFrequencyWithItsPeriodThenMassWithoutFrequency) {
    solver::register_bank[3] = 2.0;
    host.key(ENTER);                                          // 0: angular frequency
    host.keys("200").key(ENTER);                              // 1-4: k
    host.key(ENTER).keys("4").key(ENTER);                     // 5-7: m from register 4
    host.keys("n");                                           // 8
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 9-11: mass
    host.keys("0").key(ENTER).keys("5").key(ENTER);           // 12-15
    host.key(' ');                                            // 16: the divide-by-zero box
    host.keys("x");                                           // 17
    run(veltrane::solve_angular_frequency);

    expect_text(0, 6, 5, "Formula used is: w=√(k/m)"_cp437, box);
    expect_text(1, 7, 49, "SOLVE FOR ANGULAR FREQUENCY", box);
    expect_text(1, 10, 10, "Spring Constant        (N/m)  :", text);
    expect_text(8, 14, 10, "Angular Frequency  : 10.000 rad/sec", box);
    expect_text(8, 16, 10, "Period  T: 0.628 sec", box);
    expect_text(12, 7, 52, "SOLVE FOR MASS", box);
    expect_text(16, 2, 19, divide_by_zero, error);
    expect_blank(17, 14, 10, 40);
    expect_blank(17, 16, 10, 40);
    expect_work_area_clear();
}

TEST_F(Physics2Screen, CentreOfMassOfTwoParticlesThenOfNoMass) {
    host.keys("2").key(ENTER);                                             // 0-1
    host.keys("1").key(ENTER).keys("0").key(ENTER).keys("0").key(ENTER);   // 2-7
    host.keys("3").key(ENTER).keys("4").key(ENTER).keys("8").key(ENTER);   // 8-13
    host.keys("y");                                                        // 14
    host.keys("1").key(ENTER).keys("0").key(ENTER).key(ENTER).key(ENTER);  // 15-20
    host.key(' ');                                                         // 21: the error
    host.keys("y");                                                        // 22
    host.key(ENTER);                                                       // 23: no particles
    run(veltrane::solve_centre_of_mass);

    expect_text(0, 8, 5, "Number of particles :", box);
    expect_text(2, 10, 5, "Enter Mass 1 >", text);
    expect_text(4, 10, 29, "X Distance >", box);
    expect_text(8, 11, 5, "Enter Mass 2 >", text);
    expect_text(14, 19, 6, "Center of mass : (3.0000,6.0000)", text);
    expect_text(14, 20, 6, "Mass total     : 4.000 kg", text);
    expect_text(14, 19, 48, "Sum of X   : 12.000 meters", text);
    expect_text(14, 20, 48, "Sum of Y   : 24.000 meters", text);
    expect_text(14, 23, 14, "Press 'y' to do another calc", box);
    expect_blank(15, 11, 5, 60);
    expect_text(21, 23, 14, "Error - The mass total is zero !", error);
    expect_blank(21, 19, 6, 70);
    expect_work_area_clear();
}

TEST_F(Physics2Screen, RotationalInertiaOfASphereMovedAndSaved) {
    host.extended(SCAN_DOWN).key(ENTER).key(' ');          // 0-2: parallel axis, no inertia yet
    for (int i = 0; i < 5; ++i) host.extended(SCAN_UP);    // 3-7
    host.key(ENTER);                                       // 8: solid sphere
    host.keys("10").key(ENTER);                            // 9-11: mass
    host.keys(".1").key(ENTER);                            // 12-14: radius
    for (int i = 0; i < 5; ++i) host.extended(SCAN_DOWN);  // 15-19
    host.key(ENTER).keys("1").key(ENTER);                  // 20-22: parallel axis, d = 1
    host.extended(SCAN_DOWN).key(ENTER);                   // 23-24: save
    host.keys("3").key(ENTER);                             // 25-26
    host.extended(SCAN_UP).extended(SCAN_UP).key(ENTER);   // 27-29: change mass
    host.keys("5").key(ENTER);                             // 30-31
    host.key(ESC);                                         // 32
    run(veltrane::run_rotational_inertia_menu);

    expect_box_at(0, 5, 5);
    EXPECT_NE(text_on(at_event(0), 5, 5, 50).find("Rotational Inertia Menu"), std::string::npos);
    expect_text(0, 16, 7, "Change mass of object", highlight);
    expect_text(2, 23, 14, "No Inertia value available - press any key.", error);
    expect_blank(3, 23, 14, 60);
    expect_text(9, 21, 5, "Enter mass of object (kg) :", text);
    expect_blank(12, 21, 5, 30);
    expect_text(12, 21, 41, "Enter outside radius (m)  :", text);
    expect_text(15, 6, 65, "> MASS <", box);
    expect_text(15, 7, 64, " 10.000", text);
    expect_text(15, 10, 64, "> Inertia <", box);
    expect_text(15, 11, 64, " 0.040", text);
    expect_text(21, 21, 5, "Enter perpendicular distance (m) :", text);
    expect_text(23, 11, 64, " 10.040", text);
    expect_text(27, 23, 14, "Number stored in register #3");
    EXPECT_DOUBLE_EQ(solver::register_bank[2], 10.04);
    // The shorter mass keeps no digit of the longer one.
    expect_text(32, 7, 64, " 5.000 ", text);
    expect_text(32, 11, 64, " 10.040", text);
    expect_work_area_clear();
    EXPECT_TRUE(blank(23, 14, 64));
    EXPECT_EQ(veltrane::inertia_menu_choice, 0);
}

// The unit goes right after the typed number, not after the next text on the
// row: the outside radius's label, or the frame in column 79.
TEST_F(Physics2Screen, RotationalInertiaUnitsFollowTheTypedNumbers) {
    screenlib::write_text(21, 79, text, "|");
    for (int i = 0; i < 9; ++i) host.extended(SCAN_UP);  // 0-8
    host.key(ENTER);                                     // 9: annular cylinder
    host.keys("2").key(ENTER);                           // 10-11: mass
    host.keys("1").key(ENTER);                           // 12-13: outside radius
    host.keys("2").key(ENTER);                           // 14-15: inside radius
    host.key(ESC);                                       // 16
    run(veltrane::run_rotational_inertia_menu);

    expect_text(14, 21, 41, "Enter outside radius (m)  :1 meters", text);
    expect_text(16, 21, 5, "Enter inside radius  (m)  : 2 meters", text);
    expect_text(16, 21, 41, "Enter outside radius (m)  :1 meters", text);
    expect_text(16, 11, 64, " 5.000", text);
}

// A longer number leaves the unit room up to column 78 only.
TEST_F(Physics2Screen, RotationalInertiaUnitStopsAtTheScreenArea) {
    screenlib::write_text(21, 79, text, "|");
    for (int i = 0; i < 4; ++i) host.extended(SCAN_UP);  // 0-3
    host.key(ENTER);                                     // 4: solid sphere
    host.keys("2").key(ENTER);                           // 5-6: mass
    host.keys("0.125").key(ENTER);                       // 7-12: outside radius
    host.key(ESC);                                       // 13
    run(veltrane::run_rotational_inertia_menu);

    expect_text(13, 21, 68, "0.125 meter|");
}

TEST_F(Physics2Screen, RotationalInertiaSaveAsksOnAClearMessageLine) {
    solver::register_bank[2] = 7.0;
    screenlib::show_message("The selections with the '*' have an INFO Screen.", text, 0);
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 0-2: save
    host.keys("2").key(ENTER);                                // 3-4: the mass, asked first
    host.keys("3").key(ENTER);                                // 5-6: register 3
    host.key(ESC);                                            // 7
    run(veltrane::run_rotational_inertia_menu);

    expect_text(5, 23, 14, "Register Number for save :", text);
    expect_blank(5, 23, 40, 39);
    EXPECT_DOUBLE_EQ(solver::register_bank[2], 0.0);
}

TEST_F(Physics2Screen, ModuleMenuRunsItsScreensAndLeaves) {
    host.key(ENTER);  // 0: Kinematics - Eq #1
    host.key(ESC);    // 1: out of its menu
    host.key(ESC);    // 2: out of the module
    veltrane::run_physics_level2_menu();
    EXPECT_EQ(host.pending(), 0u);

    const pc::Page& menu = at_event(0);
    expect_on(menu, 4, 29, "> PHYSICS - LEVEL 2 <", section);
    expect_on(menu, 23, 14, "The selections with the '*' have an INFO Screen.", text);
    EXPECT_EQ(menu.at(7, 9).ch, 201);
    std::string first_row = text_on(menu, 8, 9, 70);
    EXPECT_NE(first_row.find("*Kinematics - Eq #1"), std::string::npos);
    EXPECT_NE(first_row.find("*Kinematics - Eq #2"), std::string::npos);
    EXPECT_NE(text_on(menu, 7, 9, 70).find("Select Formula Option"), std::string::npos);
    EXPECT_NE(text_on(menu, 15, 9, 70).find(" Conversion Utility"), std::string::npos);
    expect_text(1, 6, 10, "Translational Physics - Equation #1", box);
    EXPECT_EQ(at_event(2).at(7, 9).ch, 201);
    EXPECT_EQ(veltrane::physics_level2_choice, 0);
    EXPECT_EQ(text_at(1, 15, 12), "≡ VELTRANE ≡"_cp437);
}

TEST_F(Physics2Screen, EscAndF1LeaveWithTheWorkAreaClear) {
    using Script = std::function<void(WatchingHost&)>;
    struct Case {
        const char* what;
        void (*screen)();
        Script keys;
    };
    auto esc = [](auto& h) { h.key(ESC); };
    const Case cases[] = {
        {"eq1 menu", veltrane::solve_kinematics_eq1, esc},
        {"eq1 exit item", veltrane::solve_kinematics_eq1,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"eq1 acceleration", veltrane::solve_kinematics_eq1,
         [](auto& h) {
             // Esc ends the acceleration field with its number; the next one leaves.
             h.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);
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
             for (int i = 0; i < 4; ++i) h.extended(SCAN_UP);
             h.key(ENTER).keys("1").key(ENTER).key(ESC);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fill_screen(5, 21);
        k.keys(host);
        run(k.screen);
        expect_work_area_clear();
    }
}

TEST_F(Physics2Screen, F1AtAPromptWithoutInformationLeavesTheTexts) {
    host.key(ENTER).keys("1").key(ENTER).extended(SCAN_F1);  // eq1: F1 at the initial velocity
    run(veltrane::solve_kinematics_eq1);
    EXPECT_EQ(text_at(6, 10, 35), "Translational Physics - Equation #1");
    EXPECT_EQ(text_at(9, 10, 38), "Enter time in seconds            : 1 s");
    EXPECT_EQ(text_at(10, 10, 34), "Enter Initial Velocity   (m/s)   :");

    host.extended(SCAN_F1);  // mechanical energy: F1 at the mass
    run(veltrane::solve_mechanical_energy);
    EXPECT_EQ(text_at(10, 10, 31), "Enter Mass      (kg)          :");
}

}  // namespace
