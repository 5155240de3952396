// The older form of the library that tabulon and curvix link: every menu runs
// on menu_select_no_idle, and the colour and monitor dialogs run on it too
// (select_menu_colours and pick_monitor with MenuEngine::no_idle).
#pragma once

#include "screenlib/screenlib.h"

namespace screenlib {

// The lowest a menu_select_no_idle box may reach: error 2 when row + item rows
// + 2 is above it.  24 (bottom border on row 23 at most) in tabulon; curvix
// sets 25 at start, letting the border lie on the last row.
extern int no_idle_menu_row_limit;
constexpr int no_idle_menu_rows_at_start = 24;

// menu_select without the idle field: the idle hook never runs, and the text
// cursor stays off after the menu until something switches it on.
int menu_select_no_idle(int row, int col, int normal_attr, int highlight_attr, int frame_attr,
                        int count, int columns, const char* const* items, int hot_letters,
                        int initial, const char* title, int page, int save);
// The same with the thirteen fields of p; its idle field is not looked at.
int menu_select_no_idle(const MenuParams& p);

// text at (23, 14) in text_colour, the message line not cleared first.
void write_message_text(const char* text);

}  // namespace screenlib
