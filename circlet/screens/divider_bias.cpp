/*
 * Describes a transistor stage's input and result screen as constant tables and supplies the
 * arithmetic behind it. analyse_divider_bias hands the screen to solver::run_formula_screen, and
 * the screen's compute pointer leads to divider_bias_formulas. The prompts name slots numbered by
 * DividerBiasInput; the formulas read those slots and fill lines numbered by DividerBiasLine,
 * which the results table places on the screen. The formulas form a chain: the DC operating point
 * gives the emitter current, that gives the small-signal emitter resistance, and the gain, input
 * impedances, powers and bypass cut-off depend on it.
 */
#include "circlet/screens/divider_bias.h"

#include <iterator>

#include "circlet/screens/result_sheet.h"
#include "pc/cp437.h"

namespace circlet {

using namespace pc::literals;
using namespace circuit;
using solver::COLOUR_BOX;
using solver::COLOUR_HIGHLIGHT;
using solver::COLOUR_TEXT;

namespace {

// Taken off VB to get VE. The VBE row of the results table spells the same .7 V as fixed text, so
// the two have to change together.
constexpr double base_emitter_drop = 0.7;  // silicon
constexpr double thermal_voltage = 0.026;

const char* const ohms = " Ω"_cp437;

// The doubled backslash is one character on the screen, so that row looks a column too wide here
// but lines up when drawn.
const char* const divider_bias_info[] = {
    "This function calculates the following circuit."_cp437,
    ""_cp437,
    "         ---------*--------o VCC"_cp437,
    "         |        | "_cp437,
    "         |        RC                NPN Transistor"_cp437,
    "         R1       | "_cp437,
    "         |        *---C3----  "_cp437,
    "         |      |/         |  "_cp437,
    "  ---C1--*------|          |  "_cp437,
    "  |      |      |\\         |  "_cp437,
    "  RS     |        |        |  "_cp437,
    "  |     R2       RE1       RL "_cp437,
    "  |      |        *----    |  "_cp437,
    "  VS     |        |   |    |  "_cp437,
    "  |      |       RE2  C2   |  "_cp437,
    "  |      |        |   |    |  "_cp437,
    "  -------*--------*---*----*--o GND  "_cp437,
    ""_cp437,
    "Note: Just enter 0 for any resistor you don't want to use"_cp437,
    "end"_cp437,
};
const solver::InfoBox divider_bias_info_box{"Divider Biased BJT"_cp437, divider_bias_info, 1};

const solver::TextLine divider_bias_description[] = {
    {5, solver::CENTRED, solver::COLOUR_ERROR, "<-- VOLTAGE DIVIDER BIASED BJT CIRCUIT --->"_cp437},
};

// The hint stays up through all the inputs, so F1 shows the schematic at each.
const solver::Prompt divider_bias_prompts[] = {
    {.row = 7,
     .col = 5,
     .label = "Enter R1 in ohms       :"_cp437,
     .unit = ohms,
     .variable = BIAS_R1},
    {.row = 8,
     .col = 5,
     .label = "Enter R2 in ohms       :"_cp437,
     .unit = ohms,
     .variable = BIAS_R2},
    {.row = 9,
     .col = 5,
     .label = "Enter RC in ohms       :"_cp437,
     .unit = ohms,
     .variable = BIAS_RC},
    {.row = 10,
     .col = 5,
     .label = "Enter RE1 in ohms      :"_cp437,
     .unit = ohms,
     .variable = BIAS_RE1},
    {.row = 11,
     .col = 5,
     .label = "Enter RE2 in ohms      :"_cp437,
     .unit = ohms,
     .variable = BIAS_RE2},
    {.row = 12,
     .col = 5,
     .label = "Enter RS in ohms       :"_cp437,
     .unit = ohms,
     .variable = BIAS_RS},
    {.row = 13,
     .col = 5,
     .label = "Enter RL       (ohms)  :"_cp437,
     .unit = ohms,
     .variable = BIAS_RL},
    {.row = 14,
     .col = 5,
     .label = "Enter C1      (Farads) :"_cp437,
     .unit = " F",
     .variable = BIAS_C1},
    {.row = 15,
     .col = 5,
     .label = "Enter C2      (Farads) :"_cp437,
     .unit = " F",
     .variable = BIAS_C2},
    {.row = 16,
     .col = 5,
     .label = "Enter C3      (Farads) :"_cp437,
     .unit = " F",
     .variable = BIAS_C3},
    {.row = 17,
     .col = 5,
     .label = "Source Voltage (Vrms)  :"_cp437,
     .unit = " Vrms",
     .variable = BIAS_VS},
    {.row = 18,
     .col = 5,
     .label = "Supply Voltage (DC)    :"_cp437,
     .unit = " V",
     .variable = BIAS_VCC},
    {.row = 19,
     .col = 5,
     .label = "HFE (assume hfe = HFE) :"_cp437,
     .unit = "",
     .variable = BIAS_HFE},
};

// The results take the place of the prompts.
const solver::Area prompts_area{6, 5, 20, 75};

// A row belongs to the DividerBiasLine of the same index, not to its screen position, so a new row
// goes at the same place in both. VBE is the one LINE_TEXT row: its label is the whole text and
// the formulas give it no number.
const solver::ResultLine divider_bias_lines[] = {
    {6, 5, COLOUR_BOX, "R1  ="_cp437, ohms},
    {6, 28, COLOUR_BOX, "R2  ="_cp437, ohms},
    {6, 55, COLOUR_BOX, "RC  ="_cp437, ohms},
    {7, 5, COLOUR_BOX, "RE1 ="_cp437, ohms},
    {7, 28, COLOUR_BOX, "RE2 ="_cp437, ohms},
    {7, 55, COLOUR_BOX, "RS  ="_cp437, ohms},
    {8, 5, COLOUR_BOX, "RL  ="_cp437, ohms},
    {8, 28, COLOUR_BOX, "Vin ="_cp437, " V"},
    {8, 55, COLOUR_BOX, "VCC ="_cp437, " V"},
    {9, 5, COLOUR_BOX, "C1  ="_cp437, " F"},
    {9, 28, COLOUR_BOX, "C2  ="_cp437, " F"},
    {9, 55, COLOUR_BOX, "C3  ="_cp437, " F"},
    {11, 5, COLOUR_BOX, "VB  ="_cp437, " V"},
    {11, 28, COLOUR_BOX, "VE  ="_cp437, " V"},
    {11, 55, COLOUR_BOX, "VC  ="_cp437, " V"},
    {12, 5, COLOUR_BOX, "VRC ="_cp437, " V"},
    {12, 28, COLOUR_BOX, "VCE ="_cp437, " V"},
    {12, 55, COLOUR_BOX, "VBE = .7 V (silicon)"_cp437, "", solver::LINE_TEXT},
    {13, 5, COLOUR_BOX, "IE  ="_cp437, " A"},
    {13, 28, COLOUR_BOX, "IB  ="_cp437, " A"},
    {13, 55, COLOUR_BOX, "IC  ="_cp437, " A"},
    {14, 5, COLOUR_HIGHLIGHT, "rc ="_cp437, ohms},
    {14, 28, COLOUR_HIGHLIGHT, "re ="_cp437, ohms},
    {14, 55, COLOUR_HIGHLIGHT, "Av ="_cp437, ""},
    {15, 5, COLOUR_HIGHLIGHT, "Zin AC ="_cp437, ohms},
    {15, 28, COLOUR_HIGHLIGHT, "Zin DC ="_cp437, ohms},
    {15, 55, COLOUR_HIGHLIGHT, "Zout   ="_cp437, ohms},
    {18, 5, COLOUR_TEXT, "Pin = "_cp437, " W"},
    {18, 28, COLOUR_TEXT, "Pout = "_cp437, " W"},
    {18, 55, COLOUR_TEXT, "Pgain = "_cp437, ""},
    {19, 5, COLOUR_BOX, "Fc1 ="_cp437, " Hz"},
    {19, 30, COLOUR_BOX, "Fc2 ="_cp437, " Hz"},
    {19, 55, COLOUR_BOX, "Fc3 ="_cp437, " Hz"},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(divider_bias_lines) == BIAS_LINE_COUNT);

const solver::FormulaScreen divider_bias_screen{
    .description = divider_bias_description,
    .info_box = &divider_bias_info_box,
    .hint = "Press F1 for schematic."_cp437,
    .hint_colour = COLOUR_HIGHLIGHT,
    .hint_once = true,
    .prompts = divider_bias_prompts,
    .clear_after_inputs = &prompts_area,
    .compute = divider_bias_formulas,
    .results = divider_bias_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// The inputs by their echo lines.
constexpr int echoed[] = {
    BIAS_R1, BIAS_R2, BIAS_RC,  BIAS_RE1, BIAS_RE2, BIAS_RS,
    BIAS_RL, BIAS_VS, BIAS_VCC, BIAS_C1,  BIAS_C2,  BIAS_C3,
};

// The reciprocal of the summed reciprocals: 10000 and 40000 give 1 / (0.0001 + 0.000025) = 8000.
// All three divisions go through quotient_or_missing, so a zero operand never meets a bare
// division here.
double parallel(double a, double b) {
    return quotient_or_missing(1, quotient_or_missing(1, a) + quotient_or_missing(1, b));
}

}  // namespace

void divider_bias_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    for (int line = 0; line < static_cast<int>(std::size(echoed)); ++line)
        sheet.put(line, in[echoed[line]]);

    double r1 = in[BIAS_R1], r2 = in[BIAS_R2], rc = in[BIAS_RC], re1 = in[BIAS_RE1],
           re2 = in[BIAS_RE2], rs = in[BIAS_RS], rl = in[BIAS_RL], c1 = in[BIAS_C1],
           c2 = in[BIAS_C2], c3 = in[BIAS_C3], vs = in[BIAS_VS], vcc = in[BIAS_VCC],
           hfe = in[BIAS_HFE];

    // The operating point: R2 loaded by the emitter resistance as the base sees it.
    double emitter_dc = hfe * (re1 + re2);
    // R2 in parallel with emitter_dc. With R2 = 10k, RE1 + RE2 = 1k and hfe = 100 this is 10k
    // beside 100k, about 9091 ohms; with R1 = 47k and VCC = 12 V, VB is then about 1.94 V and VE
    // 1.24 V.
    double rb = quotient_or_missing(r2 * emitter_dc, emitter_dc + r2);
    double vb = quotient_or_missing(rb, rb + r1) * vcc;
    double ve = vb - base_emitter_drop;
    double ie = quotient_or_missing(ve, re1 + re2);
    // Dividing by hfe rather than hfe + 1 agrees with emitter_dc, which also scales by plain hfe.
    // IC is then the rest of IE, so the three currents add up.
    double ib = quotient_or_missing(ie, hfe);
    double ic = ie - ib;
    double vrc = ic * rc;
    double vc = vcc - vrc;
    sheet.put(BIAS_LINE_VB, vb);
    sheet.put(BIAS_LINE_VE, ve);
    sheet.put(BIAS_LINE_VC, vc);
    sheet.put(BIAS_LINE_VRC, vrc);
    sheet.put(BIAS_LINE_VCE, vc - ve);
    sheet.text(BIAS_LINE_VBE);
    sheet.put(BIAS_LINE_IE, ie);
    sheet.put(BIAS_LINE_IB, ib);
    sheet.put(BIAS_LINE_IC, ic);

    double rc_ac = parallel(rc, rl);
    double re_ac = quotient_or_missing(thermal_voltage, ie);
    // For a nonzero hfe this reduces to -(RC || RL) / (RE1 + re); RE2 is absent because C2
    // bypasses it for the signal. RC = 4.7k, RL = 10k, RE1 = 100 and re = 20.9 give about -26.4,
    // the minus sign marking the inversion.
    double av = quotient_or_missing(-hfe * rl * rc, (hfe * re1 + hfe * re_ac) * (rc + rl));
    // The supply counts as ground for the signal, so R1 and R2 appear in parallel at the base.
    double rth = parallel(r1, r2);
    double zin_ac = parallel(rth, hfe * (re_ac + re1));
    sheet.put(BIAS_LINE_AC_RC, rc_ac);
    sheet.put(BIAS_LINE_AC_RE, re_ac);
    sheet.put(BIAS_LINE_AV, av);
    sheet.put(BIAS_LINE_ZIN_AC, zin_ac);
    // Differs from the AC value only by RE2, which C2 no longer bypasses at DC.
    sheet.put(BIAS_LINE_ZIN_DC, parallel(rth, hfe * (re_ac + re1 + re2)));
    sheet.put(BIAS_LINE_ZOUT, rc);

    // The source voltage is an rms value, so a mean power is V²/R; the gain
    // is the stage's own and holds for any signal, none included.
    double vout = av * vs;
    sheet.put(BIAS_LINE_PIN, quotient_or_missing(vs * vs, zin_ac));
    sheet.put(BIAS_LINE_POUT, quotient_or_missing(vout * vout, rl));
    sheet.put(BIAS_LINE_PGAIN, quotient_or_missing(av * av * zin_ac, rl));

    // C2 bypasses RE2 against what the emitter sees above it: RE1, re and the
    // source side of the base divided down by hfe.
    double base_side = quotient_or_missing(rs * rth, rs + rth);
    double above = re1 + re_ac + quotient_or_missing(base_side, hfe);
    // The resistance C2 works against. With RE2 = 900, RE1 = 100, re = 20.9 and a base side of 559
    // ohms over hfe 100, above is about 126.5 and the result 110.9 ohms; 100 µF then gives Fc2
    // near 14.4 Hz.
    double bypassed = quotient_or_missing(re2 * above, re2 + above);
    sheet.put(BIAS_LINE_FC1, quotient_or_missing(1, (c1 * two_pi) * (zin_ac + rs)));
    sheet.put(BIAS_LINE_FC2, quotient_or_missing(1, (c2 * two_pi) * bypassed));
    // C3 charges through RC and RL in series: 4.7k + 10k with 1 µF gives about 10.8 Hz.
    sheet.put(BIAS_LINE_FC3, quotient_or_missing(1, (c3 * two_pi) * (rc + rl)));
}

void analyse_divider_bias() { solver::run_formula_screen(divider_bias_screen); }

}  // namespace circlet
