/*
 * Supplies the dialogue pieces of a calculation: prompts, number formatting, result lines,
 * information boxes and the closing questions. Both prompt functions run through one template and
 * differ in what an empty field does; both information boxes end in run_info_box, which saves the
 * screen beneath and puts it back. format_result and widest_result_number describe the same number
 * forms and must change together. The closing dialogues share message row 23 and clear it before
 * they return.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace solver {

using namespace pc::literals;

namespace {

const char* const info_hint_format = "Press F1 for information on %s."_cp437;
const char* const another_calc_text =
    "Press 'y' to do another calc or (n) to return to previous menu."_cp437;
const char* const divide_by_zero_text = "Divide by Zero error - Calculation aborted"_cp437;
// An item's position is the number run_after_calc_menu switches on, and its capital letter is the
// key accepted there as well, so the order and the cases must change together.
const char* const after_calc_items[] = {
    "      eXit      "_cp437,
    "Save to register"_cp437,
    "   New values   "_cp437,
};
const char* const after_calc_title = "Select Option"_cp437;
const char* const save_prompt = "Register Number for save :"_cp437;
const char* const stored_text = "Number stored in register #"_cp437;
const char* const out_of_range_text = "Register number out of range (1-9 only)"_cp437;
const char* const no_memory_text = "No mem avail."_cp437;
const char* const info_title_format = "Information on %s "_cp437;
const char* const exit_info_text = "Press any key to exit information box."_cp437;
const char* const info_closing_format = "Press F1 for %s."_cp437;
const char* const counted_closing_text = "Press F1 for more information."_cp437;
const char* const printer_text = "Printer not ready."_cp437;

// Fixed notation only strictly inside these magnitudes.
constexpr double fixed_low = 0.01;
constexpr double fixed_high = 1000.0;

constexpr int most_digits = 7;
constexpr int info_most_lines = 24;
constexpr uint8_t title_left_mark = 16;
constexpr uint8_t title_right_mark = 17;

// The prompt's field: the cells a typed value may occupy.
constexpr int field_clear_cells = 17;
constexpr int field_cells = 13;

constexpr int message_row = 23;
constexpr int message_col = 14;

void clear_message_from_13() { screenlib::clear_window(message_row, 13, message_row, 78); }
void clear_message() { screenlib::clear_window(message_row, message_col, message_row, 78); }

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Only the first three characters are compared, in either case, so a longer line that begins with
// them also ends a list. A shorter line fails at its terminating zero and is not read past it.
bool is_end_entry(const char* line) {
    static const char end[] = "end";
    for (int i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != end[i]) return false;
    return true;
}

void put_mark(int row, int col, int attr, uint8_t mark) {
    pc::video::set_cursor(0, row, col);
    pc::video::write_cell(0, mark, attr, 1);
}

// The box of both information routines: lines, frame, title between its
// marks, the wait, the closing hint, and the screen put back.
void run_info_box(int row, int col, int frame_attr, int text_attr, int title_attr,
                  const char* const* lines, int n, int w, const std::string& title,
                  const std::string& closing_hint) {
    pc::gfx::display_cursor(false);
    // The saved area is the text plus a frame row above and below, and a frame column and a blank
    // on each side: n + 2 rows by w + 4 columns. It must be taken before the first drawing call.
    screenlib::SavedArea saved;
    if (!screenlib::save_area(saved, 0, row, col, n + 2, w + 4))
        screenlib::fatal_no_memory(no_memory_text);
    screenlib::clear_window(row, col, row + n + 1, col + w + 2);
    screenlib::draw_frame(row, col, frame_attr, n, w + 2, screenlib::FRAME_DOUBLE, 0);
    int tl = static_cast<int>(title.size());
    // The title and its two marks must fit within the text width w.
    if (tl + 2 > w) screenlib::fatal_library_error(screenlib::LIBERR_INFO_TITLE_TOO_WIDE);
    // Centred over the whole box: w = 40 and a title of 20 characters give x = 12, with the marks
    // at offsets 11 and 32.
    int x = (w + 4 - tl) / 2;
    put_mark(row, col + x - 1, title_attr, title_left_mark);
    screenlib::write_text(row, col + x, title_attr, title.c_str());
    put_mark(row, col + x + tl, title_attr, title_right_mark);
    for (int i = 0; i < n; ++i) screenlib::write_text(row + 1 + i, col + 2, text_attr, lines[i]);
    // The last argument 1 makes this message wait for a key while the box stands. The closing hint
    // then takes its place without waiting.
    screenlib::show_message(exit_info_text, screenlib::box_colour, 1);
    screenlib::show_message(closing_hint.c_str(), screenlib::box_colour, 0);
    screenlib::restore_area(saved);
    pc::gfx::display_cursor(true);
}

int widest(const char* const* lines, int n) {
    int w = 0;
    for (int i = 0; i < n; ++i) w = std::max(w, length(lines[i]));
    return w;
}

}  // namespace

// Stops short of the frame in column 79 and of the message row, which have to be cleared
// separately.
void clear_work_area_rows() { screenlib::clear_window(5, 1, 21, 78); }

// Finds the column after the last non-blank cell of the field by reading the screen back, so
// blanks inside the text do not end the search. "12.5" typed at column 20 gives 24; an empty field
// gives col itself. The cursor is moved on the way.
int end_of_typed_text(int row, int col) {
    int end = col;
    for (int c = col; c < col + field_cells && c < pc::COLS; ++c) {
        pc::video::set_cursor(0, row, c);
        if (pc::video::read_cell(0).ch != ' ') end = c + 1;
    }
    return end;
}

std::string format_result(const char* label, double value, const char* unit, int digits) {
    if (digits <= 1) return screenlib::format("%s %lf%s", label, value, unit);
    int d = std::min(digits, most_digits);
    // Both bounds are strict and 0 lies in neither range. With 3 digits, 12.5 becomes "12.500",
    // while 1000 becomes "1.000e+03" and 0 becomes "0.000e+00".
    bool fixed =
        (value > -fixed_high && value < -fixed_low) || (value > fixed_low && value < fixed_high);
    if (fixed) return screenlib::format("%s %1.*lf%s", label, d, value, unit);
    return screenlib::format("%s %.*e%s", label, d, value, unit);
}

// An upper bound for the number format_result writes, without label, blank or unit: 3 digits give
// 11, 1 digit gives 317. If it were too small, clearing sized by it would leave old characters
// standing.
int widest_result_number(int digits) {
    // "%lf" of the largest double: a sign, 309 digits, the point and six more.
    if (digits <= 1) return 1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + 6;
    int d = std::min(digits, most_digits);
    // "-9.999e+308" is wider than "-1000.000", the widest fixed form (rounded up).
    return 1 + 1 + 1 + d + 1 + 1 + 3;
}

void show_info_hint(const char* topic) {
    std::string text = screenlib::format(info_hint_format, topic);
    screenlib::show_message(text.c_str(), screenlib::box_colour, 0);
}

namespace {

// The label, then the real field one blank after it; the unit follows what was
// typed.  fallback handles an empty field (and a 0 when it says so).
template <class Fallback>
int prompt_field(int row, int col, int label_attr, int value_attr, double* value, const char* label,
                 const char* unit, bool on_zero, Fallback fallback) {
    // A label of 8 characters at column 10 puts the field at 19, and columns 19 to 35 are cleared.
    int field = col + length(label) + 1;
    screenlib::write_text(row, col, label_attr, label);
    screenlib::clear_window(row, field, row, field + field_clear_cells - 1);
    int r = screenlib::edit_real(row, field, value_attr, value);
    // Esc and help return before the fallback, so neither recalls a register nor sets a default.
    if (r == screenlib::INPUT_ESC) {
        clear_work_area_rows();
        return PROMPT_ESC;
    }
    if (r == screenlib::INPUT_HELP) return PROMPT_HELP;
    if (r == screenlib::INPUT_EMPTY || (on_zero && *value == 0.0))
        fallback(field);
    else
        screenlib::write_clipped(row, end_of_typed_text(row, field), screenlib::text_colour, unit);
    pc::gfx::display_cursor(true);
    return PROMPT_OK;
}

}  // namespace

int prompt_value(int row, int col, int label_attr, int value_attr, double* value, const char* label,
                 const char* unit) {
    // on_zero is false, so a typed 0 stays 0. The recalled number is written from the end of the
    // label, because format_result puts a blank after its empty label and so brings the number to
    // the field's own column.
    return prompt_field(row, col, label_attr, value_attr, value, label, unit, false, [&](int) {
        recall_register_value(value);
        show_result_line(row, col + length(label), value_attr, "", *value, unit);
    });
}

int prompt_with_default(int row, int col, int label_attr, int value_attr, double* value,
                        const char* label, const char* unit, double default_value,
                        const char* default_text, bool on_zero) {
    return prompt_field(row, col, label_attr, value_attr, value, label, unit, on_zero,
                        [&](int field) {
                            *value = default_value;
                            // The unit is written only after a typed value, so default_text must
                            // carry its own.
                            screenlib::write_clipped(row, field, value_attr, default_text);
                        });
}

int ask_another_calc(int attr) {
    clear_message_from_13();
    screenlib::write_text(message_row, message_col, attr, another_calc_text);
    pc::gfx::display_cursor(false);
    int key = pc::keyboard::read_key_byte();
    clear_message_from_13();
    pc::gfx::display_cursor(true);
    // Any key other than y counts as no.
    return key == 'y' || key == 'Y' ? 1 : 0;
}

void show_divide_by_zero() {
    screenlib::message_box(1, 17, screenlib::text_colour, screenlib::error_colour,
                           divide_by_zero_text, 0);
}

void show_result_line(int row, int col, int attr, const char* label, double value,
                      const char* unit) {
    int digits = access_result_digits(1);
    screenlib::write_clipped(row, col, attr, format_result(label, value, unit, digits));
}

// No blank is put between label and number, unlike format_result, so the label must end in its
// own.
void show_int_line(int row, int col, int attr, const char* label, int n, const char* suffix) {
    screenlib::write_clipped(row, col, attr, screenlib::format("%s%d%s", label, n, suffix));
}

// Saving returns to the menu, so result can go into several registers; only exit and new values
// end the loop.
int run_after_calc_menu(double result) {
    for (;;) {
        int choice = screenlib::menu_select(19, 10, screenlib::text_colour,
                                            screenlib::highlight_colour, screenlib::box_colour, 3,
                                            3, after_calc_items, 1, 1, after_calc_title, 0, 1, 0);
        // Removes what the previous round wrote, which stays readable while the menu is open.
        clear_message();
        switch (choice) {
        case 2:
        case 'S':
        case 's': {
            screenlib::write_text(message_row, message_col, screenlib::text_colour, save_prompt);
            // 0 is out of range, so an entry that leaves n untouched ends in the range message.
            int16_t n = 0;
            screenlib::edit_int(message_row, 40, screenlib::text_colour, 2, &n);
            if (n >= 1 && n <= REGISTER_COUNT) {
                clear_message();
                // Leaves the switch, not the loop: after a failed store there is no confirmation
                // and no panel redraw, and the menu opens again.
                if (!store_register(n, result)) break;
                std::string text = screenlib::format("%s%d", stored_text, n);
                screenlib::write_text(message_row, message_col, screenlib::text_colour,
                                      text.c_str());
                redraw_register_panel();
            } else {
                screenlib::write_text(message_row, message_col, screenlib::text_colour,
                                      out_of_range_text);
            }
            break;
        }
        case 1:
        case 'X':
        case 'x': clear_message(); return AFTER_EXIT;
        case 3:
        case 'N':
        case 'n': clear_message(); return AFTER_NEW_VALUES;
        default: break;
        }
    }
}

int show_info_box(int row, int col, int frame_attr, int text_attr, int title_attr, InfoText lines,
                  const char* topic) {
    // Counting stops at a null entry, an end entry or 24 lines, so a shorter list must close with
    // one of the first two.
    int n = 0;
    while (n < info_most_lines && lines[n] && !is_end_entry(lines[n])) ++n;
    int w = widest(lines, n);
    // For w = 60 this gives column 9, and the box of w + 4 columns spans 9 to 72.
    if (col == -1) col = (79 - w) / 2;
    std::string title = screenlib::format(info_title_format, topic);
    run_info_box(row, col, frame_attr, text_attr, title_attr, lines, n, w, title,
                 screenlib::format(info_closing_format, title.c_str()));
    return 0;
}

// The caller's count is taken as it is, with no look for a null or end entry, so that many lines
// must be valid strings. A negative count is treated as 0.
void show_info_box_counted(int row, int col, int frame_attr, int text_attr, int title_attr,
                           const char** lines, const char* title, int count) {
    int n = std::max(count, 0);
    run_info_box(row, col, frame_attr, text_attr, title_attr, lines, n, widest(lines, n), title,
                 counted_closing_text);
}

void show_printer_not_ready() {
    // Waits for a key before the line is cleared.
    screenlib::show_message(printer_text, screenlib::text_colour, 1);
    clear_message_from_13();
}

}  // namespace solver
