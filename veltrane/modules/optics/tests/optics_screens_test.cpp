/*
 * Plays whole sessions of the optics screens against a scripted keyboard and checks what stood on
 * the screen at chosen moments. A test first queues its keys on the host, with a mark before a key
 * whose screen matters, then runs the screen function, which returns once the script has led it
 * out. After that it compares rows, columns and colours at those marks. The keys must be used up
 * exactly, so a changed prompt or menu order shows up as leftover keys or wrong screens. The last
 * test swaps in a host of its own to see which menu entries clear the message line.
 */
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/optics/optics.h"
#include "veltrane/tests/support/module_screen_test.h"

namespace {

using namespace pc::literals;
using pc::headless::text_at;

using namespace pc::key;

// The closing question of the reflection and interference screens, expected on row 23 from column
// 14.
const std::string ask_text = "Press 'y' to do another calc or (n) to return to previous menu.";

class OpticsScreen : public ModuleScreenTest {
protected:
    // Where text stands on a row of the screen at a mark; npos when it is not there.
    size_t find_on(const std::string& mark, int row, const std::string& text) {
        // The row is read from column 0, so the position found is also the screen column. This
        // serves titles and boxes whose exact column the tests do not fix.
        return text_on(at_mark(mark), row, 0, pc::COLS).find(text);
    }
};

// Two passes in a single call: the first gives an angle, the second, with the materials exchanged,
// gives the message instead. Both are needed to see that a pass clears the one before it and that
// the material choice carries over.
TEST_F(OpticsScreen, CriticalAngleOfWaterIntoVacuumThenTheOtherWay) {
    host.mark("material menu").extended(SCAN_F1);  // nothing to explain, the menu again
    host.mark("material menu again")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);                                                      // Water 20°C for n1
    // This menu opens on Water, just chosen for n1, so two steps up lead back to the first item.
    host.mark("n2 menu").extended(SCAN_UP).extended(SCAN_UP).key(ENTER);  // Vacumn for n2
    host.mark("critical angle").keys("y");
    host.mark("second pass").key(ENTER);                      // Vacumn for n1, where n2 was left
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // Water 20°C for n2
    host.mark("not possible").keys("n");
    veltrane::solve_reflection_angle(veltrane::REFLECTION_CRITICAL);
    // No key may be left over; one remaining would mean the screen closed earlier than the script
    // expects.
    EXPECT_EQ(host.pending(), 0u);

    expect_text("material menu", 5, 5, "Calculate the critical angle for", box);
    expect_text("material menu", 7, 5, "is in medium 1 moving into medium 2.", box);
    expect_text("material menu", 9, 8, "- ENTER REFLECTIVE INDEXES -", text);
    expect_text("material menu", 11, 3, "NOTE: For 589 nm Wavelength (yellow light).", error);
    // The closing question must not be there before a result has been shown.
    expect_blank("material menu", 23, 14, 60);
    EXPECT_NE(find_on("material menu", 5, "Material n1"), std::string::npos);
    expect_text("material menu", 6, 52, "Vacumn", highlight);
    expect_text("material menu", 8, 52, "Water 20°C"_cp437, text);
    expect_text("material menu", 20, 52, "Enter your own", text);
    expect_text("material menu again", 6, 52, "Vacumn", highlight);

    // A table index is written straight after the label with six decimals, so 1.33 appears as
    // 1.330000.
    expect_text("n2 menu", 13, 10, "Material n1 :1.330000", text);
    EXPECT_NE(find_on("n2 menu", 5, "Material n2"), std::string::npos);
    // Item n of the material menu stands on row 5 + n, which makes row 8 the third item.
    expect_text("n2 menu", 8, 52, "Water 20°C"_cp437, highlight);

    // asin(1 / 1.33) = 0.8509 rad = 48.7535 degrees.
    expect_text("critical angle", 14, 10, "Material n2 :1.000000", text);
    expect_text("critical angle", 16, 10, "Critical angle", box);
    expect_text("critical angle", 18, 10, "Radians : 0.851 rads", text);
    expect_text("critical angle", 19, 10, "Degrees : 48.753 deg", text);
    expect_text("critical angle", 23, 14, ask_text, box);

    expect_text("second pass", 6, 52, "Vacumn", highlight);
    // Rows 13 to 19 held the prompts and results of the first pass. The check stops before column
    // 50, where the menu is already open again.
    for (int row = 13; row <= 19; ++row) expect_blank("second pass", row, 5, 40);
    expect_blank("second pass", 23, 14, 60);

    expect_text("not possible", 14, 10, "Material n2 :1.330000");
    // The message takes rows 17 to 20 and reuses two rows of the angle, so the heading on row 16
    // has to stay hidden.
    expect_blank("not possible", 16, 10, 30);
    expect_text("not possible", 17, 5, "Total reflection not possible if the", error);
    expect_text("not possible", 18, 5, "index of the material n1 is less", error);
    expect_text("not possible", 19, 5, "than or equal to the index of the", error);
    expect_text("not possible", 20, 5, "material n2 the ray is entering.", error);
    expect_work_area_clear();
}

// Covers the typed index, the wrap-around of the menu at both ends, and leaving from the first
// menu of a second pass.
TEST_F(OpticsScreen, BrewsterAngleFromAnIndexOfOnesOwn) {
    // Up from the first item wraps to the last one, item 15.
    host.mark("material menu").extended(SCAN_UP).key(ENTER);  // Enter your own for n1
    host.mark("own index asked").keys("1.5").key(ENTER);
    // The menu opens on item 15, so the first step down wraps to item 1 and the second reaches
    // Air, item 2.
    host.mark("n2 menu").extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // Air (STP) for n2
    host.mark("Brewster angle").keys("y");
    host.mark("material menu again").key(ESC);  // leave from the first menu
    veltrane::solve_reflection_angle(veltrane::REFLECTION_BREWSTER);
    EXPECT_EQ(host.pending(), 0u);

    expect_text("material menu", 5, 5, "Calculate Brewsters angle using Brewster's", box);
    expect_text("material menu", 7, 5, "parallel component and is thus polarized.", box);
    expect_text("own index asked", 13, 10, "Material n1 :", text);
    // A typed index stays as it was typed and in the box colour, unlike the six decimals of a
    // table index in the text colour.
    expect_text("n2 menu", 13, 23, "1.5", box);
    expect_text("n2 menu", 20, 52, "Enter your own", highlight);
    // atan(1.00029 / 1.5) = 0.5881 rad = 33.6977 degrees.
    expect_text("Brewster angle", 13, 23, "1.5", box);
    expect_text("Brewster angle", 14, 10, "Material n2 :1.000290", text);
    expect_text("Brewster angle", 16, 10, "Brewsters angle", box);
    expect_text("Brewster angle", 18, 10, "Radians : 0.588 rads", text);
    expect_text("Brewster angle", 19, 10, "Degrees : 33.698 deg", text);
    expect_text("material menu again", 7, 52, "Air (STP)", highlight);
    expect_work_area_clear();
}

// An n1 of 1 is greater than -3, so this is not the total reflection message, but the ratio of -3
// has no inverse sine.
TEST_F(OpticsScreen, CriticalAngleOfIndicesWithNoInverseSineShowsTheDomainBox) {
    host.extended(SCAN_UP).key(ENTER).keys("1").key(ENTER);  // n1 = 1
    // The n2 menu already stands on "Enter your own" from the n1 choice, so Enter alone picks it.
    host.key(ENTER).keys("-3").key(ENTER);                   // n2 = -3
    // The box waits for a key of its own before the closing question comes up.
    host.mark("domain box").key(' ');                        // the domain box
    host.mark("after the domain box").keys("n");
    veltrane::solve_reflection_angle(veltrane::REFLECTION_CRITICAL);
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_NE(find_on("domain box", 11, "Domain or Overflow Error"), std::string::npos);
    // Neither the angle nor the message may appear, which covers all rows from 16 to 20 that the
    // result lines can use.
    for (int row = 16; row <= 20; ++row) expect_blank("after the domain box", row, 5, 40);
}

// The second pass enters slits 1, screen 1 and wavelength 2. The ratio of 2 is invalid, so the
// error box has to replace the results of the first pass.
TEST_F(OpticsScreen, InterferenceOfGreenLightThenAWavelengthWiderThanTheSlits) {
    host.mark("slits asked").keys("1e-4").key(ENTER);
    host.keys("1").extended(SCAN_F1);  // F1 goes on as Enter does
    host.mark("wavelength asked").keys("5e-7").key(ENTER);
    host.mark("patterns").keys("y");
    host.keys("1").key(ENTER);
    host.keys("1").key(ENTER);
    host.keys("2").key(ENTER);
    host.mark("error box").key(' ');  // the error box
    host.mark("after the error").keys("n");
    run(veltrane::solve_interference);

    expect_text("slits asked", 5, 10, "Calculate linear and angular distance between", box);
    expect_text("slits asked", 6, 10, "maximum and minimum interference patterns (m=1).", box);
    expect_text("slits asked", 8, 10, "Enter distance between slits  :", text);
    expect_blank("slits asked", 23, 14, 60);
    expect_text("wavelength asked", 9, 42, "1 ");
    expect_text("wavelength asked", 10, 10, "Enter Wavelength              :");

    // asin(5e-7 / 1e-4) and asin(2.5e-7 / 1e-4); the screen 1 m away.
    expect_text("patterns", 14, 10, "Angular displacement of max :", text);
    // A value as small as 0.005 is written with a three-digit exponent, while the 0.286 degrees
    // below it stays in plain decimals.
    expect_text("patterns", 14, 42, " 5.000e-003 radians", box);
    expect_text("patterns", 15, 42, " 0.286 deg", box);
    expect_text("patterns", 16, 10, "Angular displacement of min :", text);
    expect_text("patterns", 16, 42, " 2.500e-003 radians", box);
    expect_text("patterns", 17, 42, " 0.143 deg", box);
    // Label and value are compared as one string, which also fixes the gap between them. The row
    // holds two colours, so no single attribute could be expected for it.
    expect_text("patterns", 18, 10, "Linear displacement of max  :    5.000e-003 meters");
    expect_text("patterns", 19, 10, "Linear displacement of min  :    2.500e-003 meters");
    expect_text("patterns", 23, 14, ask_text, box);

    size_t at = find_on("error box", 11, "Error in data - recheck and enter again");
    // Has to stop the test on failure, because the next check uses the position as a screen column
    // and npos is not one.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(attr_on(at_mark("error box"), 11, static_cast<int>(at)), error);
    // With the box open, the results of the first pass must be gone and no new ones drawn.
    for (int row = 14; row <= 19; ++row) expect_blank("error box", row, 5, 30);
    expect_text("after the error", 23, 14, ask_text);
    expect_work_area_clear();
}

// Goes through the register functions and the return to the solve-for menu, then provokes a
// division by zero in the same session.
TEST_F(OpticsScreen, RayleighAngleWithARecalledDiameterThenNoAngle) {
    // The bank is counted from 0 and the user counts registers from 1, so this fills register 4.
    solver::register_bank[3] = 0.1;
    host.mark("solve-for menu")
        .extended(SCAN_DOWN)
        .extended(SCAN_DOWN)
        .key(ENTER);  // angular separation
    host.mark("wavelength asked").keys("5.5e-7").key(ENTER);
    // Enter on an empty field asks for a register number instead of taking a zero; 4 then recalls
    // the 0.1 set above.
    host.mark("diameter asked").key(ENTER).keys("4").key(ENTER);  // diameter from register 4
    // Here 's' followed by 1 stores the solved angle in register 1, which is register_bank[0].
    host.mark("angle solved").keys("s").keys("1").key(ENTER);
    host.mark("stored").keys("n");
    // The menu opens again on the last choice, item 3, so one step up reaches the lens diameter.
    host.mark("solve-for menu again").extended(SCAN_UP).key(ENTER);  // lens diameter
    host.mark("wavelength asked again").keys("1").key(ENTER);
    // A separation of 0 would be the divisor when solving for the diameter.
    host.mark("separation asked").keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("no angle").keys("x");
    run(veltrane::solve_rayleigh_criterion);

    expect_text("solve-for menu", 5, 5, "Rayleighs Criterion for resolvability is", box);
    expect_text("solve-for menu", 7, 5, "lens diameter or wavelength of light.", box);
    EXPECT_NE(find_on("solve-for menu", 5, "Solve Variable"), std::string::npos);
    expect_text("solve-for menu", 6, 51, "Wavelength", highlight);
    expect_text("wavelength asked", 6, 51, "SOLVE FOR SEPARATION", box);
    expect_text("wavelength asked", 9, 5, "Enter wavelength   (meters) :", text);
    expect_text("diameter asked", 9, 35, "5.5e-7 m");
    // Row 11 belongs to the separation, the variable being solved for, and so is not prompted.
    expect_blank("diameter asked", 11, 5, 40);

    // 1.22 * 5.5e-7 / 0.1 = 6.71e-6 rad = 3.845e-4 degrees.
    expect_text("angle solved", 10, 34, " 0.100 m", box);
    expect_text("angle solved", 15, 5, "Angle of Resolution", box);
    expect_text("angle solved", 15, 33, " 6.710e-006 radians", box);
    expect_text("angle solved", 16, 33, " 3.845e-004 degrees", box);
    expect_text("stored", 23, 14, "Number stored in register #1");
    // The register holds the computed number itself and not the rounded text on the screen.
    EXPECT_DOUBLE_EQ(solver::register_bank[0], 1.22 * 5.5e-7 / 0.1);

    expect_text("solve-for menu again", 8, 51, "Angular Separation", highlight);
    for (int row : {15, 16}) expect_blank("solve-for menu again", row, 5, 50);
    // This heading has its box one column further left than the other two, hence column 50 and not
    // 51.
    expect_text("wavelength asked again", 6, 50, "SOLVE FOR LENS DIAMETER", box);
    expect_blank("separation asked", 10, 5, 40);
    expect_text("separation asked", 11, 5, "Object Separation  (rad)    :");
    expect_text("divide-by-zero box", 2, 19, "Divide by Zero error - Calculation aborted", error);
    for (int row : {15, 16}) expect_blank("no angle", row, 5, 50);
    expect_work_area_clear();
}

// F1 in the solve-for menu closes it without choosing a variable. Both inputs are then asked and
// no result line appears, as nothing was solved for.
TEST_F(OpticsScreen, SpeedInMediumSolvesNothingAfterF1ThenTheSpeedInGlass) {
    host.mark("solve-for menu").extended(SCAN_F1);  // no variable, both asked
    host.mark("speed asked").keys("2e8").key(ENTER);
    host.mark("index asked").keys("1.5").key(ENTER);
    host.mark("nothing solved").keys("n");
    host.mark("solve-for menu again").extended(SCAN_DOWN).key(ENTER);  // speed
    host.mark("index asked again").keys("1.5").key(ENTER);
    host.mark("speed solved").keys("x");
    run(veltrane::solve_speed_in_medium);

    expect_text("solve-for menu", 5, 5, "Solve for the speed of light in a medium", box);
    expect_text("solve-for menu", 6, 51, "Index of Refraction", highlight);
    // No heading may stand where the menu was, since no variable was chosen.
    expect_blank("speed asked", 6, 49, 29);
    expect_text("speed asked", 9, 5, "Enter speed in medium  (m/s) :", text);
    expect_text("index asked", 9, 36, "2e8 m/s");
    expect_text("index asked", 10, 5, "Enter Index     :", text);
    expect_blank("nothing solved", 15, 5, 50);
    // After F1 the menu is back on its first item, so a single step down reaches the speed.
    expect_text("solve-for menu again", 6, 51, "Index of Refraction", highlight);
    expect_text("index asked again", 6, 54, "SOLVE FOR SPEED", box);
    // The speed is being solved for now, so its row stays empty and the index is the first thing
    // asked.
    expect_blank("index asked again", 9, 5, 40);
    // c / 1.5 = 1.9986e8 m/s
    expect_text("speed solved", 15, 5, "Speed of Light in Medium : 1.999e+008 m/s", text);
    expect_work_area_clear();
}

TEST_F(OpticsScreen, EscAtEveryStageLeavesWithTheWorkAreaClear) {
    // A case takes a function without arguments, so these two fix the mode.
    auto critical = [] { veltrane::solve_reflection_angle(veltrane::REFLECTION_CRITICAL); };
    auto brewster = [] { veltrane::solve_reflection_angle(veltrane::REFLECTION_BREWSTER); };
    // A case is a name, the screen to run and the keys that lead out of it. They cover Esc in
    // menus and in number fields, the exit items, reached by wrapping up from the first item, and
    // 'n' at the closing question. In "no other angle" both materials are the first item, and the
    // equal indices still give a Brewster angle.
    const LeaveCase cases[] = {
        {"first material", critical, [](auto& h) { h.key(ESC); }},
        {"second material", brewster, [](auto& h) { h.key(ENTER).key(ESC); }},
        {"own index", critical, [](auto& h) { h.extended(SCAN_UP).key(ENTER).key(ESC); }},
        {"no other angle", brewster, [](auto& h) { h.key(ENTER).key(ENTER).keys("n"); }},
        {"slits", veltrane::solve_interference, [](auto& h) { h.key(ESC); }},
        {"wavelength", veltrane::solve_interference,
         [](auto& h) { h.keys("1").key(ENTER).keys("1").key(ENTER).key(ESC); }},
        {"rayleigh menu", veltrane::solve_rayleigh_criterion, [](auto& h) { h.key(ESC); }},
        {"rayleigh exit item", veltrane::solve_rayleigh_criterion,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"rayleigh diameter", veltrane::solve_rayleigh_criterion,
         [](auto& h) { h.key(ENTER).key(ESC); }},
        {"speed menu", veltrane::solve_speed_in_medium, [](auto& h) { h.key(ESC); }},
        {"speed exit item", veltrane::solve_speed_in_medium,
         [](auto& h) { h.extended(SCAN_UP).key(ENTER); }},
        {"speed index", veltrane::solve_speed_in_medium, [](auto& h) { h.key(ENTER).key(ESC); }},
    };
    expect_each_leaves_work_area_clear(cases);
}

// Writes on the message line each time a key has been taken, so that the
// screen next seen shows whether anything cleared it since.
struct ScribblingHost : WatchingHost {
    void wait_for_input(int timeout_ms) override {
        // The base class waits first, so the scribble goes on after the key has been taken and
        // shows up in the next marked screen, not in the one just recorded.
        WatchingHost::wait_for_input(timeout_ms);
        // Twenty cells of row 23, columns 14 to 33, are filled, which is the stretch compared at
        // the end of the test below.
        for (int col = 14; col < 34; ++col) pc::machine().pages[0].at(23, col) = {'Z', 7};
    }
};

// Runs an entry without a clean-up function and then one with it. The scribble must survive the
// interference screen and be gone after the reflection screen.
TEST_F(OpticsScreen, TheModuleClearsTheMessageLineAfterTheAngleScreensOnly) {
    ScribblingHost scribbler;
    // Replaces the fixture's host for this test, so the screens have to be read from the scribbler
    // and the old host put back at the end.
    pc::set_host(&scribbler);
    // The selection is global and keeps its value between runs; the key script counts its steps
    // from the first entry.
    veltrane::optics_choice = 0;
    scribbler.mark("menu").extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // interference
    scribbler.mark("interference").key(ESC);
    // The menu comes back on the entry just used, the third, so two steps up reach the first.
    scribbler.mark("menu again").extended(SCAN_UP).extended(SCAN_UP).key(ENTER);  // reflection
    scribbler.mark("reflection").key(ESC);
    scribbler.mark("menu at last").key(ESC);  // leave
    veltrane::run_optics_menu();
    EXPECT_EQ(scribbler.pending(), 0u);

    auto seen = [&](const char* mark) -> const pc::Page& { return scribbler.at_mark(mark).page; };
    EXPECT_NE(text_on(seen("menu"), 4, 0, 80).find("> OPTICS <"), std::string::npos);
    EXPECT_NE(text_on(seen("menu"), 7, 24, 30).find("Select"), std::string::npos);
    const char* items[] = {
        "Total Internal Reflection", "Brewsters Law",
        "Interference Patterns",     "Rayleigh's Criterion",
        "Speed of light in medium",  "Conversion Utility",
        "Return to main menu",
    };
    // Entry n stands on row 7 + n from column 26, and on opening the first alone is highlighted.
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(
            text_on(seen("menu"), 7 + n, 26, static_cast<int>(std::string(items[n - 1]).size())),
            items[n - 1]);
        EXPECT_EQ(attr_on(seen("menu"), 7 + n, 26), n == 1 ? highlight : text) << n;
    }
    EXPECT_EQ(text_on(seen("interference"), 5, 10, 14), "Calculate line");
    EXPECT_EQ(attr_on(seen("menu again"), 10, 26), highlight);
    // All 20 scribbled cells are still there, so nothing cleared the line after the interference
    // screen.
    EXPECT_EQ(text_on(seen("menu again"), 23, 14, 20), std::string(20, 'Z'));
    EXPECT_NE(text_on(seen("reflection"), 5, 0, 80).find("Material n1"), std::string::npos);
    EXPECT_EQ(attr_on(seen("menu at last"), 8, 26), highlight);
    // Blanks in the same cells show that the clean-up ran after the screen had returned, since the
    // Esc that left it had scribbled there again.
    EXPECT_EQ(text_on(seen("menu at last"), 23, 14, 20), std::string(20, ' '));
    // The stored selection counts from 0, so the first entry, the last one used, reads as 0.
    EXPECT_EQ(veltrane::optics_choice, 0);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), "> OPTICS <");
    // The scribbler is a local variable and ends with this test, so the global host pointer must
    // not go on pointing to it.
    pc::set_host(&host);
}

}  // namespace
