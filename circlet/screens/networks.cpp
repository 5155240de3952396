/*
 * Converts a tee of resistors to a pi, and analyses a two-loop and a series/parallel DC network.
 * Each screen is a table that joins prompts, a formula function and result lines, and its entry
 * point passes that table to the shared runner. The formulas read their inputs by enum and write
 * through a ResultSheet to numbered lines, so the line tables must follow the enum order. Both
 * analyses first find the currents, leave early when there is no solution, and then fill one block
 * of consecutive lines for each resistor that is not 0.
 */
#include "circlet/screens/networks.h"

#include <cmath>
#include <iterator>

#include "circlet/screens/result_sheet.h"
#include "pc/cp437.h"

namespace circlet {

using namespace pc::literals;
using namespace circuit;
using solver::CENTRED;
using solver::COLOUR_BOX;
using solver::COLOUR_ERROR;
using solver::COLOUR_HIGHLIGHT;
using solver::COLOUR_TEXT;
using solver::LINE_TEXT;

namespace {

const char* const ohms = " Ω"_cp437;
const char* const schematic_hint = "Press F1 for schematic."_cp437;

// ---- Tee to Pi ---------------------------------------------------------------------

const char* const tee_to_pi_info[] = {
    ""_cp437,
    "This Function converts a Tee to a Pi Resistor Network"_cp437,
    ""_cp437,
    "  o---***---***---o       o-----****-----o "_cp437,
    "       Ra |  Rb              |   R2     |  "_cp437,
    "          *                  *          *  "_cp437,
    "          *           -      * R1    R3 *  "_cp437,
    "          *Rc         -      *          *  "_cp437,
    "          |           -      |          |  "_cp437,
    "          o                  o          o  "_cp437,
    ""_cp437,
    "Formulas:  R1 = ((Ra*Rb)+(Ra*Rc)+(Rb*Rc))/Rb"_cp437,
    "           R2 = ((Ra*Rb)+(Ra*Rc)+(Rb*Rc))/Rc"_cp437,
    "           R3 = ((Ra*Rb)+(Ra*Rc)+(Rb*Rc))/Ra"_cp437,
    "end"_cp437,
};
const solver::InfoBox tee_to_pi_info_box{"Tee to Pi"_cp437, tee_to_pi_info, 5};

const solver::TextLine tee_to_pi_description[] = {
    {4, CENTRED, COLOUR_TEXT, "> Tee to Pi Resistor Network Conversion <"_cp437},
};

const solver::Prompt tee_to_pi_prompts[] = {
    {.row = 6, .col = 4, .label = "Enter Ra (ohms)  :"_cp437, .unit = " ohms", .variable = TEE_RA},
    {.row = 7, .col = 4, .label = "Enter Rb (ohms)  :"_cp437, .unit = " ohms", .variable = TEE_RB},
    {.row = 8, .col = 4, .label = "Enter Rc (ohms)  :"_cp437, .unit = " ohms", .variable = TEE_RC},
};

// These units hold while R1 is below 1000; from there on the formulas pass their own unit along
// with values divided by 1000.
const solver::ResultLine tee_to_pi_lines[] = {
    {12, 5, COLOUR_TEXT, "R1 ="_cp437, ohms},
    {13, 5, COLOUR_TEXT, "R2 ="_cp437, ohms},
    {14, 5, COLOUR_TEXT, "R3 ="_cp437, ohms},
};
static_assert(std::size(tee_to_pi_lines) == TEE_LINE_COUNT);

const solver::FormulaScreen tee_to_pi_screen{
    .description = tee_to_pi_description,
    .info_box = &tee_to_pi_info_box,
    .hint_once = true,
    .prompts = tee_to_pi_prompts,
    .clear_message_after_inputs = true,
    .compute = tee_to_pi_formulas,
    .results = tee_to_pi_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
    .ask_colour = COLOUR_HIGHLIGHT,
};

// ---- 2 loop DC network -----------------------------------------------------------

const char* const two_loop_info[] = {
    "This function calculates the following circuit."_cp437,
    ""_cp437,
    "      ----- r1 ---------- r4 ----"_cp437,
    "      |             |           |"_cp437,
    "      |             |           |"_cp437,
    "      V1            r3         V|"_cp437,
    "      |             |           |"_cp437,
    "      |             |           |"_cp437,
    "      ----- r2 ---------- r5 ----"_cp437,
    ""_cp437,
    "Note: Just enter 0 for any resistor or voltage source"_cp437,
    "      you don't want to use."_cp437,
    "end"_cp437,
};
const solver::InfoBox two_loop_info_box{"2 Loop DC Network"_cp437, two_loop_info, 6};

const solver::TextLine two_loop_description[] = {
    {4, CENTRED, COLOUR_TEXT, "> DC ANALYSIS of 2 LOOP NETWORK <"_cp437},
};

// The hint is cleared once the first input is in: F1 leaves from there on.
const solver::Prompt two_loop_prompts[] = {
    {.row = 5, .col = 5, .label = "Enter R1 (ohms)  :"_cp437, .unit = ohms, .variable = LOOP_R1},
    {.row = 6,
     .col = 5,
     .label = "Enter R2 (ohms)  :"_cp437,
     .unit = ohms,
     .variable = LOOP_R2,
     .clear_message_before = true},
    {.row = 7, .col = 5, .label = "Enter R3 (ohms)  :"_cp437, .unit = ohms, .variable = LOOP_R3},
    {.row = 8, .col = 5, .label = "Enter R4 (ohms)  :"_cp437, .unit = ohms, .variable = LOOP_R4},
    {.row = 5, .col = 40, .label = "Enter R5 (ohms)  :"_cp437, .unit = ohms, .variable = LOOP_R5},
    {.row = 7,
     .col = 40,
     .label = "Enter V1 (volts) :"_cp437,
     .unit = " V",
     .variable = LOOP_V1,
     .label_colour = COLOUR_BOX},
    {.row = 8,
     .col = 40,
     .label = "Enter V2 (volts) :"_cp437,
     .unit = " V",
     .variable = LOOP_V2,
     .label_colour = COLOUR_BOX},
};

// The order carries meaning beyond the enum's names. Each current has its counter-clockwise text,
// its clockwise text and its value in a row, as show_direction counts on, and the two texts share
// a cell because only one can apply. Then come five blocks of resistance, power and voltage, of
// which the enum names only the first; the others are reached by adding multiples of LOOP_BLOCK.
const solver::ResultLine two_loop_lines[] = {
    {10, 5, COLOUR_BOX, "I1 is counter-clockwise."_cp437, "", LINE_TEXT},
    {10, 5, COLOUR_BOX, "I1 is clockwise."_cp437, "", LINE_TEXT},
    {10, 40, COLOUR_BOX, "I1 ="_cp437, " A"},
    {11, 5, COLOUR_BOX, "I2 is counter-clockwise."_cp437, "", LINE_TEXT},
    {11, 5, COLOUR_BOX, "I2 is clockwise."_cp437, "", LINE_TEXT},
    {11, 40, COLOUR_BOX, "I2 ="_cp437, " A"},
    {13, 5, COLOUR_TEXT, "R1 ="_cp437, ohms},
    {14, 5, COLOUR_TEXT, "P1 ="_cp437, " W"},
    {15, 5, COLOUR_TEXT, "V1 ="_cp437, " V"},
    {16, 5, COLOUR_TEXT, "R2 ="_cp437, ohms},
    {17, 5, COLOUR_TEXT, "P2 ="_cp437, " W"},
    {18, 5, COLOUR_TEXT, "V2 ="_cp437, " V"},
    {19, 5, COLOUR_TEXT, "R3 ="_cp437, ohms},
    {20, 5, COLOUR_TEXT, "P3 ="_cp437, " W"},
    {21, 5, COLOUR_TEXT, "V3 ="_cp437, " V"},
    {13, 40, COLOUR_TEXT, "R4 ="_cp437, ohms},
    {14, 40, COLOUR_TEXT, "P4 ="_cp437, " W"},
    {15, 40, COLOUR_TEXT, "V4 ="_cp437, " V"},
    {16, 40, COLOUR_TEXT, "R5 ="_cp437, ohms},
    {17, 40, COLOUR_TEXT, "P5 ="_cp437, " W"},
    {18, 40, COLOUR_TEXT, "V5 ="_cp437, " V"},
    {20, 40, COLOUR_BOX, "I3   ="_cp437, " A"},
};
// Six direction lines, five blocks of three and I3 make 22. The count would not reveal two entries
// that had changed places.
static_assert(std::size(two_loop_lines) == LOOP_LINE_COUNT);

const solver::FormulaScreen two_loop_screen{
    .description = two_loop_description,
    .info_box = &two_loop_info_box,
    .hint = schematic_hint,
    .hint_colour = COLOUR_HIGHLIGHT,
    .prompts = two_loop_prompts,
    .help = solver::HELP_INFO_FIRST,
    .compute = two_loop_formulas,
    .results = two_loop_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
    .ask_colour = COLOUR_HIGHLIGHT,
};

// ---- DC series/parallel ------------------------------------------------------------

const char* const series_parallel_info[] = {
    "This function calculates the following circuit."_cp437,
    ""_cp437,
    "      ----- r1 ---------------------"_cp437,
    "      |                 |          |"_cp437,
    "      |                 |          |"_cp437,
    "      Vt                r3         r4"_cp437,
    "      |                 |          |"_cp437,
    "      |                 |          |"_cp437,
    "      ----- r2 ---------------------"_cp437,
    ""_cp437,
    "Note: Just enter 0 for any resistor you don't want"_cp437,
    "      to use."_cp437,
    "end"_cp437,
};
const solver::InfoBox series_parallel_info_box{"DC Ser/Par Circuit"_cp437, series_parallel_info, 6};

const solver::TextLine series_parallel_description[] = {
    {4, CENTRED, COLOUR_TEXT, "** DC ANALYSIS of 5 RESISTORS IN SERIES/PARALLEL **"_cp437},
};

const solver::Prompt series_parallel_prompts[] = {
    {.row = 6, .col = 5, .label = "Enter R1 (ohms)  :"_cp437, .unit = ohms, .variable = SP_R1},
    {.row = 7,
     .col = 5,
     .label = "Enter R2 in ohms  :"_cp437,
     .unit = ohms,
     .variable = SP_R2,
     .clear_message_before = true},
    {.row = 8, .col = 5, .label = "Enter R3 in ohms  :"_cp437, .unit = ohms, .variable = SP_R3},
    {.row = 6, .col = 40, .label = "Enter R4 in ohms  :"_cp437, .unit = ohms, .variable = SP_R4},
    {.row = 7, .col = 40, .label = "Enter Vt in volts :"_cp437, .unit = " V", .variable = SP_VT},
};

// Four blocks of resistance, current, power and voltage, reached by multiples of SP_BLOCK, then
// the totals. The zero-resistance text may lie over the RT line's row because the formulas return
// after setting it and fill no totals.
const solver::ResultLine series_parallel_lines[] = {
    {10, 5, COLOUR_TEXT, "R1   ="_cp437, ohms},
    {11, 5, COLOUR_TEXT, "I1   ="_cp437, " A"},
    {12, 5, COLOUR_TEXT, "P1   ="_cp437, " W"},
    {13, 5, COLOUR_TEXT, "V1   ="_cp437, " V"},
    {10, 40, COLOUR_TEXT, "R2   ="_cp437, ohms},
    {11, 40, COLOUR_TEXT, "I2   ="_cp437, " A"},
    {12, 40, COLOUR_TEXT, "P2   ="_cp437, " W"},
    {13, 40, COLOUR_TEXT, "V2   ="_cp437, " V"},
    {15, 5, COLOUR_TEXT, "R3   ="_cp437, ohms},
    {16, 5, COLOUR_TEXT, "I3   ="_cp437, " A"},
    {17, 5, COLOUR_TEXT, "P3   ="_cp437, " W"},
    {18, 5, COLOUR_TEXT, "V3   ="_cp437, " V"},
    {15, 40, COLOUR_TEXT, "R4   ="_cp437, ohms},
    {16, 40, COLOUR_TEXT, "I4   ="_cp437, " A"},
    {17, 40, COLOUR_TEXT, "P4   ="_cp437, " W"},
    {18, 40, COLOUR_TEXT, "V4   ="_cp437, " V"},
    {20, 5, COLOUR_ERROR, "RT   ="_cp437, ohms},
    {21, 5, COLOUR_ERROR, "IT   ="_cp437, " A"},
    {20, 40, COLOUR_ERROR, "PT   ="_cp437, " W"},
    {21, 40, COLOUR_ERROR, "VT   ="_cp437, " V"},
    {20, 16, solver::COLOUR_ALERT, " -->RESISTANCE IS ZERO ABORT CALC<--"_cp437, "", LINE_TEXT},
};
static_assert(std::size(series_parallel_lines) == SP_LINE_COUNT);

const solver::FormulaScreen series_parallel_screen{
    .description = series_parallel_description,
    .info_box = &series_parallel_info_box,
    .hint = schematic_hint,
    .hint_colour = COLOUR_HIGHLIGHT,
    .prompts = series_parallel_prompts,
    .help = solver::HELP_INFO_FIRST,
    .compute = series_parallel_formulas,
    .results = series_parallel_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
    .ask_colour = COLOUR_HIGHLIGHT,
};

// Which way a mesh current turns, and its size.
void show_direction(ResultSheet& sheet, double current, int counter_line) {
    // The meshes are taken as clockwise, so a negative current turns the other way. A current of
    // exactly 0 has no direction and gets neither text nor value. The clockwise text and the value
    // must be the next two lines after the one passed in.
    sheet.text(counter_line, current < 0);
    sheet.text(counter_line + 1, current > 0);
    if (current != 0) sheet.put(counter_line + 2, std::fabs(current));
}

}  // namespace

// The three quotients share one numerator. For Ra 10, Rb 20 and Rc 30 it is 200 + 300 + 600 =
// 1100, so R1 is 55, R2 about 36.67 and R3 110. An arm of 0 leaves no finite value for the
// resistor that faces it.
void tee_to_pi_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    double ra = in[TEE_RA], rb = in[TEE_RB], rc = in[TEE_RC];
    double s = ra * rb + ra * rc + rb * rc;
    // Each resistor of the pi lies across two terminals and faces the arm of
    // the tee that touches neither: R1 from the input to common faces Rb, R2
    // across the top faces Rc, R3 from the output to common faces Ra.
    double r1 = quotient_or_missing(s, rb), r2 = quotient_or_missing(s, rc),
           r3 = quotient_or_missing(s, ra);
    // R1 alone chooses the unit of all three lines.
    bool kilohms = r1 >= 1000;
    // Three arms of 1000 give R1 = 3000, shown as 3 with the kilohm unit. If R1 is 500 and R2 is
    // 20000, both stay in ohms. A NaN R1 fails the comparison, so the other two then stay in ohms
    // as well.
    double scale = kilohms ? 1000 : 1;
    const char* unit = kilohms ? "K Ω"_cp437 : nullptr;
    sheet.put(TEE_LINE_R1, r1 / scale, unit);
    sheet.put(TEE_LINE_R2, r2 / scale, unit);
    sheet.put(TEE_LINE_R3, r3 / scale, unit);
}

// Solves the two mesh equations Ra·I1 - R3·I2 = V1 and Rb·I2 - R3·I1 = -V2, where Ra and Rb are
// the sums of the resistors round each loop, and then turns the mesh currents into branch values.
void two_loop_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    // The order r1 to r5 matters twice: the same index picks the branch current below and the
    // block of result lines.
    const double r[5] = {in[LOOP_R1], in[LOOP_R2], in[LOOP_R3], in[LOOP_R4], in[LOOP_R5]};
    double v1 = in[LOOP_V1], v2 = in[LOOP_V2];
    // Mesh currents, both clockwise; r3 is the branch the loops share.
    double ra = r[0] + r[1] + r[2], rb = r[2] + r[3] + r[4];
    double i1, i2;
    // Here the general divisor Ra·Rb - R3² would be 0 and lose an answer that loop 1 still has.
    // With R1 = 100, V1 = 10 and the rest 0, I2 is set to 0 and I1 comes out as 0.1 A. If it is
    // loop 1 that has no resistance, I1 is still missing.
    if (r[2] == 0 && ra * rb == 0) {
        // Nothing shared and a loop without resistance: loop 2 is not in use.
        i2 = 0;
        i1 = quotient_or_missing(v1, ra);
    } else {
        // I2 comes first because I1 is found from it. With R3 = 2, the other resistors 1 and V1 =
        // 12, V2 = 0, both loop sums are 4, so I2 = 24/12 = 2 A and I1 = (12 + 4)/4 = 4 A. With R3
        // alone not 0 the divisor is R3² - R3² = 0 and there is no single solution.
        i2 = quotient_or_missing(v1 * r[2] - v2 * ra, ra * rb - r[2] * r[2]);
        i1 = quotient_or_missing(v1 + i2 * r[2], ra);
    }
    // One missing current spoils the whole network, so a single missing I1 stands for the result
    // and no block is filled.
    if (std::isnan(i1) || std::isnan(i2)) {
        sheet.put(LOOP_LINE_I1, missing);
        return;
    }
    // The mesh currents pass through R3 in opposite directions, so the branch carries their
    // difference; only its size is kept, as no line tells its direction.
    double i3 = std::fabs(i1 - i2);
    // R1 and R2 carry the first mesh current, R3 the shared one, R4 and R5 the second.
    const double current[5] = {i1, i1, i3, i2, i2};
    for (int n = 0; n < 5; ++n) {
        // A resistor entered as 0 is a plain wire here, and its whole block stays empty.
        if (r[n] == 0) continue;
        // For r5, n is 4 and the block starts 12 lines after R1's, ending just before I3.
        int line = LOOP_LINE_R1 + n * LOOP_BLOCK;
        double v = current[n] * r[n];
        sheet.put(line, r[n]);
        // The signed voltage times the signed current gives a positive power whichever way the
        // mesh turns: -2 A through 1 Ω is -2 V and 4 W. Only the voltage needs its sign taken off
        // for display.
        sheet.put(line + 1, v * current[n]);
        sheet.put(line + 2, std::fabs(v));
    }
    show_direction(sheet, i1, LOOP_LINE_I1_COUNTER);
    show_direction(sheet, i2, LOOP_LINE_I2_COUNTER);
    sheet.put(LOOP_LINE_I3, i3);
}

// Reduces R3 and R4 to one resistor, gets the total current from the whole chain, then splits that
// current between the pair. With R1 10, R2 25, R3 60, R4 20 and 100 V the pair is 15 Ω, the total
// 50 Ω and the current 2 A.
void series_parallel_formulas(const double* in, int, solver::Results& out) {
    ResultSheet sheet{out};
    const double r[4] = {in[SP_R1], in[SP_R2], in[SP_R3], in[SP_R4]};
    double vt = in[SP_VT];
    // A zero resistor of the pair is not there: the other one carries it all.
    double rp = r[2] != 0 && r[3] != 0 ? quotient_or_missing(1, 1 / r[2] + 1 / r[3])
                                       : (r[2] == 0 ? r[3] : r[2]);
    double rt = r[0] + rp + r[1];
    // The pair has no value when its reciprocals cancel, as with 100 and -100; the total is then
    // reported as missing and nothing else is worked out.
    if (std::isnan(rt)) {
        sheet.put(SP_LINE_RT, missing);
        return;
    }
    // This has to come before the division by the total. It is reached when all four resistors are
    // 0, and also when signed values add up to 0.
    if (rt == 0) {
        sheet.text(SP_LINE_ZERO_RESISTANCE);
        return;
    }
    double it = vt / rt;
    double i3 = 0, i4 = 0;
    if (r[2] != 0 && r[3] != 0) {
        // The current divides in inverse proportion to the resistances, so R3's share has R4 on
        // top: 2·20/80 = 0.5 A. Taking I4 as the remainder, 1.5 A, keeps the two adding up to the
        // total.
        i3 = it * r[3] / (r[2] + r[3]);
        i4 = it - i3;
    } else if (r[2] != 0) {
        i3 = it;
    } else if (r[3] != 0) {
        // With both of the pair 0, neither branch is used and both currents stay 0, while R1 and
        // R2 still carry the total.
        i4 = it;
    }
    const double current[4] = {it, it, i3, i4};
    // R1 and R2 take their share of the supply by ratio, 20 V and 50 V in the example; R3 and R4
    // get current times resistance, 30 V each, as parallel branches must.
    const double voltage[4] = {r[0] / rt * vt, r[1] / rt * vt, r[2] * i3, r[3] * i4};
    for (int n = 0; n < 4; ++n) {
        if (r[n] == 0) continue;
        // The fourth block starts 12 lines after the first and ends just before the RT line;
        // changing the number of lines in a block means changing SP_BLOCK, the enum and the table
        // together.
        int line = SP_LINE_R1 + n * SP_BLOCK;
        sheet.put(line, r[n]);
        sheet.put(line + 1, current[n]);
        sheet.put(line + 2, current[n] * current[n] * r[n]);
        sheet.put(line + 3, voltage[n]);
    }
    sheet.put(SP_LINE_RT, rt);
    sheet.put(SP_LINE_IT, it);
    // The source's power equals the sum over the resistors: 40 + 100 + 15 + 45 = 200 W, the same
    // as 100 V times 2 A.
    sheet.put(SP_LINE_PT, vt * it);
    sheet.put(SP_LINE_VT, vt);
}

void convert_tee_to_pi() { solver::run_formula_screen(tee_to_pi_screen); }
void analyse_two_loop_network() { solver::run_formula_screen(two_loop_screen); }
void analyse_series_parallel() { solver::run_formula_screen(series_parallel_screen); }

}  // namespace circlet
