/*
 * Hands the program's name, its help texts and curvix_main() to the shared program runner, whose
 * result becomes the exit code.
 */
#include "curvix/curvix.h"
#include "pc/program.h"

namespace {

// The texts are filled in by position: name, description, keys, then files. They describe
// behaviour coded in the grapher, so a changed key or font lookup needs a change here too.
const pc::ProgramTexts texts = {
    "curvix",
    "Plots the transconductance curve of a JFET from its saturation drain current\n"
    "Idss, source resistance Rs and gate-source cut-off voltage VGS(off), and marks\n"
    "the operating point.",
    "  Arrow keys, mouse motion  move the highlight in the menu\n"
    "  Enter, left click         choose; in an entry, take the value\n"
    "  any key                   leave the plot\n"
    "  Esc, both buttons         leave the menu and the program\n"
    "  Ctrl+C                    end the program at once\n",
    "  *.FON         graphics fonts, looked for here before the installed ones\n"
    "  (no other file is read or written)\n",
};

}  // namespace

int main(int argc, char** argv) { return pc::run_program(argc, argv, texts, curvix::curvix_main); }
