/*
 * Drives the quantum screens with scripted keys and checks what they draw and store. A test first
 * queues its keys and named marks on host, then runs the screen, and only afterwards compares the
 * screen captured at each mark with the expected text and colour. The order of the script
 * therefore has to follow the order in which the screen asks for input. Values saved to
 * solver::register_bank are checked as numbers, since the screen shows them rounded. The last test
 * enters through the main menu instead of calling a screen directly.
 */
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
    // F1 opens the box over the prompt, and any later digits still go to the prompt once a key has
    // closed it.
    host.mark("temperature asked")
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ');  // the information box
    host.keys("5800").key(ENTER);
    // After a result, s saves; the digit and Enter name the register. Registers count from 1 on
    // screen, so register 1 is register_bank[0].
    host.mark("radiancy").keys("s").keys("1").key(ENTER);
    // n starts another pass on the same screen, which is how the zero temperature comes to follow
    // a good result.
    host.mark("stored").keys("n");
    host.keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("nothing shown").keys("s").keys("1").key(ENTER);
    host.keys("x");
    run(veltrane::solve_spectral_radiancy);

    expect_text("temperature asked", 23, 14, "Press F1 for information on Spectral Radiancy.", box);
    expect_text("temperature asked", 7, 5, "Enter temperature of black body in Kelvin :", text);
    // Longest line 64: the box is centred at column (79 - 64) / 2 = 7.
    expect_box_at("information box", 5, 7, highlight);
    expect_text("information box", 6, 9,
                "SPECTRAL RADIANCY - Wiens Displacement law is used to illustrate", text);
    expect_text("information box", 12, 9, "Where Wiens constant = 2.898E-3 m-°K"_cp437);
    // The label takes 43 characters from column 5, so after one blank the entry starts at column
    // 49. Four digits later, the unit follows at column 53.
    expect_text("radiancy", 7, 49, "5800", box);
    expect_text("radiancy", 7, 53, " °K"_cp437, text);
    // Large values appear in exponent form with three decimals and a three-digit exponent: 4996.55
    // becomes 4.997e+003.
    expect_text("radiancy", 15, 10, "Lamda_max :  4.997e+003 Angstroms", box);
    expect_text("radiancy", 16, 10, "Radiancy  :  6.416e+007 W/m²"_cp437, box);
    expect_text("stored", 23, 14, "Number stored in register #1");
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    // Both result rows must be empty, showing that the values for 5800 K were wiped and not left
    // beside the new input.
    expect_blank("nothing shown", 15, 10, 40);
    expect_blank("nothing shown", 16, 10, 40);
    // Nothing was computed at 0 K: Save stores the previous pass's wavelength,
    // 0.002898 m·K / 5800 K in metres, though the screen no longer shows it.
    EXPECT_DOUBLE_EQ(solver::register_bank[0], 4.996551724137931e-07);
    expect_work_area_clear();
}

TEST_F(QuantumScreen, SpectralRadiancySavesTheWavelengthInMetres) {
    host.keys("5800").key(ENTER).keys("s").keys("2").key(ENTER).keys("x");
    run(veltrane::solve_spectral_radiancy);
    // The tolerance is far below the value, so saving the rounded display or the figure in
    // Angstroms would fail.
    EXPECT_NEAR(solver::register_bank[1], 4.9965517241379310e-7, 1e-20);
}

TEST_F(QuantumScreen, DeBroglieFromARecalledVoltageThenANegativeOne) {
    // Set before the run so that the voltage can be recalled instead of typed.
    solver::register_bank[0] = 100.0;
    // Enter on an empty prompt asks for a register to recall; 1 then brings in the 100 stored
    // above.
    host.mark("voltage asked").key(ENTER).keys("1").key(ENTER);
    host.mark("wavelength").keys("n");
    host.keys("-5").key(ENTER);
    host.mark("domain box").key(' ');  // the domain box
    host.mark("no wavelength").keys("x");
    run(veltrane::solve_de_broglie_wavelength);

    expect_text("voltage asked", 5, 10, "This function calculates the De Broglie wavelength of an",
                box);
    expect_text("voltage asked", 6, 10, "electron which is accelerated by a potential V.", box);
    expect_text("voltage asked", 7, 10, "Formula: lambda = h/√(2*Mo*e*V)"_cp437, box);
    // Row 23 stays blank because this screen has no information box to announce.
    expect_blank("voltage asked", 23, 14, 60);
    expect_text("voltage asked", 12, 10, "Enter Accelerating Voltage (Volts) :", text);
    // A recalled number is shown formatted, as 100.000, where a typed one stays as it was typed.
    expect_text("wavelength", 12, 46, " 100.000 V", box);
    expect_text("wavelength", 15, 10, "Lambda     :  1.226 Angstroms", box);
    // Character 201 is the double-line top left corner in code page 437, so finding it here shows
    // that the menu's frame was drawn.
    EXPECT_EQ(at_mark("wavelength").at(19, 10).ch, 201);  // the after-calculation menu
    expect_text("domain box", 11, 19, "Domain or Overflow Error");
    expect_blank("no wavelength", 15, 10, 40);
    expect_work_area_clear();
}

TEST_F(QuantumScreen, ComptonShiftAtNinetyDegrees) {
    host.mark("angle asked").extended(SCAN_F1).mark("information box").key(' ');
    host.keys("90").key(ENTER);
    // The shift goes to register 3, which is register_bank[2] below.
    host.mark("shift").keys("s").keys("3").key(ENTER).keys("x");
    run(veltrane::solve_compton_shift);

    // Centred: column (80 - 22) / 2 + 1.
    expect_text("angle asked", 5, 30, "--- COMPTONS SHIFT ---", box);
    expect_text("angle asked", 23, 14, "Press F1 for information on Comptons Shift.", box);
    expect_text("angle asked", 7, 5, "Enter shift of photons (deg)   :", text);
    expect_box_at("information box", 5, 10, highlight);
    expect_text("information box", 5, 27, "Information on Compton Shift ", highlight);
    expect_text("information box", 17, 12, "Lambda = (h/(Mo*c))*(1-cos(theta))", text);
    expect_text("shift", 7, 38, "90", box);
    expect_text("shift", 7, 40, " °"_cp437, text);
    // The line keeps three decimals of 0.02426 Angstroms, so most of the precision survives only
    // in the saved value.
    expect_text("shift", 15, 10, "Lambda     :  0.024 Angstroms", box);
    EXPECT_NEAR(solver::register_bank[2], 2.4262202742096221e-12, 1e-24);
    expect_work_area_clear();
}

TEST_F(QuantumScreen, UncertaintyMomentumThenEnergyAndExitClearsTheMessageLine) {
    host.mark("solve-for menu").extended(SCAN_F1).mark("information box").key(' ');
    // The menu opens on Energy, so three steps down reach Momentum, the fourth item. Opening and
    // closing the information box has not moved the selection.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // momentum
    // F1 is tried again at the prompt, as the box has to work both from the menu and from an
    // input.
    host.mark("location asked").extended(SCAN_F1).mark("information box again").key(' ');
    host.keys("1e-10").key(ENTER);
    host.mark("momentum uncertainty").keys("n");
    // The menu comes back with Momentum still selected, so three steps up are needed to return to
    // Energy.
    host.mark("solve-for menu again")
        .extended(SCAN_UP)
        .extended(SCAN_UP)
        .extended(SCAN_UP)
        .key(ENTER);  // energy
    host.mark("time asked").keys("1e-9").key(ENTER);
    host.mark("energy uncertainty").keys("x");
    run(veltrane::solve_uncertainty);

    expect_text("solve-for menu", 6, 10, "█ THE UNCERTAINTY PRINCIPLE █"_cp437, box);
    expect_text("solve-for menu", 23, 14, "Press F1 for information on Uncertainty Principle.",
                box);
    expect_box_at("solve-for menu", 5, 50);
    // Searches the top border for the title, so its exact column within the frame is left open.
    EXPECT_NE(text_on(at_mark("solve-for menu"), 5, 50, 28).find("Uncertainty"), std::string::npos);
    expect_text("solve-for menu", 6, 52, "Energy", highlight);
    expect_text("solve-for menu", 10, 52, "Exit to previous menu", text);
    expect_box_at("information box", 6, 10, highlight);
    expect_text("information box", 16, 12, "Formulas Used: delta X * delta P >= h/(4*PIE)", text);

    // The momentum label alone has its frame in the box colour.
    expect_box_at("location asked", 6, 50, box);
    expect_text("location asked", 7, 52, "Momentum Uncertianty", box);
    expect_text("location asked", 11, 10, "Enter Location Uncertainty (meters) :", text);
    expect_box_at("information box again", 6, 10);
    expect_text("momentum uncertainty", 11, 48, "1e-10 meters");
    // Solving for momentum divides by the location: 5.273e-35 / 1e-10 = 5.273e-25.
    expect_text("momentum uncertainty", 14, 10, "Uncertainty in P >= 5.273e-025 kg ■ m/s"_cp437,
                box);
    expect_text("solve-for menu again", 9, 52, "Momentum", highlight);

    // The frame is back to the text colour for Energy, so Momentum's colour did not carry over to
    // the next choice.
    expect_box_at("time asked", 6, 50, text);
    expect_text("time asked", 7, 52, "Energy Uncertainty", box);
    expect_text("time asked", 11, 10, "Enter Time Uncertainty (secs) :", text);
    expect_text("energy uncertainty", 14, 10, "Uncertainty in E >= 5.273e-026 Joules", box);
    // Looks at the final screen, not a mark: close_uncertainty must have removed the F1 line from
    // row 23 on exit.
    EXPECT_TRUE(blank(23, 14, 64));
    expect_work_area_clear();
}

TEST_F(QuantumScreen, UncertaintyOfZeroDividesByZero) {
    // The first Enter accepts Energy, so the 0 that follows is the time uncertainty, the divisor
    // for that choice.
    host.key(ENTER)
        .keys("0")
        .key(ENTER)
        .mark("divide-by-zero box")
        .key(' ')
        .mark("nothing shown")
        .keys("x");
    run(veltrane::solve_uncertainty);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    // No uncertainty line may remain on row 14 after the error box is dismissed.
    expect_blank("nothing shown", 14, 10, 50);
}

TEST_F(QuantumScreen, EscAndF1) {
    // The parameter is generic so that the lambda need not name the host's type.
    auto esc = [](auto& h) { h.key(ESC); };
    // Lists different ways out: Esc at a prompt or menu, x after a result, F1 where there is no
    // information box, and the exit item. One step up from the first menu item wraps round to the
    // exit item. The last case picks Time and then presses Esc at its energy prompt.
    const LeaveCase cases[] = {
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
    expect_each_leaves_work_area_clear(cases);
}

// ---- The module, from the main menu ---------------------------------------------

TEST_F(QuantumScreen, MainMenuItemSixteenOpensTheModuleWithItsStatusLine) {
    // Preselects Quantum Physics, so a single Enter opens the module without moving through the
    // main menu.
    veltrane::main_menu_choice = 16;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);                                          // Quantum Physics
    // One step down from the first entry selects the de Broglie screen.
    host.mark("module menu").extended(SCAN_DOWN).key(ENTER);  // de Broglie
    host.keys("54").key(ENTER);
    host.mark("wavelength").keys("x");
    // Leaving the screen returns to the module menu, which waits for a key when none is left. The
    // exception ends the run there, with the menu still displayed.
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);

    const std::string status = "The selections with the '*' have an INFO Screen.";
    EXPECT_NE(text_on(at_mark("module menu"), 4, 0, 80).find("> QUANTUM <"), std::string::npos);
    EXPECT_NE(text_on(at_mark("module menu"), 8, 16, 40).find("Select"), std::string::npos);
    expect_text("module menu", 23, 14, status, text);
    expect_text("module menu", 9, 18, "*Spectral Radiancy", highlight);
    expect_text("module menu", 10, 18, " De Broglie wavelength of electron as f(V)", text);
    expect_text("module menu", 13, 18, " Unit Conversions");
    expect_text("module menu", 14, 18, " Tallyvox");
    expect_text("module menu", 15, 18, " Return to main menu");
    expect_text("wavelength", 15, 10, "Lambda     :  1.669 Angstroms", box);

    // These checks read the screen as it stood when the script ran out. The status line must be
    // back after the calculation, and the highlight must still be on row 10, the entry just used.
    EXPECT_EQ(text_at(23, 14, static_cast<int>(status.size())), status);
    EXPECT_EQ(attr_at(10, 18), highlight);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), "> QUANTUM <");
}

}  // namespace
