/*
 * Puts the solver's shared globals back to their starting values, emptying both titles through
 * their accessors because the strings are private to another source.
 */
#include <algorithm>
#include <iterator>

#include "solver/solver.h"
#include "solver/tallyvox.h"

namespace solver {

void reset_shared_state() {
    std::fill(std::begin(register_bank), std::end(register_bank), 0.0);
    result_digits = result_digits_at_start;
    digits_menu_choice = 0;
    access_section_title(1, "");
    access_second_title(1, "");
    calc_x = 0.0;
    calc_display_fixed = 0;
    calc_shown_x = 0.0;
    calc_shown_y = 0.0;
}

}  // namespace solver
