// Optics: the critical angle and Brewster's angle from a table of refractive
// indices, double-slit interference, Rayleigh's criterion and the speed of
// light in a medium.  None of the screens has an information box.
#pragma once

#include <cstdint>

#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

extern const ScienceModule optics_module;
extern int16_t optics_choice;

// The optical materials: items 1-14 have an index (for light of 589 nm),
// item 15 has the user type one.
inline constexpr int MATERIAL_COUNT = 15;
inline constexpr int MATERIAL_OWN = 15;
extern const char* const material_items[MATERIAL_COUNT];
extern const double refractive_indices[MATERIAL_COUNT - 1];

enum ReflectionMode { REFLECTION_CRITICAL = 1, REFLECTION_BREWSTER = 2 };
void solve_reflection_angle(int mode);
void solve_interference();
void solve_rayleigh_criterion();
void solve_speed_in_medium();

extern const solver::FormulaScreen critical_angle_screen;
extern const solver::FormulaScreen brewster_angle_screen;
extern const solver::FormulaScreen interference_screen;
extern const solver::FormulaScreen rayleigh_screen;
extern const solver::FormulaScreen speed_in_medium_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------

enum ReflectionInput { REFLECTION_N1, REFLECTION_N2 };
enum ReflectionLine {
    REFLECTION_LINE_NAME,
    REFLECTION_LINE_RADIANS,
    REFLECTION_LINE_DEGREES,
    REFLECTION_LINE_NOT_POSSIBLE,  // and the three lines after it,
};
inline constexpr int REFLECTION_NOT_POSSIBLE_LINES = 4;
// The critical angle's lines; Brewster's angle, always possible, has only
// those before REFLECTION_LINE_NOT_POSSIBLE.
inline constexpr int REFLECTION_LINE_COUNT =
    REFLECTION_LINE_NOT_POSSIBLE + REFLECTION_NOT_POSSIBLE_LINES;
void critical_angle_formulas(const double* in, int choice, solver::Results& out);
void brewster_angle_formulas(const double* in, int choice, solver::Results& out);
// Typed indices whose ratio has no inverse sine.
bool critical_angle_out_of_domain(const double* in);

enum InterferenceInput { INTERFERENCE_SLITS, INTERFERENCE_SCREEN, INTERFERENCE_WAVELENGTH };
enum InterferenceLine {
    INTERFERENCE_LINE_MAX_LABEL,
    INTERFERENCE_LINE_MAX_RADIANS,
    INTERFERENCE_LINE_MAX_DEGREES,
    INTERFERENCE_LINE_MIN_LABEL,
    INTERFERENCE_LINE_MIN_RADIANS,
    INTERFERENCE_LINE_MIN_DEGREES,
    INTERFERENCE_LINE_LINEAR_MAX_LABEL,
    INTERFERENCE_LINE_LINEAR_MAX,
    INTERFERENCE_LINE_LINEAR_MIN_LABEL,
    INTERFERENCE_LINE_LINEAR_MIN,
    INTERFERENCE_LINE_COUNT,
};
void interference_formulas(const double* in, int choice, solver::Results& out);
bool interference_data_valid(const double* in);

enum RayleighInput { RAYLEIGH_WAVELENGTH, RAYLEIGH_DIAMETER, RAYLEIGH_ANGLE };
enum RayleighChoice {
    RAYLEIGH_SOLVE_WAVELENGTH = 1,
    RAYLEIGH_SOLVE_DIAMETER,
    RAYLEIGH_SOLVE_ANGLE,
    RAYLEIGH_CHOICES = RAYLEIGH_SOLVE_ANGLE
};
enum RayleighLine {
    RAYLEIGH_LINE_ANGLE_LABEL,
    RAYLEIGH_LINE_ANGLE_RADIANS,
    RAYLEIGH_LINE_ANGLE_DEGREES,
    RAYLEIGH_LINE_DIAMETER,
    RAYLEIGH_LINE_WAVELENGTH,
    RAYLEIGH_LINE_ANGSTROMS,
    RAYLEIGH_LINE_COUNT,
};
void rayleigh_formulas(const double* in, int choice, solver::Results& out);

enum SpeedInMediumInput { SPEED_VELOCITY, SPEED_INDEX };
enum SpeedInMediumChoice {
    SPEED_SOLVE_INDEX = 1,
    SPEED_SOLVE_VELOCITY,
    SPEED_CHOICES = SPEED_SOLVE_VELOCITY
};
enum SpeedInMediumLine { SPEED_LINE_INDEX, SPEED_LINE_VELOCITY, SPEED_LINE_COUNT };
void speed_in_medium_formulas(const double* in, int choice, solver::Results& out);

}  // namespace veltrane
