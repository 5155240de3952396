
/*
 * Puts two calculator screens on the display, one for angular frequency and one for rotational
 * inertia. The first is plain data: menu, prompts, result lines and formula function are gathered
 * in one FormulaScreen, which run_formula_screen drives. The second runs its own loop and carries
 * mass and inertia from one choice to the next. A pass takes a menu item, asks for the mass if it
 * is still zero, asks the dimensions listed for that item and hands the filled InertiaBody to
 * rotational_inertia. The inertia tables are indexed by menu position, so their order must match
 * the item constants.
 */
#include <iterator>

#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/formula_screen.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/physics2/physics2.h"
#include "veltrane/modules/physics2/physics2_fields.h"

namespace veltrane {

using namespace pc::literals;

// Item the inertia menu opens on, counted from 1. Each selection is stored here, the leaving one
// included, so entering the screen has to set it back.
int16_t inertia_menu_choice = physics2::INERTIA_CHANGE_MASS;

namespace physics2 {

using solver::COLOUR_BOX;

namespace {

// ---- Angular Frequency -----------------------------------------------------------------

const solver::TextLine angular_description[] = {
    {5, 5, COLOUR_BOX, "This function solves the Angular Frequency"_cp437},
    {6, 5, COLOUR_BOX, "Formula used is: w=√(k/m)"_cp437},
};

constexpr solver::SolveChoice angular_solve_items[] = {
    {"Angular Frequency"_cp437, "SOLVE FOR ANGULAR FREQUENCY"_cp437, 6, 47, ANGULAR_FREQUENCY},
    {"Spring Constant"_cp437, "SOLVE FOR SPRING CONSTANT"_cp437, 6, 47, ANGULAR_SPRING_CONSTANT},
    {"Mass"_cp437, "SOLVE FOR MASS"_cp437, 6, 50, ANGULAR_MASS},
    {"Exit to previous menu"_cp437},
};
static_assert(std::size(angular_solve_items) == solver::items_with_exit(ANGULAR_CHOICES));
// Ties a menu position to the variable it solves for: with two rows of the table swapped, the
// build stops here.
static_assert(solver::solves_for(angular_solve_items, ANGULAR_SOLVE_FREQUENCY, ANGULAR_FREQUENCY));
static_assert(solver::solves_for(angular_solve_items, ANGULAR_SOLVE_SPRING_CONSTANT,
                                 ANGULAR_SPRING_CONSTANT));
static_assert(solver::solves_for(angular_solve_items, ANGULAR_SOLVE_MASS, ANGULAR_MASS));
// No information box: F1 here solves for nothing, and the period still follows.
const solver::SolveMenu angular_menu{
    .row = 5,
    .col = 50,
    .title = "Variable to Solve"_cp437,
    .choices = angular_solve_items,
    .clear = {5, 50, 9, 78},
};

const solver::Prompt angular_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter angular frequency       :"_cp437,
     .unit = " rad/sec"_cp437,
     .variable = ANGULAR_FREQUENCY},
    {.row = 10,
     .col = 10,
     .label = "Spring Constant        (N/m)  :"_cp437,
     .unit = " N/m"_cp437,
     .variable = ANGULAR_SPRING_CONSTANT},
    {.row = 11,
     .col = 10,
     .label = "Enter mass        (Kilograms) :"_cp437,
     .unit = " kg"_cp437,
     .variable = ANGULAR_MASS},
};

// The first three share row 14, since a run solves for one of them at most; the period has row 16
// and can stand under any of them. The assertion checks the count, not the order.
const solver::ResultLine angular_lines[] = {
    {14, 10, COLOUR_BOX, "Angular Frequency  :"_cp437, " rad/sec"_cp437},
    {14, 10, COLOUR_BOX, "Spring Constant  :"_cp437, " N/m"_cp437},
    {14, 10, COLOUR_BOX, "Mass    (Kg)     :"_cp437, " kilograms"_cp437},
    {16, 10, COLOUR_BOX, "Period  T:"_cp437, " sec"_cp437},
};
static_assert(std::size(angular_lines) == ANGULAR_LINE_COUNT);

// Looks at the inputs and the choice, not at the results: for k = -200 and m = 2 the root of -100
// has no real value and the formulas give no line, so the box explains the empty screen.
void angular_domain_box(const double* in, int choice, const solver::Results&) {
    if (angular_frequency_out_of_domain(in, choice)) solver::show_domain_error();
}

// ---- Rotational Inertia ----------------------------------------------------------------

const char* const inertia_items[INERTIA_ITEM_COUNT] = {
    "Hoop - center axis"_cp437,
    "Annular cylinder - cylinder axis"_cp437,
    "Solid cylinder or disk - cylinder axis"_cp437,
    "Solid cylinder or disk - central diameter"_cp437,
    "Thin rod - axis through center perp. to length"_cp437,
    "Thin rod - axis through end perp. to length"_cp437,
    "Solid sphere - any axis"_cp437,
    "Thin Shell - any diameter"_cp437,
    "Hoop - any diameter"_cp437,
    "Slab - perpendicular axis through the center"_cp437,
    "Change mass of object"_cp437,
    "Parallel axis translation of inertia"_cp437,
    "Save Inertia to register"_cp437,
    "Quit Selection"_cp437,
};

// Every input of the screen is taken on this row, under the menu.
constexpr int input_row = 21;

// One prompt on the input row and the body member it fills. The pointer to member lets
// read_dimension serve all dimensions. Labels start at column 5 or 41, so that two prompts fit
// side by side.
struct Dimension {
    int label_col;
    int field_col;
    const char* label;
    double InertiaBody::*member;
};

const Dimension outside_radius{41, 68, "Enter outside radius (m)  :"_cp437,
                               &InertiaBody::outside_radius};
const Dimension inside_radius{5, 33, "Enter inside radius  (m)  :"_cp437,
                              &InertiaBody::inside_radius};
const Dimension width{41, 60, "Enter width  (m) :"_cp437, &InertiaBody::width};
const Dimension length{5, 24, "Enter length (m) :"_cp437, &InertiaBody::length};
const Dimension distance{5, 41, "Enter perpendicular distance (m) :"_cp437, &InertiaBody::distance};

// What each item asks, in order.
struct Asks {
    // Null means nothing to ask. The two must come from different halves of the row, as
    // outside_radius (41) and inside_radius (5) do, or the second label would overwrite the first.
    const Dimension* first = nullptr;
    const Dimension* second = nullptr;
};
const Asks item_asks[INERTIA_ITEM_COUNT] = {
    {&outside_radius},
    {&outside_radius, &inside_radius},
    {&outside_radius},
    {&outside_radius, &length},
    {&length},
    {&length},
    {&outside_radius},
    {&outside_radius},
    {&outside_radius},
    {&width, &length},
    {},
    {&distance},
    {},
    {},
};

void clear_input_row() { screenlib::clear_window(input_row, 5, input_row, 78); }

void leave_inertia() {
    screenlib::clear_window(23, 14, 23, 78);
    clear_screen_area();
}

// False on Esc.
bool read_dimension(const Dimension& d, InertiaBody& body) {
    screenlib::write_text(input_row, d.label_col, screenlib::text_colour, d.label);
    // The edit goes straight into the caller's body, which outlives the menu pass, so a radius
    // given for a hoop is still held when a disk asks for one.
    if (screenlib::edit_real(input_row, d.field_col, screenlib::box_colour, &(body.*d.member)) ==
        screenlib::INPUT_ESC)
        return false;
    write_after_typed(input_row, d.field_col, " meters"_cp437);
    return true;
}

bool read_mass(InertiaBody& body) {
    clear_input_row();
    screenlib::write_text(input_row, 5, screenlib::text_colour,
                          "Enter mass of object (kg) :"_cp437);
    if (screenlib::edit_real(input_row, 33, screenlib::box_colour, &body.mass) ==
        screenlib::INPUT_ESC)
        return false;
    write_after_typed(input_row, 33, " kg"_cp437);
    // The dimension prompts come next on this same row, and the length label also starts at column
    // 5.
    clear_input_row();
    return true;
}

// The inside is cleared first: a shorter number must not keep digits of a longer one.
void show_value_box(int row, int title_col, const char* title, double value) {
    screenlib::draw_frame(row, 61, screenlib::box_colour, 1, 15, screenlib::FRAME_DOUBLE_TOP, 0);
    screenlib::write_text(row, title_col, screenlib::box_colour, title);
    // Columns 62 to 76 are the 15 inside the frame that starts at column 61.
    screenlib::clear_window(row + 1, 62, row + 1, 76);
    solver::show_result_line(row + 1, 64, screenlib::text_colour, "", value, "");
}

}  // namespace

const solver::FormulaScreen angular_frequency_screen{
    .description = angular_description,
    .solve = &angular_menu,
    .prompts = angular_prompts,
    .compute = angular_frequency_formulas,
    .results = angular_lines,
    .draw_results = angular_domain_box,
};

}  // namespace physics2

void solve_angular_frequency() { solver::run_formula_screen(physics2::angular_frequency_screen); }

// A menu of shapes beside two boxes holding the mass and the inertia, kept for
// the whole visit: a shape asks its dimensions and replaces the inertia, the
// parallel axis adds to it.
void run_rotational_inertia_menu() {
    using namespace physics2;
    InertiaBody body;
    double inertia = 0;
    inertia_menu_choice = INERTIA_CHANGE_MASS;
    clear_screen_area();
    for (;;) {
        int item =
            screenlib::menu_select(5, 5, screenlib::text_colour, screenlib::highlight_colour,
                                   screenlib::box_colour, INERTIA_ITEM_COUNT, 1, inertia_items, 0,
                                   inertia_menu_choice, "Rotational Inertia Menu"_cp437, 0, 0, 0);
        inertia_menu_choice = static_cast<int16_t>(item);
        if (item == INERTIA_QUIT || item == screenlib::MENU_ESC) break;
        clear_input_row();
        // The parallel axis adds Md² to an inertia already found, so it is refused, before any
        // prompt, while there is none.
        if (item == INERTIA_PARALLEL_AXIS && inertia == 0) {
            screenlib::show_message("No Inertia value available - press any key."_cp437,
                                    screenlib::error_colour, 1);
            screenlib::clear_window(23, 14, 23, 78);
            continue;
        }
        // The two reasons to ask are joined by "or", so Change mass with a zero mass still asks
        // once. Esc here leaves the whole screen, not just the item.
        if ((body.mass == 0 || item == INERTIA_CHANGE_MASS) && !read_mass(body)) break;
        // No inertia can stand without a positive mass. Setting it to zero also makes the parallel
        // axis unavailable again.
        if (body.mass <= 0) {
            inertia = 0;
            continue;
        }
        // True for each item in the table, not for bodies alone. Change mass therefore passes too,
        // asks no dimension and gets the former inertia back from rotational_inertia.
        bool shape = item >= 1 && item <= INERTIA_ITEM_COUNT;
        if (shape) {
            const Asks& asks = item_asks[item - 1];
            if (asks.first && !read_dimension(*asks.first, body)) break;
            if (asks.second && !read_dimension(*asks.second, body)) break;
        }
        // Tested before shape, which is true for this item as well; saving must leave the inertia
        // as it is.
        if (item == INERTIA_SAVE) {
            // The prompt does not clear the line: the status line or an earlier
            // save's message would stand after it.
            screenlib::clear_window(23, 14, 23, 78);
            solver::save_to_register(inertia);
        } else if (shape)
            inertia = rotational_inertia(item, body, inertia);
        show_value_box(6, 65, "> MASS <"_cp437, body.mass);
        show_value_box(10, 64, "> Inertia <"_cp437, inertia);
    }
    // The loop ends only by break, so Quit and Esc at any prompt all clean up here.
    leave_inertia();
}

}  // namespace veltrane
