/*
 * Hands the command line and wendle_main to pc::run_program and returns its result.
 */
#include "pc/program.h"
#include "wendle/wendle.h"

int main(int argc, char** argv) { return pc::run_program(argc, argv, wendle::wendle_main); }
