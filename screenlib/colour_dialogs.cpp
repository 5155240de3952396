/*
 * Runs two menu dialogs that set screen colours. The first loops between a short menu and a list
 * of colour names, turns the 1-based choice into a display attribute and stores it in one of three
 * global colours, which its own next menu then uses. The second shows one menu and copies a fixed
 * six-colour scheme through the caller's pointers. Both build their parameters in one helper and
 * pass them to whichever menu engine the caller names.
 */
#include "screenlib/colour_dialogs.h"

#include "pc/cp437.h"
#include "screenlib/old_variants.h"
#include "screenlib/screenlib.h"

namespace screenlib {

using namespace pc::literals;

// The order is shared with colour_attributes, entry for entry, and the "Rev" names must stay last,
// because the shorter list is simply the first PLAIN_COLOUR_COUNT entries.
const char* const colour_names[COLOUR_NAME_COUNT] = {
    "Blue"_cp437,          "Green"_cp437,        "Cyan"_cp437,       "Red"_cp437,
    "Violet"_cp437,        "Yellow"_cp437,       "White"_cp437,      "Bright Cyan"_cp437,
    "Bright Green"_cp437,  "Bright Blue"_cp437,  "Bright Red"_cp437, "Bright Violet"_cp437,
    "Bright Yellow"_cp437, "Bright White"_cp437, "Rev Blue"_cp437,   "Rev Green"_cp437,
    "Rev Cyan"_cp437,      "Rev Red"_cp437,      "Rev Violet"_cp437, "Rev Yellow"_cp437,
    "Rev White"_cp437,
};

namespace {

// Each name gives its own colour: bright cyan is 11 and bright blue 9, though
// the list shows cyan first.
constexpr int colour_attributes[COLOUR_NAME_COUNT] = {
    1,  2,  3,  4,  5,  6,  7,    // plain
    11, 10, 9,  12, 13, 14, 15,   // bright
    16, 32, 48, 64, 80, 96, 112,  // the colour behind black text
};

const char* const colour_menu_items[] = {
    "Menu text color"_cp437,
    "Selected text color"_cp437,
    "Menu Box color"_cp437,
    "Return to main menu"_cp437,
};
constexpr int colour_menu_count = 4;
// These are the 1-based positions in colour_menu_items, so reordering the texts means renumbering
// here.
constexpr int item_text = 1, item_highlight = 2, item_box = 3, item_return = 4;

const char* const monitor_menu_items[] = {
    "Monochrome Monitor"_cp437,
    "Color Monitor"_cp437,
};
constexpr int monitor_menu_count = 2;
constexpr int item_colour_monitor = 2;

const char* const colour_menu_title = "Menu Colors"_cp437;
const char* const colour_list_title = "Select Color"_cp437;
const char* const monitor_menu_title = "Pick Monitor"_cp437;

struct Scheme {
    int text, highlight, box, error, alert, section;
};
constexpr Scheme monochrome_scheme{7, 112, 7, 15, 143, 7};
constexpr Scheme colour_scheme{14, 48, 3, 12, 132, 1};

int run_menu(MenuEngine engine, const MenuParams& p) {
    return engine == MenuEngine::no_idle ? menu_select_no_idle(p) : menu_select(p);
}

MenuParams dialog_menu(int row, int col, int count, int columns, const char* const* items,
                       int initial, const char* title, int save) {
    MenuParams p;
    p.row = row;
    p.col = col;
    p.normal_attr = text_colour;
    p.highlight_attr = highlight_colour;
    p.frame_attr = box_colour;
    p.count = count;
    p.columns = columns;
    p.items = items;
    // With hot letters off, menu_select answers a letter key with the item number; a letter's own
    // code, such as 65 for A, would be taken for a choice.
    p.hot_letters = 0;
    p.initial = initial;
    p.title = title;
    p.page = 0;
    p.save = save;
    p.idle = 0;
    return p;
}

}  // namespace

int colour_attribute(int choice) {
    if (choice < 1 || choice > COLOUR_NAME_COUNT) return choice;
    // Choice 8, "Bright Cyan", reads index 7 and gives 11.
    return colour_attributes[choice - 1];
}

bool select_menu_colours(const char* title, MenuEngine engine) {
    int item = 1;
    int choice = 1;
    bool changed = false;
    for (;;) {
        // The last item is also the initial one, so the bar comes back where it was; after F1 it
        // is -2, which menu_select turns into 1.
        item = run_menu(engine, dialog_menu(4, 30, colour_menu_count, 1, colour_menu_items, item,
                                            colour_menu_title, 1));
        clear_work_area(0);
        if (item == MENU_ESC || item == item_return) return changed;
        if (item >= item_text && item <= item_box) {
            int n = item == item_highlight ? COLOUR_NAME_COUNT : PLAIN_COLOUR_COUNT;
            // The choice carries over from the previous list, so a 15 kept from the highlight
            // would lie past the end of a list of 14.
            if (n == PLAIN_COLOUR_COUNT && choice > PLAIN_COLOUR_COUNT) choice = 1;
            choice = run_menu(engine,
                              dialog_menu(4, 14, n, 3, colour_names, choice, colour_list_title, 1));
            // F1 stores -2 as the colour: it is drawn as attribute 254.
            int attr = colour_attribute(choice);
            // No table entry is 0, so 0 comes only from Esc and leaves the colour as it was.
            if (attr != 0) {
                if (item == item_text) text_colour = attr;
                if (item == item_highlight) highlight_colour = attr;
                if (item == item_box) box_colour = attr;
            }
        }
        changed = true;
        draw_screen_header(text_colour, box_colour, title);
    }
}

int pick_monitor(int* text, int* highlight, int* box, int* error, int* alert, int* section,
                 MenuEngine engine) {
    MenuParams p =
        dialog_menu(10, 28, monitor_menu_count, 1, monitor_menu_items, 1, monitor_menu_title, 0);
    // Fixed attributes replace the globals that dialog_menu filled in, so this box does not depend
    // on the scheme in force.
    p.normal_attr = 7;
    p.highlight_attr = 112;
    p.frame_attr = 15;
    int result = run_menu(engine, p);
    const Scheme& s =
        result == item_colour_monitor || result == MENU_HELP ? colour_scheme : monochrome_scheme;
    *text = s.text;
    *highlight = s.highlight;
    *box = s.box;
    *error = s.error;
    *alert = s.alert;
    *section = s.section;
    return result;
}

}  // namespace screenlib
