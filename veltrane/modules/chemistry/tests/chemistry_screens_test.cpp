#include <functional>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/chemistry/chemistry.h"
#include "veltrane/modules/conversion/conversion.h"
#include "veltrane/tests/support/module_screen_test.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

using namespace pc::key;

// A number typed into a field and Enter: one event a character, one for Enter.
void type_number(WatchingHost& h, const char* number) { h.keys(number).key(ENTER); }

class ChemistryScreen : public ModuleScreenTest {
protected:
    void expect_corner(size_t i, int row, int col, uint8_t ch = 201) {
        EXPECT_EQ(at_event(i).at(row, col).ch, ch) << "event " << i << " at " << row << "," << col;
    }
    void down(int n) {
        for (int k = 0; k < n; ++k) host.extended(SCAN_DOWN);
    }
    void type(const char* number) { type_number(host, number); }
};

TEST_F(ChemistryScreen, RmsVelocityMolarMassAndTheCasesWithoutAVelocity) {
    solver::register_bank[3] = 7.0;
    host.key(ENTER);                       // 0: Urms
    type("28");                            // 1-3
    type("300");                           // 4-7
    host.keys("s3").key(ENTER).keys("n");  // 8-11
    host.extended(SCAN_DOWN).key(ENTER);   // 12-13: moles
    host.keys("517").extended(SCAN_F1);    // 14-17: F1 goes on
    type("300");                           // 18-21
    host.keys("n");                        // 22
    host.key(ENTER);                       // 23: moles again
    type("0");                             // 24-25: no velocity
    type("300");                           // 26-29
    host.key(' ');                         // 30: the divide-by-zero box
    host.keys("n");                        // 31
    host.extended(SCAN_UP).key(ENTER);     // 32-33: Urms
    type("0");                             // 34-35: no molar mass
    type("1");                             // 36-37
    host.key(' ');                         // 38: the divide-by-zero box
    host.keys("s4").key(ENTER).keys("n");  // 39-42
    host.key(ENTER);                       // 43: Urms
    type("28");                            // 44-46
    type("-300");                          // 47-51
    host.key(' ');                         // 52: the domain box
    host.keys("x");                        // 53
    run(veltrane::solve_rms_velocity);

    expect_text(0, 5, 10, "Root mean square velocity of a gas.", box);
    expect_text(0, 6, 10, "Formula used :Urms = sqrt(3*R*t/M)", box);
    expect_corner(0, 5, 49);
    expect_text(0, 6, 51, "Urms", highlight);
    expect_text(0, 8, 51, "Temperature", text);

    expect_corner(1, 6, 49);
    EXPECT_EQ(attr_on(at_event(1), 6, 49), text);
    expect_text(1, 7, 51, "SOLVE FOR Urms", box);
    expect_blank(1, 9, 10, 34);
    expect_text(1, 10, 10, "Enter Kilomole weight           :", text);

    expect_text(8, 10, 44, "28 moles");
    expect_text(8, 12, 44, "300 K");
    expect_text(8, 14, 10, "Root mean square velocity   : 516.964 m/s", box);
    expect_corner(8, 19, 10);
    expect_text(11, 23, 14, "Number stored in register #3");
    EXPECT_NEAR(solver::register_bank[2], 516.964008142, 1e-8);

    expect_text(12, 6, 51, "Urms", highlight);
    expect_text(14, 7, 50, "SOLVE FOR MOLES", box);
    expect_text(14, 9, 10, "Enter Urms     (meters/second)  :", text);
    expect_text(18, 9, 44, "517     ");
    expect_text(18, 12, 10, "Enter Temperature    (Kelvins)  :");
    expect_text(22, 14, 10, "Moles            : 27.996 moles", text);
    expect_text(23, 7, 51, "Moles of gas", highlight);
    expect_text(30, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(31, 14, 10, 45);

    expect_text(38, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(39, 14, 10, 45);
    EXPECT_EQ(solver::register_bank[3], 0.0);  // nothing of the earlier pass is saved
    expect_text(52, 11, 19, "Domain or Overflow Error");
    expect_blank(53, 14, 10, 45);
    expect_work_area_clear();
}

TEST_F(ChemistryScreen, IdealGasSolvingNothingKeepsTheLastResultForTheSave) {
    solver::register_bank[0] = 5.0;
    host.extended(SCAN_F1);                                   // 0: no variable
    type("1");                                                // 1-2
    type("22.4");                                             // 3-7
    type("1");                                                // 8-9
    type("273");                                              // 10-13
    host.keys("s1").key(ENTER).keys("n");                     // 14-17
    host.key(ENTER);                                          // 18: pressure
    type("22.4");                                             // 19-23
    type("1");                                                // 24-25
    type("273");                                              // 26-29
    host.keys("s2").key(ENTER).keys("n");                     // 30-33
    host.extended(SCAN_F1);                                   // 34
    type("2");                                                // 35-36
    type("2");                                                // 37-38
    type("2");                                                // 39-40
    type("2");                                                // 41-42
    host.keys("s3").key(ENTER).keys("n");                     // 43-46
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 47-49: moles
    type("1");                                                // 50-51
    type("22.4");                                             // 52-56
    type("0");                                                // 57-58: at 0 K
    host.key(' ');                                            // 59: the divide-by-zero box
    host.keys("x");                                           // 60
    run(veltrane::solve_ideal_gas);

    expect_text(0, 5, 10, "The ideal gas law.", box);
    expect_text(0, 6, 10, "Formula used :P*V = n*R*T", box);
    expect_corner(0, 5, 49);
    expect_blank(1, 5, 49, 30);
    expect_blank(1, 7, 49, 30);
    expect_text(1, 9, 10, "Enter pressure  (in atmospheres) :", text);
    expect_text(14, 12, 45, "273 K");
    expect_blank(14, 14, 10, 40);
    expect_blank(14, 17, 10, 40);
    expect_corner(14, 19, 10);
    EXPECT_EQ(solver::register_bank[0], 0.0);  // no result yet in this visit

    expect_text(18, 6, 51, "Pressure", highlight);
    expect_corner(19, 6, 49);
    expect_text(19, 7, 51, "SOLVE FOR PRESSURE", box);
    expect_blank(19, 9, 10, 34);
    expect_text(30, 10, 45, "22.4 Liters");
    expect_text(30, 14, 10, "Pressure         : 1.000 atm", box);
    EXPECT_NEAR(solver::register_bank[1], 1.00010625, 1e-12);

    expect_blank(43, 14, 10, 40);
    EXPECT_NEAR(solver::register_bank[2], 1.00010625, 1e-12);

    expect_text(47, 6, 51, "Pressure", highlight);
    expect_text(50, 7, 50, "SOLVE FOR MOLES", box);
    expect_text(59, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(60, 14, 10, 40);
    expect_blank(60, 17, 10, 40);
    expect_work_area_clear();
}

TEST_F(ChemistryScreen, VanDerWaalsNitrogenPressureAndTheTemperatureBack) {
    host.key(ENTER);                       // 0: pressure
    host.extended(SCAN_F1);                // 1: no gas for F1
    down(6);                               // 2-7
    host.key(ENTER);                       // 8: N2
    type("22.4");                          // 9-13
    type("1");                             // 14-15
    type("273");                           // 16-19
    host.keys("s6").key(ENTER).keys("n");  // 20-23
    host.extended(SCAN_DOWN).key(ENTER);   // 24-25: temperature
    down(6);                               // 26-31
    host.key(ENTER);                       // 32: N2
    host.key(ENTER).keys("6").key(ENTER);  // 33-35: the pressure from register 6
    type("22.4");                          // 36-40
    type("1");                             // 41-42
    host.keys("x");                        // 43
    run(veltrane::solve_van_der_waals);

    expect_text(0, 7, 10, "Formula used :Pobs = (nRT/V-nb)-(a(n/V)²)"_cp437, box);
    expect_corner(0, 5, 54);
    expect_text(0, 6, 56, "Pressure", highlight);

    expect_text(1, 6, 54, "SOLVE FOR PRESSURE", box);
    expect_text(1, 7, 10, "Formula used :Pobs = (nRT/V-nb)-(a(n/V)²)"_cp437);
    expect_corner(1, 7, 60);
    expect_text(1, 8, 62, " He ", highlight);
    expect_text(2, 8, 62, " He ", highlight);
    expect_text(8, 14, 62, " N2 ", highlight);

    expect_corner(9, 11, 60, 213);
    EXPECT_EQ(attr_on(at_event(9), 11, 60), box);
    expect_text(9, 12, 62, " N2  Gas", box);
    expect_corner(9, 14, 59, 213);
    expect_text(9, 15, 60, "a= 1.390", text);
    expect_text(9, 16, 60, "b= 0.039", text);
    expect_blank(9, 9, 10, 34);
    expect_text(9, 10, 10, "Enter Volume           (Liters)  :", text);

    expect_text(20, 14, 10, "Real Gas Pressure         : 0.999 atm", box);
    expect_text(20, 16, 10, "Ideal Gas Pressure        : 1.000 atm", box);
    EXPECT_NEAR(solver::register_bank[5], 0.999084775, 1e-9);

    expect_text(26, 6, 52, "SOLVE FOR TEMPERATURE", box);
    expect_text(26, 8, 62, " He ", highlight);
    expect_text(33, 9, 10, "Enter pressure  (in atms)        :", text);
    expect_text(36, 9, 44, " 0.999 atm", box);
    expect_blank(36, 12, 10, 34);
    expect_text(43, 14, 10, "Real Gas Temperature      : 273.000 Kelvins", text);
    expect_text(43, 16, 10, "Ideal Gas Temperature     : 272.721 Kelvins", text);
    expect_work_area_clear();
}

// N2 in 0.03 L a mole: less room than its molecules' own 0.0391 L.
TEST_F(ChemistryScreen, VanDerWaalsVolumeBelowTheMoleculesOwn) {
    host.key(ENTER);                      // 0: pressure
    down(6);                              // 1-6
    host.key(ENTER);                      // 7: N2
    type("0.03");                         // 8-12
    type("1");                            // 13-14
    type("273");                          // 15-18
    host.keys("n");                       // 19
    host.extended(SCAN_DOWN).key(ENTER);  // 20-21: temperature
    down(6);                              // 22-27
    host.key(ENTER);                      // 28: N2
    type("1");                            // 29-30
    type("0.03");                         // 31-35
    type("1");                            // 36-37
    host.keys("x");                       // 38
    run(veltrane::solve_van_der_waals);

    expect_text(19, 14, 10, "Volume not above n·b: no room for a real gas."_cp437, error);
    expect_text(19, 16, 10, "Ideal Gas Pressure        : 746.746 atm", box);
    expect_text(38, 14, 10, "Volume not above n·b: no room for a real gas."_cp437, error);
    expect_text(38, 16, 10, "Ideal Gas Temperature     : 0.366 Kelvins", text);
}

// The moles and temperature prompts clear cells into the gas box's left side.
TEST_F(ChemistryScreen, VanDerWaalsGasBoxStandsWholeBesideTheResults) {
    host.key(ENTER);  // 0: pressure
    host.key(ENTER);  // 1: He
    type("22.4");     // 2-6
    type("1");        // 7-8
    type("273");      // 9-12
    host.keys("x");   // 13
    run(veltrane::solve_van_der_waals);

    expect_text(13, 14, 10, "Real Gas Pressure         :", box);
    expect_text(13, 11, 60, "╒══════════╕"_cp437, box);
    expect_text(13, 12, 60, "│  He  Gas │"_cp437, box);
    expect_text(13, 15, 60, "a= 0.034", text);
}

TEST_F(ChemistryScreen, EnergyChangeThenF1LeavesItsTexts) {
    type("1");                             // 0-1
    type("2");                             // 2-3
    type("1");                             // 4-5
    type("0");                             // 6-7
    host.keys("s7").key(ENTER).keys("n");  // 8-11
    host.keys("3").extended(SCAN_F1);      // 12-13
    run(veltrane::solve_energy_change);

    expect_text(0, 6, 10, "Energy system change as applied to gases.", box);
    expect_text(0, 7, 10, "Formula :δE = q + (-pδv)"_cp437, box);
    expect_text(0, 10, 10, "Enter initial volume  (Liters) :", text);
    expect_text(8, 13, 43, "0 Joules");
    expect_text(8, 15, 10, "Work done (L · atm) : -1.000 L · atm"_cp437, box);
    expect_text(8, 16, 10, "Work done  (Joules) : -101.325 Joules", box);
    expect_text(8, 17, 10, "Energy Change       : -101.325 Joules", box);
    EXPECT_DOUBLE_EQ(solver::register_bank[6], -101.325);
    expect_blank(12, 15, 10, 40);
    EXPECT_EQ(text_at(7, 10, 24), "Formula :δE = q + (-pδv)"_cp437);
    EXPECT_EQ(text_at(10, 10, 34), "Enter initial volume  (Liters) : 3");
}

TEST_F(ChemistryScreen, EscAndTheExitItemsLeaveWithTheWorkAreaClear) {
    using Script = std::function<void(WatchingHost&)>;
    struct Case {
        const char* what;
        void (*screen)();
        Script keys;
    };
    const Case cases[] = {
        {"rms menu", veltrane::solve_rms_velocity, [](auto& t) { t.key(ESC); }},
        {"rms exit item", veltrane::solve_rms_velocity,
         [](auto& t) { t.extended(SCAN_UP).key(ENTER); }},
        {"rms prompt", veltrane::solve_rms_velocity, [](auto& t) { t.key(ENTER).key(ESC); }},
        {"ideal exit item", veltrane::solve_ideal_gas,
         [](auto& t) { t.extended(SCAN_UP).key(ENTER); }},
        {"ideal prompt after F1", veltrane::solve_ideal_gas,
         [](auto& t) { t.extended(SCAN_F1).keys("1").extended(SCAN_F1).key(ESC); }},
        {"van der Waals menu", veltrane::solve_van_der_waals, [](auto& t) { t.key(ESC); }},
        {"gas menu", veltrane::solve_van_der_waals, [](auto& t) { t.key(ENTER).key(ESC); }},
        {"van der Waals prompt", veltrane::solve_van_der_waals,
         [](auto& t) { t.key(ENTER).key(ENTER).key(ESC); }},
        {"energy prompt", veltrane::solve_energy_change,
         [](auto& t) {
             type_number(t, "1");
             t.key(ESC);
         }},
        {"energy exit", veltrane::solve_energy_change,
         [](auto& t) {
             for (const char* v : {"1", "2", "3", "4"}) type_number(t, v);
             t.keys("x");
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

// ---- The module menu -------------------------------------------------------------

const veltrane::ModuleScreen slot_at_start = veltrane::conversion_utility;

class ChemistryMenu : public ChemistryScreen {
protected:
    void SetUp() override {
        ChemistryScreen::SetUp();
        veltrane::chemistry_menu_choice = 0;
        veltrane::conversion_utility = veltrane::run_conversion_utility_ii;
    }
    static void run_until_waiting() {
        EXPECT_THROW(veltrane::run_chemistry_menu(), pc::headless::ScriptExhausted);
    }
    static int item_col(int n) { return n % 2 == 1 ? 15 : 41; }
    static int item_row(int n) { return 9 + (n - 1) / 2; }
};

TEST_F(ChemistryMenu, EveryModuleRunsConversionUtilityII) {
    EXPECT_EQ(slot_at_start, &veltrane::run_conversion_utility_ii);
}

TEST_F(ChemistryMenu, MenuWithoutStatusLineAndTheConversionUtilityComingBack) {
    host.key(ENTER).key(ENTER);                               // 0-1: ideal gas, pressure
    type("1");                                                // 2-3
    type("1");                                                // 4-5
    type("1");                                                // 6-7
    host.keys("s1").key(ENTER).keys("x");                     // 8-11
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 12-14: Conversion Utility
    host.key(ESC);                                            // 15
    run_until_waiting();

    const char* items[] = {
        "Ideal Gas Law",          "Real Gas - Van Der Waals", "Average Velocity of a gas",
        "Energy Systems & gases", "Conversion Utility",       "Return to main menu",
    };
    const pc::Page& menu = at_event(0);
    EXPECT_EQ(menu.at(8, 13).ch, 201);
    EXPECT_NE(text_on(menu, 8, 13, 56).find("Select Formula Option"), std::string::npos);
    for (int n = 1; n <= 6; ++n) {
        std::string item = items[n - 1];
        EXPECT_EQ(text_on(menu, item_row(n), item_col(n), static_cast<int>(item.size())), item);
        EXPECT_EQ(attr_on(menu, item_row(n), item_col(n)), n == 1 ? highlight : text) << n;
    }
    EXPECT_EQ(text_on(menu, 4, 33, 13), "> CHEMISTRY <");
    EXPECT_TRUE(text_on(menu, 23, 14, 60) == std::string(60, ' '));
    EXPECT_EQ(text_on(at_event(11), 23, 14, 28), "Number stored in register #1");
    EXPECT_TRUE(text_on(at_event(12), 23, 14, 60) == std::string(60, ' '));
    EXPECT_EQ(attr_on(at_event(12), 9, 15), highlight);

    EXPECT_EQ(text_on(at_event(15), 0, 27, 27), " π CONVERSION UTILITY II π "_cp437);
    EXPECT_EQ(text_on(at_event(15), 2, 55, 15), "#1 = 8.206e-002");
    EXPECT_EQ(text_at(4, 33, 13), "> CHEMISTRY <");
    EXPECT_EQ(text_at(1, 10, 15), "#1 = 8.206e-002");
    EXPECT_EQ(attr_at(item_row(5), item_col(5)), highlight);
    EXPECT_TRUE(blank(23, 14, 60));
}

TEST_F(ChemistryMenu, MainMenuItemThreeOpensTheModuleOnItemOne) {
    veltrane::main_menu_choice = 3;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);  // 0
    host.key(ESC);    // 1: back to the main menu
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(text_on(at_event(1), 4, 33, 13), "> CHEMISTRY <");
    EXPECT_EQ(attr_on(at_event(1), 9, 15), highlight);
    EXPECT_EQ(veltrane::chemistry_menu_choice, 0);
    EXPECT_EQ(veltrane::main_menu_choice, 3);
}

}  // namespace
