/*
 * Draws the main menu with its frame and status panel, and runs the item picked until the user
 * agrees to quit. The loop in run_main_menu redraws everything on each pass, because an action may
 * leave anything on the screen. The item texts and the action table are matched by position, and
 * main_menu_choice carries the last pick into the next pass. Other code can replace an action
 * through set_main_menu_action and refresh the time through update_menu_clock.
 */
#include <cstring>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tallyvox.h"
#include "veltrane/children.h"
#include "veltrane/modules/conversion/conversion.h"
#include "veltrane/modules/math/math.h"
#include "veltrane/modules/module_menu.h"
#include "veltrane/utility.h"
#include "veltrane/veltrane.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

// The item the menu starts on, counted from 1. Zero ends the loop of run_main_menu, so it must not
// be zero on entry if the menu is to appear.
int main_menu_choice = 1;
int clock_minute = 0;
std::string current_directory;
int graphics_mode = 0;

// The order ties each text to its action: item 5, "Formula-Constant List", runs menu_actions[4].
// The last item is the exit, which run_main_menu handles itself without an action.
const char* const main_menu_items[MAIN_MENU_COUNT] = {
    "Physics - Level 1",
    "Physics - Level 2",
    "Chemistry",
    "Conversion Utility II",
    "Formula-Constant List",
    "Electrostatics/Dynamics",
    "Electronics Technology",
    "Math Functions",
    "Optics",
    "Relativity",
    "Utility",
    "Graph JFET Trans. Curve",
    "Tallyvox",
    "Tabulon",
    "Rotational Effects",
    "Quantum Physics",
    "Wendle (screen saver)",
    "Exit Program",
};

const char* const main_title = "≡ Veltrane V3.72ß ≡"_cp437;

namespace {

constexpr int LABEL_ATTR = 96;  // black on brown

// Wraps the call because a menu action takes no arguments; the two globals are read when the item
// is chosen, not when the table is built.
void open_utility_menu() { run_utility_menu(monitor_type, graphics_mode); }

// What each item runs, by item number - 1.
MenuAction menu_actions[MAIN_MENU_COUNT] = {
    run_physics_level1_menu,    // 1
    run_physics_level2_menu,    // 2
    run_chemistry_menu,         // 3
    run_conversion_utility_ii,  // 4
    start_formulex,             // 5
    run_electrostatics_menu,    // 6
    start_circlet,              // 7
    run_math_menu,              // 8
    run_optics_menu,            // 9
    run_relativity_menu,        // 10
    open_utility_menu,          // 11
    start_curvix,               // 12
    solver::run_tallyvox,       // 13
    start_tabulon,              // 14
    start_gyrant,               // 15
    run_quantum_menu,           // 16
    start_wendle,               // 17
};

void write_clock(const pc::TimeOfDay& t) {
    std::string text = t.hour < 12 ? format("%d:%.2d AM", t.hour, t.minute)
                                   : format("%d:%.2d PM", t.hour - 12, t.minute);
    write_text(4, 68, box_colour, text.c_str());
}

bool ask_quit() {
    int key = message_box(9, 23, 12, 15, "Do you really want to quit ?", 1);
    // Any key but Y or y counts as no.
    return key == 'Y' || key == 'y';
}

}  // namespace

void set_main_menu_action(int item, MenuAction action) {
    // An item number outside 1 to MAIN_MENU_COUNT is ignored. A null action is accepted and makes
    // the item do nothing, since run_main_menu tests the pointer before the call.
    if (item >= 1 && item <= MAIN_MENU_COUNT) menu_actions[item - 1] = action;
}

void draw_main_frame(const char* title) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    for (int row = 0; row < pc::ROWS; ++row) {
        for (int col : {0, 79}) {
            set_cursor(row, col);
            write_chars(box_colour, 1, 219);
        }
    }
    int len = static_cast<int>(std::strlen(title));
    // Centres the title in the left part of the row. A title of 19 characters starts at (38 - 19)
    // / 2 + 1 = 10. The length is counted in bytes, which equals characters because the text is
    // CP437.
    write_text(1, (38 - len) / 2 + 1, text_colour, title);
    for (int row : {2, 22, 0, 24}) {
        set_cursor(row, 1);
        // 78 cells from column 1 end at column 78, so the side bars in columns 0 and 79 stay
        // whole.
        write_chars(text_colour, 78, 254);
    }
    write_text(23, 2, box_colour, "MESSAGES >>");
}

void draw_status_panel() {
    pc::Date d = pc::dos::get_date();
    pc::TimeOfDay t = pc::dos::get_time();

    draw_frame(3, 2, text_colour, 1, 11, FRAME_BLOCK, 0);
    write_text(3, 6, LABEL_ATTR, "DATE");
    write_text(4, 4, box_colour, format("%d-%d-%d", d.month, d.day, d.year).c_str());

    draw_frame(3, 66, text_colour, 1, 10, FRAME_BLOCK, 0);
    write_text(3, 70, LABEL_ATTR, "TIME");
    write_clock(t);

    draw_frame(18, 2, text_colour, 1, 14, FRAME_BLOCK, 0);
    write_text(18, 4, LABEL_ATTR, "Dynamic Mem");
    // The braces make the compiler reject a narrowing conversion, and the argument then has the
    // exact type that %u expects.
    write_text(19, 4, box_colour, format("%u bytes", unsigned{pc::dos::free_memory()}).c_str());

    draw_frame(18, 32, text_colour, 1, 44, FRAME_BLOCK, 0);
    write_text(18, 46, LABEL_ATTR, " Current Directory ");
    // The directory is CP437, a byte a character.  When the system could not
    // give it, the box says so rather than stand empty.
    bool fits = !current_directory.empty() && current_directory.size() <= 42;
    // A path of 42 characters fills columns 34 to 75; one of 43 is replaced by the message.
    write_text(19, 34, box_colour, fits ? current_directory.c_str() : "Path to long to display");

    write_text(19, 22, highlight_colour,
               format("SDR: %d", solver::access_result_digits(1)).c_str());
}

void update_menu_clock() {
    pc::TimeOfDay t = pc::dos::get_time();
    if (t.minute == clock_minute) return;
    // The length of the time varies, "9:59 AM" being a cell shorter than "10:00 AM", so the old
    // text is wiped before the new is written.
    clear_window(4, 68, 4, 76);
    clock_minute = t.minute;
    write_clock(t);
}

int run_main_menu() {
    while (main_menu_choice != 0) {
        draw_main_frame(main_title);
        draw_status_panel();
        main_menu_choice = menu_select(7, 2, text_colour, highlight_colour, box_colour,
                                       MAIN_MENU_COUNT, 3, main_menu_items, 0, main_menu_choice,
                                       " VELT ∙MAIN MENU∙ RANE "_cp437, 0, 0, 1);
        int choice = main_menu_choice;
        // Leaving the menu with 0 and picking the last item both lead to the question. A refusal
        // sets the choice to 1, which keeps the loop going with the first item highlighted.
        if (choice == 0 || choice == MAIN_MENU_COUNT) {
            main_menu_choice = ask_quit() ? 0 : 1;
        } else if (choice >= 1 && choice < MAIN_MENU_COUNT && menu_actions[choice - 1]) {
            menu_actions[choice - 1]();
        }
    }
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    const char* farewell = "Exit from ≡ VELTRANE (tm) ≡"_cp437;
    write_text(0, 0, 15, farewell);
    pc::gfx::set_text_position(3, 1);
    pc::gfx::set_video_mode(-1);
    // The farewell was drawn before the video mode was set, so the text is also handed over here,
    // with a newline of its own.
    pc::add_last_words(std::string(farewell) + "\n");
    return 0;
}

}  // namespace veltrane
