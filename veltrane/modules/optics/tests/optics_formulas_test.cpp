/*
 * Checks the optics formulas as plain functions, without a screen. A case gives the inputs, the
 * number of the chosen solve-for item (0 for none) and the result lines expected, sometimes
 * followed by the solved value. The local check passes these to the shared formula checker, and
 * angle and not_possible build the line lists that the reflection cases have in common. The
 * predicates behind the two error boxes are tested next to their formulas, because a screen relies
 * on both agreeing about bad input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/optics/optics.h"

namespace {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

using formula_check::Case;
using formula_check::Line;

// A shown line wanted as 0 is a line of text.
void check(solver::Compute formulas, const std::vector<Case>& cases) {
    // Label lines are listed without a value, which reads as 0, and this option makes the checker
    // take them as text. A number that should really come out as 0 therefore can't be checked
    // through this helper.
    formula_check::check(formulas, cases, {.zero_is_text = true});
}

// The exact speed of light in m/s, written out here so that the expected values do not depend on
// the module's own constant.
constexpr double c = 299792458.0;
constexpr double degrees_per_radian = 180 / 3.141592653589793;

std::vector<Line> angle(double radians) {
    using namespace veltrane;
    return {{REFLECTION_LINE_NAME, LINE_SHOWN},
            {REFLECTION_LINE_RADIANS, LINE_SHOWN, radians},
            {REFLECTION_LINE_DEGREES, LINE_SHOWN, radians * degrees_per_radian}};
}

std::vector<Line> not_possible() {
    std::vector<Line> lines;
    // The message lines have consecutive indices, starting at REFLECTION_LINE_NOT_POSSIBLE. The
    // angle lines are left out of the list.
    for (int i = 0; i < veltrane::REFLECTION_NOT_POSSIBLE_LINES; ++i)
        lines.push_back({veltrane::REFLECTION_LINE_NOT_POSSIBLE + i, LINE_SHOWN});
    return lines;
}

TEST(OpticsFormulas, RefractiveIndices) {
    // Textbook indices for 589 nm; a 30% sugar solution is 1.38.
    const double want[] = {1.0,  1.00029, 1.33,  1.36, 1.46, 1.38, 1.517,
                           1.54, 1.55,    1.575, 1.65, 1.77, 1.89, 2.42};
    // Stops one short of MATERIAL_COUNT because the last menu item, the typed index, has no table
    // entry. A failure prints the zero-based position.
    for (int i = 0; i < veltrane::MATERIAL_COUNT - 1; ++i)
        EXPECT_DOUBLE_EQ(veltrane::refractive_indices[i], want[i]) << i;
}

// Equal indices count as not possible, although a ratio of 1 still has an inverse sine. The n1 of
// 0 is paired with n2 = -1 because n1 must exceed n2 to get past that case and reach the division.
TEST(OpticsFormulas, CriticalAngle) {
    using namespace veltrane;
    // Inputs: n1, n2.  Water into vacuum: asin(1/1.33) = 48.7535 degrees.
    check(critical_angle_formulas,
          {
              {"water into vacuum", {1.33, 1.0}, 0, angle(0.8509085144778487)},
              {"diamond into air", {2.42, 1.00029}, 0, angle(std::asin(1.00029 / 2.42))},
              {"vacuum into water", {1.0, 1.33}, 0, not_possible()},
              {"equal indices", {1.5, 1.5}, 0, not_possible()},
              {"typed n1 of 0", {0, -1}, 0, {{REFLECTION_LINE_NAME, LINE_DIVIDE_BY_ZERO}}},
              {"ratio below -1", {1, -3}, 0, {}},
              {"negative indices", {-1, -3}, 0, {}},
          });
    // The domain test must pick out exactly the inputs that need the box. With -1 and -3, n1 is
    // the greater, yet the ratio is 3. An n1 of 0 is not a domain error, since it is already
    // reported as a division by zero.
    double low[solver::MAX_INPUTS] = {1, -3}, both[solver::MAX_INPUTS] = {-1, -3};
    double fine[solver::MAX_INPUTS] = {1.33, 1}, zero[solver::MAX_INPUTS] = {0, -1};
    EXPECT_TRUE(critical_angle_out_of_domain(low));
    EXPECT_TRUE(critical_angle_out_of_domain(both));
    EXPECT_FALSE(critical_angle_out_of_domain(fine));
    EXPECT_FALSE(critical_angle_out_of_domain(zero));
}

// Exchanging the materials inverts the ratio n2 / n1, so the first two angles add up to a right
// angle: 1.17894 + 0.39185 = 1.57080 rad.
TEST(OpticsFormulas, BrewsterAngle) {
    using namespace veltrane;
    // atan(2.42) = 67.548 degrees, whatever the order of the indices.
    check(brewster_angle_formulas,
          {
              {"vacuum to diamond", {1.0, 2.42}, 0, angle(1.1789429189731648)},
              {"diamond to vacuum", {2.42, 1.0}, 0, angle(0.3918534078217318)},
              {"air to glass", {1.0, 1.5}, 0, angle(0.982793723247329)},
              {"typed n1 of 0", {0, 1.5}, 0, {{REFLECTION_LINE_NAME, LINE_DIVIDE_BY_ZERO}}},
          });
}

// The first maximum lies at asin(5e-7 / 1e-4) = asin(0.005) and the minimum at asin(0.0025), half
// the ratio. The linear distances are L times the tangent of the angle, so at 1 m they differ from
// the radians from the eighth decimal place on.
TEST(OpticsFormulas, Interference) {
    using namespace veltrane;
    // Inputs: slit distance d, screen distance L, wavelength.
    std::vector<Line> green = {
        {INTERFERENCE_LINE_MAX_LABEL, LINE_SHOWN},
        {INTERFERENCE_LINE_MAX_RADIANS, LINE_SHOWN, 0.005000020833567711},
        {INTERFERENCE_LINE_MAX_DEGREES, LINE_SHOWN, 0.28648009124091367},
        {INTERFERENCE_LINE_MIN_LABEL, LINE_SHOWN},
        {INTERFERENCE_LINE_MIN_RADIANS, LINE_SHOWN, 0.0025000026041739907},
        {INTERFERENCE_LINE_MIN_DEGREES, LINE_SHOWN, 0.1432395979908846},
        {INTERFERENCE_LINE_LINEAR_MAX_LABEL, LINE_SHOWN},
        {INTERFERENCE_LINE_LINEAR_MAX, LINE_SHOWN, 0.0050000625011718995},
        {INTERFERENCE_LINE_LINEAR_MIN_LABEL, LINE_SHOWN},
        {INTERFERENCE_LINE_LINEAR_MIN, LINE_SHOWN, 0.002500007812536621},
    };
    // Bad input shows no line at all here, not even a divide-by-zero line when the slit distance
    // is 0. A wavelength equal to the slit distance is refused too, although asin(1) exists.
    check(interference_formulas, {
                                     {"0.1 mm slits, 500 nm, 1 m", {1e-4, 1, 5e-7}, 0, green},
                                     {"wavelength as wide as the slits", {1e-4, 1, 1e-4}, 0, {}},
                                     {"wavelength wider", {1e-4, 1, 2e-4}, 0, {}},
                                     {"no slit distance", {0, 1, 5e-7}, 0, {}},
                                     {"no wavelength", {1e-4, 1, 0}, 0, {}},
                                     {"negative slit distance", {-1e-4, 1, 5e-7}, 0, {}},
                                 });
    // The screen draws its error box from this predicate alone, so it has to refuse the same
    // inputs for which the formulas show nothing.
    double valid[solver::MAX_INPUTS] = {1e-4, 1, 5e-7}, wide[solver::MAX_INPUTS] = {1e-4, 1, 1e-4};
    double none[solver::MAX_INPUTS] = {};
    EXPECT_TRUE(interference_data_valid(valid));
    EXPECT_FALSE(interference_data_valid(wide));
    EXPECT_FALSE(interference_data_valid(none));
}

// Solve numbers are 1 for wavelength, 2 for diameter and 3 for angle, and the input solved for may
// be 0. A zero in any other input is a division by zero, even for the wavelength, where angle
// times diameter over 1.22 would simply give 0. That state is carried by the angle label line
// whichever variable was chosen. With no choice, a zero is still reported, and otherwise nothing
// is shown.
TEST(OpticsFormulas, RayleighCriterion) {
    using namespace veltrane;
    // Inputs: wavelength, lens diameter, angle.  1.22 * 550 nm / 10 cm = 6.71e-6 rad.
    check(
        rayleigh_formulas,
        {
            {"angle",
             {5.5e-7, 0.1, 0},
             3,
             {{RAYLEIGH_LINE_ANGLE_LABEL, LINE_SHOWN},
              {RAYLEIGH_LINE_ANGLE_RADIANS, LINE_SHOWN, 6.71e-6},
              {RAYLEIGH_LINE_ANGLE_DEGREES, LINE_SHOWN, 3.844546805327824e-4}},
             6.71e-6},
            {"no diameter", {5.5e-7, 0, 0}, 3, {{RAYLEIGH_LINE_ANGLE_LABEL, LINE_DIVIDE_BY_ZERO}}},
            {"diameter", {5.5e-7, 0, 6.71e-6}, 2, {{RAYLEIGH_LINE_DIAMETER, LINE_SHOWN, 0.1}}, 0.1},
            {"no angle", {5.5e-7, 0, 0}, 2, {{RAYLEIGH_LINE_ANGLE_LABEL, LINE_DIVIDE_BY_ZERO}}},
            {"wavelength",
             {0, 0.1, 6.71e-6},
             1,
             {{RAYLEIGH_LINE_WAVELENGTH, LINE_SHOWN, 5.5e-7},
              {RAYLEIGH_LINE_ANGSTROMS, LINE_SHOWN, 5500}},
             5.5e-7},
            {"wavelength of nothing",
             {0, 0.1, 0},
             1,
             {{RAYLEIGH_LINE_ANGLE_LABEL, LINE_DIVIDE_BY_ZERO}}},
            {"none solved for", {5.5e-7, 0.1, 6.71e-6}, 0, {}},
            {"none solved for, one zero",
             {5.5e-7, 0, 6.71e-6},
             0,
             {{RAYLEIGH_LINE_ANGLE_LABEL, LINE_DIVIDE_BY_ZERO}}},
        });
}

// Number 1 solves for the index, c / 2e8 = 1.499, and 2 for the speed, c / 1.5. The index line
// carries the divide-by-zero state in both, so the "no index" case expects it there although the
// speed was asked for.
TEST(OpticsFormulas, SpeedInMedium) {
    using namespace veltrane;
    // Inputs: speed, index.
    check(speed_in_medium_formulas,
          {
              {"index", {2e8, 0}, 1, {{SPEED_LINE_INDEX, LINE_SHOWN, c / 2e8}}, c / 2e8},
              {"no speed", {0, 0}, 1, {{SPEED_LINE_INDEX, LINE_DIVIDE_BY_ZERO}}},
              {"speed in glass",
               {0, 1.5},
               2,
               {{SPEED_LINE_VELOCITY, LINE_SHOWN, 199861638.66666666}},
               199861638.66666666},
              {"no index", {0, 0}, 2, {{SPEED_LINE_INDEX, LINE_DIVIDE_BY_ZERO}}},
              {"none solved for", {2e8, 1.5}, 0, {}},
              {"none solved for, one zero", {2e8, 0}, 0, {{SPEED_LINE_INDEX, LINE_DIVIDE_BY_ZERO}}},
          });
}

}  // namespace
