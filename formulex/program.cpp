/*
 * Shows pages of formulas chosen from a menu, in graphics where the fonts and adapter allow it and
 * in text otherwise. Start-up runs in a fixed order: the configuration file fills the shared
 * colour variables, and choosing the display may then replace the highlight colour, so the two
 * steps cannot be swapped. After that a loop alternates between the menu and the chosen page until
 * the choice becomes 0. The value of graphics_mode ties the drawing code together: title and key
 * prompt look up their layout by it, and 0 stands for text. A missing or incomplete configuration
 * ends the program before the first menu.
 */
#include <cstdio>
#include <initializer_list>
#include <string>

#include "formulex/formulex.h"
#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"

namespace formulex {

using namespace pc::literals;
using namespace screenlib;

const char* const display_menu[MENU_COUNT] = {
    "Constant Acceleration"_cp437,
    "Work/Energy Momentum"_cp437,
    "Constants"_cp437,
    "Area Formulas"_cp437,
    "Graphing Formulas"_cp437,
    "Electrostatics"_cp437,
    "Capacitance"_cp437,
    "Inductance"_cp437,
    "Unit Conversions"_cp437,
    "Relativity Formulas"_cp437,
    "Equations of mechanical Systems"_cp437,
    "Return to Veltrane main menu"_cp437,
};

// Must stay in the order of display_menu, because menu item n opens element n - 1. The last menu
// item leaves the program and has no page here.
const Page* const display_pages[PAGE_COUNT] = {
    &acceleration_formulas, &energy_formulas,     &constants,
    &area_formulas,         &graphing_formulas,   &electrostatics_formulas,
    &capacitance_formulas,  &inductance_formulas, &conversion_formulas,
    &relativity_formulas,   &mechanics_formulas,
};

int graphics_mode = 0;
int display_menu_choice = 1;

namespace {

const char* const config_name = "kestrel.cfg";
constexpr int config_fields = 7;
constexpr int failure_attr = 7;
constexpr int failure_code = 1;

const char* const cannot_open_text = "Can't open Kestrel.cfg ?"_cp437;
const char* const needs_veltrane_text = "This program requires Veltrane to run"_cp437;
const char* const cannot_delete_text = "Error when trying to delete old Kestrel.cfg"_cp437;
const char* const deleted_text = "NOTE :Invalid Kestrel.cfg deleted."_cp437;
const char* const rerun_text = "      Rerun Veltrane."_cp437;
const char* const no_fonts_text = "'FON' files not found - default to text mode."_cp437;

const char* const text_title = "▌≡ DISPLAY FORMULAS & EQUATIONS MENU ≡▌"_cp437;
const char* const text_version = "█ Version 1.01 █"_cp437;
const char* const graphics_title = "DISPLAY FORMULAS & EQUATIONS"_cp437;
const char* const graphics_version = "Version 1.01"_cp437;
const char* const menu_title = " Select Option "_cp437;
const char* const text_key_prompt = "Press any key to continue"_cp437;
const char* const graphics_key_prompt = "Press any key"_cp437;

constexpr int menu_row = 7, menu_col = 20;
// Menu choices count from 1, so the last item's number equals the number of items.
constexpr int leave_item = MENU_COUNT;
// On the graphics title and pages the highlight is bright white, whatever
// the configuration says: the configured one may not show on the picture.
constexpr int graphics_highlight = 15;
constexpr int title_colour = 11;
constexpr int title_x = 30, title_y = 40;
constexpr int version_x = 185;
constexpr int key_prompt_x = 200;

constexpr int GRAPHICS_EGA = 1;
constexpr int GRAPHICS_VGA = 2;

// The graphics layouts, best first.
struct GraphicsLayout {
    int graphics_mode;
    int video_mode;
    const char* font;
    int version_y;
    int key_prompt_y;
};
// choose_display tries these from the top and keeps the first mode that is accepted, so the order
// is the preference.
constexpr GraphicsLayout layouts[] = {
    {GRAPHICS_VGA, pc::gfx::MODE_VGA, "t'roman'h40w20b", 400, 430},
    {GRAPHICS_EGA, pc::gfx::MODE_EGA, "t'roman'h30w20b", 300, 300},
};

constexpr int mouse_driver_answer = 0xFFFF;

// Returns null in text mode, since no row has graphics_mode 0. Callers take null as the sign to
// write to the text page instead.
const GraphicsLayout* current_layout() {
    for (const GraphicsLayout& l : layouts)
        if (l.graphics_mode == graphics_mode) return &l;
    return nullptr;
}

void detect_mouse() {
    mouse_present = 0;
    // The reset is tried only when a driver vector exists; the short-circuit keeps it from being
    // called otherwise.
    if (pc::mouse::vector_present() && pc::mouse::reset() == mouse_driver_answer) mouse_present = 1;
}

struct FailureLine {
    int row, col;
    const char* text;
};

// Stops the program with its reason on the screen; the reason is kept for the
// terminal, which is given back before anyone could read it there.
[[noreturn]] void config_failure(std::initializer_list<FailureLine> lines, int cursor_row,
                                 int cursor_col) {
    std::string words;
    for (const FailureLine& l : lines) {
        write_text(l.row, l.col, failure_attr, l.text);
        words += std::string(l.text) + "\n";
    }
    set_cursor(cursor_row, cursor_col);
    // Has to come before exit_program, which does not return. The words hold the same lines as the
    // screen, one per row and without their positions.
    pc::add_last_words(words);
    pc::exit_program(failure_code);
}

// Only veltrane makes the file; without a whole one formulex will not run.
void load_configuration() {
    std::string content;
    if (!read_text_file(config_name, &content)) {
        pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
        config_failure({{1, 1, cannot_open_text}, {2, 1, needs_veltrane_text}}, 3, 0);
    }
    // The numbers go into a local array first, so a file that fails part way leaves the shared
    // settings as they were.
    int fields[config_fields];
    // A file holding "1 14 48" yields 3 of the 7 numbers and is rejected.
    if (scan_ints(content, fields, config_fields) < config_fields) {
        bool deleted = std::remove(config_name) == 0;
        pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
        if (!deleted) config_failure({{1, 0, cannot_delete_text}}, 2, 0);
        // Reached only after a successful removal, because config_failure does not return.
        config_failure({{1, 0, deleted_text}, {2, 0, rerun_text}}, 2, 0);
    }
    // The file has no names, only positions: "1 14 48 3 12 132 10" sets text to 14, highlight to
    // 48 and box to 3.
    monitor_type = fields[0];
    text_colour = fields[1];
    highlight_colour = fields[2];
    box_colour = fields[3];
    error_colour = fields[4];
    alert_colour = fields[5];
    section_colour = fields[6];
}

void choose_display() {
    // Stays 0 when the fonts cannot be registered or when neither layout's mode is accepted; the
    // configured highlight then stays too.
    graphics_mode = 0;
    if (pc::gfx::register_fonts("*.FON") < 0) {
        write_text(23, 14, text_colour, no_fonts_text);
        return;
    }
    for (const GraphicsLayout& l : layouts)
        if (pc::gfx::set_video_mode(l.video_mode)) {
            graphics_mode = l.graphics_mode;
            highlight_colour = graphics_highlight;
            return;
        }
}

// The title's font and colour, at (x, y).
void graphics_text(const GraphicsLayout& l, int x, int y, const char* text) {
    pc::gfx::set_colour(title_colour);
    pc::gfx::set_font(l.font);
    pc::gfx::move_to(x, y);
    pc::gfx::output_graphics_text(text);
}

void draw_title() {
    if (const GraphicsLayout* l = current_layout()) {
        graphics_text(*l, title_x, title_y, graphics_title);
        graphics_text(*l, version_x, l->version_y, graphics_version);
    } else {
        write_centred_on_page(1, text_colour, 0, text_title);
        write_centred_on_page(23, text_colour, 0, text_version);
    }
}

}  // namespace

void idle_hook() {}

// The attribute matters in text mode alone; the graphics prompt takes its colour from
// graphics_text.
void wait_page_key(int attr) {
    pc::gfx::display_cursor(false);
    if (const GraphicsLayout* l = current_layout())
        graphics_text(*l, key_prompt_x, l->key_prompt_y, graphics_key_prompt);
    else
        write_centred_on_page(24, attr, 0, text_key_prompt);
    // An extended key arrives as two bytes. The second is read as well, or the next menu would
    // take it for a key of its own.
    if (pc::keyboard::read_key_byte() == pc::key::EXTENDED) pc::keyboard::read_key_byte();
}

int formulex_main() {
    detect_mouse();
    load_configuration();
    choose_display();
    display_menu_choice = 1;
    while (display_menu_choice != 0) {
        pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
        draw_title();
        // The previous choice goes back in as the starting item, so the menu reopens on the page
        // just seen.
        display_menu_choice =
            menu_select(menu_row, menu_col, text_colour, highlight_colour, box_colour, MENU_COUNT,
                        1, display_menu, 0, display_menu_choice, menu_title, 0, 0, 0);
        pc::gfx::display_cursor(false);
        pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
        // Choice 2 shows display_pages[1], the energy page. Choice 12, the leave item, and 0 both
        // fall to the else branch and end the loop.
        if (display_menu_choice >= 1 && display_menu_choice < leave_item)
            show_page(*display_pages[display_menu_choice - 1]);
        else
            display_menu_choice = 0;
        pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    }
    if (graphics_mode != 0) pc::gfx::unregister_fonts();
    pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    return 0;
}

}  // namespace formulex
