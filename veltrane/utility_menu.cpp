/*
 * Shows the utility menu in a loop, runs the action of the item taken and opens the menu again on
 * that item until the user leaves. The item number links the parts: it selects the label, the slot
 * in the action table and the place where the menu opens next. It lives in a global that goes into
 * menu_select and is set from its result.
 */
#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "veltrane/children.h"
#include "veltrane/utility.h"
#include "veltrane/veltrane.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

int utility_menu_choice = 0;

namespace {

using UtilityAction = void (*)(int monitor_type, int graphics_mode);

// The order must match utility_actions and item_return. "Change Colors" stands last, so a shorter
// count is enough to hide it.
const char* const utility_menu_items[] = {
    "Write Registers"_cp437,     "Read Registers"_cp437,
    "Print Registers"_cp437,     "Credits"_cp437,
    "Shell to Dos"_cp437,        "Set Digits Right of Decimal"_cp437,
    "Return to Main Menu"_cp437, "Change Colors"_cp437,
};
constexpr int all_items = 8;
constexpr int mono_items = 7;  // "Change Colors" is for colour monitors only
constexpr int item_return = 7;
const char* const utility_menu_title = "UTILITY MENU"_cp437;

// What each item runs, by item number - 1; item 7 leaves.
const UtilityAction utility_actions[all_items] = {
    [](int, int) { write_register_file(); },
    [](int, int) { read_register_file(); },
    [](int, int) { print_registers(); },
    [](int, int mode) { show_credits(mode); },
    [](int, int) { run_dos_shell(); },
    [](int, int) { solver::access_result_digits(0); },
    nullptr,
    [](int monitor, int) {
        clear_window(23, 14, 23, 78);
        update_config_colours(monitor);
    },
};

}  // namespace

void run_utility_menu(int monitor_type, int graphics_mode) {
    clear_work_area(0);
    utility_menu_choice = 1;
    int count = monitor_type == solver::MONITOR_COLOUR ? all_items : mono_items;
    for (;;) {
        // The colours are read anew on each pass, so a change made through item 8 shows as soon as
        // the menu is drawn again.
        utility_menu_choice =
            menu_select(6, 24, text_colour, highlight_colour, box_colour, count, 1,
                        utility_menu_items, 0, utility_menu_choice, utility_menu_title, 0, 0, 0);
        int choice = utility_menu_choice;
        // Tested before the table is used, because the slot of item 7 is null.
        if (choice == MENU_ESC || choice == item_return) break;
        if (choice < 1 || choice > count) {
            // F1 runs nothing; the menu starts again at the top.
            utility_menu_choice = 1;
            continue;
        }
        utility_actions[choice - 1](monitor_type, graphics_mode);
    }
    clear_work_area(0);
    clear_window(23, 14, 23, 78);
}

}  // namespace veltrane
