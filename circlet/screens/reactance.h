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

void inductive_reactance_formulas(const double* in, int choice, solver::Results& out);
void capacitive_reactance_formulas(const double* in, int choice, solver::Results& out);
void slew_rate_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
