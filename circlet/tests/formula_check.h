// Table checks of the circuit screens' formulas: each case lists the lines it
// cares about; every other line is in the case's state for the rest.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/formula_screen.h"

namespace circuit_check {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

struct Line {
    int index;
    solver::LineState state;
    double value = 0.0;
};

struct Case {
    const char* what;
    std::vector<double> inputs;  // in the order of the screen's input enum
    std::vector<Line> lines;
    solver::LineState others = LINE_HIDDEN;  // the lines not listed
};

inline Line shown(int index, double value) { return {index, LINE_SHOWN, value}; }
inline Line hidden(int index) { return {index, LINE_HIDDEN}; }
inline Line boxed(int index) { return {index, LINE_DIVIDE_BY_ZERO}; }

// line_count: the screen's result lines; the lines past them must stay hidden.
inline void check(solver::Compute formulas, int line_count, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        double in[solver::MAX_INPUTS] = {};
        for (size_t i = 0; i < k.inputs.size(); ++i) in[i] = k.inputs[i];
        solver::Results out;
        formulas(in, 0, out);
        std::vector<solver::LineState> want(solver::MAX_RESULT_LINES, LINE_HIDDEN);
        for (int i = 0; i < line_count; ++i) want[i] = k.others;
        for (const Line& l : k.lines) {
            want[l.index] = l.state;
            if (l.state == LINE_SHOWN) {
                EXPECT_NEAR(out.lines[l.index].value, l.value, 1e-9 * std::fabs(l.value) + 1e-15)
                    << "line " << l.index;
            }
        }
        int boxes = 0;
        for (int i = 0; i < solver::MAX_RESULT_LINES; ++i) {
            EXPECT_EQ(out.lines[i].state, want[i]) << "line " << i;
            boxes += out.lines[i].state == LINE_DIVIDE_BY_ZERO;
        }
        EXPECT_LE(boxes, 1) << "one divide-by-zero box stands for all";
    }
}

}  // namespace circuit_check
