/*
 * Runs the older menu form on the common menu_select engine by passing different options, and
 * writes message text at a fixed place.
 */
#include "screenlib/old_variants.h"

namespace screenlib {

int no_idle_menu_row_limit = no_idle_menu_rows_at_start;

// The limit is read at each call, so a change affects the next menu. At 24, a box at row 5 may
// hold 17 item rows.
int menu_select_no_idle(const MenuParams& p) {
    return menu_select(
        p, MenuOptions{
               .honour_idle = false, .cursor_back_on = false, .row_limit = no_idle_menu_row_limit});
}

int menu_select_no_idle(int row, int col, int normal_attr, int highlight_attr, int frame_attr,
                        int count, int columns, const char* const* items, int hot_letters,
                        int initial, const char* title, int page, int save) {
    return menu_select_no_idle(MenuParams{row, col, normal_attr, highlight_attr, frame_attr, count,
                                          columns, items, hot_letters, initial, title, page, save,
                                          0});
}

void write_message_text(const char* text) { write_text(23, 14, text_colour, text); }

}  // namespace screenlib
