// circlet's JFET screens, both on the square law ID = IDSS·(1 − VGS/VGS(off))²:
// the operating point of a stage with drain and source resistors and a gate
// voltage, and the transfer curve solved for any one of its variables.
#pragma once

#include "solver/formula_screen.h"

namespace circlet {

void solve_jfet_bias();
void solve_jfet_curve();

enum JfetBiasInput { JFET_IDSS, JFET_RS, JFET_VP, JFET_VG, JFET_RD, JFET_VDD };
enum JfetBiasLine {
    JFET_LINE_ID,
    JFET_LINE_VDS,
    JFET_LINE_VRS,
    JFET_LINE_VGS,
    JFET_LINE_VRD,
    JFET_LINE_GM,
    JFET_LINE_GMO,
    JFET_LINE_COUNT,
};
// Whether the stage can be worked out at all (IDSS and VGS(off) not 0).
bool jfet_bias_defined(const double* in);
void jfet_bias_formulas(const double* in, int choice, solver::Results& out);

// In the order of the solve-for items.
enum JfetCurveInput { CURVE_ID, CURVE_IDSS, CURVE_VGS, CURVE_VP };
enum JfetCurveChoice {
    CURVE_SOLVE_ID = 1,
    CURVE_SOLVE_IDSS,
    CURVE_SOLVE_VGS,
    CURVE_SOLVE_VP,
    CURVE_CHOICES = CURVE_SOLVE_VP,
};
enum JfetCurveLine {
    CURVE_LINE_ID,
    CURVE_LINE_IDSS,
    CURVE_LINE_VGS,
    CURVE_LINE_VP,
    CURVE_LINE_GM,
    CURVE_LINE_GMO,
    CURVE_LINE_NO_IDSS,  // VGS at or past VGS(off) when solving for IDSS,
    CURVE_LINE_NO_ROOT,  // ID against the sign of IDSS when solving for VGS or VGS(off)
    CURVE_LINE_COUNT,
};
// A choice's input and its line stand at its place among the choices.
static_assert(CURVE_SOLVE_VP - CURVE_SOLVE_ID == CURVE_VP &&
              CURVE_LINE_VP - CURVE_LINE_ID == CURVE_VP);
// VGS at or beyond VGS(off) on the same side of 0: the channel is pinched off.
bool jfet_past_cut_off(double vgs, double vp);
void jfet_curve_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
