/*
 * Works out a JFET stage's operating point and solves the square-law curve for one chosen
 * variable, each as a screen described by tables. A screen table joins prompts, a formula function
 * and result lines: a prompt names a slot in the input array, the formula reads the slots and
 * fills lines by number, and the line table gives each number its place and label. Prompts,
 * formulas and lines therefore have to agree with the enums of the header. The formula functions
 * keep no state between calls and write only to the Results they are given, and both rely on the
 * same cut-off test.
 */
#include "circlet/screens/jfet.h"

#include <cmath>
#include <iterator>

#include "circlet/screens/result_sheet.h"
#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "screenlib/utilities.h"

namespace circlet {

using namespace pc::literals;
using namespace circuit;
using solver::COLOUR_BOX;
using solver::COLOUR_ERROR;
using solver::COLOUR_HIGHLIGHT;
using solver::COLOUR_TEXT;

namespace {

const char* const ohms = " Ω"_cp437;
const char* const mhos = " mhos"_cp437;

// A value that is no real number (the root of a negative) is left out.
void put_real(solver::Results& out, int line, double value) {
    // Only NaN is dropped, so a real 0, such as the current of a pinched-off channel, still gets
    // its line.
    if (!std::isnan(value)) out.lines[line] = solver::shown(value);
}

// ---- General solution ----------------------------------------------------------------

const char* const jfet_bias_info[] = {
    "Solving JFET circuits for an unknown VGS and ID require a little"_cp437,
    "manipulation. This function solves for ID and VGS given (RD) drain"_cp437,
    "resistance, (RS) source resistor, and a variable VG voltage that"_cp437,
    "can be removed by entering zero. You can also remove the source"_cp437,
    "or drain resistor by simply entering zero for their value. This"_cp437,
    "allows more flexability in solving many type of JFET amplifier"_cp437,
    "circuits. The standard formula is used and a solution is resolved"_cp437,
    "                          by employing the quadratic formula."_cp437,
    "             VDD"_cp437,
    "             | "_cp437,
    "             RD"_cp437,
    "             |            ID = IDSS(1 - |vgs/vp|)^2"_cp437,
    "     Vg ___|-- "_cp437,
    "           |-- "_cp437,
    "             | "_cp437,
    "             RS"_cp437,
    "             | "_cp437,
    "             gnd"_cp437,
    ""_cp437,
    "end"_cp437,
};
const solver::InfoBox jfet_bias_info_box{"JFET General Solution"_cp437, jfet_bias_info, 1};

const solver::TextLine jfet_bias_description[] = {
    {5, solver::CENTRED, COLOUR_HIGHLIGHT,
     "█ JFET General Solution for unknown VGS and ID █"_cp437},
};

constexpr solver::Prompt bias_prompt(int row, const char* label, const char* unit, int variable) {
    return {.row = row, .col = 10, .label = label, .unit = unit, .variable = variable};
}

// The first label says drain current, but the value goes into the IDSS slot: it is the current at
// VGS = 0, not the ID that the screen works out.
const solver::Prompt jfet_bias_prompts[] = {
    bias_prompt(7, "Enter Drain Current in Amps  :"_cp437, " A", JFET_IDSS),
    bias_prompt(8, "Enter RS in ohms             :"_cp437, ohms, JFET_RS),
    bias_prompt(9, "Enter VGS(off) in Volts      :"_cp437, " V", JFET_VP),
    bias_prompt(10, "Enter VG in Volts            :"_cp437, " V", JFET_VG),
    bias_prompt(11, "Enter RD in ohms             :"_cp437, ohms, JFET_RD),
    bias_prompt(12, "Enter VDD in volts           :"_cp437, " V", JFET_VDD),
};

// Entries stand in JfetBiasLine order, because the formulas address them by that enum; gm and gmo
// share row 18 in two columns.
const solver::ResultLine jfet_bias_lines[] = {
    {13, 10, COLOUR_BOX, "ID :"_cp437, " A"},  {14, 10, COLOUR_BOX, "VDS:"_cp437, " V"},
    {15, 10, COLOUR_BOX, "VRS :"_cp437, " V"}, {16, 10, COLOUR_BOX, "VGS :"_cp437, " V"},
    {17, 10, COLOUR_BOX, "VRD :"_cp437, " V"}, {18, 10, COLOUR_BOX, "gm  :"_cp437, mhos},
    {18, 40, COLOUR_BOX, "gmo :"_cp437, mhos},
};
// This catches a line added or dropped on one side only; two swapped entries of the table would
// still compile.
static_assert(std::size(jfet_bias_lines) == JFET_LINE_COUNT);

// Without IDSS or VGS(off) there are no results, only this on the message line.
void tell_undefined(const double* in, int, const solver::Results&) {
    // The same test makes jfet_bias_formulas return without filling a line, so the message and the
    // results exclude each other.
    if (jfet_bias_defined(in)) return;
    screenlib::show_message("Unable to calculate, zero for either Idss or Vgs(off)."_cp437,
                            screenlib::text_colour, 1);
    screenlib::show_message("", screenlib::text_colour, 0);
}

const solver::FormulaScreen jfet_bias_screen{
    .description = jfet_bias_description,
    .info_box = &jfet_bias_info_box,
    .prompts = jfet_bias_prompts,
    .clear_message_after_inputs = true,
    .compute = jfet_bias_formulas,
    .results = jfet_bias_lines,
    .draw_results = tell_undefined,
};

// ---- Transconductance curve ----------------------------------------------------------

const char* const jfet_curve_info[] = {
    "JFET characteristic curve solutions using standard formula"_cp437,
    ""_cp437,
    "This selection solves for any variable in the equation:"_cp437,
    "           ID = IDSS*(1-VGS/VGS(off))^2"_cp437,
    "where :IDSS = Drain current at VGS = 0 volts."_cp437,
    "       ID   = Drain current at VGS = VGS."_cp437,
    "       VGS(off) = VGS when ID ≈ 0."_cp437,
    ""_cp437,
    "The result of plotting all the ID values is the"_cp437,
    "JFET transconductance curve."_cp437,
    ""_cp437,
    "This selection also calculates the gm which is slope of"_cp437,
    "the curve when delta ID/delta VGS for a given ID & Vgs"_cp437,
    "value and the gmo which is the slope of the curve when"_cp437,
    "Vgs = 0."_cp437,
    "end"_cp437,
};
// The box stands at row 6 over the menu, at row 3 over the inputs.
const solver::InfoBox jfet_curve_info_box{"Transconductance Curve"_cp437, jfet_curve_info, 6};
constexpr int curve_info_row_at_inputs = 3;

const solver::TextLine jfet_curve_description[] = {
    {5, 10, COLOUR_BOX, "JFET Transconductance Curve."_cp437},
    {6, 10, COLOUR_BOX, "Formula used :Id = Idss(1-Vgs/Vgs(off))²"_cp437},
};

constexpr solver::SolveChoice jfet_curve_solve_items[] = {
    {"ID"_cp437, "SOLVE FOR ID"_cp437, 6, 53, CURVE_ID},
    {"IDSS"_cp437, "SOLVE FOR IDSS"_cp437, 6, 49, CURVE_IDSS},
    {"VGS"_cp437, "SOLVE FOR VGS"_cp437, 6, 50, CURVE_VGS},
    {"VGS(off)"_cp437, "SOLVE FOR VGS(off)"_cp437, 6, 47, CURVE_VP},
};
// The choice number is a place in this list counted from 1, so a fifth item would be a choice the
// formulas turn away.
static_assert(std::size(jfet_curve_solve_items) == CURVE_CHOICES);  // no exit item
// These four checks tie each choice number to the variable its item solves for.
// jfet_curve_formulas finds both the variable and its result line from the choice number alone, so
// a reordered menu has to fail here.
static_assert(solver::solves_for(jfet_curve_solve_items, CURVE_SOLVE_ID, CURVE_ID));
static_assert(solver::solves_for(jfet_curve_solve_items, CURVE_SOLVE_IDSS, CURVE_IDSS));
static_assert(solver::solves_for(jfet_curve_solve_items, CURVE_SOLVE_VGS, CURVE_VGS));
static_assert(solver::solves_for(jfet_curve_solve_items, CURVE_SOLVE_VP, CURVE_VP));
// No exit item: Esc leaves.
const solver::SolveMenu jfet_curve_menu{
    .row = 5,
    .col = 54,
    .title = "Solve",
    .choices = jfet_curve_solve_items,
    .clear = {5, 54, 9, 78},
    .help_forgets_choice = true,
};

constexpr solver::Prompt curve_prompt(int row, const char* label, const char* unit, int variable) {
    return {.row = row,
            .col = 10,
            .label = label,
            .unit = unit,
            .variable = variable,
            .info_row = curve_info_row_at_inputs};
}

const solver::Prompt jfet_curve_prompts[] = {
    curve_prompt(9, "Drain Current in Amps      :"_cp437, " A", CURVE_ID),
    curve_prompt(10, "Enter IDSS in Amps         :"_cp437, " A", CURVE_IDSS),
    curve_prompt(11, "Enter VGS in volts         :"_cp437, " V", CURVE_VGS),
    curve_prompt(12, "Enter VGS(off) in volts    :"_cp437, " V", CURVE_VP),
};

// The four answers and the two messages share row 14, which works because a run fills at most one
// of them: a message line is set just before an early return, an answer only after both tests have
// passed.
const solver::ResultLine jfet_curve_lines[] = {
    {14, 10, COLOUR_BOX, "Id :"_cp437, " amps"},
    {14, 10, COLOUR_TEXT, "Idss :"_cp437, " amps"},
    {14, 10, COLOUR_TEXT, "Voltage (Gate Source)  VGS :"_cp437, " volts"},
    {14, 10, COLOUR_TEXT, "VGS(off) :"_cp437, " volts"},
    {16, 10, COLOUR_BOX, "gm  :"_cp437, mhos},
    {17, 10, COLOUR_BOX, "gmo :"_cp437, mhos},
    {14, 10, COLOUR_ERROR, "At or past VGS(off) no IDSS gives a current."_cp437, "",
     solver::LINE_TEXT},
    {14, 10, COLOUR_ERROR, "ID and IDSS of opposite signs: no real solution."_cp437, "",
     solver::LINE_TEXT},
};
static_assert(std::size(jfet_curve_lines) == CURVE_LINE_COUNT);

const solver::FormulaScreen jfet_curve_screen{
    .description = jfet_curve_description,
    .info_box = &jfet_curve_info_box,
    .solve = &jfet_curve_menu,
    .prompts = jfet_curve_prompts,
    .clear_message_after_inputs = true,
    .compute = jfet_curve_formulas,
    .results = jfet_curve_lines,
};

}  // namespace

// Both values are divisors in the bias formulas: VGS(off) in gmo and in the gate-voltage case,
// IDSS in the quadratic and in gm.
bool jfet_bias_defined(const double* in) { return in[JFET_VP] != 0 && in[JFET_IDSS] != 0; }

// Chooses one of three cases by RS and VG to get ID and the drop across RD, then derives the other
// voltages and both slopes from those in the same way for each case.
void jfet_bias_formulas(const double* in, int, solver::Results& out) {
    if (!jfet_bias_defined(in)) return;
    // VGS(off) and VG are taken by their size whatever the sign typed.
    double idss = in[JFET_IDSS], rs = in[JFET_RS], vp = std::fabs(in[JFET_VP]),
           vg = std::fabs(in[JFET_VG]), rd = in[JFET_RD], vdd = in[JFET_VDD];

    double id, vrd;
    if (rs > 0) {
        // Self bias, the gate voltage lifting the gate: VGS = VG - RS·ID in
        // the square law gives a quadratic in ID.  The smaller root is the one
        // above cut-off; no real root leaves every current out.
        double a = rs * rs;
        // With VP and VG as sizes, ID = IDSS·(1 - (RS·ID - VG)/VP)² multiplied by VP²/IDSS becomes
        // ID·VP²/IDSS = (VP + VG - RS·ID)², and collecting the powers of ID gives a, b and c. For
        // IDSS 0.008, VP 4, RS 1000 and VG 0 they are 1000000, -10000 and 16.
        double c = (vp + vg) * (vp + vg);
        double b = -(2 * (vp + vg) * rs + vp * vp / idss);
        double larger = 0, smaller = 0;
        // In that example the roots are 0.002 and 0.008 A. The larger would drop 8 V across RS,
        // past the 4 V cut-off, while the smaller gives VGS = -2 V, where the square law returns
        // the same 0.002 A. Without a real root the NaN spreads to each value computed from ID,
        // and only gmo is left to show.
        id = screenlib::solve_quadratic(a, b, c, &larger, &smaller) == 0 ? smaller : missing;
        vrd = rd * id;
    } else if (rs == 0 && vg == 0) {
        // Zero bias: IDSS flows unless the drain resistor alone would take
        // more than the supply.
        id = idss;
        vrd = rd * id;
        // The test for RD keeps the division below from a zero divisor, which a negative supply
        // would otherwise reach, as a drop of 0 is above it. With IDSS 0.01, RD 2000 and VDD 12
        // the drop would be 20 V, so it is held at 12 V and ID becomes 0.006 A.
        if (rd != 0 && vrd > vdd) {
            vrd = vdd;
            id = vdd / rd;
        }
    } else {
        // The gate voltage is a reverse bias.  At or past VGS(off) the channel
        // is pinched off; the square law would have the current rise again.
        double k = 1 - vg / vp;
        // For VG 5 and VP 4, k is -0.25 and its square would give a false 0.0625 of IDSS; the
        // cut-off test makes that 0.
        id = jfet_past_cut_off(vg, vp) ? 0.0 : idss * k * k;
        vrd = rd * id;
    }
    double vrs = rs * id;
    double vds = vdd - vrd - vrs;
    double gmo = 2 * idss / vp;
    // Since ID/IDSS is the square of 1 - |VGS|/VP, its root scales gmo down to the slope at the
    // operating point: 0.004 mhos at a quarter of IDSS gives 0.002. It is NaN, and so left out,
    // when ID and IDSS have opposite signs.
    double gm = gmo * std::sqrt(id / idss);

    put_real(out, JFET_LINE_ID, id);
    put_real(out, JFET_LINE_VDS, vds);
    // Without a source resistor there is no drop to report, and the VGS line is left out with it.
    if (rs > 0) {
        put_real(out, JFET_LINE_VRS, vrs);
        put_real(out, JFET_LINE_VGS, vg - vrs);
    }
    if (rd > 0) put_real(out, JFET_LINE_VRD, vrd);
    put_real(out, JFET_LINE_GM, gm);
    put_real(out, JFET_LINE_GMO, gmo);
    // The closing value must be a number, so a missing current is handed on as 0 although its line
    // stays empty.
    out.closing = std::isnan(id) ? 0.0 : id;
}

bool jfet_past_cut_off(double vgs, double vp) { return vp != 0 && vgs / vp >= 1; }

// Rejects the two cases without a real answer, solves the square law for the chosen variable, then
// takes the slopes from the completed set of four values. Unlike the bias formulas it keeps the
// signs as typed.
void jfet_curve_formulas(const double* in, int choice, solver::Results& out) {
    // The choice becomes an array index further down, so a number outside 1 to 4 has to leave
    // here, with the results untouched.
    if (choice < CURVE_SOLVE_ID || choice > CURVE_CHOICES) return;
    // A working copy in JfetCurveInput order. The answer is written into it through its index, and
    // the named references then see the solved value when the slopes are taken.
    double v[4] = {in[CURVE_ID], in[CURVE_IDSS], in[CURVE_VGS], in[CURVE_VP]};
    double& id = v[CURVE_ID];
    double& idss = v[CURVE_IDSS];
    double& vgs = v[CURVE_VGS];
    double& vp = v[CURVE_VP];

    // At or past VGS(off) no current flows, whatever IDSS: there is none to
    // solve for.
    if (choice == CURVE_SOLVE_IDSS && jfet_past_cut_off(vgs, vp)) {
        // The line is text only, so the 0 just marks it as present.
        out.lines[CURVE_LINE_NO_IDSS] = solver::shown(0.0);
        return;
    }

    // A drain current against the sign of IDSS has no real gate voltage:
    // the message instead of the variable, no slope, and the closing 0.
    double ratio = quotient_or_missing(id, idss);
    // The ratio matters only to the last two choices, which take its root. A NaN ratio fails this
    // test and goes on, to end as a NaN answer.
    if (choice >= CURVE_SOLVE_VGS && ratio < 0) {
        out.lines[CURVE_LINE_NO_ROOT] = solver::shown(0.0);
        return;
    }
    // The square law holds up to cut-off; beyond it the current and the
    // slope are 0.
    double k = jfet_past_cut_off(vgs, vp) ? 0.0 : 1 - quotient_or_missing(vgs, vp);
    int place = choice - CURVE_SOLVE_ID;
    double& solved = v[place];
    switch (choice) {
    // With IDSS 0.008, VGS -2 and VGS(off) -4, k is 0.5 and ID is 0.002 A; the other three cases
    // turn the same numbers round.
    case CURVE_SOLVE_ID: solved = idss * k * k; break;
    case CURVE_SOLVE_IDSS: solved = quotient_or_missing(id, k * k); break;
    // The positive root keeps VGS between 0 and cut-off: -4·(1 - √0.25) is -2. The negative root
    // would give -6, beyond cut-off.
    case CURVE_SOLVE_VGS: solved = vp * (1 - std::sqrt(ratio)); break;
    // When ID equals IDSS the divisor is 0, as VGS is then 0 for whatever VGS(off), and there is
    // no answer.
    case CURVE_SOLVE_VP: solved = quotient_or_missing(vgs, 1 - std::sqrt(ratio)); break;
    }

    ResultSheet sheet{out};
    sheet.put(CURVE_LINE_ID + place, solved);
    out.closing = std::isnan(solved) ? 0.0 : solved;
    if (std::isnan(solved)) return;
    // The slope of the square law at VGS = 0 is -2·IDSS/VGS(off). VGS(off) keeps its sign here, so
    // -4 V and 0.008 A give +0.004 mhos; the bias formulas need no minus because they use its
    // size.
    double gmo = quotient_or_missing(-2 * idss, vp);
    // This has to be worked out afresh: k was taken before the solving, when VGS or VGS(off) may
    // still have been the unknown.
    double slope = jfet_past_cut_off(vgs, vp) ? 0.0 : 1 - quotient_or_missing(vgs, vp);
    sheet.put(CURVE_LINE_GM, gmo * slope);
    sheet.put(CURVE_LINE_GMO, gmo);
}

void solve_jfet_bias() { solver::run_formula_screen(jfet_bias_screen); }
void solve_jfet_curve() { solver::run_formula_screen(jfet_curve_screen); }

}  // namespace circlet
