/*
 * Builds a screen on which a value entered in one unit is listed in the other units of its
 * quantity. The items are data: a conversion entry names its source unit and one of the line
 * arrays, so items for the same quantity share an array. The converter engine gets this table
 * together with the menu layout, the screen positions and the callbacks for storing a number and
 * opening the calculator. Control enters at run_conversion_utility_ii and stays in the engine
 * until the user leaves, while the menu position lives outside it in conversion_menu_choice.
 */
#include "veltrane/modules/conversion/conversion.h"

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tallyvox.h"

namespace veltrane {

using namespace pc::literals;
using namespace solver::units;
using solver::Conversion;
using solver::ConversionLine;
using enum solver::ConversionAction;
using enum solver::ConversionOutput;
using enum solver::LineForm;

int16_t conversion_menu_choice = 0;

namespace {

// ---- The lines of each quantity -------------------------------------------------------

const ConversionLine velocity_lines[] = {
    {&km_per_hour, " km/hr"},      {&km_per_second, " km/s"},   {&metres_per_second, " m/s"},
    {&cm_per_second, " cm/s"},     {&feet_per_second, " ft/s"}, {&inches_per_second, " in/s"},
    {&feet_per_minute, " ft/min"}, {&miles_per_hour, " mi/hr"}, {&miles_per_minute, " mi/min"},
};

// Nine lines fill the result area exactly, which spans rows 13 to 21; a tenth would need a new
// screen layout.
const ConversionLine length_lines[] = {
    {&centimetre, " cm"},  {&metre, " m"},        {&kilometre, " km"},
    {&inch_length, " in"}, {&mile_length, " mi"}, {&foot_length, " ft"},
    {&yard, " yd"},        {&angstrom, " ang"},   {&parsec, " parsec"},
};
// An extra line for the Angstrom item, printed beside its title while length_lines fills the
// result block. The unit is empty because the label already names it: 1e10 angstroms gives
// "Inches: 39.370".
const ConversionLine angstrom_in_inches{&inch_length, "", LINE_RESULT, "Inches:"};

// With LINE_OWN the string is a complete printf format holding both the notation and the unit, so
// it must consume exactly one double. 10000 m² comes out as "1.000e+000 hectare".
const ConversionLine area_lines[] = {
    {&square_centimetre, "%.3e cm²"_cp437, LINE_OWN}, {&square_foot, "%.3e ft²"_cp437, LINE_OWN},
    {&square_inch, "%.3e in²"_cp437, LINE_OWN},       {&square_metre, "%.3e m²"_cp437, LINE_OWN},
    {&square_mile, "%.3e miles²"_cp437, LINE_OWN},    {&acre, "%.3e acres"_cp437, LINE_OWN},
    {&hectare, "%.3e hectare"_cp437, LINE_OWN},
};

const ConversionLine volume_lines[] = {
    {&cubic_metre, "%.3e m^3", LINE_OWN},   {&cubic_centimetre, "%.3e cm^3", LINE_OWN},
    {&litre, "%.3e Liters", LINE_OWN},      {&cubic_foot, "%.3e ft^3", LINE_OWN},
    {&cubic_inch, "%.3e in^3", LINE_OWN},   {&gallon, "%.3e US Gal", LINE_OWN},
    {&quart, "%.3e Quart", LINE_OWN},       {&pint, "%.3e Pint", LINE_OWN},
    {&fluid_ounce, "%.3e Ounce", LINE_OWN},
};

// The joule has no line here, so the one item that uses this array does not echo its input. The
// notation is chosen for each unit: one joule gives 0.738 ft-lb beside 1.000e+007 erg.
const ConversionLine energy_lines[] = {
    {&btu, "%.3e Btu", LINE_OWN},
    {&erg, "%.3e erg", LINE_OWN},
    {&foot_pound, "%.3lf ft-lb", LINE_OWN},
    {&calorie, "%.3lf cal", LINE_OWN},
    {&kilowatt_hour, "%.3e kW·hr"_cp437, LINE_OWN},
    {&electron_volt_unit, "%.3e eV", LINE_OWN},
    {&mega_electron_volt, "%.3e MeV", LINE_OWN},
};

const ConversionLine pressure_lines[] = {
    {&dyne_per_cm2, "%.3e dyne/cm²"_cp437, LINE_OWN},
    {&inch_of_water, "%.3e in of H2O", LINE_OWN},
    {&cm_of_mercury, "%.3lf cm Hg", LINE_OWN},
    {&pascal, "%.3e PASCALs", LINE_OWN},
    {&pound_per_in2, "%.3lf lb/in²"_cp437, LINE_OWN},
    {&pound_per_ft2, "%.3e lb/ft²"_cp437, LINE_OWN},
};

const ConversionLine force_lines[] = {
    {&pound_weight, "%.3e Pounds", LINE_OWN},
    {&newton, "%.3e Newtons", LINE_OWN},
    {&dyne, "%.3e Dynes", LINE_OWN},
};

// These scales differ by an offset as well as a factor, so zero is a meaningful input: 0 K must
// give -459.670 °F.
const ConversionLine temperature_lines[] = {
    {&fahrenheit, "%.3lf °F"_cp437, LINE_OWN},
    {&celsius, "%.3lf °C"_cp437, LINE_OWN},
    {&kelvin, "%.3lf °K"_cp437, LINE_OWN},
};

// A LINE_RESULT line is built from label, value and unit, so an input of pi radians reads
// "Degrees: 180.000 °".
const ConversionLine in_degrees[] = {{&degree, " °"_cp437, LINE_RESULT, "Degrees:"}};
const ConversionLine in_radians[] = {{&radian, " rads", LINE_RESULT, "Radians:"}};
const ConversionLine in_kilograms[] = {{&kilogram, " Kg", LINE_RESULT, "Mass:"}};
const ConversionLine in_slugs[] = {{&slug, " slugs", LINE_RESULT, "Mass:"}};
const ConversionLine in_pounds[] = {{&pound, " lbs", LINE_RESULT, "Weight:"}};

// ---- Screen layout ---------------------------------------------------------------------

constexpr int white = 15;  // the save prompt's own colours, not the configured ones
constexpr int light_grey = 7;

const char* const utility_title = " π CONVERSION UTILITY II π "_cp437;
const char* const utility_footer = " Veltrane (tm) "_cp437;
const char* const save_prompt = "Enter number :"_cp437;

// The engine calls this to paint the background. The title and footer come after the frame because
// they sit on its top and bottom rows, 0 and 24, and would be overwritten by it.
void draw_utility() {
    solver::draw_register_list(2, 53);
    screenlib::draw_frame(0, 0, screenlib::box_colour, 23, 78, screenlib::FRAME_BLOCK, 0);
    screenlib::write_centred_on_page(0, screenlib::box_colour, 0, utility_title);
    screenlib::write_centred_on_page(24, screenlib::text_colour, 0, utility_footer);
}

// The calculator takes the whole screen, so nothing of the utility may remain around it.
// Repainting afterwards is left to the engine, through draw_screen.
void run_tallyvox_alone() {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    solver::run_tallyvox();
    // Nothing of the calculator may stand beside the redrawn utility.
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
}

}  // namespace

// Position decides an item's number and its place in the menu. With three columns, item n stands
// in row (n-1)/3 and column (n-1)%3, so the Angstrom item, number 17, is in row 5, column 1,
// counting from zero. Inserting an entry shifts all later ones. A list longer than
// CONVERSION_COUNT fails to compile, but a shorter one leaves empty entries at the end. The last
// three have no source unit or lines, as their actions convert nothing.
const Conversion conversions[CONVERSION_COUNT] = {
    {"Velocity mi/hr"_cp437, CONVERT, "▀ Convert Miles/Hour ▀"_cp437,
     "Enter Miles per Hour     :"_cp437, &miles_per_hour, velocity_lines},
    {"Length miles"_cp437, CONVERT, "▀ Convert Miles ▀"_cp437, "Enter length in Miles :"_cp437,
     &mile_length, length_lines},
    {"Area sq meter"_cp437, CONVERT, "▀ Convert Square Meters ▀"_cp437, "Enter m² :"_cp437,
     &square_metre, area_lines},

    {"Velocity ft/s"_cp437, CONVERT, "▀ Convert Feet/sec ▀"_cp437, "Enter Feet/sec   :"_cp437,
     &feet_per_second, velocity_lines},
    {"Length feet"_cp437, CONVERT, "▀ Convert Feet ▀"_cp437, "Enter length in Feet :"_cp437,
     &foot_length, length_lines},
    {"Area sq foot"_cp437, CONVERT, "▀ Convert Square Feet ▀"_cp437, "Enter ft² :"_cp437,
     &square_foot, area_lines},

    {"Velocity m/s"_cp437, CONVERT, "▀ Convert m/sec ▀"_cp437, "Enter meters/sec   :"_cp437,
     &metres_per_second, velocity_lines},
    {"Length meters"_cp437, CONVERT, "▀ Convert Meters ▀"_cp437, "Enter length in Meters :"_cp437,
     &metre, length_lines},
    {"Area sq cm"_cp437, CONVERT, "▀ Convert Square cm ▀"_cp437, "Enter cm² :"_cp437,
     &square_centimetre, area_lines},

    {"Velocity km/hr"_cp437, CONVERT, "▀ Convert Kilometers/Hour ▀"_cp437, "Enter Km/Hr :"_cp437,
     &km_per_hour, velocity_lines},
    {"Length inches"_cp437, CONVERT, "▀ Convert Inches ▀"_cp437, "Enter inches  :"_cp437,
     &inch_length, length_lines},
    {"Area sq inch"_cp437, CONVERT, "▀ Convert Square Inches ▀"_cp437, "Enter in² :"_cp437,
     &square_inch, area_lines},

    {"Velocity cm/s"_cp437, CONVERT, "▀ Convert cm/sec ▀"_cp437, "Enter cm/sec   :"_cp437,
     &cm_per_second, velocity_lines},
    {"Length km"_cp437, CONVERT, "▀ Convert Kilometers ▀"_cp437, "Enter length in km :"_cp437,
     &kilometre, length_lines},
    {"Area sq mile"_cp437, CONVERT, "▀ Convert Square Miles ▀"_cp437, "Enter sq miles :"_cp437,
     &square_mile, area_lines},

    {"Vol Cubic meter"_cp437, CONVERT, "▀ Convert Cubic Meters ▀"_cp437, "Enter m^3 :"_cp437,
     &cubic_metre, volume_lines},
    {"Length Angstrom"_cp437, CONVERT, "▀ Angstroms to Inches ▀"_cp437,
     "Enter length in angstroms :"_cp437, &angstrom, length_lines, OUTPUT_BLOCK,
     &angstrom_in_inches},
    {"Joules"_cp437, CONVERT, "▀ Convert Joules ▀"_cp437, "Enter energy in Joules :"_cp437, &joule,
     energy_lines},

    {"Vol Cubic cm"_cp437, CONVERT, "▀ Convert Cubic Centimeters ▀"_cp437, "Enter cm^3 :"_cp437,
     &cubic_centimetre, volume_lines},
    {"Radian to Deg"_cp437, CONVERT, "▀ Radians to Degrees ▀"_cp437,
     "Enter angle (in radians)  :"_cp437, &radian, in_degrees},
    {"Degree to Rad"_cp437, CONVERT, "▀ Degrees to Radians ▀"_cp437,
     "Enter angle (in degrees)  :"_cp437, &degree, in_radians},

    {"Vol Liter"_cp437, CONVERT, "▀ Convert Liter ▀"_cp437, "Enter Liters :"_cp437, &litre,
     volume_lines},
    {"Slug - Kg"_cp437, CONVERT, "▀ Slugs to Kilograms ▀"_cp437, "Enter mass in slugs :"_cp437,
     &slug, in_kilograms},
    {"Kg     - Slug"_cp437, CONVERT, "▀ Kilograms to Slugs ▀"_cp437, "Enter mass in kg   :"_cp437,
     &kilogram, in_slugs},

    {"Vol Cubic Foot"_cp437, CONVERT, "▀ Convert Cubic Feet ▀"_cp437, "Enter ft^3 :"_cp437,
     &cubic_foot, volume_lines},
    {"Slug - Pounds"_cp437, CONVERT, "▀ Slug to Lb ▀"_cp437, "Enter mass in slugs :"_cp437, &slug,
     in_pounds},
    {"Pounds - Slug"_cp437, CONVERT, "▀ Lb to Slug ▀"_cp437, "Enter weight in lbs :"_cp437, &pound,
     in_slugs},

    {"Vol Cubic Inch"_cp437, CONVERT, "▀ Convert Cubic Inches ▀"_cp437, "Enter in^3 :"_cp437,
     &cubic_inch, volume_lines},
    {"Temp Kelvin"_cp437, CONVERT, "▀ Convert Kelvin ▀"_cp437,
     "Enter temperature in Kelvin :"_cp437, &kelvin, temperature_lines},
    {"Temp Celsius"_cp437, CONVERT, "▀ Convert Celsius ▀"_cp437,
     "Enter temperature in Celsius :"_cp437, &celsius, temperature_lines},

    {"Vol US Gallon"_cp437, CONVERT, "▀ Convert Gallon ▀"_cp437, "Enter Gallons :"_cp437, &gallon,
     volume_lines},
    {"Temp Farenheit"_cp437, CONVERT, "▀ Convert Farenheit ▀"_cp437,
     "Enter temperature in Farenheit :"_cp437, &fahrenheit, temperature_lines},
    {"Atmosphere"_cp437, CONVERT, "▀ Convert Atmosphere ▀"_cp437, "Enter atms :"_cp437, &atmosphere,
     pressure_lines},

    {"Force-Newton"_cp437, CONVERT, "▀ Convert Newtons ▀"_cp437, "Enter Newtons :"_cp437, &newton,
     force_lines},
    {"Force Dyne"_cp437, CONVERT, "▀ Convert Dynes ▀"_cp437, "Enter Dynes :"_cp437, &dyne,
     force_lines},
    {"Force- Pound"_cp437, CONVERT, "▀ Convert Pounds ▀"_cp437, "Enter Pounds :"_cp437,
     &pound_weight, force_lines},

    {"SAVE TO REG"_cp437, STORE_NUMBER},
    {"Tallyvox"_cp437, RUN_TALLYVOX},
    {"Goto Main Menu"_cp437, LEAVE_UTILITY},
};

namespace {

// Ties the table to the screen. The three menu columns must agree with the row-major order of
// conversions. The area cleared after an input reaches two rows further down than result_area, to
// row 23, so that it also takes away the register hint at row 23, column 56. The register picker
// opens at the same place as in save_number_to_register.
const solver::Converter utility{
    .conversions = conversions,
    .menu = {1, 1},
    .menu_columns = 3,
    .menu_title = " = SELECT = "_cp437,
    .choice = &conversion_menu_choice,
    .draw_screen = draw_utility,
    .store_number = save_number_to_register,
    .run_tallyvox = run_tallyvox_alone,
    .input_row = 21,
    .zero_hint = "Zero Gets Register"_cp437,
    .hint = {23, 56},
    .pick_register = [] { return solver::pick_register(1, 41); },
    .cleared_after_input = {13, 54, 23, 77},  // the results and the hint
    .result_area = {13, 54, 21, 77},
    .block = {13, 55},
    .block_right = 77,
    .result_colour = solver::COLOUR_TEXT,
    .fit = solver::FIT_CLIP,
};

}  // namespace

// Runs as the engine's callback for SAVE TO REG. The number is read first and the register chosen
// second, so that Esc while typing ends the action before the bank is touched.
void save_number_to_register() {
    screenlib::write_text(23, 50, white, save_prompt);
    double v = 0.0;
    // Esc returns with the prompt and the typed digits still standing on row 23.
    if (screenlib::edit_real(23, 65, light_grey, &v) == screenlib::INPUT_ESC) return;
    screenlib::clear_window(23, 14, 23, 78);
    int n = solver::pick_register(1, 41);
    solver::store_register(n, v);
}

// Clears before the engine draws, since the utility does not paint over everything the caller may
// have left. The last clearing takes the utility's own contents away and hands back an empty work
// area.
void run_conversion_utility_ii() {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    solver::run_converter(utility);
    screenlib::clear_work_area(0);
}

}  // namespace veltrane
