// The text-screen library: text output, frames, the message line, pop-up
// boxes, key readers, the menu engine and the edit fields.  Positions are
// 0-based (row, column); attributes are BIOS text attributes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pc/keys.h"
#include "pc/pc.h"

namespace screenlib {

// ---- Shared state of every program -------------------------------------

// Set at start when the mouse driver answers its reset.
extern int mouse_present;

// A colour scheme: the monitor type and six colours, as the configuration
// file holds them.
struct ColourScheme {
    int monitor_type, text, highlight, box, error, alert, section;
};
// The scheme in force until the configuration file is read.
constexpr ColourScheme colour_defaults{1, 14, 48, 3, 12, 132, 10};

// The colour scheme in force (read from the configuration file at start).
extern int monitor_type;
extern int text_colour;
extern int highlight_colour;
extern int box_colour;
extern int error_colour;
extern int alert_colour;
extern int section_colour;

// Called by menu_select on every pass of its wait loop when asked to.
using IdleHook = void (*)();
extern IdleHook idle_hook;  // does nothing unless a program sets it

// Every global of the library as it stands at start, so a test begins where
// a program does (pc::reset_machine does the same for the machine).
void reset_shared_state();

// ---- Frames, keys and errors -------------------------------------------

enum FrameStyle {
    FRAME_DOUBLE = 1,
    FRAME_SINGLE = 2,
    FRAME_DOUBLE_SIDES = 3,
    FRAME_DOUBLE_TOP = 4,
    FRAME_BLOCK = 5,
    FRAME_SQUARES = 6,
};

enum LibraryError {
    LIBERR_TITLE_TOO_WIDE = 0,
    LIBERR_MENU_TOO_WIDE = 1,
    LIBERR_MENU_TOO_TALL = 2,
    LIBERR_DIVIDER_OUTSIDE = 3,
    LIBERR_TWO_DIVIDERS = 4,
    LIBERR_PAST_COLUMN_80 = 6,
    LIBERR_INFO_TITLE_TOO_WIDE = 7,
};

// What read_key returns: the keyboard's own codes, and one for the mouse.
enum KeyCode {
    KEY_EXTENDED = pc::key::EXTENDED,
    KEY_BACKSPACE = pc::key::BACKSPACE,
    KEY_ENTER = pc::key::ENTER,
    KEY_ESC = pc::key::ESC,
    KEY_RIGHT_BUTTON = -1,
    SCAN_F1 = pc::key::SCAN_F1,
    SCAN_UP = pc::key::SCAN_UP,
    SCAN_LEFT = pc::key::SCAN_LEFT,
    SCAN_RIGHT = pc::key::SCAN_RIGHT,
    SCAN_DOWN = pc::key::SCAN_DOWN,
};

// ---- Text output and frames (text_output.cpp) ---------------------------

void set_cursor(int row, int col);
void clear_window(int top, int left, int bottom, int right);
void clear_window_attr(int top, int left, int bottom, int right, int attr);
void clear_work_area(int attr);
void write_chars(int attr, int count, int ch);
void write_chars_on_page(int attr, int count, int ch, int page);
void write_char_on_page(int attr, int ch, int page);
void read_cell(int page, char* ch, char* attr);
void write_text(int row, int col, int attr, const char* text);
void write_centred(int row, int attr, const char* text);
// write_text cut at column `right`, so the line never runs past it and the
// next clear of its place takes all of it.
void write_clipped(int row, int col, int attr, std::string text, int right = pc::COLS - 1);
void write_text_on_page(int row, int col, int attr, int page, const char* text);
void write_centred_on_page(int row, int attr, int page, const char* text);
[[noreturn]] void fatal_library_error(int n);
void draw_frame(int top, int left, int attr, int rows, int width, int style, int page);
void draw_divided_frame(int top, int left, int attr, int rows, int width, int style, int hdiv,
                        int vdiv);
void draw_screen_header(int frame_attr, int title_attr, const char* title);

// Text written at the page-0 cursor the way the C library's standard output
// does on the PC: teletype output, the cells keep their attributes.
void print_at_cursor(const char* text);
// printf-style, through the system's number formatter.
void printf_at_cursor(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Message line and boxes (messages.cpp) ------------------------------

void show_message(const char* text, int attr, int wait);
void show_message_indented(const char* text, int attr, int wait);
void press_any_key(int attr);
void clear_message_line(int attr);
void draw_label_box(int row, int col, int frame_attr, int text_attr, const char* text);
void draw_prompt_box(int row, int col, int frame_attr, int text_attr, const char* text, int width);
int message_box(int row, int col, int frame_attr, int text_attr, const char* text, int page);

// ---- Key readers (keys.cpp) ---------------------------------------------

// An extended key leaves its scan code for the next read.
void wait_key_or_click();
// A key or a mouse button, the key taken whole, so that the scan code of an
// extended key is not read later as a typed letter.
void wait_whole_key_or_click();
int read_key();

// ---- Menu engine (menu.cpp) ---------------------------------------------

enum MenuResultCode { MENU_ESC = 0, MENU_HELP = -2 };

struct MenuParams {
    int row = 0;
    int col = 0;
    int normal_attr = 7;
    int highlight_attr = 0x70;
    int frame_attr = 7;
    int count = 0;
    int columns = 1;
    const char* const* items = nullptr;
    int hot_letters = 0;
    int initial = 1;
    const char* title = "";
    int page = 0;
    int save = 0;
    int idle = 0;
};

int menu_select(int row, int col, int normal_attr, int highlight_attr, int frame_attr, int count,
                int columns, const char* const* items, int hot_letters, int initial,
                const char* title, int page, int save, int idle);
int menu_select(const MenuParams& p);

// The ways in which older forms of the engine differ (menu_select_no_idle);
// the defaults are menu_select's own.
struct MenuOptions {
    bool honour_idle = true;     // false: the idle field is ignored, the hook never runs
    bool cursor_back_on = true;  // false: the cursor display stays off after the menu
    int row_limit = 24;          // error 2 when row + item rows + 2 is above it: 24 keeps
                                 // the bottom border off the last row
};
int menu_select(const MenuParams& p, const MenuOptions& options);

// ---- Edit fields and pop-up prompts (edit_fields.cpp) -------------------

enum InputResult {
    INPUT_OK = 0,
    INPUT_ESC = 1,
    INPUT_EMPTY = -1,
    INPUT_OVERFLOW = -1,
    INPUT_HELP = -2,
};

int edit_text(int row, int col, int attr, int maxlen, char* buf);
int edit_text_on_page(int row, int col, int attr, int maxlen, int page, char* buf);
int edit_int(int row, int col, int attr, int maxlen, int16_t* value);
int edit_long(int row, int col, int attr, int maxlen, int32_t* value);
int edit_real(int row, int col, int attr, double* value);
// The real field's rules, for other fields that take numbers the same way:
// whether c is a character of a number, and whether it may join the first
// len characters of a text typed so far with the cursor on cell n (one point,
// one exponent mark, a minus first or once after the mark, plain_cells
// characters before the mark: twelve, fewer in a field by the frame).
bool is_real_char(int c);
bool real_accepts(const char* text, int len, int n, char c, int plain_cells = 12);
int prompt_text_popup(int row, int col, int frame_attr, int text_attr, const char* prompt,
                      int width, char* buf, int page, int save);
int prompt_real_popup(int row, int col, int frame_attr, int text_attr, const char* prompt,
                      double* value, int save);

// ---- Saved screen areas (save_area.cpp) ---------------------------------

// The cells under a box, kept to put back when it closes.
struct SavedArea {
    int page = 0, row = 0, col = 0, rows = 0, cols = 0;
    std::unique_ptr<pc::Cell[]> cells;
};
// Reads rows x cols cells of page from (row, col) through the BIOS; false when
// there is no memory for them.  Cells off the grid read as blanks.
bool save_area(SavedArea& area, int page, int row, int col, int rows, int cols);
// Writes the kept cells back where they came from and releases them.
void restore_area(SavedArea& area);

// Ends the program after a failed allocation of a saved screen area: clears
// the screen, prints the message at the top left, waits for a key, exit 1.
[[noreturn]] void fatal_no_memory(const char* message);

}  // namespace screenlib
