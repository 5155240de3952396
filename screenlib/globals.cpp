/*
 * Defines the mouse flag, colours and idle hook that the library's functions share, and puts them
 * back to their starting values on request. Each variable's initial value is repeated in
 * reset_shared_state, so the two must change together.
 */
#include "screenlib/old_variants.h"
#include "screenlib/screenlib.h"
#include "screenlib/utilities.h"

namespace screenlib {

int mouse_present = 0;

// The colour scheme's defaults stand until the configuration file is read.
int monitor_type = colour_defaults.monitor_type;
int text_colour = colour_defaults.text;
int highlight_colour = colour_defaults.highlight;
int box_colour = colour_defaults.box;
int error_colour = colour_defaults.error;
int alert_colour = colour_defaults.alert;
int section_colour = colour_defaults.section;

IdleHook idle_hook = nullptr;

void reset_shared_state() {
    mouse_present = 0;
    monitor_type = colour_defaults.monitor_type;
    text_colour = colour_defaults.text;
    highlight_colour = colour_defaults.highlight;
    box_colour = colour_defaults.box;
    error_colour = colour_defaults.error;
    alert_colour = colour_defaults.alert;
    section_colour = colour_defaults.section;
    idle_hook = nullptr;
    // This limit is defined with the older menu form, so a raised value would otherwise outlast
    // the reset.
    no_idle_menu_row_limit = no_idle_menu_rows_at_start;
    seed_random(random_seed_at_start);
}

}  // namespace screenlib
