// Table checks of a formula screen's pure function: the inputs, the choice of
// what to solve for, and every result line that must show; the other lines
// must be in the state the table says (hidden unless told).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/formula_screen.h"

namespace formula_check {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

struct Line {
    int index;
    solver::LineState state;
    double value = 0.0;
    double value2 = 0.0;  // looked at only with Options::value2
};

inline Line shown(int index, double value) { return {index, LINE_SHOWN, value}; }
inline Line hidden(int index) { return {index, LINE_HIDDEN}; }
inline Line boxed(int index) { return {index, LINE_DIVIDE_BY_ZERO}; }

// How closely values must agree: within relative * |wanted| + absolute.
struct Options {
    double relative = 1e-10;
    double absolute = 0.0;
    // A shown line wanted as 0 is a line of text: its value is not looked at.
    bool zero_is_text = false;
    bool keep_closing = false;
    bool value2 = false;   // lines of two values: the second is looked at too
    bool one_box = false;  // one divide-by-zero box stands for all
};

// Runs the formulas and looks at every line: those listed as listed, the
// first line_count others in `others`, the rest hidden.  The results, for the
// caller's look at the closing value.
inline solver::Results expect_lines(solver::Compute formulas, const std::vector<double>& inputs,
                                    int choice, const std::vector<Line>& lines, const Options& o,
                                    int line_count = 0, solver::LineState others = LINE_HIDDEN) {
    double in[solver::MAX_INPUTS] = {};
    for (size_t i = 0; i < inputs.size(); ++i) in[i] = inputs[i];
    solver::Results out;
    formulas(in, choice, out);
    std::vector<solver::LineState> want(solver::MAX_RESULT_LINES, LINE_HIDDEN);
    for (int i = 0; i < line_count; ++i) want[static_cast<size_t>(i)] = others;
    for (const Line& l : lines) {
        want[static_cast<size_t>(l.index)] = l.state;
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
    int boxes = 0;
    for (int i = 0; i < solver::MAX_RESULT_LINES; ++i) {
        EXPECT_EQ(out.lines[i].state, want[static_cast<size_t>(i)]) << "line " << i;
        boxes += out.lines[i].state == LINE_DIVIDE_BY_ZERO;
    }
    if (o.one_box) {
        EXPECT_LE(boxes, 1) << "one divide-by-zero box stands for all";
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<double> inputs;  // in the order of the screen's input enum
    int choice;
    std::vector<Line> lines;  // every other line stays hidden
    double closing = 0.0;
    bool keeps_closing = false;  // looked at only with Options::keep_closing
};

inline void check(solver::Compute formulas, const std::vector<Case>& cases, Options o = {}) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        solver::Results out = expect_lines(formulas, k.inputs, k.choice, k.lines, o);
        EXPECT_NEAR(out.closing, k.closing, o.relative * std::fabs(k.closing) + o.absolute);
        if (o.keep_closing) {
            EXPECT_EQ(out.keep_closing, k.keeps_closing);
        }
    }
}

// The tables of circuit screens, written for the nine-digit agreement of
// their reference values.
namespace circuits {

using formula_check::boxed;
using formula_check::hidden;
using formula_check::Line;
using formula_check::shown;
using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

constexpr Options agreement{.relative = 1e-9, .absolute = 1e-15, .one_box = true};

// A screen without a solve-for menu: each case lists the lines it cares
// about; the others of the screen's line_count are in the case's state.
struct Case {
    const char* what;
    std::vector<double> inputs;  // in the order of the screen's input enum
    std::vector<Line> lines;
    solver::LineState others = LINE_HIDDEN;  // the lines not listed
};

inline void check(solver::Compute formulas, int line_count, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        expect_lines(formulas, k.inputs, 0, k.lines, agreement, line_count, k.others);
    }
}

// A solve-for screen: the item of each case and the value handed to the
// closing step.
struct SolveCase {
    const char* what;
    int choice;                  // 0: nothing solved
    std::vector<double> inputs;  // in the order of the screen's input enum
    std::vector<Line> lines;     // every other line hidden
    double closing = 0.0;
    bool keep_closing = false;
};

inline void check(solver::Compute formulas, const std::vector<SolveCase>& cases) {
    for (const SolveCase& k : cases) {
        SCOPED_TRACE(k.what);
        solver::Results out = expect_lines(formulas, k.inputs, k.choice, k.lines,
                                           {.relative = 1e-9, .absolute = 1e-15});
        EXPECT_NEAR(out.closing, k.closing, 1e-9 * std::fabs(k.closing));
        EXPECT_EQ(out.keep_closing, k.keep_closing);
    }
}

}  // namespace circuits

}  // namespace formula_check
