// A fresh machine, text-screen library and solver on a test's host, with no
// last words left over from a test before.
#pragma once

#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace test_support {

inline void start_afresh(pc::Host& host) {
    pc::reset_machine();
    screenlib::reset_shared_state();
    solver::reset_shared_state();
    pc::set_host(&host);
    pc::take_last_words();
}

}  // namespace test_support
