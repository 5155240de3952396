/*
 * Converts a typed quantity between units and can put a number in a register. Tables drive the
 * work: a CONVERT row of conversions pairs the unit entered with the lines to print, and utility
 * gives the solver those rows, the screen positions and the functions to call back.
 * run_conversion_utility runs the whole menu, while run_conversion goes straight to one row with
 * the same settings. The two functions that store a number both ask for it on the message row and
 * clear their prompt before going on.
 */
#include "circlet/screens/conversion.h"

#include "circlet/circlet.h"
#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace circlet {

using namespace pc::literals;
using namespace screenlib;
using namespace solver::units;
using solver::Unit;
using enum solver::ConversionAction;
using enum solver::ConversionOutput;
using enum solver::LineForm;

// Shared with the solver through utility.choice, so it must outlive the menu loop;
// run_conversion_utility sets it back to 0 afterwards.
int16_t conversion_choice = 0;

namespace {

// The two volume items convert litres and gallons into each other alone, and
// are worked in litres, so the gallon is 3.785411784 litres to the last digit.
constexpr Unit litres{1.0};
// The size of one gallon in litres: 10 gallons are 37.85411784 litres, and 10 litres are 10 /
// 3.785411784, about 2.642 gallons.
constexpr Unit us_gallons{3.785411784};

// ---- The lines of each conversion ------------------------------------------------------

const ConversionLine velocity_lines[] = {
    {&metres_per_second, " m/sec"},  {&km_per_second, " km/sec"},   {&km_per_hour, " km/hour"},
    {&inches_per_second, " in/sec"}, {&feet_per_second, " ft/sec"}, {&feet_per_minute, " ft/min"},
    {&miles_per_hour, " mi/hr"},
};

// Four conversions share this list (feet, meters, miles and inches), so a line changed here
// changes on all four screens.
const ConversionLine length_lines[] = {
    {&centimetre, " cm"},      {&metre, " meters"},     {&kilometre, " kilometers"},
    {&inch_length, " inches"}, {&foot_length, " feet"}, {&mile_length, " miles"},
    {&yard, " yards"},
};

// Each temperature list leaves out the scale that was entered. With LINE_OWN the text is a whole
// printf format for one double, not just a unit put after the number, so it must keep exactly one
// conversion for a double.
const ConversionLine kelvin_lines[] = {
    {&fahrenheit, "%.3lf °F"_cp437, LINE_OWN},
    {&celsius, "%.3lf °C"_cp437, LINE_OWN},
};
const ConversionLine celsius_lines[] = {
    {&fahrenheit, "%.3lf °F"_cp437, LINE_OWN},
    {&kelvin, "%.3lf °K"_cp437, LINE_OWN},
};
const ConversionLine fahrenheit_lines[] = {
    {&celsius, "%.3lf °C"_cp437, LINE_OWN},
    {&kelvin, "%.3lf °K"_cp437, LINE_OWN},
};

// Exponent form is used where one joule gives a very small or very large number: it is about
// 0.00095 Btu, which three fixed decimals would round to 0.001, and about 6.2e18 eV.
const ConversionLine energy_lines[] = {
    {&btu, "%.3e Btu", LINE_OWN},
    {&erg, "%.3e erg", LINE_OWN},
    {&foot_pound, "%.3lf foot-pound", LINE_OWN},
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

// From here on each list holds a single labelled line. The conversions that use these lists are
// the ones marked OUTPUT_SAVE, since a register takes one number.
const ConversionLine in_degrees[] = {{&degree, " degrees", LINE_RESULT, "Degrees    :"}};
const ConversionLine in_radians[] = {{&radian, " radians", LINE_RESULT, "Radians    :"}};
const ConversionLine in_kilograms[] = {{&kilogram, " Kg", LINE_RESULT, "Mass     :"}};
const ConversionLine in_slugs[] = {{&slug, " slugs", LINE_RESULT, "Mass     :"}};
const ConversionLine in_gallons[] = {
    {&us_gallons, " gallons", LINE_RESULT, "Gallons                :"}};
const ConversionLine in_litres[] = {{&litres, " liters", LINE_RESULT, "Liters                  :"}};
const ConversionLine in_angstroms[] = {{&angstrom, "", LINE_RESULT, "Distance in Angstroms  :"}};
const ConversionLine in_inches[] = {
    {&inch_length, " inches", LINE_RESULT, "Distance in inches     :"}};
const ConversionLine pounds_in_slugs[] = {{&slug, " slugs", LINE_RESULT, "Mass    :"}};
const ConversionLine slugs_in_pounds[] = {{&pound, " lbs", LINE_RESULT, "Weight  :"}};

// ---- Screen layout ---------------------------------------------------------------------

constexpr int input_col = 5;
// The block's clear runs to the work area's edge, so the widest result line
// (a negative value at seven digits in kilometers) goes with it.
constexpr int block_right = 78;
// Just below rows 14 to 20, which utility names for clearing, so a result shown here needs the
// clear at the end of show_conversion_result.
constexpr int result_row = 21;
constexpr int message_row = 23;
constexpr int message_col = 14;

// These 50 characters, written from column 14, end at column 63; the entry field of
// show_conversion_result starts at 64. A longer prompt needs that column moved too.
const char* const save_prompt = "Register Number to save to - 'enter' to not save :"_cp437;
const char* const number_prompt = "Enter number :"_cp437;
const char* const message_label = "MESSAGES ->"_cp437;

// Starts at message_col so that the label stays: its 11 characters, written from column 2, end at
// column 12.
void clear_message() { clear_window(message_row, message_col, message_row, 78); }

// Wraps the calculator for the menu, because the label it overwrites is not redrawn by
// clear_message, which leaves columns 1 to 13 alone.
void run_tallyvox_here() {
    run_circlet_tallyvox();
    // The calculator's label took the start of the message row.
    clear_window(message_row, 1, message_row, message_col - 1);
    write_text(message_row, 2, text_colour, message_label);
}

}  // namespace

// One row for each menu item: menu text, action, screen title, prompt, unit entered, result lines
// and, where wanted, OUTPUT_SAVE. The last three rows carry only an action, so their other fields
// keep their defaults. CONVERSION_COUNT must match the number of rows: with too few, the array
// would end in empty items without a compile error.
const Conversion conversions[CONVERSION_COUNT] = {
    {"Velocity in Feet/S "_cp437, CONVERT, "▀ Convert Feet/sec ▀"_cp437, "Enter Feet/sec   :"_cp437,
     &feet_per_second, velocity_lines},
    {"Distance in Feet"_cp437, CONVERT, "▀ Convert Feet ▀"_cp437, "Enter distance in Feet :"_cp437,
     &foot_length, length_lines},
    {"Velocity in m/s"_cp437, CONVERT, "▀ Convert Meters/sec ▀"_cp437, "Enter Meters/sec   :"_cp437,
     &metres_per_second, velocity_lines},
    {"Distance in Meters"_cp437, CONVERT, "▀ Convert Meters ▀"_cp437,
     "Enter Distance in Meters :"_cp437, &metre, length_lines},
    {"Velocity in Miles/Hr"_cp437, CONVERT, "▀ Convert Miles/Hour ▀"_cp437,
     "Enter Miles per Hour     :"_cp437, &miles_per_hour, velocity_lines},
    {"Distance in Miles"_cp437, CONVERT, "▀ Convert Miles ▀"_cp437, "Enter Miles     :"_cp437,
     &mile_length, length_lines},
    {"Velocity in Km/Hr"_cp437, CONVERT, "▀ Convert Kilometers/Hour ▀"_cp437, "Enter Km/Hr :"_cp437,
     &km_per_hour, velocity_lines},
    {"Distance in Inches"_cp437, CONVERT, "▀ Convert Inches ▀"_cp437, "Enter inches  :"_cp437,
     &inch_length, length_lines},
    {"Radian to Degree"_cp437, CONVERT, "▀ Radians to Degrees ▀"_cp437,
     "Enter angle (in radians)  :"_cp437, &radian, in_degrees, OUTPUT_SAVE},
    {"Degree to Radian"_cp437, CONVERT, "▀ Degrees to Radians ▀"_cp437,
     "Enter angle (in degrees)  :"_cp437, &degree, in_radians, OUTPUT_SAVE},
    {"Slug to Kilogram"_cp437, CONVERT, "▀ Slugs to Kilograms ▀"_cp437,
     "Enter mass in slugs :"_cp437, &slug, in_kilograms, OUTPUT_SAVE},
    {"Kilogram to Slug"_cp437, CONVERT, "▀ Kilograms to Slugs ▀"_cp437,
     "Enter mass in kg   :"_cp437, &kilogram, in_slugs, OUTPUT_SAVE},
    {"Liter to Gallon"_cp437, CONVERT, "▀ Liters to Gallons ▀"_cp437,
     "Enter volume in liters :"_cp437, &litres, in_gallons, OUTPUT_SAVE},
    {"Gallon to Liter"_cp437, CONVERT, "▀ Gallons to Liters ▀"_cp437,
     "Enter volume in gallons :"_cp437, &us_gallons, in_litres, OUTPUT_SAVE},
    {"Convert Kelvin"_cp437, CONVERT, "▀ Convert Kelvin ▀"_cp437,
     "Enter temperature in Kelvin :"_cp437, &kelvin, kelvin_lines},
    {"Convert Celsius"_cp437, CONVERT, "▀ Convert Celsius ▀"_cp437,
     "Enter temperature in Celsius :"_cp437, &celsius, celsius_lines},
    {"Convert Farenheit"_cp437, CONVERT, "▀ Convert Farenheit ▀"_cp437,
     "Enter temperature in Farenheit :"_cp437, &fahrenheit, fahrenheit_lines},
    {"Inches to Angstroms"_cp437, CONVERT, "▀ Inches to Angstroms ▀"_cp437,
     "Enter distance in inches  :"_cp437, &inch_length, in_angstroms, OUTPUT_SAVE},
    {"Angstroms to Inches"_cp437, CONVERT, "▀ Angstroms to Inches ▀"_cp437,
     "Enter distance in angstroms :"_cp437, &angstrom, in_inches, OUTPUT_SAVE},
    {"Pounds to Slug"_cp437, CONVERT, "▀ Lb to Slug ▀"_cp437, "Enter weight in lbs :"_cp437, &pound,
     pounds_in_slugs, OUTPUT_SAVE},
    {"Slug to Pounds"_cp437, CONVERT, "▀ Slug to Lb ▀"_cp437, "Enter mass in slugs :"_cp437, &slug,
     slugs_in_pounds, OUTPUT_SAVE},
    {"Convert Joules"_cp437, CONVERT, "▀ Convert Joules ▀"_cp437, "Enter energy in Joules :"_cp437,
     &joule, energy_lines},
    {"Convert Atmosphere"_cp437, CONVERT, "▀ Convert Atmosphere ▀"_cp437, "Enter atms :"_cp437,
     &atmosphere, pressure_lines},
    {"Load number in reg"_cp437, STORE_NUMBER},
    {"Tallyvox"_cp437, RUN_TALLYVOX},
    {"Return to main menu"_cp437, LEAVE_UTILITY},
};

namespace {

// The cleared area and the result area are the same rectangle, and the block starts at its top
// left corner. Move them together, or old result lines can stay on the screen. The designated
// fields must also keep the order in which solver::Converter declares them.
const solver::Converter utility{
    .conversions = conversions,
    .menu = {3, 3},
    .menu_columns = 2,
    .menu_title = " Conversion Utility "_cp437,
    .choice = &conversion_choice,
    .draw_screen = draw_register_list_fixed,
    .store_number = load_register_value,
    .run_tallyvox = run_tallyvox_here,
    .input_row = 19,
    .esc_clears_work_area = true,
    .pick_register = pick_register_fixed,
    .cleared_after_input = {14, 52, 20, block_right},
    .result_area = {14, 52, 20, block_right},
    .block = {14, 52},
    .block_right = block_right,
    .result_colour = solver::COLOUR_BOX,
    .fit = solver::FIT_EXPONENT,
    .offer_save = show_conversion_result,
};

}  // namespace

// Takes the fitting rule from utility, so the text follows the same rule as the screen when a
// number is too wide for the given width.
std::string conversion_line_text(const Conversion& c, const ConversionLine& line, double v,
                                 int width) {
    return solver::conversion_text(c, line, v, width, utility.fit);
}

void run_conversion(const Conversion& c) { solver::run_conversion(utility, c); }

// Shows a single result and offers to store it. The text is fitted to 78 - 5 + 1 = 74 columns,
// from input_col to block_right inclusive.
void show_conversion_result(const char* label, const char* unit, double value) {
    write_text(result_row, input_col, box_colour,
               solver::fitted_result(label, value, unit, block_right - input_col + 1, utility.fit)
                   .c_str());
    clear_message();
    write_text(message_row, message_col, text_colour, save_prompt);
    int16_t n = 0;
    // Enter and Esc alike take what was typed; an empty field is 0, not saved.
    edit_int(message_row, 64, text_colour, 2, &n);
    // The prompt has to go first: the confirmation for register 5 is 29 characters long and would
    // leave the end of the 50-character prompt behind it.
    clear_message();
    // Confirms only when store_register reports success, so a number it turns down ends without a
    // message.
    if (solver::store_register(n, value)) {
        write_text(message_row, message_col, box_colour,
                   format("Number stored in register #%d.", n).c_str());
    }
    clear_work_area(0);
}

// Reads the number first and asks for the register second. store_register's answer is not used
// here, so no confirmation is printed, unlike in show_conversion_result.
void load_register_value() {
    show_message(number_prompt, text_colour, 0);
    double v = 0.0;
    int r = edit_real(message_row, 28, box_colour, &v);
    // Nothing waits for a number any more, so the prompt goes either way.
    clear_message();
    // Esc leaves before the picker opens, so no register is touched.
    if (r == INPUT_ESC) return;
    int n = pick_register_fixed();
    solver::store_register(n, v);
}

// Clears the work area on both sides of the menu loop, so neither the caller's screen nor the last
// conversion shows through. The choice is reset after the loop, not inside it, so the next visit
// starts from 0 as the first one did.
void run_conversion_utility() {
    clear_work_area(0);
    solver::run_converter(utility);
    conversion_choice = 0;
    clear_work_area(0);
}

}  // namespace circlet
