/*
 * Runs a table-driven unit converter: a menu choice picks a conversion, a value is read, and the
 * results are formatted to fit their columns and written. Each value passes through the base unit
 * of its quantity, so a unit needs only its own size and zero. The menu loop owns the screen
 * order, redrawing before each choice and clearing old results before new ones. The Converter
 * supplies the positions and the callbacks for registers, saving and other programs.
 */
#include "solver/converter.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace solver {

namespace {

constexpr int input_col = 5;
constexpr int input_right = 50;

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

bool too_long(const std::string& text, int width) { return static_cast<int>(text.size()) > width; }

void clip(std::string& text, int width) {
    // A negative width is taken as 0, since as a size_t it would become a huge length.
    if (too_long(text, width)) text.resize(static_cast<size_t>(width < 0 ? 0 : width));
}

void clear(const Area& a) { screenlib::clear_window(a.top, a.left, a.bottom, a.right); }

}  // namespace

double converted(const Conversion& c, const ConversionLine& line, double v) {
    // The typed value goes back untouched, as a trip through the base unit could change its last
    // digits.
    if (line.unit == c.from) return v;
    // 212 °F becomes (212 + 459.67) * 5/9 = 373.15 K, and celsius then gives 373.15 - 273.15 =
    // 100.
    double base = (v - c.from->zero) * c.from->size;
    return base / line.unit->size + line.unit->zero;
}

std::string fitted_result(const char* label, double value, const char* unit, int width,
                          LineFit fit) {
    int digits = access_result_digits(1);
    std::string text = format_result(label, value, unit, digits);
    // The digits setting 1 prints every digit before the point, so a line too
    // long for its place gets the exponent form.
    if (fit == FIT_EXPONENT && too_long(text, width) && digits <= 1)
        text = format_result(label, value, unit, 6);
    // The exponent form can still be too wide, so the cut comes last in either case.
    clip(text, width);
    return text;
}

std::string conversion_text(const Conversion& c, const ConversionLine& line, double v, int width,
                            LineFit fit) {
    double value = converted(c, line, v);
    if (line.form == LINE_RESULT) return fitted_result(line.label, value, line.text, width, fit);
    std::string text = screenlib::format(line.text, value);
    // A fixed-point line of a value too large for its place takes the exponent
    // form rather than losing digits at the edge.
    std::string_view fixed = "%.3lf";
    // Only a format that begins with %.3lf can be switched; others are just clipped. "%.3lf m/s"
    // turns into "%.3e m/s", so 123456789 is written as 1.235e+08 m/s, with the unit kept.
    if (fit == FIT_EXPONENT && too_long(text, width) &&
        std::string_view(line.text).starts_with(fixed))
        text = screenlib::format(("%.3e" + std::string(line.text + fixed.size())).c_str(), value);
    clip(text, width);
    return text;
}

int read_conversion_value(const Converter& cv, const char* title, const char* prompt,
                          double* value) {
    using namespace screenlib;
    int len = length(prompt);
    int row = cv.input_row;
    Area input{row, input_col, row + 2, input_right};
    clear(input);
    write_text(row, input_col, box_colour, title);
    write_text(row + 1, input_col, box_colour, prompt);
    // A 10-character prompt puts the field at column 5 + 10 + 1 = 16.
    if (edit_real(row + 1, input_col + len + 1, box_colour, value) == INPUT_ESC) {
        if (cv.esc_clears_work_area)
            clear_work_area(0);
        else
            clear(input);
        return -1;
    }
    if (*value == 0) {
        if (cv.zero_hint) write_text(cv.hint.row, cv.hint.col, highlight_colour, cv.zero_hint);
        // An entered 0 is a request for a register. Registers count from 1 and the bank from 0, so
        // a pick of 3 reads register_bank[2]; a cancelled pick leaves the 0, which is then
        // converted like any other value.
        int n = cv.pick_register();
        if (n >= 1 && n <= REGISTER_COUNT) *value = register_bank[n - 1];
        // Whatever was typed for the 0 goes, so only the value stands there.
        clear_window(row + 1, input_col + len, row + 1, input_right);
        write_clipped(row + 1, input_col + len, box_colour, format("%3.2e", *value), input_right);
    }
    clear(cv.cleared_after_input);
    return 0;
}

void run_conversion(const Converter& cv, const Conversion& c) {
    double v = 0.0;
    if (read_conversion_value(cv, c.title, c.prompt, &v) != 0) return;
    if (c.output == OUTPUT_SAVE) {
        // A saving conversion needs at least one line, since front() on an empty span is
        // undefined. The number is passed on unrounded, and neither the aside nor the block is
        // written.
        const ConversionLine& line = c.lines.front();
        cv.offer_save(line.label, line.text, converted(c, line, v));
        return;
    }
    int attr = colour_value(cv.result_colour);
    // Beside the title, since the lines that follow fill the result block.
    if (c.aside) {
        // A 12-character title puts the aside at column 18, leaving 50 - 18 + 1 = 33 columns.
        int col = input_col + length(c.title) + 1;
        screenlib::write_clipped(cv.input_row, col, attr,
                                 conversion_text(c, *c.aside, v, input_right - col + 1, cv.fit),
                                 input_right);
    }
    // Both edge columns count, so a block from column 5 to 40 is 36 wide.
    int width = cv.block_right - cv.block.col + 1;
    int row = cv.block.row;
    for (const ConversionLine& line : c.lines)
        screenlib::write_clipped(row++, cv.block.col, attr,
                                 conversion_text(c, line, v, width, cv.fit), cv.block_right);
}

void run_converter(const Converter& cv) {
    // Items keep the order of the conversions, so menu number n stands for conversions[n - 1].
    std::vector<const char*> items;
    for (const Conversion& c : cv.conversions) items.push_back(c.item);
    int count = static_cast<int>(items.size());
    *cv.choice = 1;
    for (;;) {
        cv.draw_screen();
        // Passing the stored choice back in makes the menu reopen on the item used last.
        int choice = screenlib::menu_select(cv.menu.row, cv.menu.col, screenlib::text_colour,
                                            screenlib::highlight_colour, screenlib::box_colour,
                                            count, cv.menu_columns, items.data(), 0, *cv.choice,
                                            cv.menu_title, 0, 0, 0);
        *cv.choice = static_cast<int16_t>(choice);
        if (choice < 1 || choice > count) return;  // Esc and F1
        const Conversion& c = cv.conversions[static_cast<size_t>(choice - 1)];
        // Leaving is tested before the clearing below, so the last results are still on the screen
        // when the caller takes over.
        if (c.action == LEAVE_UTILITY) return;
        // Storing a number keeps the last results in view.
        if (c.action != STORE_NUMBER) clear(cv.result_area);
        switch (c.action) {
        case CONVERT: run_conversion(cv, c); break;
        case STORE_NUMBER: cv.store_number(); break;
        case RUN_TALLYVOX: cv.run_tallyvox(); break;
        case LEAVE_UTILITY: break;
        }
    }
}

}  // namespace solver
