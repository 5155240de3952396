/*
 * Runs a calculation screen from its static descriptor: an optional solve-for menu, the prompts,
 * the formulas, the result lines and a closing step that starts another pass or leaves.
 * run_formula_screen owns the input array and carries the last menu choice and closing value from
 * pass to pass, while the steps it calls answer GO_ON or LEAVE. The formulas fill a Results
 * record, which is drawn after they return. A closing of the screen's own can come back in through
 * ask_prompt and show_formula_results, which use the same code as a normal pass.
 */
#include "solver/formula_screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "screenlib/format.h"
#include "screenlib/screenlib.h"

namespace solver {

namespace {

// A menu box keeps off row 24, so no solve-for menu holds more.
constexpr int most_choices = 22;
// The work area's last column: the frame stands in the next.
constexpr int last_work_col = 78;
// "-2147483648", the widest integer a line shows.
constexpr int widest_int_digits = 11;

void write_line(const TextLine& line) {
    int attr = colour_value(line.colour);
    if (line.col == CENTRED)
        screenlib::write_centred_on_page(line.row, attr, 0, line.text);
    else
        screenlib::write_text(line.row, line.col, attr, line.text);
}

// NaN is caught first because std::clamp lets it through and its conversion to int is undefined.
// Other values are clamped, then cut toward zero: 1e12 gives 2147483647 and -2.9 gives -2.
int to_int(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(
        std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void show_info(const InfoBox& info, int row) {
    show_info_box(row, -1, screenlib::highlight_colour, screenlib::text_colour,
                  screenlib::highlight_colour, info.lines, info.topic);
}

void show_hint(const FormulaScreen& s) {
    if (s.hint)
        screenlib::show_message(s.hint, colour_value(s.hint_colour), 0);
    else if (s.info_box)
        show_info_hint(s.info_box->topic);
}

// run_formula_screen returns on LEAVE without clearing anything, so the step that gives LEAVE must
// already have cleared what is to go.
enum Step { GO_ON, LEAVE };

// The solve-for menu: sets choice to the item chosen (0 for none) and keeps
// last for the next pass.
Step run_solve_menu(const FormulaScreen& s, int& last, int& choice) {
    const SolveMenu& m = *s.solve;
    const char* items[most_choices];
    // Choices past the size of items are not offered, and the range test on the menu's return uses
    // the same capped count.
    int count = static_cast<int>(std::min<size_t>(m.choices.size(), most_choices));
    for (int i = 0; i < count; ++i) items[i] = m.choices[i].item;
    MenuHelp help = m.help;
    if (help == MENU_HELP_AUTO) help = s.info_box ? MENU_HELP_INFO : MENU_HELP_NO_VARIABLE;
    for (;;) {
        int r = screenlib::menu_select(m.row, m.col, screenlib::text_colour,
                                       screenlib::highlight_colour, screenlib::box_colour, count, 1,
                                       items, 0, last, m.title, 0, 1, 0);
        if (r == screenlib::MENU_HELP) {
            if (m.help_forgets_choice) last = 1;
            if (help == MENU_HELP_INFO && s.info_box) {
                show_info(*s.info_box, s.info_box->row);
                continue;
            }
            // Goes on without a label box and without clearing the menu's area; with choice 0,
            // ask_inputs leaves out no input as solved for.
            if (help == MENU_HELP_NO_VARIABLE) {
                choice = 0;
                return GO_ON;
            }
            if (help == MENU_HELP_LEAVE) {
                clear_work_area_rows();
                return LEAVE;
            }
            // Reached for MENU_HELP_AGAIN, and for MENU_HELP_INFO on a screen that has no box.
            continue;
        }
        // A return outside 1 to count leaves just as the item without a label does, and last keeps
        // its value.
        if (r < 1 || r > count || !m.choices[r - 1].label) {
            clear_work_area_rows();
            return LEAVE;
        }
        const SolveChoice& c = m.choices[r - 1];
        last = r;
        choice = r;
        screenlib::clear_window(m.clear.top, m.clear.left, m.clear.bottom, m.clear.right);
        screenlib::draw_label_box(c.label_row, c.label_col, colour_value(c.frame),
                                  screenlib::box_colour, c.label);
        return GO_ON;
    }
}

// A reader of the prompt's own comes first, then a default, then the plain prompt, whose empty
// field recalls a register.
int read_input(const Prompt& p, double* value) {
    if (p.read) return p.read(p, value);
    int label_attr = colour_value(p.label_colour);
    int value_attr = colour_value(p.value_colour);
    if (p.fallback)
        return prompt_with_default(p.row, p.col, label_attr, value_attr, value, p.label, p.unit,
                                   p.fallback->value, p.fallback->text, p.fallback->on_zero);
    return prompt_value(p.row, p.col, label_attr, value_attr, value, p.label, p.unit);
}

// Repeats one input until it is answered or left. The value goes straight into inputs[p.variable],
// so the caller must have checked that index.
Step ask_one(const FormulaScreen& s, const Prompt& p, double* inputs, bool first) {
    if (p.clear_message_before) screenlib::show_message("", screenlib::text_colour, 0);
    for (;;) {
        if (p.note) write_line(*p.note);
        int r = read_input(p, &inputs[p.variable]);
        if (r == PROMPT_OK) return GO_ON;
        // The standard prompts clear the work area themselves on Esc; a prompt's own reader must
        // do so too if the texts are to go.
        if (r == PROMPT_ESC) return LEAVE;
        // The order of these two substitutions matters, since the screen's action may itself be
        // HELP_INFO_FIRST. At the second input asked, HELP_SCREEN can become HELP_INFO_FIRST and
        // then HELP_LEAVE, which leaves with the texts standing.
        HelpAction help = p.help == HELP_SCREEN ? s.help : p.help;
        if (help == HELP_INFO_FIRST) help = first ? HELP_INFO : HELP_LEAVE;
        if (help == HELP_NEXT) return GO_ON;
        // Without an information box, HELP_INFO falls through and leaves the screen.
        if (help == HELP_INFO && s.info_box) {
            show_info(*s.info_box, p.info_row >= 0 ? p.info_row : s.info_box->row);
            continue;
        }
        if (help == HELP_LEAVE_CLEARED) clear_work_area_rows();
        return LEAVE;
    }
}

Step ask_inputs(const FormulaScreen& s, int choice, double* inputs) {
    int solved = -1;
    if (s.solve && choice >= 1) solved = s.solve->choices[choice - 1].variable;
    bool first = true;
    for (const Prompt& p : s.prompts) {
        if (p.variable < 0 || p.variable >= MAX_INPUTS || p.variable == solved) continue;
        if (p.choice != 0 && p.choice != choice) continue;
        // The condition sees the inputs as they stand now, so a prompt belongs after those its
        // condition depends on.
        if (p.asked && !p.asked(inputs)) continue;
        if (ask_one(s, p, inputs, first) == LEAVE) return LEAVE;
        // Changed only once an input has really been asked, so skipped prompts do not use up the
        // first place.
        first = false;
    }
    return GO_ON;
}

int length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// The most a line can write: its label, its number at the widest the number
// formatter gives, and its unit.
int widest_text(const ResultLine& line, const char* unit) {
    // With a label of 7 characters, a unit of 2 and 3 result digits, a LINE_NUMBER comes to 7 + (1
    // + 11) + 2 = 21. The single 1 is the blank that format_result puts after the label.
    int number = 0;
    switch (line.kind) {
    case LINE_NUMBER: number = 1 + widest_result_number(access_result_digits(1)); break;
    case LINE_INTEGER: number = widest_int_digits; break;
    case LINE_FORMATTED: return pc::COLS;  // its own numbers, of any width
    case LINE_TEXT: break;
    case LINE_BOX: return 0;
    }
    return length(line.label) + number + std::max(length(line.unit), length(unit));
}

// Before a line is written, the whole extent that it or another line of the
// screen in its place may have written there before is cleared: a shorter
// result never leaves the tail of a longer one.  The clearing stops short of
// the next line to its right and of the frame.
void clear_line_extent(const FormulaScreen& s, int i, const char* unit) {
    const ResultLine& line = s.results[i];
    int n = static_cast<int>(std::min<size_t>(s.results.size(), MAX_RESULT_LINES));
    int widest = widest_text(line, unit);
    int last = last_work_col;
    // Lines count here whether or not this pass shows them: one at the same position widens the
    // extent, one further right on the row cuts it short.
    for (int j = 0; j < n; ++j) {
        const ResultLine& other = s.results[j];
        if (j == i || other.kind == LINE_BOX || other.row != line.row) continue;
        if (other.col == line.col)
            widest = std::max(widest, widest_text(other, nullptr));
        else if (other.col > line.col)
            last = std::min(last, other.col - 1);
    }
    // Columns are inclusive: a line at column 5 with a widest text of 21 clears 5 to 25, or 5 to
    // 19 if a neighbour starts at 20.
    last = std::min(last, line.col + widest - 1);
    if (line.col >= 0 && last >= line.col)
        screenlib::clear_window(line.row, line.col, line.row, last);
}

void show_results(const FormulaScreen& s, const Results& r) {
    // Results holds MAX_RESULT_LINES entries, so the cap keeps r.lines[i] in bounds; descriptor
    // lines beyond it are ignored.
    int n = static_cast<int>(std::min<size_t>(s.results.size(), MAX_RESULT_LINES));
    for (int i = 0; i < n; ++i) {
        const ResultLine& line = s.results[i];
        const LineResult& out = r.lines[i];
        if (out.state == LINE_DIVIDE_BY_ZERO) {
            show_divide_by_zero();
            continue;
        }
        // A hidden line is neither written nor cleared, so what stands in its place stays.
        if (out.state != LINE_SHOWN) continue;
        int attr = colour_value(line.colour);
        const char* unit = out.unit ? out.unit : line.unit;
        if (line.kind != LINE_BOX) clear_line_extent(s, i, unit);
        switch (line.kind) {
        case LINE_NUMBER:
            show_result_line(line.row, line.col, attr, line.label, out.value, unit);
            break;
        case LINE_INTEGER:
            show_int_line(line.row, line.col, attr, line.label, to_int(out.value), unit);
            break;
        case LINE_TEXT: screenlib::write_clipped(line.row, line.col, attr, line.label); break;
        case LINE_FORMATTED:
            screenlib::write_clipped(line.row, line.col, attr,
                                     screenlib::format(line.label, out.value, out.value2) + unit);
            break;
        case LINE_BOX: screenlib::message_box(line.row, line.col, attr, attr, line.label, 0); break;
        }
    }
}

// The closing step: GO_ON for another pass.
Step close_pass(const FormulaScreen& s, const double* inputs, int choice, const Results& r) {
    // Another pass needs an explicit request, so CLOSE_CUSTOM without a close function leaves.
    bool again = false;
    switch (s.closing) {
    case CLOSE_AFTER_CALC_MENU: again = run_after_calc_menu(r.closing) == AFTER_NEW_VALUES; break;
    case CLOSE_ASK_ANOTHER: again = ask_another_calc(colour_value(s.ask_colour)) == 1; break;
    case CLOSE_CUSTOM: again = s.close && s.close(inputs, choice, r) == AFTER_NEW_VALUES; break;
    }
    if (again) return GO_ON;
    clear_work_area_rows();
    return LEAVE;
}

}  // namespace

int colour_value(Colour c) {
    switch (c) {
    case COLOUR_TEXT: return screenlib::text_colour;
    case COLOUR_HIGHLIGHT: return screenlib::highlight_colour;
    case COLOUR_BOX: return screenlib::box_colour;
    case COLOUR_ERROR: return screenlib::error_colour;
    case COLOUR_ALERT: return screenlib::alert_colour;
    case COLOUR_SECTION: return screenlib::section_colour;
    }
    return screenlib::text_colour;
}

bool ask_prompt(const FormulaScreen& s, const Prompt& p, double* inputs) {
    // An index outside the input array counts as answered and nothing is asked, just as ask_inputs
    // passes over such a prompt.
    if (p.variable < 0 || p.variable >= MAX_INPUTS) return true;
    // Asked on its own, it is the first input asked.
    return ask_one(s, p, inputs, true) == GO_ON;
}

namespace {

// closing: what the closing step gets when the formulas hand on nothing.
Results compute_and_show(const FormulaScreen& s, const double* inputs, int choice, double closing) {
    if (const Area* a = s.clear_after_inputs)
        screenlib::clear_window(a->top, a->left, a->bottom, a->right);
    // Fresh every time: nothing of an earlier pass can stand as this one's result.
    Results results{};
    // Preset before the formulas run, so it lasts only if they leave closing alone: answer()
    // overwrites it, answer_quotient() with a zero divisor does not.
    results.closing = closing;
    if (s.compute) s.compute(inputs, choice, results);
    show_results(s, results);
    if (s.draw_results) s.draw_results(inputs, choice, results);
    return results;
}

}  // namespace

Results show_formula_results(const FormulaScreen& s, const double* inputs, int choice) {
    // keep_closing comes back as the formulas set it; only run_formula_screen acts on it.
    return compute_and_show(s, inputs, choice, 0.0);
}

void run_formula_screen(const FormulaScreen& s) {
    // Declared outside the loop because they outlive a pass: without reset_each_pass, an input
    // that is not asked again keeps its earlier value.
    double inputs[MAX_INPUTS] = {};
    int last_choice = 1;
    double last_closing = 0.0;
    for (bool first_pass = true;; first_pass = false) {
        if (s.reset_each_pass) std::fill(std::begin(inputs), std::end(inputs), 0.0);
        clear_work_area_rows();
        if (first_pass || !s.hint_once) show_hint(s);
        for (const TextLine& line : s.description) write_line(line);

        int choice = 0;
        if (s.solve && run_solve_menu(s, last_choice, choice) == LEAVE) return;
        if (ask_inputs(s, choice, inputs) == LEAVE) return;
        if (s.clear_message_after_inputs) screenlib::show_message("", screenlib::text_colour, 0);
        Results results =
            compute_and_show(s, inputs, choice, s.hands_last_result ? last_closing : 0.0);
        // Must come before last_closing is updated. If one pass hands on 12.5 and the next sets
        // keep_closing, the closing step gets 12.5 again, and it stays stored for a third pass.
        if (results.keep_closing) results.closing = last_closing;
        last_closing = results.closing;
        if (close_pass(s, inputs, choice, results) == LEAVE) return;
    }
}

}  // namespace solver
