/*
 * Describes the electrostatics menu and its four calculation screens as constant tables, and
 * starts a screen when its menu entry is chosen. Such an entry holds a solve function, which hands
 * a FormulaScreen to the shared screen runner; that screen names the prompts, the compute function
 * and the result lines. The enums in the header join them: a prompt's variable is the index at
 * which the formula finds the value, and a result line's position in its array is the index at
 * which the formula puts it. Compile-time checks guard the line counts and the solve-for items.
 */
#include <iterator>

#include "pc/cp437.h"
#include "solver/formula_screen.h"
#include "veltrane/modules/electrostatics/electrostatics.h"

namespace veltrane {

using namespace pc::literals;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

int16_t electrostatics_choice = 0;

// The asterisk marks the entries whose screen has an info box and must be kept in step by hand
// with the info_box fields below. The array is constexpr so that module_menu_holds can check it at
// compile time.
constexpr ModuleEntry electrostatics_entries[] = {
    {"*Coulombs Law"_cp437, solve_coulombs_law},
    {"*Electric Field & Voltage Potential"_cp437, solve_field_and_voltage},
    {" Parallel Plate Capacitor"_cp437, solve_plate_capacitor},
    {" Inductance Defined"_cp437, solve_inductance},
    {" Conversion Utility"_cp437, ENTRY_CONVERSION},
    {" Return to main menu"_cp437, ENTRY_RETURN},
};
static_assert(module_menu_holds(electrostatics_entries));

const ScienceModule electrostatics_module{
    .title = "> ELECTROSTATICS/DYNAMICS <"_cp437,
    .row = 7,
    .col = 21,
    .entries = electrostatics_entries,
    .columns = 1,
    .menu_title = "Electrostatics/Dyanamics"_cp437,
    .status = "The Selections with * have an info screen."_cp437,
    .status_colour = solver::COLOUR_BOX,
    .selection = &electrostatics_choice,
};

namespace {

// ---- Coulombs Law ------------------------------------------------------------------

const char* const coulomb_info[] = {
    "Coulombs Law solves for the Electric Force between"_cp437,
    "2 particles that have charge. The mass is unimportant"_cp437,
    "in this calculation as is the radius of the particle."_cp437,
    "What is important is the distance between them and"_cp437,
    "their respective charges."_cp437,
    ""_cp437,
    "         q1 *                * q2"_cp437,
    "            |<------ r ----->|"_cp437,
    ""_cp437,
    "If the force is negative it is considered to be an"_cp437,
    "attractive force."_cp437,
    ""_cp437,
    "The formula used is:  Fe = k*(q1*q2)/r^2"_cp437,
    ""_cp437,
    "k = contains the permittivity of free space."_cp437,
    "end"_cp437,
};
const solver::InfoBox coulomb_info_box{"Coulombs Law"_cp437, coulomb_info, 5};

const solver::TextLine coulomb_description[] = {
    {5, 4, COLOUR_BOX, "Coulombs Law: This selection uses the formula"_cp437},
    {6, 4, COLOUR_BOX, "Fe = k * q1*q2/r^2   where k = 8.988e9 N ∙ m²/C²"_cp437},
    {7, 4, COLOUR_BOX, "Any variable can be solved for."_cp437},
};

// The order gives the choice number, counted from 1, that coulomb_formulas switches on: Charge is
// 1, Separation 2, Force 3. The last field is the unknown of the item; Exit has none.
constexpr solver::SolveChoice coulomb_solve_items[] = {
    {"Charge"_cp437, "SOLVE FOR CHARGE"_cp437, 5, 55, COULOMB_Q2},
    {"Separation"_cp437, "SOLVE FOR SEPARATION"_cp437, 5, 52, COULOMB_SEPARATION},
    {"Force"_cp437, "SOLVE FOR FORCE"_cp437, 5, 55, COULOMB_FORCE},
    {"Exit Selection"_cp437},
};
// The exit item comes on top of the three solve-for items, which makes four entries.
static_assert(std::size(coulomb_solve_items) == solver::items_with_exit(COULOMB_CHOICES));
// Without these checks a reordered list would still compile, and an item would solve for another
// quantity than the one it names.
static_assert(solver::solves_for(coulomb_solve_items, COULOMB_SOLVE_Q2, COULOMB_Q2));
static_assert(solver::solves_for(coulomb_solve_items, COULOMB_SOLVE_SEPARATION,
                                 COULOMB_SEPARATION));
static_assert(solver::solves_for(coulomb_solve_items, COULOMB_SOLVE_FORCE, COULOMB_FORCE));
// The cleared area starts at the menu's own corner, row 5 and column 59, and so leaves the
// description to its left alone.
const solver::SolveMenu coulomb_menu{
    .row = 5,
    .col = 59,
    .title = "Select"_cp437,
    .choices = coulomb_solve_items,
    .clear = {5, 59, 9, 78},
};

// The box only at the first charge, which is always asked; F1 at the others
// leaves the screen.
const solver::Prompt coulomb_prompts[] = {
    {.row = 10,
     .col = 4,
     .label = "Enter charge of point one (in coulombs)  :"_cp437,
     .unit = " coulombs"_cp437,
     .variable = COULOMB_Q1,
     .help = solver::HELP_INFO},
    {.row = 11,
     .col = 4,
     .label = "Enter charge of point two (in coulombs)  :"_cp437,
     .unit = " coulombs"_cp437,
     .variable = COULOMB_Q2,
     .clear_message_before = true},
    {.row = 12,
     .col = 4,
     .label = "Enter distance between them (in meters)  :"_cp437,
     .unit = " m"_cp437,
     .variable = COULOMB_SEPARATION},
    {.row = 13,
     .col = 4,
     .label = "Enter Force between them  (in Newtons)   :"_cp437,
     .unit = " N"_cp437,
     .variable = COULOMB_FORCE},
};

// Indexed by CoulombLine, so the order must match the enum. The negative root message shares row
// 17 with Q1; the two cannot meet in one pass because coulomb_formulas returns right after setting
// the message. That line is LINE_TEXT: the 0 which the formula passes for it only switches the
// text on.
const solver::ResultLine coulomb_lines[] = {
    {15, 4, COLOUR_BOX, "Electric Force   :"_cp437, " N"_cp437},
    {16, 4, COLOUR_BOX, "Separation       :"_cp437, " meters"_cp437},
    {17, 4, COLOUR_BOX, "Charge Q1        :"_cp437, " coulombs"_cp437},
    {18, 4, COLOUR_BOX, "Charge Q2        :"_cp437, " coulombs"_cp437},
    {17, 25, COLOUR_BOX, "Negative Square Root Error."_cp437, ""_cp437, solver::LINE_TEXT},
};
// This catches a missing line but not two that have changed places.
static_assert(std::size(coulomb_lines) == COULOMB_LINE_COUNT);

// ---- Electric Field & Voltage Potential --------------------------------------------

const char* const field_voltage_info[] = {
    "A charged point particle has an electric field that"_cp437,
    "surrounds it. This field get less intense as you move"_cp437,
    "away from the particle.  If another charged particle"_cp437,
    "is placed in this field it will move in a direction"_cp437,
    "and speed that is dependent on it's charge and mass"_cp437,
    "according to Newtons Second Law - Fe = ma with the"_cp437,
    "electric field Fe applying the force."_cp437,
    ""_cp437,
    "The Field at any distance x from the particle is given"_cp437,
    "by the formula:  E = q/(4*π*εo*r²) where q = charge, εo"_cp437,
    "is a constant, r = radius (x distance) from the"_cp437,
    "particle. The formula V = q/(4*π*εo*r) is used to"_cp437,
    "calculate the voltage."_cp437,
    "end"_cp437,
};
const solver::InfoBox field_voltage_info_box{"Field/Voltage"_cp437, field_voltage_info, 5};

const solver::TextLine field_voltage_description[] = {
    {5, 5, COLOUR_BOX, "Calculation of electric field and voltage at x"_cp437},
    {6, 5, COLOUR_BOX, "distance from a charged point particle, it assumes"_cp437},
    {7, 5, COLOUR_BOX, "free space."_cp437},
};

// This screen has no solve menu, so field_voltage_formulas ignores its choice argument and needs
// both values.
const solver::Prompt field_voltage_prompts[] = {
    {.row = 10,
     .col = 5,
     .label = "Enter charge        :"_cp437,
     .unit = " coulombs"_cp437,
     .variable = FIELD_CHARGE},
    {.row = 11,
     .col = 5,
     .label = "Distance   (meters) :"_cp437,
     .unit = " meters"_cp437,
     .variable = FIELD_DISTANCE},
};

// Field first, then voltage, as in FieldVoltageLine. With 1e-9 coulombs at 2 meters the lines come
// to about 2.25 N/C and 4.5 J/C; a zero distance puts the error on the first line and leaves the
// second unset.
const solver::ResultLine field_voltage_lines[] = {
    {14, 5, COLOUR_BOX, "Electric Field  :"_cp437, " N/C"_cp437},
    {15, 5, COLOUR_BOX, "Voltage         :"_cp437, " J/C"_cp437},
};
static_assert(std::size(field_voltage_lines) == FIELD_LINE_COUNT);

// ---- Parallel Plate Capacitor ------------------------------------------------------

const solver::TextLine plate_capacitor_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates a Parallel Plate Capacitor"_cp437},
    {6, 5, COLOUR_BOX, "A is in meters² and d is the distance between plates."_cp437},
    {7, 5, COLOUR_BOX, "The formula used is:  C = εoA/d"_cp437},
};

// The area is the dividend and may be zero, whereas a zero distance ends in the division error.
const solver::Prompt plate_capacitor_prompts[] = {
    {.row = 10,
     .col = 5,
     .label = "Enter area  (m²)   :"_cp437,
     .unit = " m²"_cp437,
     .variable = CAPACITOR_AREA},
    {.row = 11,
     .col = 5,
     .label = "Distance in meters :"_cp437,
     .unit = " m"_cp437,
     .variable = CAPACITOR_DISTANCE},
};

// An area of 1 m² at a distance of 0.001 m gives 8.85e-12 / 0.001 = 8.85e-9 F.
const solver::ResultLine plate_capacitor_lines[] = {
    {12, 5, COLOUR_BOX, "Capacitance  :"_cp437, " F"_cp437},
};
static_assert(std::size(plate_capacitor_lines) == CAPACITOR_LINE_COUNT);

// ---- Inductance Defined ------------------------------------------------------------

const solver::TextLine inductance_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates inductance by definition."_cp437},
    {6, 5, COLOUR_BOX, "The formula used is: L=NΦ/i where N=turns,i=current"_cp437},
    {7, 5, COLOUR_BOX, "Φ = Magnetic Flux, L=inductance."_cp437},
};

// The variables follow InductanceInput. Turns reach the formula as a double like the rest, so it
// does not refuse a fraction.
const solver::Prompt inductance_prompts[] = {
    {.row = 10,
     .col = 5,
     .label = "Enter Number of Turns   :"_cp437,
     .unit = " turns"_cp437,
     .variable = INDUCTANCE_TURNS},
    {.row = 11,
     .col = 5,
     .label = "Magnetic Flux           :"_cp437,
     .unit = " T∙m²"_cp437,
     .variable = INDUCTANCE_FLUX},
    {.row = 12,
     .col = 5,
     .label = "Current (in amps)       :"_cp437,
     .unit = " Amps"_cp437,
     .variable = INDUCTANCE_CURRENT},
};

// 100 turns, a flux of 0.02 T∙m² and 4 amps give 100 * 0.02 / 4 = 0.5 Henries. With a current of
// zero the line shows the division error instead.
const solver::ResultLine inductance_lines[] = {
    {14, 5, COLOUR_BOX, "Inductance              :"_cp437, " Henries"_cp437},
};
static_assert(std::size(inductance_lines) == INDUCTANCE_LINE_COUNT);

}  // namespace

// Every pass starts on a cleared area, so a pass that ends in an error never
// leaves the results of the one before standing beside it.
const solver::FormulaScreen coulomb_screen{
    .description = coulomb_description,
    .info_box = &coulomb_info_box,
    .solve = &coulomb_menu,
    .prompts = coulomb_prompts,
    .help = solver::HELP_LEAVE,
    .compute = coulomb_formulas,
    .results = coulomb_lines,
};

// The hint names the topic otherwise than the box does.
const solver::FormulaScreen field_voltage_screen{
    .description = field_voltage_description,
    .info_box = &field_voltage_info_box,
    .hint = "Press F1 for information on Electric Field."_cp437,
    .prompts = field_voltage_prompts,
    .compute = field_voltage_formulas,
    .results = field_voltage_lines,
};

// There is no info box for F1 to open, so HELP_LEAVE makes the key leave the screen, as at the
// later Coulomb prompts.
const solver::FormulaScreen plate_capacitor_screen{
    .description = plate_capacitor_description,
    .prompts = plate_capacitor_prompts,
    .help = solver::HELP_LEAVE,
    .compute = plate_capacitor_formulas,
    .results = plate_capacitor_lines,
};

// The screens refer to the arrays above, which have static storage and so stay valid for a whole
// run.
const solver::FormulaScreen inductance_screen{
    .description = inductance_description,
    .prompts = inductance_prompts,
    .help = solver::HELP_LEAVE,
    .compute = inductance_formulas,
    .results = inductance_lines,
};

// These wrappers take no arguments because a menu entry stores a plain function; the screen to run
// is fixed in each.
void solve_coulombs_law() { solver::run_formula_screen(coulomb_screen); }
void solve_field_and_voltage() { solver::run_formula_screen(field_voltage_screen); }
void solve_plate_capacitor() { solver::run_formula_screen(plate_capacitor_screen); }
void solve_inductance() { solver::run_formula_screen(inductance_screen); }

}  // namespace veltrane
