/*
 * Hands the command line, circlet's texts and circlet_main to pc::run_program, whose return value
 * becomes the exit code of the process.
 */
#include "circlet/circlet.h"
#include "pc/program.h"

namespace {

// The strings are matched to the fields of pc::ProgramTexts by position alone: name, description,
// keys, then files. Swapping two of them would still compile and put the wrong text under a
// heading.
const pc::ProgramTexts texts = {
    "circlet",
    "Electronics formulas (resistor networks, bias, RCL circuits, reactance, JFETs,\n"
    "dividers) with a conversion utility and a register calculator; veltrane starts\n"
    "it from its main menu and hands it the registers.",
    "  Arrow keys, mouse motion  move the highlight in a menu\n"
    "  Enter, left click         choose; in an entry, take the value (an empty entry\n"
    "                            recalls a register)\n"
    "  Esc, both buttons         leave the menu or screen; Esc on the menu ends the\n"
    "                            program\n"
    "  F1                        the information box of a screen, where it has one\n"
    "  Ctrl+C                    end the program at once\n",
    "  kestrel.cfg   colours and monitor type: read at start, created when missing\n"
    "                or unusable\n"
    "  handoff.dat   the registers: read at start, written at the end\n",
};

}  // namespace

int main(int argc, char** argv) {
    return pc::run_program(argc, argv, texts, circlet::circlet_main);
}
