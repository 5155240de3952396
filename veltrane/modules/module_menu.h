// The module menu that seven science modules share: formula header, register panel
// with the module's title, an optional status line and the module's menu,
// whose last items run the Conversion Utility II, Tallyvox, or leave.
#pragma once

#include <cstdint>
#include <span>

#include "solver/formula_screen.h"

namespace veltrane {

using ModuleScreen = void (*)();

struct ScienceModule {
    const char* title = "";  // on the register panel and as the section title
    int row = 0;
    int col = 0;
    std::span<const char* const> items{};
    int columns = 1;
    const char* menu_title = "";
    const char* status = nullptr;  // none: the message line keeps what a screen left there
    solver::Colour status_colour = solver::COLOUR_TEXT;
    int conversion_item = 0;  // 0 where the module has no such item
    int tallyvox_item = 0;
    int return_item = 0;                      // leaves, as Esc and F1 do
    std::span<const ModuleScreen> screens{};  // by item - 1; null for the shared items
    int16_t* selection = nullptr;             // lives for the whole run
    // By item - 1: a step of the module's own once that item's screen has
    // returned, before the menu is drawn again; null or missing for none.
    std::span<const ModuleScreen> after_screens{};
};

enum ModuleId {
    MODULE_PHYSICS_LEVEL1,
    MODULE_PHYSICS_LEVEL2,
    MODULE_CHEMISTRY,
    MODULE_ELECTROSTATICS,
    MODULE_RELATIVITY,
    MODULE_OPTICS,
    MODULE_QUANTUM,
    MODULE_COUNT,
};

extern const ScienceModule science_modules[MODULE_COUNT];

// The Conversion Utility II, shared by the modules and the main menu; a
// null slot's item comes straight back to the menu.
extern ModuleScreen conversion_utility;

void run_science_module(const ScienceModule& module);

// The entries of the main menu.
void run_physics_level1_menu();
void run_physics_level2_menu();
void run_chemistry_menu();
void run_relativity_menu();
void run_quantum_menu();
void run_electrostatics_menu();
void run_optics_menu();

}  // namespace veltrane
