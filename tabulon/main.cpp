/*
 * Hands tabulon_main to pc::run_program, whose result becomes the exit code.
 */
#include "pc/program.h"
#include "tabulon/tabulon.h"

int main(int argc, char** argv) { return pc::run_program(argc, argv, tabulon::tabulon_main); }
