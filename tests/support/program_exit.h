// For tests of routines that end the program: the exit code they end it with.
#pragma once

#include "pc/pc.h"

namespace test_support {

// Runs f, which must end the program; -1 when it returns instead.
template <class F>
int exit_code(F f) {
    try {
        f();
    } catch (const pc::ProgramExit& e) {
        return e.code;
    }
    return -1;
}

}  // namespace test_support
