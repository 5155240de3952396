#include "veltrane/modules/physics2/physics2_fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/pc.h"
#include "screenlib/screenlib.h"

namespace veltrane::physics2 {

namespace {

// The most cells a real field's text takes.
constexpr int field_cells = 13;
constexpr int field_clear_cells = 20;

int read_defaulted(const solver::Prompt& p, double* value, bool esc_leaves) {
    int field = p.col + static_cast<int>(std::strlen(p.label)) + 1;
    screenlib::write_text(p.row, p.col, solver::colour_value(p.label_colour), p.label);
    screenlib::clear_window(p.row, field, p.row, field + field_clear_cells - 1);
    int value_attr = solver::colour_value(p.value_colour);
    int r = screenlib::edit_real(p.row, field, value_attr, value);
    if (r == screenlib::INPUT_ESC && esc_leaves) {
        clear_screen_area();
        return solver::PROMPT_ESC;
    }
    if (*value == 0 && p.fallback) {
        *value = p.fallback->value;
        screenlib::write_text(p.row, field, value_attr, p.fallback->text);
    } else {
        write_after_typed(p.row, field, p.unit);
    }
    pc::gfx::display_cursor(true);
    return solver::PROMPT_OK;
}

}  // namespace

void clear_screen_area() {
    screenlib::clear_window(screen_top, screen_left, screen_bottom, screen_right);
}

// The typed number has no blanks in it, so it ends at the first blank: a text
// further along the row (another label, the frame in column 79) is not part of
// it.  The unit stops at the screen area's edge, off the frame.
void write_after_typed(int row, int field, const char* unit) {
    int end = field;
    for (; end < field + field_cells && end <= screen_right; ++end) {
        pc::video::set_cursor(0, row, end);
        if (pc::video::read_cell(0).ch == ' ') break;
    }
    if (end > screen_right) return;
    std::string text(unit);
    text.resize(std::min(text.size(), static_cast<size_t>(screen_right - end + 1)));
    screenlib::write_text(row, end, screenlib::text_colour, text.c_str());
}

int read_defaulted_field(const solver::Prompt& p, double* value) {
    return read_defaulted(p, value, false);
}

int read_defaulted_field_esc_leaves(const solver::Prompt& p, double* value) {
    return read_defaulted(p, value, true);
}

int read_prompt_f1_as_enter(const solver::Prompt& p, double* value) {
    int r = solver::prompt_value(p.row, p.col, solver::colour_value(p.label_colour),
                                 solver::colour_value(p.value_colour), value, p.label, p.unit);
    return r == solver::PROMPT_HELP ? solver::PROMPT_OK : r;
}

}  // namespace veltrane::physics2
