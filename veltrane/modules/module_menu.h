// The module menu that seven science modules share: formula header, register panel
// with the module's title, an optional status line and the module's menu,
// whose last items run the Conversion Utility II, Tallyvox, or leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/formula_screen.h"

namespace veltrane {

using ModuleScreen = void (*)();

// What an item of a module's menu does: run one of the module's screens, or
// one of the shared items at the end of every menu.
enum EntryKind { ENTRY_SCREEN, ENTRY_CONVERSION, ENTRY_TALLYVOX, ENTRY_RETURN };

// One item of a module's menu.  The menu is a table of these in item order,
// so the item count and the number of every item follow from the table.
struct ModuleEntry {
    const char* text = "";
    EntryKind kind = ENTRY_SCREEN;
    ModuleScreen screen = nullptr;
    // A step of the module's own once the screen has returned, before the
    // menu is drawn again.
    ModuleScreen after = nullptr;

    // A screen item: the screen is a function, never a null pointer.
    constexpr ModuleEntry(const char* item, void (&run)(), ModuleScreen then = nullptr)
        : text(item), screen(&run), after(then) {}
    constexpr ModuleEntry(const char* item, EntryKind shared) : text(item), kind(shared) {}
};

// The build's look at a module's menu: the shared items come after the
// screens, each at most once, and the Return item is there and last.
template <size_t N>
constexpr bool module_menu_holds(const ModuleEntry (&entries)[N]) {
    int conversion = 0, tallyvox = 0, returns = 0;
    for (size_t i = 0; i < N; ++i) {
        const ModuleEntry& e = entries[i];
        switch (e.kind) {
        case ENTRY_SCREEN:
            if (conversion + tallyvox + returns > 0) return false;
            break;
        case ENTRY_CONVERSION: ++conversion; break;
        case ENTRY_TALLYVOX: ++tallyvox; break;
        case ENTRY_RETURN: ++returns; break;
        }
    }
    return conversion <= 1 && tallyvox <= 1 && returns == 1 && entries[N - 1].kind == ENTRY_RETURN;
}

// The items' texts, in the form the menu engine takes them.
std::vector<const char*> entry_texts(std::span<const ModuleEntry> entries);

struct ScienceModule {
    const char* title = "";  // on the register panel and as the section title
    int row = 0;
    int col = 0;
    std::span<const ModuleEntry> entries{};
    int columns = 1;
    const char* menu_title = "";
    const char* status = nullptr;  // none: the message line keeps what a screen left there
    solver::Colour status_colour = solver::COLOUR_TEXT;
    int16_t* selection = nullptr;  // lives for the whole run
};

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
