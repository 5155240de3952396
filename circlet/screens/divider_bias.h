// circlet's voltage-divider-biased transistor stage: a common-emitter NPN
// stage analysed for its operating point, gain, impedances, powers and the
// cut-off frequencies of its coupling and bypass capacitors.
#pragma once

#include "solver/formula_screen.h"

namespace circlet {

void analyse_divider_bias();

enum DividerBiasInput {
    BIAS_R1,
    BIAS_R2,
    BIAS_RC,
    BIAS_RE1,
    BIAS_RE2,
    BIAS_RS,
    BIAS_RL,
    BIAS_C1,
    BIAS_C2,
    BIAS_C3,
    BIAS_VS,
    BIAS_VCC,
    BIAS_HFE,
};

enum DividerBiasLine {
    // The inputs, echoed
    BIAS_LINE_R1,
    BIAS_LINE_R2,
    BIAS_LINE_RC,
    BIAS_LINE_RE1,
    BIAS_LINE_RE2,
    BIAS_LINE_RS,
    BIAS_LINE_RL,
    BIAS_LINE_VS,
    BIAS_LINE_VCC,
    BIAS_LINE_C1,
    BIAS_LINE_C2,
    BIAS_LINE_C3,
    // The operating point
    BIAS_LINE_VB,
    BIAS_LINE_VE,
    BIAS_LINE_VC,
    BIAS_LINE_VRC,
    BIAS_LINE_VCE,
    BIAS_LINE_VBE,
    BIAS_LINE_IE,
    BIAS_LINE_IB,
    BIAS_LINE_IC,
    // Small-signal values
    BIAS_LINE_AC_RC,
    BIAS_LINE_AC_RE,
    BIAS_LINE_AV,
    BIAS_LINE_ZIN_AC,
    BIAS_LINE_ZIN_DC,
    BIAS_LINE_ZOUT,
    BIAS_LINE_PIN,
    BIAS_LINE_POUT,
    BIAS_LINE_PGAIN,
    BIAS_LINE_FC1,
    BIAS_LINE_FC2,
    BIAS_LINE_FC3,
    BIAS_LINE_COUNT,
};
static_assert(BIAS_LINE_COUNT <= solver::MAX_RESULT_LINES);

void divider_bias_formulas(const double* in, int choice, solver::Results& out);

}  // namespace circlet
