/*
 * Starts formulex by handing the command line, its descriptive texts and formulex_main to
 * pc::run_program, whose result becomes the exit status.
 */
#include "formulex/formulex.h"
#include "pc/program.h"

namespace {

// Entries are matched by position: name, summary, keys, files. Adjacent literals join, so a line
// ends only at a written newline.
const pc::ProgramTexts texts = {
    "formulex",
    "Pages of formulas and physical constants, drawn in graphics where the terminal\n"
    "can, started from veltrane's main menu.",
    "  Arrow keys, mouse motion  move the highlight in the menu\n"
    "  Enter, left click         show the chosen page\n"
    "  any key                   leave a page\n"
    "  Esc, both buttons         leave the menu and the program\n"
    "  Ctrl+C                    end the program at once\n",
    "  kestrel.cfg   colours: read at start; without it formulex stops (veltrane\n"
    "                makes it)\n"
    "  *.FON         graphics fonts, looked for here before the installed ones\n",
};

}  // namespace

int main(int argc, char** argv) {
    return pc::run_program(argc, argv, texts, formulex::formulex_main);
}
