// A module's formulas run on a table of cases: the inputs, the choice of what
// to solve for, and every result line that must show (all others stay hidden).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/formula_screen.h"

namespace formula_check {

using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

struct Line {
    int index;
    solver::LineState state;
    double value = 0.0;
    double value2 = 0.0;  // looked at only with Options::value2
};

struct Case {
    const char* what;
    std::vector<double> inputs;  // in the order of the screen's input enum
    int choice;
    std::vector<Line> lines;  // every other line stays hidden
    double closing = 0.0;
    bool keeps_closing = false;  // looked at only with Options::keep_closing
};

// How closely values must agree: within relative * |wanted| + absolute.
struct Options {
    double relative = 1e-10;
    double absolute = 0.0;
    // A shown line wanted as 0 is a line of text: its value is not looked at.
    bool zero_is_text = false;
    bool keep_closing = false;
    bool value2 = false;  // lines of two values: the second is looked at too
};

inline void check(solver::Compute formulas, const std::vector<Case>& cases, Options o = {}) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        double in[solver::MAX_INPUTS] = {};
        for (size_t i = 0; i < k.inputs.size(); ++i) in[i] = k.inputs[i];
        solver::Results out;
        formulas(in, k.choice, out);
        std::vector<solver::LineState> want(solver::MAX_RESULT_LINES, LINE_HIDDEN);
        for (const Line& l : k.lines) {
            want[l.index] = l.state;
            if (l.state == LINE_SHOWN && !(o.zero_is_text && l.value == 0)) {
                EXPECT_NEAR(out.lines[l.index].value, l.value,
                            o.relative * std::fabs(l.value) + o.absolute)
                    << "line " << l.index;
                if (o.value2) {
                    EXPECT_NEAR(out.lines[l.index].value2, l.value2,
                                o.relative * std::fabs(l.value2) + o.absolute)
                        << "line " << l.index;
                }
            }
        }
        for (int i = 0; i < solver::MAX_RESULT_LINES; ++i)
            EXPECT_EQ(out.lines[i].state, want[i]) << "line " << i;
        EXPECT_NEAR(out.closing, k.closing, o.relative * std::fabs(k.closing) + o.absolute);
        if (o.keep_closing) {
            EXPECT_EQ(out.keep_closing, k.keeps_closing);
        }
    }
}

}  // namespace formula_check
