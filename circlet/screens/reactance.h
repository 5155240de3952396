// circlet's sine-signal screens: inductive and capacitive reactance and the
// slew rate of a sine wave, each solved for one of its three variables, then
// the signal's period and wavelength.
#pragma once

#include "solver/formula_screen.h"

namespace circlet {

void solve_inductive_reactance();
void solve_capacitive_reactance();
void solve_slew_rate();

// The inputs of each screen, in the order of its solve-for items.
enum InductiveInput { IND_XL, IND_L, IND_F };
enum CapacitiveInput { CAP_XC, CAP_C, CAP_F };
enum SlewInput { SLEW_SR, SLEW_VP, SLEW_F };
// Their solve-for items, three each.
enum InductiveChoice { IND_SOLVE_XL = 1, IND_SOLVE_L, IND_SOLVE_F };
enum CapacitiveChoice { CAP_SOLVE_XC = 1, CAP_SOLVE_C, CAP_SOLVE_F };
enum SlewChoice { SLEW_SOLVE_SR = 1, SLEW_SOLVE_VP, SLEW_SOLVE_F };
inline constexpr int SINE_CHOICES = 3;

// The three screens share their result lines: the variable solved (one line
// per item, all on one row), then period and wavelength.
enum SineLine {
    SINE_LINE_ITEM1,
    SINE_LINE_ITEM2,
    SINE_LINE_ITEM3,
    SINE_LINE_PERIOD,
    SINE_LINE_WAVELENGTH,
    SINE_LINE_COUNT,
};
static_assert(SINE_LINE_ITEM1 + SINE_CHOICES == SINE_LINE_PERIOD, "a line for each item");

void inductive_reactance_formulas(const double* in, int choice, solver::Results& out);
void capacitive_reactance_formulas(const double* in, int choice, solver::Results& out);
void slew_rate_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
