/*
 * Computes the results of the four electrostatics screens from an array of inputs, indexed by the
 * enums of the header, into a solver::Results. A divisor is tested for zero before it is used; on
 * zero, one line gets the division error and the function returns with the other lines and closing
 * untouched. On success the result lines are filled and closing takes the main result.
 */
#include <cmath>

#include "solver/constants.h"
#include "veltrane/modules/electrostatics/electrostatics.h"

namespace veltrane {

using solver::divided_by_zero;
using solver::pi;
using solver::shown;

namespace {

// The screen's formula line reads 8.988e9; the working value is rounded to
// three figures.
constexpr double coulomb_constant = 8.99e9;
constexpr double permittivity = 8.85e-12;  // of free space, F/m

}  // namespace

// The quantity solved for is overwritten before it is shown, so its input slot has no effect.
// Charges of 1e-6 and 2e-6 C at 0.1 m give 8.99e9 * 2e-12 / 0.01 = 1.798 N.
void coulomb_formulas(const double* in, int choice, solver::Results& out) {
    double q1 = in[COULOMB_Q1], q2 = in[COULOMB_Q2];
    double r = in[COULOMB_SEPARATION], f = in[COULOMB_FORCE];
    switch (choice) {
    case COULOMB_SOLVE_Q2:
        if (q1 == 0) {
            out.lines[COULOMB_LINE_Q2] = divided_by_zero();
            return;
        }
        q2 = f * r * r / (coulomb_constant * q1);
        out.closing = q2;
        break;
    case COULOMB_SOLVE_SEPARATION: {
        if (f == 0) {
            out.lines[COULOMB_LINE_SEPARATION] = divided_by_zero();
            return;
        }
        double x = coulomb_constant * q1 * q2 / f;
        // Opposite charges with a positive force have no real separation: 1e-6 and -1e-6 C with 1
        // N give x = -0.00899. The test must precede sqrt, which has no real result for it.
        if (x < 0) {
            out.lines[COULOMB_LINE_NEGATIVE_ROOT] = shown(0);
            return;
        }
        r = std::sqrt(x);
        out.closing = r;
        break;
    }
    case COULOMB_SOLVE_FORCE:
        if (r == 0) {
            out.lines[COULOMB_LINE_FORCE] = divided_by_zero();
            return;
        }
        f = coulomb_constant * q1 * q2 / (r * r);
        out.closing = f;
        break;
    default: return;
    }
    out.lines[COULOMB_LINE_FORCE] = shown(f);
    out.lines[COULOMB_LINE_SEPARATION] = shown(r);
    out.lines[COULOMB_LINE_Q1] = shown(q1);
    out.lines[COULOMB_LINE_Q2] = shown(q2);
}

void field_voltage_formulas(const double* in, int, solver::Results& out) {
    double q = in[FIELD_CHARGE], r = in[FIELD_DISTANCE];
    if (r == 0) {
        out.lines[FIELD_LINE_FIELD] = divided_by_zero();
        return;
    }
    double e = q / (4 * pi * permittivity * r * r);
    out.lines[FIELD_LINE_FIELD] = shown(e);
    // V = q/(4*pi*permittivity*r) equals e * r, so the voltage needs no second division.
    out.lines[FIELD_LINE_VOLTAGE] = shown(e * r);
    out.closing = e;
}

void plate_capacitor_formulas(const double* in, int, solver::Results& out) {
    double d = in[CAPACITOR_DISTANCE];
    if (d == 0) {
        out.lines[CAPACITOR_LINE_CAPACITANCE] = divided_by_zero();
        return;
    }
    out.closing = in[CAPACITOR_AREA] * permittivity / d;
    out.lines[CAPACITOR_LINE_CAPACITANCE] = shown(out.closing);
}

void inductance_formulas(const double* in, int, solver::Results& out) {
    double i = in[INDUCTANCE_CURRENT];
    if (i == 0) {
        out.lines[INDUCTANCE_LINE_INDUCTANCE] = divided_by_zero();
        return;
    }
    out.closing = in[INDUCTANCE_TURNS] * in[INDUCTANCE_FLUX] / i;
    out.lines[INDUCTANCE_LINE_INDUCTANCE] = shown(out.closing);
}

}  // namespace veltrane
