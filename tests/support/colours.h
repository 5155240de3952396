// The colour defaults under short names, for fixtures whose tests compare
// attributes; they are all different, so a test can tell them apart.
#pragma once

#include "screenlib/screenlib.h"

namespace test_support {

struct DefaultColours {
    static constexpr int text = screenlib::colour_defaults.text;
    static constexpr int highlight = screenlib::colour_defaults.highlight;
    static constexpr int box = screenlib::colour_defaults.box;
    static constexpr int error = screenlib::colour_defaults.error;
    static constexpr int alert = screenlib::colour_defaults.alert;
    static constexpr int section = screenlib::colour_defaults.section;
};

}  // namespace test_support
