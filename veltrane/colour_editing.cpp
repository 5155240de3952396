/*
 * Lets the user change the screen colours through two menus, one for the role and one for its new
 * colour, and saves the scheme in kestrel.cfg. edit_colour_scheme writes each choice straight into
 * the colour globals, so whatever is drawn next already uses it. Its return value tells
 * update_config_colours whether to write the file at all.
 */
#include <string>

#include "pc/cp437.h"
#include "screenlib/colour_dialogs.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"
#include "solver/solver.h"
#include "veltrane/utility.h"
#include "veltrane/veltrane.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

namespace {

const char* const role_items[] = {
    "Menu text color"_cp437,     "Selected text color"_cp437,  "Menu Box color"_cp437,
    "Error Message color"_cp437, "Section Titles color"_cp437, "Return to main menu"_cp437,
};
constexpr int role_count = 6;
// Item numbers as menu_select returns them, counted from 1; they must follow the order of
// role_items.
constexpr int role_highlight = 2;
constexpr int role_section = 5;
constexpr int role_return = 6;
// The global each role item changes, by item number - 1.  The alert colour
// blinks and is not offered.
int* const role_colours[] = {&text_colour, &highlight_colour, &box_colour, &error_colour,
                             &section_colour};

const char* const role_menu_title = "Menu Colors"_cp437;
const char* const colour_list_title = "Select Color"_cp437;

const char* const sample_left = "┤ VELT    ├"_cp437;
const char* const sample_right = "┤ RANE    ├"_cp437;
const char* const sample_title = "> COLOR MODIFICATION <"_cp437;
const char* const sample_pause_text = "Pausing for display of section titles - Press any key"_cp437;

const char* const editor_frame_title = "≡ VELTRANE ≡"_cp437;
const char* const config_name = "kestrel.cfg";
// Seven fields, the monitor type and then six colours; the reader depends on their number and
// order.
const char* const config_format = "%d %d %d %d %d %d %d \n";
const char* const config_updated_text = "Kestrel.cfg updated."_cp437;
const char* const config_error_text = "Error opening Kestrel.cfg - no modification made."_cp437;
const char* const unchanged_text = "Colors unchanged."_cp437;

void show_section_sample() {
    solver::draw_formula_header();
    solver::draw_register_panel(sample_left, sample_right, sample_title);
    solver::access_section_title(1, sample_title);
    show_message(sample_pause_text, error_colour, 1);
}

}  // namespace

// Returns 0 only if the first answer in the role menu is Esc or the return item. After any other
// answer it returns 1, even when the colour list was left with Esc.
int edit_colour_scheme(const char* frame_title) {
    int changed = 0;
    // Both choices live outside the loop, so each menu opens again on the item picked last.
    int role = 1;
    int entry = 1;
    for (;;) {
        role = menu_select(6, 28, text_colour, highlight_colour, box_colour, role_count, 1,
                           role_items, 0, role, role_menu_title, 0, 1, 0);
        clear_work_area(0);
        if (role == MENU_ESC || role == role_return) return changed;
        if (role >= 1 && role < role_return) {
            int count = role == role_highlight ? COLOUR_NAME_COUNT : PLAIN_COLOUR_COUNT;
            // The highlight role has a list length of its own, so an entry kept from it may lie
            // past the end of the list for another role; the highlight then starts at the top.
            if (entry > count) entry = 1;
            entry = menu_select(6, 16, text_colour, highlight_colour, box_colour, count, 3,
                                colour_names, 0, entry, colour_list_title, 0, 1, 0);
            // F1 comes back as -2 and is stored as it is, as in the other colour dialogs.
            if (entry != MENU_ESC) *role_colours[role - 1] = colour_attribute(entry);
        }
        changed = 1;
        if (role == role_section) show_section_sample();
        clear_work_area(0);
        // Draws the frame anew in the colours just chosen.
        draw_main_frame(frame_title);
    }
}

void update_config_colours(int monitor_type) {
    clear_work_area(0);
    if (!edit_colour_scheme(editor_frame_title)) {
        show_message(unchanged_text, text_colour, 0);
        return;
    }
    // The alert colour cannot be edited but is written all the same, to keep the seven fields in
    // place.
    std::string line = format(config_format, monitor_type, text_colour, highlight_colour,
                              box_colour, error_colour, alert_colour, section_colour);
    // Written whole or not at all: a failed write leaves the old file as it was.
    if (write_text_file(config_name, line))
        show_message(config_updated_text, box_colour, 0);
    else
        show_message(config_error_text, section_colour, 1);
}

}  // namespace veltrane
