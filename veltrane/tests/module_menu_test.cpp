/*
 * Drives the Physics - Level 1 module menu with scripted keys, by itself and from the main menu,
 * and checks the screen at chosen stops. Menu tables are judged at compile time by
 * module_menu_holds. A visit begins at item 1, gives way to a screen, the calculator or the
 * conversion utility, and afterwards draws its panel, menu and status line anew with the used item
 * highlighted. physics_level1_choice holds the item during a visit and goes back to 0 on leaving.
 * Tests that stay in the menu run the script dry; those that leave it see the function return.
 */
#include "veltrane/modules/module_menu.h"

#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "solver/tallyvox.h"
#include "solver/tests/protocol_fixture.h"
#include "veltrane/modules/physics1/physics1.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

using namespace pc::key;

// The build's check of a menu table refuses the tables the menu loop cannot
// run as a module menu runs.
void a_screen() {}
using veltrane::ENTRY_CONVERSION;
using veltrane::ENTRY_RETURN;
using veltrane::ENTRY_TALLYVOX;
using veltrane::module_menu_holds;
using veltrane::ModuleEntry;
// The accepted order: the module's screens first, then the shared entries, at most one of a kind,
// and the return at the very end. Screens and shared entries may be absent, as return_alone shows.
constexpr ModuleEntry shared_last[] = {
    {"a", a_screen}, {"t", ENTRY_TALLYVOX}, {"c", ENTRY_CONVERSION}, {"r", ENTRY_RETURN}};
constexpr ModuleEntry return_alone[] = {{"r", ENTRY_RETURN}};
constexpr ModuleEntry return_not_last[] = {
    {"a", a_screen}, {"r", ENTRY_RETURN}, {"c", ENTRY_CONVERSION}};
constexpr ModuleEntry no_return[] = {{"a", a_screen}, {"c", ENTRY_CONVERSION}};
constexpr ModuleEntry two_returns[] = {{"a", a_screen}, {"r", ENTRY_RETURN}, {"r", ENTRY_RETURN}};
constexpr ModuleEntry screen_after_shared[] = {
    {"c", ENTRY_CONVERSION}, {"a", a_screen}, {"r", ENTRY_RETURN}};
constexpr ModuleEntry two_conversions[] = {
    {"c", ENTRY_CONVERSION}, {"c", ENTRY_CONVERSION}, {"r", ENTRY_RETURN}};
constexpr ModuleEntry two_tallyvox[] = {
    {"t", ENTRY_TALLYVOX}, {"t", ENTRY_TALLYVOX}, {"r", ENTRY_RETURN}};
static_assert(module_menu_holds(shared_last) && module_menu_holds(return_alone));
// These tables break that order or its counts. One that wrongly passed would stop the build, not
// fail a run.
static_assert(!module_menu_holds(return_not_last) && !module_menu_holds(no_return) &&
              !module_menu_holds(two_returns) && !module_menu_holds(screen_after_shared) &&
              !module_menu_holds(two_conversions) && !module_menu_holds(two_tallyvox));

const std::string status = "The selections with the '*' have an info screen.";
const std::string panel_title = "> PHYSICS - LEVEL 1 <";

class ModuleMenu : public ProtocolTest {
protected:
    // conversion_utility is a global pointer, so the old one is kept for TearDown. It is null here
    // unless a test sets its own, and a choice of 0 means that no visit is under way.
    void SetUp() override {
        ProtocolTest::SetUp();
        veltrane::physics_level1_choice = 0;
        saved_conversion_utility = veltrane::conversion_utility;
        veltrane::conversion_utility = nullptr;
    }
    void TearDown() override {
        veltrane::conversion_utility = saved_conversion_utility;
        ProtocolTest::TearDown();
    }
    veltrane::ModuleScreen saved_conversion_utility = nullptr;
    // The module waits in its menu when the script runs out.
    static void run_until_waiting() {
        EXPECT_THROW(veltrane::run_physics_level1_menu(), pc::headless::ScriptExhausted);
    }
    // The module's menu item n as it stands on the screen.
    static int item_attr(int n) { return attr_at(7 + n, 28); }
    static void expect_module_screen() {
        EXPECT_EQ(text_at(4, 29, 21), panel_title);
        EXPECT_EQ(attr_at(4, 29), section);
        EXPECT_EQ(text_at(23, 14, 48), status);
        EXPECT_EQ(attr_at(23, 14), text);
        EXPECT_EQ(char_at(7, 26), 201);
    }
};

TEST_F(ModuleMenu, OpensOnItemOneWithPanelStatusAndMenu) {
    run_until_waiting();
    expect_module_screen();
    EXPECT_EQ(text_at(1, 10, 15), "#1 = 0.000e+000");
    EXPECT_EQ(text_at(0, 33, 13), "╢ REGISTERS ╟"_cp437);
    EXPECT_NE(text_at(7, 26, 40).find("Select Option"), std::string::npos);
    const char* items[] = {
        "*Newtons Second Law",
        "*Momentum",
        "*Hooke's Law",
        "*Wave Numbers",
        "*Wave Velocity along a string",
        "*Uniform Circular Motion",
        " Conversion Utility",
        " Tallyvox",
        " Return to main menu",
    };
    for (int n = 1; n <= 9; ++n) {
        // Item n is on row 7 + n, so the nine take rows 8 to 16; the leading star or blank is part
        // of the compared text.
        EXPECT_EQ(text_at(7 + n, 28, static_cast<int>(std::strlen(items[n - 1]))), items[n - 1]);
        EXPECT_EQ(item_attr(n), n == 1 ? highlight : text) << n;
    }
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), panel_title);
    EXPECT_EQ(veltrane::physics_level1_choice, 1);
}

TEST_F(ModuleMenu, EscF1AndTheReturnItemLeaveTheSameWay) {
    struct Case {
        const char* what;
        void (*keys)(WatchingHost&);
    } cases[] = {
        {"Esc", [](WatchingHost& h) { h.key(ESC); }},
        {"F1", [](WatchingHost& h) { h.extended(SCAN_F1); }},
        {"Return", [](WatchingHost& h) { h.extended(SCAN_UP).key(ENTER); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pc::reset_machine();
        k.keys(host);
        // In the Return case, Up from item 1 wraps round to item 9. All three ways return without
        // the exception and put the choice back to 0, so that the next visit starts at item 1.
        veltrane::run_physics_level1_menu();
        EXPECT_EQ(host.pending(), 0u);
        EXPECT_EQ(veltrane::physics_level1_choice, 0);
        EXPECT_EQ(text_at(1, 15, 12), "≡ VELTRANE ≡"_cp437);
        EXPECT_EQ(text_at(23, 2, 11), "MESSAGES ->");
        EXPECT_TRUE(blank(23, 14, 64));
        for (int row = 3; row <= 21; ++row) EXPECT_TRUE(blank(row, 1, 78)) << row;
    }
}

TEST_F(ModuleMenu, AScreenComesBackOnItsItemAndAnotherVisitOnItemOne) {
    // Three times Down leads from item 1 to 4, whose row is 7 + 4 = 11; that is the highlight
    // checked at the second mark. The keys for both visits to the screen are queued before the
    // menu runs.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // wave numbers
    host.mark("wave numbers").key(ESC);
    host.mark("module menu again").key(ENTER);  // wave numbers again
    host.mark("wave numbers again").key(ESC);
    host.key(ESC);  // leave
    veltrane::run_physics_level1_menu();
    EXPECT_EQ(host.pending(), 0u);

    const std::string heading = "█ Traveling Sinusoidal Waves █"_cp437;
    EXPECT_EQ(text_on(at_mark("wave numbers"), 5, 26, 30), heading);
    EXPECT_NE(at_mark("wave numbers").at(7, 26).ch, 201);  // the screen cleared the menu away
    EXPECT_EQ(attr_on(at_mark("module menu again"), 11, 28), highlight);
    EXPECT_EQ(text_on(at_mark("module menu again"), 23, 14, 48), status);
    EXPECT_EQ(text_on(at_mark("wave numbers again"), 5, 26, 30), heading);

    run_until_waiting();
    EXPECT_EQ(item_attr(1), highlight);
    EXPECT_EQ(item_attr(4), text);
}

TEST_F(ModuleMenu, TallyvoxReturnsToAFreshMenuShowingItsRegisters) {
    for (int i = 0; i < 7; ++i) host.extended(SCAN_DOWN);
    host.key(ENTER);                                           // Tallyvox
    host.mark("calculator").keys("E42").key(ENTER).keys("5");  // 42 into register 5
    host.key(ESC);
    run_until_waiting();

    const pc::Page& calculator = at_mark("calculator");
    EXPECT_EQ(text_on(calculator, 1, 15, 12), "≡ VELTRANE ≡"_cp437);
    EXPECT_EQ(text_on(calculator, 3, 9, 27), "> Tallyvox * Command List <");
    EXPECT_NE(text_on(calculator, 1, 10, 4), "#1 =");

    expect_module_screen();
    // The panel shows three registers a row, 20 columns apart: #5 is on row 1 + 4 / 3 = 2 at
    // column 10 + 20 * (4 % 3) = 30.
    EXPECT_EQ(text_at(2, 30, 15), "#5 = 4.200e+001");
    EXPECT_EQ(item_attr(8), highlight);
    EXPECT_EQ(text_at(1, 10, 15), "#1 = 0.000e+000");
    // The menu's items end on row 16, so text left here would come from the calculator's screen.
    for (int row = 18; row <= 21; ++row) EXPECT_TRUE(blank(row, 1, 78)) << row;
}

// At namespace scope because the lambda put into conversion_utility captures nothing. The test
// sets the count to 0, and the utility records what it finds on the screen.
int conversion_runs = 0;
std::string seen_on_entry;

TEST_F(ModuleMenu, ConversionUtilityGetsAWholeScreenAndItsItemComesBack) {
    conversion_runs = 0;
    veltrane::conversion_utility = [] {
        ++conversion_runs;
        seen_on_entry = text_at(1, 15, 12) + "|" + text_at(4, 29, 21) + "|" + text_at(23, 14, 10);
    };
    host.extended(SCAN_UP).extended(SCAN_UP).extended(SCAN_UP).key(
        ENTER);  // 0-3: Conversion Utility
    run_until_waiting();
    EXPECT_EQ(conversion_runs, 1);
    // The title is there but the panel and status cells are blank: the menu screen is cleared
    // before the utility is called, not after.
    EXPECT_EQ(seen_on_entry, std::string("≡ VELTRANE ≡"_cp437) + "|" + std::string(21, ' ') + "|" +
                                 std::string(10, ' '));
    expect_module_screen();
    EXPECT_EQ(item_attr(7), highlight);
}

// conversion_utility is still null from SetUp. Choosing the item must not call it; the menu is
// drawn again with item 7 highlighted.
TEST_F(ModuleMenu, ConversionUtilityNotThereYetComesStraightBack) {
    host.extended(SCAN_UP).extended(SCAN_UP).extended(SCAN_UP).key(ENTER);
    run_until_waiting();
    expect_module_screen();
    EXPECT_EQ(item_attr(7), highlight);
}

// ---- From the main menu ----------------------------------------------------------

TEST_F(ModuleMenu, NewtonFromTheMainMenuSavesItsForceToRegisterNine) {
    veltrane::main_menu_choice = 1;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);                      // Physics - Level 1
    host.mark("module menu").key(ENTER);  // Newtons Second Law
    host.key(ENTER);                      // force
    host.keys("2").key(ENTER);            // mass
    host.keys("3").key(ENTER);            // acceleration
    host.keys("s").keys("9").key(ENTER);  // save to register 9
    // The script ends inside the Newton screen, after the save, so the checks without a mark read
    // that screen as it stands: 2 * 3 = 6.
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);

    EXPECT_EQ(text_on(at_mark("module menu"), 4, 29, 21), panel_title);
    EXPECT_EQ(text_on(at_mark("module menu"), 23, 14, 48), status);
    EXPECT_EQ(attr_on(at_mark("module menu"), 8, 28), highlight);

    EXPECT_EQ(text_at(14, 10, 28), "Force        : 6.000 Newtons");
    EXPECT_EQ(attr_at(14, 10), text);
    EXPECT_EQ(text_at(3, 50, 15), "#9 = 6.000e+000");
    EXPECT_EQ(attr_at(3, 50), box);
    EXPECT_EQ(text_at(4, 29, 21), panel_title);
    EXPECT_EQ(text_at(23, 14, 28), "Number stored in register #9");
    EXPECT_EQ(solver::register_bank[8], 6.0);
}

TEST_F(ModuleMenu, AnOverflowedForceIsShownButNotSaved) {
    veltrane::main_menu_choice = 1;
    veltrane::current_directory = "/home/student";
    // A value to recognise, so that the test can tell an untouched register from one set to 0 or
    // to infinity.
    solver::register_bank[8] = 4.5;
    host.key(ENTER);                      // Physics - Level 1
    host.key(ENTER);                      // Newtons Second Law
    host.key(ENTER);                      // force
    // 1e200 * 1e200 is 1e400, beyond a double's largest value of about 1.8e308, so the force
    // becomes infinity and is shown as inf.
    host.keys("1e200").key(ENTER);        // mass
    host.keys("1e200").key(ENTER);        // acceleration
    host.keys("s").keys("9").key(ENTER);  // save to register 9
    host.mark("refusal").key(ENTER);      // the refusal
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);

    EXPECT_EQ(text_on(at_mark("refusal"), 11, 19, 44),
              "Domain or Overflow Error - Number not stored");
    EXPECT_EQ(attr_on(at_mark("refusal"), 11, 19), error);
    EXPECT_EQ(text_at(14, 10, 27), "Force        : inf Newtons ");
    EXPECT_EQ(solver::register_bank[8], 4.5);
    EXPECT_EQ(text_at(3, 50, 15), "#9 = 4.500e+000");
    // The 13 cells are where the words Number stored would stand after a successful save.
    EXPECT_EQ(text_at(23, 14, 13), std::string(13, ' '));
}

}  // namespace
