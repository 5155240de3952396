/*
 * Analyses a parallel and a series circuit of resistor, coil and capacitor at one frequency, and
 * finds a series circuit's phase shift from reactances already known. As on the other screens, a
 * table joins prompts, formulas and result lines, and the formulas write to lines by enum number
 * through a ResultSheet. The parallel case adds admittances and the series case adds reactances,
 * since the branches share a voltage and the series parts a current. Phases pass through one
 * helper that fills a radians line and the degrees line after it. A frequency of 0 can leave a
 * quotient missing, and that carries on into the values built on it.
 */
#include "circlet/screens/rcl_circuits.h"

#include <cmath>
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

const char* const ohms = " Ω"_cp437;

// ---- Parallel RCL circuit ------------------------------------------------------------

const char* const parallel_rcl_info[] = {
    "This function calculates the following circuit."_cp437,
    ""_cp437,
    "      ----------------------------"_cp437,
    "      |       |        |         |"_cp437,
    "      |       |        |         |"_cp437,
    "      V(t)     R1      C1        L1"_cp437,
    "      |       |        |         |"_cp437,
    "      |       |        |         |"_cp437,
    "      ----------------------------"_cp437,
    ""_cp437,
    " Where V(t) is a simple in phase Sine wave forcing"_cp437,
    " function, R1 = Resistor 1, C1 = Capacitor 1,"_cp437,
    " L1 = Induction 1"_cp437,
    ""_cp437,
    "Phase shifts of both current and impedance and considered"_cp437,
    "and revealed."_cp437,
    "end"_cp437,
};
const solver::InfoBox parallel_rcl_info_box{"Parallel RLC Schematic"_cp437, parallel_rcl_info, 5};

const solver::TextLine parallel_rcl_description[] = {
    {5, 5, COLOUR_BOX, "Calculations of current through each component in a"_cp437},
    {6, 5, COLOUR_BOX, "parallel RCL circuit using Phasers and time domain analysis."_cp437},
    {7, 6, COLOUR_BOX, "It ASSUMES the initial values are all zero."_cp437},
};

// The hint is cleared once the first input is in: F1 leaves from there on.
const solver::Prompt parallel_rcl_prompts[] = {
    {.row = 9,
     .col = 3,
     .label = "Enter Capacitance in Farads  :"_cp437,
     .unit = " F",
     .variable = PAR_C},
    {.row = 10,
     .col = 3,
     .label = "Enter Inductance in Henries  :"_cp437,
     .unit = " H",
     .variable = PAR_L,
     .clear_message_before = true},
    {.row = 11,
     .col = 3,
     .label = "Enter R in Ohms              :"_cp437,
     .unit = ohms,
     .variable = PAR_R},
    {.row = 12,
     .col = 3,
     .label = "Enter Frequency in Hertz     :"_cp437,
     .unit = " Hertz",
     .variable = PAR_F},
    {.row = 13,
     .col = 3,
     .label = "Enter Vpeak    A*sin(wt)=A   :"_cp437,
     .unit = " V",
     .variable = PAR_VP},
};

// The formulas reach these by number, so the order is fixed. Each phase in radians must be
// followed directly by its degrees, because show_phase writes to the given line and to the next
// one.
const solver::ResultLine parallel_rcl_lines[] = {
    {15, 3, COLOUR_BOX, "Current               ="_cp437, " A"},
    {16, 3, COLOUR_BOX, "Current Phase Angle   ="_cp437, " rads"},
    {16, 45, COLOUR_BOX, "Phase Angle ="_cp437, "deg"},
    {17, 3, COLOUR_TEXT, "Impedance total       ="_cp437, ohms},
    {18, 3, COLOUR_TEXT, "Impedance Phase Angle ="_cp437, " rads"},
    {18, 45, COLOUR_TEXT, "Phase Angle ="_cp437, " deg"},
    {19, 3, COLOUR_BOX, "Ic ="_cp437, " A @ +90°"_cp437},
    {19, 45, COLOUR_BOX, "Il ="_cp437, " A @ -90°"_cp437},
    {20, 3, COLOUR_BOX, "Ir ="_cp437, " A"},
    {21, 3, COLOUR_TEXT, "Xc ="_cp437, ohms},
    {21, 45, COLOUR_TEXT, "Xl ="_cp437, ohms},
};
// This guards the number of lines only; a degrees entry moved away from its radians entry would
// still compile.
static_assert(std::size(parallel_rcl_lines) == PAR_LINE_COUNT);

const solver::FormulaScreen parallel_rcl_screen{
    .description = parallel_rcl_description,
    .info_box = &parallel_rcl_info_box,
    .hint = "Press F1 for schematic."_cp437,
    .hint_colour = COLOUR_HIGHLIGHT,
    .hint_once = true,
    .prompts = parallel_rcl_prompts,
    .help = solver::HELP_INFO_FIRST,
    .compute = parallel_rcl_formulas,
    .results = parallel_rcl_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// ---- Series RCL circuit --------------------------------------------------------------

const char* const series_rcl_info[] = {
    "This selection calculates the phase shift in a series"_cp437,
    "reactive circuit which will be negative if the capacitor"_cp437,
    "has a larger reactance than the inductor."_cp437,
    ""_cp437,
    "XL is represented on the positive j (or y) axis and the"_cp437,
    "XC is represented on the negative -j (or -y) axis."_cp437,
    ""_cp437,
    "The Σ or sum of the voltage drops add using the vector"_cp437,
    "sum or PHASER sum. V total = sqrt(VR^2+(VC-VL)^2)"_cp437,
    "This selection allows you to put in the capacitance value,"_cp437,
    "and inductance value."_cp437,
    "XL is then calculated using : XL = 2*π*f*L"_cp437,
    "XC is calculated using : XC = 1/2*π*f*C"_cp437,
    "end"_cp437,
};
const solver::InfoBox series_rcl_info_box{"Series Reactive Circuit"_cp437, series_rcl_info, 6};

const solver::TextLine series_rcl_description[] = {
    {5, 5, COLOUR_BOX, "Calculation of phase shift, current, and voltage drops"_cp437},
    {6, 5, COLOUR_BOX, "in a series reactive circuit using C,L,R and frequency."_cp437},
};

const solver::Prompt series_rcl_prompts[] = {
    {.row = 8,
     .col = 5,
     .label = "Enter Capacitance  (Farads)    :"_cp437,
     .unit = " F",
     .variable = SER_C},
    {.row = 9,
     .col = 5,
     .label = "Enter Inductance   (Henries)   :"_cp437,
     .unit = " H",
     .variable = SER_L},
    {.row = 10,
     .col = 5,
     .label = "Enter R            (ohms)      :"_cp437,
     .unit = ohms,
     .variable = SER_R},
    {.row = 11,
     .col = 5,
     .label = "Enter Frequency    (Hertz)     :"_cp437,
     .unit = " Hz",
     .variable = SER_F},
    {.row = 12,
     .col = 5,
     .label = "Enter Voltage in   (Vrms)      :"_cp437,
     .unit = " Vrms",
     .variable = SER_V},
};

// The two phase lines have to stay next to each other here too. Vc and Xc remain empty for a
// circuit without a capacitor, so their cells hold nothing else.
const solver::ResultLine series_rcl_lines[] = {
    {14, 5, COLOUR_BOX, "Phase shift in rads    ="_cp437, " rads"},
    {15, 5, COLOUR_BOX, "Phase shift in degrees ="_cp437, " degrees"},
    {16, 5, COLOUR_BOX, "Impedance    ="_cp437, ohms},
    {17, 5, COLOUR_BOX, "Current      ="_cp437, " A"},
    {18, 5, COLOUR_BOX, "Vc   ="_cp437, " V"},
    {19, 5, COLOUR_BOX, "Vl   ="_cp437, " V"},
    {20, 5, COLOUR_BOX, "Vr   ="_cp437, " V"},
    {18, 45, COLOUR_TEXT, "Xc  ="_cp437, ohms},
    {19, 45, COLOUR_TEXT, "Xl  ="_cp437, ohms},
};
static_assert(std::size(series_rcl_lines) == SER_LINE_COUNT);

const solver::FormulaScreen series_rcl_screen{
    .description = series_rcl_description,
    .info_box = &series_rcl_info_box,
    .hint = "Press F1 for more information."_cp437,
    .hint_once = true,
    .prompts = series_rcl_prompts,
    .clear_message_after_inputs = true,
    .compute = series_rcl_formulas,
    .results = series_rcl_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// ---- Series circuit shift ------------------------------------------------------------

const solver::TextLine phase_shift_description[] = {
    {5, 5, COLOUR_BOX, "Calculation of the phase shift in a series circuit"_cp437},
    {6, 5, COLOUR_BOX, "with an capacitor, resistor and inductor."_cp437},
    {7, 5, COLOUR_BOX, "The formula is:   arctan((Xl-Xc)/R)"_cp437},
};

const solver::Prompt phase_shift_prompts[] = {
    {.row = 9, .col = 5, .label = "Enter Xc (ohms)   :"_cp437, .unit = ohms, .variable = SHIFT_XC},
    {.row = 10, .col = 5, .label = "Enter Xl (ohms)   :"_cp437, .unit = ohms, .variable = SHIFT_XL},
    {.row = 11, .col = 5, .label = "Enter R  (ohms)   :"_cp437, .unit = ohms, .variable = SHIFT_R},
};

const solver::ResultLine phase_shift_lines[] = {
    {13, 5, COLOUR_TEXT, "Phase shift in rads    ="_cp437, " rads"},
    {14, 5, COLOUR_TEXT, "Phase shift in degrees ="_cp437, " degrees"},
};
static_assert(std::size(phase_shift_lines) == SHIFT_LINE_COUNT);

const solver::FormulaScreen phase_shift_screen{
    .description = phase_shift_description,
    .prompts = phase_shift_prompts,
    .compute = phase_shift_formulas,
    .results = phase_shift_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

// The phase of a series circuit from its net reactance XL - Xc; without
// resistance it is a quarter turn, and a net reactance of 0 counts as
// capacitive.
double series_phase(double reactance, double r) {
    // Without this test a NaN reactance and no resistance would fall through to the last line,
    // where the comparison is false, and come out as a capacitive quarter turn.
    if (std::isnan(reactance)) return missing;
    // A net reactance of 30 Ω with 30 Ω of resistance gives atan(1), about 0.785 rad or 45°; more
    // capacitive than inductive reactance makes the angle negative.
    if (r != 0) return std::atan(reactance / r);
    return reactance > 0 ? half_pi : -half_pi;
}

// The caller passes the radians line; the degrees line is taken to be the one after it.
void show_phase(ResultSheet& sheet, int line, double phase) {
    sheet.put(line, phase);
    sheet.put(line + 1, degrees(phase));
}

}  // namespace

// Finds each branch's current from the common voltage, then the total from the in-phase part and
// the net out-of-phase part. The source voltage is a peak value, so the currents are peak values
// as well.
void parallel_rcl_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    double c = in[PAR_C], l = in[PAR_L], r = in[PAR_R], f = in[PAR_F], vp = in[PAR_VP];
    // The typed frequency is in hertz, while the reactances need the angular frequency in radians
    // per second.
    double w = f * two_pi;
    // A component entered as 0 is not in the circuit: its branch carries
    // nothing and it has no reactance.  The susceptances wC and 1/XL add.
    double xc = 0, xl = 0, bc = 0, bl = 0, ic = 0, il = 0, ir = 0;
    // The coil has to be tested by its own value, not by its reactance: at a frequency of 0 a coil
    // that is present has a reactance of 0, and its susceptance and current are then missing
    // rather than 0.
    if (l != 0) {
        xl = w * l;
        bl = quotient_or_missing(1, xl);
        il = quotient_or_missing(vp, xl);
    }
    // At a frequency of 0 the capacitor behaves the other way round from the coil: its reactance
    // is missing, but its susceptance and current are a true 0. That is why the current is taken
    // from the susceptance and not by dividing by xc.
    if (c != 0) {
        xc = quotient_or_missing(1, w * c);
        bc = w * c;
        ic = vp * bc;
    }
    if (r != 0) ir = vp / r;
    // Conductance and net susceptance are the two sides of the admittance triangle; b is positive
    // when the capacitor outweighs the coil. With R 10, Xc 5 and Xl 10 they are 0.1 and 0.2 - 0.1
    // = 0.1.
    double g = r != 0 ? 1 / r : 0, b = bc - bl;

    // The current leads the source by the admittance's angle; the impedance
    // is its inverse, so its angle is the same reversed (0 - x: no -0 shown).
    double current_phase = missing;
    // The arctangent needs a conductance to divide by. Without a resistor the angle is a full
    // quarter turn whose sign follows b, with 0 counted as leading; a NaN b leaves the phase
    // missing instead of choosing a side.
    if (g != 0)
        current_phase = std::atan(b / g);
    else if (!std::isnan(b))
        current_phase = b >= 0 ? half_pi : -half_pi;

    // The capacitor's and the coil's currents are half a turn apart, so they subtract before being
    // squared with the resistor's. In the example 10 V drives 1 A, 2 A and 1 A through R, C and L,
    // and the total is √(1 + 1), about 1.414 A at 45°.
    sheet.put(PAR_LINE_I, std::sqrt(ir * ir + (ic - il) * (ic - il)));
    show_phase(sheet, PAR_LINE_I_PHASE, current_phase);
    // The same numbers give 1/√0.02, about 7.07 Ω, which agrees with 10 V over 1.414 A. With no
    // component entered the admittance is 0 and there is no impedance to give.
    sheet.put(PAR_LINE_Z, quotient_or_missing(1, std::sqrt(g * g + b * b)));
    show_phase(sheet, PAR_LINE_Z_PHASE, 0 - current_phase);
    sheet.put(PAR_LINE_IC, ic);
    sheet.put(PAR_LINE_IL, il);
    sheet.put(PAR_LINE_IR, ir);
    // A component that is not there has a current of 0 worth showing, but its 0 reactance would
    // read as a short circuit, so that line is left out.
    if (c != 0) sheet.put(PAR_LINE_XC, xc);
    if (l != 0) sheet.put(PAR_LINE_XL, xl);
}

// Finds the impedance from resistance and net reactance, gets the one current that flows through
// all parts, and multiplies it back to the separate voltages. The source voltage is an rms value,
// and so are the current and the drops.
void series_rcl_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    double c = in[SER_C], l = in[SER_L], r = in[SER_R], f = in[SER_F], v = in[SER_V];
    double w = f * two_pi;
    double xl = w * l;
    // A capacitor entered as 0 is not in the circuit: it adds no reactance.
    double xc = c != 0 ? quotient_or_missing(1, w * c) : 0;
    // The capacitor's reactance works against the coil's, so the sign of x tells which one governs
    // and is passed on to series_phase. Squaring removes it from the impedance.
    double x = xl - xc;
    double z = std::sqrt(r * r + x * x);
    // With R 30, Xl 70, Xc 30 and 100 V, x is 40, z is 50 and the current 2 A. With no resistance,
    // and reactances that cancel exactly, z is 0 and the current is missing.
    double i = quotient_or_missing(v, z);
    show_phase(sheet, SER_LINE_PHASE, series_phase(x, r));
    sheet.put(SER_LINE_Z, z);
    sheet.put(SER_LINE_I, i);
    // In the same example Vc is 60 V, Vl 140 V and Vr 60 V. They don't add up to the source
    // directly, but √(60² + (140 - 60)²) gives back the 100 V. A drop may therefore be larger than
    // the source.
    if (c != 0) sheet.put(SER_LINE_VC, i * xc);
    sheet.put(SER_LINE_VL, i * xl);
    sheet.put(SER_LINE_VR, i * r);
    if (c != 0) sheet.put(SER_LINE_XC, xc);
    // A coil entered as 0 still gets its lines, unlike a missing capacitor, since a reactance of 0
    // is exactly what it adds to the chain.
    sheet.put(SER_LINE_XL, xl);
}

void phase_shift_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    // The reactances are taken as typed, without a frequency; an Xc of 0 simply subtracts nothing.
    // The coil's comes first in the difference, so a positive result means an inductive circuit,
    // as in series_rcl_formulas.
    show_phase(sheet, SHIFT_LINE_PHASE, series_phase(in[SHIFT_XL] - in[SHIFT_XC], in[SHIFT_R]));
}

void solve_parallel_rcl() { solver::run_formula_screen(parallel_rcl_screen); }
void solve_series_rcl() { solver::run_formula_screen(series_rcl_screen); }
void solve_phase_shift() { solver::run_formula_screen(phase_shift_screen); }

}  // namespace circlet
