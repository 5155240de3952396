// Quantum Physics: four screens of early quantum physics, three of them with
// an information box.
#pragma once

#include <cstdint>

#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

extern const ScienceModule quantum_module;
extern int16_t quantum_choice;

void solve_spectral_radiancy();
void solve_de_broglie_wavelength();
void solve_compton_shift();
void solve_uncertainty();

extern const solver::FormulaScreen spectral_radiancy_screen;
extern const solver::FormulaScreen de_broglie_screen;
extern const solver::FormulaScreen compton_screen;
extern const solver::FormulaScreen uncertainty_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------
// Wavelengths are shown in Angstroms and handed on in metres, so a register
// holds metres.

enum SpectralRadiancyInput { SPECTRAL_TEMPERATURE };
enum SpectralRadiancyLine {
    SPECTRAL_LINE_PEAK_WAVELENGTH,
    SPECTRAL_LINE_RADIANCY,
    SPECTRAL_LINE_COUNT
};
void spectral_radiancy_formulas(const double* in, int choice, solver::Results& out);

enum DeBroglieInput { DE_BROGLIE_VOLTAGE };
enum DeBroglieLine { DE_BROGLIE_LINE_WAVELENGTH, DE_BROGLIE_LINE_COUNT };
void de_broglie_formulas(const double* in, int choice, solver::Results& out);
// A negative voltage: the wavelength is not a real number.
bool de_broglie_out_of_domain(const double* in);

enum ComptonInput { COMPTON_ANGLE };
enum ComptonLine { COMPTON_LINE_SHIFT, COMPTON_LINE_COUNT };
void compton_formulas(const double* in, int choice, solver::Results& out);

// The choice is the quantity solved for; each asks the one input it is
// paired with.
enum UncertaintyInput {
    UNCERTAINTY_TIME,
    UNCERTAINTY_ENERGY,
    UNCERTAINTY_MOMENTUM,
    UNCERTAINTY_LOCATION,
};
enum UncertaintyChoice {
    UNCERTAINTY_SOLVE_ENERGY = 1,
    UNCERTAINTY_SOLVE_TIME,
    UNCERTAINTY_SOLVE_LOCATION,
    UNCERTAINTY_SOLVE_MOMENTUM,
    UNCERTAINTY_CHOICES = UNCERTAINTY_SOLVE_MOMENTUM,
};
enum UncertaintyLine {
    UNCERTAINTY_LINE_ENERGY,
    UNCERTAINTY_LINE_TIME,
    UNCERTAINTY_LINE_LOCATION,
    UNCERTAINTY_LINE_MOMENTUM,
    UNCERTAINTY_LINE_COUNT,
};
void uncertainty_formulas(const double* in, int choice, solver::Results& out);

}  // namespace veltrane
