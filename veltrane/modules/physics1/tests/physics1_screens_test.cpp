/*
 * Plays scripted keys into the six solver functions of the module and compares the screens they
 * draw with the expected text, colours and blank cells. A test queues its keys and marks on host,
 * hands one function to run, and then looks up the marked screens by name. The whole script has to
 * be queued before run, and its keys must match the prompts one for one, since a missing or extra
 * key shifts all that follow. Registers are shared through solver::register_bank, which a test
 * fills before the run or reads after it. The last test replaces single scripts by a table of
 * short ones that each leave a screen from a different place.
 */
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

// Adds nothing to the base fixture; the class exists so that GoogleTest groups these tests under
// their own suite name.
class Physics1Screen : public ModuleScreenTest {};

// Two passes in one run: force from mass and an empty acceleration, then acceleration from mass
// and force. The second pass shows whether anything of the first is left on the screen.
TEST_F(Physics1Screen, NewtonForceWithGravityThenAccelerationFromForceAndMass) {
    // A mark names the screen as it stands before the key queued after it, so the order of mark
    // and key decides which screen is kept. F1 is tried at the menu and again at the mass prompt
    // because each opens the box by its own path.
    host.mark("solve-for menu")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');    // information from the menu
    // Enter without moving takes the highlighted first item, Force.
    host.key(ENTER);  // force
    host.mark("mass asked")
        .extended(SCAN_F1)
        .mark("information box again")
        .key(' ');                                             // information from the mass prompt
    host.keys("2").key(ENTER);                                 // mass
    // Enter alone, with no digit typed, is the case under test: the field must fill itself with
    // its default.
    host.mark("acceleration asked").key(ENTER);                // empty acceleration
    // The closing menu takes 's', then the register number and Enter. The function stays in the
    // closing menu after the save, so 'n' is still needed to start another calculation.
    host.mark("force solved").keys("s").keys("5").key(ENTER);  // save to register 5
    host.mark("stored").keys("n");
    // The menu opens on the item used last, here Force, so two steps down reach Acceleration.
    // After a different first choice the same two keys would land elsewhere.
    host.mark("solve-for menu again")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);                                     // acceleration
    host.mark("mass asked again").keys("4").key(ENTER);  // mass
    host.mark("force asked").keys("10").key(ENTER);      // force
    host.mark("acceleration solved").keys("x");
    run(veltrane::solve_newtons_second_law);

    expect_text("solve-for menu", 23, 14, "Press F1 for information on Newtons Second Law.", box);
    expect_text("solve-for menu", 5, 10, "Newtons Second Law -> F = ma", box);
    expect_text("solve-for menu", 6, 10, "Force = Mass times Acceleration", box);
    // The menu box starts at row 5 and its first item, Force, stands one row down at row 6; Mass
    // and Acceleration follow in rows 7 and 8.
    expect_box_at("solve-for menu", 5, 49);
    expect_text("solve-for menu", 6, 51, "Force", highlight);
    expect_text("solve-for menu", 8, 51, "Acceleration");

    // Longest line 60: the box is centred at column (79 - 60) / 2 = 9.
    expect_box_at("information box", 6, 9);
    expect_text("information box", 6, 24, "Information on Newtons Second Law ", highlight);
    expect_text("information box", 7, 11,
                "NEWTONS SECOND LAW is really a vector equation ΣF = ma"_cp437, text);

    // Once a variable is chosen, a smaller heading box takes the place of the menu, one row lower
    // at row 6.
    expect_box_at("mass asked", 6, 49);
    expect_text("mass asked", 7, 51, "SOLVE FOR FORCE", box);
    expect_text("mass asked", 10, 10, "Enter Mass    (Kilograms):", text);
    expect_box_at("information box again", 6, 9);

    // A typed number keeps the form it was typed in, so 2 is shown as "2" and not as "2.000". The
    // unit follows in the text colour, which is why number and unit are checked separately.
    expect_text("acceleration asked", 10, 37, "2", box);
    expect_text("acceleration asked", 10, 38, " kg", text);
    expect_text("acceleration asked", 11, 10, "Enter acceleration (9.8) :", text);

    // The empty entry became -9.8, sign included, and that sign carries into the force: 2 * -9.8 =
    // -19.6.
    expect_text("force solved", 11, 37, "-9.8 m/s²"_cp437, box);
    // The prompts have fixed rows: mass 10, acceleration 11, force 12. The variable being solved
    // for is not asked, so its row stays blank; 26 is the width of the missing label.
    expect_blank("force solved", 12, 10, 26);
    expect_text("force solved", 14, 10, "Force        : -19.600 Newtons", text);
    expect_box_at("force solved", 19, 10);
    expect_text("stored", 23, 14, "Number stored in register #5");
    // Registers are numbered from 1 on the screen and from 0 in the array, so register 5 is
    // element 4. The stored number is the full result, not the text with three decimals.
    EXPECT_DOUBLE_EQ(solver::register_bank[4], -19.6);

    // The highlight is still on Force, which is what the two down keys of the script count from.
    expect_text("solve-for menu again", 6, 51, "Force", highlight);
    // The result of the first pass has to be gone by the time the menu is back, or it would stand
    // beside the prompts of the second.
    expect_blank("solve-for menu again", 14, 10, 30);
    expect_text("mass asked again", 7, 50, "SOLVE FOR ACCELERATION", box);
    expect_text("force asked", 12, 10, "Enter Force   (Newtons)  :");
    // This time row 11 is the blank one, since acceleration is the unknown.
    expect_blank("acceleration solved", 11, 10, 26);
    // 10 N / 4 kg = 2.5 m/s².
    expect_text("acceleration solved", 14, 10, "Acceleration : 2.500 m/s²"_cp437, text);
    expect_work_area_clear();
}

// A typed 0 must count as zero and not as an empty field. The division F / 0 is then refused, and
// the test follows what the closing menu saves after that.
TEST_F(Physics1Screen, NewtonMassWithNoAccelerationSavesZero) {
    // Element 2 is register 3, the one recalled at the force prompt.
    solver::register_bank[2] = 12.0;
    // A value other than zero is put in register 1 beforehand, so that the zero found there at the
    // end can only come from the save.
    solver::register_bank[0] = 99.0;
    host.extended(SCAN_DOWN).key(ENTER);                          // mass
    host.mark("acceleration asked").keys("0").key(ENTER);         // acceleration typed as 0
    // Enter on the empty force field asks for a register number. Compare the acceleration field in
    // the test above, where an empty entry means the default.
    host.key(ENTER).mark("register asked").keys("3").key(ENTER);  // force from register 3
    // The box waits for a key of its own. Without this space the 's' meant for the closing menu
    // would be spent on the box.
    host.mark("divide-by-zero box").key(' ');                     // the divide-by-zero box
    host.mark("closing menu").keys("s").keys("1").key(ENTER).keys("x");
    run(veltrane::solve_newtons_second_law);

    expect_text("acceleration asked", 7, 49, "SOLVE FOR MASS", box);
    // Mass is the unknown here, so the first of the three prompt rows is skipped and acceleration
    // comes first.
    expect_blank("acceleration asked", 10, 10, 26);
    expect_text("register asked", 23, 14, "Enter Register number to retrieve :");
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    // "0 m/s²" shows that the typed zero was kept; the default would have read -9.8.
    expect_text("closing menu", 11, 37, "0 m/s²"_cp437);
    // A recalled number is written with three decimals and a leading blank, so it starts at column
    // 36, one before the column where a typed number starts.
    expect_text("closing menu", 12, 36, " 12.000 N", box);
    expect_blank("closing menu", 17, 10, 30);
    // After the aborted division the save stores 0 and replaces the 99 that stood in the register.
    EXPECT_EQ(solver::register_bank[0], 0.0);
    expect_work_area_clear();
}

// Momentum solved for velocity, with the mass recalled from a register and F1 pressed at the
// second prompt, after one input has already been taken.
TEST_F(Physics1Screen, MomentumVelocityWithRecallAndInformationAtAPrompt) {
    // Element 1 is register 2. With a momentum of 12 the velocity is 12 / 3 = 4.
    solver::register_bank[1] = 3.0;
    host.mark("solve-for menu").extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // velocity
    host.mark("mass asked").key(ENTER).keys("2").key(ENTER);  // mass from register 2
    host.mark("momentum asked").extended(SCAN_F1).mark("information box").key(' ');
    host.mark("momentum asked again").keys("12").key(ENTER);  // momentum
    host.mark("velocity solved").keys("n");
    // Leaves from the menu with ESC, where the Newton tests leave from the closing menu with 'x'.
    host.mark("solve-for menu again").key(ESC);
    run(veltrane::solve_momentum);

    expect_text("solve-for menu", 5, 10, "Simple Momentum   --> P = mv", box);
    expect_text("solve-for menu", 23, 14, "Press F1 for information on Momentum.", box);
    // Looks for the word anywhere in the 30 cells from column 49, so the exact column of the menu
    // title is left open.
    EXPECT_NE(text_on(at_mark("solve-for menu"), 5, 49, 30).find("Select"), std::string::npos);
    expect_text("mass asked", 7, 51, "SOLVE FOR VELOCITY", box);
    expect_text("mass asked", 10, 10, "Enter Mass    (Kilograms) :", text);
    // The mass from the register is shown as " 3.000 kg" from column 37; the momentum typed as 12
    // appears further down as "12" from column 38.
    expect_text("momentum asked", 10, 37, " 3.000 kg", box);
    // Velocity is the unknown, so row 11 between mass and momentum stays blank.
    expect_blank("momentum asked", 11, 10, 27);
    expect_text("momentum asked", 12, 10, "Enter momentum (kg · m/s) :"_cp437);
    expect_box_at("information box", 6, 8);
    expect_text("information box", 7, 10,
                "MOMENTUM is a very powerful concept in physics. Conservation");
    expect_text("momentum asked again", 23, 14, "Press F1 for Information on Momentum .");
    // 201 is the double-line top left corner ╔ in code page 437. The information box had its
    // corner in this cell, so another character here means the box was taken off and the screen
    // beneath put back.
    EXPECT_NE(at_mark("momentum asked again").at(6, 8).ch, 201);
    expect_text("velocity solved", 12, 38, "12 kg·m/s"_cp437);
    expect_text("velocity solved", 14, 10, "Velocity         : 4.000 m/s", text);
    expect_blank("velocity solved", 17, 10, 30);
    // As in the Newton menu, the item solved last is still highlighted when the menu returns.
    expect_text("solve-for menu again", 8, 51, "Velocity", highlight);
    expect_work_area_clear();
}

// Solves F = -kx both ways in one run, so the minus sign has to appear in the distance as well as
// in the force.
TEST_F(Physics1Screen, HookeDistanceThenForce) {
    host.mark("solve-for menu").extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // distance
    host.mark("force asked").keys("10").key(ENTER);                                  // force
    host.mark("spring constant asked").keys("5").key(ENTER);  // spring constant
    host.mark("distance solved").keys("n");
    // The menu reopens on Distance in row 9, the third item, so two steps up reach Force.
    host.mark("solve-for menu again").extended(SCAN_UP).extended(SCAN_UP).key(ENTER);  // force
    host.mark("distance asked").keys("5").key(ENTER);
    host.keys("2").key(ENTER);
    host.mark("force solved").keys("x");
    run(veltrane::solve_hookes_law);

    expect_text("solve-for menu", 5, 10, "This function solves Hooke's Law :", box);
    expect_text("solve-for menu", 6, 10, "F = -kx", box);
    expect_text("solve-for menu", 23, 14, "Press F1 for information on Hooke's Law.");
    expect_box_at("solve-for menu", 6, 49);
    // The heading box starts at row 5 here, one row above the menu box it replaces.
    expect_box_at("force asked", 5, 49);
    expect_text("force asked", 6, 51, "SOLVE FOR DISTANCE", box);
    expect_text("force asked", 9, 10, "Enter Force         (Newtons)    :");
    expect_text("spring constant asked", 10, 10, "Spring Constant         (N/m)    :");
    expect_blank("distance solved", 11, 10, 34);
    // x = -F / k = -10 / 5 = -2.
    expect_text("distance solved", 14, 10, "Distance         : -2.000 meters", text);
    expect_text("solve-for menu again", 9, 51, "Distance", highlight);
    expect_text("distance asked", 6, 52, "SOLVE FOR FORCE", box);
    expect_blank("distance asked", 9, 10, 34);
    // -(5 * 2) = -10. The product is the same whichever of the two numbers is the spring constant.
    expect_text("force solved", 14, 10, "Force            : -10.000 Newtons", box);
    expect_work_area_clear();
}

// One good wavelength followed by a zero one. The second pass must show neither new results nor
// those of the first.
TEST_F(Physics1Screen, WaveNumbersThenNoWavelength) {
    host.mark("wavelength asked").extended(SCAN_F1).mark("information box").key(' ');
    host.keys("0.5").key(ENTER);
    // This screen closes with a y/n question, not with the closing menu: 'y' runs it again and 'n'
    // leaves, whereas 'n' in the closing menu starts another calculation.
    host.mark("wave numbers").keys("y");
    host.mark("wavelength asked again").keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("nothing shown").keys("n");
    run(veltrane::solve_wave_numbers);

    // Centred: column (80 - 30) / 2 + 1.
    expect_text("wavelength asked", 5, 26, "█ Traveling Sinusoidal Waves █"_cp437, box);
    expect_text("wavelength asked", 23, 14, "Press F1 for information on Traveling Waves.");
    expect_text("wavelength asked", 8, 5, "Enter wavelength (meters) :", text);
    expect_box_at("information box", 6, 7);
    expect_text("information box", 9, 9,
                "traveling to the right (+x; note the minus sign). If the wave is");

    // All four lines come from the one wavelength of 0.5 m: 1 / 0.5 = 2, 2π / 0.5 = 12.566, c /
    // 0.5 = 5.996e8 and 0.5 / c = 1.668e-9.
    expect_text("wave numbers", 10, 5, "Wave Number             1/lambda = 2.000 m^-1", box);
    expect_text("wave numbers", 11, 5,
                "Angular Wave Number   2*π/lambda = 12.566 radian/meter"_cp437, box);
    // Very large and very small results switch to exponent form, and the exponent is expected with
    // three digits.
    expect_text("wave numbers", 12, 5, "Frequency               c/lambda = 5.996e+008 cycles/sec",
                box);
    expect_text("wave numbers", 13, 5, "Period                  lambda/c = 1.668e-009 seconds",
                box);
    expect_text("wave numbers", 23, 14,
                "Press 'y' to do another calc or (n) to return to previous menu.", box);
    // Rows 10 to 13 hold the four results; they must be blank again before the next wavelength is
    // typed.
    for (int row = 10; row <= 13; ++row) expect_blank("wavelength asked again", row, 5, 60);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted");
    // The same rows once more after the divide-by-zero box is dismissed: a failed pass leaves them
    // empty.
    for (int row = 10; row <= 13; ++row) expect_blank("nothing shown", row, 5, 60);
    expect_work_area_clear();
}

// Three passes through one screen: density worked out from length and mass, density recalled from
// a register, and a negative tension for which v = √(Ft/u) has no real value.
TEST_F(Physics1Screen, StringWaveFromTheStringThenATypedDensityThenNoRealVelocity) {
    // Element 3 is register 4. Its 0.01 kg/m equals the density the first pass works out, so both
    // passes must give the same velocity.
    solver::register_bank[3] = 0.01;
    host.mark("tension asked")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');  // information above the tension
    host.keys("100").key(ENTER);
    host.mark("density asked")
        .extended(SCAN_F1)
        .mark("information box again")
        .key(' ');  // information above the density
    // A zero density asks for length and mass instead, and u becomes 0.02 / 2 = 0.01 kg/m.
    host.keys("0").key(ENTER);
    host.mark("length asked").keys("2").key(ENTER);   // length
    host.mark("mass asked").keys("0.02").key(ENTER);  // mass
    host.mark("velocity from the string").keys("y");
    host.keys("100").key(ENTER);
    host.key(ENTER).keys("4").key(ENTER);  // density from register 4
    host.mark("velocity from the density").keys("y");
    // -1 / 1 is negative under the root, so the domain box comes up and needs a key before the y/n
    // question.
    host.keys("-1").key(ENTER);
    host.keys("1").key(ENTER);
    host.mark("domain box").key(' ');  // the domain box
    host.mark("no velocity").keys("n");
    run(veltrane::solve_string_wave_velocity);

    expect_text("tension asked", 6, 25, "█ Wave velocity along a string █"_cp437, text);
    expect_text("tension asked", 23, 14, "Press F1 for information on Wave Velocity.");
    expect_text("tension asked", 8, 5, "Enter String Tension (newtons)       :");
    // The box opens at row 5 over the tension prompt and at row 6 over the density prompt, so both
    // positions are checked.
    expect_box_at("information box", 5, 7);
    expect_text("information box", 9, 9,
                "The equation is: v=√(Ft/u).  The Linear Density of the string is"_cp437);
    expect_text("density asked", 10, 5, "(Enter 0 to calc. the linear density", box);
    expect_text("density asked", 9, 5, "Enter linear density         (kg/m)  :");
    expect_box_at("information box again", 6, 7);
    expect_text("length asked", 11, 5, "Enter length of string (meters)      :");
    expect_text("mass asked", 12, 5, "Enter mass of string   (kg)          :");

    // √(100 / 0.01) = √10000 = 100 m/s, and the pulse covers the 2 m string in 2 / 100 = 0.02 s.
    expect_text("velocity from the string", 14, 5,
                "Wave Velocity     v = √(Ft/u)    = 100.000 m/s"_cp437, text);
    expect_text("velocity from the string", 15, 5, "Mass of string                   = 0.020 kg",
                text);
    expect_text("velocity from the string", 16, 5, "Travel time of pulse             = 0.020 sec",
                text);

    expect_text("velocity from the density", 9, 43, " 1.000e-002 kg/m", box);
    // With a density given directly, length and mass are not asked. Their rows must be blank
    // although the first pass wrote to them.
    expect_blank("velocity from the density", 11, 5, 50);
    expect_blank("velocity from the density", 12, 5, 50);
    expect_text("velocity from the density", 14, 5,
                "Wave Velocity     v = √(Ft/u)    = 100.000 m/s"_cp437);
    // Mass and travel time need the length of the string, so they are shown only when the density
    // was worked out from it.
    expect_blank("velocity from the density", 15, 5, 50);
    expect_blank("velocity from the density", 16, 5, 50);

    expect_text("domain box", 11, 19, "Domain or Overflow Error");
    // Rows 14 to 16 are where velocity, mass and travel time stand. None of them may be left over
    // from the passes before.
    for (int row = 14; row <= 16; ++row) expect_blank("no velocity", row, 5, 50);
    expect_work_area_clear();
}

// A good pass, a division by zero and a true zero result in one run, to tell a result of 0 apart
// from no result.
TEST_F(Physics1Screen, CircularMotionNeverShowsAnEarlierResult) {
    // Element 6 is register 7.
    solver::register_bank[6] = 5.0;
    host.mark("velocity asked").extended(SCAN_F1).mark("information box").key(' ');
    host.keys("10").key(ENTER);
    host.mark("radius asked").key(ENTER).keys("7").key(ENTER);  // radius from register 7
    host.mark("acceleration").keys("n");
    host.keys("10").key(ENTER);
    host.keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    // Closing menu: 'n' goes straight back to the velocity prompt, as this screen has no solve-for
    // menu.
    host.mark("no acceleration").keys("n");
    host.keys("0").key(ENTER);
    host.keys("5").key(ENTER);
    host.mark("zero acceleration").keys("x");
    run(veltrane::solve_circular_motion);

    expect_text("velocity asked", 5, 27, "█ Uniform Circular Motion █"_cp437, box);
    expect_text("velocity asked", 23, 14, "Press F1 for information on Uniform Circular Motion.");
    expect_text("velocity asked", 8, 5, "Enter velocity  (m/s)       :");
    expect_box_at("information box", 5, 10);
    expect_text("information box", 6, 12,
                "UNIFORM CIRCULAR MOTION (UCM) - A particle that moves under");
    expect_text("radius asked", 9, 5, "Enter radius of arc (meters):");
    // The F1 line is gone at the radius prompt; it was on offer for the velocity only.
    expect_blank("radius asked", 23, 14, 60);
    expect_text("acceleration", 9, 34, " 5.000 m", box);
    // v² / r = 10² / 5 = 20.
    expect_text("acceleration", 14, 5, "Acceleration   : 20.000 m/s²"_cp437, text);
    expect_box_at("acceleration", 19, 10);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted");
    // 10² / 0 was refused, so the 20 of the first pass must not be standing here any more.
    expect_blank("no acceleration", 14, 5, 40);
    // 0² / 5 is a real result of zero and is shown, unlike the aborted pass above. Zero is written
    // in exponent form.
    expect_text("zero acceleration", 14, 5, "Acceleration   : 0.000e+000 m/s²"_cp437);
    expect_work_area_clear();
}

// F1 at the radius prompt opens no box and clears nothing. The script ends with that key, and
// text_at reads the screen as it stands when run returns, so no marks are needed.
TEST_F(Physics1Screen, CircularMotionF1AtTheRadiusLeavesTheScreenAsItIs) {
    host.keys("3").key(ENTER).extended(SCAN_F1);
    run(veltrane::solve_circular_motion);
    EXPECT_EQ(text_at(5, 27, 27), "█ Uniform Circular Motion █"_cp437);
    EXPECT_EQ(text_at(8, 5, 35), "Enter velocity  (m/s)       : 3 m/s");
    EXPECT_EQ(text_at(9, 5, 29), "Enter radius of arc (meters):");
}

// Whichever way a screen is left, the work area has to be clear for what is drawn next. Each case
// is a name, a function and the keys that lead to one way out.
TEST_F(Physics1Screen, EscAtEveryStageLeavesWithTheWorkAreaClear) {
    // The cases of a function go one prompt deeper at a time: the keys before ESC answer the
    // earlier prompts, and ESC is pressed at the prompt the case is named after. Up from the first
    // menu item wraps round to the last one, which is Exit. A new prompt in a screen needs a case
    // here, and also its answer in the deeper cases.
    const LeaveCase cases[] = {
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
             // The 0 for the density is what opens the length and mass prompts; with any other
             // density the script would never reach the mass.
             h.keys("1").key(ENTER).keys("0").key(ENTER).keys("1").key(ENTER).key(ESC);
         }},
        {"circular velocity", veltrane::solve_circular_motion, [](auto& h) { h.key(ESC); }},
        {"circular radius", veltrane::solve_circular_motion,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"circular exit", veltrane::solve_circular_motion,
         [](auto& h) { h.keys("1").key(ENTER).keys("1").key(ENTER).keys("x"); }},
    };
    // Runs the whole table, so the cases need no checks of their own.
    expect_each_leaves_work_area_clear(cases);
}

}  // namespace
