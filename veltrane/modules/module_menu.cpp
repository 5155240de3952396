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

ModuleScreen conversion_utility = run_conversion_utility_ii;

// One row per module, in the order of ModuleId; a module's row is filled in
// when its screens are there.
const ScienceModule science_modules[MODULE_COUNT] = {
    {
        .title = "> PHYSICS - LEVEL 1 <"_cp437,
        .row = 7,
        .col = 26,
        .items = physics_level1_items,
        .columns = 1,
        .menu_title = "Select Option"_cp437,
        .status = "The selections with the '*' have an info screen."_cp437,
        .status_colour = solver::COLOUR_TEXT,
        .conversion_item = 7,
        .tallyvox_item = 8,
        .return_item = 9,
        .screens = physics_level1_screens,
        .selection = &physics_level1_choice,
    },
    {
        .title = "> PHYSICS - LEVEL 2 <"_cp437,
        .row = 7,
        .col = 9,
        .items = physics_level2_items,
        .columns = 2,
        .menu_title = "Select Formula Option"_cp437,
        .status = "The selections with the '*' have an INFO Screen."_cp437,
        .status_colour = solver::COLOUR_TEXT,
        .conversion_item = 15,
        .return_item = 16,
        .screens = physics_level2_screens,
        .selection = &physics_level2_choice,
    },
    {
        .title = "> CHEMISTRY <"_cp437,
        .row = 8,
        .col = 13,
        .items = chemistry_items,
        .columns = 2,
        .menu_title = "Select Formula Option"_cp437,
        .conversion_item = 5,
        .return_item = 6,
        .screens = chemistry_screens,
        .selection = &chemistry_menu_choice,
    },
    {
        .title = "> ELECTROSTATICS/DYNAMICS <"_cp437,
        .row = 7,
        .col = 21,
        .items = electrostatics_items,
        .columns = 1,
        .menu_title = "Electrostatics/Dyanamics"_cp437,
        .status = "The Selections with * have an info screen."_cp437,
        .status_colour = solver::COLOUR_BOX,
        .conversion_item = 5,
        .return_item = 6,
        .screens = electrostatics_screens,
        .selection = &electrostatics_choice,
    },
    {
        .title = "> RELATIVITY <"_cp437,
        .row = 6,
        .col = 17,
        .items = relativity_items,
        .columns = 1,
        .menu_title = "Select Function"_cp437,
        .conversion_item = 12,
        .tallyvox_item = 11,
        .return_item = 13,
        .screens = relativity_screens,
        .selection = &relativity_choice,
    },
    {
        .title = "> OPTICS <"_cp437,
        .row = 7,
        .col = 24,
        .items = optics_items,
        .columns = 1,
        .menu_title = "Select"_cp437,
        .conversion_item = 6,
        .return_item = 7,
        .screens = optics_screens,
        .selection = &optics_choice,
        .after_screens = optics_after_screens,
    },
    {
        .title = "> QUANTUM <"_cp437,
        .row = 8,
        .col = 16,
        .items = quantum_items,
        .columns = 1,
        .menu_title = "Select"_cp437,
        .status = "The selections with the '*' have an INFO Screen."_cp437,
        .status_colour = solver::COLOUR_TEXT,
        .conversion_item = 5,
        .tallyvox_item = 6,
        .return_item = 7,
        .screens = quantum_screens,
        .selection = &quantum_choice,
    },
};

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

void run_science_module(const ScienceModule& m) {
    screenlib::clear_work_area(0);
    *m.selection = 1;
    solver::draw_formula_header();
    while (*m.selection != 0) {
        // Set first, so that a save inside a screen redraws the panel with it too.
        solver::access_section_title(1, m.title);
        solver::redraw_register_panel();
        if (m.status) screenlib::show_message(m.status, solver::colour_value(m.status_colour), 0);
        int choice = screenlib::menu_select(m.row, m.col, screenlib::text_colour,
                                            screenlib::highlight_colour, screenlib::box_colour,
                                            static_cast<int>(m.items.size()), m.columns,
                                            m.items.data(), 0, *m.selection, m.menu_title, 0, 0, 0);
        *m.selection = static_cast<int16_t>(choice);
        bool formula_item =
            choice >= 1 && choice <= static_cast<int>(m.screens.size()) && m.screens[choice - 1];
        if (formula_item) {
            m.screens[choice - 1]();
            if (choice <= static_cast<int>(m.after_screens.size()) && m.after_screens[choice - 1])
                m.after_screens[choice - 1]();
        } else if (choice >= 1 && choice == m.conversion_item) {
            run_full_screen(conversion_utility);
        } else if (choice >= 1 && choice == m.tallyvox_item) {
            run_full_screen(solver::run_tallyvox);
        } else {
            *m.selection = 0;  // the Return item, Esc and F1
        }
    }
    screenlib::clear_work_area(0);
    draw_plain_header();
}

void run_physics_level1_menu() { run_science_module(science_modules[MODULE_PHYSICS_LEVEL1]); }
void run_physics_level2_menu() { run_science_module(science_modules[MODULE_PHYSICS_LEVEL2]); }
void run_chemistry_menu() { run_science_module(science_modules[MODULE_CHEMISTRY]); }
void run_relativity_menu() { run_science_module(science_modules[MODULE_RELATIVITY]); }
void run_quantum_menu() { run_science_module(science_modules[MODULE_QUANTUM]); }
void run_electrostatics_menu() { run_science_module(science_modules[MODULE_ELECTROSTATICS]); }
void run_optics_menu() { run_science_module(science_modules[MODULE_OPTICS]); }

}  // namespace veltrane
