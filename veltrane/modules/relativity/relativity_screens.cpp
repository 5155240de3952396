/*
 * Describes the relativity module as data: a menu table, and for each function a set of
 * description lines, prompts and result lines gathered in a FormulaScreen. Choosing a function
 * entry calls a solve function, which hands its screen to solver::run_formula_screen together with
 * the matching compute function from the formulas. The prompts name the input slots that the
 * compute function reads, and the result tables are indexed by the line numbers it writes, so
 * tables and enums must change together. A few prompts replace the standard input with readers
 * defined here.
 */
#include <cstring>
#include <iterator>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/constants.h"
#include "solver/formula_screen.h"
#include "veltrane/modules/relativity/relativity.h"

namespace veltrane {

using namespace pc::literals;
using solver::COLOUR_BOX;
using solver::COLOUR_ERROR;
using solver::COLOUR_HIGHLIGHT;
using solver::LINE_BOX;
using solver::LINE_TEXT;

// relativity_module keeps the address of this variable as its menu selection, so it needs static
// lifetime and must not become a local.
int16_t relativity_choice = 0;

// Each row pairs a menu text with the function it starts, so rows can be moved without touching
// the solvers. The last three rows carry ENTRY_ constants in place of a solver of this module.
constexpr ModuleEntry relativity_entries[] = {
    {"Kinetic Energy"_cp437, solve_relativistic_kinetic_energy},
    {"Momentum"_cp437, solve_relativistic_momentum},
    {"Calculate Lorentz Factor"_cp437, solve_lorentz_factor},
    {"Relativistic Mass"_cp437, solve_relativistic_mass},
    {"Time Dialation/Length Contraction in S'"_cp437, solve_time_dilation},
    {"Relativistic Velocity Law"_cp437, solve_velocity_addition},
    {"Total Energy"_cp437, solve_total_energy},
    {"Relativistic Velocity for a 3d Frame"_cp437, solve_velocity_3d_frame},
    {"Doppler Shift"_cp437, solve_relativistic_doppler},
    {"Relativistic Acceleration"_cp437, solve_relativistic_acceleration},
    {"Tallyvox"_cp437, ENTRY_TALLYVOX},
    {"Conversion Utility"_cp437, ENTRY_CONVERSION},
    {"Return to main menu"_cp437, ENTRY_RETURN},
};
// Stops the build when the table above no longer meets the menu's own condition, so a new entry is
// checked here and not at run time.
static_assert(module_menu_holds(relativity_entries));

const ScienceModule relativity_module{
    .title = "> RELATIVITY <"_cp437,
    .row = 6,
    .col = 17,
    .entries = relativity_entries,
    .columns = 1,
    .menu_title = "Select Function"_cp437,
    .selection = &relativity_choice,
};

namespace {

// Comes from the same constant as the limit in the formulas, so the input loop and the formulas
// agree on where c lies.
constexpr double c = solver::speed_of_light;

// The refusal boxes of the module, shown where the results would be.
constexpr int box_row = 16, box_col = 25;
// The total energy screen needs this wider wording because it refuses a zero mass as well as a
// speed that is too high. The 3d frame screen uses it too.
const char* const value_out_of_range = "Value out of range"_cp437;
// Shared by the Lorentz factor, mass, dilation, Doppler and acceleration screens, so a change of
// wording shows on all of them.
const char* const velocity_out_of_range = "Velocity out of range"_cp437;

// The two messages of the velocity loop: this one from c upwards, the next one from zero
// downwards.
const char* const too_high_text = "Value is too high - recheck and try again."_cp437;
const char* const too_low_text = "Value is too low - recheck and try again."_cp437;

// The cells of a real field that a typed number may fill.
constexpr int field_cells = 13;

// Counts bytes, which equal screen columns because code page 437 uses one byte for each character.
// Field positions are worked out from this.
int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// The unit goes right after the last character typed into the field.
void write_unit_after_typed(int row, int field, const char* unit) {
    // Starting at the field itself means that a blank field gets the unit in its first cell.
    int end = field;
    // Scans the whole field and does not stop at the first blank, so end lands after the last
    // filled cell. With 3e8 typed at column 42, the cells 42 to 44 are filled and the unit starts
    // at 45. The second bound keeps the scan on the screen.
    for (int col = field; col < field + field_cells && col < pc::COLS; ++col) {
        // read_cell is given no position, so the cursor has to be moved to each cell before it is
        // read.
        pc::video::set_cursor(0, row, col);
        if (pc::video::read_cell(0).ch != ' ') end = col + 1;
    }
    screenlib::write_text(row, end, screenlib::text_colour, unit);
}

// A velocity in a field at column field, asked again until it lies strictly
// between 0 and c.  Esc takes the value as it stands and goes on; F1 counts as
// Enter.
int read_velocity_below_c(const solver::Prompt& p, int field, double* v) {
    screenlib::write_text(p.row, p.col, screenlib::text_colour, p.label);
    do {
        // Wipes the number and the unit of the previous try. Without it a shorter second entry
        // could leave old characters behind, and write_unit_after_typed would take them for typed
        // ones.
        screenlib::clear_window(p.row, field, p.row, 78);
        int r = screenlib::edit_real(p.row, field, screenlib::box_colour, v);
        // Leaves before the range test, so v may be zero, negative or at least c here. This is why
        // the mass and dilation formulas test the speed again.
        if (r == screenlib::INPUT_ESC) return solver::PROMPT_OK;
        // Nothing was typed, so the value comes from the register and is drawn together with its
        // unit. It still has to pass the range test below.
        if (r == screenlib::INPUT_EMPTY) {
            solver::recall_register_value(v);
            solver::show_result_line(p.row, field, screenlib::text_colour, "", *v, p.unit);
        } else {
            // Any other return code ends up here, which is how F1 comes to act like Enter.
            write_unit_after_typed(p.row, field, p.unit);
        }
        // Both ends are excluded: 299792458 is too high and 0 is too low. The loop condition is
        // written as the negation of the accepted range, so a NaN is asked again as well.
        if (*v >= c)
            screenlib::show_message(too_high_text, screenlib::error_colour, 0);
        else if (*v <= 0)
            screenlib::show_message(too_low_text, screenlib::error_colour, 0);
    } while (!(*v > 0 && *v < c));
    // Reached only with a value strictly between 0 and c.
    return solver::PROMPT_OK;
}

// Leaves one blank column between the label and the field. The mass screen's label has 31
// characters and starts at column 10, so the field begins at column 42.
int read_mass_velocity(const solver::Prompt& p, double* v) {
    return read_velocity_below_c(p, p.col + length(p.label) + 1, v);
}

// This field starts right after the colon.
int read_dilation_velocity(const solver::Prompt& p, double* v) {
    // With a label of 33 characters at column 10 the field begins at column 43. The same column is
    // passed on for clearing, editing and placing the unit, so the three stay in line.
    return read_velocity_below_c(p, p.col + length(p.label), v);
}

// An input where F1 is taken as Enter with the value typed.
int read_with_help_as_enter(const solver::Prompt& p, double* value) {
    // The standard prompt does the drawing and editing; only its answer to F1 is changed below.
    int r = solver::prompt_value(p.row, p.col, screenlib::text_colour, screenlib::box_colour, value,
                                 p.label, p.unit);
    // Every code except help goes back to the caller unchanged, so the other ways of ending the
    // input keep their meaning.
    if (r != solver::PROMPT_HELP) return r;
    // On the F1 path the unit is written here. The column must be that of the field, one blank
    // after the label, or the scan would miss typed characters.
    write_unit_after_typed(p.row, p.col + length(p.label) + 1, p.unit);
    pc::gfx::display_cursor(true);
    return solver::PROMPT_OK;
}

// ---- Kinetic Energy ------------------------------------------------------------

const solver::TextLine kinetic_energy_description[] = {
    {6, 10, COLOUR_BOX, "This function calculates Energy at speeds"_cp437},
    {7, 10, COLOUR_BOX, "approaching the speed of light (and less)"_cp437},
    {8, 10, COLOUR_BOX, "Formula: K = Mo*c^2*(gamma-1)"_cp437},
};

// The variable member is the slot in the input array, and kinetic_energy_formulas reads its values
// by the same enum. A prompt can move on the screen without a change to the formulas, as long as
// it keeps its slot.
const solver::Prompt kinetic_energy_prompts[] = {
    {.row = 11,
     .col = 10,
     .label = "Enter Velocity   (m/s)      : "_cp437,
     .unit = " m/s"_cp437,
     .variable = KINETIC_VELOCITY},
    {.row = 12,
     .col = 10,
     .label = "Enter REST Mass  (kg)       : "_cp437,
     .unit = " kg"_cp437,
     .variable = KINETIC_REST_MASS},
};

// The position in this table is the line number the formulas write to, so the order must follow
// the KINETIC_LINE enum. Three entries can share row 14 because a run shows just one of them: too
// fast, zero input or the energy. The second text on row 15 appears only together with the first.
const solver::ResultLine kinetic_energy_lines[] = {
    {14, 10, COLOUR_ERROR, "Greater than or equal to speed of light."_cp437, "", LINE_TEXT},
    {15, 10, COLOUR_ERROR, "Use a different function."_cp437, "", LINE_TEXT},
    {14, 10, COLOUR_BOX, "Zero values entered...no kinetic energy."_cp437, "", LINE_TEXT},
    {14, 10, COLOUR_BOX, "Kinetic energy is "_cp437, " Joules"_cp437},
};
// Catches a missing or extra entry, but not two entries that were swapped.
static_assert(std::size(kinetic_energy_lines) == KINETIC_LINE_COUNT);

// ---- Momentum --------------------------------------------------------------------

const solver::TextLine momentum_description[] = {
    {6, 10, COLOUR_BOX, "This function calculates momentum at speeds"_cp437},
    {7, 10, COLOUR_BOX, "approaching the speed of light."_cp437},
};

// No reader is set for the velocity, so this table puts no bound on it. A speed of c or more, in
// either direction, is refused by relativistic_momentum_formulas.
const solver::Prompt momentum_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter Velocity   (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = REL_MOMENTUM_VELOCITY},
    {.row = 10,
     .col = 10,
     .label = "Enter Mass       (kg)  :"_cp437,
     .unit = " kg"_cp437,
     .variable = REL_MOMENTUM_MASS},
};

// The two error texts are switched on together and fill rows 14 and 15. The zero text and the
// momentum take row 14 on their own, since each comes from a different branch of the formulas.
const solver::ResultLine momentum_lines[] = {
    {14, 10, COLOUR_ERROR, "Your faster than the speed of light !"_cp437, "", LINE_TEXT},
    {15, 10, COLOUR_ERROR, "Mathematically I'm in the imaginary region."_cp437, "", LINE_TEXT},
    {14, 10, COLOUR_BOX, "Zero values entered...no momentum."_cp437, "", LINE_TEXT},
    {14, 10, COLOUR_BOX, "Momentum is "_cp437, " kg ∙ m/s"_cp437},
};
// A new REL_MOMENTUM_LINE value needs its entry above, at the same position, before this compiles
// again.
static_assert(std::size(momentum_lines) == REL_MOMENTUM_LINE_COUNT);

// ---- Calculate Lorentz Factor ----------------------------------------------------

const solver::TextLine lorentz_description[] = {
    {6, 10, COLOUR_BOX, "Calculation of the Lorentz Factor at "_cp437},
    {7, 10, COLOUR_BOX, "velocities approaching the speed of light."_cp437},
};

// The single input may be zero or negative: at rest the factor is 1, and a negative velocity only
// turns the sign of the speed parameter.
const solver::Prompt lorentz_prompts[] = {
    {.row = 9,
     .col = 10,
     .label = "Enter Velocity   (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = LORENTZ_VELOCITY},
};

// The box comes first to match its enum value and appears alone, because the formulas return
// before they fill the other two lines. Those have no unit, as both are pure ratios.
const solver::ResultLine lorentz_lines[] = {
    {box_row, box_col, COLOUR_ERROR, velocity_out_of_range, "", LINE_BOX},
    {14, 10, COLOUR_BOX, "Lorentz Factor  :"_cp437, ""},
    {15, 10, COLOUR_BOX, "Speed Parameter :"_cp437, ""},
};
// Ties the table size to the enum that lorentz_factor_formulas uses as its index.
static_assert(std::size(lorentz_lines) == LORENTZ_LINE_COUNT);

// ---- Relativistic Mass -------------------------------------------------------------

const solver::TextLine mass_description[] = {
    {6, 10, COLOUR_BOX, "Increase of Mass (Conceptually) is achieved at velocities"_cp437},
    {7, 10, COLOUR_BOX, "approaching 3.0e8 m/s.  Enter the rest mass and the"_cp437},
    {8, 10, COLOUR_BOX, "velocity of the mass"_cp437},
};

const solver::Prompt mass_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter measured mass           :"_cp437,
     .unit = " units"_cp437,
     .variable = REL_MASS_REST_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter Velocity   (m/s)        :"_cp437,
     .unit = " m/s"_cp437,
     .variable = REL_MASS_VELOCITY,
     .read = read_mass_velocity},
};

// Gamma, the speed parameter and the mass are shown together, or the box alone. The box starts on
// the row of the mass line, which is free whenever the speed is refused.
const solver::ResultLine mass_lines[] = {
    {box_row, box_col, COLOUR_ERROR, velocity_out_of_range, "", LINE_BOX},
    {14, 10, COLOUR_BOX, "Lorentz Factor    :"_cp437, ""},
    {15, 10, COLOUR_BOX, "Speed Parameter   :"_cp437, ""},
    {16, 10, COLOUR_BOX, "Relativistic Mass :"_cp437, " units"_cp437},
};
// Keeps lines[REL_MASS_LINE_MASS], the last one written, inside the table.
static_assert(std::size(mass_lines) == REL_MASS_LINE_COUNT);

// ---- Total Energy ------------------------------------------------------------------

// The momentum in the formula is the relativistic one.
const solver::TextLine total_energy_description[] = {
    {6, 10, COLOUR_BOX, "This function calculates the TOTAL ENERGY"_cp437},
    {7, 10, COLOUR_BOX, "at relativistic Speeds."_cp437},
    {8, 10, COLOUR_BOX, "Formula: E^2 = (gamma*m*v*c)^2 + (m*c^2)^2"_cp437},
};

// The mass is asked first here, unlike on the energy and momentum screens above. The formulas do
// not depend on that order because they read by slot.
const solver::Prompt total_energy_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter Rest Mass   (kg)  :"_cp437,
     .unit = " kg"_cp437,
     .variable = TOTAL_REST_MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter Velocity   (m/s)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = TOTAL_VELOCITY},
};

// One box covers both refusals, a speed that reaches c and a zero mass, so the user is not told
// which of the two it was.
const solver::ResultLine total_energy_lines[] = {
    {box_row, box_col, COLOUR_ERROR, value_out_of_range, "", LINE_BOX},
    {14, 10, COLOUR_BOX, "Total Energy : "_cp437, " Joules"_cp437},
};
// The formulas index the lines by enum, so the sizes have to agree.
static_assert(std::size(total_energy_lines) == TOTAL_LINE_COUNT);

// ---- Time Dialation/Length Contraction in S' ---------------------------------------

const solver::TextLine dilation_description[] = {
    {5, 10, COLOUR_BOX, "Time dialation/Length Contraction - Assume you measure"_cp437},
    {6, 10, COLOUR_BOX, "the proper time and length (The proper frame is the one"_cp437},
    {7, 10, COLOUR_BOX, "at which object O is at rest). Frame S' is an inertial"_cp437},
    {8, 10, COLOUR_BOX, "reference frame in constant motion at velocity V."_cp437},
    {9, 10, COLOUR_HIGHLIGHT, "- You must enter To, v and x to find T and x'."_cp437},
};

// Three ways of reading meet here: the time uses the standard input, the velocity is asked again
// until it fits, and the displacement takes F1 as Enter. So F1 leaves the screen at the first
// prompt but goes on at the other two.
const solver::Prompt dilation_prompts[] = {
    {.row = 11,
     .col = 10,
     .label = "Enter proper time in (seconds)  :"_cp437,
     .unit = " s"_cp437,
     .variable = DILATION_PROPER_TIME},
    {.row = 12,
     .col = 10,
     .label = "Enter Velocity     (m/s)        :"_cp437,
     .unit = " m/s"_cp437,
     .variable = DILATION_VELOCITY,
     .read = read_dilation_velocity},
    {.row = 13,
     .col = 10,
     .label = "Enter X displacement in S Frame :"_cp437,
     .unit = " m"_cp437,
     .variable = DILATION_DISPLACEMENT,
     .read = read_with_help_as_enter},
};

// The time and the distance belong to one event seen from S', so either can be negative. For 1 s
// at x = 0 and 0.6c they are 1.25 s and -0.75 light seconds.
const solver::ResultLine dilation_lines[] = {
    {box_row, box_col, COLOUR_ERROR, velocity_out_of_range, "", LINE_BOX},
    {15, 10, COLOUR_BOX, "Gamma           :"_cp437, ""},
    {16, 10, COLOUR_BOX, "Speed Parameter :"_cp437, ""},
    {17, 10, COLOUR_BOX, "Time in S'      :"_cp437, " seconds"_cp437},
    {18, 10, COLOUR_BOX, "Distance in S'  :"_cp437, " meters"_cp437},
};
// The dilation formulas fill four lines in one run, so a short table would leave the last of them
// without a layout.
static_assert(std::size(dilation_lines) == DILATION_LINE_COUNT);

// ---- Relativistic Velocity Law -----------------------------------------------------

const solver::TextLine addition_description[] = {
    {6, 10, COLOUR_BOX, "Theory of addition of velocities in one direction"_cp437},
    {7, 10, COLOUR_BOX, "according to the theory of relativity. This gives"_cp437},
    {8, 10, COLOUR_BOX, "the speed of an object relative to Frame S at rest."_cp437},
};

// The sign gives the direction, and no speed limit is applied to either value. Entering c for one
// of them is valid and gives c again.
const solver::Prompt addition_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Enter velocity of the moving object (m/s)  : "_cp437,
     .unit = " m/s"_cp437,
     .variable = ADDITION_OBJECT_VELOCITY},
    {.row = 11,
     .col = 10,
     .label = "Enter velocity of object moving away (m/s) : "_cp437,
     .unit = " m/s"_cp437,
     .variable = ADDITION_AWAY_VELOCITY},
};

// There is no refusal line because the formulas refuse no speed. When the divisor is zero, the
// mark for it goes on this same line.
const solver::ResultLine addition_lines[] = {
    {13, 10, COLOUR_BOX, "Velocity relative to frame S at rest        :"_cp437, " m/s"_cp437},
};
// Holds the table to the single line that velocity_addition_formulas writes.
static_assert(std::size(addition_lines) == ADDITION_LINE_COUNT);

// ---- Relativistic Velocity for a 3d Frame --------------------------------------------

const solver::TextLine velocity_3d_description[] = {
    {6, 10, COLOUR_BOX, "This function calculates the relativistic velocity"_cp437},
    {7, 10, COLOUR_BOX, "in a 3d frame."_cp437},
    {8, 10, COLOUR_BOX, "Formulas: See display formulas."_cp437},
};

// Only the frame velocity is checked against c by the formulas; the three components of the object
// are taken as typed.
const solver::Prompt velocity_3d_prompts[] = {
    {.row = 10,
     .col = 10,
     .label = "Velocity of moving frame       (m/s)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = FRAME3D_FRAME_VELOCITY},
    {.row = 11,
     .col = 10,
     .label = "Velocity in x of moving object (m/s)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = FRAME3D_UX},
    {.row = 12,
     .col = 10,
     .label = "Velocity in y of moving object (m/s)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = FRAME3D_UY},
    {.row = 13,
     .col = 10,
     .label = "Velocity in z of moving object (m/s)  :"_cp437,
     .unit = " m/s"_cp437,
     .variable = FRAME3D_UZ},
};

// The transformed components are those seen from the moving frame S'.
const solver::ResultLine velocity_3d_lines[] = {
    {box_row, box_col, COLOUR_ERROR, value_out_of_range, "", LINE_BOX},
    {15, 10, COLOUR_BOX, "Velocity of object in x relative to S': "_cp437, " m/s"_cp437},
    {16, 10, COLOUR_BOX, "Velocity of object in y relative to S': "_cp437, " m/s"_cp437},
    {17, 10, COLOUR_BOX, "Velocity of object in z relative to S': "_cp437, " m/s"_cp437},
};
// A zero divisor marks the x line alone, so the entry for x has to stay at its enum position.
static_assert(std::size(velocity_3d_lines) == FRAME3D_LINE_COUNT);

// ---- Doppler Shift -------------------------------------------------------------------

const solver::TextLine doppler_description[] = {
    {5, 10, COLOUR_BOX, "The function calculates the doppler effect at"_cp437},
    {6, 10, COLOUR_BOX, "relativistic and classical speeds.  The Source"_cp437},
    {7, 10, COLOUR_BOX, "MOVING AWAY is entered as a '+' POSITIVE velocity"_cp437},
    {8, 10, COLOUR_BOX, "and source MOVING TOWARD the observer is entered"_cp437},
    {9, 10, COLOUR_BOX, "as a NEGATIVE velocity. Also ENTER the measured"_cp437},
    {10, 10, COLOUR_BOX, "frequency of the moving source."_cp437},
    {11, 10, COLOUR_BOX, "This function only considers a 1 dimensional component."_cp437},
    {12, 10, COLOUR_BOX, "It also calculates the transverse doppler effect."_cp437},
};

// The sign convention told to the user is the one built into the formula: a positive velocity
// raises the proper frequency above the measured one, and a negative velocity lowers it.
const solver::Prompt doppler_prompts[] = {
    {.row = 14,
     .col = 10,
     .label = "Enter Moving source velocity          (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = DOPPLER_VELOCITY},
    {.row = 15,
     .col = 10,
     .label = "Enter frequency measured in your frame (HZ) :"_cp437,
     .unit = " Hz"_cp437,
     .variable = DOPPLER_FREQUENCY},
};

// The second frequency is derived from the first: 200 Hz at 0.6c gives 200 * 0.8 = 160 Hz.
const solver::ResultLine doppler_lines[] = {
    {box_row, box_col, COLOUR_ERROR, velocity_out_of_range, "", LINE_BOX},
    {17, 10, COLOUR_BOX, "Proper Frequency of object : "_cp437, " Hz"_cp437},
    {18, 10, COLOUR_BOX, "Transverse Doppler Effect  : "_cp437, " Hz"_cp437},
};
// Both frequencies are written in the same run, after the box has been ruled out.
static_assert(std::size(doppler_lines) == DOPPLER_LINE_COUNT);

// ---- Relativistic Acceleration ---------------------------------------------------------

const solver::TextLine acceleration_description[] = {
    {5, 10, COLOUR_BOX, "An inertial reference frame is considered to have"_cp437},
    {6, 10, COLOUR_BOX, "constant velocity BUT the object we are considering"_cp437},
    {7, 10, COLOUR_BOX, "may be accelerating with reference to that frame."_cp437},
    {8, 10, COLOUR_BOX, "The acceleration of that moving object can be calculated."_cp437},
};

// The frame velocity is the one that is checked against c. The particle velocity matters only
// through its product with it, which must not equal c^2.
const solver::Prompt acceleration_prompts[] = {
    {.row = 12,
     .col = 10,
     .label = "Enter Velocity of moving reference frame (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = ACCEL_FRAME_VELOCITY},
    {.row = 13,
     .col = 10,
     .label = "Enter Velocity of particle               (m/s) :"_cp437,
     .unit = " m/s"_cp437,
     .variable = ACCEL_PARTICLE_VELOCITY},
    {.row = 14,
     .col = 10,
     .label = "Enter Accleration of particle           (m/s²) :"_cp437,
     .unit = " m/s²"_cp437,
     .variable = ACCEL_ACCELERATION},
};

// The acceleration line serves two outcomes, the value itself or the mark for a zero divisor; the
// box is kept for a frame faster than c.
const solver::ResultLine acceleration_lines[] = {
    {box_row, box_col, COLOUR_ERROR, velocity_out_of_range, "", LINE_BOX},
    {17, 10, COLOUR_BOX, "Relativistic Accleration   : "_cp437, " m/s²"_cp437},
};
// Fails to compile if an ACCEL_LINE value is added without its layout.
static_assert(std::size(acceleration_lines) == ACCEL_LINE_COUNT);

}  // namespace

// No screen has an information box, so F1 at an input leaves as it stands.

const solver::FormulaScreen kinetic_energy_screen{
    .description = kinetic_energy_description,
    .prompts = kinetic_energy_prompts,
    .help = solver::HELP_LEAVE,
    .hands_last_result = true,
    .compute = kinetic_energy_formulas,
    .results = kinetic_energy_lines,
};

// The prompts, compute function and result lines have to come from the same function: nothing in
// the types would stop a mix, and the enum indices would then point at the wrong slots and lines.
const solver::FormulaScreen relativistic_momentum_screen{
    .description = momentum_description,
    .prompts = momentum_prompts,
    .help = solver::HELP_LEAVE,
    .hands_last_result = true,
    .compute = relativistic_momentum_formulas,
    .results = momentum_lines,
};

// hands_last_result goes with the closing value that result() records, here gamma and not the
// speed parameter.
const solver::FormulaScreen lorentz_factor_screen{
    .description = lorentz_description,
    .prompts = lorentz_prompts,
    .help = solver::HELP_LEAVE,
    .hands_last_result = true,
    .compute = lorentz_factor_formulas,
    .results = lorentz_lines,
};

// The closing value is the relativistic mass, although gamma is worked out and shown before it.
const solver::FormulaScreen relativistic_mass_screen{
    .description = mass_description,
    .prompts = mass_prompts,
    .help = solver::HELP_LEAVE,
    .hands_last_result = true,
    .compute = relativistic_mass_formulas,
    .results = mass_lines,
};

// hands_last_result is not set here, nor on the addition, 3d frame, Doppler and acceleration
// screens, even though their formulas record a closing value too.
const solver::FormulaScreen time_dilation_screen{
    .description = dilation_description,
    .prompts = dilation_prompts,
    .help = solver::HELP_LEAVE,
    .compute = time_dilation_formulas,
    .results = dilation_lines,
};

const solver::FormulaScreen velocity_addition_screen{
    .description = addition_description,
    .prompts = addition_prompts,
    .help = solver::HELP_LEAVE,
    .compute = velocity_addition_formulas,
    .results = addition_lines,
};

const solver::FormulaScreen total_energy_screen{
    .description = total_energy_description,
    .prompts = total_energy_prompts,
    .help = solver::HELP_LEAVE,
    .hands_last_result = true,
    .compute = total_energy_formulas,
    .results = total_energy_lines,
};

// The only screen of the module that sets its own closing and the colour that goes with it; the
// others keep the defaults.
const solver::FormulaScreen velocity_3d_screen{
    .description = velocity_3d_description,
    .prompts = velocity_3d_prompts,
    .help = solver::HELP_LEAVE,
    .compute = velocity_3d_formulas,
    .results = velocity_3d_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
    .ask_colour = COLOUR_HIGHLIGHT,
};

const solver::FormulaScreen relativistic_doppler_screen{
    .description = doppler_description,
    .prompts = doppler_prompts,
    .help = solver::HELP_LEAVE,
    .compute = relativistic_doppler_formulas,
    .results = doppler_lines,
};

const solver::FormulaScreen relativistic_acceleration_screen{
    .description = acceleration_description,
    .prompts = acceleration_prompts,
    .help = solver::HELP_LEAVE,
    .compute = relativistic_acceleration_formulas,
    .results = acceleration_lines,
};

// The menu table needs functions without arguments, so each wrapper binds one screen to the shared
// runner and keeps no state of its own.
void solve_relativistic_kinetic_energy() { solver::run_formula_screen(kinetic_energy_screen); }
void solve_relativistic_momentum() { solver::run_formula_screen(relativistic_momentum_screen); }
void solve_lorentz_factor() { solver::run_formula_screen(lorentz_factor_screen); }
void solve_relativistic_mass() { solver::run_formula_screen(relativistic_mass_screen); }
void solve_time_dilation() { solver::run_formula_screen(time_dilation_screen); }
void solve_velocity_addition() { solver::run_formula_screen(velocity_addition_screen); }
void solve_total_energy() { solver::run_formula_screen(total_energy_screen); }
void solve_velocity_3d_frame() { solver::run_formula_screen(velocity_3d_screen); }
void solve_relativistic_doppler() { solver::run_formula_screen(relativistic_doppler_screen); }
void solve_relativistic_acceleration() {
    solver::run_formula_screen(relativistic_acceleration_screen);
}

}  // namespace veltrane
