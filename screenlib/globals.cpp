#include "screenlib/screenlib.h"

namespace screenlib {

int mouse_present = 0;

// The colour scheme's defaults stand until the configuration file is read.
int monitor_type = 1;
int text_colour = 14;
int highlight_colour = 48;
int box_colour = 3;
int error_colour = 12;
int alert_colour = 132;
int section_colour = 10;

IdleHook idle_hook = nullptr;

}  // namespace screenlib
