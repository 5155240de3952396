#include <functional>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/physics1/physics1.h"
#include "veltrane/tests/support/module_screen_test.h"

namespace {

using namespace pc::literals;
using pc::headless::text_at;

using namespace pc::key;

class Physics1Screen : public ModuleScreenTest {};

TEST_F(Physics1Screen, NewtonForceWithGravityThenAccelerationFromForceAndMass) {
    host.extended(SCAN_F1).key(' ');      // 0-1: information from the menu
    host.key(ENTER);                      // 2: force
    host.extended(SCAN_F1).key(' ');      // 3-4: information from the mass prompt
    host.keys("2").key(ENTER);            // 5-6: mass
    host.key(ENTER);                      // 7: empty acceleration
    host.keys("s").keys("5").key(ENTER);  // 8-10: save to register 5
    host.keys("n");                       // 11
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 12-14: acceleration
    host.keys("4").key(ENTER);                                // 15-16: mass
    host.keys("10").key(ENTER);                               // 17-19: force
    host.keys("x");                                           // 20
    run(veltrane::solve_newtons_second_law);

    expect_text(0, 23, 14, "Press F1 for information on Newtons Second Law.", box);
    expect_text(0, 5, 10, "Newtons Second Law -> F = ma", box);
    expect_text(0, 6, 10, "Force = Mass times Acceleration", box);
    expect_box_at(0, 5, 49);
    expect_text(0, 6, 51, "Force", highlight);
    expect_text(0, 8, 51, "Acceleration");

    // Longest line 60: the box is centred at column (79 - 60) / 2 = 9.
    expect_box_at(1, 6, 9);
    expect_text(1, 6, 24, "Information on Newtons Second Law ", highlight);
    expect_text(1, 7, 11, "NEWTONS SECOND LAW is really a vector equation ΣF = ma"_cp437, text);

    expect_box_at(3, 6, 49);
    expect_text(3, 7, 51, "SOLVE FOR FORCE", box);
    expect_text(3, 10, 10, "Enter Mass    (Kilograms):", text);
    expect_box_at(4, 6, 9);

    expect_text(7, 10, 37, "2", box);
    expect_text(7, 10, 38, " kg", text);
    expect_text(7, 11, 10, "Enter acceleration (9.8) :", text);

    expect_text(8, 11, 37, "-9.8 m/s²"_cp437, box);
    expect_blank(8, 12, 10, 26);
    expect_text(8, 14, 10, "Force        : -19.600 Newtons", text);
    expect_box_at(8, 19, 10);
    expect_text(11, 23, 14, "Number stored in register #5");
    EXPECT_DOUBLE_EQ(solver::register_bank[4], -19.6);

    expect_text(12, 6, 51, "Force", highlight);
    expect_blank(12, 14, 10, 30);
    expect_text(15, 7, 50, "SOLVE FOR ACCELERATION", box);
    expect_text(17, 12, 10, "Enter Force   (Newtons)  :");
    expect_blank(20, 11, 10, 26);
    expect_text(20, 14, 10, "Acceleration : 2.500 m/s²"_cp437, text);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, NewtonMassWithNoAccelerationSavesZero) {
    solver::register_bank[2] = 12.0;
    solver::register_bank[0] = 99.0;
    host.extended(SCAN_DOWN).key(ENTER);            // 0-1: mass
    host.keys("0").key(ENTER);                      // 2-3: acceleration typed as 0
    host.key(ENTER).keys("3").key(ENTER);           // 4-6: force from register 3
    host.key(' ');                                  // 7: the divide-by-zero box
    host.keys("s").keys("1").key(ENTER).keys("x");  // 8-11
    run(veltrane::solve_newtons_second_law);

    expect_text(2, 7, 49, "SOLVE FOR MASS", box);
    expect_blank(2, 10, 10, 26);
    expect_text(5, 23, 14, "Enter Register number to retrieve :");
    expect_text(7, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_text(8, 11, 37, "0 m/s²"_cp437);
    expect_text(8, 12, 36, " 12.000 N", box);
    expect_blank(8, 17, 10, 30);
    EXPECT_EQ(solver::register_bank[0], 0.0);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, MomentumVelocityWithRecallAndInformationAtAPrompt) {
    solver::register_bank[1] = 3.0;
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 0-2: velocity
    host.key(ENTER).keys("2").key(ENTER);                     // 3-5: mass from register 2
    host.extended(SCAN_F1).key(' ');                          // 6-7
    host.keys("12").key(ENTER);                               // 8-10: momentum
    host.keys("n");                                           // 11
    host.key(ESC);                                            // 12
    run(veltrane::solve_momentum);

    expect_text(0, 5, 10, "Simple Momentum   --> P = mv", box);
    expect_text(0, 23, 14, "Press F1 for information on Momentum.", box);
    EXPECT_NE(text_on(at_event(0), 5, 49, 30).find("Select"), std::string::npos);
    expect_text(3, 7, 51, "SOLVE FOR VELOCITY", box);
    expect_text(3, 10, 10, "Enter Mass    (Kilograms) :", text);
    expect_text(6, 10, 37, " 3.000 kg", box);
    expect_blank(6, 11, 10, 27);
    expect_text(6, 12, 10, "Enter momentum (kg · m/s) :"_cp437);
    expect_box_at(7, 6, 8);
    expect_text(7, 7, 10, "MOMENTUM is a very powerful concept in physics. Conservation");
    expect_text(8, 23, 14, "Press F1 for Information on Momentum .");
    EXPECT_NE(at_event(8).at(6, 8).ch, 201);
    expect_text(11, 12, 38, "12 kg·m/s"_cp437);
    expect_text(11, 14, 10, "Velocity         : 4.000 m/s", text);
    expect_blank(11, 17, 10, 30);
    expect_text(12, 8, 51, "Velocity", highlight);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, HookeDistanceThenForce) {
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 0-2: distance
    host.keys("10").key(ENTER);                               // 3-5: force
    host.keys("5").key(ENTER);                                // 6-7: spring constant
    host.keys("n");                                           // 8
    host.extended(SCAN_UP).extended(SCAN_UP).key(ENTER);      // 9-11: force
    host.keys("5").key(ENTER);                                // 12-13
    host.keys("2").key(ENTER);                                // 14-15
    host.keys("x");                                           // 16
    run(veltrane::solve_hookes_law);

    expect_text(0, 5, 10, "This function solves Hooke's Law :", box);
    expect_text(0, 6, 10, "F = -kx", box);
    expect_text(0, 23, 14, "Press F1 for information on Hooke's Law.");
    expect_box_at(0, 6, 49);
    expect_box_at(3, 5, 49);
    expect_text(3, 6, 51, "SOLVE FOR DISTANCE", box);
    expect_text(3, 9, 10, "Enter Force         (Newtons)    :");
    expect_text(6, 10, 10, "Spring Constant         (N/m)    :");
    expect_blank(8, 11, 10, 34);
    expect_text(8, 14, 10, "Distance         : -2.000 meters", text);
    expect_text(9, 9, 51, "Distance", highlight);
    expect_text(12, 6, 52, "SOLVE FOR FORCE", box);
    expect_blank(12, 9, 10, 34);
    expect_text(16, 14, 10, "Force            : -10.000 Newtons", box);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, WaveNumbersThenNoWavelength) {
    host.extended(SCAN_F1).key(' ');  // 0-1
    host.keys("0.5").key(ENTER);      // 2-5
    host.keys("y");                   // 6
    host.keys("0").key(ENTER);        // 7-8
    host.key(' ');                    // 9: the divide-by-zero box
    host.keys("n");                   // 10
    run(veltrane::solve_wave_numbers);

    // Centred: column (80 - 30) / 2 + 1.
    expect_text(0, 5, 26, "█ Traveling Sinusoidal Waves █"_cp437, box);
    expect_text(0, 23, 14, "Press F1 for information on Traveling Waves.");
    expect_text(0, 8, 5, "Enter wavelength (meters) :", text);
    expect_box_at(1, 6, 7);
    expect_text(1, 9, 9, "traveling to the right (+x; note the minus sign). If the wave is");

    expect_text(6, 10, 5, "Wave Number             1/lambda = 2.000 m^-1", box);
    expect_text(6, 11, 5, "Angular Wave Number   2*π/lambda = 12.566 radian/meter"_cp437, box);
    expect_text(6, 12, 5, "Frequency               c/lambda = 5.996e+008 cycles/sec", box);
    expect_text(6, 13, 5, "Period                  lambda/c = 1.668e-009 seconds", box);
    expect_text(6, 23, 14, "Press 'y' to do another calc or (n) to return to previous menu.", box);
    for (int row = 10; row <= 13; ++row) expect_blank(7, row, 5, 60);
    expect_text(9, 2, 19, "Divide by Zero error - Calculation aborted");
    for (int row = 10; row <= 13; ++row) expect_blank(10, row, 5, 60);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, StringWaveFromTheStringThenATypedDensityThenNoRealVelocity) {
    solver::register_bank[3] = 0.01;
    host.extended(SCAN_F1).key(' ');       // 0-1: information above the tension
    host.keys("100").key(ENTER);           // 2-5
    host.extended(SCAN_F1).key(' ');       // 6-7: information above the density
    host.keys("0").key(ENTER);             // 8-9
    host.keys("2").key(ENTER);             // 10-11: length
    host.keys("0.02").key(ENTER);          // 12-16: mass
    host.keys("y");                        // 17
    host.keys("100").key(ENTER);           // 18-21
    host.key(ENTER).keys("4").key(ENTER);  // 22-24: density from register 4
    host.keys("y");                        // 25
    host.keys("-1").key(ENTER);            // 26-28
    host.keys("1").key(ENTER);             // 29-30
    host.key(' ');                         // 31: the domain box
    host.keys("n");                        // 32
    run(veltrane::solve_string_wave_velocity);

    expect_text(0, 6, 25, "█ Wave velocity along a string █"_cp437, text);
    expect_text(0, 23, 14, "Press F1 for information on Wave Velocity.");
    expect_text(0, 8, 5, "Enter String Tension (newtons)       :");
    expect_box_at(1, 5, 8);
    expect_text(6, 10, 5, "(Enter 0 to calc. the linear density", box);
    expect_text(6, 9, 5, "Enter linear density         (kg/m)  :");
    expect_box_at(7, 6, 8);
    expect_text(10, 11, 5, "Enter length of string (meters)      :");
    expect_text(12, 12, 5, "Enter mass of string   (kg)          :");

    expect_text(17, 14, 5, "Wave Velocity     v = √(Ft/u)    = 100.000 m/s"_cp437, text);
    expect_text(17, 15, 5, "Mass of string                   = 0.020 kg", text);
    expect_text(17, 16, 5, "Travel time of pulse             = 0.020 sec", text);

    expect_text(25, 9, 43, " 1.000e-002 kg/m", box);
    expect_blank(25, 11, 5, 50);
    expect_blank(25, 12, 5, 50);
    expect_text(25, 14, 5, "Wave Velocity     v = √(Ft/u)    = 100.000 m/s"_cp437);
    expect_blank(25, 15, 5, 50);
    expect_blank(25, 16, 5, 50);

    expect_text(31, 11, 19, "Domain or Overflow Error");
    for (int row = 14; row <= 16; ++row) expect_blank(32, row, 5, 50);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, CircularMotionNeverShowsAnEarlierResult) {
    solver::register_bank[6] = 5.0;
    host.extended(SCAN_F1).key(' ');       // 0-1
    host.keys("10").key(ENTER);            // 2-4
    host.key(ENTER).keys("7").key(ENTER);  // 5-7: radius from register 7
    host.keys("n");                        // 8
    host.keys("10").key(ENTER);            // 9-11
    host.keys("0").key(ENTER);             // 12-13
    host.key(' ');                         // 14: the divide-by-zero box
    host.keys("n");                        // 15
    host.keys("0").key(ENTER);             // 16-17
    host.keys("5").key(ENTER);             // 18-19
    host.keys("x");                        // 20
    run(veltrane::solve_circular_motion);

    expect_text(0, 5, 27, "█ Uniform Circular Motion █"_cp437, box);
    expect_text(0, 23, 14, "Press F1 for information on Uniform Circular Motion.");
    expect_text(0, 8, 5, "Enter velocity  (m/s)       :");
    expect_box_at(1, 5, 10);
    expect_text(1, 6, 12, "UNIFORM CIRCULAR MOTION (UCM) - A particle that moves under");
    expect_text(5, 9, 5, "Enter radius of arc (meters):");
    expect_blank(5, 23, 14, 60);
    expect_text(8, 9, 34, " 5.000 m", box);
    expect_text(8, 14, 5, "Acceleration   : 20.000 m/s²"_cp437, text);
    expect_box_at(8, 19, 10);
    expect_text(14, 2, 19, "Divide by Zero error - Calculation aborted");
    expect_blank(15, 14, 5, 40);
    expect_text(20, 14, 5, "Acceleration   : 0.000e+000 m/s²"_cp437);
    expect_work_area_clear();
}

TEST_F(Physics1Screen, CircularMotionF1AtTheRadiusLeavesTheScreenAsItIs) {
    host.keys("3").key(ENTER).extended(SCAN_F1);
    run(veltrane::solve_circular_motion);
    EXPECT_EQ(text_at(5, 27, 27), "█ Uniform Circular Motion █"_cp437);
    EXPECT_EQ(text_at(8, 5, 35), "Enter velocity  (m/s)       : 3 m/s");
    EXPECT_EQ(text_at(9, 5, 29), "Enter radius of arc (meters):");
}

TEST_F(Physics1Screen, EscAtEveryStageLeavesWithTheWorkAreaClear) {
    using Script = std::function<void(WatchingHost&)>;
    struct Case {
        const char* what;
        void (*screen)();
        Script keys;
    };
    const Case cases[] = {
        {"newton menu", veltrane::solve_newtons_second_law, [](auto& h) { h.key(ESC); }},
        {"newton exit item", veltrane::solve_newtons_second_law,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"newton mass", veltrane::solve_newtons_second_law, [](auto& h) { h.key(ENTER).key(ESC); }},
        {"newton acceleration", veltrane::solve_newtons_second_law,
         [](auto& h) { h.key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"newton force", veltrane::solve_newtons_second_law,
         [](auto& h) { h.extended(SCAN_DOWN).key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"newton exit", veltrane::solve_newtons_second_law,
         [](auto& h) { h.key(ENTER).keys("1").key(ENTER).key(ENTER).keys("x"); }},
        {"momentum menu", veltrane::solve_momentum, [](auto& h) { h.key(ESC); }},
        {"momentum exit item", veltrane::solve_momentum,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"momentum mass", veltrane::solve_momentum, [](auto& h) { h.key(ENTER).key(ESC); }},
        {"momentum velocity", veltrane::solve_momentum,
         [](auto& h) { h.key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"hooke menu", veltrane::solve_hookes_law, [](auto& h) { h.key(ESC); }},
        {"hooke exit item", veltrane::solve_hookes_law,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"hooke constant", veltrane::solve_hookes_law, [](auto& h) { h.key(ENTER).key(ESC); }},
        {"hooke distance", veltrane::solve_hookes_law,
         [](auto& h) { h.key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"wave numbers", veltrane::solve_wave_numbers, [](auto& h) { h.key(ESC); }},
        {"wave numbers no", veltrane::solve_wave_numbers,
         [](auto& h) { h.keys("1").key(ENTER).keys("n"); }},
        {"string tension", veltrane::solve_string_wave_velocity, [](auto& h) { h.key(ESC); }},
        {"string density", veltrane::solve_string_wave_velocity,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"string length", veltrane::solve_string_wave_velocity,
         [](auto& h) { h.keys("1").key(ENTER).keys("0").key(ENTER).key(ESC); }},
        {"string mass", veltrane::solve_string_wave_velocity,
         [](auto& h) {
             h.keys("1").key(ENTER).keys("0").key(ENTER).keys("1").key(ENTER).key(ESC);
         }},
        {"circular velocity", veltrane::solve_circular_motion, [](auto& h) { h.key(ESC); }},
        {"circular radius", veltrane::solve_circular_motion,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"circular exit", veltrane::solve_circular_motion,
         [](auto& h) { h.keys("1").key(ENTER).keys("1").key(ENTER).keys("x"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fill_screen(5, 21);
        k.keys(host);
        run(k.screen);
        expect_work_area_clear();
    }
}

}  // namespace
