#include "circlet/screens/conversion.h"

#include <cstring>
#include <string_view>

#include "circlet/circlet.h"
#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"

namespace circlet {

using namespace pc::literals;
using namespace screenlib;

int16_t conversion_choice = 0;

namespace {

// ---- Units, by the definitions that make them exact --------------------------------

constexpr double pi = 3.14159265359;
constexpr double foot = 0.3048;
constexpr double inch = 0.0254;
constexpr double mile = 1609.344;
constexpr double pound_mass = 0.45359237;
constexpr double standard_gravity = 9.80665;
constexpr double pound_force = pound_mass * standard_gravity;
constexpr double electron_volt = 1.602176634e-19;
constexpr double water_density = 1000.0;    // the conventional inch of water
constexpr double mercury_density = 13595.1;  // the conventional centimetre of mercury

// Velocity, in m/s.
constexpr Unit metres_per_second{1.0};
constexpr Unit km_per_second{1000.0};
constexpr Unit km_per_hour{1000.0 / 3600.0};
constexpr Unit inches_per_second{inch};
constexpr Unit feet_per_second{foot};
constexpr Unit feet_per_minute{foot / 60.0};
constexpr Unit miles_per_hour{mile / 3600.0};

// Length, in metres.
constexpr Unit centimetre{0.01};
constexpr Unit metre{1.0};
constexpr Unit kilometre{1000.0};
constexpr Unit inch_length{inch};
constexpr Unit foot_length{foot};
constexpr Unit mile_length{mile};
constexpr Unit yard{3 * foot};
constexpr Unit angstrom{1e-10};

// Angle, in radians.
constexpr Unit radian{1.0};
constexpr Unit degree{pi / 180.0};

// Mass, in kilograms; a pound weighs a pound-force, so it is a pound of mass.
constexpr Unit kilogram{1.0};
constexpr Unit slug{pound_force / foot};
constexpr Unit pound{pound_mass};

// Volume, in litres.
constexpr Unit litre{1.0};
constexpr Unit gallon{3.785411784};

// Temperature, in kelvins.
constexpr Unit kelvin{1.0, 0.0};
constexpr Unit celsius{1.0, -273.15};
constexpr Unit fahrenheit{5.0 / 9.0, -459.67};

// Energy, in joules.  Btu and calorie have more than one definition; these
// are the values the system has always used.
constexpr Unit joule{1.0};
constexpr Unit btu{1055.0};
constexpr Unit erg{1e-7};
constexpr Unit foot_pound{foot * pound_force};
constexpr Unit calorie{4.186};
constexpr Unit kilowatt_hour{3.6e6};
constexpr Unit electron_volt_unit{electron_volt};
constexpr Unit mega_electron_volt{1e6 * electron_volt};

// Pressure, in pascals.
constexpr Unit atmosphere{101325.0};
constexpr Unit dyne_per_cm2{0.1};
constexpr Unit inch_of_water{inch * water_density * standard_gravity};
constexpr Unit cm_of_mercury{0.01 * mercury_density * standard_gravity};
constexpr Unit pascal{1.0};
constexpr Unit pound_per_in2{pound_force / (inch * inch)};
constexpr Unit pound_per_ft2{pound_force / (foot * foot)};

// ---- The lines of each conversion ------------------------------------------------------

const ConversionLine velocity_lines[] = {
    {&metres_per_second, " m/sec"}, {&km_per_second, " km/sec"},  {&km_per_hour, " km/hour"},
    {&inches_per_second, " in/sec"}, {&feet_per_second, " ft/sec"}, {&feet_per_minute, " ft/min"},
    {&miles_per_hour, " mi/hr"},
};

const ConversionLine length_lines[] = {
    {&centimetre, " cm"},  {&metre, " meters"},      {&kilometre, " kilometers"},
    {&inch_length, " inches"}, {&foot_length, " feet"}, {&mile_length, " miles"},
    {&yard, " yards"},
};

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

const ConversionLine in_degrees[] = {{&degree, " degrees", LINE_RESULT, "Degrees    :"}};
const ConversionLine in_radians[] = {{&radian, " radians", LINE_RESULT, "Radians    :"}};
const ConversionLine in_kilograms[] = {{&kilogram, " Kg", LINE_RESULT, "Mass     :"}};
const ConversionLine in_slugs[] = {{&slug, " slugs", LINE_RESULT, "Mass     :"}};
const ConversionLine in_gallons[] = {{&gallon, " gallons", LINE_RESULT,
                                      "Gallons                :"}};
const ConversionLine in_litres[] = {{&litre, " liters", LINE_RESULT,
                                     "Liters                  :"}};
const ConversionLine in_angstroms[] = {{&angstrom, "", LINE_RESULT,
                                        "Distance in Angstroms  :"}};
const ConversionLine in_inches[] = {{&inch_length, " inches", LINE_RESULT,
                                     "Distance in inches     :"}};
const ConversionLine pounds_in_slugs[] = {{&slug, " slugs", LINE_RESULT, "Mass    :"}};
const ConversionLine slugs_in_pounds[] = {{&pound, " lbs", LINE_RESULT, "Weight  :"}};

// ---- Screen layout ---------------------------------------------------------------------

constexpr int input_col = 5;
constexpr int input_right = 50;
constexpr int block_row = 14;
constexpr int block_col = 52;
// The block's clear runs to the work area's edge, so the widest result line
// (a negative value at seven digits in kilometers) goes with it.
constexpr int block_right = 78;
constexpr int block_width = block_right - block_col + 1;
constexpr int result_row = 21;
constexpr int message_row = 23;
constexpr int message_col = 14;

const char* const menu_title = " Conversion Utility "_cp437;
const char* const save_prompt = "Register Number to save to - 'enter' to not save :"_cp437;
const char* const number_prompt = "Enter number :"_cp437;
const char* const message_label = "MESSAGES ->"_cp437;

void clear_input_area() { clear_window(19, input_col, 21, input_right); }
void clear_result_block() { clear_window(block_row, block_col, 20, block_right); }
void clear_message() { clear_window(message_row, message_col, message_row, 78); }

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// A result line in `width` columns.  The digits setting 1 prints every digit
// before the point, so a line too long for its place gets the exponent form.
std::string fitted_result(const char* label, double value, const char* unit, int width) {
    int digits = solver::access_result_digits(1);
    std::string text = solver::format_result(label, value, unit, digits);
    if (static_cast<int>(text.size()) > width && digits <= 1)
        text = solver::format_result(label, value, unit, 6);
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
    return text;
}

}  // namespace

const Conversion conversions[CONVERSION_COUNT] = {
    {"Velocity in Feet/S "_cp437, CONVERT, "▀ Convert Feet/sec ▀"_cp437,
     "Enter Feet/sec   :"_cp437, &feet_per_second, OUTPUT_BLOCK, velocity_lines},
    {"Distance in Feet"_cp437, CONVERT, "▀ Convert Feet ▀"_cp437,
     "Enter distance in Feet :"_cp437, &foot_length, OUTPUT_BLOCK, length_lines},
    {"Velocity in m/s"_cp437, CONVERT, "▀ Convert Meters/sec ▀"_cp437,
     "Enter Meters/sec   :"_cp437, &metres_per_second, OUTPUT_BLOCK, velocity_lines},
    {"Distance in Meters"_cp437, CONVERT, "▀ Convert Meters ▀"_cp437,
     "Enter Distance in Meters :"_cp437, &metre, OUTPUT_BLOCK, length_lines},
    {"Velocity in Miles/Hr"_cp437, CONVERT, "▀ Convert Miles/Hour ▀"_cp437,
     "Enter Miles per Hour     :"_cp437, &miles_per_hour, OUTPUT_BLOCK, velocity_lines},
    {"Distance in Miles"_cp437, CONVERT, "▀ Convert Miles ▀"_cp437, "Enter Miles     :"_cp437,
     &mile_length, OUTPUT_BLOCK, length_lines},
    {"Velocity in Km/Hr"_cp437, CONVERT, "▀ Convert Kilometers/Hour ▀"_cp437,
     "Enter Km/Hr :"_cp437, &km_per_hour, OUTPUT_BLOCK, velocity_lines},
    {"Distance in Inches"_cp437, CONVERT, "▀ Convert Inches ▀"_cp437, "Enter inches  :"_cp437,
     &inch_length, OUTPUT_BLOCK, length_lines},
    {"Radian to Degree"_cp437, CONVERT, "▀ Radians to Degrees ▀"_cp437,
     "Enter angle (in radians)  :"_cp437, &radian, OUTPUT_SAVE, in_degrees},
    {"Degree to Radian"_cp437, CONVERT, "▀ Degrees to Radians ▀"_cp437,
     "Enter angle (in degrees)  :"_cp437, &degree, OUTPUT_SAVE, in_radians},
    {"Slug to Kilogram"_cp437, CONVERT, "▀ Slugs to Kilograms ▀"_cp437,
     "Enter mass in slugs :"_cp437, &slug, OUTPUT_SAVE, in_kilograms},
    {"Kilogram to Slug"_cp437, CONVERT, "▀ Kilograms to Slugs ▀"_cp437,
     "Enter mass in kg   :"_cp437, &kilogram, OUTPUT_SAVE, in_slugs},
    {"Liter to Gallon"_cp437, CONVERT, "▀ Liters to Gallons ▀"_cp437,
     "Enter volume in liters :"_cp437, &litre, OUTPUT_SAVE, in_gallons},
    {"Gallon to Liter"_cp437, CONVERT, "▀ Gallons to Liters ▀"_cp437,
     "Enter volume in gallons :"_cp437, &gallon, OUTPUT_SAVE, in_litres},
    {"Convert Kelvin"_cp437, CONVERT, "▀ Convert Kelvin ▀"_cp437,
     "Enter temperature in Kelvin :"_cp437, &kelvin, OUTPUT_BLOCK, kelvin_lines},
    {"Convert Celsius"_cp437, CONVERT, "▀ Convert Celsius ▀"_cp437,
     "Enter temperature in Celsius :"_cp437, &celsius, OUTPUT_BLOCK, celsius_lines},
    {"Convert Farenheit"_cp437, CONVERT, "▀ Convert Farenheit ▀"_cp437,
     "Enter temperature in Farenheit :"_cp437, &fahrenheit, OUTPUT_BLOCK, fahrenheit_lines},
    {"Inches to Angstroms"_cp437, CONVERT, "▀ Inches to Angstroms ▀"_cp437,
     "Enter distance in inches  :"_cp437, &inch_length, OUTPUT_SAVE, in_angstroms},
    {"Angstroms to Inches"_cp437, CONVERT, "▀ Angstroms to Inches ▀"_cp437,
     "Enter distance in angstroms :"_cp437, &angstrom, OUTPUT_SAVE, in_inches},
    {"Pounds to Slug"_cp437, CONVERT, "▀ Lb to Slug ▀"_cp437, "Enter weight in lbs :"_cp437,
     &pound, OUTPUT_SAVE, pounds_in_slugs},
    {"Slug to Pounds"_cp437, CONVERT, "▀ Slug to Lb ▀"_cp437, "Enter mass in slugs :"_cp437,
     &slug, OUTPUT_SAVE, slugs_in_pounds},
    {"Convert Joules"_cp437, CONVERT, "▀ Convert Joules ▀"_cp437,
     "Enter energy in Joules :"_cp437, &joule, OUTPUT_BLOCK, energy_lines},
    {"Convert Atmosphere"_cp437, CONVERT, "▀ Convert Atmosphere ▀"_cp437, "Enter atms :"_cp437,
     &atmosphere, OUTPUT_BLOCK, pressure_lines},
    {"Load number in reg"_cp437, LOAD_REGISTER},
    {"Tallyvox"_cp437, RUN_TALLYVOX},
    {"Return to main menu"_cp437, LEAVE_UTILITY},
};

double converted(const Conversion& c, const ConversionLine& line, double v) {
    if (line.unit == c.from) return v;
    double base = (v - c.from->zero) * c.from->size;
    return base / line.unit->size + line.unit->zero;
}

std::string conversion_line_text(const Conversion& c, const ConversionLine& line, double v,
                                 int width) {
    double value = converted(c, line, v);
    if (line.form == LINE_RESULT) return fitted_result(line.label, value, line.text, width);
    std::string text = format(line.text, value);
    // A fixed-point line of a value too large for its place takes the exponent
    // form rather than losing digits at the edge.
    std::string_view fixed = "%.3lf";
    if (static_cast<int>(text.size()) > width && std::string_view(line.text).starts_with(fixed))
        text = format(("%.3e" + std::string(line.text + fixed.size())).c_str(), value);
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(width));
    return text;
}

int read_conversion_input(const char* title, const char* prompt, double* value) {
    int len = length(prompt);
    clear_input_area();
    write_text(19, input_col, box_colour, title);
    write_text(20, input_col, box_colour, prompt);
    if (edit_real(20, len + 6, box_colour, value) == INPUT_ESC) {
        clear_work_area(0);
        return -1;
    }
    if (*value == 0) {
        int n = pick_register_fixed();
        if (n >= 1 && n <= solver::REGISTER_COUNT) *value = solver::register_bank[n - 1];
        // Whatever was typed for the 0 goes, so only the value stands there.
        clear_window(20, len + 5, 20, input_right);
        write_text(20, len + 5, box_colour, format("%3.2e", *value).c_str());
    }
    clear_result_block();
    return 0;
}

void show_conversion_result(const char* label, const char* unit, double value) {
    write_text(result_row, input_col, box_colour,
               fitted_result(label, value, unit, block_right - input_col + 1).c_str());
    clear_message();
    write_text(message_row, message_col, text_colour, save_prompt);
    int16_t n = 0;
    // Esc is "not save", whatever was typed before it.
    int r = edit_int(message_row, 64, text_colour, 2, &n);
    clear_message();
    if (r != INPUT_ESC && n >= 1 && n <= solver::REGISTER_COUNT) {
        solver::register_bank[n - 1] = value;
        write_text(message_row, message_col, box_colour,
                   format("Number stored in register #%d.", n).c_str());
    }
    clear_work_area(0);
}

void load_register_value() {
    show_message(number_prompt, text_colour, 0);
    double v = 0.0;
    int r = edit_real(message_row, 28, box_colour, &v);
    // Nothing waits for a number any more, so the prompt goes either way.
    clear_message();
    if (r == INPUT_ESC) return;
    int n = pick_register_fixed();
    if (n >= 1 && n <= solver::REGISTER_COUNT) solver::register_bank[n - 1] = v;
}

void run_conversion(const Conversion& c) {
    double v = 0.0;
    if (read_conversion_input(c.title, c.prompt, &v) != 0) return;
    if (c.output == OUTPUT_SAVE) {
        const ConversionLine& line = c.lines.front();
        show_conversion_result(line.label, line.text, converted(c, line, v));
        return;
    }
    for (size_t i = 0; i < c.lines.size(); ++i)
        write_text(block_row + static_cast<int>(i), block_col, box_colour,
                   conversion_line_text(c, c.lines[i], v, block_width).c_str());
}

void run_conversion_utility() {
    static const char* items[CONVERSION_COUNT];
    for (int i = 0; i < CONVERSION_COUNT; ++i) items[i] = conversions[i].item;
    clear_work_area(0);
    conversion_choice = 1;
    for (;;) {
        draw_register_list_fixed();
        int choice = menu_select(3, 3, text_colour, highlight_colour, box_colour,
                                 CONVERSION_COUNT, 2, items, 0, conversion_choice, menu_title, 0,
                                 0, 0);
        conversion_choice = static_cast<int16_t>(choice);
        if (choice < 1 || choice > CONVERSION_COUNT) break;  // Esc and F1
        const Conversion& c = conversions[choice - 1];
        if (c.action == LEAVE_UTILITY) break;
        // Loading a register keeps the last results in view.
        if (c.action != LOAD_REGISTER) clear_result_block();
        switch (c.action) {
        case CONVERT: run_conversion(c); break;
        case LOAD_REGISTER: load_register_value(); break;
        case RUN_TALLYVOX:
            run_circlet_tallyvox();
            // The calculator's label took the start of the message row.
            clear_window(message_row, 1, message_row, message_col - 1);
            write_text(message_row, 2, text_colour, message_label);
            break;
        case LEAVE_UTILITY: break;
        }
    }
    conversion_choice = 0;
    clear_work_area(0);
}

}  // namespace circlet
