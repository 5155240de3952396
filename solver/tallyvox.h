// Tallyvox, the register calculator: a value X, an operand Y and the nine
// registers, worked by single keys.  veltrane and circlet each run it; circlet
// brings its own register picker and register list.
#pragma once

#include <string>

namespace solver {

// The calculator's state for the whole run of the program.
extern double calc_x;
extern int calc_display_fixed;  // 0 scientific, 1 standard (fixed where it fits)
extern double calc_shown_x;     // what the X and Y boxes showed last
extern double calc_shown_y;

// What edit_calc_entry returns: the InputResult of a typed number (INPUT_OK,
// INPUT_ESC, INPUT_EMPTY, INPUT_HELP), or a command key handed back in *key
// (0 for an extended key, whose scan code is still waiting to be read).
enum CalcEntryResult { CALC_COMMAND = 2 };

// The two routines a program may replace; the calculator always shows the
// picker at (4,39) and the list at (4,52), so they take no position.
struct TallyvoxVariant {
    int (*pick_register)();        // 1-9, or 0 when cancelled
    void (*draw_register_list)();  // the list box with every register
};

void run_tallyvox();
void run_tallyvox_with(const TallyvoxVariant& variant);

int edit_calc_entry(int row, int col, int attr, double* x, int* key);
int pick_register(int row, int col);
void draw_register_list(int row, int col);
void show_calc_x(double x, int mode);
void show_calc_y(double y, int mode);
void show_domain_error();

// The display rule, for the X and Y boxes and for a register line "#n = ...".
std::string calc_value_text(double v);
std::string calc_register_line(int n, double v);

}  // namespace solver
