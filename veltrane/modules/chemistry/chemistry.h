// Chemistry: four gas-law screens (root mean square velocity, the ideal gas
// law, the van der Waals equation and the energy change of a gas system).
#pragma once

#include <cstdint>

#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

extern const ScienceModule chemistry_module;
extern int16_t chemistry_menu_choice;

void solve_ideal_gas();
void solve_van_der_waals();
void solve_rms_velocity();
void solve_energy_change();

extern const solver::FormulaScreen ideal_gas_screen;
extern const solver::FormulaScreen van_der_waals_screen;
extern const solver::FormulaScreen rms_velocity_screen;
extern const solver::FormulaScreen energy_change_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------
// A solve-for screen's choice is its menu item, named by the screen's choice
// enum; solver::NOTHING_SOLVED (F1 in the menu) solves nothing and hands the
// last result of the visit to the closing menu.

inline constexpr double rms_gas_constant = 8.3145;  // J / (mol K)
inline constexpr double gas_constant = 0.08206;     // L atm / (mol K)
inline constexpr double joules_per_litre_atm = 101.325;

struct VanDerWaalsGas {
    const char* item;  // its text in the gas menu
    double a;          // L² atm / mol²
    double b;          // L / mol
};
inline constexpr int GAS_COUNT = 14;
extern const VanDerWaalsGas van_der_waals_gases[GAS_COUNT];

// The molar mass is typed in kilograms per kilomole, hence the factor 1000.
enum RmsInput { RMS_VELOCITY, RMS_MOLE_WEIGHT, RMS_TEMPERATURE };
enum RmsChoice {
    RMS_SOLVE_VELOCITY = 1,
    RMS_SOLVE_MOLE_WEIGHT,
    RMS_SOLVE_TEMPERATURE,
    RMS_CHOICES = RMS_SOLVE_TEMPERATURE
};
enum RmsLine { RMS_LINE_VELOCITY, RMS_LINE_MOLE_WEIGHT, RMS_LINE_TEMPERATURE, RMS_LINE_COUNT };
void rms_velocity_formulas(const double* in, int choice, solver::Results& out);
// Temperature over molar weight below zero: the velocity is not a real number;
// a negative speed: no root mean square, so no molar weight.
bool rms_velocity_out_of_domain(const double* in, int choice);

enum IdealGasInput { IDEAL_PRESSURE, IDEAL_VOLUME, IDEAL_MOLES, IDEAL_TEMPERATURE };
enum IdealGasChoice {
    IDEAL_SOLVE_PRESSURE = 1,
    IDEAL_SOLVE_VOLUME,
    IDEAL_SOLVE_MOLES,
    IDEAL_SOLVE_TEMPERATURE,
    IDEAL_CHOICES = IDEAL_SOLVE_TEMPERATURE
};
enum IdealGasLine {
    IDEAL_LINE_PRESSURE,
    IDEAL_LINE_VOLUME,
    IDEAL_LINE_MOLES,
    IDEAL_LINE_TEMPERATURE,
    IDEAL_LINE_COUNT,
};
void ideal_gas_formulas(const double* in, int choice, solver::Results& out);

// VDW_GAS holds the number of the gas picked, 1 to GAS_COUNT.
enum VanDerWaalsInput { VDW_PRESSURE, VDW_TEMPERATURE, VDW_VOLUME, VDW_MOLES, VDW_GAS };
enum VanDerWaalsChoice {
    VDW_SOLVE_PRESSURE = 1,
    VDW_SOLVE_TEMPERATURE,
    VDW_CHOICES = VDW_SOLVE_TEMPERATURE
};
enum VanDerWaalsLine {
    VDW_LINE_REAL_PRESSURE,
    VDW_LINE_IDEAL_PRESSURE,
    VDW_LINE_REAL_TEMPERATURE,
    VDW_LINE_IDEAL_TEMPERATURE,
    VDW_LINE_NO_ROOM,  // the volume is not above n·b,
    VDW_LINE_COUNT,
};
void van_der_waals_formulas(const double* in, int choice, solver::Results& out);

enum EnergyInput { ENERGY_INITIAL_VOLUME, ENERGY_FINAL_VOLUME, ENERGY_PRESSURE, ENERGY_HEAT };
enum EnergyLine {
    ENERGY_LINE_WORK,
    ENERGY_LINE_WORK_JOULES,
    ENERGY_LINE_CHANGE,
    ENERGY_LINE_COUNT
};
void energy_change_formulas(const double* in, int choice, solver::Results& out);

}  // namespace veltrane
