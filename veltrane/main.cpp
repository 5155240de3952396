/*
 * Hands veltrane_main to pc::run_program and returns its result as exit status.
 */
#include "pc/program.h"
#include "veltrane/veltrane.h"

int main(int argc, char** argv) { return pc::run_program(argc, argv, veltrane::veltrane_main); }
