/*
 * Describes the chemistry menu and its four gas screens as tables that solver::run_formula_screen
 * works through. A screen joins a description, prompts, a formula function and result lines, and
 * three of them also have a menu of the variable to solve for. Enum values link the tables: a
 * prompt's variable is the index the formula reads, and a result line's position is the index the
 * formula writes. Static asserts hold menus and result tables to those enums at compile time. The
 * Van der Waals screen adds its own gas picker and redraws its boxes beside the results.
 */
#include <iterator>
#include <string>

#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/formula_screen.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/chemistry/chemistry.h"

namespace veltrane {

using namespace pc::literals;
using solver::COLOUR_BOX;
using solver::COLOUR_ERROR;
using solver::COLOUR_TEXT;

// Kept outside the menu code, through the pointer in chemistry_module, so the value outlives a
// single visit.
int16_t chemistry_menu_choice = 0;

// The order here is the order on the menu. The last two entries hold special markers in place of a
// screen function: one for the conversion utility, one for the return.
constexpr ModuleEntry chemistry_entries[] = {
    {"Ideal Gas Law"_cp437, solve_ideal_gas},
    {"Real Gas - Van Der Waals"_cp437, solve_van_der_waals},
    {"Average Velocity of a gas"_cp437, solve_rms_velocity},
    {"Energy Systems & gases"_cp437, solve_energy_change},
    {"Conversion Utility"_cp437, ENTRY_CONVERSION},
    {"Return to main menu"_cp437, ENTRY_RETURN},
};
static_assert(module_menu_holds(chemistry_entries));

// Declared extern in chemistry.h, which gives this const object external linkage; without that
// declaration it would be visible in this file alone.
const ScienceModule chemistry_module{
    .title = "> CHEMISTRY <"_cp437,
    .row = 8,
    .col = 13,
    .entries = chemistry_entries,
    .columns = 2,
    .menu_title = "Select Formula Option"_cp437,
    .selection = &chemistry_menu_choice,
};

namespace {

// ---- Root mean square velocity ------------------------------------------------------

const solver::TextLine rms_description[] = {
    {5, 10, COLOUR_BOX, "Root mean square velocity of a gas."_cp437},
    {6, 10, COLOUR_BOX, "Formula used :Urms = sqrt(3*R*t/M)"_cp437},
};

// The last field names the variable solved for, by the same number its prompt uses. The exit item
// has a text and nothing else, so its other fields keep their defaults.
constexpr solver::SolveChoice rms_solve_items[] = {
    {"Urms"_cp437, "SOLVE FOR Urms"_cp437, 6, 49, RMS_VELOCITY},
    {"Moles of gas"_cp437, "SOLVE FOR MOLES"_cp437, 6, 48, RMS_MOLE_WEIGHT},
    {"Temperature"_cp437, "SOLVE FOR TEMPERATURE"_cp437, 6, 50, RMS_TEMPERATURE},
    {"Exit to previous menu"_cp437},
};
// Three choices and the exit make four items. An enum value added without its menu item, or the
// reverse, stops the build.
static_assert(std::size(rms_solve_items) == solver::items_with_exit(RMS_CHOICES));
// The formula function receives the item's number, not its text. These checks tie the two: choice
// 2 must be the item for RMS_MOLE_WEIGHT, so swapping two rows fails to compile instead of solving
// for the wrong variable.
static_assert(solver::solves_for(rms_solve_items, RMS_SOLVE_VELOCITY, RMS_VELOCITY));
static_assert(solver::solves_for(rms_solve_items, RMS_SOLVE_MOLE_WEIGHT, RMS_MOLE_WEIGHT));
static_assert(solver::solves_for(rms_solve_items, RMS_SOLVE_TEMPERATURE, RMS_TEMPERATURE));
// The clear covers rows 5 to 10 and columns 49 to 78, starting at the menu's own corner. The
// description ends left of column 49 and so survives it.
const solver::SolveMenu rms_menu{
    .row = 5,
    .col = 49,
    .title = "Variable to Solve"_cp437,
    .choices = rms_solve_items,
    .clear = {5, 49, 10, 78},
};

// The variable field decides where a typed value is stored, so the prompts may be moved on the
// screen without touching the formula.
const solver::Prompt rms_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter Urms     (meters/second)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = RMS_VELOCITY},
    {.row = 10,
     .col = 10,
     .label = "Enter Kilomole weight           :"_cp437,
     .unit = " moles"_cp437,
     .variable = RMS_MOLE_WEIGHT},
    {.row = 12,
     .col = 10,
     .label = "Enter Temperature    (Kelvins)  :"_cp437,
     .unit = " K"_cp437,
     .variable = RMS_TEMPERATURE},
};

// Indexed by RmsLine. The first two lines can share row 14 because a choice fills no more than one
// of them.
const solver::ResultLine rms_lines[] = {
    {14, 10, COLOUR_BOX, "Root mean square velocity   :"_cp437, " m/s"_cp437},
    {14, 10, COLOUR_TEXT, "Moles            :"_cp437, " moles"_cp437},
    {17, 10, COLOUR_TEXT, "Temperature      :"_cp437, " Kelvins"_cp437},
};
static_assert(std::size(rms_lines) == RMS_LINE_COUNT);

// Runs when the results are drawn and repeats the test the formula made, so the error box appears
// in just those cases where the formula left its line empty for a bad sign. A zero divisor is not
// reported here.
void rms_domain_box(const double* in, int choice, const solver::Results&) {
    if (rms_velocity_out_of_domain(in, choice)) solver::show_domain_error();
}

// ---- Ideal gas law --------------------------------------------------------------------

const solver::TextLine ideal_gas_description[] = {
    {5, 10, COLOUR_BOX, "The ideal gas law."_cp437},
    {6, 10, COLOUR_BOX, "Formula used :P*V = n*R*T"_cp437},
};

// The rows follow IdealGasChoice, which starts at 1: "Moles" is the third row and arrives in
// ideal_gas_formulas as IDEAL_SOLVE_MOLES, 3.
constexpr solver::SolveChoice ideal_gas_solve_items[] = {
    {"Pressure"_cp437, "SOLVE FOR PRESSURE"_cp437, 6, 49, IDEAL_PRESSURE},
    {"Volume"_cp437, "SOLVE FOR VOLUME"_cp437, 6, 47, IDEAL_VOLUME},
    {"Moles"_cp437, "SOLVE FOR MOLES"_cp437, 6, 48, IDEAL_MOLES},
    {"Temperature"_cp437, "SOLVE FOR TEMPERATURE"_cp437, 6, 50, IDEAL_TEMPERATURE},
    {"Exit to previous menu"_cp437},
};
static_assert(std::size(ideal_gas_solve_items) == solver::items_with_exit(IDEAL_CHOICES));
static_assert(solver::solves_for(ideal_gas_solve_items, IDEAL_SOLVE_PRESSURE, IDEAL_PRESSURE));
static_assert(solver::solves_for(ideal_gas_solve_items, IDEAL_SOLVE_VOLUME, IDEAL_VOLUME));
static_assert(solver::solves_for(ideal_gas_solve_items, IDEAL_SOLVE_MOLES, IDEAL_MOLES));
static_assert(solver::solves_for(ideal_gas_solve_items, IDEAL_SOLVE_TEMPERATURE,
                                 IDEAL_TEMPERATURE));
const solver::SolveMenu ideal_gas_menu{
    .row = 5,
    .col = 49,
    .title = "Variable to Solve"_cp437,
    .choices = ideal_gas_solve_items,
    .clear = {5, 49, 10, 78},
};

// The units must agree with gas_constant, which is in L atm / (mol K): a pressure in another unit
// would need another constant.
const solver::Prompt ideal_gas_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter pressure  (in atmospheres) :"_cp437,
     .unit = " atm"_cp437,
     .variable = IDEAL_PRESSURE},
    {.row = 10,
     .col = 10,
     .label = "Enter Volume           (Liters)  :"_cp437,
     .unit = " Liters"_cp437,
     .variable = IDEAL_VOLUME},
    {.row = 11,
     .col = 10,
     .label = "Enter Moles                      :"_cp437,
     .unit = " moles"_cp437,
     .variable = IDEAL_MOLES},
    {.row = 12,
     .col = 10,
     .label = "Enter Temperature     (Kelvins)  :"_cp437,
     .unit = " K"_cp437,
     .variable = IDEAL_TEMPERATURE},
};

// Indexed by IdealGasLine. Pressure, volume and moles share row 14, since one choice fills one
// line.
const solver::ResultLine ideal_gas_lines[] = {
    {14, 10, COLOUR_BOX, "Pressure         :"_cp437, " atm"_cp437},
    {14, 10, COLOUR_TEXT, "Volume           :"_cp437, " Liters"_cp437},
    {14, 10, COLOUR_TEXT, "Moles            :"_cp437, " moles"_cp437},
    {17, 10, COLOUR_TEXT, "Temperature      :"_cp437, " Kelvins"_cp437},
};
static_assert(std::size(ideal_gas_lines) == IDEAL_LINE_COUNT);

// ---- Van der Waals ----------------------------------------------------------------------

const solver::TextLine van_der_waals_description[] = {
    {5, 10, COLOUR_BOX, "Solving for Real Gases using"_cp437},
    {6, 10, COLOUR_BOX, "Van De Waals Equation."_cp437},
    {7, 10, COLOUR_BOX, "Formula used :Pobs = (nRT/V-nb)-(a(n/V)²)"_cp437},
};

constexpr solver::SolveChoice van_der_waals_solve_items[] = {
    {"Pressure"_cp437, "SOLVE FOR PRESSURE"_cp437, 5, 52, VDW_PRESSURE},
    {"Temperature"_cp437, "SOLVE FOR TEMPERATURE"_cp437, 5, 50, VDW_TEMPERATURE},
};
// With no exit row the count equals the number of choices, so items_with_exit is not used as it is
// for the other two menus.
static_assert(std::size(van_der_waals_solve_items) == VDW_CHOICES);  // no exit item
static_assert(solver::solves_for(van_der_waals_solve_items, VDW_SOLVE_PRESSURE, VDW_PRESSURE));
static_assert(solver::solves_for(van_der_waals_solve_items, VDW_SOLVE_TEMPERATURE,
                                 VDW_TEMPERATURE));
// The clear starts one column right of the formula's closing bracket (column 50),
// which would otherwise be wiped off the description.
const solver::SolveMenu van_der_waals_menu{
    .row = 5,
    .col = 54,
    .title = "Select Var"_cp437,
    .choices = van_der_waals_solve_items,
    .clear = {5, 51, 10, 78},
};

// n is a gas number from 1 to GAS_COUNT and is not checked here; both callers make sure of it
// before the table is indexed.
void draw_gas_boxes(int n) {
    const VanDerWaalsGas& g = van_der_waals_gases[n - 1];
    screenlib::draw_frame(11, 60, screenlib::box_colour, 1, 10, screenlib::FRAME_DOUBLE_TOP, 0);
    // The longest names, such as " CO2 ", have 5 characters; with " Gas" that makes 9, from column
    // 62 to 70.
    std::string name = std::string(g.item) + " Gas"_cp437;
    screenlib::write_text(12, 62, screenlib::box_colour, name.c_str());
    screenlib::draw_frame(14, 59, screenlib::box_colour, 2, 12, screenlib::FRAME_DOUBLE_TOP, 0);
    solver::show_result_line(15, 60, screenlib::text_colour, "a="_cp437, g.a, "");
    solver::show_result_line(16, 60, screenlib::text_colour, "b="_cp437, g.b, "");
}

// The gas menu, then the gas picked and its constants in two boxes.  F1
// picks nothing, so the menu stays.
int pick_gas(const solver::Prompt& p, double* gas) {
    static const char* items[GAS_COUNT];
    // Filled from the gas table on each call, so item n of the menu is gas n and no second list of
    // names has to be kept in step.
    for (int i = 0; i < GAS_COUNT; ++i) items[i] = van_der_waals_gases[i].item;
    int n;
    do {
        // The highlight starts on the first gas each time, whatever was picked before.
        n = screenlib::menu_select(p.row, p.col, screenlib::text_colour,
                                   screenlib::highlight_colour, screenlib::box_colour, GAS_COUNT, 1,
                                   items, 0, 1, "", 0, 1, 0);
    } while (n < 0 || n > GAS_COUNT);
    // Esc leaves *gas untouched, wipes the work area and reports PROMPT_ESC, so no gas number is
    // handed on.
    if (n == screenlib::MENU_ESC) {
        solver::clear_work_area_rows();
        return solver::PROMPT_ESC;
    }
    *gas = n;
    // Drawn at once, so that a and b are in view while the remaining values are typed.
    draw_gas_boxes(n);
    return solver::PROMPT_OK;
}

// The moles and temperature prompts clear 17 cells after their fields, which
// cuts into the left of the gas box: it is drawn whole again beside the results.
void redraw_gas_boxes(const double* in, int, const solver::Results&) {
    int n = static_cast<int>(in[VDW_GAS]);
    // The number comes back from the input array as a double. The range test protects the table
    // index, and a value that names no gas draws nothing.
    if (n >= 1 && n <= GAS_COUNT) draw_gas_boxes(n);
}

// The gas comes first, through its own reader instead of a typed number. The order on the screen
// differs from the enum, where temperature precedes volume, so the variable field is what puts
// each value in its place.
const solver::Prompt van_der_waals_prompts[] = {
    {.row = 7, .col = 60, .variable = VDW_GAS, .read = pick_gas},
    {.row = 9,
     .col = 10,
     .label = "Enter pressure  (in atms)        :"_cp437,
     .unit = " atm"_cp437,
     .variable = VDW_PRESSURE},
    {.row = 10,
     .col = 10,
     .label = "Enter Volume           (Liters)  :"_cp437,
     .unit = " Liters"_cp437,
     .variable = VDW_VOLUME},
    {.row = 11,
     .col = 10,
     .label = "Enter Moles                      :"_cp437,
     .unit = " moles"_cp437,
     .variable = VDW_MOLES},
    {.row = 12,
     .col = 10,
     .label = "Enter Temperature     (Kelvins)  :"_cp437,
     .unit = " K"_cp437,
     .variable = VDW_TEMPERATURE},
};

// Indexed by VanDerWaalsLine. Real values stand on row 14 and ideal ones on row 16. The no-room
// message takes row 14 as well, which works because the formula sets either it or a real value,
// not both.
const solver::ResultLine van_der_waals_lines[] = {
    {14, 10, COLOUR_BOX, "Real Gas Pressure         :"_cp437, " atm"_cp437},
    {16, 10, COLOUR_BOX, "Ideal Gas Pressure        :"_cp437, " atm"_cp437},
    {14, 10, COLOUR_TEXT, "Real Gas Temperature      :"_cp437, " Kelvins"_cp437},
    {16, 10, COLOUR_TEXT, "Ideal Gas Temperature     :"_cp437, " Kelvins"_cp437},
    {14, 10, COLOUR_ERROR, "Volume not above n·b: no room for a real gas."_cp437, "",
     solver::LINE_TEXT},
};
static_assert(std::size(van_der_waals_lines) == VDW_LINE_COUNT);

// ---- Energy change of a gas system ------------------------------------------------------

const solver::TextLine energy_description[] = {
    {6, 10, COLOUR_BOX, "Energy system change as applied to gases."_cp437},
    {7, 10, COLOUR_BOX, "Formula :δE = q + (-pδv)"_cp437},
};

// This screen has no menu of variables, so all four values are inputs. Initial and final volume
// must not change places in their variable fields: that would turn the sign of the work.
const solver::Prompt energy_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter initial volume  (Liters) :"_cp437,
     .unit = " Liters"_cp437,
     .variable = ENERGY_INITIAL_VOLUME},
    {.row = 11,
     .col = 10,
     .label = "Enter final volume    (Liters) :"_cp437,
     .unit = " Liters"_cp437,
     .variable = ENERGY_FINAL_VOLUME},
    {.row = 12,
     .col = 10,
     .label = "Enter pressure           (atm) :"_cp437,
     .unit = " atm"_cp437,
     .variable = ENERGY_PRESSURE},
    {.row = 13,
     .col = 10,
     .label = "Enter Heat            (Joules) :"_cp437,
     .unit = " Joules"_cp437,
     .variable = ENERGY_HEAT},
};

// Indexed by EnergyLine. The formula fills all three lines together, hence a row for each.
const solver::ResultLine energy_lines[] = {
    {15, 10, COLOUR_BOX, "Work done (L · atm) :"_cp437, " L · atm"_cp437},
    {16, 10, COLOUR_BOX, "Work done  (Joules) :"_cp437, " Joules"_cp437},
    {17, 10, COLOUR_BOX, "Energy Change       :"_cp437, " Joules"_cp437},
};
static_assert(std::size(energy_lines) == ENERGY_LINE_COUNT);

}  // namespace

// F1 at a prompt of the solve-for screens goes on with what was typed.
const solver::FormulaScreen rms_velocity_screen{
    .description = rms_description,
    .solve = &rms_menu,
    .prompts = rms_prompts,
    .help = solver::HELP_NEXT,
    .compute = rms_velocity_formulas,
    .results = rms_lines,
    .draw_results = rms_domain_box,
};

// Has no draw_results hook: zero divisors are handled through the result lines, and no other input
// is singled out by ideal_gas_formulas.
const solver::FormulaScreen ideal_gas_screen{
    .description = ideal_gas_description,
    .solve = &ideal_gas_menu,
    .prompts = ideal_gas_prompts,
    .help = solver::HELP_NEXT,
    .compute = ideal_gas_formulas,
    .results = ideal_gas_lines,
};

// draw_results puts the gas boxes back after the prompts have cut into them. The reader of the gas
// prompt draws them first, so both places share draw_gas_boxes.
const solver::FormulaScreen van_der_waals_screen{
    .description = van_der_waals_description,
    .solve = &van_der_waals_menu,
    .prompts = van_der_waals_prompts,
    .help = solver::HELP_NEXT,
    .compute = van_der_waals_formulas,
    .results = van_der_waals_lines,
    .draw_results = redraw_gas_boxes,
};

// No solve member is given, so energy_change_formulas ignores its choice. Help is HELP_LEAVE here,
// where the solve-for screens use HELP_NEXT.
const solver::FormulaScreen energy_change_screen{
    .description = energy_description,
    .prompts = energy_prompts,
    .help = solver::HELP_LEAVE,
    .compute = energy_change_formulas,
    .results = energy_lines,
};

// These wrappers give the menu entries functions without arguments; what sets one screen apart
// from another lies in the table passed on.
void solve_ideal_gas() { solver::run_formula_screen(ideal_gas_screen); }
void solve_van_der_waals() { solver::run_formula_screen(van_der_waals_screen); }
void solve_rms_velocity() { solver::run_formula_screen(rms_velocity_screen); }
void solve_energy_change() { solver::run_formula_screen(energy_change_screen); }

}  // namespace veltrane
