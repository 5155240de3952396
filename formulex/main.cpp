/*
 * Hands the command line and formulex_main to pc::run_program and returns its result.
 */
#include "formulex/formulex.h"
#include "pc/program.h"

int main(int argc, char** argv) { return pc::run_program(argc, argv, formulex::formulex_main); }
