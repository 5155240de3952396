/*
 * Describes the quantum menu and its four calculation screens as constant tables, which
 * solver::run_formula_screen then interprets. A screen ties together prompts that fill numbered
 * input slots, a compute function that reads those slots, and result lines that label what it
 * wrote. The link between them is position and enum value, so the order of rows matters as much as
 * their text. De Broglie adds a hook for its domain error, and the uncertainty screen adds a menu
 * of what to solve for and its own closing step.
 */
#include <iterator>

#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/formula_screen.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/quantum/quantum.h"

namespace veltrane {

using namespace pc::literals;
using solver::CENTRED;
using solver::COLOUR_BOX;

// The module's selection points here, so the value outlasts a single visit to the menu.
int16_t quantum_choice = 0;

// A leading '*' marks an entry whose screen has an info_box; the others start with a space so the
// names line up. The last three carry ENTRY_ constants in place of a screen function. Adding or
// removing an info_box means changing the mark too, since nothing ties the two together.
constexpr ModuleEntry quantum_entries[] = {
    {"*Spectral Radiancy"_cp437, solve_spectral_radiancy},
    {" De Broglie wavelength of electron as f(V)"_cp437, solve_de_broglie_wavelength},
    {"*Compton Shift"_cp437, solve_compton_shift},
    {"*Uncertainty Principle (simple)"_cp437, solve_uncertainty},
    {" Unit Conversions"_cp437, ENTRY_CONVERSION},
    {" Tallyvox"_cp437, ENTRY_TALLYVOX},
    {" Return to main menu"_cp437, ENTRY_RETURN},
};
// Stops the build when the table does not pass the menu's own check, so a bad entry list is caught
// before it is run.
static_assert(module_menu_holds(quantum_entries));

const ScienceModule quantum_module{
    .title = "> QUANTUM <"_cp437,
    .row = 8,
    .col = 16,
    .entries = quantum_entries,
    .columns = 1,
    .menu_title = "Select"_cp437,
    .status = "The selections with the '*' have an INFO Screen."_cp437,
    .status_colour = solver::COLOUR_TEXT,
    .selection = &quantum_choice,
};

namespace {

// ---- Spectral Radiancy ---------------------------------------------------------

const char* const spectral_radiancy_info[] = {
    "SPECTRAL RADIANCY - Wiens Displacement law is used to illustrate"_cp437,
    "the relationship between the temperature of a black body and the"_cp437,
    "wavelength at which it radiates most energy per unit time."_cp437,
    ""_cp437,
    "The formula used is: Lamda(max) * T = Wiens Constant."_cp437,
    ""_cp437,
    "Where Wiens constant = 2.898E-3 m-°K"_cp437,
    ""_cp437,
    "This function also calculates the Radiancy R(t)."_cp437,
    ""_cp437,
    "The SUN radiates the most of it's energy at 5100 Angstroms."_cp437,
    ""_cp437,
    "end"_cp437,
};
// The 5 is the top row of the box. Its column follows from the longest line, so lengthening the
// text also shifts the box sideways.
const solver::InfoBox spectral_radiancy_info_box{"Spectral Radiancy"_cp437, spectral_radiancy_info,
                                                 5};

const solver::Prompt spectral_radiancy_prompts[] = {
    {.row = 7,
     .col = 5,
     .label = "Enter temperature of black body in Kelvin :"_cp437,
     .unit = " °K"_cp437,
     .variable = SPECTRAL_TEMPERATURE},
};

// Rows stand in the order of the SPECTRAL_LINE_ values, because compute fills lines by that index.
const solver::ResultLine spectral_radiancy_lines[] = {
    {15, 10, COLOUR_BOX, "Lamda_max : "_cp437, " Angstroms"_cp437},
    {16, 10, COLOUR_BOX, "Radiancy  : "_cp437, " W/m²"_cp437},
};
// Compares only the number of rows. Two swapped rows would still compile and put a value beside
// the wrong label and unit.
static_assert(std::size(spectral_radiancy_lines) == SPECTRAL_LINE_COUNT);

// ---- De Broglie wavelength of electron as f(V) -----------------------------------

const solver::TextLine de_broglie_description[] = {
    {5, 10, COLOUR_BOX, "This function calculates the De Broglie wavelength of an"_cp437},
    {6, 10, COLOUR_BOX, "electron which is accelerated by a potential V."_cp437},
    {7, 10, COLOUR_BOX, "Formula: lambda = h/√(2*Mo*e*V)"_cp437},
};

// The voltage lands in the DE_BROGLIE_VOLTAGE slot, which both the formula and the domain test
// read. Negative numbers are not stopped at this point; they are dealt with after compute.
const solver::Prompt de_broglie_prompts[] = {
    {.row = 12,
     .col = 10,
     .label = "Enter Accelerating Voltage (Volts) :"_cp437,
     .unit = " V"_cp437,
     .variable = DE_BROGLIE_VOLTAGE},
};

const solver::ResultLine de_broglie_lines[] = {
    {15, 10, COLOUR_BOX, "Lambda     : "_cp437, " Angstroms"_cp437},
};
static_assert(std::size(de_broglie_lines) == DE_BROGLIE_LINE_COUNT);

// Uses the same test as the formula, so the box appears exactly when the formula skipped its work
// for a negative voltage. At -5 the box comes up and the wavelength line stays empty; at 0 the
// test is false, and the divide-by-zero line reports the problem instead.
void de_broglie_domain_box(const double* in, int, const solver::Results&) {
    if (de_broglie_out_of_domain(in)) solver::show_domain_error();
}

// ---- Compton Shift ---------------------------------------------------------------

const char* const compton_info[] = {
    "COMPTON SHIFT - Compton fired a beam of Xrays on a graphite"_cp437,
    "target and measured the intensity of the scattered beam"_cp437,
    "at different angles. The resultant beams were shifted in"_cp437,
    "wavelength! This action can only be explained in terms"_cp437,
    "of quantum physics where the xrays act as particles. The"_cp437,
    "scattered particles had lower energy depending on the angle"_cp437,
    "and thus they had varying wavelengths due to their energy."_cp437,
    "lost in the collision."_cp437,
    ""_cp437,
    "The following formula calculates this shift in wavelength."_cp437,
    ""_cp437,
    "Lambda = (h/(Mo*c))*(1-cos(theta))"_cp437,
    ""_cp437,
    "Where h=planks constant, Mo=rest mass, c=speed of light"_cp437,
    "and theta equals the scattered angle."_cp437,
    ""_cp437,
    "end"_cp437,
};
const solver::InfoBox compton_info_box{"Compton Shift"_cp437, compton_info, 5};

// CENTRED stands in for a column number: the 22 characters begin at column 30.
const solver::TextLine compton_description[] = {
    {5, CENTRED, COLOUR_BOX, "--- COMPTONS SHIFT ---"_cp437},
};

const solver::Prompt compton_prompts[] = {
    {.row = 7,
     .col = 5,
     .label = "Enter shift of photons (deg)   :"_cp437,
     .unit = " °"_cp437,
     .variable = COMPTON_ANGLE},
};

const solver::ResultLine compton_lines[] = {
    {15, 10, COLOUR_BOX, "Lambda     : "_cp437, " Angstroms"_cp437},
};
static_assert(std::size(compton_lines) == COMPTON_LINE_COUNT);

// ---- Uncertainty Principle (simple) ------------------------------------------------

const char* const uncertainty_info[] = {
    "UNCERTAINTY PRINCIPLE - This milestone in Quantum thinking"_cp437,
    "describes the limits at which you can determine at the SAME"_cp437,
    "instant in time, both the position and momentum"_cp437,
    "of matter. This applies to energy and time as well."_cp437,
    ""_cp437,
    "This function allows you to calculate the uncertainty using"_cp437,
    "any of the following given values to get it's related units"_cp437,
    "uncertainty.Time, Energy, Momentum or location."_cp437,
    ""_cp437,
    "Formulas Used: delta X * delta P >= h/(4*PIE)"_cp437,
    "               delta E * delta T >= h/(4*PIE)"_cp437,
    ""_cp437,
    "end"_cp437,
};
const solver::InfoBox uncertainty_info_box{"Uncertainty Principle"_cp437, uncertainty_info, 6};

const solver::TextLine uncertainty_description[] = {
    {6, 10, COLOUR_BOX, "█ THE UNCERTAINTY PRINCIPLE █"_cp437},
};

// Item order fixes the choice number passed to compute: Energy is 1, Time 2, Location 3 and
// Momentum 4, matching the pairs table in uncertainty_formulas. The 6 and 50 place the label box
// that stays up after a choice. Momentum alone gives a colour for that box's frame.
const solver::SolveChoice uncertainty_solve_items[] = {
    {"Energy"_cp437, "Energy Uncertainty"_cp437, 6, 50},
    {"Time"_cp437, "Time Uncertainty"_cp437, 6, 50},
    {"Location"_cp437, "Location Uncertainty"_cp437, 6, 50},
    {"Momentum"_cp437, "Momentum Uncertianty"_cp437, 6, 50, -1, COLOUR_BOX},
    {"Exit to previous menu"_cp437},
};
// Counts the exit item as well as the choices, so a new quantity needs a new UNCERTAINTY_CHOICES
// value along with its row.
static_assert(std::size(uncertainty_solve_items) == solver::items_with_exit(UNCERTAINTY_CHOICES));
// The clear area runs from row 5, column 50 to row 12, column 78, which takes in the menu and the
// label box drawn at row 6.
const solver::SolveMenu uncertainty_menu{
    .row = 5,
    .col = 50,
    .title = "Uncertainty"_cp437,
    .choices = uncertainty_solve_items,
    .clear = {5, 50, 12, 78},
};

// The prompts can share row 11 because a run asks only the one whose choice matches the menu. Each
// asks for the partner of the quantity being solved: choice 1 solves for energy and so asks for
// time, choice 4 solves for momentum and asks for location.
const solver::Prompt uncertainty_prompts[] = {
    {.row = 11,
     .col = 10,
     .label = "Enter Time Uncertainty (secs) :"_cp437,
     .unit = " secs"_cp437,
     .variable = UNCERTAINTY_TIME,
     .choice = 1},
    {.row = 11,
     .col = 10,
     .label = "Enter Energy Uncertainty (Joules) :"_cp437,
     .unit = " Joules"_cp437,
     .variable = UNCERTAINTY_ENERGY,
     .choice = 2},
    {.row = 11,
     .col = 10,
     .label = "Enter Momentum Uncertainty (kg ■ m/s) :"_cp437,
     .unit = " kg ■ m/s"_cp437,
     .variable = UNCERTAINTY_MOMENTUM,
     .choice = 3},
    {.row = 11,
     .col = 10,
     .label = "Enter Location Uncertainty (meters) :"_cp437,
     .unit = " meters"_cp437,
     .variable = UNCERTAINTY_LOCATION,
     .choice = 4},
};

// These share row 14 since compute fills at most one line per run. The labels say >= because
// h/(4π) divided by the input is the smallest possible uncertainty.
const solver::ResultLine uncertainty_lines[] = {
    {14, 10, COLOUR_BOX, "Uncertainty in E >="_cp437, " Joules"_cp437},
    {14, 10, COLOUR_BOX, "Uncertainty in T >="_cp437, " sec"_cp437},
    {14, 10, COLOUR_BOX, "Uncertainty in X >="_cp437, " meters"_cp437},
    {14, 10, COLOUR_BOX, "Uncertainty in P >="_cp437, " kg ■ m/s"_cp437},
};
static_assert(std::size(uncertainty_lines) == UNCERTAINTY_LINE_COUNT);

// Leaving through eXit takes the message line with it.
int close_uncertainty(const double*, int, const solver::Results& results) {
    // The menu receives the unrounded SI value, and its answer goes back unchanged so the caller
    // can act on it. Answers other than exit leave row 23 as it is.
    int r = solver::run_after_calc_menu(results.closing);
    if (r == solver::AFTER_EXIT) screenlib::clear_window(23, 14, 23, 78);
    return r;
}

}  // namespace

// At temperature 0 compute returns before setting closing, and Save then stores the wavelength of
// the pass before: entering 5800 and then 0 stores about 4.9966e-7 m. No hint is set, so the F1
// line is worded from the information box's title.
const solver::FormulaScreen spectral_radiancy_screen{
    .info_box = &spectral_radiancy_info_box,
    .prompts = spectral_radiancy_prompts,
    .hands_last_result = true,
    .compute = spectral_radiancy_formulas,
    .results = spectral_radiancy_lines,
};

// There is no information box here, so F1 at the prompt leaves the screen with the work area
// cleared. The draw_results hook is what reports a negative voltage, as compute says nothing about
// it.
const solver::FormulaScreen de_broglie_screen{
    .description = de_broglie_description,
    .prompts = de_broglie_prompts,
    .help = solver::HELP_LEAVE_CLEARED,
    .hands_last_result = true,
    .compute = de_broglie_formulas,
    .results = de_broglie_lines,
    .draw_results = de_broglie_domain_box,
};

// The hint is spelled out because its wording, "Comptons Shift", differs from the box title,
// "Compton Shift". Compute sets closing on every call, so there is always a fresh value to save.
const solver::FormulaScreen compton_screen{
    .description = compton_description,
    .info_box = &compton_info_box,
    .hint = "Press F1 for information on Comptons Shift."_cp437,
    .prompts = compton_prompts,
    .compute = compton_formulas,
    .results = compton_lines,
};

// CLOSE_CUSTOM and the close function belong together: the first selects the second.
const solver::FormulaScreen uncertainty_screen{
    .description = uncertainty_description,
    .info_box = &uncertainty_info_box,
    .solve = &uncertainty_menu,
    .prompts = uncertainty_prompts,
    .compute = uncertainty_formulas,
    .results = uncertainty_lines,
    .closing = solver::CLOSE_CUSTOM,
    .close = close_uncertainty,
};

// These wrappers give the screens the plain no-argument form that quantum_entries stores.
void solve_spectral_radiancy() { solver::run_formula_screen(spectral_radiancy_screen); }
void solve_de_broglie_wavelength() { solver::run_formula_screen(de_broglie_screen); }
void solve_compton_shift() { solver::run_formula_screen(compton_screen); }
void solve_uncertainty() { solver::run_formula_screen(uncertainty_screen); }

}  // namespace veltrane
