/*
 * Describes the optics menu and its five calculator screens as tables, and leaves running them to
 * the solver and screen libraries. The menu calls one of the solve functions at the end, which
 * hands a FormulaScreen to run_formula_screen. That screen ties together description text, an
 * optional solve-for menu, prompts, a formula function, result lines and an optional error box
 * drawn with the results. The tables are joined by position: prompts name an input by index, and
 * formulas switch result lines on by index, so entries must stay in step with the constants in
 * optics.h. The two reflection screens share their prompts and a remembered material choice, which
 * has to be reset before they run.
 */
#include <cstring>
#include <iterator>

#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/formula_screen.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/optics/optics.h"

namespace veltrane {

using namespace pc::literals;
using solver::COLOUR_BOX;
using solver::COLOUR_ERROR;
using solver::COLOUR_TEXT;

// Selection of the optics menu, kept outside the module description so that it outlasts a single
// run of the menu. At 0 the menu opens with its first entry highlighted.
int16_t optics_choice = 0;

namespace {

void clear_message_line() { screenlib::show_message("", screenlib::text_colour, 0); }
// Menu entries take functions without arguments, so the two modes of solve_reflection_angle get a
// wrapper apiece.
void solve_critical_angle() { solve_reflection_angle(REFLECTION_CRITICAL); }
void solve_brewster_angle() { solve_reflection_angle(REFLECTION_BREWSTER); }

}  // namespace

// Items 1 and 2 leave the message line clear behind them.
constexpr ModuleEntry optics_entries[] = {
    {"Total Internal Reflection"_cp437, solve_critical_angle, clear_message_line},
    {"Brewsters Law"_cp437, solve_brewster_angle, clear_message_line},
    {"Interference Patterns"_cp437, solve_interference},
    {"Rayleigh's Criterion"_cp437, solve_rayleigh_criterion},
    {"Speed of light in medium"_cp437, solve_speed_in_medium},
    {"Conversion Utility"_cp437, ENTRY_CONVERSION},
    {"Return to main menu"_cp437, ENTRY_RETURN},
};
// The check runs during compilation, which is why the entry table has to be constexpr.
static_assert(module_menu_holds(optics_entries));

// Row 7 holds the menu title and entry n lands on row 7 + n, so the seven entries fill rows 8 to
// 14. The selection goes through a pointer, so optics_choice has to live at least as long as this
// module.
const ScienceModule optics_module{
    .title = "> OPTICS <"_cp437,
    .row = 7,
    .col = 24,
    .entries = optics_entries,
    .columns = 1,
    .menu_title = "Select"_cp437,
    .selection = &optics_choice,
};

// Runs parallel to refractive_indices: menu item r, counted from 1, has its index at position r -
// 1, so Water, item 3, reads refractive_indices[2] = 1.33. The last item has no index of its own
// and must stay last. A new material goes into both tables at the same position. An entry left out
// would still compile, leaving a null pointer here or an index of 0 there.
const char* const material_items[MATERIAL_COUNT] = {
    "Vacumn"_cp437,
    "Air (STP)"_cp437,
    "Water 20°C"_cp437,
    "Acetone"_cp437,
    "Fused Quartz"_cp437,
    "30% Sugar soln"_cp437,
    "Zinc Crown"_cp437,
    "Sodium Chloride"_cp437,
    "Polystyrene"_cp437,
    "Light Flint"_cp437,
    "Heavy Flint Glass"_cp437,
    "Sapphire"_cp437,
    "Heaviest Flint Glass"_cp437,
    "Diamond"_cp437,
    "Enter your own"_cp437,
};

// A 30% sugar solution has 1.38; 1.49 belongs to an 80% one.
const double refractive_indices[MATERIAL_COUNT - 1] = {
    1.0, 1.00029, 1.33, 1.36, 1.46, 1.38, 1.517, 1.54, 1.55, 1.575, 1.65, 1.77, 1.89, 2.42,
};

namespace {

// ---- Total Internal Reflection and Brewsters Law ----------------------------------

// The first menu of a pass opens on the material last chosen for n2, the
// second on the one just chosen for n1.
int material_choice = 1;

// An index from the material menus: a material of the table, or one typed.
int read_material(const solver::Prompt& p, double* value) {
    // Both prompts share this reader, so the title is taken from the input being asked for.
    const char* title = p.variable == REFLECTION_N1 ? "Material n1"_cp437 : "Material n2"_cp437;
    int r;
    do {
        r = screenlib::menu_select(5, 50, screenlib::text_colour, screenlib::highlight_colour,
                                   screenlib::box_colour, MATERIAL_COUNT, 1, material_items, 0,
                                   material_choice, title, 0, 0, 0);
    } while (r == screenlib::MENU_HELP);  // nothing to explain here
    // Anything outside the items, such as leaving by Esc, ends the screen here. The test also
    // guards the table lookup below, which uses r - 1 as its subscript.
    if (r < 1 || r > MATERIAL_COUNT) {
        solver::clear_work_area_rows();
        return solver::PROMPT_ESC;
    }
    // Stored before the value is read, so that the next menu opens on it: Water for n1 makes the
    // n2 menu start on Water as well.
    material_choice = r;
    screenlib::write_text(p.row, p.col, screenlib::text_colour, p.label);
    // The value follows the label directly. "Material n1 :" has 13 characters, so from column 10
    // the value starts in column 23.
    int col = p.col + static_cast<int>(std::strlen(p.label));
    // Only table materials may pass here, since refractive_indices has no entry for the last item.
    // MATERIAL_OWN must therefore equal MATERIAL_COUNT.
    if (r != MATERIAL_OWN) {
        *value = refractive_indices[r - 1];
        screenlib::write_text(p.row, col, screenlib::text_colour,
                              screenlib::format("%.6lf", *value).c_str());
        return solver::PROMPT_OK;
    }
    // A typed index goes straight into *value without a range check, so zero and negative numbers
    // reach the formulas and have to be dealt with there.
    if (screenlib::edit_real(p.row, col, screenlib::box_colour, value) == screenlib::INPUT_ESC) {
        solver::clear_work_area_rows();
        return solver::PROMPT_ESC;
    }
    return solver::PROMPT_OK;
}

// Rows 5 to 11 lie above the prompts, which start on row 13. The text must also end before column
// 50, where the material menu opens; the longest line here stops at column 45.
const solver::TextLine critical_angle_description[] = {
    {5, 5, COLOUR_BOX, "Calculate the critical angle for"_cp437},
    {6, 5, COLOUR_BOX, "total internal reflection if a ray"_cp437},
    {7, 5, COLOUR_BOX, "is in medium 1 moving into medium 2."_cp437},
    {9, 8, COLOUR_TEXT, "- ENTER REFLECTIVE INDEXES -"_cp437},
    {11, 3, COLOUR_ERROR, "NOTE: For 589 nm Wavelength (yellow light)."_cp437},
};

const solver::TextLine brewster_angle_description[] = {
    {5, 5, COLOUR_BOX, "Calculate Brewsters angle using Brewster's"_cp437},
    {6, 5, COLOUR_BOX, "Law. The reflected ray will contain no"_cp437},
    {7, 5, COLOUR_BOX, "parallel component and is thus polarized."_cp437},
    {9, 8, COLOUR_TEXT, "- ENTER REFLECTIVE INDEXES -"_cp437},
    {11, 3, COLOUR_ERROR, "NOTE: For 589 nm Wavelength (yellow light)."_cp437},
};

// Used by both reflection screens. The order matters beyond the layout: the n2 menu starts from
// whatever was picked for n1.
const solver::Prompt material_prompts[] = {
    {.row = 13,
     .col = 10,
     .label = "Material n1 :"_cp437,
     .variable = REFLECTION_N1,
     .read = read_material},
    {.row = 14,
     .col = 10,
     .label = "Material n2 :"_cp437,
     .variable = REFLECTION_N2,
     .read = read_material},
};

// The ray leaves n1 and enters n2.
const solver::ResultLine critical_angle_lines[] = {
    {16, 10, COLOUR_BOX, "Critical angle"_cp437, ""_cp437, solver::LINE_TEXT},
    {18, 10, COLOUR_TEXT, "Radians :"_cp437, " rads"_cp437},
    {19, 10, COLOUR_TEXT, "Degrees :"_cp437, " deg"_cp437},
    {17, 5, COLOUR_ERROR, "Total reflection not possible if the"_cp437, ""_cp437,
     solver::LINE_TEXT},
    {18, 5, COLOUR_ERROR, "index of the material n1 is less"_cp437, ""_cp437, solver::LINE_TEXT},
    {19, 5, COLOUR_ERROR, "than or equal to the index of the"_cp437, ""_cp437, solver::LINE_TEXT},
    {20, 5, COLOUR_ERROR, "material n2 the ray is entering."_cp437, ""_cp437, solver::LINE_TEXT},
};
// The formulas address these lines by index: name, radians, degrees, then four lines of message.
// Rows 18 and 19 belong to both the angle and the message, so a pass may show one group or the
// other but not both. The assertion checks the number of lines and not their order.
static_assert(std::size(critical_angle_lines) == REFLECTION_LINE_COUNT);

const solver::ResultLine brewster_angle_lines[] = {
    {16, 10, COLOUR_BOX, "Brewsters angle"_cp437, ""_cp437, solver::LINE_TEXT},
    {18, 10, COLOUR_TEXT, "Radians :"_cp437, " rads"_cp437},
    {19, 10, COLOUR_TEXT, "Degrees :"_cp437, " deg"_cp437},
};
// This table ends where the message lines of the critical angle begin, so the three angle lines
// have the same indices in both tables.
static_assert(std::size(brewster_angle_lines) == REFLECTION_LINE_NOT_POSSIBLE);

// Called with the results, after the formulas. For n1 = 1 and n2 = -3 the ratio is -3, which has
// no inverse sine; no result line is shown then, and this box is what tells the user why.
void critical_angle_domain_box(const double* in, int, const solver::Results&) {
    if (critical_angle_out_of_domain(in)) solver::show_domain_error();
}

// ---- Interference Patterns ---------------------------------------------------------

const solver::TextLine interference_description[] = {
    {5, 10, COLOUR_BOX, "Calculate linear and angular distance between"_cp437},
    {6, 10, COLOUR_BOX, "maximum and minimum interference patterns (m=1)."_cp437},
};

// The labels are padded to the same 31 characters, which puts the three entry fields under one
// another.
const solver::Prompt interference_prompts[] = {
    {.row = 8,
     .col = 10,
     .label = "Enter distance between slits  :"_cp437,
     .unit = " meters"_cp437,
     .variable = INTERFERENCE_SLITS},
    {.row = 9,
     .col = 10,
     .label = "Enter distance to Screen      :"_cp437,
     .unit = " meters"_cp437,
     .variable = INTERFERENCE_SCREEN},
    {.row = 10,
     .col = 10,
     .label = "Enter Wavelength              :"_cp437,
     .unit = " meters"_cp437,
     .variable = INTERFERENCE_WAVELENGTH},
};

// Label and value are separate lines because they differ in colour, so the formulas have to switch
// on both. The degree lines carry no label and sit one row below their radians, in the same column
// 42.
const solver::ResultLine interference_lines[] = {
    {14, 10, COLOUR_TEXT, "Angular displacement of max :"_cp437, ""_cp437, solver::LINE_TEXT},
    {14, 42, COLOUR_BOX, ""_cp437, " radians"_cp437},
    {15, 42, COLOUR_BOX, ""_cp437, " deg"_cp437},
    {16, 10, COLOUR_TEXT, "Angular displacement of min :"_cp437, ""_cp437, solver::LINE_TEXT},
    {16, 42, COLOUR_BOX, ""_cp437, " radians"_cp437},
    {17, 42, COLOUR_BOX, ""_cp437, " deg"_cp437},
    {18, 10, COLOUR_TEXT, "Linear displacement of max  :"_cp437, ""_cp437, solver::LINE_TEXT},
    {18, 42, COLOUR_BOX, ""_cp437, " meters"_cp437},
    {19, 10, COLOUR_TEXT, "Linear displacement of min  :"_cp437, ""_cp437, solver::LINE_TEXT},
    {19, 42, COLOUR_BOX, ""_cp437, " meters"_cp437},
};
// Holds the count to the constants of the header. Swapping two entries would still compile and put
// a value beside the wrong label or unit.
static_assert(std::size(interference_lines) == INTERFERENCE_LINE_COUNT);

// Invalid data leaves all result lines hidden, so this box is the answer the user gets. A
// wavelength equal to the slit distance is already invalid.
void interference_error_box(const double* in, int, const solver::Results&) {
    if (!interference_data_valid(in))
        screenlib::message_box(10, 19, screenlib::text_colour, screenlib::error_colour,
                               "Error in data - recheck and enter again"_cp437, 0);
}

// ---- Rayleigh's Criterion ----------------------------------------------------------

const solver::TextLine rayleigh_description[] = {
    {5, 5, COLOUR_BOX, "Rayleighs Criterion for resolvability is"_cp437},
    {6, 5, COLOUR_BOX, "used to calculate the angle of resolution,"_cp437},
    {7, 5, COLOUR_BOX, "lens diameter or wavelength of light."_cp437},
};

// An entry holds the menu text, the heading shown once it is chosen, the row and column of that
// heading's box, and the input to solve for. Heading text starts one row down and two columns in:
// a box at 5, 49 puts it at 6, 51.
constexpr solver::SolveChoice rayleigh_solve_items[] = {
    {"Wavelength"_cp437, "SOLVE FOR WAVELENGTH"_cp437, 5, 49, RAYLEIGH_WAVELENGTH},
    {"Lens diameter"_cp437, "SOLVE FOR LENS DIAMETER"_cp437, 5, 48, RAYLEIGH_DIAMETER},
    {"Angular Separation"_cp437, "SOLVE FOR SEPARATION"_cp437, 5, 49, RAYLEIGH_ANGLE},
    {"Exit Menu"_cp437},
};
// The exit item is counted on top of the real choices, which gives four entries here.
static_assert(std::size(rayleigh_solve_items) == solver::items_with_exit(RAYLEIGH_CHOICES));
// The formulas receive the number of the chosen item, so its position has to match the
// RAYLEIGH_SOLVE constants. These checks stop the build if the menu is reordered without them.
static_assert(solver::solves_for(rayleigh_solve_items, RAYLEIGH_SOLVE_WAVELENGTH,
                                 RAYLEIGH_WAVELENGTH));
static_assert(solver::solves_for(rayleigh_solve_items, RAYLEIGH_SOLVE_DIAMETER, RAYLEIGH_DIAMETER));
static_assert(solver::solves_for(rayleigh_solve_items, RAYLEIGH_SOLVE_ANGLE, RAYLEIGH_ANGLE));
// The area to clear runs from row 5, column 49 to row 10, column 78: the title row, the four items
// on rows 6 to 9 and one row below them.
const solver::SolveMenu rayleigh_menu{
    .row = 5,
    .col = 49,
    .title = "Solve Variable"_cp437,
    .choices = rayleigh_solve_items,
    .clear = {5, 49, 10, 78},
};

// The input being solved for is not asked. Rows are fixed, so its row stays empty: solving for the
// angle leaves row 11 blank.
const solver::Prompt rayleigh_prompts[] = {
    {.row = 9,
     .col = 5,
     .label = "Enter wavelength   (meters) :"_cp437,
     .unit = " m"_cp437,
     .variable = RAYLEIGH_WAVELENGTH},
    {.row = 10,
     .col = 5,
     .label = "Diameter of lens   (meters) :"_cp437,
     .unit = " m"_cp437,
     .variable = RAYLEIGH_DIAMETER},
    {.row = 11,
     .col = 5,
     .label = "Object Separation  (rad)    :"_cp437,
     .unit = " rad"_cp437,
     .variable = RAYLEIGH_ANGLE},
};

// The three solutions share rows 15 and 16, so the formulas may show the lines of just one of them
// at a time. The blank label of the last line is as wide as "Wavelength         :" and lines up
// the Angstroms under the meters.
const solver::ResultLine rayleigh_lines[] = {
    {15, 5, COLOUR_BOX, "Angle of Resolution         :"_cp437, ""_cp437, solver::LINE_TEXT},
    {15, 33, COLOUR_BOX, ""_cp437, " radians"_cp437},
    {16, 33, COLOUR_BOX, ""_cp437, " degrees"_cp437},
    {16, 5, COLOUR_TEXT, "Diameter of lens   :"_cp437, " m"_cp437},
    {15, 5, COLOUR_TEXT, "Wavelength         :"_cp437, " m"_cp437},
    {16, 5, COLOUR_TEXT, "                    "_cp437, " Angstroms"_cp437},
};
static_assert(std::size(rayleigh_lines) == RAYLEIGH_LINE_COUNT);

// ---- Speed of light in medium ------------------------------------------------------

const solver::TextLine speed_in_medium_description[] = {
    {5, 5, COLOUR_BOX, "Solve for the speed of light in a medium"_cp437},
    {6, 5, COLOUR_BOX, "or the index of refraction given the,"_cp437},
    {7, 5, COLOUR_BOX, "speed of light in a medium."_cp437},
};

// Menu order differs from input order here: item 1 solves for the index, which is the second
// input, and item 2 for the speed, which is the first. The checks below tie each item to its
// input.
constexpr solver::SolveChoice speed_in_medium_solve_items[] = {
    {"Index of Refraction"_cp437, "SOLVE FOR INDEX"_cp437, 5, 52, SPEED_INDEX},
    {"Speed of light in medium"_cp437, "SOLVE FOR SPEED"_cp437, 5, 52, SPEED_VELOCITY},
    {"Exit Menu"_cp437},
};
static_assert(std::size(speed_in_medium_solve_items) == solver::items_with_exit(SPEED_CHOICES));
static_assert(solver::solves_for(speed_in_medium_solve_items, SPEED_SOLVE_INDEX, SPEED_INDEX));
static_assert(solver::solves_for(speed_in_medium_solve_items, SPEED_SOLVE_VELOCITY,
                                 SPEED_VELOCITY));
const solver::SolveMenu speed_in_medium_menu{
    .row = 5,
    .col = 49,
    .title = "Solve Variable"_cp437,
    .choices = speed_in_medium_solve_items,
    .clear = {5, 49, 8, 78},
};

// Choosing a variable drops its prompt, so one value is asked. With no variable chosen both
// prompts appear.
const solver::Prompt speed_in_medium_prompts[] = {
    {.row = 9,
     .col = 5,
     .label = "Enter speed in medium  (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = SPEED_VELOCITY},
    {.row = 10,
     .col = 5,
     .label = "Enter Index     :"_cp437,
     .unit = ""_cp437,
     .variable = SPEED_INDEX},
};

// Both answers use row 15, which works because a pass solves for one variable at most.
const solver::ResultLine speed_in_medium_lines[] = {
    {15, 5, COLOUR_TEXT, "Index of Refraction      :"_cp437, ""_cp437},
    {15, 5, COLOUR_TEXT, "Speed of Light in Medium :"_cp437, " m/s"_cp437},
};
static_assert(std::size(speed_in_medium_lines) == SPEED_LINE_COUNT);

}  // namespace

const solver::FormulaScreen critical_angle_screen{
    .description = critical_angle_description,
    .prompts = material_prompts,
    .compute = critical_angle_formulas,
    .results = critical_angle_lines,
    .draw_results = critical_angle_domain_box,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// No box is needed beside the results: an arc tangent exists for any ratio of the indices, and an
// n1 of 0 is reported by the formulas as a division by zero.
const solver::FormulaScreen brewster_angle_screen{
    .description = brewster_angle_description,
    .prompts = material_prompts,
    .compute = brewster_angle_formulas,
    .results = brewster_angle_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// With HELP_NEXT, F1 in a prompt accepts the number typed so far and moves on as Enter does.
const solver::FormulaScreen interference_screen{
    .description = interference_description,
    .prompts = interference_prompts,
    .help = solver::HELP_NEXT,
    .compute = interference_formulas,
    .results = interference_lines,
    .draw_results = interference_error_box,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// Sets no closing, so the default one applies: the answer can be stored in a register, 'n' returns
// to the solve-for menu and 'x' leaves.
const solver::FormulaScreen rayleigh_screen{
    .description = rayleigh_description,
    .solve = &rayleigh_menu,
    .prompts = rayleigh_prompts,
    .help = solver::HELP_LEAVE,
    .compute = rayleigh_formulas,
    .results = rayleigh_lines,
};

const solver::FormulaScreen speed_in_medium_screen{
    .description = speed_in_medium_description,
    .solve = &speed_in_medium_menu,
    .prompts = speed_in_medium_prompts,
    .help = solver::HELP_LEAVE,
    .compute = speed_in_medium_formulas,
    .results = speed_in_medium_lines,
};

// Any mode other than REFLECTION_BREWSTER gets the critical angle screen.
void solve_reflection_angle(int mode) {
    // The choice survives between calls, so without this reset a new visit would open on the last
    // material of the previous one. Further passes inside run_formula_screen do keep it.
    material_choice = 1;
    solver::run_formula_screen(mode == REFLECTION_BREWSTER ? brewster_angle_screen
                                                           : critical_angle_screen);
}

// These three keep no state between calls, so there is nothing to reset before the screen runs.
void solve_interference() { solver::run_formula_screen(interference_screen); }
void solve_rayleigh_criterion() { solver::run_formula_screen(rayleigh_screen); }
void solve_speed_in_medium() { solver::run_formula_screen(speed_in_medium_screen); }

}  // namespace veltrane
