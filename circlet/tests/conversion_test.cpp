/*
 * Checks the unit conversions on three levels: the bare arithmetic through converted(), the screen
 * routines run by run_conversion(), and a whole session through circlet_main(). A screen test
 * first queues its keys on host, with marks between them, then runs the routine, and only
 * afterwards compares the pages captured at the marks, so the script must be complete before the
 * call. Items carry their menu numbers from 1, while conversions and solver::register_bank are
 * indexed from 0, hence the item - 1 and the bank[2] for register 3.
 */
#include "circlet/screens/conversion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "circlet/circlet.h"
#include "circlet/tests/screen_fixture.h"
#include "pc/cp437.h"
#include "solver/solver.h"
#include "solver/tallyvox.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace circlet;
using namespace pc::literals;

// ---- Factors: every line of an item, from the exact definitions of the units -------

struct Factors {
    // The menu number, from 1; check() takes one off to index conversions.
    int item;
    double input;
    std::vector<double> lines;  // in the order the item shows them
};

// Runs each case through converted(), one call for each line of the item, without touching the
// screen.
void check(const std::vector<Factors>& cases) {
    for (const Factors& k : cases) {
        const Conversion& c = conversions[k.item - 1];
        SCOPED_TRACE(c.item);
        // This has to be an ASSERT: the loop below indexes both vectors by the length of k.lines.
        // A mismatch leaves check() at once, so the later cases of the same call are not run.
        ASSERT_EQ(c.lines.size(), k.lines.size());
        // The bound is relative with a small absolute part. For 100 it is about 1e-10; below 1e-3
        // the absolute 1e-15 is the larger, so 2.78e-7 kW·hr is held to about 4 parts in 1e9.
        for (size_t i = 0; i < k.lines.size(); ++i)
            EXPECT_NEAR(converted(c, c.lines[i], k.input), k.lines[i],
                        1e-12 * std::fabs(k.lines[i]) + 1e-15)
                << "line " << i;
    }
}

// The seven units and their order are the same for the four items, and the input's own unit is
// among them, so 10 ft/sec must come back as 10. Worked for item 1: 10 · 0.3048 = 3.048 m/sec and
// 10 · 3600 / 5280 = 6.818 mi/hr.
TEST(ConversionFactors, Velocity) {
    // m/sec, km/sec, km/hour, in/sec, ft/sec, ft/min, mi/hr
    check({
        {1, 10, {3.048, 0.003048, 10.9728, 120, 10, 600, 6.8181818181818175}},
        {3,
         1,
         {1, 0.001, 3.6, 39.37007874015748, 3.280839895013123, 196.85039370078738,
          2.236936292054402}},
        {5, 60, {26.8224, 0.0268224, 96.56064, 1056, 88, 5280, 60}},
        {7,
         100,
         {27.77777777777778, 0.02777777777777778, 100, 1093.6132983377079, 91.13444152814232,
          5468.066491688539, 62.13711922373339}},
    });
}

// As with the velocities, one list of units serves four items. Item 8 ties them together: 12
// inches are 30.48 cm, 1 foot and a third of a yard.
TEST(ConversionFactors, Length) {
    // cm, meters, kilometers, inches, feet, miles, yards
    check({
        {2, 3, {91.44, 0.9144, 0.0009144, 36, 3, 0.0005681818181818183, 1}},
        {4,
         1,
         {100, 1, 0.001, 39.37007874015748, 3.280839895013123, 0.0006213711922373339,
          1.0936132983377076}},
        {6, 1, {160934.4, 1609.344, 1.609344, 63360, 5280, 1, 1760}},
        {8, 12, {30.48, 0.3048, 0.0003048, 12, 1, 0.00018939393939393937, 0.3333333333333333}},
    });
}

TEST(ConversionFactors, Temperature) {
    // These need an offset as well as a factor: 300 °K - 273.15 = 26.85 °C, and 26.85 · 1.8 + 32 =
    // 80.33 °F. At -40 the two scales meet, so an offset applied on the wrong side of the factor
    // shows up there.
    check({
        {15, 300, {80.33, 26.85}},  // °F, °C
        {16, 100, {212, 373.15}},   // °F, °K
        {17, 212, {100, 373.15}},   // °C, °K
        {17, -40, {-40, 233.15}},
    });
}

// The input is 1 joule, then 1 and 2 atmospheres. The Btu counts as 1055 J and the cal as 4.186 J
// (1/4.186 = 0.23889), so a finer value for either would fail. The mercury column is a hair under
// 76 cm, and a factor of exactly 76 would fail too. Doubling the pressure must double each line,
// which rules out an offset.
TEST(ConversionFactors, EnergyAndPressure) {
    // Btu, erg, foot-pound, cal, kW·hr, eV, MeV
    check({{22,
            1,
            {0.0009478672985781991, 1e7, 0.7375621492772654, 0.23889154323936934,
             2.7777777777777776e-07, 6.241509074460763e+18, 6241509074460.764}}});
    // dyne/cm², in of H2O, cm Hg, PASCALs, lb/in², lb/ft²
    check({{23,
            1,
            {1013250, 406.7824617322386, 75.99998917256114, 101325, 14.69594877551345,
             2116.2166236739367}},
           {23,
            2,
            {2026500, 813.5649234644772, 151.9999783451223, 202650, 29.3918975510269,
             4232.433247347873}}});
}

TEST(ConversionFactors, SingleValues) {
    // The items form inverse pairs, 9 with 10, 11 with 12 and so on, and their factors must agree:
    // 10 / 3.785411784 = 2.6417 for item 13, and item 21 gives 2 · 32.174 where item 20 gives 1 /
    // 32.174.
    check({
        {9, 1, {57.29577951307855}},  // with the system's π, 3.14159265359
        {10, 180, {3.14159265359}},
        {11, 1, {14.593902937206362}},
        {12, 1, {0.06852176585679176}},
        {13, 10, {2.6417205235814842}},
        {14, 1, {3.785411784}},
        {18, 1, {254000000}},
        {19, 1e10, {39.37007874015748}},
        {20, 1, {0.03108095017156726}},
        {21, 2, {64.34809711286088}},
    });
}

// ---- The routines on the screen ------------------------------------------------------

class ConversionScreen : public CircuitScreen {
protected:
    // Takes the menu number. The keys the routine will read must be queued before this call.
    void convert(int item) { run_conversion(conversions[item - 1]); }
    // The text must not be longer than width, since the difference is unsigned. It counts bytes,
    // which matches screen columns for CP437 text with its one byte per character.
    static std::string padded(const std::string& text, size_t width) {
        return text + std::string(width - text.size(), ' ');
    }
    // Each line alone in the block's 27 columns.
    static void expect_block(const std::vector<std::string>& lines, int attr) {
        // Only the rows listed are checked, so a case may give just the first lines of an item, as
        // the one with 1e30 does.
        for (size_t i = 0; i < lines.size(); ++i) {
            int row = 14 + static_cast<int>(i);
            // Comparing all 27 columns, blanks included, also catches leftovers to the right of a
            // short line.
            EXPECT_EQ(pc::headless::text_at(row, 52, 27), padded(lines[i], 27)) << "row " << row;
            EXPECT_EQ(pc::headless::attr_at(row, 52), attr);
        }
    }
};

TEST_F(ConversionScreen, BlocksBesideTheMenu) {
    // Size alone does not decide the form of a number: 600.000 ft/min stands in fixed point,
    // 406.78 in of H2O in exponent form. Change an expected text only after looking at that line's
    // own format.
    struct Case {
        int item;
        const char* input;
        std::vector<std::string> lines;
    } cases[] = {
        {1,
         "10",
         {" 3.048 m/sec", " 3.048e-003 km/sec", " 10.973 km/hour", " 120.000 in/sec",
          " 10.000 ft/sec", " 600.000 ft/min", " 6.818 mi/hr"}},
        {4,
         "1",
         {" 100.000 cm", " 1.000 meters", " 1.000e-003 kilometers", " 39.370 inches", " 3.281 feet",
          " 6.214e-004 miles", " 1.094 yards"}},
        {15, "300", {"80.330 °F"_cp437, "26.850 °C"_cp437}},
        {22,
         "1",
         {"9.479e-004 Btu", "1.000e+007 erg", "0.738 foot-pound", "0.239 cal",
          "2.778e-007 kW·hr"_cp437, "6.242e+018 eV", "6.242e+012 MeV"}},
        {23,
         "1",
         {"1.013e+006 dyne/cm²"_cp437, "4.068e+002 in of H2O", "76.000 cm Hg", "1.013e+005 PASCALs",
          "14.696 lb/in²"_cp437, "2.116e+003 lb/ft²"_cp437}},
        // Too large for a fixed point in the block: the exponent form keeps the magnitude.
        {22,
         "1e30",
         {"9.479e+026 Btu", "1.000e+037 erg", "7.376e+029 foot-pound", "2.389e+029 cal"}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the screen and the marks of the case before must go
        // first; otherwise at_mark() could not be relied on to give this case's page.
        pc::reset_machine();
        host.forget_marks();
        host.mark("input asked");
        enter({c.input});
        convert(c.item);
        SCOPED_TRACE(conversions[c.item - 1].item);
        expect_text(at_mark("input asked"), 19, 5, conversions[c.item - 1].title, box);
        expect_text(at_mark("input asked"), 20, 5, conversions[c.item - 1].prompt, box);
        expect_block(c.lines, box);
    }
}

TEST_F(ConversionScreen, DigitsOneKeepsTheMagnitudeOfALongLine) {
    solver::result_digits = 1;  // every digit before the point
    // Item 4, Distance in Meters by its factors, and its second line, whose factor is 1, so the
    // text shows the input itself.
    const Conversion& metres = conversions[3];
    EXPECT_EQ(conversion_line_text(metres, metres.lines[1], 12.5, 27), " 12.500000 meters");
    // In fixed point 1e30 has 31 digits before the point and cannot fit into 27 columns, so the
    // exponent form takes over; 12.5 fits and keeps its six decimals.
    EXPECT_EQ(conversion_line_text(metres, metres.lines[1], 1e30, 27), " 1.000000e+030 meters");
}

TEST_F(ConversionScreen, AnEnteredZeroRecallsARegister) {
    // Register 3, holding the feet of one mile, so the recalled value converts to exactly 1.
    solver::register_bank[2] = 5280;
    struct Case {
        std::vector<uint8_t> pick;
        const char* shown;
        const char* miles;
    } cases[] = {
        {{'3'}, "5.28e+003", " 1.000 miles"},
        {{ESC}, "0.00e+000", " 0.000e+000 miles"},  // no register: the 0 stands
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.forget_marks();
        // The 0 with Enter opens the picker. The mark comes before the picking key so that the
        // page still shows the picker.
        host.keys("0").key(ENTER).mark("picker");
        for (uint8_t k : c.pick) host.key(k);
        convert(2);
        expect_text(at_mark("picker"), 5, 41, "Reg 1 ");  // the picker at (4,39)
        // "Enter distance in Feet :" is 24 long; the value stands one column before the field.
        const pc::Page& now = pc::machine().pages[0];
        // The trailing blanks make sure that nothing is left behind the value in the field.
        expect_text(now, 20, 29, std::string(c.shown) + "     ", box);
        // Miles are the sixth line of the block that begins on row 14, hence row 19.
        expect_text(now, 19, 52, std::string(c.miles) + " ");
    }
}

TEST_F(ConversionScreen, OneValueWithTheOfferToSaveIt) {
    struct Case {
        const char* typed;
        uint8_t end;
        int stored;  // 0: nowhere
    } cases[] = {
        // Esc takes what was typed, as Enter does.
        {"3", ENTER, 3}, {"", ENTER, 0}, {"12", ENTER, 0}, {"3", ESC, 3}, {"", ESC, 0},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.forget_marks();
        // Without this the value stored by the first case would still be in register 3 when a
        // later case expects nothing stored.
        std::fill(std::begin(solver::register_bank), std::end(solver::register_bank), 0.0);
        enter({"10"});
        host.mark("offer");
        if (*c.typed) host.keys(c.typed);
        host.key(c.end);
        convert(13);
        const pc::Page& offer = at_mark("offer");
        expect_text(offer, 21, 5, "Gallons                : 2.642 gallons", box);
        expect_text(offer, 23, 14, "Register Number to save to - 'enter' to not save :", text);
        // Goes through all nine registers, so a store into a wrong one is caught. The value is
        // compared exactly: what is saved is the full result, not the 2.642 on the screen. The
        // typed 12 is no register from 1 to 9 and stores nothing.
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(solver::register_bank[n - 1], n == c.stored ? 2.6417205235814842 : 0.0)
                << c.typed;
        // With nothing stored the expected text is 40 blanks, so the offer itself must have gone
        // from row 23.
        std::string message = c.stored ? "Number stored in register #3." : "";
        EXPECT_EQ(pc::headless::text_at(23, 14, 40), padded(message, 40));
        expect_work_area_clear();
    }
}

TEST_F(ConversionScreen, EscInTheInputComputesNothing) {
    // Something has to be on the screen first, or the blank rows below would prove nothing.
    fill_screen();
    // Esc discards the 5 here, unlike in the offer to save, where it accepts what was typed.
    host.keys("5").key(ESC);
    convert(1);
    for (int r = 3; r <= 21; ++r) EXPECT_TRUE(blank(r, 1, 78)) << "row " << r;
}

TEST_F(ConversionScreen, LoadNumberInRegister) {
    // The register is a single key without Enter, asked for after the number.
    host.mark("number asked").keys("2.5").key(ENTER).key('7');
    load_register_value();
    EXPECT_EQ(solver::register_bank[6], 2.5);
    expect_text(at_mark("number asked"), 23, 14, "Enter number :", text);
    // Esc in the number ends the routine before a register is chosen, so register 7 keeps its 2.5
    // and not the 4.
    host.keys("4").key(ESC);
    load_register_value();
    EXPECT_EQ(solver::register_bank[6], 2.5);
    EXPECT_TRUE(blank(23, 14, 65));  // the prompt is gone
}

// ---- One pass through circlet's menu --------------------------------------------------

class ConversionUtility : public ConversionScreen {
protected:
    void SetUp() override {
        ConversionScreen::SetUp();
        // A fatal failure inside enter() would only leave that function; the wrapper stops SetUp
        // as well, before the next line writes kestrel.cfg to the wrong directory.
        ASSERT_NO_FATAL_FAILURE(
            tmp.enter((fs::temp_directory_path() / "conversion_XXXXXX").string()));
        // The stream is a temporary, so the file is written and closed by the end of the
        // statement.
        std::ofstream("kestrel.cfg") << "1 14 48 3 12 132 10 \n";
    }
    // The directory is left before it is removed, and the base class comes last, in reverse of
    // SetUp.
    void TearDown() override {
        tmp.leave();
        tmp.remove();
        ConversionScreen::TearDown();
    }
    test_support::TempDir tmp;
};

TEST_F(ConversionUtility, FromTheFormulaMenuAndBack) {
    // All keys of the session are queued here, before circlet_main() runs; one move too many or
    // too few shifts every later choice.
    host.extended(SCAN_UP).extended(SCAN_UP).extended(SCAN_RIGHT).key(ENTER);  // item 18
    host.mark("utility menu").key(ENTER);                                      // item 1: 10 ft/s
    enter({"10"});
    host.mark("velocity converted");
    // The menu has two columns, so each Down moves on by two items: 1 + 6 · 2 = 13, and later 13 +
    // 12 = 25.
    for (int i = 0; i < 6; ++i) host.extended(SCAN_DOWN);  // item 13: 10 litres
    host.key(ENTER);
    // The 10 answers the litres, the 3 the offer to save.
    enter({"10", "3"});
    host.mark("stored");
    for (int i = 0; i < 6; ++i) host.extended(SCAN_DOWN);  // item 25: Tallyvox
    host.key(ENTER).key(ESC);
    host.mark("back from Tallyvox").extended(SCAN_F1);  // leaves like Esc
    host.key(ESC);
    EXPECT_EQ(circlet_main(), 0);

    const pc::Page& menu = at_mark("utility menu");  // waiting for its first choice
    EXPECT_NE(text_on(menu, 3, 0, 80).find(" Conversion Utility "), std::string::npos);
    int col = static_cast<int>(text_on(menu, 4, 0, 80).find("Velocity in Feet/S "));
    // If the text is not found, npos becomes -1 and fails here too. The checks below all use col,
    // so the test must not go on without it.
    ASSERT_GT(col, 3);
    EXPECT_EQ(attr_on(menu, 4, col), highlight);
    EXPECT_NE(text_on(menu, 4, col, 45).find("Distance in Feet"), std::string::npos);
    EXPECT_EQ(text_on(menu, 16, col, 8), "Tallyvox");
    EXPECT_NE(text_on(menu, 16, col, 45).find("Return to main menu"), std::string::npos);
    expect_text(menu, 3, 59, "> REGISTERS <", text);
    expect_text(menu, 1, 15, "≡ VELTRANE ≡"_cp437);

    const pc::Page& after_velocity = at_mark("velocity converted");
    // 10 ft/s · 60, on the sixth row of the block.
    expect_text(after_velocity, 19, 52, " 600.000 ft/min");
    expect_text(after_velocity, 20, 52, " 6.818 mi/hr");

    const pc::Page& after_save = at_mark("stored");  // the menu on item 13 again
    expect_text(after_save, 6, 54, "#3 = 2.642e+000", box);
    expect_text(after_save, 23, 14, "Number stored in register #3.", box);
    expect_text(after_save, 10, col, "Liter to Gallon", highlight);

    const pc::Page& after_tallyvox = at_mark("back from Tallyvox");
    expect_text(after_tallyvox, 23, 2, "MESSAGES ->", text);
    expect_text(after_tallyvox, 16, col, "Tallyvox", highlight);

    // The formula menu is back on item 18, and the register goes to the hand-over file.
    EXPECT_NE(text_on(last(), 15, 0, 80).find(" Conversion Utility"), std::string::npos);
    // The choice is back at 0 although the bar last stood on item 25.
    EXPECT_EQ(conversion_choice, 0);
    std::ifstream in("handoff.dat");
    std::stringstream s;
    s << in.rdbuf();
    // The file is read into a local bank, so that the value still held in solver::register_bank
    // cannot pass for the one in the file.
    double bank[solver::REGISTER_COUNT] = {};
    EXPECT_EQ(solver::parse_register_dump(s.str(), bank), solver::REGISTER_COUNT);
    EXPECT_NEAR(bank[2], 2.6417205235814842, 1e-6);  // the file keeps seven digits
}

}  // namespace
