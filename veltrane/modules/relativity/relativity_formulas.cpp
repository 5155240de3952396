/*
 * Turns the inputs of each relativity screen into result lines. Each public function reads its
 * inputs from an array by enum index and writes to an output record, whose lines are also picked
 * by enum index. Inputs a formula cannot take are turned away first, by marking a text line or a
 * zero divisor and returning early. Otherwise the main value goes through result(), which also
 * records it as the closing value, and side values are written straight to their lines.
 */
#include <cmath>

#include "solver/constants.h"
#include "veltrane/modules/relativity/relativity.h"

namespace veltrane {

using solver::divided_by_zero;
using solver::LINE_SHOWN;
using solver::shown;

namespace {

constexpr double c = solver::speed_of_light;
constexpr double c_squared = c * c;
// At or below this speed (m/s) kinetic energy is taken classically.
constexpr double classical_speed_limit = 100.0;

// Every screen refuses a speed that reaches c: gamma would be infinite or
// imaginary, whichever way the body moves.
bool reaches_c(double v) { return std::fabs(v) >= c; }

// Needs |v| < c, so callers test reaches_c first: at c this divides by zero and above it the root
// is NaN. At 0.6c it gives 1 / sqrt(0.64) = 1.25.
double gamma_of(double v) { return 1 / std::sqrt(1 - (v / c) * (v / c)); }

// Gamma - 1 without the cancellation that loses every digit at low speeds.
double gamma_minus_one(double v) {
    double beta_squared = (v / c) * (v / c);
    double root = std::sqrt(1 - beta_squared);
    // With r as the root, beta^2 = (1 - r)(1 + r), so this quotient equals (1 - r) / r, which is
    // gamma - 1. At 0.6c: 0.36 / (0.8 * 1.8) = 0.25.
    return beta_squared / (root * (1 + root));
}

// Call this once per screen, for the main value, because a second call would overwrite closing.
void result(solver::Results& out, int line, double value) {
    out.closing = value;
    out.lines[line] = shown(value);
}

// Changes the state only; the line's value and closing keep what they held.
void refuse(solver::Results& out, int line) { out.lines[line].state = LINE_SHOWN; }

}  // namespace

void kinetic_energy_formulas(const double* in, int, solver::Results& out) {
    double v = in[KINETIC_VELOCITY], m0 = in[KINETIC_REST_MASS];
    // Tested before the zero check, so 5e8 m/s with zero mass reports the speed and not the zero.
    if (reaches_c(v)) {
        refuse(out, KINETIC_LINE_TOO_FAST);
        refuse(out, KINETIC_LINE_USE_ANOTHER);
        return;
    }
    if (v == 0 || m0 == 0) {
        refuse(out, KINETIC_LINE_ZERO);
        return;
    }
    // The limit itself is classical: 2 kg at 100 m/s gives 10000 J.
    double k = std::fabs(v) <= classical_speed_limit ? 0.5 * m0 * v * v
                                                     : m0 * c_squared * gamma_minus_one(v);
    result(out, KINETIC_LINE_ENERGY, k);
}

void relativistic_momentum_formulas(const double* in, int, solver::Results& out) {
    double v = in[REL_MOMENTUM_VELOCITY], m = in[REL_MOMENTUM_MASS];
    if (reaches_c(v)) {
        refuse(out, REL_MOMENTUM_LINE_TOO_FAST);
        refuse(out, REL_MOMENTUM_LINE_IMAGINARY);
        return;
    }
    if (v == 0 || m == 0) {
        refuse(out, REL_MOMENTUM_LINE_ZERO);
        return;
    }
    // The sign of v carries through, so a body moving the other way has negative momentum.
    result(out, REL_MOMENTUM_LINE_MOMENTUM, m * v * gamma_of(v));
}

void lorentz_factor_formulas(const double* in, int, solver::Results& out) {
    double v = in[LORENTZ_VELOCITY];
    if (reaches_c(v)) {
        refuse(out, LORENTZ_LINE_OUT_OF_RANGE);
        return;
    }
    // At rest gamma is 1: nothing here divides by the velocity.
    result(out, LORENTZ_LINE_GAMMA, gamma_of(v));
    out.lines[LORENTZ_LINE_BETA] = shown(v / c);
}

void relativistic_mass_formulas(const double* in, int, solver::Results& out) {
    double v = in[REL_MASS_VELOCITY];
    // The velocity field lets Esc through with any value.
    if (reaches_c(v)) {
        refuse(out, REL_MASS_LINE_OUT_OF_RANGE);
        return;
    }
    double gamma = gamma_of(v);
    out.lines[REL_MASS_LINE_GAMMA] = shown(gamma);
    out.lines[REL_MASS_LINE_BETA] = shown(v / c);
    result(out, REL_MASS_LINE_MASS, in[REL_MASS_REST_MASS] * gamma);
}

void total_energy_formulas(const double* in, int, solver::Results& out) {
    double m = in[TOTAL_REST_MASS], v = in[TOTAL_VELOCITY];
    // A zero mass shares the box of a speed that is too high, while v = 0 is accepted and gives
    // the rest energy m*c^2.
    if (reaches_c(v) || m == 0) {
        refuse(out, TOTAL_LINE_OUT_OF_RANGE);
        return;
    }
    // E^2 = (pc)^2 + (mc^2)^2 with the relativistic momentum p = gamma*m*v,
    // which is E = gamma*m*c^2.
    result(out, TOTAL_LINE_ENERGY, gamma_of(v) * m * c_squared);
}

void time_dilation_formulas(const double* in, int, solver::Results& out) {
    double t0 = in[DILATION_PROPER_TIME], v = in[DILATION_VELOCITY];
    double x = in[DILATION_DISPLACEMENT];
    // The velocity field lets Esc through with any value.
    if (reaches_c(v)) {
        refuse(out, DILATION_LINE_OUT_OF_RANGE);
        return;
    }
    double gamma = gamma_of(v);
    out.lines[DILATION_LINE_GAMMA] = shown(gamma);
    out.lines[DILATION_LINE_BETA] = shown(v / c);
    // Lorentz transformation of the event (t0, x), so the time can be negative: t0 = 0, x = c, v =
    // 0.6c gives 1.25 * (0 - 0.6) = -0.75 s.
    result(out, DILATION_LINE_TIME, gamma * (t0 - v * x / c_squared));
    out.lines[DILATION_LINE_DISTANCE] = shown(gamma * (x - v * t0));
}

void velocity_addition_formulas(const double* in, int, solver::Results& out) {
    double v = in[ADDITION_OBJECT_VELOCITY], u = in[ADDITION_AWAY_VELOCITY];
    double divisor = 1 + v * u / c_squared;
    // Zero when the product of the velocities is -c^2, as for c and -c.
    if (divisor == 0) {
        out.lines[ADDITION_LINE_VELOCITY] = divided_by_zero();
        return;
    }
    result(out, ADDITION_LINE_VELOCITY, (v + u) / divisor);
}

void velocity_3d_formulas(const double* in, int, solver::Results& out) {
    double V = in[FRAME3D_FRAME_VELOCITY], ux = in[FRAME3D_UX];
    // A frame at exactly c is still a limit the formulas reach.
    if (std::fabs(V) > c) {
        refuse(out, FRAME3D_LINE_OUT_OF_RANGE);
        return;
    }
    double divisor = 1 - ux * V / c_squared;
    if (divisor == 0) {
        out.lines[FRAME3D_LINE_UX] = divided_by_zero();
        return;
    }
    // At |V| = c the root s is 0, so the y and z components become 0 while x stays finite.
    double k = 1 / divisor, s = std::sqrt(1 - V * V / c_squared);
    result(out, FRAME3D_LINE_UX, (ux - V) * k);
    out.lines[FRAME3D_LINE_UY] = shown(in[FRAME3D_UY] * s * k);
    out.lines[FRAME3D_LINE_UZ] = shown(in[FRAME3D_UZ] * s * k);
}

void relativistic_doppler_formulas(const double* in, int, solver::Results& out) {
    double v = in[DOPPLER_VELOCITY], f = in[DOPPLER_FREQUENCY];
    if (reaches_c(v)) {
        refuse(out, DOPPLER_LINE_OUT_OF_RANGE);
        return;
    }
    // Positive v is a receding source: 100 Hz measured at 0.6c gives 100 / sqrt(0.4 / 1.6) = 200
    // Hz.
    double f0 = f / std::sqrt((c - v) / (c + v));
    result(out, DOPPLER_LINE_PROPER, f0);
    out.lines[DOPPLER_LINE_TRANSVERSE] = shown(f0 * std::sqrt(1 - v * v / c_squared));
}

void relativistic_acceleration_formulas(const double* in, int, solver::Results& out) {
    double V = in[ACCEL_FRAME_VELOCITY], u = in[ACCEL_PARTICLE_VELOCITY];
    // Strict, so a frame at exactly c goes on to the divisor test.
    if (std::fabs(V) > c) {
        refuse(out, ACCEL_LINE_OUT_OF_RANGE);
        return;
    }
    double divisor = 1 - V * u / c_squared;
    if (divisor == 0) {
        out.lines[ACCEL_LINE_ACCELERATION] = divided_by_zero();
        return;
    }
    double a = in[ACCEL_ACCELERATION];
    result(out, ACCEL_LINE_ACCELERATION,
           a * std::pow(1 - V * V / c_squared, 1.5) / std::pow(divisor, 3));
}

}  // namespace veltrane
