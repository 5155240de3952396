/*
 * Runs curvix_main through pc::run_program and returns its result as exit status.
 */
#include "curvix/curvix.h"
#include "pc/program.h"

int main(int argc, char** argv) { return pc::run_program(argc, argv, curvix::curvix_main); }
