/*
 * Hands the program's texts and its entry function, tabulon_main, to pc::run_program and returns
 * the result as the exit status.
 */
#include "pc/program.h"
#include "tabulon/tabulon.h"

namespace {

// The strings are matched to the fields of pc::ProgramTexts by position, so their order matters;
// neighbouring literals without a comma form one string.
const pc::ProgramTexts texts = {
    "tabulon",
    "The element quiz: names, symbols and atomic numbers of the elements at seven\n"
    "levels, element searches, tunes and chimes.",
    "  Arrow keys, mouse motion  move the highlight in a menu\n"
    "  Enter, left click         choose; in an entry, take the answer\n"
    "  Esc, both buttons         leave a quiz, search or dialog; on the main menu,\n"
    "                            end the program\n"
    "  Ctrl+C                    end the program at once\n",
    "  kestrel.cfg   colours and monitor type: read at start, created by the \"Pick\n"
    "                Monitor\" menu when missing, rewritten by the colour change\n",
};

}  // namespace

int main(int argc, char** argv) {
    return pc::run_program(argc, argv, texts, tabulon::tabulon_main);
}
