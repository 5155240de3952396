// circlet, the electronics-formulas program that veltrane starts: its menu of
// formula screens beside the register panel, and its form of Tallyvox.  The
// registers come from the hand-over file at start and go back to it at exit.
#pragma once

namespace circlet {

inline constexpr int ELECTRONICS_MENU_COUNT = 19;
extern const char* const electronics_menu[ELECTRONICS_MENU_COUNT];
// The item highlighted when the menu opens; 0 ends the menu loop.
extern int electronics_menu_choice;

// The whole program; returns its exit code.
int circlet_main();
void idle_hook();

// Tallyvox with circlet's register picker and register list.
int pick_register_fixed();
void draw_register_list_fixed();
void run_circlet_tallyvox();

}  // namespace circlet
