// The colour dialog (menu text, selected-item and box colours from a list of
// named colours) and the monitor dialog (a whole scheme for a monochrome or a
// colour monitor), on the program's colour globals.
#pragma once

namespace screenlib {

// The "Select Color" list: 7 colours, their 7 bright forms, and the 7 colours
// as background behind black text.
constexpr int COLOUR_NAME_COUNT = 21;
constexpr int PLAIN_COLOUR_COUNT = 14;  // the list without the "Rev" colours
extern const char* const colour_names[COLOUR_NAME_COUNT];

// The attribute of a 1-based choice from colour_names; Esc (0) and F1 (-2)
// come back as they are, as does anything outside the list.
int colour_attribute(int choice);

// Which form of the menu engine a dialog runs on: menu_select, or the older
// menu_select_no_idle of tabulon and curvix.
enum class MenuEngine { standard, no_idle };

// Lets the user change text_colour, highlight_colour and box_colour, redrawing
// the standard screen with title after each choice.  True when at least one
// colour list was gone through (or F1 pressed in the "Menu Colors" menu).
bool select_menu_colours(const char* title, MenuEngine engine = MenuEngine::standard);

// "Pick Monitor": the colour scheme for item 2 or F1, the monochrome one for
// item 1 or Esc, through the six pointers.  Returns the menu's result; the
// box stays on the screen.
int pick_monitor(int* text, int* highlight, int* box, int* error, int* alert, int* section,
                 MenuEngine engine = MenuEngine::standard);

}  // namespace screenlib
