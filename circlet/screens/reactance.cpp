#include "circlet/screens/reactance.h"

#include <cmath>
#include <iterator>

#include "circlet/screens/result_sheet.h"
#include "pc/cp437.h"

namespace circlet {

using namespace pc::literals;
using namespace circuit;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

namespace {

// Free-space wavelength of the signal, as these screens have always worked it.
constexpr double light_speed = 300000000.0;
// Slew rates are entered and shown per microsecond while 2*π*f*v is per second, so these two
// factors convert between them.
constexpr double per_micro = 1000000.0;
constexpr double micro = 1e-06;

// The menu's position is repeated in the first two numbers of menu_area, and label_row is one row
// below it; moving the menu means changing all of them.
constexpr int menu_row = 5;
constexpr int menu_col = 49;
constexpr int label_row = 6;
constexpr solver::Area menu_area{5, 49, 9, 78};

constexpr const char* exit_item = "Exit to previous menu"_cp437;

constexpr solver::Prompt prompt(int row, const char* label, const char* unit, int variable) {
    return {.row = row, .col = 10, .label = label, .unit = unit, .variable = variable};
}

// ---- Inductive reactance -----------------------------------------------------------

const solver::TextLine inductive_description[] = {
    {5, 10, COLOUR_BOX, "Inductive Reactance Solver."_cp437},
    {6, 10, COLOUR_BOX, "Formula used :XL = 2*π*f*L"_cp437},
};

constexpr solver::SolveChoice inductive_solve_items[] = {
    {"Xl"_cp437, "SOLVE FOR XL"_cp437, label_row, 51, IND_XL},
    {"Inductance"_cp437, "SOLVE FOR INDUCTANCE"_cp437, label_row, 47, IND_L},
    {"Frequency"_cp437, "SOLVE FOR FREQUENCY"_cp437, label_row, 48, IND_F},
    {exit_item},
};
static_assert(std::size(inductive_solve_items) == solver::items_with_exit(SINE_CHOICES));
static_assert(solver::solves_for(inductive_solve_items, IND_SOLVE_XL, IND_XL));
static_assert(solver::solves_for(inductive_solve_items, IND_SOLVE_L, IND_L));
static_assert(solver::solves_for(inductive_solve_items, IND_SOLVE_F, IND_F));

const solver::Prompt inductive_prompts[] = {
    prompt(9, "Enter Inductance Reactance (XL)  :"_cp437, " Ω"_cp437, IND_XL),
    prompt(10, "Enter Inductance       (Henrys)  :"_cp437, " H", IND_L),
    prompt(11, "Enter Frequency         (Hertz)  :"_cp437, " Hz", IND_F),
};

const solver::ResultLine inductive_lines[] = {
    {14, 10, COLOUR_BOX, "Inductive Reactance (XL) :"_cp437, " ohms"},
    {14, 10, COLOUR_TEXT, "Inductance (L)           :"_cp437, " H"},
    {14, 10, COLOUR_TEXT, "Frequency                :"_cp437, " Hz"},
    {16, 10, COLOUR_TEXT, "Period     :"_cp437, " seconds"},
    {17, 10, COLOUR_TEXT, "Wavelength :"_cp437, " meters"},
};
static_assert(std::size(inductive_lines) == SINE_LINE_COUNT);

// ---- Capacitive reactance ----------------------------------------------------------

const solver::TextLine capacitive_description[] = {
    {5, 10, COLOUR_BOX, "Capacitive Reactance Solver."_cp437},
    {6, 10, COLOUR_BOX, "Formula used :Xc = 1/2*π*f*C"_cp437},
};

constexpr solver::SolveChoice capacitive_solve_items[] = {
    {"Xc"_cp437, "SOLVE FOR XC"_cp437, label_row, 51, CAP_XC},
    {"Capacitance"_cp437, "SOLVE FOR CAPACITANCE"_cp437, label_row, 47, CAP_C},
    {"Frequency"_cp437, "SOLVE FOR FREQUENCY"_cp437, label_row, 48, CAP_F},
    {exit_item},
};
static_assert(std::size(capacitive_solve_items) == solver::items_with_exit(SINE_CHOICES));
static_assert(solver::solves_for(capacitive_solve_items, CAP_SOLVE_XC, CAP_XC));
static_assert(solver::solves_for(capacitive_solve_items, CAP_SOLVE_C, CAP_C));
static_assert(solver::solves_for(capacitive_solve_items, CAP_SOLVE_F, CAP_F));

const solver::Prompt capacitive_prompts[] = {
    prompt(9, "Enter Capacitive Reactance (XC):"_cp437, " Ω"_cp437, CAP_XC),
    prompt(10, "Enter Capacitance      (Farad) :"_cp437, " F", CAP_C),
    prompt(11, "Enter Frequency        (Hertz) :"_cp437, " Hz", CAP_F),
};

const solver::ResultLine capacitive_lines[] = {
    {14, 10, COLOUR_BOX, "Capacitive Reactance (XC) :"_cp437, " ohms"},
    {14, 10, COLOUR_TEXT, "Capacitance (C)           :"_cp437, " Farads"},
    {14, 10, COLOUR_TEXT, "Frequency                :"_cp437, " Hertz"},
    {16, 10, COLOUR_TEXT, "Period     :"_cp437, " seconds"},
    {17, 10, COLOUR_TEXT, "Wavelength :"_cp437, " meters"},
};
static_assert(std::size(capacitive_lines) == SINE_LINE_COUNT);

// ---- Slew rate ---------------------------------------------------------------------

const solver::TextLine slew_description[] = {
    {5, 10, COLOUR_BOX, "Slew Rate calculations for a"_cp437},
    {6, 10, COLOUR_BOX, "Sine Wave."_cp437},
    {7, 10, COLOUR_BOX, "Formula used :Slew Rate = 2*π*f*v"_cp437},
};

constexpr solver::SolveChoice slew_solve_items[] = {
    {"Slew Rate"_cp437, "SOLVE FOR SLEW RATE"_cp437, label_row, 48, SLEW_SR},
    {"Voltage"_cp437, "SOLVE FOR VOLTAGE"_cp437, label_row, 49, SLEW_VP},
    {"Frequency"_cp437, "SOLVE FOR FREQUENCY"_cp437, label_row, 48, SLEW_F},
    {exit_item},
};
static_assert(std::size(slew_solve_items) == solver::items_with_exit(SINE_CHOICES));
static_assert(solver::solves_for(slew_solve_items, SLEW_SOLVE_SR, SLEW_SR));
static_assert(solver::solves_for(slew_solve_items, SLEW_SOLVE_VP, SLEW_VP));
static_assert(solver::solves_for(slew_solve_items, SLEW_SOLVE_F, SLEW_F));

const solver::Prompt slew_prompts[] = {
    prompt(9, "Slew Rate        (volts/µs)  :"_cp437, " V/µs"_cp437, SLEW_SR),
    prompt(10, "Enter Voltage Peak  (volts)  :"_cp437, " Vp", SLEW_VP),
    prompt(11, "Enter Frequency     (Hertz)  :"_cp437, " Hz", SLEW_F),
};

const solver::ResultLine slew_lines[] = {
    {14, 10, COLOUR_BOX, "Slew Rate    :"_cp437, " volts/µs"_cp437},
    {14, 10, COLOUR_TEXT, "Voltage Peak :"_cp437, " Volts"},
    {14, 10, COLOUR_TEXT, "Frequency    :"_cp437, " Hertz"},
    {16, 10, COLOUR_BOX, "Period           :"_cp437, " sec"},
    {17, 10, COLOUR_BOX, "Wavelength       :"_cp437, " meters"},
};
static_assert(std::size(slew_lines) == SINE_LINE_COUNT);

// ---- The shared flow ---------------------------------------------------------------

// F1 in the menu solves nothing: all three are asked and only the period
// and wavelength follow; the next menu opens on item 1 again.
constexpr solver::SolveMenu sine_menu(std::span<const solver::SolveChoice> choices) {
    return {.row = menu_row,
            .col = menu_col,
            .title = "Variable to Solve",
            .choices = choices,
            .clear = menu_area,
            .help = solver::MENU_HELP_NO_VARIABLE,
            .help_forgets_choice = true};
}

const solver::SolveMenu inductive_menu = sine_menu(inductive_solve_items);
const solver::SolveMenu capacitive_menu = sine_menu(capacitive_solve_items);
const solver::SolveMenu slew_menu = sine_menu(slew_solve_items);

// Stores a pointer to menu and views of the tables, not copies, so whatever is passed in must live
// as long as the screen does.
constexpr solver::FormulaScreen sine_screen(std::span<const solver::TextLine> description,
                                            const solver::SolveMenu& menu,
                                            std::span<const solver::Prompt> prompts,
                                            solver::Compute compute,
                                            std::span<const solver::ResultLine> lines) {
    return {.description = description,
            .solve = &menu,
            .prompts = prompts,
            // No information box: F1 at a prompt leaves, the texts stay.
            .help = solver::HELP_LEAVE,
            .compute = compute,
            .results = lines};
}

const solver::FormulaScreen inductive_screen =
    sine_screen(inductive_description, inductive_menu, inductive_prompts,
                inductive_reactance_formulas, inductive_lines);
const solver::FormulaScreen capacitive_screen =
    sine_screen(capacitive_description, capacitive_menu, capacitive_prompts,
                capacitive_reactance_formulas, capacitive_lines);
const solver::FormulaScreen slew_screen =
    sine_screen(slew_description, slew_menu, slew_prompts, slew_rate_formulas, slew_lines);

// The variable solved (NaN when its divisor was 0) on its line, and the
// signal's period and wavelength from the frequency as it now stands.  An
// unsolved variable stands as 0 for the closing step; with nothing solved
// the closing step keeps the last value.  zero_frequency_boxed: a frequency
// of 0 shows the divide-by-zero box (unless one is up already) rather than
// nothing.
void finish(solver::Results& out, int choice, double solved, double f, bool zero_frequency_boxed) {
    ResultSheet sheet{out};
    if (choice >= 1 && choice <= SINE_CHOICES) {
        sheet.put(SINE_LINE_ITEM1 + choice - 1, solved);
        out.closing = std::isnan(solved) ? 0.0 : solved;
    } else {
        out.keep_closing = true;
    }
    if (std::isnan(f)) f = 0;
    if (f != 0) {
        sheet.put(SINE_LINE_PERIOD, 1 / f);
        sheet.put(SINE_LINE_WAVELENGTH, light_speed / f);
    } else if (zero_frequency_boxed) {
        sheet.put(SINE_LINE_PERIOD, missing);
    }
}

}  // namespace

void inductive_reactance_formulas(const double* in, int choice, solver::Results& out) {
    double xl = in[IND_XL], l = in[IND_L], f = in[IND_F];
    double solved = 0;
    // An inductance or frequency that would need a zero divisor is unsolved
    // and says so, rather than showing 0 as if it were the answer.
    switch (choice) {
    case IND_SOLVE_XL: solved = f * two_pi * l; break;
    case IND_SOLVE_L: solved = quotient_or_missing(xl, f * two_pi); break;
    case IND_SOLVE_F: solved = f = quotient_or_missing(xl, l * two_pi); break;
    }
    finish(out, choice, solved, f, true);
}

void capacitive_reactance_formulas(const double* in, int choice, solver::Results& out) {
    double xc = in[CAP_XC], c = in[CAP_C], f = in[CAP_F];
    double solved = 0;
    switch (choice) {
    case CAP_SOLVE_XC: solved = quotient_or_missing(1, f * two_pi * c); break;
    case CAP_SOLVE_C: solved = quotient_or_missing(1, f * two_pi * xc); break;
    case CAP_SOLVE_F: solved = f = quotient_or_missing(1, c * two_pi * xc); break;
    }
    finish(out, choice, solved, f, false);
}

void slew_rate_formulas(const double* in, int choice, solver::Results& out) {
    double sr = in[SLEW_SR], vp = in[SLEW_VP], f = in[SLEW_F];
    double solved = 0;
    switch (choice) {
    case SLEW_SOLVE_SR: solved = f * two_pi * vp / per_micro; break;
    case SLEW_SOLVE_VP: solved = quotient_or_missing(sr, f * two_pi * micro); break;
    case SLEW_SOLVE_F: solved = f = quotient_or_missing(sr, vp * two_pi * micro); break;
    }
    finish(out, choice, solved, f, false);
}

void solve_inductive_reactance() { solver::run_formula_screen(inductive_screen); }
void solve_capacitive_reactance() { solver::run_formula_screen(capacitive_screen); }
void solve_slew_rate() { solver::run_formula_screen(slew_screen); }

}  // namespace circlet
