/*
 * Checks the relativity formulas without any screen, by calling each compute function with fixed
 * inputs and comparing its lines and closing value with reference numbers. Each test builds a
 * table of cases in a short local form, and check() turns it into the form that formula_check
 * expects. Most tables mix values that can be followed by hand, often at 0.6c where gamma is 1.25,
 * with speeds at or beyond c and other special inputs. Expected lines are named by the same enums
 * that the formulas and screens use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/relativity/relativity.h"

namespace {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

using formula_check::Line;

// One choice only: the formulas take 0.
struct Case {
    // Names the situation and is handed on with the case.
    const char* what;
    // Positional, so inserting a value into an input enum shifts the meaning of every case of that
    // screen.
    std::vector<double> inputs;
    // Listing only what should appear also tests the early returns: a refused speed must not leave
    // a gamma or an energy showing.
    std::vector<Line> lines;  // every other line stays hidden
    // The default stands for runs that never reach result(), so the refused and divide-by-zero
    // cases leave it out.
    double closing = 0.0;
};

// Reference values worked out with 40-digit arithmetic and c = 299792458 m/s.
constexpr double c = 299792458.0;

// Adds the choice 0 to each case and runs the whole table with one pair of tolerances.
void check(solver::Compute formulas, const std::vector<Case>& cases) {
    std::vector<formula_check::Case> all;
    for (const Case& k : cases) all.push_back({k.what, k.inputs, 0, k.lines, k.closing});
    // The results run from a few units to about 1.8e17, so the main tolerance is relative: 1e-12
    // of 2.2e16 J is about 22000 J. The absolute one is there for expected zeros, where a relative
    // margin would be nothing.
    formula_check::check(formulas, all, {.relative = 1e-12, .absolute = 1e-9});
}

// Inputs in the order of each screen's input enum.  A line shown without a
// value is a text or a refusal box.

TEST(RelativityFormulas, KineticEnergy) {
    using namespace veltrane;
    // The first two cases sit on either side of the classical limit, which itself counts as
    // classical: 0.5 * 2 * 100^2 = 10000. At 0.6c gamma - 1 is 0.25, hence a quarter of mc^2. The
    // case with 5e8 m/s and no mass fixes the order of the checks: the speed is reported before
    // the zero.
    check(kinetic_energy_formulas,
          {
              {"classical at 100 m/s", {100, 2}, {{KINETIC_LINE_ENERGY, LINE_SHOWN, 10000}}, 10000},
              {"relativistic at 101 m/s",
               {101, 2},
               {{KINETIC_LINE_ENERGY, LINE_SHOWN, 10201.000000000868}},
               10201.000000000868},
              {"moving the other way",
               {-101, 2},
               {{KINETIC_LINE_ENERGY, LINE_SHOWN, 10201.000000000868}},
               10201.000000000868},
              {"0.6c: mc^2/4",
               {0.6 * c, 1},
               {{KINETIC_LINE_ENERGY, LINE_SHOWN, 22468879468420441.0}},
               22468879468420441.0},
              {"1e8 m/s",
               {1e8, 3},
               {{KINETIC_LINE_ENERGY, LINE_SHOWN, 16380352505354937.86}},
               16380352505354937.86},
              {"at c",
               {c, 2},
               {{KINETIC_LINE_TOO_FAST, LINE_SHOWN}, {KINETIC_LINE_USE_ANOTHER, LINE_SHOWN}}},
              {"above c before a zero mass",
               {5e8, 0},
               {{KINETIC_LINE_TOO_FAST, LINE_SHOWN}, {KINETIC_LINE_USE_ANOTHER, LINE_SHOWN}}},
              {"at c the other way",
               {-c, 2},
               {{KINETIC_LINE_TOO_FAST, LINE_SHOWN}, {KINETIC_LINE_USE_ANOTHER, LINE_SHOWN}}},
              {"at rest", {0, 2}, {{KINETIC_LINE_ZERO, LINE_SHOWN}}},
              {"no mass", {10, 0}, {{KINETIC_LINE_ZERO, LINE_SHOWN}}},
          });
}

// At 0.6c a mass of 1 kg has 1.25 * 0.6c = 0.75c, or 224844343.5 kg m/s, and turning the velocity
// round changes only the sign.
TEST(RelativityFormulas, Momentum) {
    using namespace veltrane;
    // Both error lines must show together when the speed is refused, and the zero line must stand
    // alone.
    check(
        relativistic_momentum_formulas,
        {
            {"0.6c, 1 kg",
             {0.6 * c, 1},
             {{REL_MOMENTUM_LINE_MOMENTUM, LINE_SHOWN, 224844343.5}},
             224844343.5},
            {"-0.6c, 1 kg",
             {-0.6 * c, 1},
             {{REL_MOMENTUM_LINE_MOMENTUM, LINE_SHOWN, -224844343.5}},
             -224844343.5},
            {"1e8 m/s, 2 kg",
             {1e8, 2},
             {{REL_MOMENTUM_LINE_MOMENTUM, LINE_SHOWN, 212150400.08884080}},
             212150400.08884080},
            {"at c",
             {c, 1},
             {{REL_MOMENTUM_LINE_TOO_FAST, LINE_SHOWN}, {REL_MOMENTUM_LINE_IMAGINARY, LINE_SHOWN}}},
            {"past -c",
             {-4e8, 1},
             {{REL_MOMENTUM_LINE_TOO_FAST, LINE_SHOWN}, {REL_MOMENTUM_LINE_IMAGINARY, LINE_SHOWN}}},
            {"at rest", {0, 1}, {{REL_MOMENTUM_LINE_ZERO, LINE_SHOWN}}},
            {"no mass", {1e6, 0}, {{REL_MOMENTUM_LINE_ZERO, LINE_SHOWN}}},
        });
}

// Gamma is the same for 0.6c and -0.6c, while the speed parameter keeps the sign of the velocity.
TEST(RelativityFormulas, LorentzFactor) {
    using namespace veltrane;
    // Rest is a valid input here, with gamma 1 and speed parameter 0, whereas the energy and
    // momentum formulas turn it away. The closing value is gamma in each accepted case.
    check(lorentz_factor_formulas,
          {
              {"0.6c",
               {0.6 * c},
               {{LORENTZ_LINE_GAMMA, LINE_SHOWN, 1.25}, {LORENTZ_LINE_BETA, LINE_SHOWN, 0.6}},
               1.25},
              {"1e8 m/s",
               {1e8},
               {{LORENTZ_LINE_GAMMA, LINE_SHOWN, 1.0607520004442040},
                {LORENTZ_LINE_BETA, LINE_SHOWN, 0.33356409519815205}},
               1.0607520004442040},
              {"-0.6c",
               {-0.6 * c},
               {{LORENTZ_LINE_GAMMA, LINE_SHOWN, 1.25}, {LORENTZ_LINE_BETA, LINE_SHOWN, -0.6}},
               1.25},
              {"at rest",
               {0},
               {{LORENTZ_LINE_GAMMA, LINE_SHOWN, 1}, {LORENTZ_LINE_BETA, LINE_SHOWN, 0}},
               1},
              {"at c", {c}, {{LORENTZ_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"past -c", {-2 * c}, {{LORENTZ_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
          });
}

// At 0.8c the root is 0.6, so gamma is 5/3 and 3 units become 5.
TEST(RelativityFormulas, RelativisticMass) {
    using namespace veltrane;
    // The inputs are mass first, then velocity. The two Esc cases stand for values that the input
    // loop would not accept from Enter: a zero speed still gives a result, while 4e8 m/s is
    // refused.
    check(relativistic_mass_formulas,
          {
              {"0.6c",
               {2, 0.6 * c},
               {{REL_MASS_LINE_GAMMA, LINE_SHOWN, 1.25},
                {REL_MASS_LINE_BETA, LINE_SHOWN, 0.6},
                {REL_MASS_LINE_MASS, LINE_SHOWN, 2.5}},
               2.5},
              {"0.8c",
               {3, 0.8 * c},
               {{REL_MASS_LINE_GAMMA, LINE_SHOWN, 5.0 / 3},
                {REL_MASS_LINE_BETA, LINE_SHOWN, 0.8},
                {REL_MASS_LINE_MASS, LINE_SHOWN, 5}},
               5},
              {"Esc left it at rest",
               {2, 0},
               {{REL_MASS_LINE_GAMMA, LINE_SHOWN, 1},
                {REL_MASS_LINE_BETA, LINE_SHOWN, 0},
                {REL_MASS_LINE_MASS, LINE_SHOWN, 2}},
               2},
              {"Esc left it at 4e8", {2, 4e8}, {{REL_MASS_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
          });
}

// At rest the result is mc^2 and not zero, which sets this function apart from the kinetic energy.
TEST(RelativityFormulas, TotalEnergy) {
    using namespace veltrane;
    // A zero mass is refused even at a harmless 1000 m/s, on the same line as the speeds of c and
    // beyond.
    check(total_energy_formulas,
          {
              {"0.6c: 1.25 mc^2",
               {1, 0.6 * c},
               {{TOTAL_LINE_ENERGY, LINE_SHOWN, 112344397342102205.0}},
               112344397342102205.0},
              {"at rest: mc^2",
               {2, 0},
               {{TOTAL_LINE_ENERGY, LINE_SHOWN, 179751035747363528.0}},
               179751035747363528.0},
              {"at c", {1, c}, {{TOTAL_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"past -c", {1, -2 * c}, {{TOTAL_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"no mass", {0, 1000}, {{TOTAL_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
          });
}

// With t = 1 s and x = 0 the distance is 1.25 * (0 - 0.6c) = -0.75c. With t = 0 and x of one light
// second the time is 1.25 * (0 - 0.6) = -0.75 s and the distance 1.25c.
TEST(RelativityFormulas, TimeDilation) {
    using namespace veltrane;
    // The closing value is the time in S', not the distance, although the distance is written
    // last.
    check(time_dilation_formulas,
          {
              {"1 s at 0.6c, x = 0",
               {1, 0.6 * c, 0},
               {{DILATION_LINE_GAMMA, LINE_SHOWN, 1.25},
                {DILATION_LINE_BETA, LINE_SHOWN, 0.6},
                {DILATION_LINE_TIME, LINE_SHOWN, 1.25},
                {DILATION_LINE_DISTANCE, LINE_SHOWN, -224844343.5}},
               1.25},
              {"t = 0, x = 1 light second at 0.6c",
               {0, 0.6 * c, c},
               {{DILATION_LINE_GAMMA, LINE_SHOWN, 1.25},
                {DILATION_LINE_BETA, LINE_SHOWN, 0.6},
                {DILATION_LINE_TIME, LINE_SHOWN, -0.75},
                {DILATION_LINE_DISTANCE, LINE_SHOWN, 374740572.5}},
               -0.75},
              {"2 s, 3e8 m at 1e8 m/s",
               {2, 1e8, 3e8},
               {{DILATION_LINE_GAMMA, LINE_SHOWN, 1.0607520004442040},
                {DILATION_LINE_BETA, LINE_SHOWN, 0.33356409519815205},
                {DILATION_LINE_TIME, LINE_SHOWN, 1.7674302690624386},
                {DILATION_LINE_DISTANCE, LINE_SHOWN, 106075200.04442040}},
               1.7674302690624386},
              {"Esc left it at c", {1, c, 0}, {{DILATION_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
          });
}

// Half of c added to half of c is c / 1.25 = 0.8c, and c added to 0.5c is 1.5c / 1.5 = c.
TEST(RelativityFormulas, VelocityAddition) {
    using namespace veltrane;
    // For c against -c the divisor is exactly 0, so the line carries the mark and closing stays at
    // its default.
    check(velocity_addition_formulas,
          {
              {"0.5c and 0.5c",
               {0.5 * c, 0.5 * c},
               {{ADDITION_LINE_VELOCITY, LINE_SHOWN, 0.8 * c}},
               239833966.4},
              {"1e8 and 2e8",
               {1e8, 2e8},
               {{ADDITION_LINE_VELOCITY, LINE_SHOWN, 245392748.84785625}},
               245392748.84785625},
              {"light stays light", {c, 0.5 * c}, {{ADDITION_LINE_VELOCITY, LINE_SHOWN, c}}, c},
              {"one at rest", {0, 1000}, {{ADDITION_LINE_VELOCITY, LINE_SHOWN, 1000}}, 1000},
              {"c against -c", {c, -c}, {{ADDITION_LINE_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
          });
}

// Inputs are the frame velocity, then ux, uy and uz. At 0.6c the root is 0.8, so a sideways 1000
// m/s becomes 800 while x turns into -0.6c.
TEST(RelativityFormulas, Velocity3dFrame) {
    using namespace veltrane;
    // A frame at exactly c is accepted and flattens y and z to 0; beyond c it is refused in both
    // directions. In the last case ux times V equals c^2, and only the x line may show the mark.
    // Where V equals ux the closing value is a true 0, so the default serves there as well.
    check(velocity_3d_formulas,
          {
              {"V = 0.6c, uy = 1000",
               {0.6 * c, 0, 1000, 0},
               {{FRAME3D_LINE_UX, LINE_SHOWN, -179875474.8},
                {FRAME3D_LINE_UY, LINE_SHOWN, 800},
                {FRAME3D_LINE_UZ, LINE_SHOWN, 0}},
               -179875474.8},
              {"V = 0 changes nothing",
               {0, 1e8, 2e8, -3e7},
               {{FRAME3D_LINE_UX, LINE_SHOWN, 1e8},
                {FRAME3D_LINE_UY, LINE_SHOWN, 2e8},
                {FRAME3D_LINE_UZ, LINE_SHOWN, -3e7}},
               1e8},
              {"V = ux = 0.5c",
               {0.5 * c, 0.5 * c, 0.1 * c, 0.2 * c},
               {{FRAME3D_LINE_UX, LINE_SHOWN, 0},
                {FRAME3D_LINE_UY, LINE_SHOWN, 34617051.265463915},
                {FRAME3D_LINE_UZ, LINE_SHOWN, 69234102.530927830}}},
              {"V = -1e8",
               {-1e8, 2e8, 5e7, -3e7},
               {{FRAME3D_LINE_UX, LINE_SHOWN, 245392748.84785625},
                {FRAME3D_LINE_UY, LINE_SHOWN, 38556412.297611313},
                {FRAME3D_LINE_UZ, LINE_SHOWN, -23133847.378566788}},
               245392748.84785625},
              {"a frame at c",
               {c, 0, 1000, 0},
               {{FRAME3D_LINE_UX, LINE_SHOWN, -c},
                {FRAME3D_LINE_UY, LINE_SHOWN, 0},
                {FRAME3D_LINE_UZ, LINE_SHOWN, 0}},
               -c},
              {"above c", {2 * c, 0, 0, 0}, {{FRAME3D_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"below -c", {-2 * c, 0, 0, 0}, {{FRAME3D_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"ux V = c^2", {c, c, 0, 0}, {{FRAME3D_LINE_UX, LINE_DIVIDE_BY_ZERO}}},
          });
}

// Receding at 0.6c halves the frequency on its way to the observer, so 100 Hz measured means 200
// Hz at the source. Approaching doubles it, so the source has 50 Hz.
TEST(RelativityFormulas, DopplerShift) {
    using namespace veltrane;
    // The transverse value is the proper frequency times sqrt(1 - 0.36) = 0.8, which gives 160 and
    // 40. Both c and -c are refused, since one makes the ratio under the root zero and the other
    // divides by zero.
    check(relativistic_doppler_formulas,
          {
              {"receding at 0.6c",
               {0.6 * c, 100},
               {{DOPPLER_LINE_PROPER, LINE_SHOWN, 200}, {DOPPLER_LINE_TRANSVERSE, LINE_SHOWN, 160}},
               200},
              {"approaching at 0.6c",
               {-0.6 * c, 100},
               {{DOPPLER_LINE_PROPER, LINE_SHOWN, 50}, {DOPPLER_LINE_TRANSVERSE, LINE_SHOWN, 40}},
               50},
              {"at rest",
               {0, 440},
               {{DOPPLER_LINE_PROPER, LINE_SHOWN, 440}, {DOPPLER_LINE_TRANSVERSE, LINE_SHOWN, 440}},
               440},
              {"light at 1e8 m/s",
               {1e8, 5e14},
               {{DOPPLER_LINE_PROPER, LINE_SHOWN, 707290390851002.35},
                {DOPPLER_LINE_TRANSVERSE, LINE_SHOWN, 666782047599076.02}},
               707290390851002.35},
              {"at c", {c, 100}, {{DOPPLER_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"at -c", {-c, 100}, {{DOPPLER_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
          });
}

// For V = u = 0.6c the factor is 0.8^3 / 0.64^3 = 0.512 / 0.262144 = 1.953125, so 10 becomes
// 19.53125.
TEST(RelativityFormulas, RelativisticAcceleration) {
    using namespace veltrane;
    // A frame at rest leaves the acceleration unchanged whatever the particle's speed. With V = u
    // = c the speed check passes, because it refuses only values beyond c, and the zero divisor is
    // caught next.
    check(relativistic_acceleration_formulas,
          {
              {"V = u = 0.6c: a/(1.25^3 0.64^3)",
               {0.6 * c, 0.6 * c, 10},
               {{ACCEL_LINE_ACCELERATION, LINE_SHOWN, 19.53125}},
               19.53125},
              {"frame at rest", {0, 2e8, 10}, {{ACCEL_LINE_ACCELERATION, LINE_SHOWN, 10}}, 10},
              {"1e8 and 2e8",
               {1e8, 2e8, 3},
               {{ACCEL_LINE_ACCELERATION, LINE_SHOWN, 5.3484602815554892}},
               5.3484602815554892},
              {"V above c", {2 * c, 0, 10}, {{ACCEL_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"V below -c", {-2 * c, 0, 10}, {{ACCEL_LINE_OUT_OF_RANGE, LINE_SHOWN}}},
              {"V u = c^2", {c, c, 10}, {{ACCEL_LINE_ACCELERATION, LINE_DIVIDE_BY_ZERO}}},
          });
}

}  // namespace
