// The programs veltrane starts from its main menu and waits for, and the DOS
// shell of the utility menu.  Around circlet the register bank travels
// through the hand-over file.
#pragma once

namespace veltrane {

// Main-menu items 5, 7, 12, 14, 15 and 17.
void start_formulex();
void start_circlet();
void start_curvix();
void start_tabulon();
void start_gyrant();  // on a colour monitor only
void start_wendle();

// The screen that says a program file is not there; waits for a key.
void report_missing_program(const char* name);
void run_dos_shell();

}  // namespace veltrane
