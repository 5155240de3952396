/*
 * Turns the numbers typed on a screen into result lines, without any drawing or input. The
 * solve-for formulas pick one equation by the choice and fill one line, while the wave formulas
 * ignore the choice and may fill several. Zero divisors become a divide-by-zero line instead of an
 * infinite value. The string formulas and their domain test share one density helper, so both
 * judge the same value.
 */
#include <cmath>

#include "veltrane/modules/physics1/physics1.h"

namespace veltrane {

using solver::answer;
using solver::answer_quotient;
using solver::divided_by_zero;
using solver::shown;

// The slot being solved for is read but takes no part in the result. A choice outside 1 to 3
// matches no case and leaves out untouched.
void newton_formulas(const double* in, int choice, solver::Results& out) {
    double f = in[NEWTON_FORCE], m = in[NEWTON_MASS], a = in[NEWTON_ACCELERATION];
    switch (choice) {
    case NEWTON_SOLVE_FORCE: answer(out, NEWTON_LINE_FORCE, m * a); break;
    case NEWTON_SOLVE_MASS: answer_quotient(out, NEWTON_LINE_MASS, f, a); break;
    case NEWTON_SOLVE_ACCELERATION: answer_quotient(out, NEWTON_LINE_ACCELERATION, f, m); break;
    }
}

void momentum_formulas(const double* in, int choice, solver::Results& out) {
    double p = in[MOMENTUM_MOMENTUM], m = in[MOMENTUM_MASS], v = in[MOMENTUM_VELOCITY];
    switch (choice) {
    case MOMENTUM_SOLVE_MOMENTUM: answer(out, MOMENTUM_LINE_MOMENTUM, m * v); break;
    case MOMENTUM_SOLVE_MASS: answer_quotient(out, MOMENTUM_LINE_MASS, p, v); break;
    case MOMENTUM_SOLVE_VELOCITY: answer_quotient(out, MOMENTUM_LINE_VELOCITY, p, m); break;
    }
}

void hooke_formulas(const double* in, int choice, solver::Results& out) {
    double f = in[HOOKE_FORCE], k = in[HOOKE_SPRING_CONSTANT], x = in[HOOKE_DISTANCE];
    switch (choice) {
    // The force opposes the displacement: k = 5 and x = 2 give -10. The other two cases negate f
    // for the same reason.
    case HOOKE_SOLVE_FORCE: answer(out, HOOKE_LINE_FORCE, -k * x); break;
    case HOOKE_SOLVE_SPRING_CONSTANT:
        answer_quotient(out, HOOKE_LINE_SPRING_CONSTANT, -f, x);
        break;
    case HOOKE_SOLVE_DISTANCE: answer_quotient(out, HOOKE_LINE_DISTANCE, -f, k); break;
    }
}

void wave_numbers_formulas(const double* in, int, solver::Results& out) {
    double lambda = in[WAVE_WAVELENGTH];
    if (lambda == 0) {
        // Only the first line reports the error; the other three are left as they were.
        out.lines[WAVE_LINE_WAVE_NUMBER] = divided_by_zero();
        return;
    }
    double f = speed_of_light / lambda;
    out.lines[WAVE_LINE_WAVE_NUMBER] = shown(1 / lambda);
    out.lines[WAVE_LINE_ANGULAR_WAVE_NUMBER] = shown(two_pi / lambda);
    out.lines[WAVE_LINE_FREQUENCY] = shown(f);
    out.lines[WAVE_LINE_PERIOD] = shown(1 / f);
}

namespace {

// The density typed, or the string's mass over its length when 0 was typed.
double string_density(const double* in) {
    double u = in[STRING_DENSITY];
    // With no length there is nothing to divide by, so the typed 0 is returned and callers treat
    // it as no density.
    if (u != 0 || in[STRING_LENGTH] == 0) return u;
    return in[STRING_MASS] / in[STRING_LENGTH];
}

}  // namespace

bool string_wave_out_of_domain(const double* in) {
    double u = string_density(in);
    // The u != 0 test must come first, as it guards the division.
    return u != 0 && in[STRING_TENSION] / u < 0;
}

void string_wave_formulas(const double* in, int, solver::Results& out) {
    bool from_string = in[STRING_DENSITY] == 0;
    double u = string_density(in);
    if (u == 0) {
        out.lines[STRING_LINE_VELOCITY] = divided_by_zero();
        return;
    }
    // No line is set here, and the return keeps a negative ratio away from sqrt.
    if (string_wave_out_of_domain(in)) return;
    double v = std::sqrt(in[STRING_TENSION] / u);
    out.lines[STRING_LINE_VELOCITY] = shown(v);
    // A density typed directly asks no length, so nothing depends on one.
    if (!from_string) return;
    double length = in[STRING_LENGTH];
    out.lines[STRING_LINE_MASS] = shown(u * length);
    // Zero tension gives v = 0, a pulse that never arrives.
    out.lines[STRING_LINE_TRAVEL_TIME] = v == 0 ? divided_by_zero() : shown(length / v);
}

void circular_motion_formulas(const double* in, int, solver::Results& out) {
    double v = in[CIRCULAR_VELOCITY];
    answer_quotient(out, CIRCULAR_LINE_ACCELERATION, v * v, in[CIRCULAR_RADIUS]);
}

}  // namespace veltrane
