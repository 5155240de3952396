/*
 * Runs five small calculators on solver's formula screens: two two-resistor dividers and three
 * lists whose reciprocals are summed. Constant tables describe each screen, and the solve_
 * functions at the end start them. The dividers use fixed prompts and a formula function each. The
 * lists share their prompts, formulas and closing step: the count is read first, it and the
 * earlier entries decide which further entries are asked, and component_list_formulas sums what
 * was entered. Its line state then tells close_list whether to offer the menu, start again or
 * leave.
 */
#include "circlet/screens/dividers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"

namespace circlet {

using namespace pc::literals;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

namespace {

constexpr const char* ohms = " Ω"_cp437;

// The variable is the index at which the formula function finds the typed value in its input
// array.
constexpr solver::Prompt divider_prompt(int row, const char* label, const char* unit,
                                        int variable) {
    return {.row = row, .col = 5, .label = label, .unit = unit, .variable = variable};
}

// The dividers have no information box: F1 at a prompt leaves, the texts stay.
// Every calculation clears the whole work area and writes the description
// again, so no result of the last one stands beside the new inputs.
constexpr solver::FormulaScreen divider_screen(std::span<const solver::TextLine> description,
                                               std::span<const solver::Prompt> prompts,
                                               solver::Compute compute,
                                               std::span<const solver::ResultLine> lines) {
    // The spans own nothing, so the tables passed in must live as long as the screen; here they
    // are all at namespace scope.
    return {.description = description,
            .prompts = prompts,
            .help = solver::HELP_LEAVE,
            .compute = compute,
            .results = lines,
            .closing = solver::CLOSE_ASK_ANOTHER};
}

// ---- DC voltage divider --------------------------------------------------------------

const solver::TextLine voltage_divider_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates the DC voltage drop across"_cp437},
    {6, 5, COLOUR_BOX, "two resistive loads connected in series."_cp437},
    // The whole sum divides r1, as the drops below are worked.
    {7, 5, COLOUR_BOX, "The formula is:   Vin(r1/(r1+r2))"_cp437},
};

const solver::Prompt voltage_divider_prompts[] = {
    divider_prompt(9, "Enter R1 (ohms)   :"_cp437, " ohms", VDIV_R1),
    divider_prompt(10, "Enter R2 (ohms)   :"_cp437, " ohms", VDIV_R2),
    divider_prompt(11, "Enter Vin (volts) :"_cp437, " volts", VDIV_VIN),
};

// The formulas address these rows by VDIV_LINE_ index, so array order matters and screen position
// does not: first the R1 group, then the R2 group, then the totals.
const solver::ResultLine voltage_divider_lines[] = {
    {13, 5, COLOUR_BOX, "R1  = "_cp437, ohms},   {14, 5, COLOUR_BOX, "I1  = "_cp437, " A"},
    {15, 5, COLOUR_BOX, "VR1 = "_cp437, " V"},   {16, 5, COLOUR_BOX, "P1  = "_cp437, " W"},
    {13, 40, COLOUR_BOX, "R2  = "_cp437, ohms},  {14, 40, COLOUR_BOX, "I2  = "_cp437, " A"},
    {15, 40, COLOUR_BOX, "Vr2 = "_cp437, " V"},  {16, 40, COLOUR_BOX, "P2  = "_cp437, "W"},
    {18, 25, COLOUR_TEXT, "VT  = "_cp437, " V"}, {19, 25, COLOUR_TEXT, "I   = "_cp437, " A"},
    {20, 25, COLOUR_TEXT, "PT  = "_cp437, " W"},
};
static_assert(std::size(voltage_divider_lines) == VDIV_LINE_COUNT);

const solver::FormulaScreen voltage_divider_screen =
    divider_screen(voltage_divider_description, voltage_divider_prompts, voltage_divider_formulas,
                   voltage_divider_lines);

// ---- DC current divider --------------------------------------------------------------

const solver::TextLine current_divider_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates the current through two"_cp437},
    {6, 5, COLOUR_BOX, "resistive branches the current divider method."_cp437},
    {7, 5, COLOUR_BOX, "The formula is:   I1 = Iin*[R2/(R1+R2)]"_cp437},
};

const solver::Prompt current_divider_prompts[] = {
    divider_prompt(9, "Enter R1 (ohms)   :"_cp437, ohms, IDIV_R1),
    divider_prompt(10, "Enter R2 (ohms)   :"_cp437, ohms, IDIV_R2),
    divider_prompt(11, "Enter Iin (amps)  :"_cp437, " A", IDIV_IIN),
};

// Ordered as the IDIV_LINE_ indexes expect: branch 1, branch 2, then the totals. Reordering rows
// here alone would put values beside the wrong labels.
const solver::ResultLine current_divider_lines[] = {
    {13, 5, COLOUR_BOX, "I1  = "_cp437, " A"}, {14, 5, COLOUR_BOX, "R1  = "_cp437, ohms},
    {15, 5, COLOUR_BOX, "V1  = "_cp437, " V"}, {16, 5, COLOUR_BOX, "P1  = "_cp437, " W"},
    {13, 40, COLOUR_BOX, "I2 = "_cp437, " A"}, {14, 40, COLOUR_BOX, "R2 = "_cp437, ohms},
    {15, 40, COLOUR_BOX, "V2 = "_cp437, " V"}, {16, 40, COLOUR_BOX, "P2 = "_cp437, " W"},
    {18, 5, COLOUR_BOX, "VT  = "_cp437, " V"}, {18, 40, COLOUR_BOX, "IT  = "_cp437, " A"},
    {19, 5, COLOUR_BOX, "PT  = "_cp437, " W"}, {19, 40, COLOUR_BOX, "RT  = "_cp437, ohms},
};
static_assert(std::size(current_divider_lines) == IDIV_LINE_COUNT);

const solver::FormulaScreen current_divider_screen =
    divider_screen(current_divider_description, current_divider_prompts, current_divider_formulas,
                   current_divider_lines);

// ---- Component lists -----------------------------------------------------------------

// The count prompt's one-digit field, whatever the length of its label.
constexpr int count_field_col = 34;
// From an entry's label to its field.
constexpr int entry_field_offset = 9;

// NaN stands for an entry left with Esc, as read_component stores it. It needs its own test
// because NaN != 0 is true.
bool taken(double value) { return value != 0 && !std::isnan(value); }

// Entry k (0-based) is asked while the count reaches it and every entry
// before it was a value other than 0: a 0 or an Esc ends the list.
template <int K>
bool entry_asked(const double* in) {
    // K is 0-based, so a count of 3 asks K = 0, 1 and 2 and stops at 3. A count of 0 asks nothing.
    if (in[LIST_COUNT] <= K) return false;
    for (int i = 0; i < K; ++i)
        if (!taken(in[LIST_FIRST + i])) return false;
    return true;
}

// 1 to 9, asked again on 0 or an empty field; Esc takes the digit typed so
// far, 0 when there is none (and the screen is then left).
int read_count(const solver::Prompt& p, double* value) {
    // Declared outside the loop, so the digit from one round is still there in the next and is
    // what Esc hands back.
    int16_t count = 0;
    for (;;) {
        screenlib::clear_window(8, count_field_col, 9, count_field_col + 1);
        screenlib::write_text(p.row, p.col, solver::colour_value(p.label_colour), p.label);
        int r = screenlib::edit_int(p.row, count_field_col, solver::colour_value(p.value_colour), 1,
                                    &count);
        // Esc is accepted whatever the count; any other key ends the loop only with a count of at
        // least 1.
        if (r == screenlib::INPUT_ESC || count >= 1) break;
    }
    *value = std::max<int>(count, 0);
    // Esc is reported as OK too. A count of 0 then carries the exit by itself: no entry is asked,
    // the formulas show no line, and close_list returns AFTER_EXIT.
    return solver::PROMPT_OK;
}

// "name #n :" through the graphics library's text output, then the value;
// an empty field recalls a register, F1 takes what was typed.
int read_component(const solver::Prompt& p, double* value) {
    // Turns the slot back into the number shown: LIST_FIRST is #1.
    int n = p.variable - LIST_FIRST + 1;
    std::string label = screenlib::format("%s #%d :", p.label, n);
    // This call takes row and column one higher than the screenlib calls that write on the same
    // row.
    pc::gfx::set_text_position(p.row + 1, p.col + 1);
    pc::gfx::output_text(label.c_str());
    int field = p.col + entry_field_offset;
    int r = screenlib::edit_real(p.row, field, screenlib::text_colour, value);
    // Esc ends the list but not the calculation: NaN keeps later entries from being asked, and the
    // formulas use the entries before it.
    if (r == screenlib::INPUT_ESC) {
        *value = std::nan("");
        return solver::PROMPT_OK;
    }
    if (r == screenlib::INPUT_EMPTY) {
        // Nothing was typed, so both the recalled number and its unit have to be drawn. In the
        // other branch the number already stands in the field and only the unit is added behind
        // it.
        solver::recall_register_value(value);
        solver::show_result_line(p.row, field, screenlib::text_colour, "", *value, p.unit);
    } else {
        screenlib::write_text(p.row, solver::end_of_typed_text(p.row, field),
                              screenlib::text_colour, p.unit);
    }
    pc::gfx::display_cursor(true);
    return solver::PROMPT_OK;
}

// Two columns, #1 and #2 on row 11, up to #9 alone on row 15.
template <int K>
constexpr solver::Prompt entry_prompt(const char* name, const char* unit) {
    // K is a template argument because entry_asked<K> must be a plain function with the index
    // built in; it receives only the input array. Integer division pairs the entries by row: K =
    // 4, which is #5, goes to row 13, column 5, and K = 5 to row 13, column 45.
    return {.row = 11 + K / 2,
            .col = K % 2 == 0 ? 5 : 45,
            .label = name,
            .unit = unit,
            .variable = LIST_FIRST + K,
            .asked = entry_asked<K>,
            .read = read_component};
}

using ListPrompts = std::array<solver::Prompt, 1 + MOST_COMPONENTS>;

// The pack expands to one entry prompt per K behind the count prompt. The count has to come first
// and the entries in rising order, since entry_asked looks at the count and the entries before its
// own.
template <int... K>
constexpr ListPrompts list_prompts(const char* count_label, const char* name, const char* unit,
                                   std::integer_sequence<int, K...>) {
    return {{{.row = 9,
              .col = 5,
              .label = count_label,
              .variable = LIST_COUNT,
              .label_colour = COLOUR_BOX,
              .read = read_count},
             entry_prompt<K>(name, unit)...}};
}

// Supplies the indexes 0 to MOST_COMPONENTS - 1, so callers give only the texts.
constexpr ListPrompts list_prompts(const char* count_label, const char* name, const char* unit) {
    return list_prompts(count_label, name, unit,
                        std::make_integer_sequence<int, MOST_COMPONENTS>{});
}

// A result goes to the after-calculation menu; a value of 0 shows the
// divide-by-zero box and asks for a new list; nothing to show leaves.
int close_list(const double*, int, const solver::Results& r) {
    // The equivalent line alone tells how the calculation ended; component_list_formulas sets it
    // to shown or divided by zero, or leaves it untouched when there is no result.
    solver::LineState state = r.lines[LIST_LINE_EQUIVALENT].state;
    if (state == solver::LINE_DIVIDE_BY_ZERO) return solver::AFTER_NEW_VALUES;
    // The menu runs only when a result is shown, because && stops at the first false test. It is
    // handed r.closing, the equivalent value the formulas stored.
    if (state == solver::LINE_SHOWN &&
        solver::run_after_calc_menu(r.closing) == solver::AFTER_NEW_VALUES)
        return solver::AFTER_NEW_VALUES;
    screenlib::show_message("", screenlib::text_colour, 0);
    return solver::AFTER_EXIT;
}

// The prompts come by reference and must outlive the screen, so they are named constants rather
// than a list_prompts call written in the argument.
constexpr solver::FormulaScreen list_screen(std::span<const solver::TextLine> description,
                                            const ListPrompts& prompts,
                                            std::span<const solver::ResultLine> lines) {
    return {.description = description,
            .prompts = prompts,
            .compute = component_list_formulas,
            .results = lines,
            .closing = solver::CLOSE_CUSTOM,
            .close = close_list};
}

const solver::TextLine resistors_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates Parallel Resistance."_cp437},
    {6, 5, COLOUR_BOX, "The formula used is: Req^-1 = Σ1/Rn."_cp437},
    {7, 5, COLOUR_BOX, "Enter amount in Ohms."_cp437},
};
constexpr ListPrompts resistors_prompts =
    list_prompts("Enter Number of Resistors :"_cp437, "Res"_cp437, ohms);
const solver::ResultLine resistors_lines[] = {
    {17, 5, COLOUR_BOX, "Equivalent Resistance      :"_cp437, ohms},
    {18, 5, COLOUR_BOX, "Equivalent Siemans         :"_cp437, " mhos"},
};
// Both list lines have a row here: the equivalent and its reciprocal, which for ohms is the
// conductance in mhos.
static_assert(std::size(resistors_lines) == LIST_LINE_COUNT);
const solver::FormulaScreen resistors_screen =
    list_screen(resistors_description, resistors_prompts, resistors_lines);

const solver::TextLine inductors_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates Parallel Inductance."_cp437},
    {6, 5, COLOUR_BOX, "The formula used is: Leq^-1 = Σ1/Ln."_cp437},
    {7, 5, COLOUR_TEXT, "Enter amount in MicroHenries."_cp437},
};
// No scaling is needed: entries in µH give an equivalent in µH.
constexpr ListPrompts inductors_prompts =
    list_prompts("Enter Number of Inductors :"_cp437, "Ind"_cp437, " µH"_cp437);
const solver::ResultLine inductors_lines[] = {
    {17, 5, COLOUR_BOX, "Equivalent Inductance       :"_cp437, " MicroHeneries"},
};
// Also requires the reciprocal to be the line right after the rows shown. The formulas still set
// it, but this table has no row for it.
static_assert(std::size(inductors_lines) == LIST_LINE_RECIPROCAL);  // no reciprocal line
const solver::FormulaScreen inductors_screen =
    list_screen(inductors_description, inductors_prompts, inductors_lines);

const solver::TextLine capacitors_description[] = {
    {5, 5, COLOUR_BOX, "This function calculates Series Capacitors."_cp437},
    {6, 5, COLOUR_BOX, "The formula used is: Ceq^-1 = Σ1/Cn."_cp437},
    {7, 5, COLOUR_TEXT, "Enter capacitance value in MicroFarads."_cp437},
};
// Capacitors in series combine as resistors do in parallel, so the same formulas serve: 2 µF and 2
// µF give 1 µF.
constexpr ListPrompts capacitors_prompts =
    list_prompts("Enter Number of Capacitors :"_cp437, "Cap"_cp437, " µF"_cp437);
const solver::ResultLine capacitors_lines[] = {
    {17, 5, COLOUR_BOX, "Equivalent Capacitance      :"_cp437, " MicroFarads"},
};
static_assert(std::size(capacitors_lines) == LIST_LINE_RECIPROCAL);  // no reciprocal line
const solver::FormulaScreen capacitors_screen =
    list_screen(capacitors_description, capacitors_prompts, capacitors_lines);

}  // namespace

void voltage_divider_formulas(const double* in, int, solver::Results& out) {
    double r1 = in[VDIV_R1], r2 = in[VDIV_R2], vin = in[VDIV_VIN];
    double rt = r1 + r2;
    // Catches two zeros and also resistances that cancel, such as 5 and -5. Only the first line is
    // marked before returning, so the divisions below are never reached.
    if (rt == 0) {
        out.lines[VDIV_LINE_R1] = solver::divided_by_zero();
        return;
    }
    // One current flows through both resistors. 1000 and 2000 ohms on 9 V give 3 mA, drops of 3 V
    // and 6 V, and 9 mW + 18 mW = 27 mW in total.
    double i = vin / rt;
    out.lines[VDIV_LINE_R1] = solver::shown(r1);
    out.lines[VDIV_LINE_I1] = solver::shown(i);
    out.lines[VDIV_LINE_VR1] = solver::shown(r1 / rt * vin);
    out.lines[VDIV_LINE_P1] = solver::shown(i * i * r1);
    out.lines[VDIV_LINE_R2] = solver::shown(r2);
    out.lines[VDIV_LINE_I2] = solver::shown(i);
    out.lines[VDIV_LINE_VR2] = solver::shown(r2 / rt * vin);
    out.lines[VDIV_LINE_P2] = solver::shown(i * i * r2);
    out.lines[VDIV_LINE_VT] = solver::shown(vin);
    out.lines[VDIV_LINE_I] = solver::shown(i);
    out.lines[VDIV_LINE_PT] = solver::shown(i * i * rt);
}

void current_divider_formulas(const double* in, int, solver::Results& out) {
    double r1 = in[IDIV_R1], r2 = in[IDIV_R2], iin = in[IDIV_IIN];
    if (r1 + r2 == 0) {
        out.lines[IDIV_LINE_I1] = solver::divided_by_zero();
        return;
    }
    // The opposite resistor is on top, so the smaller resistance takes the larger current: 1000
    // and 3000 ohms with 4 mA give I1 = 3 mA and I2 = 1 mA, 3 V across both.
    double i1 = r2 / (r1 + r2) * iin;
    // Taken as the remainder, so the branch currents add up to the input current.
    double i2 = iin - i1;
    // A branch of 0 ohms shorts the other: the pair is then 0 ohms.
    double rt = r1 != 0 && r2 != 0 ? 1 / (1 / r1 + 1 / r2) : 0;
    double v1 = i1 * r1, v2 = i2 * r2;
    out.lines[IDIV_LINE_I1] = solver::shown(i1);
    out.lines[IDIV_LINE_R1] = solver::shown(r1);
    out.lines[IDIV_LINE_V1] = solver::shown(v1);
    out.lines[IDIV_LINE_P1] = solver::shown(i1 * i1 * r1);
    out.lines[IDIV_LINE_I2] = solver::shown(i2);
    out.lines[IDIV_LINE_R2] = solver::shown(r2);
    out.lines[IDIV_LINE_V2] = solver::shown(v2);
    out.lines[IDIV_LINE_P2] = solver::shown(i2 * i2 * r2);
    // Both branches share one voltage, so V1 serves as the total.
    out.lines[IDIV_LINE_VT] = solver::shown(v1);
    out.lines[IDIV_LINE_IT] = solver::shown(iin);
    out.lines[IDIV_LINE_PT] = solver::shown(iin * iin * rt);
    out.lines[IDIV_LINE_RT] = solver::shown(rt);
}

void component_list_formulas(const double* in, int, solver::Results& out) {
    double n = in[LIST_COUNT];
    // The test comes out false for NaN as well, and the limit is applied before the cast, so the
    // loop never reads past the last entry slot.
    int count = n >= 1 ? static_cast<int>(std::min(n, double{MOST_COMPONENTS})) : 0;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        double value = in[LIST_FIRST + i];
        // Later entries were not asked after an Esc, so their slots must not be read. With a count
        // of 5 and Esc at #3, entries of 10 and 15 still give 1 / (0.1 + 0.0667) = 6.
        if (std::isnan(value)) break;
        // A 0 drops the whole list, including entries already summed, and must be caught before
        // the division below.
        if (value == 0) {
            out.lines[LIST_LINE_EQUIVALENT] = solver::divided_by_zero();
            return;
        }
        sum += 1 / value;
    }
    // Reciprocals that cancel leave nothing to show.
    if (sum == 0) return;
    // Kept beside the line because close_list passes it on to the after-calculation menu. Reached
    // only with a nonzero sum: a list ended at #1 has a sum of 0 and returns above.
    out.closing = 1 / sum;
    out.lines[LIST_LINE_EQUIVALENT] = solver::shown(out.closing);
    out.lines[LIST_LINE_RECIPROCAL] = solver::shown(sum);
}

void solve_voltage_divider() { solver::run_formula_screen(voltage_divider_screen); }
void solve_current_divider() { solver::run_formula_screen(current_divider_screen); }
void solve_parallel_resistors() { solver::run_formula_screen(resistors_screen); }
void solve_parallel_inductors() { solver::run_formula_screen(inductors_screen); }
void solve_series_capacitors() { solver::run_formula_screen(capacitors_screen); }

}  // namespace circlet
