/*
 * Runs a science module's menu as a loop over its table of entries until the stored selection
 * becomes 0. Each turn redraws the register panel, lets the menu engine pick an item and
 * dispatches on the kind of that entry: a screen of the module or a shared full-screen routine.
 * The selection lives in the int16_t the module points to, so that pointer must be valid before
 * the loop starts.
 */
#include "veltrane/modules/module_menu.h"

#include "pc/cp437.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tallyvox.h"
#include "veltrane/modules/chemistry/chemistry.h"
#include "veltrane/modules/conversion/conversion.h"
#include "veltrane/modules/electrostatics/electrostatics.h"
#include "veltrane/modules/optics/optics.h"
#include "veltrane/modules/physics1/physics1.h"
#include "veltrane/modules/physics2/physics2.h"
#include "veltrane/modules/quantum/quantum.h"
#include "veltrane/modules/relativity/relativity.h"

namespace veltrane {

using namespace pc::literals;

// Read anew each time the item is chosen, so an assignment takes effect even in a menu that is
// already running.
ModuleScreen conversion_utility = run_conversion_utility_ii;

namespace {

const char* const screen_title = "≡ VELTRANE ≡"_cp437;

void draw_plain_header() {
    screenlib::draw_screen_header(screenlib::text_colour, screenlib::box_colour, screen_title);
}

// The Conversion Utility and Tallyvox take the whole screen and leave the
// formula header to be drawn again.
void run_full_screen(ModuleScreen routine) {
    draw_plain_header();
    if (routine) routine();
    solver::draw_formula_header();
}

}  // namespace

// The vector holds the entries' own pointers, not copies of the characters, so the texts must
// outlive it.
std::vector<const char*> entry_texts(std::span<const ModuleEntry> entries) {
    std::vector<const char*> texts;
    for (const ModuleEntry& e : entries) texts.push_back(e.text);
    return texts;
}

void run_science_module(const ScienceModule& m) {
    const int count = static_cast<int>(m.entries.size());
    const std::vector<const char*> items = entry_texts(m.entries);
    screenlib::clear_work_area(0);
    *m.selection = 1;
    solver::draw_formula_header();
    // The selection starts at 1 to let the first test pass; later turns hand the last item run
    // back to menu_select.
    while (*m.selection != 0) {
        // Set first, so that a save inside a screen redraws the panel with it too.
        solver::access_section_title(1, m.title);
        solver::redraw_register_panel();
        if (m.status) screenlib::show_message(m.status, solver::colour_value(m.status_colour), 0);
        int choice =
            screenlib::menu_select(m.row, m.col, screenlib::text_colour,
                                   screenlib::highlight_colour, screenlib::box_colour, count,
                                   m.columns, items.data(), 0, *m.selection, m.menu_title, 0, 0, 0);
        *m.selection = static_cast<int16_t>(choice);
        // Esc, F1 and anything else outside the items leave as the Return item does.
        const ModuleEntry* e = choice >= 1 && choice <= count ? &m.entries[choice - 1] : nullptr;
        // Items count from 1 and entries from 0: with 5 entries, choice 5 picks entries[4], while
        // 0 or 6 leaves e null and takes the return case.
        switch (e ? e->kind : ENTRY_RETURN) {
        case ENTRY_SCREEN:
            // The constructor for screen items takes a function reference, so only the optional
            // after step needs a null test.
            e->screen();
            if (e->after) e->after();
            break;
        case ENTRY_CONVERSION: run_full_screen(conversion_utility); break;
        case ENTRY_TALLYVOX: run_full_screen(solver::run_tallyvox); break;
        case ENTRY_RETURN: *m.selection = 0; break;
        }
    }
    screenlib::clear_work_area(0);
    draw_plain_header();
}

void run_physics_level1_menu() { run_science_module(physics_level1_module); }
void run_physics_level2_menu() { run_science_module(physics_level2_module); }
void run_chemistry_menu() { run_science_module(chemistry_module); }
void run_relativity_menu() { run_science_module(relativity_module); }
void run_quantum_menu() { run_science_module(quantum_module); }
void run_electrostatics_menu() { run_science_module(electrostatics_module); }
void run_optics_menu() { run_science_module(optics_module); }

}  // namespace veltrane
