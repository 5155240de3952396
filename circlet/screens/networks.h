// circlet's resistor-network screens: the Tee-to-Pi conversion and the DC
// analyses of a two-loop network and of a series/parallel network.
#pragma once

#include "solver/formula_screen.h"

namespace circlet {

void convert_tee_to_pi();
void analyse_two_loop_network();
void analyse_series_parallel();

// ---- The formulas: inputs by the enums below, results by line ----------------

enum TeeInput { TEE_RA, TEE_RB, TEE_RC };
enum TeeLine { TEE_LINE_R1, TEE_LINE_R2, TEE_LINE_R3, TEE_LINE_COUNT };
void tee_to_pi_formulas(const double* in, int choice, solver::Results& out);

enum TwoLoopInput { LOOP_R1, LOOP_R2, LOOP_R3, LOOP_R4, LOOP_R5, LOOP_V1, LOOP_V2 };
// A block of three lines per resistor, r1 to r5: resistance, power, voltage.
inline constexpr int LOOP_BLOCK = 3;
enum TwoLoopLine {
    LOOP_LINE_I1_COUNTER,
    LOOP_LINE_I1_CLOCKWISE,
    LOOP_LINE_I1,
    LOOP_LINE_I2_COUNTER,
    LOOP_LINE_I2_CLOCKWISE,
    LOOP_LINE_I2,
    LOOP_LINE_R1,
    LOOP_LINE_P1,
    LOOP_LINE_V1,
    LOOP_LINE_I3 = LOOP_LINE_R1 + 5 * LOOP_BLOCK,
    LOOP_LINE_COUNT,
};
void two_loop_formulas(const double* in, int choice, solver::Results& out);

enum SeriesParallelInput { SP_R1, SP_R2, SP_R3, SP_R4, SP_VT };
// A block of four lines per resistor, r1 to r4: resistance, current, power,
// voltage.
inline constexpr int SP_BLOCK = 4;
enum SeriesParallelLine {
    SP_LINE_R1,
    SP_LINE_I1,
    SP_LINE_P1,
    SP_LINE_V1,
    SP_LINE_RT = SP_LINE_R1 + 4 * SP_BLOCK,
    SP_LINE_IT,
    SP_LINE_PT,
    SP_LINE_VT,
    SP_LINE_ZERO_RESISTANCE,
    SP_LINE_COUNT,
};
void series_parallel_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
