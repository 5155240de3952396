// Electrostatics/Dynamics: Coulomb's law, the field and voltage of a point
// charge, the parallel-plate capacitor and inductance by definition.
#pragma once

#include <cstdint>

#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

extern const ScienceModule electrostatics_module;
extern int16_t electrostatics_choice;

void solve_coulombs_law();
void solve_field_and_voltage();
void solve_plate_capacitor();
void solve_inductance();

extern const solver::FormulaScreen coulomb_screen;
extern const solver::FormulaScreen field_voltage_screen;
extern const solver::FormulaScreen plate_capacitor_screen;
extern const solver::FormulaScreen inductance_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------

enum CoulombInput { COULOMB_Q1, COULOMB_Q2, COULOMB_SEPARATION, COULOMB_FORCE };
// The solve-for items: the second charge, the separation, the force.
enum CoulombChoice {
    COULOMB_SOLVE_Q2 = 1,
    COULOMB_SOLVE_SEPARATION,
    COULOMB_SOLVE_FORCE,
    COULOMB_CHOICES = COULOMB_SOLVE_FORCE
};
enum CoulombLine {
    COULOMB_LINE_FORCE,
    COULOMB_LINE_SEPARATION,
    COULOMB_LINE_Q1,
    COULOMB_LINE_Q2,
    COULOMB_LINE_NEGATIVE_ROOT,
    COULOMB_LINE_COUNT,
};
void coulomb_formulas(const double* in, int choice, solver::Results& out);

enum FieldVoltageInput { FIELD_CHARGE, FIELD_DISTANCE };
enum FieldVoltageLine { FIELD_LINE_FIELD, FIELD_LINE_VOLTAGE, FIELD_LINE_COUNT };
void field_voltage_formulas(const double* in, int choice, solver::Results& out);

enum PlateCapacitorInput { CAPACITOR_AREA, CAPACITOR_DISTANCE };
enum PlateCapacitorLine { CAPACITOR_LINE_CAPACITANCE, CAPACITOR_LINE_COUNT };
void plate_capacitor_formulas(const double* in, int choice, solver::Results& out);

enum InductanceInput { INDUCTANCE_TURNS, INDUCTANCE_FLUX, INDUCTANCE_CURRENT };
enum InductanceLine { INDUCTANCE_LINE_INDUCTANCE, INDUCTANCE_LINE_COUNT };
void inductance_formulas(const double* in, int choice, solver::Results& out);

}  // namespace veltrane
