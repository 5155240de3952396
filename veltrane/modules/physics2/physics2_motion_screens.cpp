/*
 * Describes the Physics Level 2 menu and four of its screens, mostly as constant tables. A menu
 * entry calls a solve function at the end, which hands a FormulaScreen to the shared screen
 * runner; the record ties together the prompts, the formula function and the result lines. Prompts
 * store a number under their variable index, the formulas read it by that index and fill lines by
 * number, and a line's number is its place in the results table. Only the projectile screen has
 * code of its own, a loop that replaces the closing menu.
 */
#include <algorithm>
#include <iterator>

#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/formula_screen.h"
#include "veltrane/modules/physics2/physics2.h"
#include "veltrane/modules/physics2/physics2_fields.h"

namespace veltrane {

using namespace pc::literals;

// Lives outside the constant module record, which holds just its address, so that the selection
// can change while the record stays const.
int16_t physics_level2_choice = 0;

// Table order is the order of the menu. The leading '*' marks the four entries with an info box,
// whose screens are all defined below; the others start with a blank so that the names line up.
// The last two hold ENTRY_ constants in place of a solve function.
constexpr ModuleEntry physics_level2_entries[] = {
    {"*Kinematics - Eq #1"_cp437, solve_kinematics_eq1},
    {"*Kinematics - Eq #2"_cp437, solve_kinematics_eq2},
    {"*Projectile Motion"_cp437, solve_projectile_range},
    {" Drag Force"_cp437, solve_drag_force},
    {" Work by particle acceleration"_cp437, solve_acceleration_work},
    {" Potential Energy"_cp437, solve_potential_energy},
    {" Center of Mass (simple)"_cp437, solve_centre_of_mass},
    {" Gravitational"_cp437, solve_gravitational_force},
    {"*Dopler Shift (sound)"_cp437, solve_doppler_shift},
    {" Rotational Inertia"_cp437, run_rotational_inertia_menu},
    {" Angular Frequency w=√(k/m)"_cp437, solve_angular_frequency},
    {" Kinetic Energy"_cp437, solve_kinetic_energy},
    {" Work done by a spring"_cp437, solve_spring_work},
    {" Mechanical Energy"_cp437, solve_mechanical_energy},
    {" Conversion Utility"_cp437, ENTRY_CONVERSION},
    {" Return to main menu"_cp437, ENTRY_RETURN},
};
// Checked while compiling, so a table that does not suit the menu stops the build when entries are
// added.
static_assert(module_menu_holds(physics_level2_entries));

// The status text explains the '*' in the entry names, so the two have to change together.
const ScienceModule physics_level2_module{
    .title = "> PHYSICS - LEVEL 2 <"_cp437,
    .row = 7,
    .col = 9,
    .entries = physics_level2_entries,
    .columns = 2,
    .menu_title = "Select Formula Option"_cp437,
    .status = "The selections with the '*' have an INFO Screen."_cp437,
    .status_colour = solver::COLOUR_TEXT,
    .selection = &physics_level2_choice,
};

namespace physics2 {

using solver::CENTRED;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

namespace {

// Shared by the info boxes of both kinematics screens.
const char* const motion_topic = "Motion with da/dt = 0"_cp437;

// The acceleration field: no register recall, and 0 means falling.
const solver::FieldDefault downward_gravity{-standard_gravity, "-9.8 m/s²"_cp437, true};

// ---- Kinematics - Eq #1 ------------------------------------------------------------

const char* const kinematics1_info[] = {
    "MOTION WITH CONSTANT ACCELERATION - This function is one of"_cp437,
    "functions that deal with particle/object motion. This particular"_cp437,
    "one is useful for solving for motion when you don't have a"_cp437,
    "value for distance but 3 out the other 4 needed values."_cp437,
    ""_cp437,
    "The equation used is: Vf = Vo + a*t"_cp437,
    ""_cp437,
    "Where Vf = Final Velocity, Vo = Initial Velocity, a=acceleration"_cp437,
    "      t = time."_cp437,
    ""_cp437,
    "Strictly speaking this is a single dimensional case where the more"_cp437,
    "general version has vectors for all quantities with the exception"_cp437,
    "of time."_cp437,
    "end"_cp437,
};
// The info texts on these screens finish with an "end" entry; new lines belong before it.
const solver::InfoBox kinematics1_info_box{motion_topic, kinematics1_info, 6};

// A text line gives row, column, colour and text.
const solver::TextLine kinematics1_description[] = {
    {6, 10, COLOUR_BOX, "Translational Physics - Equation #1"_cp437},
};

// A row's place in this table is the solve choice passed to kinematics1_formulas, and its last
// member names the input being solved for. The Exit row solves for nothing and so names no input.
// The table is constexpr because the checks below read it at compile time.
constexpr solver::SolveChoice kinematics1_solve_items[] = {
    {"Final Velocity"_cp437, "SOLVE FOR FINAL VELOCITY"_cp437, 5, 49, K1_FINAL_VELOCITY},
    {"Initial Velocity"_cp437, "SOLVE FOR INITIAL VELOCITY"_cp437, 5, 47, K1_INITIAL_VELOCITY},
    {"Acceleration"_cp437, "SOLVE FOR ACCELERATION"_cp437, 5, 48, K1_ACCELERATION},
    {"Time"_cp437, "SOLVE FOR TIME"_cp437, 5, 50, K1_TIME},
    {"Exit to previous menu"_cp437},
};
// Four choices and the Exit row: adding a choice in one place only breaks the build.
static_assert(std::size(kinematics1_solve_items) == solver::items_with_exit(K1_CHOICES));
// The size check cannot see two rows swapped. These four tie each choice number to its variable,
// so a reordered menu cannot quietly run the wrong formula.
static_assert(solver::solves_for(kinematics1_solve_items, K1_SOLVE_FINAL_VELOCITY,
                                 K1_FINAL_VELOCITY));
static_assert(solver::solves_for(kinematics1_solve_items, K1_SOLVE_INITIAL_VELOCITY,
                                 K1_INITIAL_VELOCITY));
static_assert(solver::solves_for(kinematics1_solve_items, K1_SOLVE_ACCELERATION, K1_ACCELERATION));
static_assert(solver::solves_for(kinematics1_solve_items, K1_SOLVE_TIME, K1_TIME));
// The clear area starts at the menu's own corner and reaches column 78, the right edge of the
// screen area.
const solver::SolveMenu kinematics1_menu{
    .row = 5,
    .col = 50,
    .title = "Variable to Solve"_cp437,
    .choices = kinematics1_solve_items,
    .clear = {5, 50, 9, 78},
};

// Prompts are asked in this order, which is not the order of the menu; .variable, not position,
// links a prompt to the formulas. The first offers the info box, and the second clears the message
// line that goes with it. The acceleration field goes through read_defaulted_field, where an empty
// entry or a typed 0 becomes downward gravity, negative because up is positive. That reader
// reports F1 and Esc as a normal end of entry, so the prompt sets no help of its own.
const solver::Prompt kinematics1_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter time in seconds            :"_cp437,
     .unit = " s"_cp437,
     .variable = K1_TIME,
     .help = solver::HELP_INFO},
    {.row = 10,
     .col = 10,
     .label = "Enter Initial Velocity   (m/s)   :"_cp437,
     .unit = " m/s"_cp437,
     .variable = K1_INITIAL_VELOCITY,
     .clear_message_before = true},
    {.row = 11,
     .col = 10,
     .label = "Enter acceleration (enter = 9.8) :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = K1_ACCELERATION,
     .fallback = &downward_gravity,
     .read = read_defaulted_field},
    {.row = 12,
     .col = 10,
     .label = "Enter Final Velocity     (m/s)   :"_cp437,
     .unit = " m/s"_cp437,
     .variable = K1_FINAL_VELOCITY},
};

// Rows follow the K1_LINE_ numbers. Three of them share row 14, which is possible because a run
// solves for one variable and fills one line.
const solver::ResultLine kinematics1_lines[] = {
    {14, 10, COLOUR_TEXT, "Final Velocity   :"_cp437, " m/s"_cp437},
    {17, 10, COLOUR_TEXT, "Initial Velocity :"_cp437, " m/s"_cp437},
    {14, 10, COLOUR_TEXT, "Acceleration     :"_cp437, " m/s²"_cp437},
    {14, 10, COLOUR_TEXT, "Time             :"_cp437, " s"_cp437},
};
// Compares the count alone; two swapped rows would still pass and put an answer under the wrong
// label.
static_assert(std::size(kinematics1_lines) == K1_LINE_COUNT);

// ---- Kinematics - Eq #2 ------------------------------------------------------------

const char* const kinematics2_info[] = {
    "MOTION WITH CONSTANT ACCELERATION - This function the second of 2"_cp437,
    "functions that deal with particle/object motion. This particular"_cp437,
    "one is useful for solving for distance when you don't have the"_cp437,
    "final velocity but have time and the initial velocity."_cp437,
    ""_cp437,
    "The equation used is: xf-xi = Vo*t + .5*a*t^2"_cp437,
    ""_cp437,
    "Where Vo = Initial Velocity, a=acceleration, t = time"_cp437,
    "      and xf-xi = delta x = distance traveled"_cp437,
    ""_cp437,
    "Strictly speaking this is a single dimensional case where the more"_cp437,
    "general version has vectors for all quantities with the exception"_cp437,
    "of time."_cp437,
    "end"_cp437,
};
const solver::InfoBox kinematics2_info_box{motion_topic, kinematics2_info, 6};

// Both lines end well before column 50, where the solve menu is drawn.
const solver::TextLine kinematics2_description[] = {
    {6, 10, COLOUR_BOX, "Translational Physics - Equation #2"_cp437},
    {7, 10, COLOUR_BOX, "Formula :(X-X0) = Vot + 1/2at²"_cp437},
};

// As on the first screen, the place of a row is the choice number. Displacement takes the place of
// final velocity, which this equation does not use.
constexpr solver::SolveChoice kinematics2_solve_items[] = {
    {"Displacement"_cp437, "SOLVE FOR DISTANCE"_cp437, 5, 49, K2_DISPLACEMENT},
    {"Initial Velocity"_cp437, "SOLVE FOR INITIAL VELOCITY"_cp437, 5, 47, K2_INITIAL_VELOCITY},
    {"Acceleration"_cp437, "SOLVE FOR ACCELERATION"_cp437, 5, 47, K2_ACCELERATION},
    {"Time"_cp437, "SOLVE FOR TIME"_cp437, 5, 50, K2_TIME},
    {"Exit to previous menu"_cp437},
};
static_assert(std::size(kinematics2_solve_items) == solver::items_with_exit(K2_CHOICES));
// Pairs each choice with its variable, so this table and the switch in kinematics2_formulas stay
// in step.
static_assert(solver::solves_for(kinematics2_solve_items, K2_SOLVE_DISPLACEMENT, K2_DISPLACEMENT));
static_assert(solver::solves_for(kinematics2_solve_items, K2_SOLVE_INITIAL_VELOCITY,
                                 K2_INITIAL_VELOCITY));
static_assert(solver::solves_for(kinematics2_solve_items, K2_SOLVE_ACCELERATION, K2_ACCELERATION));
static_assert(solver::solves_for(kinematics2_solve_items, K2_SOLVE_TIME, K2_TIME));
// Same corner as the first kinematics menu, but the cleared area goes down to row 12.
const solver::SolveMenu kinematics2_menu{
    .row = 5,
    .col = 50,
    .title = "Variable to Solve"_cp437,
    .choices = kinematics2_solve_items,
    .clear = {5, 50, 12, 78},
};

// The acceleration default matters for the signs here: with an empty field, a body falling from
// rest for 2 s gets a displacement of about -19.6 m, so a drop has to be typed as a negative
// distance when solving for time.
const solver::Prompt kinematics2_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter time in seconds            :"_cp437,
     .unit = " s"_cp437,
     .variable = K2_TIME,
     .help = solver::HELP_INFO},
    {.row = 10,
     .col = 10,
     .label = "Enter Initial Velocity     (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = K2_INITIAL_VELOCITY,
     .help = solver::HELP_LEAVE_CLEARED,
     .clear_message_before = true},
    {.row = 11,
     .col = 10,
     .label = "Enter acceleration (enter = 9.8) :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = K2_ACCELERATION,
     .fallback = &downward_gravity,
     .read = read_defaulted_field},
    {.row = 12,
     .col = 10,
     .label = "Enter change in displacement (m) :"_cp437,
     .unit = " m"_cp437,
     .variable = K2_DISPLACEMENT,
     .help = solver::HELP_LEAVE_CLEARED},
};

const solver::ResultLine kinematics2_lines[] = {
    {14, 10, COLOUR_TEXT, "Displacement     :"_cp437, " m"_cp437},
    {14, 10, COLOUR_TEXT, "Acceleration     :"_cp437, " m/s²"_cp437},
    {17, 10, COLOUR_TEXT, "Initial Velocity :"_cp437, " m/s"_cp437},
    {14, 10, COLOUR_BOX, "Solutions for time"_cp437, "", solver::LINE_TEXT},
    {15, 10, COLOUR_TEXT, "1)   %.2lf seconds"_cp437, "", solver::LINE_FORMATTED},
    {16, 10, COLOUR_TEXT, "2)   %.2lf seconds"_cp437, "", solver::LINE_FORMATTED},
    {14, 10, COLOUR_BOX, "Solutions for time are complex"_cp437, "", solver::LINE_TEXT},
    {15, 10, COLOUR_TEXT, "1)   %.2lf + %.2lfi"_cp437, "", solver::LINE_FORMATTED},
    {16, 10, COLOUR_TEXT, "2)   %.2lf - %.2lfi"_cp437, "", solver::LINE_FORMATTED},
};
// A new K2_LINE_ number without a row here, or the reverse, fails to compile.
static_assert(std::size(kinematics2_lines) == K2_LINE_COUNT);

// ---- Projectile Motion ---------------------------------------------------------------

const char* const projectile_topic = "Projectile Motion"_cp437;

// The formula shown matches projectile_formulas, which takes the angle in degrees and converts it
// itself.
const char* const projectile_info[] = {
    "PROJECTILE MOTION - HORIZONTAL RANGE - This function calculates"_cp437,
    "the horizontal range of a projectile when it returns to the"_cp437,
    "same level from which it was launched."_cp437,
    ""_cp437,
    "The equation used is: R = Vo²*sin(2Θ)/a"_cp437,
    ""_cp437,
    "Where Vo = Initial Velocity, a=acceleration, Θ = launch angle"_cp437,
    "      and R = distance traveled"_cp437,
    ""_cp437,
    "In this solution it is assumed that the air density has no effect"_cp437,
    "on the motion. But is important to note that the effects of air"_cp437,
    "density become more pronounced at higher velocities. If you are"_cp437,
    "interested in air density effects try the drag force function."_cp437,
    "end"_cp437,
};
const solver::InfoBox projectile_info_box{projectile_topic, projectile_info, 6};

const solver::TextLine projectile_description[] = {
    {5, 15, COLOUR_BOX, "* Projectile Motion in a vacuum *"_cp437},
};

// Gravity is a size here: a typed sign is dropped by the formula.
const solver::FieldDefault projectile_gravity{standard_gravity, "9.8 m/s²"_cp437, true};

// The order is fixed by more than the screen: modify_projectile picks a prompt by menu position,
// so these three must stay in the order of modify_items. Gravity uses the reader that leaves on
// Esc, clearing the screen area first, while an empty field or 0 gives 9.8 m/s².
const solver::Prompt projectile_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter Initial Velocity (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = PROJECTILE_VELOCITY,
     .help = solver::HELP_INFO},
    {.row = 10,
     .col = 10,
     .label = "Enter Gravity (ret=9.8 m/s²) :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = PROJECTILE_GRAVITY,
     .fallback = &projectile_gravity,
     .clear_message_before = true,
     .read = read_defaulted_field_esc_leaves},
    {.row = 11,
     .col = 10,
     .label = "Enter Launch Angle (degrees) :"_cp437,
     .unit = " degrees"_cp437,
     .variable = PROJECTILE_ANGLE,
     .help = solver::HELP_LEAVE_CLEARED},
};

// Top, left, bottom and right of the result line. The range is written again after each change, so
// this row is wiped first; otherwise a shorter number would leave the tail of a longer one behind.
const solver::Area projectile_result_area{14, 10, 14, 45};

// Must stay inside projectile_result_area: same row and same starting column.
const solver::ResultLine projectile_lines[] = {
    {14, 10, COLOUR_TEXT, "X Displacement     :"_cp437, " meters"_cp437},
};
static_assert(std::size(projectile_lines) == PROJECTILE_LINE_COUNT);

// The first three name the projectile prompts in order; Exit comes after them and has no prompt,
// which is how the loop recognises it.
const char* const modify_items[] = {
    "Initial Velocity"_cp437,
    "Gravity"_cp437,
    "Launch Angle"_cp437,
    "Exit"_cp437,
};

// In place of the closing menu: change one input at a time and see the range
// again, until Exit.
int modify_projectile(const double* first_inputs, int, const solver::Results&) {
    // The caller's inputs are const, so changes go into a copy that lasts as long as the loop. All
    // MAX_INPUTS entries are copied, so the caller's array must be that long.
    double inputs[solver::MAX_INPUTS];
    std::copy(first_inputs, first_inputs + solver::MAX_INPUTS, inputs);
    // The item the menu starts on; later it follows the last pick, so the same input can be
    // changed repeatedly with Enter.
    int last = 1;
    for (;;) {
        int item =
            screenlib::menu_select(10, 55, screenlib::text_colour, screenlib::highlight_colour,
                                   screenlib::box_colour, static_cast<int>(std::size(modify_items)),
                                   1, modify_items, 0, last, "Modify Select"_cp437, 0, 1, 0);
        // Help changes no input: the result is drawn again and the menu reopens. This test has to
        // come before the range check below, which treats an item without a prompt as a wish to
        // leave.
        if (item == screenlib::MENU_HELP) {
            solver::show_formula_results(projectile_screen, inputs, 0);
            continue;
        }
        // Items 1 to 3 have prompts. Exit is item 4 and leaves here, as does a return below 1.
        if (item < 1 || item > static_cast<int>(std::size(projectile_prompts)))
            return solver::AFTER_EXIT;
        last = item;
        // Velocity is the one prompt here with the info box on its help key, so the hint is shown
        // for it alone.
        if (item == 1) solver::show_info_hint(projectile_topic);
        // Menu items count from 1 and the prompts from 0. An entry that is broken off ends the
        // visit without a new result.
        if (!solver::ask_prompt(projectile_screen, projectile_prompts[item - 1], inputs))
            return solver::AFTER_EXIT;
        // Computes from all three inputs, so the two not asked for keep their values: after 20 m/s
        // at 45 degrees, changing just the angle to 15 halves the range from about 40.8 m to 20.4
        // m. The 0 is the solve choice, which projectile_formulas ignores.
        solver::show_formula_results(projectile_screen, inputs, 0);
    }
}

// ---- Dopler Shift --------------------------------------------------------------------

const char* const doppler_topic = "Dopler Shift"_cp437;

// States the same two formulas as doppler_formulas, including the case of a zero divisor; a change
// to either side needs the other changed too.
const char* const doppler_info[] = {
    "DOPLER SHIFT (sound) - The frequency a detector hears differs"_cp437,
    "from the frequency the source sends out when the two move"_cp437,
    "through the air that carries the sound."_cp437,
    ""_cp437,
    "Moving away   : f' = f*(c - vd)/(c + vs)"_cp437,
    "Moving toward : f' = f*(c + vd)/(c - vs)"_cp437,
    ""_cp437,
    "Where f = frequency of the source, vd = speed of the detector,"_cp437,
    "      vs = speed of the source (both in m/s through the air)"_cp437,
    "      and c = 343 m/s, the speed of sound in air at 20°C."_cp437,
    ""_cp437,
    "Moving apart lowers the frequency heard, closing in raises it."_cp437,
    "A source at the speed of sound (vs = ±343 m/s) leaves one of"_cp437,
    "the two formulas with a zero divisor."_cp437,
    "end"_cp437,
};
const solver::InfoBox doppler_info_box{doppler_topic, doppler_info, 5};

// Centred by the CENTRED marker in place of a column number.
const solver::TextLine doppler_description[] = {
    {5, CENTRED, COLOUR_BOX, "█ Dopler Shift █"_cp437},
};

// Speeds keep their sign: a negative source speed swaps the roles of the two divisors, so -343 m/s
// blocks the moving-away formula and 343 m/s the other. No prompt here has a default, so 0 is an
// ordinary entry and means at rest.
const solver::Prompt doppler_prompts[] = {
    {.row = 8,
     .col = 5,
     .label = "Enter detector speed (m/s)     :"_cp437,
     .unit = " m/s"_cp437,
     .variable = DOPPLER_DETECTOR_SPEED,
     .help = solver::HELP_INFO},
    {.row = 9,
     .col = 5,
     .label = "Enter source speed  (m/s)      :"_cp437,
     .unit = " m/s"_cp437,
     .variable = DOPPLER_SOURCE_SPEED,
     .clear_message_before = true},
    {.row = 10,
     .col = 5,
     .label = "Enter frequency of source (Hz) :"_cp437,
     .unit = " Hz"_cp437,
     .variable = DOPPLER_FREQUENCY},
};

// One run fills both lines, so unlike the kinematics answers they need separate rows. The order,
// away then toward, has to match the DOPPLER_LINE_ numbers.
const solver::ResultLine doppler_lines[] = {
    {12, 5, COLOUR_TEXT, "Observed Frequency - Object/Source moving away   : "_cp437, " Hz"_cp437},
    {13, 5, COLOUR_TEXT, "Observed Frequency - Object/Source moving toward : "_cp437, " Hz"_cp437},
};
static_assert(std::size(doppler_lines) == DOPPLER_LINE_COUNT);

}  // namespace

// The formula function and the results table belong together: the function's line numbers index
// that table. The solve menu supplies the choice the function switches on.
const solver::FormulaScreen kinematics1_screen{
    .description = kinematics1_description,
    .info_box = &kinematics1_info_box,
    .solve = &kinematics1_menu,
    .prompts = kinematics1_prompts,
    .help = solver::HELP_LEAVE,
    .compute = kinematics1_formulas,
    .results = kinematics1_lines,
};

// Differs from the first kinematics screen only in its tables and formula function.
const solver::FormulaScreen kinematics2_screen{
    .description = kinematics2_description,
    .info_box = &kinematics2_info_box,
    .solve = &kinematics2_menu,
    .prompts = kinematics2_prompts,
    .help = solver::HELP_LEAVE,
    .compute = kinematics2_formulas,
    .results = kinematics2_lines,
};

// v, g and the angle stand for the whole visit; only what Modify Select picks
// is asked again.
const solver::FormulaScreen projectile_screen{
    .description = projectile_description,
    .info_box = &projectile_info_box,
    .prompts = projectile_prompts,
    .help = solver::HELP_LEAVE,
    .clear_after_inputs = &projectile_result_area,
    .compute = projectile_formulas,
    .results = projectile_lines,
    .closing = solver::CLOSE_CUSTOM,
    .close = modify_projectile,
};

// There is no solve menu, as both frequencies are computed at once and doppler_formulas takes no
// notice of the choice.
const solver::FormulaScreen doppler_screen{
    .description = doppler_description,
    .info_box = &doppler_info_box,
    .prompts = doppler_prompts,
    .help = solver::HELP_LEAVE,
    .compute = doppler_formulas,
    .results = doppler_lines,
};

}  // namespace physics2

// These take no arguments so that the menu table can hold them directly; the screen record each
// one passes on is what sets them apart.
void solve_kinematics_eq1() { solver::run_formula_screen(physics2::kinematics1_screen); }
void solve_kinematics_eq2() { solver::run_formula_screen(physics2::kinematics2_screen); }
void solve_projectile_range() { solver::run_formula_screen(physics2::projectile_screen); }
void solve_doppler_shift() { solver::run_formula_screen(physics2::doppler_screen); }

}  // namespace veltrane
