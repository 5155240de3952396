/*
 * Hands wendle_main to pc::run_program together with the command line and a block of constant
 * texts: the program's name, a summary, its keys and a note on files.
 */
#include "pc/program.h"
#include "wendle/wendle.h"

namespace {

const pc::ProgramTexts texts = {
    "wendle",
    "The screen saver: moving line figures in the best graphics mode the terminal\n"
    "offers.",
    "  Arrow keys, mouse motion  move the highlight in the menu\n"
    "  Enter, left click         choose a figure or setting\n"
    "  any key                   stop the figures\n"
    "  Esc, both buttons         leave the menu and the program\n"
    "  Ctrl+C                    end the program at once\n",
    "  (none: wendle reads and writes no file)\n",
};

}  // namespace

int main(int argc, char** argv) { return pc::run_program(argc, argv, texts, wendle::wendle_main); }
