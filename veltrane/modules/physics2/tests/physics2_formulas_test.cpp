/*
 * Checks the physics2 formulas against hand-worked numbers, without a screen. Most tests pass a
 * table of cases to check, which forwards it to the shared formula checker. A case holds a name,
 * the inputs in screen order, the number of the variable solved for (0 where none is chosen), the
 * result lines expected with their state and value, and, where there is one, the main result
 * again. An empty list of lines means that the formula has nothing to show. The domain predicates,
 * the mass total and rotational_inertia are called directly, as they return plain values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/physics2/physics2.h"

namespace {

using namespace veltrane::physics2;
using formula_check::Case;
using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

constexpr double pi = 3.141592653589793;

// The tolerance scales with the wanted value: 1.25 may be off by 1.25e-9. A wanted value of 0
// would leave no tolerance at all and demand an exact match.
bool near(double got, double want) { return std::fabs(got - want) <= 1e-9 * std::fabs(want); }

// Some lines carry two numbers, such as the x and y of a centre or the two parts of a complex
// root, hence value2. The relative tolerance suits results that run from 6.67e-5 to 6e14.
void check(solver::Compute formulas, const std::vector<Case>& cases) {
    formula_check::check(formulas, cases, {.relative = 1e-9, .value2 = true});
}

// Inputs in the order of each screen's input enum.

TEST(Physics2Formulas, KinematicsEquationOne) {
    // Vf, Vo, a, t.
    check(kinematics1_formulas,
          {
              {"Vf = Vo + at", {0, 2, 3, 4}, 1, {{K1_LINE_FINAL_VELOCITY, LINE_SHOWN, 14}}, 14},
              {"Vo = Vf - at", {10, 0, 3, 2}, 2, {{K1_LINE_INITIAL_VELOCITY, LINE_SHOWN, 4}}, 4},
              {"a = (Vf - Vo)/t", {10, 4, 0, 2}, 3, {{K1_LINE_ACCELERATION, LINE_SHOWN, 3}}, 3},
              {"no time", {10, 4, 0, 0}, 3, {{K1_LINE_ACCELERATION, LINE_DIVIDE_BY_ZERO}}},
              {"falling to 10 m/s",
               {10, 0, -9.8, 0},
               4,
               {{K1_LINE_TIME, LINE_SHOWN, -1.0204081632653061}},
               -1.0204081632653061},
              {"no acceleration", {10, 0, 0, 0}, 4, {{K1_LINE_TIME, LINE_DIVIDE_BY_ZERO}}},
          });
}

// The first cases are one motion solved from each side: 3·4 + 2·16/2 = 28, then 28/4 - 2·4/2 = 3
// and 2(28 - 12)/16 = 2. Solving for time gives a quadratic, and its discriminant picks the lines.
// For 5 m up it is 100 - 98 = 2, so the times are (10 ± √2)/9.8, the smaller first. For 10 m up it
// is 100 - 196 = -96, so the complex lines appear, both holding the imaginary part as a positive
// size, √96/9.8 = 0.9998.
TEST(Physics2Formulas, KinematicsEquationTwo) {
    // d, Vo, a, t.
    check(kinematics2_formulas,
          {
              {"d = Vot + at²/2", {0, 3, 2, 4}, 1, {{K2_LINE_DISPLACEMENT, LINE_SHOWN, 28}}, 28},
              {"Vo = d/t - at/2", {28, 0, 2, 4}, 2, {{K2_LINE_INITIAL_VELOCITY, LINE_SHOWN, 3}}, 3},
              {"Vo, no time", {28, 0, 2, 0}, 2, {{K2_LINE_INITIAL_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
              {"a = 2(d - Vot)/t²", {28, 3, 0, 4}, 3, {{K2_LINE_ACCELERATION, LINE_SHOWN, 2}}, 2},
              {"a, no time", {28, 3, 0, 0}, 3, {{K2_LINE_ACCELERATION, LINE_DIVIDE_BY_ZERO}}},
              // 4.9t² - 10t + 5 = 0
              {"up 5 m at 10 m/s",
               {5, 10, -9.8, 0},
               4,
               {{K2_LINE_TIMES, LINE_SHOWN, 0},
                {K2_LINE_FIRST_TIME, LINE_SHOWN, 0.8761006569007045},
                {K2_LINE_SECOND_TIME, LINE_SHOWN, 1.1647156696299077}},
               0.8761006569007045},
              // 4.9t² - 10t + 10 = 0: t = 1.0204 ± 0.9998i
              {"never 10 m up",
               {10, 10, -9.8, 0},
               4,
               {{K2_LINE_COMPLEX, LINE_SHOWN, 0},
                {K2_LINE_FIRST_COMPLEX, LINE_SHOWN, 1.0204081632653061, 0.9997917317482358},
                {K2_LINE_SECOND_COMPLEX, LINE_SHOWN, 1.0204081632653061, 0.9997917317482358}}},
              // 4.9t² + 10t + 10 = 0: t = -1.0204 ± 0.9998i
              {"rising acceleration",
               {-10, 10, 9.8, 0},
               4,
               {{K2_LINE_COMPLEX, LINE_SHOWN, 0},
                {K2_LINE_FIRST_COMPLEX, LINE_SHOWN, -1.0204081632653061, 0.9997917317482358},
                {K2_LINE_SECOND_COMPLEX, LINE_SHOWN, -1.0204081632653061, 0.9997917317482358}}},
              {"no acceleration", {5, 10, 0, 0}, 4, {{K2_LINE_TIMES, LINE_DIVIDE_BY_ZERO}}},
          });
}

// At 45 degrees sin 2θ is 1, which leaves v²/g = 100/9.8. The sign of gravity must not matter:
// -9.8 gives the same positive range. At 30 degrees and 20 m/s the range is 400·0.8660/9.8 =
// 35.35.
TEST(Physics2Formulas, ProjectileRange) {
    // v, g, angle in degrees; R = v² sin 2θ / g.
    check(projectile_formulas,
          {
              {"45 degrees",
               {10, 9.8, 45},
               0,
               {{PROJECTILE_LINE_RANGE, LINE_SHOWN, 100 / 9.8}},
               100 / 9.8},
              {"gravity typed negative",
               {10, -9.8, 45},
               0,
               {{PROJECTILE_LINE_RANGE, LINE_SHOWN, 100 / 9.8}},
               100 / 9.8},
              {"30 degrees at 20 m/s",
               {20, 9.8, 30},
               0,
               {{PROJECTILE_LINE_RANGE, LINE_SHOWN, 35.34797566467096}},
               35.34797566467096},
              {"no gravity", {10, 0, 45}, 0, {{PROJECTILE_LINE_RANGE, LINE_DIVIDE_BY_ZERO}}},
          });
}

// Away is f(c - vd)/(c + vs) and toward is f(c + vd)/(c - vs). A detector at 10 m/s gives
// 1000·333/343 = 970.8 and 1000·353/343 = 1029.2. The two lines fail separately: a source at 343
// m/s makes the toward divisor zero while away is still 500·343/686 = 250, and a source at -343
// swaps the two. The main result is the away value, so the last case has none.
TEST(Physics2Formulas, DopplerShift) {
    // vd, vs, f; c = 343 m/s.
    check(doppler_formulas,
          {
              {"detector at 10 m/s",
               {10, 0, 1000},
               0,
               {{DOPPLER_LINE_AWAY, LINE_SHOWN, 970.8454810495626},
                {DOPPLER_LINE_TOWARD, LINE_SHOWN, 1029.1545189504373}},
               970.8454810495626},
              {"source at 20 m/s",
               {0, 20, 500},
               0,
               {{DOPPLER_LINE_AWAY, LINE_SHOWN, 472.4517906336088},
                {DOPPLER_LINE_TOWARD, LINE_SHOWN, 530.9597523219815}},
               472.4517906336088},
              {"source at the speed of sound",
               {0, 343, 500},
               0,
               {{DOPPLER_LINE_AWAY, LINE_SHOWN, 250}, {DOPPLER_LINE_TOWARD, LINE_DIVIDE_BY_ZERO}},
               250},
              {"source at it backwards",
               {0, -343, 500},
               0,
               {{DOPPLER_LINE_AWAY, LINE_DIVIDE_BY_ZERO}, {DOPPLER_LINE_TOWARD, LINE_SHOWN, 250}}},
          });
}

// In air 0.5·1.204·2·100/2 = 60.2. A negative area counts by its size, so the force stays
// positive. When speed or area is zero, a line of its own replaces the force line instead of
// showing a force of 0.
TEST(Physics2Formulas, DragForce) {
    // V, rho, A, C; D = C rho A V² / 2.
    check(drag_formulas,
          {
              {"air", {10, 1.204, 2, 0.5}, 0, {{DRAG_LINE_FORCE, LINE_SHOWN, 60.2}}, 60.2},
              {"water", {2, 1000, 0.5, 1}, 0, {{DRAG_LINE_FORCE, LINE_SHOWN, 1000}}, 1000},
              {"area typed negative",
               {10, 1.204, -2, 0.5},
               0,
               {{DRAG_LINE_FORCE, LINE_SHOWN, 60.2}},
               60.2},
              {"at rest", {0, 1.204, 2, 0.5}, 0, {{DRAG_LINE_NONE, LINE_SHOWN}}},
              {"no area", {10, 1.204, 0, 0.5}, 0, {{DRAG_LINE_NONE, LINE_SHOWN}}},
          });
}

// The gain is m(Vf² - Vi²)/2, here 2·100/2 = 100 J, and it keeps its sign: slowing down gives
// -100. The MeV line is the same energy divided by 1.602176634e-13 J.
TEST(Physics2Formulas, WorkByAcceleration) {
    // Vi, Vf, m: the gain in kinetic energy, in joules and MeV.
    check(acceleration_work_formulas, {
                                          {"0 to 10 m/s",
                                           {0, 10, 2},
                                           0,
                                           {{WORK_LINE_JOULES, LINE_SHOWN, 100},
                                            {WORK_LINE_MEV, LINE_SHOWN, 6.241509074460763e14}},
                                           100},
                                          {"slowing down",
                                           {10, 0, 2},
                                           0,
                                           {{WORK_LINE_JOULES, LINE_SHOWN, -100},
                                            {WORK_LINE_MEV, LINE_SHOWN, -6.241509074460763e14}},
                                           -100},
                                      });
}

// Spring work is k(Xi² - Xf²)/2, positive when the spring is let go (100·0.01/2 = 0.5) and
// negative when it is stretched (-50·0.04/2 = -1). Mechanical energy adds 2·9.8·10 = 196 and 2·9/2
// = 9 to reach 205; gravity is an input there, so the moon's 1.62 works too.
TEST(Physics2Formulas, PotentialSpringAndMechanicalEnergy) {
    check(potential_energy_formulas,
          {{"U = mgh", {1, 9.8, 2}, 0, {{POTENTIAL_LINE_ENERGY, LINE_SHOWN, 19.6}}, 19.6}});
    // Xi, Xf, k.
    check(spring_work_formulas,
          {
              {"released", {0.1, 0, 100}, 0, {{SPRING_LINE_WORK, LINE_SHOWN, 0.5}}, 0.5},
              {"stretched", {0, 0.2, 50}, 0, {{SPRING_LINE_WORK, LINE_SHOWN, -1}}, -1},
          });
    // m, g, h, v.
    check(mechanical_energy_formulas, {
                                          {"E = mgh + mv²/2",
                                           {2, 9.8, 10, 3},
                                           0,
                                           {{MECHANICAL_LINE_ENERGY, LINE_SHOWN, 205}},
                                           205},
                                          {"on the moon",
                                           {2, 1.62, 10, 0},
                                           0,
                                           {{MECHANICAL_LINE_ENERGY, LINE_SHOWN, 32.4}},
                                           32.4},
                                      });
}

// Each sum is divided by the total mass: x is (1·0 + 3·4)/4 = 3 and y is (1·0 + 3·8)/4 = 6. The
// count limits what is read, so a second particle left in the inputs is ignored when the count is
// 1. A total of zero, from masses 1 and -1 or from no particles, would be a zero divisor; no line
// is shown then.
TEST(Physics2Formulas, CentreOfMass) {
    // The count, then mass, x, y of each particle.
    check(centre_of_mass_formulas, {
                                       {"two particles",
                                        {2, 1, 0, 0, 3, 4, 8},
                                        0,
                                        {{CENTRE_LINE_CENTRE, LINE_SHOWN, 3, 6},
                                         {CENTRE_LINE_TOTAL, LINE_SHOWN, 4},
                                         {CENTRE_LINE_SUM_X, LINE_SHOWN, 12},
                                         {CENTRE_LINE_SUM_Y, LINE_SHOWN, 24}}},
                                       {"only the first counts",
                                        {1, 2, 1, -1, 3, 4, 8},
                                        0,
                                        {{CENTRE_LINE_CENTRE, LINE_SHOWN, 1, -1},
                                         {CENTRE_LINE_TOTAL, LINE_SHOWN, 2},
                                         {CENTRE_LINE_SUM_X, LINE_SHOWN, 2},
                                         {CENTRE_LINE_SUM_Y, LINE_SHOWN, -2}}},
                                       {"masses adding to zero", {2, 1, 0, 0, -1, 4, 8}, 0, {}},
                                       {"no particles", {0}, 0, {}},
                                   });
    // centre_mass gives the input slot of a particle's mass, with particles counted from 1. Masses
    // 1 to 9 add up to 45, and whole numbers this small are exact in a double, so EXPECT_EQ will
    // do.
    double nine[solver::MAX_INPUTS] = {9};
    for (int i = 1; i <= MOST_PARTICLES; ++i) nine[centre_mass(i)] = i;
    EXPECT_EQ(centre_of_mass_total(nine), 45.0);
    // The 5 lies in the first particle's slots, but a count of 0 keeps it out of the total.
    double none[solver::MAX_INPUTS] = {0, 5};
    EXPECT_EQ(centre_of_mass_total(none), 0.0);
}

// Two masses of 1000 kg at 1 m give 6.67e-11·1e6 = 6.67e-5 N. The second case is a weight at the
// earth's surface, about 9.81 N for each of the 70 kg. The distance is squared in the divisor, so
// zero must be reported and not computed.
TEST(Physics2Formulas, GravitationalForce) {
    // m1, m2, r; G = 6.67e-11.
    check(gravitational_formulas,
          {
              {"two tonnes a metre apart",
               {1000, 1000, 1},
               0,
               {{GRAVITY_LINE_FORCE, LINE_SHOWN, 6.67e-5}},
               6.67e-5},
              {"70 kg on the earth",
               {5.972e24, 70, 6.371e6},
               0,
               {{GRAVITY_LINE_FORCE, LINE_SHOWN, 686.9552751156385}},
               686.9552751156385},
              {"no distance", {1000, 1000, 0}, 0, {{GRAVITY_LINE_FORCE, LINE_DIVIDE_BY_ZERO}}},
          });
}

// The slot of the variable solved for holds 0 and is not read. With K = 100 the mass is 200/10² =
// 2 and the speed √(200/2) = 10. A zero divisor gets a line that says so, whereas a negative
// number under the root gets no line.
TEST(Physics2Formulas, KineticEnergy) {
    // K, m, v.
    check(kinetic_energy_formulas,
          {
              {"K = mv²/2", {0, 2, 3}, 1, {{KINETIC_LINE_ENERGY, LINE_SHOWN, 9}}, 9},
              {"m = 2K/v²", {100, 0, 10}, 2, {{KINETIC_LINE_MASS, LINE_SHOWN, 2}}, 2},
              {"m, at rest", {100, 0, 0}, 2, {{KINETIC_LINE_MASS, LINE_DIVIDE_BY_ZERO}}},
              {"v = √(2K/m)", {100, 2, 0}, 3, {{KINETIC_LINE_VELOCITY, LINE_SHOWN, 10}}, 10},
              {"v, no mass", {100, 0, 0}, 3, {{KINETIC_LINE_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
              {"v of a negative energy", {-100, 2, 0}, 3, {}},
              {"nothing solved for", {100, 2, 10}, 0, {}},
          });
    // The same inputs are out of domain only when the speed is wanted, as the mass formula takes
    // no root. With no mass the predicate is false even for a negative energy, so the domain error
    // does not add to the divide-by-zero line.
    double negative[solver::MAX_INPUTS] = {-100, 2};
    EXPECT_TRUE(kinetic_energy_out_of_domain(negative, 3));
    EXPECT_FALSE(kinetic_energy_out_of_domain(negative, 2));
    double no_mass[solver::MAX_INPUTS] = {-100, 0};
    EXPECT_FALSE(kinetic_energy_out_of_domain(no_mass, 3));
}

// The period follows from k and m after the solving: k = 2²·3 = 12 gives 2π√(3/12) = π. With
// nothing solved for it comes from the typed k and m alone, and the 7 typed as frequency has no
// effect. A failed division shows its own line without a period, and a missing spring with nothing
// solved for shows no line at all.
TEST(Physics2Formulas, AngularFrequency) {
    // w, k, m; T = 2π√(m/k).
    check(
        angular_frequency_formulas,
        {
            {"w = √(k/m)",
             {0, 200, 2},
             1,
             {{ANGULAR_LINE_FREQUENCY, LINE_SHOWN, 10}, {ANGULAR_LINE_PERIOD, LINE_SHOWN, pi / 5}},
             10},
            {"w, no mass", {0, 200, 0}, 1, {{ANGULAR_LINE_FREQUENCY, LINE_DIVIDE_BY_ZERO}}},
            {"w of a negative spring", {0, -200, 2}, 1, {}},
            {"k = w²m",
             {2, 0, 3},
             2,
             {{ANGULAR_LINE_SPRING_CONSTANT, LINE_SHOWN, 12},
              {ANGULAR_LINE_PERIOD, LINE_SHOWN, pi}},
             12},
            {"m = k/w²",
             {2, 12, 0},
             3,
             {{ANGULAR_LINE_MASS, LINE_SHOWN, 3}, {ANGULAR_LINE_PERIOD, LINE_SHOWN, pi}},
             3},
            {"m, no frequency", {0, 12, 0}, 3, {{ANGULAR_LINE_MASS, LINE_DIVIDE_BY_ZERO}}},
            {"nothing solved for: the period",
             {7, 12, 3},
             0,
             {{ANGULAR_LINE_PERIOD, LINE_SHOWN, pi}},
             pi},
            {"nothing solved for, no spring", {7, 0, 3}, 0, {}},
        });
    double negative[solver::MAX_INPUTS] = {0, -200, 2};
    EXPECT_TRUE(angular_frequency_out_of_domain(negative, 1));
    EXPECT_TRUE(angular_frequency_out_of_domain(negative, 0));
    // Here k is the unknown, so the -200 in its slot is ignored and w²m = 12 is used; the case
    // above needs k as typed, for the frequency and for the period alike.
    double solved_k[solver::MAX_INPUTS] = {2, -200, 3};
    EXPECT_FALSE(angular_frequency_out_of_domain(solved_k, 2));
}

// An inertia of 5 is passed in as the one before. The shapes must replace it, the parallel axis
// adds to it (5 + 2·1² = 7), and Change mass and Save hand it back unchanged. The dimensions all
// take part somewhere: the cylinder about its diameter gives 2/4 + 2·9/12 = 2, the slab 2(9 +
// 16)/12.
TEST(Physics2Formulas, RotationalInertia) {
    const InertiaBody body{.mass = 2,
                           .outside_radius = 1,
                           .inside_radius = 0.5,
                           .length = 3,
                           .width = 4,
                           .distance = 1};
    struct {
        int item;
        double inertia;
    } cases[] = {
        {INERTIA_HOOP_CENTRE, 2},          // MR²
        {INERTIA_ANNULAR_CYLINDER, 1.25},  // M(R² + r²)/2
        {INERTIA_SOLID_CYLINDER, 1},       // MR²/2
        {INERTIA_CYLINDER_DIAMETER, 2},    // MR²/4 + ML²/12
        {INERTIA_ROD_CENTRE, 1.5},         // ML²/12
        {INERTIA_ROD_END, 6},              // ML²/3
        {INERTIA_SOLID_SPHERE, 0.8},       // 2MR²/5
        {INERTIA_THIN_SHELL, 4.0 / 3},     // 2MR²/3
        {INERTIA_HOOP_DIAMETER, 1},        // MR²/2
        {INERTIA_SLAB, 50.0 / 12},         // M(a² + b²)/12
        {INERTIA_CHANGE_MASS, 5},          // the inertia before
        {INERTIA_PARALLEL_AXIS, 7},        // I + Md²
        {INERTIA_SAVE, 5},
    };
    // EXPECT_PRED2 prints both numbers on a failure, and the item is added because all cases fail
    // on the same line.
    for (const auto& k : cases)
        EXPECT_PRED2(near, rotational_inertia(k.item, body, 5), k.inertia) << "item " << k.item;
    // Only the members a shape needs are given here: 2·5·0.01/5 = 0.02 for the sphere, 12(1 +
    // 1)/12 = 2 for the slab. With 0 passed as the inertia before, the result comes from the shape
    // alone.
    EXPECT_PRED2(near,
                 rotational_inertia(INERTIA_SOLID_SPHERE, {.mass = 5, .outside_radius = 0.1}, 0),
                 0.02);
    EXPECT_PRED2(near, rotational_inertia(INERTIA_SLAB, {.mass = 12, .length = 1, .width = 1}, 0),
                 2.0);
}

}  // namespace
