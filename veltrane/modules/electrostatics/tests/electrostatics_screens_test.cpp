/*
 * Plays scripted keystrokes into the electrostatics screens and their module menu, then checks
 * what was displayed at named moments. A test first queues its keys and marks on the host, next
 * runs the screen, which uses them up in order, and last looks up the marks by name. The register
 * bank and the menu choice are globals, so a test that depends on them sets them before the run.
 */
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/electrostatics/electrostatics.h"
#include "veltrane/tests/support/module_screen_test.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

using namespace pc::key;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ElectrostaticsScreen : public ModuleScreenTest {};

// Two passes through one run: a force solved and stored, then a separation whose charges have
// opposite signs under a positive force. The second pass must not show remains of the first one's
// result rows.
TEST_F(ElectrostaticsScreen, CoulombForceThenANegativeRootWithNothingOfTheFirstPassLeft) {
    // The bank counts from 0 and the screen from 1, so this is the register the keys below call 2.
    solver::register_bank[1] = 1e-6;
    host.mark("solve-for menu")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');                                            // information from the menu
    // The menu opens on Charge at row 6; two steps down reach Force at row 8.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // force
    host.mark("first charge asked")
        .extended(SCAN_F1)
        .mark("information box again")
        .key(' ');  // information from the first charge
    host.keys("2e-6").key(ENTER);
    // ENTER on the empty field turns to the registers, and the 2 that follows is a register
    // number, not a charge.
    host.mark("second charge asked")
        .key(ENTER)
        .keys("2")
        .key(ENTER);                                     // second charge from register 2
    host.mark("separation asked").keys("2").key(ENTER);  // separation
    // The s asks for the result to be stored and the 3 names the register; the n after it starts
    // another calculation.
    host.mark("force solved").keys("s").keys("3").key(ENTER);
    host.mark("stored").keys("n");
    // The menu reopens on Force, the item last used, so one step up is Separation.
    host.mark("solve-for menu again").extended(SCAN_UP).key(ENTER);  // separation
    host.mark("first charge asked again").keys("1").key(ENTER);
    host.keys("-1").key(ENTER);
    // r² would be 8.99e9 · 1 · -1 / 1, which has no real root.
    host.mark("force asked").keys("1").key(ENTER);  // force
    host.mark("negative root").keys("x");
    run(veltrane::solve_coulombs_law);

    expect_text("solve-for menu", 23, 14, "Press F1 for information on Coulombs Law.", box);
    expect_text("solve-for menu", 5, 4, "Coulombs Law: This selection uses the formula", box);
    expect_text("solve-for menu", 6, 4, "Fe = k * q1*q2/r^2   where k = 8.988e9 N ∙ m²/C²"_cp437,
                box);
    expect_text("solve-for menu", 7, 4, "Any variable can be solved for.", box);
    expect_box_at("solve-for menu", 5, 59);
    expect_text("solve-for menu", 6, 61, "Charge", highlight);

    // Longest line 53: the box is centred at column (79 - 53) / 2 = 13.
    expect_box_at("information box", 5, 13);
    expect_text("information box", 6, 15, "Coulombs Law solves for the Electric Force between",
                text);
    expect_text("first charge asked", 6, 57, "SOLVE FOR FORCE", box);
    expect_text("first charge asked", 10, 4, "Enter charge of point one (in coulombs)  :", text);
    expect_box_at("information box again", 5, 13);
    // The hint the box left is cleared before the second charge.
    expect_text("second charge asked", 11, 4, "Enter charge of point two (in coulombs)  :");
    expect_blank("second charge asked", 23, 14, 60);
    // A value taken from a register is written in the result format; a typed one stays as it was
    // typed.
    expect_text("separation asked", 11, 46, " 1.000e-006 coulombs", box);
    // Row 13 belongs to the force, the unknown of this pass, so no prompt may appear there.
    expect_blank("separation asked", 13, 4, 45);

    // 8.99e9 * 2e-6 * 1e-6 / 2²
    expect_text("force solved", 15, 4, "Electric Force   : 4.495e-003 N", box);
    expect_text("force solved", 16, 4, "Separation       : 2.000 meters", box);
    expect_text("force solved", 17, 4, "Charge Q1        : 2.000e-006 coulombs", box);
    expect_text("force solved", 18, 4, "Charge Q2        : 1.000e-006 coulombs", box);
    expect_text("stored", 23, 14, "Number stored in register #3");
    // The register holds the full double, not the four digits displayed.
    EXPECT_DOUBLE_EQ(solver::register_bank[2], 8.99e9 * 2e-6 * 1e-6 / 4);

    expect_text("solve-for menu again", 8, 61, "Force", highlight);
    for (int row = 15; row <= 18; ++row) expect_blank("solve-for menu again", row, 4, 40);
    expect_text("first charge asked again", 6, 54, "SOLVE FOR SEPARATION", box);
    // Now the separation is the unknown, so its row 12 stays empty and the force is asked on row
    // 13.
    expect_blank("force asked", 12, 4, 50);
    expect_text("force asked", 13, 4, "Enter Force between them  (in Newtons)   :");
    expect_text("negative root", 17, 25, "Negative Square Root Error.", box);
    // Columns 4 to 24, right up to the message at column 25: the old Q1 line must be gone from
    // beside it.
    expect_blank("negative root", 17, 4, 21);
    for (int row : {15, 16, 18}) expect_blank("negative root", row, 4, 40);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, FieldAndVoltageOfANanocoulombAtAMetre) {
    host.mark("charge asked").keys("1e-9").key(ENTER);
    host.mark("distance asked")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');  // information from the distance
    // The box was opened while the distance was being asked, so entry goes on in that same field.
    host.keys("1").key(ENTER);
    host.mark("field and voltage").keys("x");
    run(veltrane::solve_field_and_voltage);

    expect_text("charge asked", 23, 14, "Press F1 for information on Electric Field.", box);
    expect_text("charge asked", 5, 5, "Calculation of electric field and voltage at x", box);
    expect_text("charge asked", 7, 5, "free space.", box);
    expect_text("charge asked", 10, 5, "Enter charge        :", text);
    expect_text("distance asked", 10, 27, "1e-9 coulombs");
    expect_text("distance asked", 11, 5, "Distance   (meters) :", text);
    expect_box_at("information box", 5, 12);
    expect_text("information box", 5, 27, "Information on Field/Voltage ", highlight);
    expect_text("information box", 15, 14,
                "by the formula:  E = q/(4*π*εo*r²) where q = charge, εo"_cp437, text);
    // 1e-9 / (4π · 8.85e-12 · 1²) = 8.9918 N/C, and V = E·r.
    expect_text("field and voltage", 14, 5, "Electric Field  : 8.992 N/C", box);
    // At one metre E·r equals E, so only the label and the unit differ from the line above.
    expect_text("field and voltage", 15, 5, "Voltage         : 8.992 J/C", box);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, CapacitorFromARegisterThenTouchingPlates) {
    // Register 1 on the screen, 1 m² for the area.
    solver::register_bank[0] = 1.0;
    host.mark("area asked").key(ENTER).keys("1").key(ENTER);  // area from register 1
    host.mark("distance asked").keys("0.001").key(ENTER);
    host.mark("capacitance").keys("n");
    host.keys("1").key(ENTER);
    // A distance of 0 makes the divisor zero; the error box takes one key before the screen goes
    // on to its closing question.
    host.mark("distance asked again").keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("no capacitance").keys("x");
    run(veltrane::solve_plate_capacitor);

    expect_text("area asked", 5, 5, "This function calculates a Parallel Plate Capacitor", box);
    expect_text("area asked", 6, 5, "A is in meters² and d is the distance between plates."_cp437,
                box);
    expect_text("area asked", 7, 5, "The formula used is:  C = εoA/d"_cp437, box);
    // This screen has no information box, so the F1 hint row stays empty.
    expect_blank("area asked", 23, 14, 60);
    expect_text("distance asked", 10, 25, " 1.000 m²"_cp437, box);
    expect_text("distance asked", 11, 5, "Distance in meters :", text);
    expect_text("capacitance", 12, 5, "Capacitance  : 8.850e-009 F", box);
    // The first capacitance must be cleared before the second pass asks for its distance, or it
    // would stand beside inputs it does not belong to.
    expect_blank("distance asked again", 12, 5, 30);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank("no capacitance", 12, 5, 30);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, InductanceOfAHundredTurns) {
    host.mark("turns asked").keys("100").key(ENTER);
    host.keys("0.01").key(ENTER);
    host.mark("current asked").keys("2").key(ENTER);
    host.mark("inductance").keys("x");
    run(veltrane::solve_inductance);

    expect_text("turns asked", 5, 5, "This function calculates inductance by definition.", box);
    expect_text("turns asked", 6, 5, "The formula used is: L=NΦ/i where N=turns,i=current"_cp437,
                box);
    expect_text("turns asked", 7, 5, "Φ = Magnetic Flux, L=inductance."_cp437, box);
    // The entry fills columns 31 to 34 in the box colour and the unit follows at 35 in the text
    // colour, hence two checks.
    expect_text("current asked", 11, 31, "0.01", box);
    expect_text("current asked", 11, 35, " T∙m²"_cp437, text);
    expect_text("inductance", 14, 5, "Inductance              : 0.500 Henries", box);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, F1WithoutAnInformationBoxLeavesTheTextsStanding) {
    // F1 is pressed at the flux field, after the turns are entered. No leaving key follows, so the
    // texts can be read straight from the screen after the run.
    host.keys("1").key(ENTER).extended(SCAN_F1);
    run(veltrane::solve_inductance);
    EXPECT_EQ(text_at(5, 5, 50), "This function calculates inductance by definition.");
    EXPECT_EQ(text_at(11, 5, 25), "Magnetic Flux           :");
}

TEST_F(ElectrostaticsScreen, EscAtEveryStageLeavesWithTheWorkAreaClear) {
    // Each case gives a name, the screen to run and the keys that should end it. Besides ESC at a
    // menu or a field, the Coulomb cases leave by the menu's exit item and by x after a finished
    // result.
    const LeaveCase cases[] = {
        {"coulomb menu", veltrane::solve_coulombs_law, [](auto& h) { h.key(ESC); }},
        {"coulomb exit item", veltrane::solve_coulombs_law,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"coulomb first charge", veltrane::solve_coulombs_law,
         [](auto& h) { h.key(ENTER).key(ESC); }},
        {"coulomb force", veltrane::solve_coulombs_law,
         [](auto& h) { h.key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"coulomb exit", veltrane::solve_coulombs_law,
         [](auto& h) {
             h.key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER).keys("x");
         }},
        {"field distance", veltrane::solve_field_and_voltage,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"capacitor area", veltrane::solve_plate_capacitor, [](auto& h) { h.key(ESC); }},
        {"inductance current", veltrane::solve_inductance,
         [](auto& h) { h.keys("1").key(ENTER).keys("1").key(ENTER).key(ESC); }},
    };
    expect_each_leaves_work_area_clear(cases);
}

TEST_F(ElectrostaticsScreen, TheModuleMenuComesBackOnTheItemThatRan) {
    // The choice outlives a run of the menu, so it is set here to make the three steps down land
    // on the fourth item.
    veltrane::electrostatics_choice = 0;
    host.mark("module menu")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);  // inductance
    host.mark("inductance screen").key(ESC);
    host.mark("module menu again").key(ESC);  // leave
    veltrane::run_electrostatics_menu();
    // No key may be left over; a menu that closed too early would leave some in the queue.
    EXPECT_EQ(host.pending(), 0u);

    const std::string title = "> ELECTROSTATICS/DYNAMICS <";
    EXPECT_NE(text_on(at_mark("module menu"), 4, 0, 80).find(title), std::string::npos);
    expect_text("module menu", 23, 14, "The Selections with * have an info screen.", box);
    EXPECT_NE(text_on(at_mark("module menu"), 7, 21, 40).find("Electrostatics/Dyanamics"),
              std::string::npos);
    // The star marks the items with an information screen; the others start with a space so that
    // the names line up.
    const char* items[] = {
        "*Coulombs Law",
        "*Electric Field & Voltage Potential",
        " Parallel Plate Capacitor",
        " Inductance Defined",
        " Conversion Utility",
        " Return to main menu",
    };
    // Items stand on rows 8 to 13, with the highlight on the first because the choice was 0.
    for (int n = 1; n <= 6; ++n)
        expect_text("module menu", 7 + n, 23, items[n - 1], n == 1 ? highlight : text);
    expect_text("inductance screen", 5, 5, "This function calculates inductance by definition.");
    // Row 11 is 7 + 4, the fourth item, which has just run.
    expect_text("module menu again", 11, 23, " Inductance Defined", highlight);
    // The highlight moved within the run, yet the choice reads 0 once the menu has been left.
    EXPECT_EQ(veltrane::electrostatics_choice, 0);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), title);
    EXPECT_EQ(text_at(1, 15, 12), "≡ VELTRANE ≡"_cp437);
}

}  // namespace
