/*
 * Puts one-line messages on row 23 and texts in framed boxes: clear a window, draw the frame,
 * write at a fixed offset inside it. The text's length sets the box width. The label and prompt
 * boxes stay on the screen, while message_box saves the cells beneath and restores them once a key
 * is read.
 */
#include <cstring>

#include "pc/pc.h"
#include "screenlib/screenlib.h"

namespace screenlib {

namespace {

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

void show_message(const char* text, int attr, int wait) {
    // Starting at column 14 spares what stands further left on row 23; clear_message_line starts
    // at column 1 and wipes that too.
    clear_window(23, 14, 23, 78);
    write_text(23, 14, attr, text);
    if (wait == 1) wait_key_or_click();
}

void show_message_indented(const char* text, int attr, int wait) {
    clear_window(23, 20, 23, 78);
    write_text(23, 20, attr, text);
    if (wait == 1) wait_key_or_click();
}

void press_any_key(int attr) {
    clear_window(23, 14, 23, 77);
    write_text(23, 14, attr, "Press any key to continue.");
    wait_key_or_click();
    clear_window(23, 14, 23, 78);
}

void clear_message_line(int) { clear_window(23, 1, 23, 77); }

void draw_label_box(int row, int col, int frame_attr, int text_attr, const char* text) {
    int len = length(text);
    clear_window(row, col, row + 2, col + len + 2);
    draw_frame(row, col, frame_attr, 1, len + 3, 1, 0);
    write_text(row + 1, col + 2, text_attr, text);
}

void draw_prompt_box(int row, int col, int frame_attr, int text_attr, const char* text, int width) {
    int len = length(text);
    clear_window(row, col, row + 2, col + len + width + 3);
    draw_frame(row, col, frame_attr, 1, len + width + 3, 1, 0);
    write_text(row + 1, col + 2, text_attr, text);
    pc::gfx::set_text_position(row + 2, col + len + 3);
}

int message_box(int row, int col, int frame_attr, int text_attr, const char* text, int page) {
    int len = length(text);
    SavedArea saved;
    // Must come before the drawing, or the box itself would be saved. A 10-character text at
    // column 20 saves columns 19 to 34.
    if (!save_area(saved, page, row, col - 1, 3, len + 6)) fatal_no_memory("No mem avail.");
    clear_window(row, col, row + 2, col + len + 3);
    draw_frame(row, col, frame_attr, 1, len + 3, 1, 0);
    write_text(row + 1, col + 2, text_attr, text);
    pc::gfx::display_cursor(false);
    int key = read_key();
    pc::gfx::display_cursor(true);
    restore_area(saved);
    return key;
}

}  // namespace screenlib
