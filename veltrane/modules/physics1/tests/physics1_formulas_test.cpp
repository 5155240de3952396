/*
 * Checks the six formula functions directly, with no screen or typed input involved. Each test
 * passes a table of cases to the shared check helper; a case holds a label, the inputs, the choice
 * number and the lines expected. The tables cover ordinary values and the zero divisors of each
 * formula, and the string test also calls the domain check on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/physics1/physics1.h"

namespace {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

using formula_check::Case;
using formula_check::check;
using formula_check::Line;

// Written out here instead of taken from the solver constants, so a wrong constant there would
// make the wave test fail.
constexpr double pi = 3.141592653589793;
constexpr double c = 299792458.0;

// Inputs in the order of each screen's input enum.

TEST(Physics1Formulas, NewtonsSecondLaw) {
    using namespace veltrane;
    // The choice is a bare number: 1 is force, 2 mass and 3 acceleration. Where a single line is
    // shown, the last field repeats its value; divide-by-zero cases leave it out. Choice 0 matches
    // no case in the switch, so no line is expected.
    check(newton_formulas,
          {
              {"F = ma", {0, 2, 3}, 1, {{NEWTON_LINE_FORCE, LINE_SHOWN, 6}}, 6},
              {"falling 2 kg", {0, 2, -9.8}, 1, {{NEWTON_LINE_FORCE, LINE_SHOWN, -19.6}}, -19.6},
              {"m = F/a", {10, 0, 2}, 2, {{NEWTON_LINE_MASS, LINE_SHOWN, 5}}, 5},
              {"a = 0", {10, 0, 0}, 2, {{NEWTON_LINE_MASS, LINE_DIVIDE_BY_ZERO}}},
              {"a = F/m", {10, 4, 0}, 3, {{NEWTON_LINE_ACCELERATION, LINE_SHOWN, 2.5}}, 2.5},
              {"m = 0", {10, 0, 0}, 3, {{NEWTON_LINE_ACCELERATION, LINE_DIVIDE_BY_ZERO}}},
              {"nothing solved for", {1, 2, 3}, 0, {}},
          });
}

TEST(Physics1Formulas, Momentum) {
    using namespace veltrane;
    // The two zero cases have the same inputs and differ only in the choice, which shows that the
    // divisor follows the choice: v for the mass, m for the velocity.
    check(momentum_formulas,
          {
              {"p = mv", {0, 3, 4}, 1, {{MOMENTUM_LINE_MOMENTUM, LINE_SHOWN, 12}}, 12},
              {"m = p/v", {12, 0, 4}, 2, {{MOMENTUM_LINE_MASS, LINE_SHOWN, 3}}, 3},
              {"v = 0", {12, 0, 0}, 2, {{MOMENTUM_LINE_MASS, LINE_DIVIDE_BY_ZERO}}},
              {"v = p/m", {12, 3, 0}, 3, {{MOMENTUM_LINE_VELOCITY, LINE_SHOWN, 4}}, 4},
              {"m = 0", {12, 0, 0}, 3, {{MOMENTUM_LINE_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
          });
}

TEST(Physics1Formulas, HookesLaw) {
    using namespace veltrane;
    // The expected signs matter most here: -5 * 2 = -10, -10 / 2 = -5 and -10 / 5 = -2. Losing a
    // minus sign in any branch fails its case.
    check(hooke_formulas,
          {
              {"F = -kx", {0, 5, 2}, 1, {{HOOKE_LINE_FORCE, LINE_SHOWN, -10}}, -10},
              {"k = -F/x", {10, 0, 2}, 2, {{HOOKE_LINE_SPRING_CONSTANT, LINE_SHOWN, -5}}, -5},
              {"x = 0", {10, 0, 0}, 2, {{HOOKE_LINE_SPRING_CONSTANT, LINE_DIVIDE_BY_ZERO}}},
              {"x = -F/k", {10, 5, 0}, 3, {{HOOKE_LINE_DISTANCE, LINE_SHOWN, -2}}, -2},
              {"k = 0", {10, 0, 0}, 3, {{HOOKE_LINE_DISTANCE, LINE_DIVIDE_BY_ZERO}}},
          });
}

TEST(Physics1Formulas, WaveNumbers) {
    using namespace veltrane;
    // At 0.5 m the wave number is 1 / 0.5 = 2 and the angular one 2 * pi / 0.5 = 4 * pi. With a
    // wavelength of 0 only the first line is expected.
    check(wave_numbers_formulas,
          {
              {"half a metre",
               {0.5},
               0,
               {{WAVE_LINE_WAVE_NUMBER, LINE_SHOWN, 2},
                {WAVE_LINE_ANGULAR_WAVE_NUMBER, LINE_SHOWN, 4 * pi},
                {WAVE_LINE_FREQUENCY, LINE_SHOWN, c / 0.5},
                {WAVE_LINE_PERIOD, LINE_SHOWN, 0.5 / c}}},
              {"21 cm",
               {0.21},
               0,
               {{WAVE_LINE_WAVE_NUMBER, LINE_SHOWN, 1 / 0.21},
                {WAVE_LINE_ANGULAR_WAVE_NUMBER, LINE_SHOWN, 2 * pi / 0.21},
                {WAVE_LINE_FREQUENCY, LINE_SHOWN, 1427583133.333},
                {WAVE_LINE_PERIOD, LINE_SHOWN, 7.004845999161e-10}}},
              {"no wavelength", {0}, 0, {{WAVE_LINE_WAVE_NUMBER, LINE_DIVIDE_BY_ZERO}}},
          });
}

// In the first case the density is 0.02 / 2 = 0.01, the velocity sqrt(100 / 0.01) = 100 and the
// travel time 2 / 100 = 0.02. The typed density gives the same velocity, and its stray length and
// mass must not produce further lines.
TEST(Physics1Formulas, StringWaveVelocity) {
    using namespace veltrane;
    // Inputs: tension, density, length, mass.
    check(string_wave_formulas,
          {
              {"density from 2 m of 20 g",
               {100, 0, 2, 0.02},
               0,
               {{STRING_LINE_VELOCITY, LINE_SHOWN, 100},
                {STRING_LINE_MASS, LINE_SHOWN, 0.02},
                {STRING_LINE_TRAVEL_TIME, LINE_SHOWN, 0.02}}},
              // No length was asked: only the velocity means anything.
              {"density typed", {100, 0.01, 7, 3}, 0, {{STRING_LINE_VELOCITY, LINE_SHOWN, 100}}},
              {"guitar string",
               {72, 0.0005, 0, 0},
               0,
               {{STRING_LINE_VELOCITY, LINE_SHOWN, 379.4733192202}}},
              {"no length", {100, 0, 0, 0.02}, 0, {{STRING_LINE_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
              {"no mass", {100, 0, 2, 0}, 0, {{STRING_LINE_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
              {"slack string",
               {0, 0, 2, 0.02},
               0,
               {{STRING_LINE_VELOCITY, LINE_SHOWN, 0},
                {STRING_LINE_MASS, LINE_SHOWN, 0.02},
                {STRING_LINE_TRAVEL_TIME, LINE_DIVIDE_BY_ZERO}}},
              {"negative tension", {-100, 0.01, 0, 0}, 0, {}},
          });
    // Slots without an initializer are zero, so length and mass are 0 here. The typed density is
    // used, and -100 / 0.01 is below zero.
    double negative[solver::MAX_INPUTS] = {-100, 0.01};
    // The density is worked out as -0.02 / 2 = -0.01, so a positive tension can also leave the
    // domain.
    double computed_negative[solver::MAX_INPUTS] = {100, 0, 2, -0.02};
    double fine[solver::MAX_INPUTS] = {100, 0.01};
    // Density and length are both 0, so there is no ratio to test. The answer is false despite the
    // negative tension, because this input counts as a division by zero.
    double no_density[solver::MAX_INPUTS] = {-100, 0, 0, 0};
    EXPECT_TRUE(string_wave_out_of_domain(negative));
    EXPECT_TRUE(string_wave_out_of_domain(computed_negative));
    EXPECT_FALSE(string_wave_out_of_domain(fine));
    EXPECT_FALSE(string_wave_out_of_domain(no_density));
}

TEST(Physics1Formulas, CircularMotion) {
    using namespace veltrane;
    // The velocity is squared but the radius keeps its sign, so 10 and -5 give 100 / -5 = -20
    // rather than an error. Only a radius of exactly 0 is reported as a division by zero.
    check(
        circular_motion_formulas,
        {
            {"a = v²/r", {10, 5}, 0, {{CIRCULAR_LINE_ACCELERATION, LINE_SHOWN, 20}}, 20},
            {"at rest", {0, 5}, 0, {{CIRCULAR_LINE_ACCELERATION, LINE_SHOWN, 0}}, 0},
            {"negative radius", {10, -5}, 0, {{CIRCULAR_LINE_ACCELERATION, LINE_SHOWN, -20}}, -20},
            {"low orbit",
             {7660, 6.771e6},
             0,
             {{CIRCULAR_LINE_ACCELERATION, LINE_SHOWN, 8.665721459164}},
             8.665721459164},
            {"no radius", {10, 0}, 0, {{CIRCULAR_LINE_ACCELERATION, LINE_DIVIDE_BY_ZERO}}},
        });
}

}  // namespace
