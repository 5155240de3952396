/*
 * Drives the whole utility with scripted keys and reads the result back from the emulated text
 * screen, so the engine, the table and the layout are tested together. A test queues its keys on
 * host first and then starts the utility; when the keys run out, the next wait throws
 * ScriptExhausted and the screen can be examined as the user would see it. The conversion tables
 * go through check, which resets the machine for each case. Pages captured at a marked wait show
 * screens that are gone by the end.
 */
#include "veltrane/modules/conversion/conversion.h"

#include <functional>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "solver/tallyvox.h"
#include "solver/tests/protocol_fixture.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

using namespace pc::key;

// One conversion: the item, what is typed, the keys for the register picker
// after an entered 0, and the result lines from row 13 on.
struct Case {
    // Counted from 1 along the rows of the menu, three to a row, so 10 is the first item of the
    // fourth row.
    int item;
    const char* typed;
    std::vector<std::string> lines;
    // Empty when the input is not zero, since the picker then does not open. "4" takes register 4,
    // and "\x1b" is Esc, which leaves zero as the value.
    const char* pick = "";
};

class ConversionUtility : public ProtocolTest {
protected:
    // The keys that take the menu from item `from` to item n, and Enter.
    void choose(int n, int from = 1) {
        // The difference of the zero-based rows gives the presses of Down: item 37 from item 1 is
        // 36/3 - 0 = 12. Both loops run only for a positive difference, so the target must not lie
        // above or to the left of `from`.
        for (int k = 0; k < (n - 1) / 3 - (from - 1) / 3; ++k) host.extended(SCAN_DOWN);
        for (int k = 0; k < (n - 1) % 3 - (from - 1) % 3; ++k) host.extended(SCAN_RIGHT);
        host.key(ENTER);
    }
    // The utility waits in its menu again when the script runs out.
    static void run_until_waiting() {
        // The exception is the expected end here; a normal return would mean that the utility had
        // left its menu.
        EXPECT_THROW(veltrane::run_conversion_utility_ii(), pc::headless::ScriptExhausted);
    }
    // Row `row` of the result area, columns 55-77.
    static std::string result_row(int row) { return text_at(row, 55, 23); }
    // Pads to the 23 columns that result_row reads, so that leftovers of a longer line show up as
    // a mismatch. A string beyond 23 characters would be cut.
    static std::string padded(std::string s) {
        s.resize(23, ' ');
        return s;
    }
    // Menu rows start at screen row 2: item 17 is at 2 + 16/3 = 7.
    static int item_row(int n) { return 2 + (n - 1) / 3; }
    // Menu columns are 16 apart, so item 17 begins at 3 + 16 * 1 = 19.
    static int item_col(int n) { return 3 + 16 * ((n - 1) % 3); }

    // Queues item, value and picker keys in the order the utility asks for them. The result lines
    // and the blank rest of the result area are both compared, so a surplus line fails too, and
    // the menu must still stand on the chosen item.
    void check(const std::vector<Case>& cases) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string("item ") + std::to_string(k.item) + " with " + k.typed);
            // choose counts from item 1, so the menu has to be back there. The register bank must
            // survive this: the temperature cases rely on a value set before check.
            pc::reset_machine();
            choose(k.item);
            host.keys(k.typed).key(ENTER).keys(k.pick);
            run_until_waiting();
            int row = 13;
            for (const std::string& line : k.lines) EXPECT_EQ(result_row(row++), padded(line));
            for (; row <= 21; ++row) EXPECT_EQ(result_row(row), padded("")) << row;
            EXPECT_EQ(attr_at(13, 56), text);
            EXPECT_EQ(attr_at(item_row(k.item), item_col(k.item)), highlight);
        }
    }
};

// Reference values from the definitions: 1 ft = 0.3048 m, 1 in = 0.0254 m,
// 1 mi = 1609.344 m, 1 US gal = 231 in^3, 1 lbf = 0.45359237 kg x 9.80665 m/s²,
// 1 atm = 101325 Pa, 1 eV = 1.602176634e-19 J, 0 °C = 273.15 K.

TEST_F(ConversionUtility, OpensOnAClearedScreenAndLeavesByEscF1OrItsLastItem) {
    struct Leave {
        const char* what;
        std::function<void()> keys;
    } ways[] = {
        {"Esc", [this] { host.key(ESC); }},
        {"F1", [this] { host.extended(SCAN_F1); }},
        {"Goto Main Menu", [this] { choose(39); }},
    };
    host.mark("menu");  // reached in the first way's first wait
    for (const Leave& way : ways) {
        SCOPED_TRACE(way.what);
        pc::reset_machine();
        // Puts characters on the screen first, so that the blank rows checked later prove a
        // clearing and not an untouched screen.
        fill_screen();
        way.keys();
        veltrane::run_conversion_utility_ii();
        EXPECT_EQ(host.pending(), 0u);
        for (int row = 3; row <= 21; ++row) EXPECT_TRUE(blank(row, 1, 78)) << row;
    }

    const pc::Page& menu = at_mark("menu");
    EXPECT_EQ(menu.at(0, 0).ch, 219);
    EXPECT_EQ(menu.at(24, 79).ch, 219);
    EXPECT_EQ(attr_on(menu, 0, 0), box);
    EXPECT_EQ(text_on(menu, 0, 27, 27), " π CONVERSION UTILITY II π "_cp437);
    EXPECT_EQ(attr_on(menu, 0, 27), box);
    EXPECT_EQ(text_on(menu, 24, 33, 15), " Veltrane (tm) ");
    EXPECT_EQ(attr_on(menu, 24, 33), text);
    EXPECT_EQ(text_on(menu, 2, 55, 15), "#1 = 0.000e+000");
    EXPECT_EQ(text_on(menu, 10, 55, 15), "#9 = 0.000e+000");
    EXPECT_EQ(menu.at(1, 1).ch, 201);
    EXPECT_NE(text_on(menu, 1, 1, 52).find(" = SELECT = "), std::string::npos);
    EXPECT_EQ(text_on(menu, 2, 3, 14), "Velocity mi/hr");
    EXPECT_EQ(attr_on(menu, 2, 3), highlight);
    EXPECT_EQ(text_on(menu, 2, 35, 13), "Area sq meter");
    EXPECT_EQ(text_on(menu, 7, 3, 15), "Vol Cubic meter");
    EXPECT_EQ(text_on(menu, 9, 35, 13), "Kg     - Slug");
    EXPECT_EQ(text_on(menu, 14, 35, 14), "Goto Main Menu");
    EXPECT_EQ(attr_on(menu, 14, 35), text);
    // The thirteen menu rows take 2 to 14, so row 16 is clear of the menu and its border.
    EXPECT_TRUE(text_on(menu, 16, 1, 52) == std::string(52, ' '));
}

// Lines without a format of their own switch notation by size: 0.027 and 984.252 keep three
// decimals, while 0.01 appears as 1.000e-002 and 1000 as 1.000e+003. Items 10 and 7 expect the
// same lines because 36 km/hr is 10 m/s.
TEST_F(ConversionUtility, Velocity) {
    check({
        {1,
         "60",
         {" 96.561 km/hr", " 0.027 km/s", " 26.822 m/s", " 2.682e+003 cm/s", " 88.000 ft/s",
          " 1.056e+003 in/s", " 5.280e+003 ft/min", " 60.000 mi/hr", " 1.000 mi/min"}},
        {10,
         "36",
         {" 36.000 km/hr", " 1.000e-002 km/s", " 10.000 m/s", " 1.000e+003 cm/s", " 32.808 ft/s",
          " 393.701 in/s", " 1.969e+003 ft/min", " 22.369 mi/hr", " 0.373 mi/min"}},
        {4,
         "10",
         {" 10.973 km/hr", " 3.048e-003 km/s", " 3.048 m/s", " 304.800 cm/s", " 10.000 ft/s",
          " 120.000 in/s", " 600.000 ft/min", " 6.818 mi/hr", " 0.114 mi/min"}},
        {7,
         "10",
         {" 36.000 km/hr", " 1.000e-002 km/s", " 10.000 m/s", " 1.000e+003 cm/s", " 32.808 ft/s",
          " 393.701 in/s", " 1.969e+003 ft/min", " 22.369 mi/hr", " 0.373 mi/min"}},
        {13,
         "500",
         {" 18.000 km/hr", " 5.000e-003 km/s", " 5.000 m/s", " 500.000 cm/s", " 16.404 ft/s",
          " 196.850 in/s", " 984.252 ft/min", " 11.185 mi/hr", " 0.186 mi/min"}},
    });
}

TEST_F(ConversionUtility, Length) {
    // One metre reached from two units, 1e10 angstroms and 1 m, must give identical lines.
    const std::vector<std::string> one_metre = {
        " 100.000 cm", " 1.000 m",  " 1.000e-003 km",  " 39.370 in",        " 6.214e-004 mi",
        " 3.281 ft",   " 1.094 yd", " 1.000e+010 ang", " 3.241e-017 parsec"};
    check({
        {17, "1e10", one_metre},
        {8, "1", one_metre},
        {2,
         "1",
         {" 1.609e+005 cm", " 1.609e+003 m", " 1.609 km", " 6.336e+004 in", " 1.000 mi",
          " 5.280e+003 ft", " 1.760e+003 yd", " 1.609e+013 ang", " 5.216e-014 parsec"}},
        {11,
         "12",
         {" 30.480 cm", " 0.305 m", " 3.048e-004 km", " 12.000 in", " 1.894e-004 mi", " 1.000 ft",
          " 0.333 yd", " 3.048e+009 ang", " 9.878e-018 parsec"}},
        {14,
         "2",
         {" 2.000e+005 cm", " 2.000e+003 m", " 2.000 km", " 7.874e+004 in", " 1.243 mi",
          " 6.562e+003 ft", " 2.187e+003 yd", " 2.000e+013 ang", " 6.482e-014 parsec"}},
        {5,
         "3",
         {" 91.440 cm", " 0.914 m", " 9.144e-004 km", " 36.000 in", " 5.682e-004 mi", " 3.000 ft",
          " 1.000 yd", " 9.144e+009 ang", " 2.963e-017 parsec"}},
    });
    // The Angstrom item's inches stand beside its title.
    pc::reset_machine();
    choose(17);
    host.keys("1e10").key(ENTER);
    run_until_waiting();
    // Title and result take 38 characters, and eight blanks complete the 46 columns read, so
    // nothing may trail behind the value.
    EXPECT_EQ(text_at(21, 5, 46),
              "▀ Angstroms to Inches ▀ Inches: 39.370"_cp437 + std::string(8, ' '));
    EXPECT_EQ(attr_at(21, 29), text);
    EXPECT_EQ(text_at(22, 5, 34), "Enter length in angstroms : 1e10  ");
    EXPECT_EQ(attr_at(22, 5), box);
}

// The formats here fix the notation, so even 1 gallon is 1.000e+000. Exact relations help to check
// the figures: a gallon is 4 quarts, 8 pints and 128 ounces, and 1e6 cm³ must agree with 1 m³ in
// all nine lines.
TEST_F(ConversionUtility, AreaAndVolume) {
    check({
        {15,
         "1",
         {"2.590e+010 cm²"_cp437, "2.788e+007 ft²"_cp437, "4.014e+009 in²"_cp437,
          "2.590e+006 m²"_cp437, "1.000e+000 miles²"_cp437, "6.400e+002 acres",
          "2.590e+002 hectare"}},
        {3,
         "10000",
         {"1.000e+008 cm²"_cp437, "1.076e+005 ft²"_cp437, "1.550e+007 in²"_cp437,
          "1.000e+004 m²"_cp437, "3.861e-003 miles²"_cp437, "2.471e+000 acres",
          "1.000e+000 hectare"}},
        {6,
         "1",
         {"9.290e+002 cm²"_cp437, "1.000e+000 ft²"_cp437, "1.440e+002 in²"_cp437,
          "9.290e-002 m²"_cp437, "3.587e-008 miles²"_cp437, "2.296e-005 acres",
          "9.290e-006 hectare"}},
        {12,
         "1",
         {"6.452e+000 cm²"_cp437, "6.944e-003 ft²"_cp437, "1.000e+000 in²"_cp437,
          "6.452e-004 m²"_cp437, "2.491e-010 miles²"_cp437, "1.594e-007 acres",
          "6.452e-008 hectare"}},
        {9,
         "1",
         {"1.000e+000 cm²"_cp437, "1.076e-003 ft²"_cp437, "1.550e-001 in²"_cp437,
          "1.000e-004 m²"_cp437, "3.861e-011 miles²"_cp437, "2.471e-008 acres",
          "1.000e-008 hectare"}},
        {31,
         "1",
         {"3.785e-003 m^3", "3.785e+003 cm^3", "3.785e+000 Liters", "1.337e-001 ft^3",
          "2.310e+002 in^3", "1.000e+000 US Gal", "4.000e+000 Quart", "8.000e+000 Pint",
          "1.280e+002 Ounce"}},
        {16,
         "1",
         {"1.000e+000 m^3", "1.000e+006 cm^3", "1.000e+003 Liters", "3.531e+001 ft^3",
          "6.102e+004 in^3", "2.642e+002 US Gal", "1.057e+003 Quart", "2.113e+003 Pint",
          "3.381e+004 Ounce"}},
        {19,
         "1e6",
         {"1.000e+000 m^3", "1.000e+006 cm^3", "1.000e+003 Liters", "3.531e+001 ft^3",
          "6.102e+004 in^3", "2.642e+002 US Gal", "1.057e+003 Quart", "2.113e+003 Pint",
          "3.381e+004 Ounce"}},
        {22,
         "1",
         {"1.000e-003 m^3", "1.000e+003 cm^3", "1.000e+000 Liters", "3.531e-002 ft^3",
          "6.102e+001 in^3", "2.642e-001 US Gal", "1.057e+000 Quart", "2.113e+000 Pint",
          "3.381e+001 Ounce"}},
        {25,
         "1",
         {"2.832e-002 m^3", "2.832e+004 cm^3", "2.832e+001 Liters", "1.000e+000 ft^3",
          "1.728e+003 in^3", "7.481e+000 US Gal", "2.992e+001 Quart", "5.984e+001 Pint",
          "9.575e+002 Ounce"}},
        {28,
         "1",
         {"1.639e-005 m^3", "1.639e+001 cm^3", "1.639e-002 Liters", "5.787e-004 ft^3",
          "1.000e+000 in^3", "4.329e-003 US Gal", "1.732e-002 Quart", "3.463e-002 Pint",
          "5.541e-001 Ounce"}},
    });
}

TEST_F(ConversionUtility, EnergyPressureAndForce) {
    check({
        {18,
         "1",
         {"9.479e-004 Btu", "1.000e+007 erg", "0.738 ft-lb", "0.239 cal", "2.778e-007 kW·hr"_cp437,
          "6.242e+018 eV", "6.242e+012 MeV"}},
        {33,
         "1",
         {"1.013e+006 dyne/cm²"_cp437, "4.068e+002 in of H2O", "76.000 cm Hg", "1.013e+005 PASCALs",
          "14.696 lb/in²"_cp437, "2.116e+003 lb/ft²"_cp437}},
        {34, "1", {"2.248e-001 Pounds", "1.000e+000 Newtons", "1.000e+005 Dynes"}},
        {35, "1", {"2.248e-006 Pounds", "1.000e-005 Newtons", "1.000e+000 Dynes"}},
        {36, "1", {"1.000e+000 Pounds", "4.448e+000 Newtons", "4.448e+005 Dynes"}},
    });
}

// An entered 0 opens the register picker, so zero itself is converted by refusing the picker with
// Esc. The case typed as 0.000000 shows that the value decides and not the text.
TEST_F(ConversionUtility, TemperatureWithAZeroFromARegisterOrNone) {
    // Index 3 is register 4, the one that the key "4" picks.
    solver::register_bank[3] = 300.0;
    check({
        {30, "100", {"212.000 °F"_cp437, "100.000 °C"_cp437, "373.150 °K"_cp437}},
        {32, "-40", {"-40.000 °F"_cp437, "-40.000 °C"_cp437, "233.150 °K"_cp437}},
        {29, "0", {"80.330 °F"_cp437, "26.850 °C"_cp437, "300.000 °K"_cp437}, "4"},
        {29, "0", {"-459.670 °F"_cp437, "-273.150 °C"_cp437, "0.000 °K"_cp437}, "\x1b"},
        {29, "0.000000", {"80.330 °F"_cp437, "26.850 °C"_cp437, "300.000 °K"_cp437}, "4"},
    });
    // "Enter temperature in Kelvin :" ends at column 33; the register's value
    // takes the place of whatever stood for the 0.
    EXPECT_EQ(text_at(22, 34, 17), "3.00e+002        ");
    EXPECT_EQ(attr_at(22, 34), box);

    pc::reset_machine();
    // With the earlier pages dropped, the last one recorded is that on which the picker took the
    // 4.
    host.seen.clear();
    choose(29);
    host.keys("0").key(ENTER).keys("4");
    run_until_waiting();
    const pc::Page& picking = host.seen.back().page;
    EXPECT_EQ(text_on(picking, 23, 56, 18), "Zero Gets Register");
    EXPECT_EQ(attr_on(picking, 23, 56), highlight);
    EXPECT_EQ(picking.at(1, 41).ch, 201);
    // The hint is gone from the final screen, as columns 54 to 77 of row 23 belong to the area
    // cleared after an input.
    EXPECT_TRUE(blank(23, 54, 24));
}

TEST_F(ConversionUtility, AngleAndMass) {
    check({
        {20, "3.1415926536", {"Degrees: 180.000 °"_cp437}},
        {21, "180", {"Radians: 3.142 rads"}},
        {23, "1", {"Mass: 14.594 Kg"}},
        {24, "1", {"Mass: 0.069 slugs"}},
        {26, "1", {"Weight: 32.174 lbs"}},
        {27, "32.174", {"Mass: 1.000 slugs"}},
    });
}

TEST_F(ConversionUtility, EscInTheInputLeavesNoResultsAndTheMenuOnItsItem) {
    choose(1);
    host.keys("60").key(ENTER);  // results
    // The menu still stands on item 1 after its results, hence the starting point 1; three rows
    // down reach item 10.
    choose(10, 1);
    host.keys("3").key(ESC);
    run_until_waiting();
    // The results of item 1 must be gone although item 10 produced none.
    for (int row = 13; row <= 21; ++row) EXPECT_EQ(result_row(row), padded("")) << row;
    EXPECT_TRUE(blank(21, 5, 46));
    EXPECT_TRUE(blank(22, 5, 46));
    EXPECT_EQ(attr_at(item_row(10), item_col(10)), highlight);
}

TEST_F(ConversionUtility, SaveToRegisterKeepsTheResultsAndShowsTheRegisterAtOnce) {
    choose(1);
    host.keys("60").key(ENTER);  // results
    choose(37, 1);               // SAVE TO REG
    host.keys("42.5").key(ENTER).keys("5");
    host.key(ENTER);  // SAVE TO REG again
    // Esc discards the 7, so the bank must stay as the first save left it.
    host.keys("7").key(ESC);
    run_until_waiting();
    EXPECT_EQ(solver::register_bank[4], 42.5);
    EXPECT_EQ(text_at(6, 55, 15), "#5 = 4.250e+001");
    // Row 20 is 13 + 7, the eighth velocity line, still there after two rounds of SAVE TO REG.
    EXPECT_EQ(result_row(20), padded(" 60.000 mi/hr"));
    EXPECT_EQ(text_at(23, 50, 16), "Enter number : 7");
    EXPECT_EQ(attr_at(23, 50), 15);
    EXPECT_EQ(attr_at(23, 65), 7);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(solver::register_bank[n - 1], 0.0) << n;
    EXPECT_EQ(attr_at(item_row(37), item_col(37)), highlight);
}

TEST_F(ConversionUtility, TallyvoxRunsOnAClearedScreenAndTheUtilityIsDrawnAgain) {
    choose(38);
    host.mark("calculator").keys("E9").key(ENTER).keys("2");  // 9 into register 2
    host.key(ESC);
    run_until_waiting();
    const pc::Page& calculator = at_mark("calculator");
    EXPECT_EQ(text_on(calculator, 3, 9, 27), "> Tallyvox * Command List <");
    EXPECT_NE(calculator.at(1, 1).ch, 201);
    // Register 2 was changed inside the calculator, and the redrawn list must show it on row 3.
    EXPECT_EQ(text_at(3, 55, 15), "#2 = 9.000e+000");
    EXPECT_EQ(text_at(0, 27, 27), " π CONVERSION UTILITY II π "_cp437);
    EXPECT_TRUE(blank(23, 1, 13));
    EXPECT_EQ(attr_at(item_row(38), item_col(38)), highlight);
}

TEST_F(ConversionUtility, MainMenuItemFourRunsItAndGetsItsOwnScreenBack) {
    // The main menu starts on the item held here, so one Enter opens the utility.
    veltrane::main_menu_choice = 4;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);
    host.mark("utility").key(ESC);
    // The Esc ends only the utility; the main menu then waits for a key that the script does not
    // have.
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
    EXPECT_EQ(text_on(at_mark("utility"), 0, 27, 27), " π CONVERSION UTILITY II π "_cp437);
    EXPECT_EQ(char_at(0, 40), 254);  // the main frame again
    EXPECT_EQ(text_at(23, 2, 11), "MESSAGES >>");
    EXPECT_EQ(veltrane::main_menu_choice, 4);
}

}  // namespace
