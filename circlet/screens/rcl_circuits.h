// circlet's alternating-current screens: the parallel and the series RCL
// circuit, and the phase shift of a series circuit from its reactances.
#pragma once

#include "solver/formula_screen.h"

namespace circlet {

void solve_parallel_rcl();
void solve_series_rcl();
void solve_phase_shift();

enum ParallelRclInput { PAR_C, PAR_L, PAR_R, PAR_F, PAR_VP };
enum ParallelRclLine {
    PAR_LINE_I,
    PAR_LINE_I_PHASE,
    PAR_LINE_I_DEGREES,
    PAR_LINE_Z,
    PAR_LINE_Z_PHASE,
    PAR_LINE_Z_DEGREES,
    PAR_LINE_IC,
    PAR_LINE_IL,
    PAR_LINE_IR,
    PAR_LINE_XC,
    PAR_LINE_XL,
    PAR_LINE_COUNT,
};
void parallel_rcl_formulas(const double* in, int choice, solver::Results& out);

enum SeriesRclInput { SER_C, SER_L, SER_R, SER_F, SER_V };
enum SeriesRclLine {
    SER_LINE_PHASE,
    SER_LINE_DEGREES,
    SER_LINE_Z,
    SER_LINE_I,
    SER_LINE_VC,
    SER_LINE_VL,
    SER_LINE_VR,
    SER_LINE_XC,
    SER_LINE_XL,
    SER_LINE_COUNT,
};
void series_rcl_formulas(const double* in, int choice, solver::Results& out);

enum PhaseShiftInput { SHIFT_XC, SHIFT_XL, SHIFT_R };
enum PhaseShiftLine { SHIFT_LINE_PHASE, SHIFT_LINE_DEGREES, SHIFT_LINE_COUNT };
void phase_shift_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
