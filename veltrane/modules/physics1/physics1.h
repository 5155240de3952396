// Physics - Level 1: six screens of introductory mechanics and waves.
#pragma once

#include <cstdint>

#include "solver/constants.h"
#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

// A const object at namespace scope has internal linkage by default, so this extern declaration is
// what lets other files link to the definition. The same holds for the six screens below.
extern const ScienceModule physics_level1_module;
extern int16_t physics_level1_choice;

// These take no arguments and return nothing because the module's menu table stores them directly
// as its actions.
void solve_newtons_second_law();
void solve_momentum();
void solve_hookes_law();
void solve_wave_numbers();
void solve_string_wave_velocity();
void solve_circular_motion();

extern const solver::FormulaScreen newton_screen;
extern const solver::FormulaScreen momentum_screen;
extern const solver::FormulaScreen hooke_screen;
extern const solver::FormulaScreen wave_numbers_screen;
extern const solver::FormulaScreen string_wave_screen;
extern const solver::FormulaScreen circular_motion_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------
// A solve-for screen's choice is its menu item, named by the screen's choice
// enum.

using solver::speed_of_light;
using solver::two_pi;
// The sign carries the direction: a 2 kg mass gives a force of 2 * -9.8 = -19.6 N.
inline constexpr double standard_acceleration = -9.8;  // downward

// The values are slots in the in array, not the order of the questions; the screen asks for the
// mass before the force.
enum NewtonInput { NEWTON_FORCE, NEWTON_MASS, NEWTON_ACCELERATION };
// Numbering starts at 1, so 0 selects no formula. NEWTON_CHOICES aliases the last choice and so
// equals their number, 3; move the alias when adding one.
enum NewtonChoice {
    NEWTON_SOLVE_FORCE = 1,
    NEWTON_SOLVE_MASS,
    NEWTON_SOLVE_ACCELERATION,
    NEWTON_CHOICES = NEWTON_SOLVE_ACCELERATION
};
enum NewtonLine {
    NEWTON_LINE_FORCE,
    NEWTON_LINE_ACCELERATION,
    NEWTON_LINE_MASS,
    NEWTON_LINE_COUNT
};
void newton_formulas(const double* in, int choice, solver::Results& out);

enum MomentumInput { MOMENTUM_MOMENTUM, MOMENTUM_MASS, MOMENTUM_VELOCITY };
enum MomentumChoice {
    MOMENTUM_SOLVE_MOMENTUM = 1,
    MOMENTUM_SOLVE_MASS,
    MOMENTUM_SOLVE_VELOCITY,
    MOMENTUM_CHOICES = MOMENTUM_SOLVE_VELOCITY
};
enum MomentumLine {
    MOMENTUM_LINE_MOMENTUM,
    MOMENTUM_LINE_VELOCITY,
    MOMENTUM_LINE_MASS,
    MOMENTUM_LINE_COUNT
};
void momentum_formulas(const double* in, int choice, solver::Results& out);

enum HookeInput { HOOKE_FORCE, HOOKE_SPRING_CONSTANT, HOOKE_DISTANCE };
enum HookeChoice {
    HOOKE_SOLVE_FORCE = 1,
    HOOKE_SOLVE_SPRING_CONSTANT,
    HOOKE_SOLVE_DISTANCE,
    HOOKE_CHOICES = HOOKE_SOLVE_DISTANCE
};
enum HookeLine {
    HOOKE_LINE_FORCE,
    HOOKE_LINE_SPRING_CONSTANT,
    HOOKE_LINE_DISTANCE,
    HOOKE_LINE_COUNT
};
void hooke_formulas(const double* in, int choice, solver::Results& out);

enum WaveNumbersInput { WAVE_WAVELENGTH };
// One wavelength fills all four lines, so this screen has no choice enum.
enum WaveNumbersLine {
    WAVE_LINE_WAVE_NUMBER,
    WAVE_LINE_ANGULAR_WAVE_NUMBER,
    WAVE_LINE_FREQUENCY,
    WAVE_LINE_PERIOD,
    WAVE_LINE_COUNT,
};
void wave_numbers_formulas(const double* in, int choice, solver::Results& out);

// Length and mass matter only when the density is 0.
enum StringWaveInput { STRING_TENSION, STRING_DENSITY, STRING_LENGTH, STRING_MASS };
enum StringWaveLine {
    STRING_LINE_VELOCITY,
    STRING_LINE_MASS,
    STRING_LINE_TRAVEL_TIME,
    STRING_LINE_COUNT
};
void string_wave_formulas(const double* in, int choice, solver::Results& out);
// Tension over density below zero: the velocity is not a real number.
bool string_wave_out_of_domain(const double* in);

enum CircularInput { CIRCULAR_VELOCITY, CIRCULAR_RADIUS };
enum CircularLine { CIRCULAR_LINE_ACCELERATION, CIRCULAR_LINE_COUNT };
void circular_motion_formulas(const double* in, int choice, solver::Results& out);

}  // namespace veltrane
