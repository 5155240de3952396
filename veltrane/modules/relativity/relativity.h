// Relativity: ten screens of special relativity, five on the Lorentz factor of
// one velocity and five between a rest frame S and a frame S' moving along x.
// None has an information box: F1 at an input leaves the screen.
#pragma once

#include <cstdint>

#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

extern const ScienceModule relativity_module;
extern int16_t relativity_choice;

void solve_relativistic_kinetic_energy();
void solve_relativistic_momentum();
void solve_lorentz_factor();
void solve_relativistic_mass();
void solve_time_dilation();
void solve_velocity_addition();
void solve_total_energy();
void solve_velocity_3d_frame();
void solve_relativistic_doppler();
void solve_relativistic_acceleration();

extern const solver::FormulaScreen kinetic_energy_screen;
extern const solver::FormulaScreen relativistic_momentum_screen;
extern const solver::FormulaScreen lorentz_factor_screen;
extern const solver::FormulaScreen relativistic_mass_screen;
extern const solver::FormulaScreen time_dilation_screen;
extern const solver::FormulaScreen velocity_addition_screen;
extern const solver::FormulaScreen total_energy_screen;
extern const solver::FormulaScreen velocity_3d_screen;
extern const solver::FormulaScreen relativistic_doppler_screen;
extern const solver::FormulaScreen relativistic_acceleration_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------
// A line named OUT_OF_RANGE is the screen's refusal box; a speed whose
// magnitude reaches c (or passes it, where the screen says so) shows it in
// place of every result.

enum KineticEnergyInput { KINETIC_VELOCITY, KINETIC_REST_MASS };
enum KineticEnergyLine {
    KINETIC_LINE_TOO_FAST,
    KINETIC_LINE_USE_ANOTHER,
    KINETIC_LINE_ZERO,
    KINETIC_LINE_ENERGY,
    KINETIC_LINE_COUNT,
};
void kinetic_energy_formulas(const double* in, int choice, solver::Results& out);

enum RelativisticMomentumInput { REL_MOMENTUM_VELOCITY, REL_MOMENTUM_MASS };
enum RelativisticMomentumLine {
    REL_MOMENTUM_LINE_TOO_FAST,
    REL_MOMENTUM_LINE_IMAGINARY,
    REL_MOMENTUM_LINE_ZERO,
    REL_MOMENTUM_LINE_MOMENTUM,
    REL_MOMENTUM_LINE_COUNT,
};
void relativistic_momentum_formulas(const double* in, int choice, solver::Results& out);

enum LorentzInput { LORENTZ_VELOCITY };
enum LorentzLine {
    LORENTZ_LINE_OUT_OF_RANGE,
    LORENTZ_LINE_GAMMA,
    LORENTZ_LINE_BETA,
    LORENTZ_LINE_COUNT
};
void lorentz_factor_formulas(const double* in, int choice, solver::Results& out);

enum RelativisticMassInput { REL_MASS_REST_MASS, REL_MASS_VELOCITY };
enum RelativisticMassLine {
    REL_MASS_LINE_OUT_OF_RANGE,
    REL_MASS_LINE_GAMMA,
    REL_MASS_LINE_BETA,
    REL_MASS_LINE_MASS,
    REL_MASS_LINE_COUNT,
};
void relativistic_mass_formulas(const double* in, int choice, solver::Results& out);

enum TotalEnergyInput { TOTAL_REST_MASS, TOTAL_VELOCITY };
enum TotalEnergyLine { TOTAL_LINE_OUT_OF_RANGE, TOTAL_LINE_ENERGY, TOTAL_LINE_COUNT };
void total_energy_formulas(const double* in, int choice, solver::Results& out);

enum TimeDilationInput { DILATION_PROPER_TIME, DILATION_VELOCITY, DILATION_DISPLACEMENT };
enum TimeDilationLine {
    DILATION_LINE_OUT_OF_RANGE,
    DILATION_LINE_GAMMA,
    DILATION_LINE_BETA,
    DILATION_LINE_TIME,
    DILATION_LINE_DISTANCE,
    DILATION_LINE_COUNT,
};
void time_dilation_formulas(const double* in, int choice, solver::Results& out);

enum VelocityAdditionInput { ADDITION_OBJECT_VELOCITY, ADDITION_AWAY_VELOCITY };
enum VelocityAdditionLine { ADDITION_LINE_VELOCITY, ADDITION_LINE_COUNT };
void velocity_addition_formulas(const double* in, int choice, solver::Results& out);

enum Velocity3dInput { FRAME3D_FRAME_VELOCITY, FRAME3D_UX, FRAME3D_UY, FRAME3D_UZ };
enum Velocity3dLine {
    FRAME3D_LINE_OUT_OF_RANGE,
    FRAME3D_LINE_UX,
    FRAME3D_LINE_UY,
    FRAME3D_LINE_UZ,
    FRAME3D_LINE_COUNT,
};
void velocity_3d_formulas(const double* in, int choice, solver::Results& out);

enum DopplerInput { DOPPLER_VELOCITY, DOPPLER_FREQUENCY };
enum DopplerLine {
    DOPPLER_LINE_OUT_OF_RANGE,
    DOPPLER_LINE_PROPER,
    DOPPLER_LINE_TRANSVERSE,
    DOPPLER_LINE_COUNT
};
void relativistic_doppler_formulas(const double* in, int choice, solver::Results& out);

enum AccelerationInput { ACCEL_FRAME_VELOCITY, ACCEL_PARTICLE_VELOCITY, ACCEL_ACCELERATION };
enum AccelerationLine { ACCEL_LINE_OUT_OF_RANGE, ACCEL_LINE_ACCELERATION, ACCEL_LINE_COUNT };
void relativistic_acceleration_formulas(const double* in, int choice, solver::Results& out);

}  // namespace veltrane
