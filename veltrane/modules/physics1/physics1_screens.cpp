/*
 * Describes the Physics Level 1 menu and its six screens as constant tables, and starts each
 * screen from its menu entry. A menu entry calls a small solve function, which hands one
 * FormulaScreen to run_formula_screen. That record ties together the description, info box,
 * prompts, formula function and result lines, plus a solve-for menu on the first three screens.
 * The tables meet the formulas through the enums: prompts name an input slot, and result rows are
 * matched to line numbers by position. Static asserts check table sizes and the solve-for menus at
 * compile time.
 */
#include <iterator>

#include "pc/cp437.h"
#include "solver/formula_screen.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/physics1/physics1.h"

namespace veltrane {

using namespace pc::literals;
using solver::CENTRED;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

int16_t physics_level1_choice = 0;

// The six starred entries run a formula screen, and the star is what the module's status text
// refers to. The last three carry ENTRY_ values instead of functions from this file, and their
// leading space keeps the labels aligned with the starred ones. The table is constexpr so that the
// assert below can examine it.
constexpr ModuleEntry physics_level1_entries[] = {
    {"*Newtons Second Law"_cp437, solve_newtons_second_law},
    {"*Momentum"_cp437, solve_momentum},
    {"*Hooke's Law"_cp437, solve_hookes_law},
    {"*Wave Numbers"_cp437, solve_wave_numbers},
    {"*Wave Velocity along a string"_cp437, solve_string_wave_velocity},
    {"*Uniform Circular Motion"_cp437, solve_circular_motion},
    {" Conversion Utility"_cp437, ENTRY_CONVERSION},
    {" Tallyvox"_cp437, ENTRY_TALLYVOX},
    {" Return to main menu"_cp437, ENTRY_RETURN},
};
static_assert(module_menu_holds(physics_level1_entries));

// Designated initializers must follow the order in which the members are declared, here and in the
// other records of this file, so a new one cannot simply be added at the end.
const ScienceModule physics_level1_module{
    .title = "> PHYSICS - LEVEL 1 <"_cp437,
    .row = 7,
    .col = 26,
    .entries = physics_level1_entries,
    .columns = 1,
    .menu_title = "Select Option"_cp437,
    .status = "The selections with the '*' have an info screen."_cp437,
    .status_colour = solver::COLOUR_TEXT,
    .selection = &physics_level1_choice,
};

namespace {

// ---- Newtons Second Law ----------------------------------------------------------

const char* const newton_info[] = {
    "NEWTONS SECOND LAW is really a vector equation ΣF = ma"_cp437,
    "where 'a' is an acceleration vector and m = effective"_cp437,
    "mass (a scalar).  ΣF is the VECTOR sum of all the forces"_cp437,
    "that act on that body. This function only uses the sim-"_cp437,
    "plified 1 dimensional version where a represents the X"_cp437,
    "axis and y = z = 0."_cp437,
    ""_cp437,
    "This equation is valid for sublight speeds and can be made"_cp437,
    "useful for close to light speed calculations by substituting"_cp437,
    "relativistic mass for rest mass (See Relativity Section)."_cp437,
    ""_cp437,
    "The program wants you choose the variable you want"_cp437,
    "to solve for and enter the other two missing parameters."_cp437,
    "end"_cp437,
};
// All six info texts finish with an "end" entry; add new text lines before it.
const solver::InfoBox newton_info_box{"Newtons Second Law"_cp437, newton_info, 6};

// These lines share rows with the solve menu, which starts at column 49. The longer one is 31
// characters from column 10, so it ends at column 40; longer text could run into the menu.
const solver::TextLine newton_description[] = {
    {5, 10, COLOUR_BOX, "Newtons Second Law -> F = ma"_cp437},
    {6, 10, COLOUR_BOX, "Force = Mass times Acceleration"_cp437},
};

// The position in this table is the choice number, counted from 1, and the last field names the
// input that the choice solves for. The exit item comes last and has no input, so it does not
// shift the numbering. The table must stay constexpr because the asserts below read it during
// compilation.
constexpr solver::SolveChoice newton_solve_items[] = {
    {"Force"_cp437, "SOLVE FOR FORCE"_cp437, 6, 49, NEWTON_FORCE},
    {"Mass"_cp437, "SOLVE FOR MASS"_cp437, 6, 47, NEWTON_MASS},
    {"Acceleration"_cp437, "SOLVE FOR ACCELERATION"_cp437, 6, 48, NEWTON_ACCELERATION},
    {"Exit to previous menu"_cp437},
};
// Three choices plus the exit item make four entries. Adding a choice to the enum without a menu
// item, or the reverse, stops the build here.
static_assert(std::size(newton_solve_items) == solver::items_with_exit(NEWTON_CHOICES));
// These catch a reordered menu, which the size check would miss. If Mass and Acceleration were
// swapped, choice 2 would still compute F/a in newton_formulas while the user had picked
// acceleration.
static_assert(solver::solves_for(newton_solve_items, NEWTON_SOLVE_FORCE, NEWTON_FORCE));
static_assert(solver::solves_for(newton_solve_items, NEWTON_SOLVE_MASS, NEWTON_MASS));
static_assert(solver::solves_for(newton_solve_items, NEWTON_SOLVE_ACCELERATION,
                                 NEWTON_ACCELERATION));
// The first two numbers of the clear area repeat the menu's row and column, so change them
// together when moving the menu. The same is true of the momentum and Hooke menus.
const solver::SolveMenu newton_menu{
    .row = 5,
    .col = 49,
    .title = "Variable to Solve"_cp437,
    .choices = newton_solve_items,
    .clear = {5, 49, 21, 78},
};

// The acceleration of gravity stands in for an empty field; no register is
// recalled here.
const solver::FieldDefault gravity{standard_acceleration, "-9.8 m/s²"_cp437, false};

// Each answer goes to the slot named by .variable, whatever the order of the prompts: mass is
// asked first but belongs in slot 1, and force is asked last but belongs in slot 0. All three
// inputs are listed because any one of them can be the unknown, which leaves the other two for the
// user to enter.
const solver::Prompt newton_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Mass    (Kilograms):"_cp437,
     .unit = " kg"_cp437,
     .variable = NEWTON_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter acceleration (9.8) :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = NEWTON_ACCELERATION,
     .fallback = &gravity},
    {.row = 12,
     .col = 10,
     .label = "Enter Force   (Newtons)  :"_cp437,
     .unit = " N"_cp437,
     .variable = NEWTON_FORCE},
};

// Rows are in NewtonLine order, since newton_formulas addresses them by that number. Force and
// acceleration can share screen row 14 because one choice fills only one line, so the two are not
// shown together.
const solver::ResultLine newton_lines[] = {
    {14, 10, COLOUR_TEXT, "Force        :"_cp437, " Newtons"_cp437},
    {14, 10, COLOUR_TEXT, "Acceleration :"_cp437, " m/s²"_cp437},
    {17, 10, COLOUR_TEXT, "Mass         :"_cp437, " kg"_cp437},
};
// This compares only the count. Two rows swapped in the table would still compile and put a value
// beside the wrong label and unit.
static_assert(std::size(newton_lines) == NEWTON_LINE_COUNT);

// ---- Momentum ----------------------------------------------------------------------

const char* const momentum_info[] = {
    "MOMENTUM is a very powerful concept in physics. Conservation"_cp437,
    "of it has major implications in all areas of physics. This"_cp437,
    "very simple function calculates the most simple momentum"_cp437,
    "equation of: p = m*v where m = mass and v = velocity.  Similar"_cp437,
    "to Newtons Second Law, this too is really a vector equation and"_cp437,
    "should be written as Σp = m*v where v is a vector and Σp is"_cp437,
    "the sum of all vectors acting on the system (particle)."_cp437,
    ""_cp437,
    "One use of momentum is in particle collisions where momentum"_cp437,
    "is conserved. The sum of the momentum of two particles"_cp437,
    "entering a collision must equal the sum of their momentums"_cp437,
    "leaving the collision."_cp437,
    "end"_cp437,
};
const solver::InfoBox momentum_info_box{"Momentum"_cp437, momentum_info, 6};

// This line shares row 5 with the menu at column 49, so it has to stay short of that column.
const solver::TextLine momentum_description[] = {
    {5, 10, COLOUR_BOX, "Simple Momentum   --> P = mv"_cp437},
};

// Same layout as the Newton menu: item 1 computes m * v, item 2 p / v and item 3 p / m in
// momentum_formulas.
constexpr solver::SolveChoice momentum_solve_items[] = {
    {"Momentum"_cp437, "SOLVE FOR MOMENTUM"_cp437, 6, 49, MOMENTUM_MOMENTUM},
    {"Mass"_cp437, "SOLVE FOR MASS"_cp437, 6, 52, MOMENTUM_MASS},
    {"Velocity"_cp437, "SOLVE FOR VELOCITY"_cp437, 6, 49, MOMENTUM_VELOCITY},
    {"Exit Selection"_cp437},
};
// The count includes the exit item, and the three asserts after it pin each choice to the input it
// solves for.
static_assert(std::size(momentum_solve_items) == solver::items_with_exit(MOMENTUM_CHOICES));
static_assert(solver::solves_for(momentum_solve_items, MOMENTUM_SOLVE_MOMENTUM, MOMENTUM_MOMENTUM));
static_assert(solver::solves_for(momentum_solve_items, MOMENTUM_SOLVE_MASS, MOMENTUM_MASS));
static_assert(solver::solves_for(momentum_solve_items, MOMENTUM_SOLVE_VELOCITY, MOMENTUM_VELOCITY));
const solver::SolveMenu momentum_menu{
    .row = 5,
    .col = 49,
    .title = "Select"_cp437,
    .choices = momentum_solve_items,
    .clear = {5, 49, 10, 78},
};

// Momentum is asked last although it is input slot 0; the .variable names keep the two orders
// apart.
const solver::Prompt momentum_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Mass    (Kilograms) :"_cp437,
     .unit = " kg"_cp437,
     .variable = MOMENTUM_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter velocity      (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = MOMENTUM_VELOCITY},
    {.row = 12,
     .col = 10,
     .label = "Enter momentum (kg · m/s) :"_cp437,
     .unit = " kg·m/s"_cp437,
     .variable = MOMENTUM_MOMENTUM},
};

// Velocity comes before mass here, as in MomentumLine, although the menu offers mass first.
// Putting the rows in menu order would label a computed mass as a velocity.
const solver::ResultLine momentum_lines[] = {
    {14, 10, COLOUR_TEXT, "Momentum         :"_cp437, " Kg · m/s"_cp437},
    {14, 10, COLOUR_TEXT, "Velocity         :"_cp437, " m/s"_cp437},
    {17, 10, COLOUR_TEXT, "Mass             :"_cp437, " kg"_cp437},
};
static_assert(std::size(momentum_lines) == MOMENTUM_LINE_COUNT);

// ---- Hooke's Law ---------------------------------------------------------------------

const char* const hooke_info[] = {
    "HOOKE'S LAW is a good approximation for springs and many"_cp437,
    "other related physical systems.  The formula F = -k*x"_cp437,
    "shows that the force (F in newtons) is proportional to"_cp437,
    "the extension of the string (x in meters).  The constant"_cp437,
    "k depends upon the characteristics of the spring."_cp437,
    ""_cp437,
    "Notice that the larger values of k represent stiffer springs."_cp437,
    ""_cp437,
    "The program allows you to solve for any one of the variables"_cp437,
    "and you supply the other two missing variables."_cp437,
    "end"_cp437,
};
const solver::InfoBox hooke_info_box{"Hooke's Law"_cp437, hooke_info, 6};

// The formula shown carries the minus sign that hooke_formulas applies, so a positive distance
// gives a negative force.
const solver::TextLine hooke_description[] = {
    {5, 10, COLOUR_BOX, "This function solves Hooke's Law :"_cp437},
    {6, 10, COLOUR_BOX, "F = -kx"_cp437},
};

// The order must match HookeChoice. Choosing item 2 with a force of 10 and a distance of 2 gives a
// spring constant of -10 / 2 = -5, because the force is taken as the spring's own pull.
constexpr solver::SolveChoice hooke_solve_items[] = {
    {"Force"_cp437, "SOLVE FOR FORCE"_cp437, 5, 50, HOOKE_FORCE},
    {"Spring Constant"_cp437, "SOLVE FOR SPRING CONSTANT"_cp437, 5, 47, HOOKE_SPRING_CONSTANT},
    {"Distance"_cp437, "SOLVE FOR DISTANCE"_cp437, 5, 49, HOOKE_DISTANCE},
    {"Exit to previous menu"_cp437},
};
// As on the two screens above, this guards the number of items, and the next asserts guard their
// order.
static_assert(std::size(hooke_solve_items) == solver::items_with_exit(HOOKE_CHOICES));
static_assert(solver::solves_for(hooke_solve_items, HOOKE_SOLVE_FORCE, HOOKE_FORCE));
static_assert(solver::solves_for(hooke_solve_items, HOOKE_SOLVE_SPRING_CONSTANT,
                                 HOOKE_SPRING_CONSTANT));
static_assert(solver::solves_for(hooke_solve_items, HOOKE_SOLVE_DISTANCE, HOOKE_DISTANCE));
// This menu starts one row lower than the other two, and its clear area starts at row 6 to match.
const solver::SolveMenu hooke_menu{
    .row = 6,
    .col = 49,
    .title = "Variable to Solve"_cp437,
    .choices = hooke_solve_items,
    .clear = {6, 49, 10, 78},
};

// Here the prompts do follow the order of HookeInput, but the slot still comes from .variable, so
// they can be moved without touching the formulas.
const solver::Prompt hooke_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter Force         (Newtons)    :"_cp437,
     .unit = " N"_cp437,
     .variable = HOOKE_FORCE},
    {.row = 10,
     .col = 10,
     .label = "Spring Constant         (N/m)    :"_cp437,
     .unit = " N/m"_cp437,
     .variable = HOOKE_SPRING_CONSTANT},
    {.row = 11,
     .col = 10,
     .label = "Enter Distance        (meters)   :"_cp437,
     .unit = " m"_cp437,
     .variable = HOOKE_DISTANCE},
};

// All three results share row 14, which works only while a single choice fills a single line.
// Unlike in the other two solve-for tables, lines and choices run in the same order here.
const solver::ResultLine hooke_lines[] = {
    {14, 10, COLOUR_BOX, "Force            :"_cp437, " Newtons"_cp437},
    {14, 10, COLOUR_TEXT, "Spring Constant  :"_cp437, " N/m"_cp437},
    {14, 10, COLOUR_TEXT, "Distance         :"_cp437, " meters"_cp437},
};
static_assert(std::size(hooke_lines) == HOOKE_LINE_COUNT);

// ---- Wave Numbers ----------------------------------------------------------------------

const char* const wave_numbers_info[] = {
    "All traveling waves are represented by the form k*x +- wt"_cp437,
    "in the equation Y(x,t) = Ym*sin(kx - wt). This wave is"_cp437,
    "traveling to the right (+x; note the minus sign). If the wave is"_cp437,
    "not moving then this simplifies to Y = Ym*sin(kx). Note that"_cp437,
    "if x = 0 then the sin(0) comes out to be zero.  If x = 0 you"_cp437,
    "get Y = Ym*sin(-wt) which is Simple Harmonic Motion (SHM)."_cp437,
    ""_cp437,
    "The wave number is the number of waves per unit length of"_cp437,
    "wave pattern (K = 1/lamda).  The angular wave number is"_cp437,
    "2π/lamda which appears to be 1 if the wavelength is 2π."_cp437,
    ""_cp437,
    "The program wants you to input the wavelength so it"_cp437,
    "can calculate k, K, the frequency and the period."_cp437,
    "end"_cp437,
};
const solver::InfoBox wave_numbers_info_box{"Traveling Waves"_cp437, wave_numbers_info, 6};

// CENTRED takes the place of a column number, so the title can change length without a new
// position being worked out.
const solver::TextLine wave_numbers_description[] = {
    {5, CENTRED, COLOUR_BOX, "█ Traveling Sinusoidal Waves █"_cp437},
};

// The only input. A typed 0 gives a divide-by-zero result on the first line instead of four
// values.
const solver::Prompt wave_numbers_prompts[] = {
    {.row = 8,
     .col = 5,
     .label = "Enter wavelength (meters) :"_cp437,
     .unit = " meters"_cp437,
     .variable = WAVE_WAVELENGTH},
};

// The frequency is that of a wave at the speed of light, so its period is
// lambda/c.
const solver::ResultLine wave_numbers_lines[] = {
    {10, 5, COLOUR_BOX, "Wave Number             1/lambda ="_cp437, " m^-1"_cp437},
    {11, 5, COLOUR_BOX, "Angular Wave Number   2*π/lambda ="_cp437, " radian/meter"_cp437},
    {12, 5, COLOUR_BOX, "Frequency               c/lambda ="_cp437, " cycles/sec"_cp437},
    {13, 5, COLOUR_BOX, "Period                  lambda/c ="_cp437, " seconds"_cp437},
};
// wave_numbers_formulas writes all four lines in one pass, so a row missing from the table would
// leave a computed value without a label.
static_assert(std::size(wave_numbers_lines) == WAVE_LINE_COUNT);

// ---- Wave Velocity along a string ----------------------------------------------------

const char* const string_wave_info[] = {
    "WAVE VELOCITY ON A STRING - Is calculated by taking the square"_cp437,
    "root of the tension a string is under (Ft - units in newtons)"_cp437,
    "and divide it by it's linear density (u) (units of kg/meter)."_cp437,
    "The equation is: v=√(Ft/u).  The Linear Density of the string is"_cp437,
    "it's mass divided by it's length."_cp437,
    ""_cp437,
    "The SPEED of a wave along a string (ideal) depends only on"_cp437,
    "characteristics of the string and not on the frequency of the"_cp437,
    "wave"_cp437,
    ""_cp437,
    "The program will ask you for the string tension, the linear"_cp437,
    "density of the string and the length of the string."_cp437,
    "end"_cp437,
};
const solver::InfoBox string_wave_info_box{"Wave Velocity"_cp437, string_wave_info, 6};

const solver::TextLine string_wave_description[] = {
    {6, CENTRED, COLOUR_TEXT, "█ Wave velocity along a string █"_cp437},
};

// Sits on row 10, between the density prompt on row 9 and the length prompt on row 11; moving any
// of them means checking the other two.
const solver::TextLine density_note{10, 5, COLOUR_BOX,
                                    "(Enter 0 to calc. the linear density"_cp437};

// Decides whether length and mass are asked, so the density has to be entered before them. It must
// agree with the from_string test in string_wave_formulas: if the two differed, a travel time
// could be worked out from a length the user was never asked for.
bool density_from_string(const double* in) { return in[STRING_DENSITY] == 0; }

// Typing a density of 0.01 leaves tension as the only other value needed. Typing 0 brings up the
// last two prompts, and a 2 m string of 0.02 kg then gives the same 0.01 kg/m.
const solver::Prompt string_wave_prompts[] = {
    {.row = 8,
     .col = 5,
     .label = "Enter String Tension (newtons)       :"_cp437,
     .unit = " Newtons"_cp437,
     .variable = STRING_TENSION,
     .info_row = 5},
    {.row = 9,
     .col = 5,
     .label = "Enter linear density         (kg/m)  :"_cp437,
     .unit = " kg/m"_cp437,
     .variable = STRING_DENSITY,
     .note = &density_note},
    {.row = 11,
     .col = 5,
     .label = "Enter length of string (meters)      :"_cp437,
     .unit = " meters"_cp437,
     .variable = STRING_LENGTH,
     .asked = density_from_string},
    {.row = 12,
     .col = 5,
     .label = "Enter mass of string   (kg)          :"_cp437,
     .unit = " kg"_cp437,
     .variable = STRING_MASS,
     .asked = density_from_string},
};

// Mass and travel time are filled only when the density came from length and mass. With a typed
// density, only the velocity row gets a value.
const solver::ResultLine string_wave_lines[] = {
    {14, 5, COLOUR_TEXT, "Wave Velocity     v = √(Ft/u)    ="_cp437, " m/s"_cp437},
    {15, 5, COLOUR_TEXT, "Mass of string                   ="_cp437, " kg"_cp437},
    {16, 5, COLOUR_TEXT, "Travel time of pulse             ="_cp437, " sec"_cp437},
};
static_assert(std::size(string_wave_lines) == STRING_LINE_COUNT);

// In this case string_wave_formulas returns without setting a line, so this box is what tells the
// user why no velocity appears. A tension of -100 with a density of 0.01 gives a ratio of -10000
// and opens it. A density of 0 does not, since that is reported on the velocity line.
void string_wave_domain_box(const double* in, int, const solver::Results&) {
    if (string_wave_out_of_domain(in)) solver::show_domain_error();
}

// ---- Uniform Circular Motion -----------------------------------------------------------

const char* const circular_motion_info[] = {
    "UNIFORM CIRCULAR MOTION (UCM) - A particle that moves under"_cp437,
    "constant speed in a circle of radius r can be described"_cp437,
    "by the equation:"_cp437,
    "a = v^2/r  where a = centripetal acceleration, v = velocity"_cp437,
    "             and r = radius"_cp437,
    ""_cp437,
    "Centripetal means CENTER SEEKING and the accleration vector"_cp437,
    "points toward the center of the circle. The velocity of the"_cp437,
    "particle under UCM is tangent to the circle."_cp437,
    ""_cp437,
    "Earth satellites exhibit this type of motion."_cp437,
    "end"_cp437,
};
const solver::InfoBox circular_motion_info_box{"Uniform Circular Motion"_cp437,
                                               circular_motion_info, 5};

const solver::TextLine circular_motion_description[] = {
    {5, CENTRED, COLOUR_BOX, "█ Uniform Circular Motion █"_cp437},
};

// Velocity and radius are both always needed, so neither prompt has an .asked condition.
const solver::Prompt circular_motion_prompts[] = {
    {.row = 8,
     .col = 5,
     .label = "Enter velocity  (m/s)       :"_cp437,
     .unit = " m/s"_cp437,
     .variable = CIRCULAR_VELOCITY},
    // The hint goes before the radius, and F1 there leaves the screen as it is.
    {.row = 9,
     .col = 5,
     .label = "Enter radius of arc (meters):"_cp437,
     .unit = " m"_cp437,
     .variable = CIRCULAR_RADIUS,
     .help = solver::HELP_LEAVE,
     .clear_message_before = true},
};

// The one result, v * v / r, or a divide-by-zero line when the radius is 0.
const solver::ResultLine circular_motion_lines[] = {
    {14, 5, COLOUR_TEXT, "Acceleration   :"_cp437, " m/s²"_cp437},
};
static_assert(std::size(circular_motion_lines) == CIRCULAR_LINE_COUNT);

}  // namespace

// The .compute function and the .results table belong together: the function picks a line number
// and the table supplies its label, unit and place. Pairing a function with another screen's table
// would compile but mislabel the values.
const solver::FormulaScreen newton_screen{
    .description = newton_description,
    .info_box = &newton_info_box,
    .solve = &newton_menu,
    .prompts = newton_prompts,
    .compute = newton_formulas,
    .results = newton_lines,
};

const solver::FormulaScreen momentum_screen{
    .description = momentum_description,
    .info_box = &momentum_info_box,
    .solve = &momentum_menu,
    .prompts = momentum_prompts,
    .compute = momentum_formulas,
    .results = momentum_lines,
};

const solver::FormulaScreen hooke_screen{
    .description = hooke_description,
    .info_box = &hooke_info_box,
    .solve = &hooke_menu,
    .prompts = hooke_prompts,
    .compute = hooke_formulas,
    .results = hooke_lines,
};

// There is no .solve menu, and wave_numbers_formulas ignores its choice argument, so nothing here
// depends on a choice number.
const solver::FormulaScreen wave_numbers_screen{
    .description = wave_numbers_description,
    .info_box = &wave_numbers_info_box,
    .prompts = wave_numbers_prompts,
    .compute = wave_numbers_formulas,
    .results = wave_numbers_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// The .draw_results hook is needed only here, because a negative ratio is the one failure that the
// formulas do not report through a result line.
const solver::FormulaScreen string_wave_screen{
    .description = string_wave_description,
    .info_box = &string_wave_info_box,
    .prompts = string_wave_prompts,
    .compute = string_wave_formulas,
    .results = string_wave_lines,
    .draw_results = string_wave_domain_box,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// Has neither a .solve menu nor a .closing setting, unlike the two wave screens, which set
// .closing to ask for another calculation.
const solver::FormulaScreen circular_motion_screen{
    .description = circular_motion_description,
    .info_box = &circular_motion_info_box,
    .prompts = circular_motion_prompts,
    .compute = circular_motion_formulas,
    .results = circular_motion_lines,
};

// These wrappers exist because a menu entry holds a function without arguments, while
// run_formula_screen needs to be told which screen to run.
void solve_newtons_second_law() { solver::run_formula_screen(newton_screen); }
void solve_momentum() { solver::run_formula_screen(momentum_screen); }
void solve_hookes_law() { solver::run_formula_screen(hooke_screen); }
void solve_wave_numbers() { solver::run_formula_screen(wave_numbers_screen); }
void solve_string_wave_velocity() { solver::run_formula_screen(string_wave_screen); }
void solve_circular_motion() { solver::run_formula_screen(circular_motion_screen); }

}  // namespace veltrane
