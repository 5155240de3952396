/*
 * Runs the companion programs and the DOS shell, and puts the main frame back when they end. The
 * start functions reach start_child with an index into a table of names and messages; start_child
 * writes the register file if the entry asks for it, runs the program, reports a failure, reloads
 * the colours and redraws. The colours and monitor type are shared with the rest of veltrane, so
 * they must be reloaded before the frame is drawn. The shell takes a shorter path, with no
 * register file and no reload.
 */
#include "veltrane/children.h"

#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/process.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "veltrane/veltrane.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

namespace {

struct ChildProgram {
    const char* file;  // a companion executable, looked up by pc::dos::run_program
    // Fills the %s of missing_format when the program is not found, so its spelling is what the
    // user sees, as in "Tabulon.exe can't be found ?".
    const char* report_name;
    const char* memory_message;
    const char* failure_message;
    // True where the registers are written to a file before the run and read back after it.
    bool hands_over_registers;
};

// The values index children[], so both lists must keep the same order: CURVIX is 2 and picks the
// third row.
enum Child { FORMULEX, CIRCLET, CURVIX, TABULON, GYRANT, WENDLE };

// By Child.
const ChildProgram children[] = {
    {"formulex", "Formulex"_cp437, "Not enough memory to run FORMULEX"_cp437,
     "DOS Error running FORMULEX"_cp437, false},
    {"circlet", "CIRCLET"_cp437, "Not enough memory to run CIRCLET"_cp437,
     "DOS Error running CIRCLET"_cp437, true},
    {"curvix", "CURVIX"_cp437, "Not enough memory to run CURVIX"_cp437,
     "DOS Error running CURVIX"_cp437, false},
    {"tabulon", "Tabulon"_cp437, "Not enough memory to run Tabulon"_cp437,
     "DOS Error running Tabulon"_cp437, false},
    {"gyrant", "Gyrant"_cp437, "Not enough memory to run Gyrant"_cp437,
     "DOS Error running Gyrant"_cp437, false},
    {"wendle", "Wendle"_cp437, "Not enough memory to run Wendle"_cp437,
     "DOS Error running Wendle"_cp437, false},
};

const char* const missing_format = "%s.exe can't be found ?"_cp437;
const char* const missing_hint = "It should be in the current path"_cp437;
const char* const gyrant_needs_colour = "EGA or Higher monitor is needed to run Gyrant."_cp437;
const char* const shell_banner = "-- Type EXIT to return to Veltrane --"_cp437;
const char* const shell_hint = "Return to same directory before EXITing DOS."_cp437;
const char* const shell_failure = "Not enough Memory"_cp437;

constexpr int missing_name_attr = 15;

void start_child(Child which) {
    const ChildProgram& child = children[which];
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    // A bank that did not reach the file must not be replaced by what an
    // older file holds.
    bool handed_over = child.hands_over_registers && solver::write_handoff_file();
    // A failed start is reported here and control then falls through to the same clean-up as a
    // normal run, so the main frame comes back either way.
    switch (pc::dos::run_program(child.file)) {
    case pc::PROCESS_RAN: break;
    case pc::PROCESS_NOT_FOUND: report_missing_program(child.report_name); break;
    case pc::PROCESS_NO_MEMORY:
        message_box(10, 15, text_colour, error_colour, child.memory_message, 0);
        break;
    case pc::PROCESS_FAILED:
        message_box(10, 25, text_colour, error_colour, child.failure_message, 0);
        break;
    }
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    // The child may have changed the colours (tabulon's colour change): its
    // choice shows at once and is what a later rewrite starts from.
    solver::reread_config(&monitor_type, &text_colour, &highlight_colour, &box_colour,
                          &error_colour, &alert_colour, &section_colour);
    // Depends on the write having succeeded, not on how the program ended. Without a fresh file
    // the bank in memory stays as it is.
    if (handed_over) solver::read_handoff_file();
    draw_main_frame(main_title);
}

}  // namespace

void start_formulex() { start_child(FORMULEX); }
void start_circlet() { start_child(CIRCLET); }
void start_curvix() { start_child(CURVIX); }
void start_tabulon() { start_child(TABULON); }
void start_wendle() { start_child(WENDLE); }

void start_gyrant() {
    // Tested before start_child, so a refusal neither clears the screen nor starts a program.
    if (monitor_type != solver::MONITOR_COLOUR) {
        show_message(gyrant_needs_colour, text_colour, 1);
        return;
    }
    start_child(GYRANT);
}

void report_missing_program(const char* name) {
    write_centred_on_page(5, missing_name_attr, 0, format(missing_format, name).c_str());
    write_centred_on_page(10, box_colour, 0, missing_hint);
    pc::gfx::display_cursor(false);
    // The key is read just to hold the message on the screen; its value is dropped. The cursor is
    // hidden for the wait and must be turned on again afterwards.
    pc::keyboard::read_key_byte();
    pc::gfx::display_cursor(true);
}

void run_dos_shell() {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    write_text(0, 0, text_colour, shell_banner);
    write_text(1, 0, box_colour, shell_hint);
    // Any result other than PROCESS_RAN gets the same message, unlike start_child, which tells the
    // failures apart.
    if (pc::dos::run_shell() != pc::PROCESS_RAN)
        message_box(10, 20, text_colour, error_colour, shell_failure, 0);
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    draw_main_frame(main_title);
}

}  // namespace veltrane
