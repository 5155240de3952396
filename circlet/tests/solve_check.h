// Table checks of the solve-for screens' formulas: as circuit_check, with the
// solve-for item of each case and the value handed to the closing step.
#pragma once

#include "circlet/tests/formula_check.h"

namespace solve_check {

using namespace circuit_check;

struct Case {
    const char* what;
    int choice;                  // 0: nothing solved
    std::vector<double> inputs;  // in the order of the screen's input enum
    std::vector<Line> lines;     // every other line hidden
    double closing = 0.0;
    bool keep_closing = false;
};

inline void check(solver::Compute formulas, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        double in[solver::MAX_INPUTS] = {};
        for (size_t i = 0; i < k.inputs.size(); ++i) in[i] = k.inputs[i];
        solver::Results out;
        formulas(in, k.choice, out);
        std::vector<solver::LineState> want(solver::MAX_RESULT_LINES, LINE_HIDDEN);
        for (const Line& l : k.lines) {
            want[l.index] = l.state;
            if (l.state == LINE_SHOWN) {
                EXPECT_NEAR(out.lines[l.index].value, l.value, 1e-9 * std::fabs(l.value) + 1e-15)
                    << "line " << l.index;
            }
        }
        for (int i = 0; i < solver::MAX_RESULT_LINES; ++i)
            EXPECT_EQ(out.lines[i].state, want[i]) << "line " << i;
        EXPECT_NEAR(out.closing, k.closing, 1e-9 * std::fabs(k.closing));
        EXPECT_EQ(out.keep_closing, k.keep_closing);
    }
}

}  // namespace solve_check
