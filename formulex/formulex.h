// formulex, the formula and constant sheet that veltrane starts: a menu of
// eleven subjects, each one screen of formulas or constants, drawn in a
// 16-colour graphics mode when the font files are there and in text mode
// otherwise.
#pragma once

#include <span>

namespace formulex {

// ---- Pages (pages.cpp) --------------------------------------------------

enum LineColour { IN_BOX_COLOUR, IN_TEXT_COLOUR };

struct PageLine {
    int row, col;  // 0-based text cell of the first character
    const char* text;
    LineColour colour = IN_BOX_COLOUR;
};

struct Page {
    const char* title;  // centred on row 1
    std::span<const PageLine> lines;
};

extern const Page acceleration_formulas;
extern const Page energy_formulas;
extern const Page constants;
extern const Page area_formulas;
extern const Page graphing_formulas;
extern const Page electrostatics_formulas;
extern const Page capacitance_formulas;
extern const Page inductance_formulas;
extern const Page conversion_formulas;
extern const Page relativity_formulas;
extern const Page mechanics_formulas;

// Clears the work area, draws the page and waits for its key.
void show_page(const Page& page);

// ---- Start-up, menu and page frame (program.cpp) ------------------------

constexpr int PAGE_COUNT = 11;
constexpr int MENU_COUNT = PAGE_COUNT + 1;  // the last item leaves
extern const char* const display_menu[MENU_COUNT];
// By menu item - 1.
extern const Page* const display_pages[PAGE_COUNT];

// 0 text mode, 1 EGA 640 x 350 (mode 16), 2 VGA 640 x 480 (mode 18).
extern int graphics_mode;
// The item the menu opens on; 0 ends the program.
extern int display_menu_choice;

// The end of every page: the key prompt, then one key (both bytes of an
// extended one).
void wait_page_key(int attr);
// The menu engine's idle hook; formulex's menu never asks for it.
void idle_hook();

int formulex_main();

}  // namespace formulex
