/*
 * Works out the four quantum results: a formula reads its inputs by enum index, puts formatted
 * text in the result lines and leaves the unrounded SI value in out.closing for whatever follows
 * the results. Inputs that have no answer return early, with a divide-by-zero line for a zero
 * divisor and no line for a negative voltage, and closing then keeps what it held before the call.
 * Nothing is remembered here between calls.
 */
#include <cmath>
#include <iterator>

#include "solver/constants.h"
#include "veltrane/modules/quantum/quantum.h"

namespace veltrane {

using solver::divided_by_zero;
using solver::electron_rest_mass;
using solver::pi;
using solver::planck_constant;
using solver::shown;
using solver::speed_of_light;

namespace {

// Twice the electron's rest mass times its charge, 1.602e-19 C.
constexpr double two_mass_charge = 2.91881196e-49;
constexpr double wien_constant = 0.002898;         // m·K
constexpr double stefan_boltzmann = 5.67e-8;       // W/(m²·K⁴)
// A rounded literal, not derived from planck_constant and pi, so changing those leaves the
// uncertainty results as they are.
constexpr double planck_over_four_pi = 5.273e-35;  // J·s
constexpr double metres_per_angstrom = 1e-10;

// The wavelength in Angstroms on its line, in metres to the closing step.
void wavelength(solver::Results& out, int line, double metres) {
    out.closing = metres;
    // At 5800 K closing gets about 4.9966e-7 while the line shows 4996.55 scaled to Angstroms.
    out.lines[line] = shown(metres / metres_per_angstrom);
}

}  // namespace

void spectral_radiancy_formulas(const double* in, int, solver::Results& out) {
    double t = in[SPECTRAL_TEMPERATURE];
    if (t == 0) {
        out.lines[SPECTRAL_LINE_PEAK_WAVELENGTH] = divided_by_zero();
        return;
    }
    wavelength(out, SPECTRAL_LINE_PEAK_WAVELENGTH, wien_constant / t);
    out.lines[SPECTRAL_LINE_RADIANCY] = shown(stefan_boltzmann * std::pow(t, 4));
}

bool de_broglie_out_of_domain(const double* in) { return in[DE_BROGLIE_VOLTAGE] < 0; }

void de_broglie_formulas(const double* in, int, solver::Results& out) {
    double v = in[DE_BROGLIE_VOLTAGE];
    if (v == 0) {
        out.lines[DE_BROGLIE_LINE_WAVELENGTH] = divided_by_zero();
        return;
    }
    // A negative voltage would make the square root NaN, so lines and closing stay untouched.
    if (de_broglie_out_of_domain(in)) return;
    wavelength(out, DE_BROGLIE_LINE_WAVELENGTH, planck_constant / std::sqrt(v * two_mass_charge));
}

void compton_formulas(const double* in, int, solver::Results& out) {
    // std::cos takes radians; 90 degrees gives a factor of 1, 180 degrees gives 2.
    double theta = in[COMPTON_ANGLE] * pi / 180;
    wavelength(out, COMPTON_LINE_SHIFT,
               planck_constant * (1 - std::cos(theta)) / (speed_of_light * electron_rest_mass));
}

void uncertainty_formulas(const double* in, int choice, solver::Results& out) {
    struct Pair {
        int input, line;
    };
    // By choice, from UNCERTAINTY_SOLVE_ENERGY on.
    static constexpr Pair pairs[] = {
        {UNCERTAINTY_TIME, UNCERTAINTY_LINE_ENERGY},
        {UNCERTAINTY_ENERGY, UNCERTAINTY_LINE_TIME},
        {UNCERTAINTY_MOMENTUM, UNCERTAINTY_LINE_LOCATION},
        {UNCERTAINTY_LOCATION, UNCERTAINTY_LINE_MOMENTUM},
    };
    static_assert(std::size(pairs) == UNCERTAINTY_CHOICES);
    if (choice < UNCERTAINTY_SOLVE_ENERGY || choice > UNCERTAINTY_CHOICES) return;
    // The range check above keeps this index inside the table.
    const Pair& p = pairs[choice - UNCERTAINTY_SOLVE_ENERGY];
    double given = in[p.input];
    if (given == 0) {
        out.lines[p.line] = divided_by_zero();
        return;
    }
    out.closing = planck_over_four_pi / given;
    out.lines[p.line] = shown(out.closing);
}

}  // namespace veltrane
