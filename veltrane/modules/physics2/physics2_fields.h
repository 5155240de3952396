// The input fields of this module's own, for the prompts of its screens.
#pragma once

#include "solver/formula_screen.h"

namespace veltrane::physics2 {

inline constexpr int screen_top = 5, screen_left = 1, screen_bottom = 21, screen_right = 78;
void clear_screen_area();

// A field that takes a default instead of recalling a register: the label,
// then a real field; 0 (an empty field too) gives the prompt's fallback and
// its text in the field's place, any other number its unit after it.  F1
// ends the field like Enter; Esc too in the first, while the second leaves
// the screen on it.
int read_defaulted_field(const solver::Prompt& prompt, double* value);
int read_defaulted_field_esc_leaves(const solver::Prompt& prompt, double* value);

// A prompt where F1 is taken as the end of the entry.
int read_prompt_f1_as_enter(const solver::Prompt& prompt, double* value);

// The unit written just after the text typed into the real field at (row, field).
void write_after_typed(int row, int field, const char* unit);

}  // namespace veltrane::physics2
