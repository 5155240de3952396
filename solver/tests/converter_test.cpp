/*
 * Checks the converter from the inside out: first the arithmetic of converted, then the fitting of
 * a line into a width, then whole runs on a headless screen. The screen tests queue their keys
 * before the call, because the converter reads them as it runs. Its callbacks are plain functions
 * that record their calls in variables of this namespace, which the fixture clears before each
 * test.
 */
#include "solver/converter.h"

#include <cmath>
#include <string>
#include <vector>

#include "pc/keys.h"
#include "solver/tests/protocol_fixture.h"

namespace {

using namespace solver;
using namespace solver::units;
using pc::headless::attr_at;
using pc::headless::text_at;

using namespace pc::key;

// ---- Units and lines ---------------------------------------------------------------

const ConversionLine temperature_lines[] = {
    {&fahrenheit, "%.3lf F", LINE_OWN},
    {&celsius, "%.3lf C", LINE_OWN},
    {&kelvin, "%.3lf K", LINE_OWN},
};
const ConversionLine length_lines[] = {
    {&foot_length, " ft"},
    {&mile_length, " mi"},
    {&metre, " m", LINE_RESULT, "Length:"},
};
const Conversion from_fahrenheit{"F", CONVERT, "", "", &fahrenheit, temperature_lines};
const Conversion from_miles{"mi", CONVERT, "", "", &mile_length, length_lines};

// For example, 212 °F is (212 - 32) * 5/9 = 100 °C, and 100 + 273.15 = 373.15 K. At -40 the two
// scales meet.
TEST(ConverterUnits, EachLineFromTheBaseOfItsQuantity) {
    // 0 °C = 273.15 K and 1 °F = 5/9 K; 1 mi = 5280 ft = 1609.344 m.
    struct Case {
        const Conversion& c;
        double v;
        std::vector<double> lines;
    } cases[] = {
        {from_fahrenheit, 212, {212, 100, 373.15}},
        {from_fahrenheit, -40, {-40, -40, 233.15}},
        {from_miles, 1, {5280, 1, 1609.344}},
        {from_miles, 0.5, {2640, 0.5, 804.672}},
    };
    for (const Case& k : cases) {
        // The tolerance follows the entered value, not the result. For 1 mi it is 1e-12 on 5280,
        // where neighbouring doubles lie about 9e-13 apart, so the match must be almost exact.
        for (size_t i = 0; i < k.lines.size(); ++i)
            EXPECT_NEAR(converted(k.c, k.c.lines[i], k.v), k.lines[i], 1e-12 * std::fabs(k.v))
                << k.c.item << " " << k.v << " line " << i;
    }
    // The entered unit's own line is the value as typed, not a round trip.
    EXPECT_EQ(converted(from_fahrenheit, temperature_lines[0], 0.1), 0.1);
}

class ConverterLines : public ProtocolTest {};

// The width is 13. 1e12 °F in its own format needs 19 characters and is cut to its 13 digits,
// while the exponent form with its unit takes 12 and fits. A result line can still be cut in the
// exponent form: 0.5 mi is 804.672 m, and after "Length: " only 804.6 has room.
TEST_F(ConverterLines, ATooLongLineIsClippedOrTakesTheExponentForm) {
    struct Case {
        const Conversion& c;
        const ConversionLine& line;
        double v;
        int digits;
        LineFit fit;
        const char* text;
    } cases[] = {
        {from_fahrenheit, temperature_lines[1], 212, 3, FIT_CLIP, "100.000 C"},
        {from_fahrenheit, temperature_lines[1], 212, 3, FIT_EXPONENT, "100.000 C"},
        {from_fahrenheit, temperature_lines[0], 1e12, 3, FIT_CLIP, "1000000000000"},
        {from_fahrenheit, temperature_lines[0], 1e12, 3, FIT_EXPONENT, "1.000e+012 F"},
        // The exponent form of a result line is the digits setting's own, but for 1.
        {from_miles, length_lines[2], 0.5, 3, FIT_CLIP, "Length: 804.6"},
        {from_miles, length_lines[2], 0.5, 3, FIT_EXPONENT, "Length: 804.6"},
        {from_miles, length_lines[2], 1e9, 1, FIT_CLIP, "Length: 16093"},
        {from_miles, length_lines[2], 1e9, 1, FIT_EXPONENT, "Length: 1.609"},
    };
    for (const Case& k : cases) {
        // The formatting reads this global, so it must be set before each call.
        result_digits = k.digits;
        EXPECT_EQ(conversion_text(k.c, k.line, k.v, 13, k.fit), k.text) << k.v;
    }
    result_digits = 1;
    // The fixed form takes 26 characters: a blank, 16 digits, the point, 6 decimals and the unit.
    // It fits in 30 but not in 20, where the exponent form with 16 takes over.
    EXPECT_EQ(fitted_result("", 2e15, " m", 30, FIT_EXPONENT), " 2000000000000000.000000 m");
    EXPECT_EQ(fitted_result("", 2e15, " m", 20, FIT_EXPONENT), " 2.000000e+015 m");
}

// ---- A converter on the screen ----------------------------------------------------

int picks = 0;
int draws = 0;
int stores = 0;
int tallies = 0;
std::vector<double> offered;

// Copied during the pick, because the hint is wiped before read_conversion_value returns.
std::string hint_seen;

// Registers are picked by number from 1, so 2 means register_bank[1]; 0 means none was picked.
int pick_second() {
    ++picks;
    hint_seen = text_at(22, 60, 5);
    return 2;
}
int pick_none() {
    ++picks;
    hint_seen = text_at(22, 60, 5);
    return 0;
}
void draw() { ++draws; }
void store() { ++stores; }
void tally() { ++tallies; }
void offer(const char*, const char*, double value) { offered.push_back(value); }

const ConversionLine in_feet[] = {{&foot_length, " ft"}};
// The position in this table, counted from 1, is the item number that ends up in choice. Feet has
// a single line and OUTPUT_SAVE, so its result goes to offer_save instead of the result block.
const Conversion menu[] = {
    {"Miles", CONVERT, "Miles ->", "Enter miles :", &mile_length, length_lines},
    {"Feet", CONVERT, "Feet", "Miles :", &mile_length, in_feet, OUTPUT_SAVE},
    {"Store", STORE_NUMBER},
    {"Tally", RUN_TALLYVOX},
    {"Leave", LEAVE_UTILITY},
};
int16_t choice = 0;

// Each test gets its own copy to alter, but all copies point at the same menu and choice. The
// block ends at column 70, short of the result area's 78, so that clipping can be told from
// clearing.
Converter sample() {
    return {
        .conversions = menu,
        .menu = {2, 2},
        .menu_title = " U ",
        .choice = &choice,
        .draw_screen = draw,
        .store_number = store,
        .run_tallyvox = tally,
        .input_row = 19,
        .zero_hint = "Zero?",
        .hint = {22, 60},
        .pick_register = pick_second,
        .cleared_after_input = {14, 52, 22, 78},
        .result_area = {14, 52, 18, 78},
        .block = {14, 52},
        .block_right = 70,
        .result_colour = COLOUR_BOX,
        .offer_save = offer,
    };
}

class ConverterScreen : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        picks = draws = stores = tallies = 0;
        offered.clear();
        choice = 0;
    }
    // Moves n - 1 items down from wherever the menu stands, so n is an item number only while the
    // first item is highlighted. From item 2, choose(3) lands on item 4.
    void choose(int n) {
        for (int k = 1; k < n; ++k) host.extended(SCAN_DOWN);
        host.key(ENTER);
    }
};

TEST_F(ConverterScreen, TheLinesStandOneToARowWithTheAsideBesideTheTitle) {
    Converter cv = sample();
    Conversion with_aside = menu[0];
    with_aside.aside = &length_lines[0];
    host.keys("2").key(ENTER);
    run_conversion(cv, with_aside);
    EXPECT_EQ(text_at(19, 5, 24), "Miles ->  1.056e+004 ft ");
    EXPECT_EQ(attr_at(19, 14), box);
    EXPECT_EQ(text_at(20, 5, 16), "Enter miles : 2 ");
    // 2 mi is 10560 ft and 3218.688 m. Columns 52 to 70 hold 19 characters, and "Length:
    // 3.219e+003 " fills them, which leaves no room for the unit.
    EXPECT_EQ(text_at(14, 52, 20), " 1.056e+004 ft      ");
    EXPECT_EQ(text_at(15, 52, 20), " 2.000 mi           ");
    EXPECT_EQ(text_at(16, 52, 20), "Length: 3.219e+003  ");  // clipped at column 70
    EXPECT_EQ(attr_at(16, 52), box);
    EXPECT_EQ(picks, 0);
}

TEST_F(ConverterScreen, AZeroRecallsTheRegisterPickedUnderItsHint) {
    register_bank[1] = 3.0;
    struct Case {
        int (*pick)();
        const char* hint;
        double value;
        const char* shown;
        const char* seen;  // at the hint's place while picking
    } cases[] = {
        {pick_second, "Zero?", 3.0, "3.00e+000", "Zero?"},
        {pick_none, nullptr, 0.0, "0.00e+000", "WWWWW"},  // nothing picked: the 0 stands
    };
    for (const Case& k : cases) {
        pc::reset_machine();
        Converter cv = sample();
        cv.pick_register = k.pick;
        cv.zero_hint = k.hint;
        // Row 22 is filled with 'A' + 22 = 'W', so five W's during the pick prove that no hint was
        // written.
        fill_screen(22, 22);
        host.keys("0.0").key(ENTER);
        // Starts away from 0, so the second case passes only if the 0 is really stored.
        double v = 1.0;
        EXPECT_EQ(read_conversion_value(cv, "T", "P :", &v), 0);
        EXPECT_EQ(v, k.value);
        EXPECT_EQ(hint_seen, k.seen);
        EXPECT_EQ(text_at(20, 5, 14), std::string("P :") + k.shown + "  ");
        EXPECT_EQ(attr_at(20, 8), box);
        EXPECT_TRUE(blank(22, 52, 27));  // the hint goes with the results
    }
    EXPECT_EQ(picks, 2);
}

TEST_F(ConverterScreen, EscInTheInputClearsTheInputOrTheWorkArea) {
    for (bool work_area : {false, true}) {
        pc::reset_machine();
        Converter cv = sample();
        cv.esc_clears_work_area = work_area;
        fill_screen();
        host.keys("5").key(ESC);
        double v = 0.0;
        EXPECT_EQ(read_conversion_value(cv, "T", "P :", &v), -1);
        // The input rows are cleared in both cases, the results' side only with
        // esc_clears_work_area. Row 22 lies below the work area and keeps its filling.
        for (int r = 19; r <= 21; ++r) EXPECT_TRUE(blank(r, 5, 46)) << r;
        EXPECT_EQ(blank(14, 52, 27), work_area);
        EXPECT_FALSE(blank(22, 52, 27));
    }
    EXPECT_EQ(picks, 0);
}

TEST_F(ConverterScreen, StoringANumberKeepsTheResultsInView) {
    Converter cv = sample();
    choose(1);
    host.keys("1").key(ENTER);
    // The menu comes back on the item last used, so this goes from item 1 to item 3, and the bare
    // Enter that follows stores again.
    choose(3);
    host.key(ENTER);  // the menu is on the store item again
    host.key(ESC);
    run_converter(cv);
    EXPECT_EQ(text_at(14, 52, 14), " 5.280e+003 ft");
    EXPECT_EQ(stores, 2);
    // One draw for each of the four times the script answers the menu: convert, store, store and
    // Esc.
    EXPECT_EQ(draws, 4);
}

TEST_F(ConverterScreen, ASingleLineGoesToTheOfferAndTheLastItemLeaves) {
    Converter cv = sample();
    // The rows are filled first, so blanks at the end show that the area was cleared and not
    // merely left unused.
    fill_screen(14, 18);
    choose(2);
    host.keys("2").key(ENTER);
    choose(3);  // item 4, Tally
    choose(2);  // item 5, Leave
    run_converter(cv);
    // A fatal check, because offered[0] is read next and must exist.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NEAR(offered[0], 10560, 1e-9);
    EXPECT_EQ(tallies, 1);
    EXPECT_EQ(choice, 5);
    for (int r = 14; r <= 18; ++r) EXPECT_TRUE(blank(r, 52, 27)) << r;
    EXPECT_FALSE(blank(14, 0, 52));
}

}  // namespace
