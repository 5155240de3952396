/*
 * Runs the electronics menu from start to exit. circlet_main loads the settings and registers
 * through the solver, then loops: it redraws the register panel, lets the user pick an item and
 * passes the number to run_item, which finds the screen in a table. The menu texts and that table
 * are matched by position alone. electronics_menu_choice carries the last pick from one pass to
 * the next, and setting it to 0 ends the loop.
 */
#include "circlet/circlet.h"
#include "circlet/screens/conversion.h"
#include "circlet/screens/divider_bias.h"
#include "circlet/screens/dividers.h"
#include "circlet/screens/jfet.h"
#include "circlet/screens/networks.h"
#include "circlet/screens/rcl_circuits.h"
#include "circlet/screens/reactance.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace circlet {

using namespace pc::literals;
using namespace screenlib;

// Entry n here and entry n of items below describe the same choice, so insert, move or remove them
// together and keep ELECTRONICS_MENU_COUNT in step. A star marks a screen with an info box, as
// info_hint tells the user.
const char* const electronics_menu[ELECTRONICS_MENU_COUNT] = {
    " XL = 2πfL"_cp437,
    " XC = 1/2πfC"_cp437,
    "*Transconductance Curve"_cp437,
    "*JFET general solution"_cp437,
    " Series Capacitors"_cp437,
    " Parallel Inductors"_cp437,
    " Parallel Resistor"_cp437,
    " DC Voltage Divider"_cp437,
    " DC Current Divider"_cp437,
    "*DC Series/Parallel"_cp437,
    "*DC 2 loop network"_cp437,
    " Slew Rate"_cp437,
    "*Series RCL Circuit"_cp437,
    " Series Circuit Shift"_cp437,
    "*Parallel RCL Circuit"_cp437,
    " Voltage Divider Bias BJT"_cp437,
    "*Tee to Pi (Wye to Delta)"_cp437,
    " Conversion Utility"_cp437,
    " Tallyvox"_cp437,
};

int electronics_menu_choice = 1;

namespace {

const char* const product_title = "≡ VELTRANE ≡"_cp437;
const char* const panel_left = "┤ VELT    ├"_cp437;
const char* const panel_right = "┤ RANE    ├"_cp437;
const char* const section_title = "> ELECTRONICS TECHNOLOGY <"_cp437;
const char* const info_hint = "The Selections with * have an info screen."_cp437;
const char* const menu_title = "Select Formula Option"_cp437;

enum Framing {
    OWN_SCREEN,    // the screen draws all it needs
    UNDER_HEADER,  // drawn under the screen header, the formula header put back after
    CLEAN_HEADER,  // as UNDER_HEADER, with the message line cleared first
};

// The screen functions take and return nothing, so whatever they share with the menu goes through
// global state such as the registers.
struct Item {
    void (*screen)();  // null: the screen is not there yet, the menu comes back
    Framing framing;
};

// By item - 1.
const Item items[ELECTRONICS_MENU_COUNT] = {
    {solve_inductive_reactance, OWN_SCREEN},   // 1
    {solve_capacitive_reactance, OWN_SCREEN},  // 2
    {solve_jfet_curve, OWN_SCREEN},            // 3
    {solve_jfet_bias, OWN_SCREEN},             // 4
    {solve_series_capacitors, OWN_SCREEN},     // 5
    {solve_parallel_inductors, OWN_SCREEN},    // 6
    {solve_parallel_resistors, OWN_SCREEN},    // 7
    {solve_voltage_divider, OWN_SCREEN},       // 8
    {solve_current_divider, OWN_SCREEN},       // 9
    {analyse_series_parallel, OWN_SCREEN},     // 10
    {analyse_two_loop_network, OWN_SCREEN},    // 11
    {solve_slew_rate, OWN_SCREEN},             // 12
    {solve_series_rcl, OWN_SCREEN},            // 13
    {solve_phase_shift, OWN_SCREEN},           // 14
    {solve_parallel_rcl, OWN_SCREEN},          // 15
    {analyse_divider_bias, OWN_SCREEN},        // 16
    {convert_tee_to_pi, OWN_SCREEN},           // 17
    {run_conversion_utility, UNDER_HEADER},    // 18
    {run_circlet_tallyvox, CLEAN_HEADER},      // 19
};

// Takes a number from 1 to ELECTRONICS_MENU_COUNT, which circlet_main checks before the call.
// Choice 18 reads items[17], the conversion utility, which is drawn under the screen header.
void run_item(int choice) {
    const Item& item = items[choice - 1];
    if (!item.screen) return;
    if (item.framing == OWN_SCREEN) {
        item.screen();
        return;
    }
    if (item.framing == CLEAN_HEADER) show_message("", text_colour, 0);
    draw_screen_header(text_colour, box_colour, product_title);
    item.screen();
    solver::draw_formula_header();
}

}  // namespace

void idle_hook() {}

int circlet_main() {
    solver::access_result_digits(3);
    solver::detect_mouse();
    // The monitor type is veltrane's concern; circlet only takes the colours.
    solver::read_config(&text_colour, &highlight_colour, &box_colour, &error_colour, &alert_colour,
                        &section_colour);
    // Comes before the first draw of the register panel in the loop below.
    solver::read_handoff_file();
    clear_work_area(0);
    electronics_menu_choice = 1;
    solver::draw_formula_header();
    // The left side needs its namespace: a plain idle_hook here means circlet's own empty
    // function.
    screenlib::idle_hook = idle_hook;

    while (electronics_menu_choice != 0) {
        solver::draw_register_panel(panel_left, panel_right, section_title);
        solver::access_section_title(1, section_title);
        show_message(info_hint, box_colour, 0);
        // The previous choice goes in as the highlighted item and the new one replaces it, so the
        // menu opens again on the item last run.
        electronics_menu_choice =
            menu_select(6, 12, text_colour, highlight_colour, box_colour, ELECTRONICS_MENU_COUNT, 2,
                        electronics_menu, 0, electronics_menu_choice, menu_title, 0, 0, 0);
        int choice = electronics_menu_choice;
        // MENU_HELP runs no screen and is let through unchanged. Any other value outside 1 to 19
        // becomes 0 and ends the loop.
        if (choice >= 1 && choice <= ELECTRONICS_MENU_COUNT)
            run_item(choice);
        else if (choice != MENU_HELP)
            electronics_menu_choice = 0;
    }

    // Reached once the loop has ended, so the registers written out below include what the screens
    // stored in them.
    clear_work_area(0);
    draw_screen_header(text_colour, box_colour, product_title);
    // A failure has been shown and waited on; the program ends all the same.
    solver::write_handoff_file();
    return 0;
}

}  // namespace circlet
