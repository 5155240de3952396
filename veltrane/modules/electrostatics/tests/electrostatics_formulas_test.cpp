/*
 * Feeds the electrostatics formulas tables of inputs and compares the result lines they give, and
 * the solved value, with numbers worked out beforehand. A case reads as a name, the inputs, the
 * index of the input solved for, the lines wanted and last the solved value. Cases that end in an
 * error or a message leave that value out and list just the line that reports it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/electrostatics/electrostatics.h"

namespace {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

using formula_check::Case;
using formula_check::Line;

// A shown line wanted as 0 is a line of text.
void check(solver::Compute formulas, const std::vector<Case>& cases) {
    // This is for the negative-root line, which the separation case lists as shown without giving
    // a number.
    formula_check::check(formulas, cases, {.zero_is_text = true});
}

// k = 8.99e9 N m²/C², the permittivity of free space 8.85e-12 F/m.

TEST(ElectrostaticsFormulas, CoulombsLaw) {
    using namespace veltrane;
    // Inputs: q1, q2, r, F.
    auto all = [](double f, double r, double q1, double q2) {
        // The lines go force first, while the inputs go charges first and force last, so the
        // arguments here are not in the order of a case's inputs.
        return std::vector<Line>{{COULOMB_LINE_FORCE, LINE_SHOWN, f},
                                 {COULOMB_LINE_SEPARATION, LINE_SHOWN, r},
                                 {COULOMB_LINE_Q1, LINE_SHOWN, q1},
                                 {COULOMB_LINE_Q2, LINE_SHOWN, q2}};
    };
    // Index 3 solves for the force, 1 for the second charge and 2 for the separation; the input at
    // that index is a placeholder. The separation is the root of k·q1·q2/F, so charges of opposite
    // sign need a negative force: -8.99e-3 / -8.99e-3 gives 1 m, while a force of +1 leaves
    // -8.99e-3 under the root.
    check(coulomb_formulas,
          {
              {"force of two microcoulombs a metre apart",
               {1e-6, 1e-6, 1, 0},
               3,
               all(8.99e-3, 1, 1e-6, 1e-6),
               8.99e-3},
              {"attraction", {1e-6, -1e-6, 1, 0}, 3, all(-8.99e-3, 1, 1e-6, -1e-6), -8.99e-3},
              {"no separation", {1e-6, 1e-6, 0, 5}, 3, {{COULOMB_LINE_FORCE, LINE_DIVIDE_BY_ZERO}}},
              {"second charge",
               {1e-6, 0, 2, 0.5},
               1,
               all(0.5, 2, 1e-6, 2.224694104560623e-4),
               2.224694104560623e-4},
              {"no first charge", {0, 0, 2, 0.5}, 1, {{COULOMB_LINE_Q2, LINE_DIVIDE_BY_ZERO}}},
              {"separation",
               {2e-6, 3e-6, 0, 0.054},
               2,
               all(0.054, 0.9994442900376633, 2e-6, 3e-6),
               0.9994442900376633},
              {"attraction typed as a negative force",
               {1e-6, -1e-6, 0, -8.99e-3},
               2,
               all(-8.99e-3, 1, 1e-6, -1e-6),
               1},
              {"attraction typed as a positive force",
               {1e-6, -1e-6, 0, 1},
               2,
               {{COULOMB_LINE_NEGATIVE_ROOT, LINE_SHOWN}}},
              {"no force", {1e-6, 1e-6, 0, 0}, 2, {{COULOMB_LINE_SEPARATION, LINE_DIVIDE_BY_ZERO}}},
          });
}

TEST(ElectrostaticsFormulas, FieldAndVoltage) {
    using namespace veltrane;
    // The solved value is the field, not the voltage. The case at two metres tells them apart:
    // twice the charge over four times the square halves the field to 4.496, and times 2 m the
    // voltage is 8.992 again.
    check(field_voltage_formulas,
          {
              {"a nanocoulomb at a metre",
               {1e-9, 1},
               0,
               {{FIELD_LINE_FIELD, LINE_SHOWN, 8.991804694456771},
                {FIELD_LINE_VOLTAGE, LINE_SHOWN, 8.991804694456771}},
               8.991804694456771},
              {"two nanocoulombs at two metres",
               {2e-9, 2},
               0,
               {{FIELD_LINE_FIELD, LINE_SHOWN, 4.495902347228386},
                {FIELD_LINE_VOLTAGE, LINE_SHOWN, 8.991804694456771}},
               4.495902347228386},
              {"at the charge", {1e-9, 0}, 0, {{FIELD_LINE_FIELD, LINE_DIVIDE_BY_ZERO}}},
          });
}

TEST(ElectrostaticsFormulas, PlateCapacitor) {
    using namespace veltrane;
    // C = εo·A/d, so the small plates give 8.85e-12 · 0.02 / 0.0005 = 3.54e-10 F.
    check(plate_capacitor_formulas,
          {
              {"a square metre a millimetre apart",
               {1, 0.001},
               0,
               {{CAPACITOR_LINE_CAPACITANCE, LINE_SHOWN, 8.85e-9}},
               8.85e-9},
              {"small plates",
               {0.02, 0.0005},
               0,
               {{CAPACITOR_LINE_CAPACITANCE, LINE_SHOWN, 3.54e-10}},
               3.54e-10},
              {"touching plates", {1, 0}, 0, {{CAPACITOR_LINE_CAPACITANCE, LINE_DIVIDE_BY_ZERO}}},
          });
}

TEST(ElectrostaticsFormulas, Inductance) {
    using namespace veltrane;
    // 100 turns · 0.01 / 2 A = 0.5 H; the current is the divisor, so 0 there must be reported, not
    // computed.
    check(
        inductance_formulas,
        {
            {"L = N flux / i",
             {100, 0.01, 2},
             0,
             {{INDUCTANCE_LINE_INDUCTANCE, LINE_SHOWN, 0.5}},
             0.5},
            {"no current", {100, 0.01, 0}, 0, {{INDUCTANCE_LINE_INDUCTANCE, LINE_DIVIDE_BY_ZERO}}},
        });
}

}  // namespace
