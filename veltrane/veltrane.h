// veltrane, the main program: start-up, the main screen and its menu.
#pragma once

#include <string>

namespace veltrane {

extern int main_menu_choice;
extern int clock_minute;
extern std::string current_directory;
extern int graphics_mode;  // 0 text, 1 EGA layout, 2 VGA layout

inline constexpr int MAIN_MENU_COUNT = 18;
extern const char* const main_menu_items[MAIN_MENU_COUNT];
extern const char* const main_title;

void draw_main_frame(const char* title);
void draw_status_panel();
void update_menu_clock();
// The main-menu loop; returns the program's exit code.
int run_main_menu();

// The title in the current graphics mode, 1 EGA layout, 2 VGA layout; waits
// for a key or a click.
void draw_graphics_title(int layout);
// The credits of the utility menu: the title in the layout chosen at start,
// or a line of text when none was.
void show_credits(int graphics_mode);
// The whole program: start-up, then the main menu.
int veltrane_main();

// An item of the main menu; a null action is an item whose screen is not
// there yet and comes straight back to the menu.
using MenuAction = void (*)();
void set_main_menu_action(int item, MenuAction action);

}  // namespace veltrane
