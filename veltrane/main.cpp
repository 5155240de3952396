/*
 * Hands the program's help texts and its real entry point, veltrane_main, to pc::run_program,
 * whose result becomes the exit status.
 */
#include "pc/program.h"
#include "veltrane/veltrane.h"

namespace {

// The fields are filled by position: name, description, keys, files. Neighbouring literals join
// into one string and the commas alone part the fields, so a comma lost or added shifts the texts
// that follow. The file list describes behaviour found elsewhere, such as the hand-over around
// circlet, and must be kept in step with it.
const pc::ProgramTexts texts = {
    "veltrane",
    "A menu-driven science formula solver and tutorial: pick a subject, a formula\n"
    "and the variable to solve for, type the known values and read the result with\n"
    "its unit.",
    "  Arrow keys, mouse motion  move the highlight in a menu\n"
    "  Enter, left click         choose; in an entry, take the value (an empty entry\n"
    "                            recalls a register)\n"
    "  Esc, both buttons         leave the menu or screen; on the main menu, ask to\n"
    "                            quit\n"
    "  F1                        the information box of a screen, where it has one\n"
    "  Y                         at \"Do you really want to quit ?\": end the program\n"
    "  Ctrl+C                    end the program at once\n",
    "  kestrel.cfg   colours and monitor type: read at start, created when missing\n"
    "                or unusable, read again when a program started from here\n"
    "                ends, rewritten by the utility menu's colour change\n"
    "  veltrane.reg  the registers, saved and loaded by the utility menu\n"
    "  handoff.dat   the registers, written before circlet starts, read when it ends\n"
    "  *.FON         graphics fonts, looked for here before the installed ones\n",
};

}  // namespace

int main(int argc, char** argv) {
    // veltrane_main is passed as a function, not called here, so pc::run_program decides when it
    // starts.
    return pc::run_program(argc, argv, texts, veltrane::veltrane_main);
}
