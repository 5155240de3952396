// How the circuit screens hand their results to the formula-screen driver.
// A circuit has many results built on one another, so a quotient by zero is
// carried as NaN through everything that needs it; such a result is not shown,
// and one divide-by-zero box stands for all of them.
#pragma once

#include <cmath>
#include <limits>

#include "solver/constants.h"
#include "solver/formula_screen.h"

namespace circlet::circuit {

using solver::half_pi;
using solver::pi;
using solver::two_pi;

inline constexpr double missing = std::numeric_limits<double>::quiet_NaN();

inline double quotient_or_missing(double numerator, double divisor) {
    return divisor == 0 ? missing : numerator / divisor;
}

inline double degrees(double radians) { return radians * 180 / pi; }

struct ResultSheet {
    solver::Results& out;
    bool boxed = false;

    void put(int line, double value, const char* unit = nullptr) {
        if (!std::isnan(value)) {
            out.lines[line] = solver::shown(value, unit);
        } else if (!boxed) {
            out.lines[line] = solver::divided_by_zero();
            boxed = true;
        }
    }
    // A line of text alone, shown when its condition holds.
    void text(int line, bool when = true) {
        if (when) out.lines[line] = solver::shown(0.0);
    }
};

}  // namespace circlet::circuit
