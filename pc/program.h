// The real main of every program: it puts the terminal host in place, runs
// the program's own main, and whatever way the program ends (a return,
// pc::exit_program, a signal, a crash) gives the terminal back as it found it
// before printing the program's last words.
#pragma once

namespace pc {

// Runs program_main on the terminal host and returns the exit code.
int run_program(int argc, char** argv, int (*program_main)());

}  // namespace pc
