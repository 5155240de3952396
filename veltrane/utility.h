// veltrane's utility menu: the register file, the print-out of the registers,
// the credits, the DOS shell, the digits setting and the colour editor.
#pragma once

#include <string>

#include "solver/solver.h"

namespace veltrane {

// The current item of the utility menu; 0 means leave.
extern int utility_menu_choice;

// graphics_mode: the layout chosen at start (0 text, 1 EGA, 2 VGA).
void run_utility_menu(int monitor_type, int graphics_mode);

// ---- Register file and print-out (register_file.cpp) ---------------------

inline constexpr const char* register_file_name = "veltrane.reg";

void write_register_file();
void read_register_file();
void print_registers();
// The bytes that go to the printer for a bank: line feeds only, no form feed.
std::string register_printout(const double bank[solver::REGISTER_COUNT]);

// ---- Colour editing (colour_editing.cpp) ---------------------------------

// 1 when the user chose any role item, else 0.
int edit_colour_scheme(const char* frame_title);
// Edits the scheme and, when anything was chosen, rewrites kestrel.cfg with
// monitor_type and the colours in force.
void update_config_colours(int monitor_type);

}  // namespace veltrane
