/*
 * Checks the quantum formulas directly, without a screen, by passing tables of cases to a shared
 * checker. A case holds a name, the inputs in enum order, the choice number, the expected lines
 * and, where there is one, the closing value. The cases cover ordinary values and the inputs that
 * have no answer, such as 0 K or a negative voltage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/quantum/quantum.h"

namespace {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

using formula_check::Case;
using formula_check::Line;

// Reference values worked out with 40-digit arithmetic and the system's
// constants: h = 6.6262e-34 J·s, electron mass 9.1099e-31 kg, charge
// 1.602e-19 C, c = 299792458 m/s, π = 3.14159265359.
void check(solver::Compute formulas, const std::vector<Case>& cases) {
    // The tolerance is relative because expected values run from about 1e-26 to 1e7; one absolute
    // limit could not suit both ends.
    formula_check::check(formulas, cases, {.relative = 1e-12});
}

// Wavelength lines are in Angstroms, the closing value in metres.

TEST(QuantumFormulas, SpectralRadiancy) {
    using namespace veltrane;
    // At 300 K the fourth power is 8.1e9, and times 5.67e-8 that gives 459.27. The peak is
    // 0.002898 / 300 = 9.66e-6 m, or 96600 Angstroms.
    check(spectral_radiancy_formulas,
          {
              {"the sun at 5800 K",
               {5800},
               0,
               {{SPECTRAL_LINE_PEAK_WAVELENGTH, LINE_SHOWN, 4996.5517241379310},
                {SPECTRAL_LINE_RADIANCY, LINE_SHOWN, 64164532.32}},
               4.9965517241379310e-7},
              {"a room at 300 K",
               {300},
               0,
               {{SPECTRAL_LINE_PEAK_WAVELENGTH, LINE_SHOWN, 96600},
                {SPECTRAL_LINE_RADIANCY, LINE_SHOWN, 459.27}},
               9.66e-6},
              {"0 K", {0}, 0, {{SPECTRAL_LINE_PEAK_WAVELENGTH, LINE_DIVIDE_BY_ZERO}}},
          });
}

TEST(QuantumFormulas, DeBroglieWavelength) {
    using namespace veltrane;
    // Wavelength falls with the square root of the voltage, so going from 100 V to 54 V lengthens
    // it by √(100/54), about 1.36. The negative case lists no lines because the formula writes
    // none.
    check(de_broglie_formulas,
          {
              {"100 V",
               {100},
               0,
               {{DE_BROGLIE_LINE_WAVELENGTH, LINE_SHOWN, 1.2264828549919380}},
               1.2264828549919380e-10},
              {"54 V",
               {54},
               0,
               {{DE_BROGLIE_LINE_WAVELENGTH, LINE_SHOWN, 1.6690317627789890}},
               1.6690317627789890e-10},
              {"0 V", {0}, 0, {{DE_BROGLIE_LINE_WAVELENGTH, LINE_DIVIDE_BY_ZERO}}},
              {"a negative voltage", {-100}, 0, {}},
          });
    // The screen relies on this test for its error box, so it is checked apart from the formula.
    // Zero must count as inside the domain, or it would raise the domain box as well as the
    // divide-by-zero one.
    double negative[] = {-100}, zero[] = {0}, positive[] = {100};
    EXPECT_TRUE(de_broglie_out_of_domain(negative));
    EXPECT_FALSE(de_broglie_out_of_domain(zero));
    EXPECT_FALSE(de_broglie_out_of_domain(positive));
}

TEST(QuantumFormulas, ComptonShift) {
    using namespace veltrane;
    // The angles test the factor 1 - cos θ: 0 at 0 degrees, about 0.2929 at 45, 1 at 90 and 2 at
    // 180. Forgetting to convert to radians would break all but the first.
    check(compton_formulas, {
                                {"90 degrees: h/(me c)",
                                 {90},
                                 0,
                                 {{COMPTON_LINE_SHIFT, LINE_SHOWN, 0.024262202742096221}},
                                 2.4262202742096221e-12},
                                {"180 degrees: twice that",
                                 {180},
                                 0,
                                 {{COMPTON_LINE_SHIFT, LINE_SHOWN, 0.048524405484187425}},
                                 4.8524405484187425e-12},
                                {"45 degrees",
                                 {45},
                                 0,
                                 {{COMPTON_LINE_SHIFT, LINE_SHOWN, 0.0071062346566372872}},
                                 7.1062346566372872e-13},
                                {"0 degrees", {0}, 0, {{COMPTON_LINE_SHIFT, LINE_SHOWN, 0}}},
                            });
}

TEST(QuantumFormulas, Uncertainty) {
    using namespace veltrane;
    // In the first four cases only the input that belongs to the choice is nonzero, so reading a
    // wrong slot would show up as a divide by zero. The last four turn this round: only the right
    // slot is zero, and a wrong one would give a number.
    check(uncertainty_formulas,
          {
              {"energy from 1 ns",
               {1e-9, 0, 0, 0},
               1,
               {{UNCERTAINTY_LINE_ENERGY, LINE_SHOWN, 5.273e-26}},
               5.273e-26},
              {"time from 1e-20 J",
               {0, 1e-20, 0, 0},
               2,
               {{UNCERTAINTY_LINE_TIME, LINE_SHOWN, 5.273e-15}},
               5.273e-15},
              {"location from 1e-24 kg m/s",
               {0, 0, 1e-24, 0},
               3,
               {{UNCERTAINTY_LINE_LOCATION, LINE_SHOWN, 5.273e-11}},
               5.273e-11},
              {"momentum from 1 Angstrom",
               {0, 0, 0, 1e-10},
               4,
               {{UNCERTAINTY_LINE_MOMENTUM, LINE_SHOWN, 5.273e-25}},
               5.273e-25},
              {"no time", {0, 5, 5, 5}, 1, {{UNCERTAINTY_LINE_ENERGY, LINE_DIVIDE_BY_ZERO}}},
              {"no energy", {5, 0, 5, 5}, 2, {{UNCERTAINTY_LINE_TIME, LINE_DIVIDE_BY_ZERO}}},
              {"no momentum", {5, 5, 0, 5}, 3, {{UNCERTAINTY_LINE_LOCATION, LINE_DIVIDE_BY_ZERO}}},
              {"no location", {5, 5, 5, 0}, 4, {{UNCERTAINTY_LINE_MOMENTUM, LINE_DIVIDE_BY_ZERO}}},
          });
}

}  // namespace
