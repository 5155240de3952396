#include <functional>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/quantum/quantum.h"
#include "veltrane/tests/support/module_screen_test.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

using namespace pc::key;

class QuantumScreen : public ModuleScreenTest {};

TEST_F(QuantumScreen, SpectralRadiancyOfTheSunThenZeroKelvinSavesTheSunsWavelength) {
    host.extended(SCAN_F1).key(' ');      // 0-1: the information box
    host.keys("5800").key(ENTER);         // 2-6
    host.keys("s").keys("1").key(ENTER);  // 7-9
    host.keys("n");                       // 10
    host.keys("0").key(ENTER);            // 11-12
    host.key(' ');                        // 13: the divide-by-zero box
    host.keys("s").keys("1").key(ENTER);  // 14-16
    host.keys("x");                       // 17
    run(veltrane::solve_spectral_radiancy);

    expect_text(0, 23, 14, "Press F1 for information on Spectral Radiancy.", box);
    expect_text(0, 7, 5, "Enter temperature of black body in Kelvin :", text);
    // Longest line 64: the box is centred at column (79 - 64) / 2 = 7.
    expect_box_at(1, 5, 7, highlight);
    expect_text(1, 6, 9, "SPECTRAL RADIANCY - Wiens Displacement law is used to illustrate", text);
    expect_text(1, 12, 9, "Where Wiens constant = 2.898E-3 m-°K"_cp437);
    expect_text(7, 7, 49, "5800", box);
    expect_text(7, 7, 53, " °K"_cp437, text);
    expect_text(7, 15, 10, "Lamda_max :  4.997e+003 Angstroms", box);
    expect_text(7, 16, 10, "Radiancy  :  6.416e+007 W/m²"_cp437, box);
    expect_text(10, 23, 14, "Number stored in register #1");
    expect_text(13, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(14, 15, 10, 40);
    expect_blank(14, 16, 10, 40);
    // Nothing was computed at 0 K: Save stores the previous pass's wavelength,
    // 0.002898 m·K / 5800 K in metres, though the screen no longer shows it.
    EXPECT_DOUBLE_EQ(solver::register_bank[0], 4.996551724137931e-07);
    expect_work_area_clear();
}

TEST_F(QuantumScreen, SpectralRadiancySavesTheWavelengthInMetres) {
    host.keys("5800").key(ENTER).keys("s").keys("2").key(ENTER).keys("x");
    run(veltrane::solve_spectral_radiancy);
    EXPECT_NEAR(solver::register_bank[1], 4.9965517241379310e-7, 1e-20);
}

TEST_F(QuantumScreen, DeBroglieFromARecalledVoltageThenANegativeOne) {
    solver::register_bank[0] = 100.0;
    host.key(ENTER).keys("1").key(ENTER);  // 0-2
    host.keys("n");                        // 3
    host.keys("-5").key(ENTER);            // 4-6
    host.key(' ');                         // 7: the domain box
    host.keys("x");                        // 8
    run(veltrane::solve_de_broglie_wavelength);

    expect_text(0, 5, 10, "This function calculates the De Broglie wavelength of an", box);
    expect_text(0, 6, 10, "electron which is accelerated by a potential V.", box);
    expect_text(0, 7, 10, "Formula: lambda = h/√(2*Mo*e*V)"_cp437, box);
    expect_blank(0, 23, 14, 60);
    expect_text(0, 12, 10, "Enter Accelerating Voltage (Volts) :", text);
    expect_text(3, 12, 46, " 100.000 V", box);
    expect_text(3, 15, 10, "Lambda     :  1.226 Angstroms", box);
    EXPECT_EQ(at_event(3).at(19, 10).ch, 201);  // the after-calculation menu
    expect_text(7, 11, 19, "Domain or Overflow Error");
    expect_blank(8, 15, 10, 40);
    expect_work_area_clear();
}

TEST_F(QuantumScreen, ComptonShiftAtNinetyDegrees) {
    host.extended(SCAN_F1).key(' ');                // 0-1
    host.keys("90").key(ENTER);                     // 2-4
    host.keys("s").keys("3").key(ENTER).keys("x");  // 5-8
    run(veltrane::solve_compton_shift);

    // Centred: column (80 - 22) / 2 + 1.
    expect_text(0, 5, 30, "--- COMPTONS SHIFT ---", box);
    expect_text(0, 23, 14, "Press F1 for information on Comptons Shift.", box);
    expect_text(0, 7, 5, "Enter shift of photons (deg)   :", text);
    expect_box_at(1, 5, 10, highlight);
    expect_text(1, 5, 27, "Information on Compton Shift ", highlight);
    expect_text(1, 17, 12, "Lambda = (h/(Mo*c))*(1-cos(theta))", text);
    expect_text(5, 7, 38, "90", box);
    expect_text(5, 7, 40, " °"_cp437, text);
    expect_text(5, 15, 10, "Lambda     :  0.024 Angstroms", box);
    EXPECT_NEAR(solver::register_bank[2], 2.4262202742096221e-12, 1e-24);
    expect_work_area_clear();
}

TEST_F(QuantumScreen, UncertaintyMomentumThenEnergyAndExitClearsTheMessageLine) {
    host.extended(SCAN_F1).key(' ');                                              // 0-1
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 2-5: momentum
    host.extended(SCAN_F1).key(' ');                                              // 6-7
    host.keys("1e-10").key(ENTER);                                                // 8-13
    host.keys("n");                                                               // 14
    host.extended(SCAN_UP).extended(SCAN_UP).extended(SCAN_UP).key(ENTER);        // 15-18: energy
    host.keys("1e-9").key(ENTER);                                                 // 19-23
    host.keys("x");                                                               // 24
    run(veltrane::solve_uncertainty);

    expect_text(0, 6, 10, "█ THE UNCERTAINTY PRINCIPLE █"_cp437, box);
    expect_text(0, 23, 14, "Press F1 for information on Uncertainty Principle.", box);
    expect_box_at(0, 5, 50);
    EXPECT_NE(text_on(at_event(0), 5, 50, 28).find("Uncertainty"), std::string::npos);
    expect_text(0, 6, 52, "Energy", highlight);
    expect_text(0, 10, 52, "Exit to previous menu", text);
    expect_box_at(1, 6, 10, highlight);
    expect_text(1, 16, 12, "Formulas Used: delta X * delta P >= h/(4*PIE)", text);

    // The momentum label alone has its frame in the box colour.
    expect_box_at(6, 6, 50, box);
    expect_text(6, 7, 52, "Momentum Uncertianty", box);
    expect_text(6, 11, 10, "Enter Location Uncertainty (meters) :", text);
    expect_box_at(7, 6, 10);
    expect_text(14, 11, 48, "1e-10 meters");
    expect_text(14, 14, 10, "Uncertainty in P >= 5.273e-025 kg ■ m/s"_cp437, box);
    expect_text(15, 9, 52, "Momentum", highlight);

    expect_box_at(19, 6, 50, text);
    expect_text(19, 7, 52, "Energy Uncertainty", box);
    expect_text(19, 11, 10, "Enter Time Uncertainty (secs) :", text);
    expect_text(24, 14, 10, "Uncertainty in E >= 5.273e-026 Joules", box);
    EXPECT_TRUE(blank(23, 14, 64));
    expect_work_area_clear();
}

TEST_F(QuantumScreen, UncertaintyOfZeroDividesByZero) {
    host.key(ENTER).keys("0").key(ENTER).key(' ').keys("x");
    run(veltrane::solve_uncertainty);
    expect_text(3, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(4, 14, 10, 50);
}

TEST_F(QuantumScreen, EscAndF1) {
    using Script = std::function<void(WatchingHost&)>;
    struct Case {
        const char* what;
        void (*screen)();
        Script keys;
    };
    auto esc = [](auto& h) { h.key(ESC); };
    const Case cases[] = {
        {"spectral esc", veltrane::solve_spectral_radiancy, esc},
        {"spectral exit", veltrane::solve_spectral_radiancy,
         [](auto& h) { h.keys("1").key(ENTER).keys("x"); }},
        {"de broglie esc", veltrane::solve_de_broglie_wavelength, esc},
        {"de broglie f1", veltrane::solve_de_broglie_wavelength,
         [](auto& h) { h.extended(SCAN_F1); }},
        {"compton esc", veltrane::solve_compton_shift, esc},
        {"uncertainty menu esc", veltrane::solve_uncertainty, esc},
        {"uncertainty exit item", veltrane::solve_uncertainty,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"uncertainty input esc", veltrane::solve_uncertainty,
         [](auto& h) { h.extended(SCAN_DOWN).key(ENTER).key(ESC); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fill_screen(5, 21);
        k.keys(host);
        run(k.screen);
        expect_work_area_clear();
    }
}

// ---- The module, from the main menu ---------------------------------------------

TEST_F(QuantumScreen, MainMenuItemSixteenOpensTheModuleWithItsStatusLine) {
    veltrane::main_menu_choice = 16;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);                      // 0: Quantum Physics
    host.extended(SCAN_DOWN).key(ENTER);  // 1-2: de Broglie
    host.keys("54").key(ENTER);           // 3-5
    host.keys("x");                       // 6
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);

    const std::string status = "The selections with the '*' have an INFO Screen.";
    EXPECT_NE(text_on(at_event(1), 4, 0, 80).find("> QUANTUM <"), std::string::npos);
    EXPECT_NE(text_on(at_event(1), 8, 16, 40).find("Select"), std::string::npos);
    expect_text(1, 23, 14, status, text);
    expect_text(1, 9, 18, "*Spectral Radiancy", highlight);
    expect_text(1, 10, 18, " De Broglie wavelength of electron as f(V)", text);
    expect_text(1, 13, 18, " Unit Conversions");
    expect_text(1, 14, 18, " Tallyvox");
    expect_text(1, 15, 18, " Return to main menu");
    expect_text(6, 15, 10, "Lambda     :  1.669 Angstroms", box);

    EXPECT_EQ(text_at(23, 14, static_cast<int>(status.size())), status);
    EXPECT_EQ(attr_at(10, 18), highlight);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), "> QUANTUM <");
}

}  // namespace
