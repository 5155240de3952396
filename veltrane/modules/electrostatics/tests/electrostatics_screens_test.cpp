#include <functional>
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

class ElectrostaticsScreen : public ModuleScreenTest {};

TEST_F(ElectrostaticsScreen, CoulombForceThenANegativeRootWithNothingOfTheFirstPassLeft) {
    solver::register_bank[1] = 1e-6;
    host.extended(SCAN_F1).key(' ');                          // 0-1: information from the menu
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 2-4: force
    host.extended(SCAN_F1).key(' ');       // 5-6: information from the first charge
    host.keys("2e-6").key(ENTER);          // 7-11
    host.key(ENTER).keys("2").key(ENTER);  // 12-14: second charge from register 2
    host.keys("2").key(ENTER);             // 15-16: separation
    host.keys("s").keys("3").key(ENTER);   // 17-19
    host.keys("n");                        // 20
    host.extended(SCAN_UP).key(ENTER);     // 21-22: separation
    host.keys("1").key(ENTER);             // 23-24
    host.keys("-1").key(ENTER);            // 25-27
    host.keys("1").key(ENTER);             // 28-29: force
    host.keys("x");                        // 30
    run(veltrane::solve_coulombs_law);

    expect_text(0, 23, 14, "Press F1 for information on Coulombs Law.", box);
    expect_text(0, 5, 4, "Coulombs Law: This selection uses the formula", box);
    expect_text(0, 6, 4, "Fe = k * q1*q2/r^2   where k = 8.988e9 N ∙ m²/C²"_cp437, box);
    expect_text(0, 7, 4, "Any variable can be solved for.", box);
    expect_box_at(0, 5, 59);
    expect_text(0, 6, 61, "Charge", highlight);

    // Longest line 53: the box is centred at column (79 - 53) / 2 = 13.
    expect_box_at(1, 5, 13);
    expect_text(1, 6, 15, "Coulombs Law solves for the Electric Force between", text);
    expect_text(5, 6, 57, "SOLVE FOR FORCE", box);
    expect_text(5, 10, 4, "Enter charge of point one (in coulombs)  :", text);
    expect_box_at(6, 5, 13);
    // The hint the box left is cleared before the second charge.
    expect_text(12, 11, 4, "Enter charge of point two (in coulombs)  :");
    expect_blank(12, 23, 14, 60);
    expect_text(15, 11, 46, " 1.000e-006 coulombs", box);
    expect_blank(15, 13, 4, 45);

    // 8.99e9 * 2e-6 * 1e-6 / 2²
    expect_text(17, 15, 4, "Electric Force   : 4.495e-003 N", box);
    expect_text(17, 16, 4, "Separation       : 2.000 meters", box);
    expect_text(17, 17, 4, "Charge Q1        : 2.000e-006 coulombs", box);
    expect_text(17, 18, 4, "Charge Q2        : 1.000e-006 coulombs", box);
    expect_text(20, 23, 14, "Number stored in register #3");
    EXPECT_DOUBLE_EQ(solver::register_bank[2], 8.99e9 * 2e-6 * 1e-6 / 4);

    expect_text(21, 8, 61, "Force", highlight);
    for (int row = 15; row <= 18; ++row) expect_blank(21, row, 4, 40);
    expect_text(23, 6, 54, "SOLVE FOR SEPARATION", box);
    expect_blank(28, 12, 4, 50);
    expect_text(28, 13, 4, "Enter Force between them  (in Newtons)   :");
    expect_text(30, 17, 25, "Negative Square Root Error.", box);
    expect_blank(30, 17, 4, 21);
    for (int row : {15, 16, 18}) expect_blank(30, row, 4, 40);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, FieldAndVoltageOfANanocoulombAtAMetre) {
    host.keys("1e-9").key(ENTER);     // 0-4
    host.extended(SCAN_F1).key(' ');  // 5-6: information from the distance
    host.keys("1").key(ENTER);        // 7-8
    host.keys("x");                   // 9
    run(veltrane::solve_field_and_voltage);

    expect_text(0, 23, 14, "Press F1 for information on Electric Field.", box);
    expect_text(0, 5, 5, "Calculation of electric field and voltage at x", box);
    expect_text(0, 7, 5, "free space.", box);
    expect_text(0, 10, 5, "Enter charge        :", text);
    expect_text(5, 10, 27, "1e-9 coulombs");
    expect_text(5, 11, 5, "Distance   (meters) :", text);
    expect_box_at(6, 5, 12);
    expect_text(6, 5, 27, "Information on Field/Voltage ", highlight);
    expect_text(6, 15, 14, "by the formula:  E = q/(4*π*εo*r²) where q = charge, εo"_cp437, text);
    // 1e-9 / (4π · 8.85e-12 · 1²) = 8.9918 N/C, and V = E·r.
    expect_text(9, 14, 5, "Electric Field  : 8.992 N/C", box);
    expect_text(9, 15, 5, "Voltage         : 8.992 J/C", box);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, CapacitorFromARegisterThenTouchingPlates) {
    solver::register_bank[0] = 1.0;
    host.key(ENTER).keys("1").key(ENTER);  // 0-2: area from register 1
    host.keys("0.001").key(ENTER);         // 3-8
    host.keys("n");                        // 9
    host.keys("1").key(ENTER);             // 10-11
    host.keys("0").key(ENTER);             // 12-13
    host.key(' ');                         // 14: the divide-by-zero box
    host.keys("x");                        // 15
    run(veltrane::solve_plate_capacitor);

    expect_text(0, 5, 5, "This function calculates a Parallel Plate Capacitor", box);
    expect_text(0, 6, 5, "A is in meters² and d is the distance between plates."_cp437, box);
    expect_text(0, 7, 5, "The formula used is:  C = εoA/d"_cp437, box);
    expect_blank(0, 23, 14, 60);
    expect_text(3, 10, 25, " 1.000 m²"_cp437, box);
    expect_text(3, 11, 5, "Distance in meters :", text);
    expect_text(9, 12, 5, "Capacitance  : 8.850e-009 F", box);
    expect_blank(12, 12, 5, 30);
    expect_text(14, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(15, 12, 5, 30);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, InductanceOfAHundredTurns) {
    host.keys("100").key(ENTER);   // 0-3
    host.keys("0.01").key(ENTER);  // 4-8
    host.keys("2").key(ENTER);     // 9-10
    host.keys("x");                // 11
    run(veltrane::solve_inductance);

    expect_text(0, 5, 5, "This function calculates inductance by definition.", box);
    expect_text(0, 6, 5, "The formula used is: L=NΦ/i where N=turns,i=current"_cp437, box);
    expect_text(0, 7, 5, "Φ = Magnetic Flux, L=inductance."_cp437, box);
    expect_text(9, 11, 31, "0.01", box);
    expect_text(9, 11, 35, " T∙m²"_cp437, text);
    expect_text(11, 14, 5, "Inductance              : 0.500 Henries", box);
    expect_work_area_clear();
}

TEST_F(ElectrostaticsScreen, F1WithoutAnInformationBoxLeavesTheTextsStanding) {
    host.keys("1").key(ENTER).extended(SCAN_F1);
    run(veltrane::solve_inductance);
    EXPECT_EQ(text_at(5, 5, 50), "This function calculates inductance by definition.");
    EXPECT_EQ(text_at(11, 5, 25), "Magnetic Flux           :");
}

TEST_F(ElectrostaticsScreen, EscAtEveryStageLeavesWithTheWorkAreaClear) {
    struct Case {
        const char* what;
        void (*screen)();
        std::function<void(WatchingHost&)> keys;
    };
    const Case cases[] = {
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
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fill_screen(5, 21);
        k.keys(host);
        run(k.screen);
        expect_work_area_clear();
    }
}

TEST_F(ElectrostaticsScreen, TheModuleMenuComesBackOnTheItemThatRan) {
    veltrane::electrostatics_choice = 0;
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 0-3: inductance
    host.key(ESC);                                                                // 4
    host.key(ESC);                                                                // 5: leave
    veltrane::run_electrostatics_menu();
    EXPECT_EQ(host.pending(), 0u);

    const std::string title = "> ELECTROSTATICS/DYNAMICS <";
    EXPECT_NE(text_on(at_event(0), 4, 0, 80).find(title), std::string::npos);
    expect_text(0, 23, 14, "The Selections with * have an info screen.", box);
    EXPECT_NE(text_on(at_event(0), 7, 21, 40).find("Electrostatics/Dyanamics"), std::string::npos);
    const char* items[] = {
        "*Coulombs Law",
        "*Electric Field & Voltage Potential",
        " Parallel Plate Capacitor",
        " Inductance Defined",
        " Conversion Utility",
        " Return to main menu",
    };
    for (int n = 1; n <= 6; ++n) expect_text(0, 7 + n, 23, items[n - 1], n == 1 ? highlight : text);
    expect_text(4, 5, 5, "This function calculates inductance by definition.");
    expect_text(5, 11, 23, " Inductance Defined", highlight);
    EXPECT_EQ(veltrane::electrostatics_choice, 0);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), title);
    EXPECT_EQ(text_at(1, 15, 12), "≡ VELTRANE ≡"_cp437);
}

}  // namespace
