// Physics - Level 2: fourteen screens of mechanics (motion, energy and force,
// rotation).
#pragma once

#include <cstdint>

#include "solver/constants.h"
#include "solver/formula_screen.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

extern const ScienceModule physics_level2_module;
// Not const and at namespace scope, so the number outlives a single visit to the menu.
extern int16_t physics_level2_choice;

// Motion.
void solve_kinematics_eq1();
void solve_kinematics_eq2();
void solve_projectile_range();
void solve_doppler_shift();
// Energy and force.
void solve_drag_force();
// The screens take no arguments and return nothing. Those of this group are thin calls that hand a
// FormulaScreen table to solver::run_formula_screen.
void solve_acceleration_work();
void solve_potential_energy();
void solve_centre_of_mass();
void solve_gravitational_force();
void solve_kinetic_energy();
void solve_spring_work();
void solve_mechanical_energy();
// Rotation.
void run_rotational_inertia_menu();
void solve_angular_frequency();

namespace physics2 {

// A const object at namespace scope is private to its source file by default. These extern
// declarations have to be seen before the definitions, or other files could not link to the
// tables.
extern const solver::FormulaScreen kinematics1_screen;
extern const solver::FormulaScreen kinematics2_screen;
extern const solver::FormulaScreen projectile_screen;
extern const solver::FormulaScreen doppler_screen;
extern const solver::FormulaScreen drag_screen;
extern const solver::FormulaScreen acceleration_work_screen;
extern const solver::FormulaScreen potential_energy_screen;
extern const solver::FormulaScreen centre_of_mass_screen;
extern const solver::FormulaScreen gravitational_screen;
extern const solver::FormulaScreen kinetic_energy_screen;
extern const solver::FormulaScreen spring_work_screen;
extern const solver::FormulaScreen mechanical_energy_screen;
extern const solver::FormulaScreen angular_frequency_screen;

// ---- The formulas: inputs by the enums below, results by line ---------------
// A solve-for screen's choice is its menu item, named by the screen's choice
// enum; solver::NOTHING_SOLVED solves for nothing.

using solver::pi;
using solver::two_pi;
// Also the default of the gravity fields on the energy screens, whose text "9.8 m/s²" is written
// out separately; change both together.
inline constexpr double standard_gravity = 9.8;
inline constexpr double speed_of_sound = 343.0;  // m/s in air
// In N·m²/kg²: two masses of 1 kg at a distance of 1 m attract each other with 6.67e-11 N.
inline constexpr double gravitational_constant = 6.67e-11;
// Divide joules by this to get MeV; 1 J is about 6.24e12 MeV.
inline constexpr double joules_per_mev = 1.602176634e-13;  // exact since the eV is

// An input enumerator is the index into in, counted from 0, and a prompt names its slot with it.
// The order on the screen may differ.
enum Kinematics1Input { K1_FINAL_VELOCITY, K1_INITIAL_VELOCITY, K1_ACCELERATION, K1_TIME };
// Choices count from 1 like the menu items. K1_CHOICES is the number of variables to solve for and
// leaves out the Exit item.
enum Kinematics1Choice {
    K1_SOLVE_FINAL_VELOCITY = 1,
    K1_SOLVE_INITIAL_VELOCITY,
    K1_SOLVE_ACCELERATION,
    K1_SOLVE_TIME,
    K1_CHOICES = K1_SOLVE_TIME
};
// Line enumerators number the rows of the screen's table of result lines, so table and enum must
// keep the same order. The count stays last.
enum Kinematics1Line {
    K1_LINE_FINAL_VELOCITY,
    K1_LINE_INITIAL_VELOCITY,
    K1_LINE_ACCELERATION,
    K1_LINE_TIME,
    K1_LINE_COUNT,
};
void kinematics1_formulas(const double* in, int choice, solver::Results& out);

enum Kinematics2Input { K2_DISPLACEMENT, K2_INITIAL_VELOCITY, K2_ACCELERATION, K2_TIME };
enum Kinematics2Choice {
    K2_SOLVE_DISPLACEMENT = 1,
    K2_SOLVE_INITIAL_VELOCITY,
    K2_SOLVE_ACCELERATION,
    K2_SOLVE_TIME,
    K2_CHOICES = K2_SOLVE_TIME
};
enum Kinematics2Line {
    K2_LINE_DISPLACEMENT,
    K2_LINE_ACCELERATION,
    K2_LINE_INITIAL_VELOCITY,
    K2_LINE_TIMES,  // the heading, then the two roots
    K2_LINE_FIRST_TIME,
    K2_LINE_SECOND_TIME,
    K2_LINE_COMPLEX,  // the heading, then the pair: real part and imaginary part
    K2_LINE_FIRST_COMPLEX,
    K2_LINE_SECOND_COMPLEX,
    K2_LINE_COUNT,
};
void kinematics2_formulas(const double* in, int choice, solver::Results& out);

enum ProjectileInput { PROJECTILE_VELOCITY, PROJECTILE_GRAVITY, PROJECTILE_ANGLE };
enum ProjectileLine { PROJECTILE_LINE_RANGE, PROJECTILE_LINE_COUNT };
// A screen without a solve-for menu still takes choice, because the formula functions share one
// signature and are stored in the same compute member.
void projectile_formulas(const double* in, int choice, solver::Results& out);

enum DopplerInput { DOPPLER_DETECTOR_SPEED, DOPPLER_SOURCE_SPEED, DOPPLER_FREQUENCY };
// Two results from one set of inputs, one line for each direction of motion.
enum DopplerLine { DOPPLER_LINE_AWAY, DOPPLER_LINE_TOWARD, DOPPLER_LINE_COUNT };
void doppler_formulas(const double* in, int choice, solver::Results& out);

enum DragInput { DRAG_VELOCITY, DRAG_DENSITY, DRAG_AREA, DRAG_COEFFICIENT };
// The two lines share one screen row: a fixed sentence for no force, and a number for the rest.
enum DragLine { DRAG_LINE_NONE, DRAG_LINE_FORCE, DRAG_LINE_COUNT };
void drag_formulas(const double* in, int choice, solver::Results& out);

enum AccelerationWorkInput { WORK_INITIAL_VELOCITY, WORK_FINAL_VELOCITY, WORK_MASS };
// The same work twice, in joules and in MeV.
enum AccelerationWorkLine { WORK_LINE_JOULES, WORK_LINE_MEV, WORK_LINE_COUNT };
void acceleration_work_formulas(const double* in, int choice, solver::Results& out);

enum PotentialEnergyInput { POTENTIAL_MASS, POTENTIAL_GRAVITY, POTENTIAL_HEIGHT };
enum PotentialEnergyLine { POTENTIAL_LINE_ENERGY, POTENTIAL_LINE_COUNT };
void potential_energy_formulas(const double* in, int choice, solver::Results& out);

// The count, then mass, x and y of particles 1 to 9.
inline constexpr int MOST_PARTICLES = 9;
// Slot 0 holds the count, so the particles begin at slot 1.
enum CentreOfMassInput { CENTRE_COUNT, CENTRE_FIRST_PARTICLE };
// Particles count from 1 and take three slots each: particle 1 has 1, 2 and 3, particle 2 has 4, 5
// and 6, and particle 9 ends at 27. An input array therefore needs 1 + 3 * 9 = 28 slots.
constexpr int centre_mass(int particle) { return CENTRE_FIRST_PARTICLE + 3 * (particle - 1); }
constexpr int centre_x(int particle) { return centre_mass(particle) + 1; }
constexpr int centre_y(int particle) { return centre_mass(particle) + 2; }
enum CentreOfMassLine {
    CENTRE_LINE_CENTRE,
    CENTRE_LINE_TOTAL,
    CENTRE_LINE_SUM_X,
    CENTRE_LINE_SUM_Y,
    CENTRE_LINE_COUNT,
};
void centre_of_mass_formulas(const double* in, int choice, solver::Results& out);
// Kept apart from the formulas so that the screen can ask for the total by itself and report a
// mass total that is not above zero.
double centre_of_mass_total(const double* in);

enum GravitationalInput { GRAVITY_MASS1, GRAVITY_MASS2, GRAVITY_DISTANCE };
enum GravitationalLine { GRAVITY_LINE_FORCE, GRAVITY_LINE_COUNT };
void gravitational_formulas(const double* in, int choice, solver::Results& out);

enum KineticEnergyInput { KINETIC_ENERGY, KINETIC_MASS, KINETIC_VELOCITY };
enum KineticEnergyChoice {
    KINETIC_SOLVE_ENERGY = 1,
    KINETIC_SOLVE_MASS,
    KINETIC_SOLVE_VELOCITY,
    KINETIC_CHOICES = KINETIC_SOLVE_VELOCITY
};
// Velocity comes before mass here, the reverse of the input and choice enums.
enum KineticEnergyLine {
    KINETIC_LINE_ENERGY,
    KINETIC_LINE_VELOCITY,
    KINETIC_LINE_MASS,
    KINETIC_LINE_COUNT
};
void kinetic_energy_formulas(const double* in, int choice, solver::Results& out);
// Solving for the velocity of a negative 2K/m: no real velocity.
bool kinetic_energy_out_of_domain(const double* in, int choice);

enum SpringWorkInput { SPRING_INITIAL, SPRING_FINAL, SPRING_CONSTANT };
enum SpringWorkLine { SPRING_LINE_WORK, SPRING_LINE_COUNT };
void spring_work_formulas(const double* in, int choice, solver::Results& out);

enum MechanicalEnergyInput {
    MECHANICAL_MASS,
    MECHANICAL_GRAVITY,
    MECHANICAL_HEIGHT,
    MECHANICAL_VELOCITY,
};
enum MechanicalEnergyLine { MECHANICAL_LINE_ENERGY, MECHANICAL_LINE_COUNT };
void mechanical_energy_formulas(const double* in, int choice, solver::Results& out);

enum AngularFrequencyInput { ANGULAR_FREQUENCY, ANGULAR_SPRING_CONSTANT, ANGULAR_MASS };
enum AngularFrequencyChoice {
    ANGULAR_SOLVE_FREQUENCY = 1,
    ANGULAR_SOLVE_SPRING_CONSTANT,
    ANGULAR_SOLVE_MASS,
    ANGULAR_CHOICES = ANGULAR_SOLVE_MASS
};
// One line more than there are choices: the period is a result but not a variable to solve for.
enum AngularFrequencyLine {
    ANGULAR_LINE_FREQUENCY,
    ANGULAR_LINE_SPRING_CONSTANT,
    ANGULAR_LINE_MASS,
    ANGULAR_LINE_PERIOD,
    ANGULAR_LINE_COUNT,
};
void angular_frequency_formulas(const double* in, int choice, solver::Results& out);
// A square root of a negative k/m or m/k stood in the way of a result.
bool angular_frequency_out_of_domain(const double* in, int choice);

// The rotational-inertia menu, by item.
enum InertiaItem {
    // Items 1 to 10 are bodies and 11 to 14 are actions. INERTIA_ITEM_COUNT is 14 and includes
    // Quit, unlike the CHOICES constants above, which leave the exit out.
    INERTIA_HOOP_CENTRE = 1,
    INERTIA_ANNULAR_CYLINDER,
    INERTIA_SOLID_CYLINDER,
    INERTIA_CYLINDER_DIAMETER,
    INERTIA_ROD_CENTRE,
    INERTIA_ROD_END,
    INERTIA_SOLID_SPHERE,
    INERTIA_THIN_SHELL,
    INERTIA_HOOP_DIAMETER,
    INERTIA_SLAB,
    INERTIA_CHANGE_MASS,
    INERTIA_PARALLEL_AXIS,
    INERTIA_SAVE,
    INERTIA_QUIT,
    INERTIA_ITEM_COUNT = INERTIA_QUIT,
};
// One struct serves all the bodies, and a dimension that was never set counts as 0. The
// calculation gets it by const reference and cannot change it.
struct InertiaBody {
    double mass = 0.0;
    double outside_radius = 0.0;
    double inside_radius = 0.0;
    double length = 0.0;
    double width = 0.0;
    double distance = 0.0;  // of the parallel axis
};
// The inertia after item, from the inertia before it.
double rotational_inertia(int item, const InertiaBody& body, double before);

}  // namespace physics2

// Declared outside physics2, next to the functions the module offers. Like physics_level2_choice
// it keeps its value between visits to the menu.
extern int16_t inertia_menu_choice;

}  // namespace veltrane
