/*
 * Turns the inputs of the optics screens into result lines, reading them by enum index and writing
 * to solver::Results. A line that a function does not set stays as it was, so the choice of lines
 * written tells the screen's cases apart. Zero divisors are caught before dividing and flagged on
 * one line, except in interference_formulas, which writes nothing for input it rejects. The
 * functions that use their choice argument solve for one quantity and also store it in
 * out.closing.
 */
#include <cmath>

#include "solver/constants.h"
#include "veltrane/modules/optics/optics.h"

namespace veltrane {

using solver::degrees_per_radian;
using solver::divided_by_zero;
using solver::shown;
using solver::speed_of_light;

namespace {

// Belongs to a circular aperture in the small-angle form, theta = 1.22 * lambda / d, so the angle
// itself is used and not its sine.
constexpr double rayleigh_factor = 1.22;
constexpr double metres_per_angstrom = 1e-10;

// Takes theta in radians. The name line has no number of its own and is given 0.
void angle(solver::Results& out, double theta) {
    out.lines[REFLECTION_LINE_NAME] = shown(0);
    out.lines[REFLECTION_LINE_RADIANS] = shown(theta);
    out.lines[REFLECTION_LINE_DEGREES] = shown(theta * degrees_per_radian);
}

}  // namespace

// With n2 < n1 the ratio can exceed 1 in size only when n2 is negative, as with n1 = 1 and n2 =
// -2. A zero n1 gives false here, before the division; the caller handles it.
bool critical_angle_out_of_domain(const double* in) {
    double n1 = in[REFLECTION_N1], n2 = in[REFLECTION_N2];
    return n2 < n1 && n1 != 0 && std::fabs(n2 / n1) > 1;
}

void critical_angle_formulas(const double* in, int, solver::Results& out) {
    double n1 = in[REFLECTION_N1], n2 = in[REFLECTION_N2];
    // Tested before the zero check, so n1 = 0 with n2 = 1 counts as not possible, and only a
    // negative n2 reaches the division message. Equal indices end here too.
    if (n2 >= n1) {
        for (int i = 0; i < REFLECTION_NOT_POSSIBLE_LINES; ++i)
            out.lines[REFLECTION_LINE_NOT_POSSIBLE + i] = shown(0);
        return;
    }
    if (n1 == 0) {
        out.lines[REFLECTION_LINE_NAME] = divided_by_zero();
        return;
    }
    if (critical_angle_out_of_domain(in)) return;
    // For n1 = 1.5 and n2 = 1 this is asin(0.667), about 0.730 radians or 41.8 degrees.
    angle(out, std::asin(n2 / n1));
}

void brewster_angle_formulas(const double* in, int, solver::Results& out) {
    double n1 = in[REFLECTION_N1], n2 = in[REFLECTION_N2];
    if (n1 == 0) {
        out.lines[REFLECTION_LINE_NAME] = divided_by_zero();
        return;
    }
    // The arctangent accepts every ratio, so only a zero n1 has to be excluded. Going from 1 to
    // 1.5 gives about 56.3 degrees.
    angle(out, std::atan(n2 / n1));
}

bool interference_data_valid(const double* in) {
    double d = in[INTERFERENCE_SLITS], lambda = in[INTERFERENCE_WAVELENGTH];
    // The test of d comes first to guard the division. Together the conditions mean 0 < lambda <
    // d, which keeps both arcsines in range and both square roots above zero.
    return d != 0 && lambda / d > 0 && lambda > 0 && d * d - lambda * lambda > 0;
}

void interference_formulas(const double* in, int, solver::Results& out) {
    if (!interference_data_valid(in)) return;
    double d = in[INTERFERENCE_SLITS], screen = in[INTERFERENCE_SCREEN];
    double lambda = in[INTERFERENCE_WAVELENGTH];
    double theta_max = std::asin(lambda / d);
    // The first minimum lies where the paths differ by half a wavelength, hence the 0.5.
    double theta_min = std::asin(0.5 * lambda / d);
    for (int label : {INTERFERENCE_LINE_MAX_LABEL, INTERFERENCE_LINE_MIN_LABEL,
                      INTERFERENCE_LINE_LINEAR_MAX_LABEL, INTERFERENCE_LINE_LINEAR_MIN_LABEL})
        out.lines[label] = shown(0);
    out.lines[INTERFERENCE_LINE_MAX_RADIANS] = shown(theta_max);
    out.lines[INTERFERENCE_LINE_MAX_DEGREES] = shown(theta_max * degrees_per_radian);
    out.lines[INTERFERENCE_LINE_MIN_RADIANS] = shown(theta_min);
    out.lines[INTERFERENCE_LINE_MIN_DEGREES] = shown(theta_min * degrees_per_radian);
    // This is screen * tan(theta_max) written without the angle: d = 5, lambda = 3 and screen = 8
    // give 3 * 8 / 4 = 6.
    out.lines[INTERFERENCE_LINE_LINEAR_MAX] =
        shown(lambda * screen / std::sqrt(d * d - lambda * lambda));
    // The same tangent for half the wavelength, whose square brings in the 0.25.
    out.lines[INTERFERENCE_LINE_LINEAR_MIN] =
        shown(0.5 * lambda * screen / std::sqrt(d * d - 0.25 * lambda * lambda));
}

void rayleigh_formulas(const double* in, int choice, solver::Results& out) {
    double lambda = in[RAYLEIGH_WAVELENGTH], d = in[RAYLEIGH_DIAMETER], theta = in[RAYLEIGH_ANGLE];
    switch (choice) {
    case RAYLEIGH_SOLVE_WAVELENGTH: lambda = theta * d / rayleigh_factor; break;
    case RAYLEIGH_SOLVE_DIAMETER:
        // A zero theta skips the division and leaves d as typed; the zero test after the switch
        // then reports it.
        if (theta != 0) d = rayleigh_factor * lambda / theta;
        break;
    case RAYLEIGH_SOLVE_ANGLE:
        if (d != 0) theta = rayleigh_factor * lambda / d;
        break;
    }
    // A zero among the three leaves nothing to show, also where none was solved for.
    if (lambda == 0 || d == 0 || theta == 0) {
        out.lines[RAYLEIGH_LINE_ANGLE_LABEL] = divided_by_zero();
        return;
    }
    switch (choice) {
    case RAYLEIGH_SOLVE_WAVELENGTH:
        out.closing = lambda;
        out.lines[RAYLEIGH_LINE_WAVELENGTH] = shown(lambda);
        // The wavelength is in metres here, so 5e-7 becomes 5000 angstroms.
        out.lines[RAYLEIGH_LINE_ANGSTROMS] = shown(lambda / metres_per_angstrom);
        break;
    case RAYLEIGH_SOLVE_DIAMETER:
        out.closing = d;
        out.lines[RAYLEIGH_LINE_DIAMETER] = shown(d);
        break;
    case RAYLEIGH_SOLVE_ANGLE:
        out.closing = theta;
        out.lines[RAYLEIGH_LINE_ANGLE_LABEL] = shown(0);
        out.lines[RAYLEIGH_LINE_ANGLE_RADIANS] = shown(theta);
        out.lines[RAYLEIGH_LINE_ANGLE_DEGREES] = shown(theta * degrees_per_radian);
        break;
    }
}

void speed_in_medium_formulas(const double* in, int choice, solver::Results& out) {
    double v = in[SPEED_VELOCITY], n = in[SPEED_INDEX];
    if (choice == SPEED_SOLVE_INDEX && v != 0) n = speed_of_light / v;
    if (choice == SPEED_SOLVE_VELOCITY && n != 0) v = speed_of_light / n;
    // The value being solved for has already replaced the typed one, so a zero typed for it does
    // no harm; a zero in the other input skipped the division and is caught here.
    if (n == 0 || v == 0) {
        out.lines[SPEED_LINE_INDEX] = divided_by_zero();
        return;
    }
    if (choice == SPEED_SOLVE_INDEX) {
        out.closing = n;
        out.lines[SPEED_LINE_INDEX] = shown(n);
    } else if (choice == SPEED_SOLVE_VELOCITY) {
        out.closing = v;
        out.lines[SPEED_LINE_VELOCITY] = shown(v);
    }
}

}  // namespace veltrane
