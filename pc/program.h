// The real main of every program: it answers the command line, puts the
// terminal host in place, runs the program's own main, and whatever way the
// program ends (a return, pc::exit_program, a signal, a crash) gives the
// terminal back as it found it before printing the program's last words.
#pragma once

namespace pc {

// What a program says about itself on the command line, one table per program.
struct ProgramTexts {
    const char* name;     // the executable's name, "veltrane"
    const char* summary;  // one line: what the program is
    const char* keys;     // the keys it answers, one per line
    const char* files;    // what it reads and writes in the current folder
};

// --help and --version print on standard output and give 0, any other
// argument a one-line error on standard error and 2, all without touching the
// terminal; with no argument (or "--" alone, the end of options),
// program_main runs on the terminal host and its exit code is returned.
int run_program(int argc, char** argv, const ProgramTexts& texts, int (*program_main)());

}  // namespace pc
