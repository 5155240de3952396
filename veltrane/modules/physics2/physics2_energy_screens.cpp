/*
 * Describes eight formula screens as constant tables and gives each to solver::run_formula_screen,
 * which does the asking, computing and drawing. A prompt stores its number in the input slot named
 * by .variable, the compute function turns the slots into results, and each result is drawn by the
 * table row with the same index. The enums in physics2.h tie the three together, so a change to
 * one of them has to be carried through the others. Drag force and centre of mass bring their own
 * readers for fields that need a menu, a range check or a varying number of rows. Kinetic energy
 * and centre of mass also add a hook that reports inputs without a usable result.
 */
#include <array>
#include <iterator>

#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/formula_screen.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/physics2/physics2.h"
#include "veltrane/modules/physics2/physics2_fields.h"

namespace veltrane {

using namespace pc::literals;

namespace physics2 {

using solver::CENTRED;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

namespace {

// The gravity fields of the energy screens: no register recall, 0 is the
// earth's, and a typed sign is kept.
const solver::FieldDefault earth_gravity{standard_gravity, "9.8 m/s²"_cp437, true};

// ---- Mechanical Energy ---------------------------------------------------------------

const solver::TextLine mechanical_description[] = {
    {6, CENTRED, COLOUR_BOX, "Calculation of Mechanical Energy."_cp437},
    {7, CENTRED, COLOUR_BOX, "Formula: E = mgh + 1/2mv²"_cp437},
};

// Gravity alone has a fallback and a reader of its own; an entry of 0 there means 9.8. With 2 kg,
// the default gravity, 5 m and 3 m/s the formula gives 2 * 9.8 * 5 + ½ * 2 * 3² = 98 + 9 = 107 J.
const solver::Prompt mechanical_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Mass      (kg)          :"_cp437,
     .unit = " kg"_cp437,
     .variable = MECHANICAL_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter Gravity   (Enter = 9.8) :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = MECHANICAL_GRAVITY,
     .fallback = &earth_gravity,
     .read = read_defaulted_field_esc_leaves},
    {.row = 12,
     .col = 10,
     .label = "Enter height    (meters)      :"_cp437,
     .unit = " m"_cp437,
     .variable = MECHANICAL_HEIGHT},
    {.row = 13,
     .col = 10,
     .label = "Enter Velocity  (meters/sec)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = MECHANICAL_VELOCITY},
};

// Each row is screen row, column, colour, label and unit, and its position in the table is its
// line number.
const solver::ResultLine mechanical_lines[] = {
    {15, 10, COLOUR_BOX, "Mechanical Energy :"_cp437, " Joules"_cp437},
};
// Stops the build when a line is added to the table or to the enum alone. It compares counts only,
// so two swapped rows would still compile.
static_assert(std::size(mechanical_lines) == MECHANICAL_LINE_COUNT);

// ---- Gravitational -------------------------------------------------------------------

const solver::TextLine gravitational_description[] = {
    {6, 10, COLOUR_BOX, "This selection calculates gravitational force"_cp437},
    {7, 10, COLOUR_BOX, "between two particles of mass m1 and m2."_cp437},
    {8, 10, COLOUR_BOX, "Formula :Fg = G*(m1*m2/r²)"_cp437},
};

// The two masses enter as a product and may be given in either order; the distance is squared.
const solver::Prompt gravitational_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter mass of object one      (kg)   :"_cp437,
     .unit = " kg"_cp437,
     .variable = GRAVITY_MASS1},
    {.row = 11,
     .col = 10,
     .label = "Enter mass of object two      (kg)   :"_cp437,
     .unit = " kg"_cp437,
     .variable = GRAVITY_MASS2},
    {.row = 12,
     .col = 10,
     .label = "Distance between particles  (meters) :"_cp437,
     .unit = " m"_cp437,
     .variable = GRAVITY_DISTANCE},
};

// Results here are usually tiny: two masses of 1000 kg at 2 m give 6.67e-11 * 10⁶ / 4, about
// 1.67e-5 N.
const solver::ResultLine gravitational_lines[] = {
    {14, 10, COLOUR_TEXT, "Gravitational Force  :"_cp437, " N"_cp437},
};
static_assert(std::size(gravitational_lines) == GRAVITY_LINE_COUNT);

// ---- Potential Energy ----------------------------------------------------------------

const solver::TextLine potential_description[] = {
    {6, 10, COLOUR_BOX, "Calculation of Potential Energy."_cp437},
    {7, 10, COLOUR_BOX, "Formula: U = mgh"_cp437},
};

// Gravity works as on the mechanical energy screen and shares the same earth_gravity object, so a
// change there reaches both. 2 kg at 10 m with the default gives 2 * 9.8 * 10 = 196.
const solver::Prompt potential_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Mass      (kg)         :"_cp437,
     .unit = " kg"_cp437,
     .variable = POTENTIAL_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter Gravity (Enter = 9.8)  :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = POTENTIAL_GRAVITY,
     .fallback = &earth_gravity,
     .read = read_defaulted_field_esc_leaves},
    {.row = 12,
     .col = 10,
     .label = "Enter height    (meters)     :"_cp437,
     .unit = " m"_cp437,
     .variable = POTENTIAL_HEIGHT},
};

const solver::ResultLine potential_lines[] = {
    {15, 10, COLOUR_BOX, "Potential Energy :"_cp437, ""},
};
static_assert(std::size(potential_lines) == POTENTIAL_LINE_COUNT);

// ---- Work done by a spring -----------------------------------------------------------

const solver::TextLine spring_description[] = {
    {6, 10, COLOUR_BOX, "Calculation of work done by a spring."_cp437},
    {7, 10, COLOUR_BOX, "Formula :W = ½kXi² - ½kXf²"_cp437},
};

// The three labels are as wide, so that the fields line up.
const solver::Prompt spring_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Initial Location (meters):"_cp437,
     .unit = " m"_cp437,
     .variable = SPRING_INITIAL},
    {.row = 11,
     .col = 10,
     .label = "Enter Final Location   (meters):"_cp437,
     .unit = " m"_cp437,
     .variable = SPRING_FINAL},
    {.row = 12,
     .col = 10,
     .label = "Enter spring constant   (N/m)  :"_cp437,
     .unit = " N/m"_cp437,
     .variable = SPRING_CONSTANT},
};

// The sign tells who does the work. With k = 100, from 0 to 0.2 m, the result is 0 - ½ * 100 *
// 0.04 = -2 J: stretching the spring takes work from outside.
const solver::ResultLine spring_lines[] = {
    {15, 10, COLOUR_BOX, "Work done :"_cp437, " Joules"_cp437},
};
static_assert(std::size(spring_lines) == SPRING_LINE_COUNT);

// ---- Work by particle acceleration ---------------------------------------------------

const solver::TextLine acceleration_work_description[] = {
    {6, 10, COLOUR_BOX, "Calculation of work required to accelerate"_cp437},
    {7, 10, COLOUR_BOX, "a point particle."_cp437},
    {8, 10, COLOUR_BOX, "Formula :W = ½mVf² - ½mVi²"_cp437},
};

// The formula uses final minus initial, so slowing down gives negative work. Only the squares
// count, and the direction of a velocity makes no difference.
const solver::Prompt acceleration_work_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Initial Velocity (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = WORK_INITIAL_VELOCITY},
    {.row = 11,
     .col = 10,
     .label = "Enter Final Velocity   (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = WORK_FINAL_VELOCITY},
    {.row = 12,
     .col = 10,
     .label = "Enter Mass              (Kg) :"_cp437,
     .unit = " kg"_cp437,
     .variable = WORK_MASS},
};

// Both lines are shown together, hence two rows. 2 kg going from 3 to 5 m/s takes 25 - 9 = 16 J,
// about 9.99e13 MeV.
const solver::ResultLine acceleration_work_lines[] = {
    {15, 10, COLOUR_BOX, "Work done :"_cp437, " Joules"_cp437},
    {16, 10, COLOUR_BOX, "Work done :"_cp437, " Mev"_cp437},
};
static_assert(std::size(acceleration_work_lines) == WORK_LINE_COUNT);

// ---- Kinetic Energy ------------------------------------------------------------------

const solver::TextLine kinetic_description[] = {
    {5, 10, COLOUR_BOX, "Kinetic Energy Solver"_cp437},
    {6, 10, COLOUR_BOX, "K = 1/2*m*v²"_cp437},
};

// A choice holds the menu text, the heading shown once it is picked, the heading's row and column,
// and the input it solves for. The Exit item has only its text, as nothing is solved there.
constexpr solver::SolveChoice kinetic_solve_items[] = {
    {"Kinetic Energy"_cp437, "SOLVE KINETIC ENERGY"_cp437, 6, 49, KINETIC_ENERGY},
    {"Mass"_cp437, "SOLVE MASS"_cp437, 6, 52, KINETIC_MASS},
    {"Velocity"_cp437, "SOLVE FOR VELOCITY"_cp437, 6, 50, KINETIC_VELOCITY},
    {"Exit to last menu"_cp437},
};
// Three variables and the Exit item make four entries.
static_assert(std::size(kinetic_solve_items) == solver::items_with_exit(KINETIC_CHOICES));
// These three checks pin each menu position to its input. Reordering the menu without the choice
// enum would otherwise compute one variable under the heading of another.
static_assert(solver::solves_for(kinetic_solve_items, KINETIC_SOLVE_ENERGY, KINETIC_ENERGY));
static_assert(solver::solves_for(kinetic_solve_items, KINETIC_SOLVE_MASS, KINETIC_MASS));
static_assert(solver::solves_for(kinetic_solve_items, KINETIC_SOLVE_VELOCITY, KINETIC_VELOCITY));
// No information box: F1 here solves for nothing.
const solver::SolveMenu kinetic_menu{
    .row = 5,
    .col = 50,
    .title = "Solve Var"_cp437,
    .choices = kinetic_solve_items,
    .clear = {5, 50, 9, 78},
};

// All three variables are listed, though one of them is the unknown in any given pass. The screen
// order is mass, velocity, energy, while the input slots begin with energy; .variable makes the
// link.
const solver::Prompt kinetic_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Mass         (k/g) :"_cp437,
     .unit = " kg"_cp437,
     .variable = KINETIC_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter velocity     (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = KINETIC_VELOCITY},
    {.row = 12,
     .col = 10,
     .label = "Enter Kinetic Energy (J) :"_cp437,
     .unit = " Joules"_cp437,
     .variable = KINETIC_ENERGY},
};

// Energy and velocity can share row 14 because a pass solves for one variable only. The order is
// that of KineticEnergyLine, with velocity before mass.
const solver::ResultLine kinetic_lines[] = {
    {14, 10, COLOUR_TEXT, "Kinetic Energy   :"_cp437, " Joules"_cp437},
    {14, 10, COLOUR_TEXT, "Velocity  :"_cp437, " m/s"_cp437},
    {17, 10, COLOUR_TEXT, "Mass             :"_cp437, " kg"_cp437},
};
static_assert(std::size(kinetic_lines) == KINETIC_LINE_COUNT);

// Works from the inputs and the choice, not from the results. Solving for velocity with K = -9 J
// and m = 2 kg gives 2K/m = -9, which has no real root, so the box appears; with K = 9 the
// velocity is 3 m/s.
void kinetic_domain_box(const double* in, int choice, const solver::Results&) {
    if (kinetic_energy_out_of_domain(in, choice)) solver::show_domain_error();
}

// ---- Drag Force ----------------------------------------------------------------------

const solver::TextLine drag_description[] = {
    {5, 10, COLOUR_BOX, "Velocity is assumed to be constant."_cp437},
    {6, 10, COLOUR_BOX, "This function uses the formula :"_cp437},
    {7, 10, COLOUR_BOX, "   D=½*C*p*A*V²"_cp437},
};

// The first six entries run parallel to densities, so a new substance must go into both arrays at
// the same place. The entry for an own value has to stay last.
const char* const density_items[] = {
    "Density of Air (20°C)"_cp437,
    "Density of Water (4°C)"_cp437,
    "Interstellar space"_cp437,
    "Best Vacumn"_cp437,
    "Helium"_cp437,
    "Carbon Dioxide"_cp437,
    "Enter your own"_cp437,
};
// kg/m^3; the gases at 1 atm, air at 20°C, helium and carbon dioxide at 0°C.
constexpr double densities[] = {1.204, 1000.0, 1e-20, 1e-17, 0.179, 1.977};
// Menu items count from 1, so the number of entries, 7, is also the number of the last item.
constexpr int own_density_item = static_cast<int>(std::size(density_items));

// The density menu in place of a prompt.  F1 keeps the density of the last
// pass, air's before there was one.
int read_density(const solver::Prompt& p, double* rho) {
    // The menu comes before the label and gives back an item number from 1, MENU_ESC, or another
    // value for F1, which the branches below treat as no choice.
    int item = screenlib::menu_select(5, 50, screenlib::text_colour, screenlib::highlight_colour,
                                      screenlib::box_colour, own_density_item, 1, density_items, 0,
                                      1, "Select Density"_cp437, 0, 1, 0);
    screenlib::write_text(p.row, p.col, screenlib::text_colour, p.label);
    // Clears the work area before reporting ESC, so that the menu and the inputs above it do not
    // stay behind.
    if (item == screenlib::MENU_ESC) {
        clear_screen_area();
        return solver::PROMPT_ESC;
    }
    // Item 2 reads densities[1], which is 1000 for water. Any value outside 1 to 7 leaves *rho
    // alone, except that a density still at 0 becomes that of air. An own density of 0 is kept for
    // its own pass, but F1 on the next pass turns it into 1.204.
    if (item >= 1 && item < own_density_item)
        *rho = densities[item - 1];
    else if (item == own_density_item)
        screenlib::edit_real(p.row, 43, screenlib::box_colour, rho);
    else if (*rho == 0)
        *rho = densities[0];
    // Drawn for each way of getting a density, so that a menu pick shows up in the field just as a
    // typed number does. The label is 32 wide from column 10, which makes column 42 the first free
    // cell.
    solver::show_result_line(p.row, 42, screenlib::box_colour, "", *rho, p.unit);
    return solver::PROMPT_OK;
}

// Asked again until it lies in 0 < C <= 1.
int read_drag_coefficient(const solver::Prompt& p, double* c) {
    // Ends only with a coefficient in range or with a result other than PROMPT_OK.
    for (;;) {
        int r = read_prompt_f1_as_enter(p, c);
        // Such a result, ESC for one, is returned at once without looking at *c, since no number
        // was accepted. 1.0 passes; 0, negative values and anything above 1 bring up the message
        // and ask again.
        if (r != solver::PROMPT_OK || (*c > 0 && *c <= 1.0)) return r;
        screenlib::show_message("0 < p < 1.0 must be true - reenter data."_cp437,
                                screenlib::error_colour, 0);
    }
}

// Velocity uses the standard reader. The other three name their own, because F1 either acts as
// Enter or belongs to the density menu. The coefficient is a pure number and has no unit.
const solver::Prompt drag_prompts[] = {
    {.row = 12,
     .col = 10,
     .label = "Enter Velocity     (m/s)       :"_cp437,
     .unit = " m/s"_cp437,
     .variable = DRAG_VELOCITY},
    {.row = 13,
     .col = 10,
     .label = "Enter Density   (kg/m cubed)   :"_cp437,
     .unit = " kg/m cubed"_cp437,
     .variable = DRAG_DENSITY,
     .read = read_density},
    {.row = 14,
     .col = 10,
     .label = "Enter Cross-sectional Area (m²):"_cp437,
     .unit = " m²"_cp437,
     .variable = DRAG_AREA,
     .read = read_prompt_f1_as_enter},
    {.row = 15,
     .col = 10,
     .label = "Enter Drag Coefficent          :"_cp437,
     .unit = "",
     .variable = DRAG_COEFFICIENT,
     .read = read_drag_coefficient},
};

const solver::ResultLine drag_lines[] = {
    {17, 10, COLOUR_BOX, "The Drag Force is 0 Newtons."_cp437, "", solver::LINE_TEXT},
    {17, 10, COLOUR_TEXT, "The Drag Force is :"_cp437, " N"_cp437},
};
static_assert(std::size(drag_lines) == DRAG_LINE_COUNT);

// ---- Center of Mass --------------------------------------------------------------------

const solver::TextLine centre_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates Center of Mass (two axis) of 9 or"_cp437},
    {6, 5, COLOUR_BOX, "fewer particles.  Enter mass in (kg) and distance in (meters)."_cp437},
    {8, 5, COLOUR_BOX, "Number of particles :"_cp437},
};

// No particles at all leaves the screen.
int read_particle_count(const solver::Prompt&, double* n) {
    // The position is fixed here and the prompt argument is not used, so the row and column given
    // for this prompt in centre_prompts have to be kept in step by hand.
    int16_t count = 0;
    int r = screenlib::edit_int(8, 27, screenlib::box_colour, 1, &count);
    // A count of 0 or less is handled exactly like ESC: the area is cleared and no mass is asked
    // for.
    if (r == screenlib::INPUT_ESC || count <= 0) {
        clear_screen_area();
        return solver::PROMPT_ESC;
    }
    *n = count;
    return solver::PROMPT_OK;
}

// Particle 9 lands in row 18, directly above the results in rows 19 and 20; a tenth would run into
// them.
constexpr int first_particle_row = 10;
constexpr int particle_mass_field = 21;
// "X Distance >" is 12 wide, and one blank follows. The X field therefore starts at 29 + 13 = 42
// and the Y field at 51 + 13 = 64.
constexpr int distance_field_offset = 13;

// The particle number in the label comes from the row: row 12 gives 12 - 10 + 1 = 3. Moving the
// prompts without first_particle_row would number them wrongly.
int read_particle_mass(const solver::Prompt& p, double* m) {
    solver::show_int_line(p.row, p.col, screenlib::text_colour, "Enter Mass "_cp437,
                          p.row - first_particle_row + 1, " >"_cp437);
    // ESC leaves the screen from a mass field, but not from the distance fields after it.
    if (screenlib::edit_real(p.row, particle_mass_field, screenlib::box_colour, m) ==
        screenlib::INPUT_ESC) {
        clear_screen_area();
        return solver::PROMPT_ESC;
    }
    return solver::PROMPT_OK;
}

// Any key ends a distance with its number.
int read_particle_distance(const solver::Prompt& p, double* x) {
    screenlib::write_text(p.row, p.col, screenlib::box_colour, p.label);
    screenlib::edit_real(p.row, p.col + distance_field_offset, screenlib::box_colour, x);
    return solver::PROMPT_OK;
}

// The asked member takes only the inputs, with no room for a particle number, so the number is
// built into the function as a template argument.
template <int N>
bool particle_asked(const double* in) {
    // With a count of 3 this is true for particles 1 to 3 and false for 4 to 9, whose prompts are
    // then skipped.
    return in[CENTRE_COUNT] >= N;
}

// Builds the 28 prompts at compile time, which spares writing out 27 nearly equal entries by hand.
constexpr auto centre_prompts = [] {
    // A template argument must be a constant, so the loop below cannot form particle_asked<i>
    // itself; it picks the function from this list, where particle i is at i - 1.
    bool (*const asked[MOST_PARTICLES])(const double*) = {
        particle_asked<1>, particle_asked<2>, particle_asked<3>,
        particle_asked<4>, particle_asked<5>, particle_asked<6>,
        particle_asked<7>, particle_asked<8>, particle_asked<9>,
    };
    // The size matches the highest slot, centre_y(9) = 27, plus one.
    std::array<solver::Prompt, 1 + 3 * MOST_PARTICLES> a{};
    // The count has to be read first, because the other prompts look at it to decide whether they
    // are asked.
    a[0] = {.row = 8, .col = 27, .variable = CENTRE_COUNT, .read = read_particle_count};
    for (int i = 1; i <= MOST_PARTICLES; ++i) {
        int row = first_particle_row + i - 1;
        // The slot number is also the place in the prompt list, so each particle is asked for
        // mass, X and Y in turn. Particle 2 takes places 4, 5 and 6 in row 11.
        a[centre_mass(i)] = {.row = row,
                             .col = 5,
                             .variable = centre_mass(i),
                             .asked = asked[i - 1],
                             .read = read_particle_mass};
        a[centre_x(i)] = {.row = row,
                          .col = 29,
                          .label = "X Distance >",
                          .variable = centre_x(i),
                          .asked = asked[i - 1],
                          .read = read_particle_distance};
        a[centre_y(i)] = {.row = row,
                          .col = 51,
                          .label = "Y Distance >",
                          .variable = centre_y(i),
                          .asked = asked[i - 1],
                          .read = read_particle_distance};
    }
    return a;
}();

// The first label is a printf-style format with places for two numbers, the coordinates of the
// centre, so this one line takes a pair of values. The other three take one number each.
const solver::ResultLine centre_lines[] = {
    {19, 6, COLOUR_TEXT, "Center of mass : (%.4lf,%.4lf)"_cp437, "", solver::LINE_FORMATTED},
    {20, 6, COLOUR_TEXT, "Mass total     :"_cp437, " kg"_cp437},
    {19, 48, COLOUR_TEXT, "Sum of X   :"_cp437, " meters"_cp437},
    {20, 48, COLOUR_TEXT, "Sum of Y   :"_cp437, " meters"_cp437},
};
static_assert(std::size(centre_lines) == CENTRE_LINE_COUNT);

// Written as not greater than zero, so a negative total and a NaN bring up the message as well as
// a plain 0.
void centre_mass_total_error(const double* in, int, const solver::Results&) {
    if (!(centre_of_mass_total(in) > 0))
        screenlib::show_message("Error - The mass total is zero !"_cp437, screenlib::error_colour,
                                1);
}

}  // namespace

// No solve menu, as the energy is the only unknown. Members that are not named keep the defaults
// of FormulaScreen.
const solver::FormulaScreen mechanical_energy_screen{
    .description = mechanical_description,
    .prompts = mechanical_prompts,
    .compute = mechanical_energy_formulas,
    .results = mechanical_lines,
};

// Cleared on every pass like the others, so that no force of an earlier pass
// stands beside the prompts of the next.
const solver::FormulaScreen gravitational_screen{
    .description = gravitational_description,
    .prompts = gravitational_prompts,
    .compute = gravitational_formulas,
    .results = gravitational_lines,
};

const solver::FormulaScreen potential_energy_screen{
    .description = potential_description,
    .prompts = potential_prompts,
    .compute = potential_energy_formulas,
    .results = potential_lines,
};

const solver::FormulaScreen spring_work_screen{
    .description = spring_description,
    .prompts = spring_prompts,
    .compute = spring_work_formulas,
    .results = spring_lines,
};

const solver::FormulaScreen acceleration_work_screen{
    .description = acceleration_work_description,
    .prompts = acceleration_work_prompts,
    .compute = acceleration_work_formulas,
    .results = acceleration_work_lines,
};

// The only one of these eight screens with a solve menu; the choice made there reaches both the
// formulas and the domain box.
const solver::FormulaScreen kinetic_energy_screen{
    .description = kinetic_description,
    .solve = &kinetic_menu,
    .prompts = kinetic_prompts,
    .compute = kinetic_energy_formulas,
    .results = kinetic_lines,
    .draw_results = kinetic_domain_box,
};

// The density is kept from pass to pass; every other input is asked again.
const solver::FormulaScreen drag_screen{
    .description = drag_description,
    .prompts = drag_prompts,
    .reset_each_pass = false,
    .clear_message_after_inputs = true,
    .compute = drag_formulas,
    .results = drag_lines,
};

// Asks at the end whether to do another calculation, where the other seven screens keep the
// default closing.
const solver::FormulaScreen centre_of_mass_screen{
    .description = centre_description,
    .prompts = centre_prompts,
    .compute = centre_of_mass_formulas,
    .results = centre_lines,
    .draw_results = centre_mass_total_error,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

}  // namespace physics2

// These wrappers give the tables the plain void() form that physics2.h declares. The tables are
// const, so a visit to a screen cannot alter its description for the next one.
void solve_mechanical_energy() { solver::run_formula_screen(physics2::mechanical_energy_screen); }
void solve_gravitational_force() { solver::run_formula_screen(physics2::gravitational_screen); }
void solve_potential_energy() { solver::run_formula_screen(physics2::potential_energy_screen); }
void solve_spring_work() { solver::run_formula_screen(physics2::spring_work_screen); }
void solve_acceleration_work() { solver::run_formula_screen(physics2::acceleration_work_screen); }
void solve_kinetic_energy() { solver::run_formula_screen(physics2::kinetic_energy_screen); }
void solve_drag_force() { solver::run_formula_screen(physics2::drag_screen); }
void solve_centre_of_mass() { solver::run_formula_screen(physics2::centre_of_mass_screen); }

}  // namespace veltrane
