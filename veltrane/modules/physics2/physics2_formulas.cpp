/*
 * Works out the answers for the physics screens from an array of typed inputs. A formula function
 * picks its inputs by index, switches on the solve choice where the screen has one, and fills
 * entries of out.lines; an entry it leaves alone has no result. out.closing is the single number
 * handed on to the closing menu. Nothing is kept between calls, so the same function can be run
 * again after one input has changed. The two out-of-domain tests share their condition with the
 * formulas they belong to, so both agree on when a square root has no real value.
 */
#include <cmath>

#include "screenlib/utilities.h"
#include "veltrane/modules/physics2/physics2.h"

namespace veltrane::physics2 {

using solver::answer;
using solver::answer_quotient;
using solver::divided_by_zero;
using solver::shown;
using solver::shown2;

// ---- Motion ----------------------------------------------------------------------

void kinematics1_formulas(const double* in, int choice, solver::Results& out) {
    // One equation, Vf = Vo + a·t, rearranged four ways. The last two hand divisor and dividend
    // over separately, because t or a can be 0.
    double vf = in[K1_FINAL_VELOCITY], vo = in[K1_INITIAL_VELOCITY];
    double a = in[K1_ACCELERATION], t = in[K1_TIME];
    switch (choice) {
    case K1_SOLVE_FINAL_VELOCITY: answer(out, K1_LINE_FINAL_VELOCITY, vo + a * t); break;
    case K1_SOLVE_INITIAL_VELOCITY: answer(out, K1_LINE_INITIAL_VELOCITY, vf - a * t); break;
    case K1_SOLVE_ACCELERATION: answer_quotient(out, K1_LINE_ACCELERATION, vf - vo, t); break;
    case K1_SOLVE_TIME: answer_quotient(out, K1_LINE_TIME, vf - vo, a); break;
    }
}

namespace {

// (a/2)t² + Vo·t - d = 0.  The closing menu is offered the first time; a
// complex pair holds no time, so it is offered 0.
void kinematics2_times(double d, double vo, double a, solver::Results& out) {
    // With a = 0 the equation is no longer quadratic, so the solver is not called and the heading
    // line carries the notice instead.
    if (a == 0) {
        out.lines[K2_LINE_TIMES] = divided_by_zero();
        return;
    }
    double r1 = 0, r2 = 0;
    // A return of 0 means two real roots in r1 and r2; otherwise r1 is the real part of the pair
    // and r2 the imaginary part. With d = 5, vo = 10, a = -10 the equation is -5t² + 10t - 5 = 0,
    // which gives t = 1 twice; with d = 10 it gives 1 ± i.
    if (screenlib::solve_quadratic(a / 2, vo, -d, &r1, &r2) == 0) {
        out.lines[K2_LINE_TIMES] = shown(0);
        out.lines[K2_LINE_FIRST_TIME] = shown(r1);
        out.lines[K2_LINE_SECOND_TIME] = shown(r2);
        out.closing = r1;
        return;
    }
    // The pair is conjugate: its imaginary part is shown by its size, whatever the
    // sign of a.
    double imaginary = std::fabs(r2);
    // The heading has no number of its own: the 0 just switches it on. Both lines get the same two
    // values, since the plus and the minus are written in the lines' formats.
    out.lines[K2_LINE_COMPLEX] = shown(0);
    out.lines[K2_LINE_FIRST_COMPLEX] = shown2(r1, imaginary);
    out.lines[K2_LINE_SECOND_COMPLEX] = shown2(r1, imaginary);
}

}  // namespace

void kinematics2_formulas(const double* in, int choice, solver::Results& out) {
    double d = in[K2_DISPLACEMENT], vo = in[K2_INITIAL_VELOCITY];
    double a = in[K2_ACCELERATION], t = in[K2_TIME];
    switch (choice) {
    case K2_SOLVE_DISPLACEMENT: answer(out, K2_LINE_DISPLACEMENT, vo * t + 0.5 * a * t * t); break;
    case K2_SOLVE_INITIAL_VELOCITY:
        // The expression is a quotient less another term, so it does not fit answer_quotient and
        // needs its own test for 0.
        if (t == 0) {
            out.lines[K2_LINE_INITIAL_VELOCITY] = divided_by_zero();
            break;
        }
        answer(out, K2_LINE_INITIAL_VELOCITY, d / t - 0.5 * a * t);
        break;
    case K2_SOLVE_ACCELERATION:
        // Doubling the dividend saves halving t². With d = 20, vo = 5, t = 2: 2·(20 - 10) / 4 = 5
        // m/s².
        answer_quotient(out, K2_LINE_ACCELERATION, 2 * (d - vo * t), t * t);
        break;
    case K2_SOLVE_TIME: kinematics2_times(d, vo, a, out); break;
    }
}

// Gravity counts by size, so -9.8 and 9.8 give the same range. At 20 m/s and 45 degrees, sin(2θ)
// is 1 and the range is 400 / 9.8, about 40.8 m; an angle between 90 and 180 degrees gives a
// negative one.
void projectile_formulas(const double* in, int, solver::Results& out) {
    double v = in[PROJECTILE_VELOCITY], g = std::fabs(in[PROJECTILE_GRAVITY]);
    double theta = in[PROJECTILE_ANGLE] * pi / 180;
    // R = v²·sin(2θ)/g: level ground, no air.
    answer_quotient(out, PROJECTILE_LINE_RANGE, v * v * std::sin(2 * theta), g);
}

// Fills both lines in one run, but only the moving-away frequency goes to the closing menu. With f
// = 1000, vd = 0, vs = 43 and c = 343 the results are about 888.6 Hz away and 1143.3 Hz toward. A
// zero divisor in one formula leaves the other's line intact.
void doppler_formulas(const double* in, int, solver::Results& out) {
    double vd = in[DOPPLER_DETECTOR_SPEED], vs = in[DOPPLER_SOURCE_SPEED];
    double f = in[DOPPLER_FREQUENCY], c = speed_of_sound;
    // A source at the speed of sound makes one of the two denominators zero.
    if (c + vs == 0) {
        out.lines[DOPPLER_LINE_AWAY] = divided_by_zero();
    } else {
        out.closing = f * (c - vd) / (c + vs);
        out.lines[DOPPLER_LINE_AWAY] = shown(out.closing);
    }
    out.lines[DOPPLER_LINE_TOWARD] =
        c - vs == 0 ? divided_by_zero() : shown(f * (c + vd) / (c - vs));
}

// ---- Energy and force ------------------------------------------------------------

void drag_formulas(const double* in, int, solver::Results& out) {
    double v = in[DRAG_VELOCITY], rho = in[DRAG_DENSITY];
    double area = std::fabs(in[DRAG_AREA]), c = in[DRAG_COEFFICIENT];
    // A zero factor means no force at all, which has a line of its own in place of a 0 on the
    // force line.
    if (v == 0 || rho == 0 || area == 0 || c == 0) {
        out.lines[DRAG_LINE_NONE] = shown(0);
        return;
    }
    answer(out, DRAG_LINE_FORCE, 0.5 * c * rho * area * v * v);
}

void acceleration_work_formulas(const double* in, int, solver::Results& out) {
    double m = in[WORK_MASS], vi = in[WORK_INITIAL_VELOCITY], vf = in[WORK_FINAL_VELOCITY];
    // The work done on the particle is its gain in kinetic energy.
    double w = 0.5 * m * vf * vf - 0.5 * m * vi * vi;
    // Joules are the main answer; the MeV line is the same work in another unit. With m = 2, vi =
    // 3, vf = 5 it is 25 - 9 = 16 J, and it is negative when the particle slows down.
    answer(out, WORK_LINE_JOULES, w);
    out.lines[WORK_LINE_MEV] = shown(w / joules_per_mev);
}

void potential_energy_formulas(const double* in, int, solver::Results& out) {
    answer(out, POTENTIAL_LINE_ENERGY,
           in[POTENTIAL_GRAVITY] * in[POTENTIAL_MASS] * in[POTENTIAL_HEIGHT]);
}

namespace {

// The number of particles to loop over, from 0 to MOST_PARTICLES. The test is written as !(n > 0)
// so that a NaN also gives 0, and the upper limit is applied before the cast, which is undefined
// for a double too large for int. A fraction is cut off: 2.7 counts as 2.
int particle_count(const double* in) {
    double n = in[CENTRE_COUNT];
    if (!(n > 0)) return 0;
    return n >= MOST_PARTICLES ? MOST_PARTICLES : static_cast<int>(n);
}

}  // namespace

// Uses the same count as centre_of_mass_formulas, so both see the same total; with no particles it
// is 0.
double centre_of_mass_total(const double* in) {
    double total = 0;
    for (int i = 1; i <= particle_count(in); ++i) total += in[centre_mass(i)];
    return total;
}

void centre_of_mass_formulas(const double* in, int, solver::Results& out) {
    double total = 0, sum_x = 0, sum_y = 0;
    for (int i = 1; i <= particle_count(in); ++i) {
        double m = in[centre_mass(i)];
        total += m;
        sum_x += m * in[centre_x(i)];
        sum_y += m * in[centre_y(i)];
    }
    // Without a positive total there is no centre to divide out, and all four lines stay unset.
    // Masses 1 at (0, 0) and 3 at (4, 8) give sums 12 and 24, total 4, centre (3, 6).
    if (!(total > 0)) return;
    out.lines[CENTRE_LINE_CENTRE] = shown2(sum_x / total, sum_y / total);
    out.lines[CENTRE_LINE_TOTAL] = shown(total);
    out.lines[CENTRE_LINE_SUM_X] = shown(sum_x);
    out.lines[CENTRE_LINE_SUM_Y] = shown(sum_y);
}

void gravitational_formulas(const double* in, int, solver::Results& out) {
    double r = in[GRAVITY_DISTANCE];
    answer_quotient(out, GRAVITY_LINE_FORCE,
                    gravitational_constant * in[GRAVITY_MASS1] * in[GRAVITY_MASS2], r * r);
}

// True only when the velocity would be the root of a negative number, as with k = 8 and m = -1. A
// zero mass is excluded, since the formula reports that as a division by zero.
bool kinetic_energy_out_of_domain(const double* in, int choice) {
    double m = in[KINETIC_MASS];
    return choice == KINETIC_SOLVE_VELOCITY && m != 0 && 2 * in[KINETIC_ENERGY] / m < 0;
}

void kinetic_energy_formulas(const double* in, int choice, solver::Results& out) {
    double k = in[KINETIC_ENERGY], m = in[KINETIC_MASS], v = in[KINETIC_VELOCITY];
    switch (choice) {
    case KINETIC_SOLVE_ENERGY: answer(out, KINETIC_LINE_ENERGY, 0.5 * m * v * v); break;
    case KINETIC_SOLVE_MASS: answer_quotient(out, KINETIC_LINE_MASS, 2 * k, v * v); break;
    case KINETIC_SOLVE_VELOCITY:
        if (m == 0) {
            out.lines[KINETIC_LINE_VELOCITY] = divided_by_zero();
            break;
        }
        // No line is set here; m = 0 must be dealt with first because the division below needs it.
        if (kinetic_energy_out_of_domain(in, choice)) break;
        answer(out, KINETIC_LINE_VELOCITY, std::sqrt(2 * k / m));
        break;
    }
}

void spring_work_formulas(const double* in, int, solver::Results& out) {
    double k = in[SPRING_CONSTANT], xi = in[SPRING_INITIAL], xf = in[SPRING_FINAL];
    answer(out, SPRING_LINE_WORK, 0.5 * k * xi * xi - 0.5 * k * xf * xf);
}

void mechanical_energy_formulas(const double* in, int, solver::Results& out) {
    double m = in[MECHANICAL_MASS], g = in[MECHANICAL_GRAVITY];
    double h = in[MECHANICAL_HEIGHT], v = in[MECHANICAL_VELOCITY];
    answer(out, MECHANICAL_LINE_ENERGY, g * m * h + 0.5 * m * v * v);
}

// ---- Rotation --------------------------------------------------------------------

namespace {

// The spring constant and mass after solving: the solved one as computed, 0
// when it could not be.
void solved_spring_and_mass(const double* in, int choice, double& k, double& m) {
    double w = in[ANGULAR_FREQUENCY];
    k = in[ANGULAR_SPRING_CONSTANT];
    m = in[ANGULAR_MASS];
    if (choice == ANGULAR_SOLVE_SPRING_CONSTANT) k = w * w * m;
    // The 0 stands for "not known" and makes the period step stop before it divides.
    if (choice == ANGULAR_SOLVE_MASS) m = w == 0 ? 0 : k / (w * w);
}

}  // namespace

// This can be true only when k and m are both typed: a solved k or m comes from the other times or
// over w², and so has the same sign.
bool angular_frequency_out_of_domain(const double* in, int choice) {
    double k = 0, m = 0;
    solved_spring_and_mass(in, choice, k, m);
    // k/m and m/k have the same sign: one test serves the frequency and the period.
    return k != 0 && m != 0 && k / m < 0;
}

void angular_frequency_formulas(const double* in, int choice, solver::Results& out) {
    double w = in[ANGULAR_FREQUENCY], k = 0, m = 0;
    solved_spring_and_mass(in, choice, k, m);
    bool out_of_domain = angular_frequency_out_of_domain(in, choice);
    switch (choice) {
    case ANGULAR_SOLVE_FREQUENCY:
        if (m == 0) {
            out.lines[ANGULAR_LINE_FREQUENCY] = divided_by_zero();
        } else if (!out_of_domain) {
            answer(out, ANGULAR_LINE_FREQUENCY, std::sqrt(k / m));
        }
        break;
    case ANGULAR_SOLVE_SPRING_CONSTANT: answer(out, ANGULAR_LINE_SPRING_CONSTANT, k); break;
    case ANGULAR_SOLVE_MASS:
        if (w == 0)
            out.lines[ANGULAR_LINE_MASS] = divided_by_zero();
        else
            answer(out, ANGULAR_LINE_MASS, m);
        break;
    }
    // The period is added to whichever answer came first. With k = 8 and m = 2 the frequency is 2
    // and the period 2π·√(1/4), about 3.14.
    if (k == 0 || m == 0 || out_of_domain) return;
    double period = two_pi * std::sqrt(m / k);
    out.lines[ANGULAR_LINE_PERIOD] = shown(period);
    // With nothing solved for, the period is the one result there is to save.
    if (choice == solver::NOTHING_SOLVED) out.closing = period;
}

// Lengths are squared, so their signs do not matter. An item not listed gives back the inertia
// passed in.
double rotational_inertia(int item, const InertiaBody& b, double before) {
    double m = b.mass, r = b.outside_radius, l = b.length;
    switch (item) {
    case INERTIA_HOOP_CENTRE: return m * r * r;
    case INERTIA_ANNULAR_CYLINDER: return m / 2 * (r * r + b.inside_radius * b.inside_radius);
    case INERTIA_SOLID_CYLINDER: return m * r * r / 2;
    case INERTIA_CYLINDER_DIAMETER: return m * r * r / 4 + m * l * l / 12;
    case INERTIA_ROD_CENTRE: return m * l * l / 12;
    case INERTIA_ROD_END: return m * l * l / 3;
    case INERTIA_SOLID_SPHERE: return 2 * m * r * r / 5;
    case INERTIA_THIN_SHELL: return 2 * m * r * r / 3;
    case INERTIA_HOOP_DIAMETER: return m * r * r / 2;
    case INERTIA_SLAB: return m * (l * l + b.width * b.width) / 12;
    // Builds on the inertia found earlier: 5 with m = 2 and a shift of 3 becomes 5 + 18 = 23.
    case INERTIA_PARALLEL_AXIS: return before + m * b.distance * b.distance;
    default: return before;
    }
}

}  // namespace veltrane::physics2
