// circlet's two-resistor dividers (voltage and current) and its lists of like
// components (parallel resistors, parallel inductors, series capacitors),
// which take one to nine values and add their reciprocals.
#pragma once

#include "solver/formula_screen.h"

namespace circlet {

void solve_voltage_divider();
void solve_current_divider();
void solve_parallel_resistors();
void solve_parallel_inductors();
void solve_series_capacitors();

enum VoltageDividerInput { VDIV_R1, VDIV_R2, VDIV_VIN };
enum VoltageDividerLine {
    VDIV_LINE_R1,
    VDIV_LINE_I1,
    VDIV_LINE_VR1,
    VDIV_LINE_P1,
    VDIV_LINE_R2,
    VDIV_LINE_I2,
    VDIV_LINE_VR2,
    VDIV_LINE_P2,
    VDIV_LINE_VT,
    VDIV_LINE_I,
    VDIV_LINE_PT,
    VDIV_LINE_COUNT,
};
void voltage_divider_formulas(const double* in, int choice, solver::Results& out);

enum CurrentDividerInput { IDIV_R1, IDIV_R2, IDIV_IIN };
enum CurrentDividerLine {
    IDIV_LINE_I1,
    IDIV_LINE_R1,
    IDIV_LINE_V1,
    IDIV_LINE_P1,
    IDIV_LINE_I2,
    IDIV_LINE_R2,
    IDIV_LINE_V2,
    IDIV_LINE_P2,
    IDIV_LINE_VT,
    IDIV_LINE_IT,
    IDIV_LINE_PT,
    IDIV_LINE_RT,
    IDIV_LINE_COUNT,
};
void current_divider_formulas(const double* in, int choice, solver::Results& out);

// A list: its count, then the values in the order typed.  An entry left with
// Esc holds NaN and ends the list; the entries after it are not asked.
inline constexpr int MOST_COMPONENTS = 9;
enum ComponentListInput { LIST_COUNT, LIST_FIRST };
// The equivalent value 1/Σ(1/x), and Σ(1/x) itself (shown for resistors).
enum ComponentListLine { LIST_LINE_EQUIVALENT, LIST_LINE_RECIPROCAL, LIST_LINE_COUNT };
void component_list_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
