/*
 * Gives the solver's Tallyvox loop circlet's own register picker and register list, handed over
 * together as a TallyvoxVariant. The picker returns a register number from 1 to 9, or 0 for Esc;
 * the list reads solver::register_bank afresh at each call.
 */
#include "solver/tallyvox.h"

#include "circlet/circlet.h"
#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace circlet {

using namespace pc::literals;
using namespace screenlib;

namespace {

const char* const picker_items[solver::REGISTER_COUNT] = {
    "Reg 1 "_cp437, "Reg 2 "_cp437, "Reg 3 "_cp437, "Reg 4 "_cp437, "Reg 5 "_cp437,
    "Reg 6 "_cp437, "Reg 7 "_cp437, "Reg 8 "_cp437, "Reg 9 "_cp437,
};
const char* const picker_title = "Pick"_cp437;
const char* const registers_title = "> REGISTERS <"_cp437;

}  // namespace

int pick_register_fixed() {
    // A hot key comes back as its character code and a chosen item as its number, so '7' (55) and
    // item 7 both give 7. Other results, such as '0', open the menu again.
    for (;;) {
        int r = menu_select(4, 39, text_colour, highlight_colour, box_colour,
                            solver::REGISTER_COUNT, 1, picker_items, 1, 1, picker_title, 0, 1, 0);
        if (r >= '1' && r <= '9') return r - '0';
        if (r >= 1 && r <= solver::REGISTER_COUNT) return r;
        if (r == MENU_ESC) return 0;
    }
}

void draw_register_list_fixed() {
    clear_window(4, 52, 13, 74);
    draw_frame(3, 52, text_colour, 9, 24, FRAME_DOUBLE_TOP, 0);
    write_text(3, 59, text_colour, registers_title);
    // Register n sits at index n - 1 and on row 3 + n, inside the frame that starts on row 3.
    for (int n = 1; n <= solver::REGISTER_COUNT; ++n)
        write_text(3 + n, 54, box_colour,
                   solver::calc_register_line(n, solver::register_bank[n - 1]).c_str());
}

void run_circlet_tallyvox() {
    solver::run_tallyvox_with(
        solver::TallyvoxVariant{pick_register_fixed, draw_register_list_fixed});
}

}  // namespace circlet
