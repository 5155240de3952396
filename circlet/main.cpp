/*
 * Hands circlet_main to pc::run_program and returns its result as exit status.
 */
#include "circlet/circlet.h"
#include "pc/program.h"

int main(int argc, char** argv) { return pc::run_program(argc, argv, circlet::circlet_main); }
