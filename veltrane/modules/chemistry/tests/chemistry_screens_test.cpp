/*
 * Drives the chemistry solver screens and the module menu with scripted keys and checks what they
 * draw and store. A test first queues its whole script on the host, with marks between the keys,
 * then runs the screen, and only afterwards compares the pages kept at those marks, so a script
 * and its expectations must use the same mark names. The registers and menu choices are globals
 * that the screens read and write, so tests preset the ones whose change they want to prove. Rows
 * and columns count from 0, and register #n on screen is register_bank[n - 1].
 */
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

// Shared by the solver and menu tests. Its helpers either queue keys, which must happen before the
// run, or inspect marked pages, which only makes sense after it.
class ChemistryScreen : public ModuleScreenTest {
protected:
    // Checks one character cell to prove that a frame starts at this position. In code page 437,
    // 201 is the double-line top left corner and 213 the corner with a double top and a single
    // side.
    void expect_corner(const std::string& mark, int row, int col, uint8_t ch = 201) {
        EXPECT_EQ(at_mark(mark).at(row, col).ch, ch)
            << "at mark \"" << mark << "\" at " << row << "," << col;
    }
    void down(int n) {
        for (int k = 0; k < n; ++k) host.extended(SCAN_DOWN);
    }
    void type(const char* number) { type_number(host, number); }
};

// Six passes through one visit of the solver, with n starting the next pass and x leaving. The
// menu reopens on the item chosen last, so the arrow keys in each pass count from the choice of
// the pass before.
TEST_F(ChemistryScreen, RmsVelocityMolarMassAndTheCasesWithoutAVelocity) {
    // A nonzero preset makes the later 0.0 in register #4 proof that a save took place.
    solver::register_bank[3] = 7.0;
    host.mark("solve-for menu").key(ENTER);  // Urms
    host.mark("weight asked");
    type("28");
    type("300");
    host.mark("velocity solved").keys("s3").key(ENTER).mark("stored").keys("n");
    host.mark("solve-for menu again").extended(SCAN_DOWN).key(ENTER);  // moles
    host.mark("velocity asked").keys("517").extended(SCAN_F1);         // F1 goes on
    host.mark("temperature asked");
    type("300");
    host.mark("weight solved").keys("n");
    // No arrow key is needed: the second pass left Moles of gas selected.
    host.mark("solve-for menu, third pass").key(ENTER);  // moles again
    type("0");                                           // no velocity
    type("300");
    // The box waits for a key of its own, so the space is spent on closing it. Without it the n
    // that follows would be taken by the box and the script would run one key out of step.
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("no weight").keys("n");
    host.extended(SCAN_UP).key(ENTER);  // Urms
    type("0");                          // no molar mass
    type("1");
    host.mark("divide-by-zero box again").key(' ');  // the divide-by-zero box
    host.mark("no velocity").keys("s4").key(ENTER).keys("n");
    host.key(ENTER);  // Urms
    type("28");
    // -300 K makes 3RT/M negative, so there is no root to take; this is a domain error and not a
    // zero divisor, and a different box appears.
    type("-300");
    host.mark("domain box").key(' ');  // the domain box
    host.mark("nothing shown").keys("x");
    run(veltrane::solve_rms_velocity);

    expect_text("solve-for menu", 5, 10, "Root mean square velocity of a gas.", box);
    expect_text("solve-for menu", 6, 10, "Formula used :Urms = sqrt(3*R*t/M)", box);
    expect_corner("solve-for menu", 5, 49);
    expect_text("solve-for menu", 6, 51, "Urms", highlight);
    expect_text("solve-for menu", 8, 51, "Temperature", text);

    expect_corner("weight asked", 6, 49);
    EXPECT_EQ(attr_on(at_mark("weight asked"), 6, 49), text);
    expect_text("weight asked", 7, 51, "SOLVE FOR Urms", box);
    // Each variable keeps its own prompt row, and the row of the unknown stays empty. Velocity
    // owns row 9, so the first question here is on row 10.
    expect_blank("weight asked", 9, 10, 34);
    expect_text("weight asked", 10, 10, "Enter Kilomole weight           :", text);

    expect_text("velocity solved", 10, 44, "28 moles");
    expect_text("velocity solved", 12, 44, "300 K");
    expect_text("velocity solved", 14, 10, "Root mean square velocity   : 516.964 m/s", box);
    expect_corner("velocity solved", 19, 10);
    expect_text("stored", 23, 14, "Number stored in register #3");
    // The screen rounds to three decimals, but the register must hold the unrounded result.
    EXPECT_NEAR(solver::register_bank[2], 516.964008142, 1e-8);

    expect_text("solve-for menu again", 6, 51, "Urms", highlight);
    expect_text("velocity asked", 7, 50, "SOLVE FOR MOLES", box);
    expect_text("velocity asked", 9, 10, "Enter Urms     (meters/second)  :", text);
    // The trailing spaces are part of the check: the cells behind the number must be blank after
    // F1.
    expect_text("temperature asked", 9, 44, "517     ");
    expect_text("temperature asked", 12, 10, "Enter Temperature    (Kelvins)  :");
    expect_text("weight solved", 14, 10, "Moles            : 27.996 moles", text);
    expect_text("solve-for menu, third pass", 7, 51, "Moles of gas", highlight);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank("no weight", 14, 10, 45);

    expect_text("divide-by-zero box again", 2, 19, "Divide by Zero error - Calculation aborted",
                error);
    // The row where the velocity would stand has to be empty, so neither a number nor a label is
    // left from an earlier pass.
    expect_blank("no velocity", 14, 10, 45);
    EXPECT_EQ(solver::register_bank[3], 0.0);  // nothing of the earlier pass is saved
    expect_text("domain box", 11, 19, "Domain or Overflow Error");
    expect_blank("nothing shown", 14, 10, 45);
    expect_work_area_clear();
}

// A negative speed has no kilomole weight: the domain box, no number of
// moles, and the save stores the closing 0.
TEST_F(ChemistryScreen, RmsVelocityNegativeSpeedHasNoWeight) {
    // Register #5 starts at 7, so finding 0 there shows that the save wrote the closing value and
    // was not merely skipped.
    solver::register_bank[4] = 7.0;
    host.extended(SCAN_DOWN).key(ENTER);  // moles
    type("-5");
    type("300");
    host.mark("domain box").key(' ');
    host.mark("no weight").keys("s5").key(ENTER).keys("x");
    run(veltrane::solve_rms_velocity);
    expect_text("domain box", 11, 19, "Domain or Overflow Error", error);
    expect_blank("no weight", 14, 10, 45);
    EXPECT_EQ(solver::register_bank[4], 0.0);
}

// F1 at the menu chooses no unknown, so all four values are asked and nothing is computed. A save
// then stores the last result of this visit: 0 in the first pass, and 1.00010625 in the third,
// after the second pass has solved a pressure.
TEST_F(ChemistryScreen, IdealGasSolvingNothingKeepsTheLastResultForTheSave) {
    solver::register_bank[0] = 5.0;
    host.mark("solve-for menu").extended(SCAN_F1);  // no variable
    host.mark("pressure asked");
    type("1");
    type("22.4");
    type("1");
    type("273");
    host.mark("nothing solved").keys("s1").key(ENTER).keys("n");
    host.mark("solve-for menu again").key(ENTER);  // pressure
    host.mark("volume asked");
    type("22.4");
    type("1");
    type("273");
    host.mark("pressure solved").keys("s2").key(ENTER).keys("n");
    // Four equal inputs that differ from the second pass, so a value of 1.00010625 in register #3
    // can only be the kept result.
    host.extended(SCAN_F1);
    type("2");
    type("2");
    type("2");
    type("2");
    host.mark("nothing solved again").keys("s3").key(ENTER).keys("n");
    host.mark("solve-for menu, last pass")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);  // moles
    host.mark("pressure asked for the moles");
    type("1");
    type("22.4");
    // n = PV / (RT), so a temperature of 0 makes the divisor 0.
    type("0");                                 // at 0 K
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("no moles").keys("x");
    run(veltrane::solve_ideal_gas);

    expect_text("solve-for menu", 5, 10, "The ideal gas law.", box);
    expect_text("solve-for menu", 6, 10, "Formula used :P*V = n*R*T", box);
    expect_corner("solve-for menu", 5, 49);
    // With no unknown chosen there is nothing to name, so the area where the SOLVE FOR box would
    // stand must be blank.
    expect_blank("pressure asked", 5, 49, 30);
    expect_blank("pressure asked", 7, 49, 30);
    expect_text("pressure asked", 9, 10, "Enter pressure  (in atmospheres) :", text);
    expect_text("nothing solved", 12, 45, "273 K");
    expect_blank("nothing solved", 14, 10, 40);
    expect_blank("nothing solved", 17, 10, 40);
    expect_corner("nothing solved", 19, 10);
    EXPECT_EQ(solver::register_bank[0], 0.0);  // no result yet in this visit

    expect_text("solve-for menu again", 6, 51, "Pressure", highlight);
    expect_corner("volume asked", 6, 49);
    expect_text("volume asked", 7, 51, "SOLVE FOR PRESSURE", box);
    expect_blank("volume asked", 9, 10, 34);
    expect_text("pressure solved", 10, 45, "22.4 Liters");
    expect_text("pressure solved", 14, 10, "Pressure         : 1.000 atm", box);
    EXPECT_NEAR(solver::register_bank[1], 1.00010625, 1e-12);

    expect_blank("nothing solved again", 14, 10, 40);
    // The same number as in register #2, although this pass solved nothing.
    EXPECT_NEAR(solver::register_bank[2], 1.00010625, 1e-12);

    expect_text("solve-for menu, last pass", 6, 51, "Pressure", highlight);
    expect_text("pressure asked for the moles", 7, 50, "SOLVE FOR MOLES", box);
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank("no moles", 14, 10, 40);
    expect_blank("no moles", 17, 10, 40);
    expect_work_area_clear();
}

// Solves the N2 pressure, saves it to register #6 and uses it as input for the temperature.
// Getting 273 back ties the two formulas together and shows that recalling a register keeps full
// precision.
TEST_F(ChemistryScreen, VanDerWaalsNitrogenPressureAndTheTemperatureBack) {
    host.mark("solve-for menu").key(ENTER);   // pressure
    // F1 names no gas, and the solver needs one for a and b, so the gas menu is expected again
    // with its first item highlighted.
    host.mark("gas menu").extended(SCAN_F1);  // no gas for F1
    host.mark("gas menu again");
    // The list starts with He on row 8, so six steps down reach N2 on row 14.
    down(6);
    host.mark("nitrogen").key(ENTER);  // N2
    host.mark("volume asked");
    type("22.4");
    type("1");
    type("273");
    host.mark("pressure solved").keys("s6").key(ENTER).keys("n");
    host.extended(SCAN_DOWN).key(ENTER);  // temperature
    host.mark("gas menu for the temperature");
    // The gas menu opens on He again and does not remember N2, so the same six steps are needed.
    down(6);
    host.key(ENTER);                                              // N2
    // Enter on an empty prompt asks for a register number. The prompt then shows 0.999 atm, but
    // the calculation needs the stored 0.999084775: from 0.999 the temperature would come out as
    // 272.977 and not 273.000.
    host.mark("pressure asked").key(ENTER).keys("6").key(ENTER);  // the pressure from register 6
    host.mark("volume asked again");
    type("22.4");
    type("1");
    host.mark("temperature solved").keys("x");
    run(veltrane::solve_van_der_waals);

    expect_text("solve-for menu", 7, 10, "Formula used :Pobs = (nRT/V-nb)-(a(n/V)²)"_cp437, box);
    expect_corner("solve-for menu", 5, 54);
    expect_text("solve-for menu", 6, 56, "Pressure", highlight);

    expect_text("gas menu", 6, 54, "SOLVE FOR PRESSURE", box);
    expect_text("gas menu", 7, 10, "Formula used :Pobs = (nRT/V-nb)-(a(n/V)²)"_cp437);
    expect_corner("gas menu", 7, 60);
    expect_text("gas menu", 8, 62, " He ", highlight);
    expect_text("gas menu again", 8, 62, " He ", highlight);
    expect_text("nitrogen", 14, 62, " N2 ", highlight);

    expect_corner("volume asked", 11, 60, 213);
    EXPECT_EQ(attr_on(at_mark("volume asked"), 11, 60), box);
    expect_text("volume asked", 12, 62, " N2  Gas", box);
    expect_corner("volume asked", 14, 59, 213);
    // The constants are shown to three decimals, so b = 0.0391 reads 0.039 while the formula uses
    // the full value.
    expect_text("volume asked", 15, 60, "a= 1.390", text);
    expect_text("volume asked", 16, 60, "b= 0.039", text);
    expect_blank("volume asked", 9, 10, 34);
    expect_text("volume asked", 10, 10, "Enter Volume           (Liters)  :", text);

    expect_text("pressure solved", 14, 10, "Real Gas Pressure         : 0.999 atm", box);
    expect_text("pressure solved", 16, 10, "Ideal Gas Pressure        : 1.000 atm", box);
    EXPECT_NEAR(solver::register_bank[5], 0.999084775, 1e-9);

    expect_text("gas menu for the temperature", 6, 52, "SOLVE FOR TEMPERATURE", box);
    expect_text("gas menu for the temperature", 8, 62, " He ", highlight);
    expect_text("pressure asked", 9, 10, "Enter pressure  (in atms)        :", text);
    expect_text("volume asked again", 9, 44, " 0.999 atm", box);
    // Row 12 belongs to the temperature, which is the unknown in this pass.
    expect_blank("volume asked again", 12, 10, 34);
    expect_text("temperature solved", 14, 10, "Real Gas Temperature      : 273.000 Kelvins", text);
    expect_text("temperature solved", 16, 10, "Ideal Gas Temperature     : 272.721 Kelvins", text);
    expect_work_area_clear();
}

// N2 in 0.03 L a mole: less room than its molecules' own 0.0391 L.
TEST_F(ChemistryScreen, VanDerWaalsVolumeBelowTheMoleculesOwn) {
    host.key(ENTER);  // pressure
    down(6);
    host.key(ENTER);  // N2
    type("0.03");
    type("1");
    type("273");
    // The notice is a line among the results and not a box, so no key is spent on closing it and n
    // goes straight to the next pass.
    host.mark("no room for the pressure").keys("n");
    host.extended(SCAN_DOWN).key(ENTER);  // temperature
    down(6);
    host.key(ENTER);  // N2
    type("1");
    type("0.03");
    type("1");
    host.mark("no room for the temperature").keys("x");
    run(veltrane::solve_van_der_waals);

    // Only the real gas result gives way to the notice. The ideal law ignores the molecules' own
    // volume and still yields 22.40238 / 0.03 = 746.746 atm.
    expect_text("no room for the pressure", 14, 10,
                "Volume not above n·b: no room for a real gas."_cp437, error);
    expect_text("no room for the pressure", 16, 10, "Ideal Gas Pressure        : 746.746 atm", box);
    expect_text("no room for the temperature", 14, 10,
                "Volume not above n·b: no room for a real gas."_cp437, error);
    expect_text("no room for the temperature", 16, 10, "Ideal Gas Temperature     : 0.366 Kelvins",
                text);
}

// The moles and temperature prompts clear cells into the gas box's left side.
TEST_F(ChemistryScreen, VanDerWaalsGasBoxStandsWholeBesideTheResults) {
    host.key(ENTER);  // pressure
    host.key(ENTER);  // He
    type("22.4");
    type("1");
    type("273");
    host.mark("results").keys("x");
    run(veltrane::solve_van_der_waals);

    expect_text("results", 14, 10, "Real Gas Pressure         :", box);
    // Comparing all twelve cells of the edge, from column 60 on, catches a left side wiped by a
    // prompt that was cleared after the box was drawn.
    expect_text("results", 11, 60, "╒══════════╕"_cp437, box);
    expect_text("results", 12, 60, "│  He  Gas │"_cp437, box);
    expect_text("results", 15, 60, "a= 0.034", text);
}

// The first pass expands from 1 to 2 L against 1 atm without heat, so the work and the energy
// change are both -101.325 J. The second pass is left from its first prompt with F1, and then the
// texts are expected to stay on screen, so there is no check for a clear work area here.
TEST_F(ChemistryScreen, EnergyChangeThenF1LeavesItsTexts) {
    host.mark("initial volume asked");
    type("1");
    type("2");
    type("1");
    type("0");
    host.mark("energy change").keys("s7").key(ENTER).keys("n");
    host.mark("second pass").keys("3").extended(SCAN_F1);
    run(veltrane::solve_energy_change);

    expect_text("initial volume asked", 6, 10, "Energy system change as applied to gases.", box);
    expect_text("initial volume asked", 7, 10, "Formula :δE = q + (-pδv)"_cp437, box);
    expect_text("initial volume asked", 10, 10, "Enter initial volume  (Liters) :", text);
    expect_text("energy change", 13, 43, "0 Joules");
    expect_text("energy change", 15, 10, "Work done (L · atm) : -1.000 L · atm"_cp437, box);
    expect_text("energy change", 16, 10, "Work done  (Joules) : -101.325 Joules", box);
    expect_text("energy change", 17, 10, "Energy Change       : -101.325 Joules", box);
    EXPECT_DOUBLE_EQ(solver::register_bank[6], -101.325);
    // The results of the first pass must be gone once the second one asks its first question.
    expect_blank("second pass", 15, 10, 40);
    // text_at reads the page as it stands after the solver has returned, whereas the helpers
    // taking a mark read a page kept during the run.
    EXPECT_EQ(text_at(7, 10, 24), "Formula :δE = q + (-pδv)"_cp437);
    EXPECT_EQ(text_at(10, 10, 34), "Enter initial volume  (Liters) : 3");
}

// Each case is a label, the screen to run and a script that leaves it from one particular place.
// Up from the opening position of a menu wraps round to its exit item. The lambdas capture nothing
// and get the host as an argument, so they call type_number and not the fixture's own helper.
TEST_F(ChemistryScreen, EscAndTheExitItemsLeaveWithTheWorkAreaClear) {
    const LeaveCase cases[] = {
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
    expect_each_leaves_work_area_clear(cases);
}

// ---- The module menu -------------------------------------------------------------

const veltrane::ModuleScreen slot_at_start = veltrane::conversion_utility;

// Adds known starting values for the menu globals and the arithmetic of the menu's two-column
// layout.
class ChemistryMenu : public ChemistryScreen {
protected:
    // The menu choice outlives a test, so it is put back to the first item here. Otherwise a test
    // that ended on another item would shift the arrow keys of the next one.
    void SetUp() override {
        ChemistryScreen::SetUp();
        veltrane::chemistry_menu_choice = 0;
        veltrane::conversion_utility = veltrane::run_conversion_utility_ii;
    }
    // The menu loop keeps asking for keys, so the test ends it by letting the script run dry: the
    // next read throws. The menu is still drawn at that point and can be read from the live page.
    static void run_until_waiting() {
        EXPECT_THROW(veltrane::run_chemistry_menu(), pc::headless::ScriptExhausted);
    }
    // Items fill the rows from left to right, two to a row: item 5 is at row 9 + 4 / 2 = 11,
    // column 15, and item 6 beside it at column 41.
    static int item_col(int n) { return n % 2 == 1 ? 15 : 41; }
    static int item_row(int n) { return 9 + (n - 1) / 2; }
};

// SetUp assigns the same slot, so looking at it here would prove nothing. The comparison uses the
// copy taken while the program started, before any fixture ran.
TEST_F(ChemistryMenu, EveryModuleRunsConversionUtilityII) {
    EXPECT_EQ(slot_at_start, &veltrane::run_conversion_utility_ii);
}

// Follows one register value through three screens: stored in the gas solver, then shown by the
// conversion utility and by the menu it returns to. Volume, moles and temperature of 1 give a
// pressure of 0.08206, shown as 8.206e-002.
TEST_F(ChemistryMenu, MenuWithoutStatusLineAndTheConversionUtilityComingBack) {
    host.mark("module menu").key(ENTER).key(ENTER);  // ideal gas, pressure
    type("1");
    type("1");
    type("1");
    host.keys("s1").key(ENTER).mark("stored").keys("x");
    // Down moves within a column, from item 1 over item 3 to item 5.
    host.mark("module menu again")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);  // Conversion Utility
    host.mark("conversion utility").key(ESC);
    run_until_waiting();

    const char* items[] = {
        "Ideal Gas Law",          "Real Gas - Van Der Waals", "Average Velocity of a gas",
        "Energy Systems & gases", "Conversion Utility",       "Return to main menu",
    };
    const pc::Page& menu = at_mark("module menu");
    EXPECT_EQ(menu.at(8, 13).ch, 201);
    EXPECT_NE(text_on(menu, 8, 13, 56).find("Select Formula Option"), std::string::npos);
    for (int n = 1; n <= 6; ++n) {
        std::string item = items[n - 1];
        EXPECT_EQ(text_on(menu, item_row(n), item_col(n), static_cast<int>(item.size())), item);
        // Exactly one item may carry the highlight, and on the first opening it is item 1.
        EXPECT_EQ(attr_on(menu, item_row(n), item_col(n)), n == 1 ? highlight : text) << n;
    }
    EXPECT_EQ(text_on(menu, 4, 33, 13), "> CHEMISTRY <");
    EXPECT_TRUE(text_on(menu, 23, 14, 60) == std::string(60, ' '));
    EXPECT_EQ(text_on(at_mark("stored"), 23, 14, 28), "Number stored in register #1");
    // The save message stood on this row in the gas solver, so the menu has to erase it when it
    // comes back.
    EXPECT_TRUE(text_on(at_mark("module menu again"), 23, 14, 60) == std::string(60, ' '));
    EXPECT_EQ(attr_on(at_mark("module menu again"), 9, 15), highlight);

    EXPECT_EQ(text_on(at_mark("conversion utility"), 0, 27, 27),
              " π CONVERSION UTILITY II π "_cp437);
    EXPECT_EQ(text_on(at_mark("conversion utility"), 2, 55, 15), "#1 = 8.206e-002");
    // From here on the live page is read: the menu after Esc has left the conversion utility, with
    // item 5 still highlighted.
    EXPECT_EQ(text_at(4, 33, 13), "> CHEMISTRY <");
    EXPECT_EQ(text_at(1, 10, 15), "#1 = 8.206e-002");
    EXPECT_EQ(attr_at(item_row(5), item_col(5)), highlight);
    EXPECT_TRUE(blank(23, 14, 60));
}

// Starts one level higher, at the main menu with item 3 preselected, so Enter alone opens the
// chemistry menu. Esc leads back to the main menu, which waits for a key until the script runs
// out.
TEST_F(ChemistryMenu, MainMenuItemThreeOpensTheModuleOnItemOne) {
    veltrane::main_menu_choice = 3;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);
    host.mark("module menu").key(ESC);  // back to the main menu
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(text_on(at_mark("module menu"), 4, 33, 13), "> CHEMISTRY <");
    EXPECT_EQ(attr_on(at_mark("module menu"), 9, 15), highlight);
    // Leaving with Esc chooses nothing, so both menus keep the positions they had before.
    EXPECT_EQ(veltrane::chemistry_menu_choice, 0);
    EXPECT_EQ(veltrane::main_menu_choice, 3);
}

}  // namespace
