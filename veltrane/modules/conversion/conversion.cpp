#include "veltrane/modules/conversion/conversion.h"

#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tallyvox.h"

namespace veltrane {

using namespace pc::literals;

int16_t conversion_menu_choice = 0;

namespace {

// ---- Units, by the definitions that make them exact --------------------------------

constexpr double pi = 3.14159265359;
constexpr double foot = 0.3048;
constexpr double inch = 0.0254;
constexpr double mile = 1609.344;
constexpr double pound_mass = 0.45359237;
constexpr double standard_gravity = 9.80665;
constexpr double pound_force = pound_mass * standard_gravity;
constexpr double us_gallon = 231 * inch * inch * inch;
constexpr double electron_volt = 1.602176634e-19;
constexpr double water_density = 1000.0;     // the conventional inch of water
constexpr double mercury_density = 13595.1;  // the conventional millimetre of mercury

// Velocity, in m/s.
constexpr Unit miles_per_hour{mile / 3600.0};
constexpr Unit feet_per_second{foot};
constexpr Unit metres_per_second{1.0};
constexpr Unit km_per_hour{1000.0 / 3600.0};
constexpr Unit cm_per_second{0.01};
constexpr Unit km_per_second{1000.0};
constexpr Unit inches_per_second{inch};
constexpr Unit feet_per_minute{foot / 60.0};
constexpr Unit miles_per_minute{mile / 60.0};

// Length, in metres.
constexpr Unit centimetre{0.01};
constexpr Unit metre{1.0};
constexpr Unit kilometre{1000.0};
constexpr Unit inch_length{inch};
constexpr Unit mile_length{mile};
constexpr Unit foot_length{foot};
constexpr Unit yard{3 * foot};
constexpr Unit angstrom{1e-10};
constexpr Unit parsec{3.0856775814913673e16};

// Area, in square metres.
constexpr Unit square_centimetre{1e-4};
constexpr Unit square_foot{foot * foot};
constexpr Unit square_inch{inch * inch};
constexpr Unit square_metre{1.0};
constexpr Unit square_mile{mile * mile};
constexpr Unit acre{43560 * foot * foot};
constexpr Unit hectare{1e4};

// Volume, in cubic metres.
constexpr Unit cubic_metre{1.0};
constexpr Unit cubic_centimetre{1e-6};
constexpr Unit litre{1e-3};
constexpr Unit cubic_foot{foot * foot * foot};
constexpr Unit cubic_inch{inch * inch * inch};
constexpr Unit gallon{us_gallon};
constexpr Unit quart{us_gallon / 4};
constexpr Unit pint{us_gallon / 8};
constexpr Unit fluid_ounce{us_gallon / 128};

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

// Force, in newtons.
constexpr Unit newton{1.0};
constexpr Unit dyne{1e-5};
constexpr Unit pound_weight{pound_force};

// Temperature, in kelvins.
constexpr Unit kelvin{1.0, 0.0};
constexpr Unit celsius{1.0, -273.15};
constexpr Unit fahrenheit{5.0 / 9.0, -459.67};

// Angle, in radians; mass, in kilograms (a pound weighs a pound-force).
constexpr Unit radian{1.0};
constexpr Unit degree{pi / 180.0};
constexpr Unit kilogram{1.0};
constexpr Unit slug{pound_force / foot};
constexpr Unit pound{pound_mass};

// ---- The lines of each quantity -------------------------------------------------------

const ConversionLine velocity_lines[] = {
    {13, &km_per_hour, " km/hr"},       {14, &km_per_second, " km/s"},
    {15, &metres_per_second, " m/s"},   {16, &cm_per_second, " cm/s"},
    {17, &feet_per_second, " ft/s"},    {18, &inches_per_second, " in/s"},
    {19, &feet_per_minute, " ft/min"},  {20, &miles_per_hour, " mi/hr"},
    {21, &miles_per_minute, " mi/min"},
};

const ConversionLine length_lines[] = {
    {13, &centimetre, " cm"},  {14, &metre, " m"},        {15, &kilometre, " km"},
    {16, &inch_length, " in"}, {17, &mile_length, " mi"}, {18, &foot_length, " ft"},
    {19, &yard, " yd"},        {20, &angstrom, " ang"},   {21, &parsec, " parsec"},
};
const ConversionLine angstrom_in_inches{0, &inch_length, "", FORM_RESULT, "Inches:"};

const ConversionLine area_lines[] = {
    {13, &square_centimetre, "%.3e cm²"_cp437, FORM_OWN},
    {14, &square_foot, "%.3e ft²"_cp437, FORM_OWN},
    {15, &square_inch, "%.3e in²"_cp437, FORM_OWN},
    {16, &square_metre, "%.3e m²"_cp437, FORM_OWN},
    {17, &square_mile, "%.3e miles²"_cp437, FORM_OWN},
    {18, &acre, "%.3e acres"_cp437, FORM_OWN},
    {19, &hectare, "%.3e hectare"_cp437, FORM_OWN},
};

const ConversionLine volume_lines[] = {
    {13, &cubic_metre, "%.3e m^3", FORM_OWN},   {14, &cubic_centimetre, "%.3e cm^3", FORM_OWN},
    {15, &litre, "%.3e Liters", FORM_OWN},      {16, &cubic_foot, "%.3e ft^3", FORM_OWN},
    {17, &cubic_inch, "%.3e in^3", FORM_OWN},   {18, &gallon, "%.3e US Gal", FORM_OWN},
    {19, &quart, "%.3e Quart", FORM_OWN},       {20, &pint, "%.3e Pint", FORM_OWN},
    {21, &fluid_ounce, "%.3e Ounce", FORM_OWN},
};

const ConversionLine energy_lines[] = {
    {13, &btu, "%.3e Btu", FORM_OWN},
    {14, &erg, "%.3e erg", FORM_OWN},
    {15, &foot_pound, "%.3lf ft-lb", FORM_OWN},
    {16, &calorie, "%.3lf cal", FORM_OWN},
    {17, &kilowatt_hour, "%.3e kW·hr"_cp437, FORM_OWN},
    {18, &electron_volt_unit, "%.3e eV", FORM_OWN},
    {19, &mega_electron_volt, "%.3e MeV", FORM_OWN},
};

const ConversionLine pressure_lines[] = {
    {13, &dyne_per_cm2, "%.3e dyne/cm²"_cp437, FORM_OWN},
    {14, &inch_of_water, "%.3e in of H2O", FORM_OWN},
    {15, &cm_of_mercury, "%.3lf cm Hg", FORM_OWN},
    {16, &pascal, "%.3e PASCALs", FORM_OWN},
    {17, &pound_per_in2, "%.3lf lb/in²"_cp437, FORM_OWN},
    {18, &pound_per_ft2, "%.3e lb/ft²"_cp437, FORM_OWN},
};

const ConversionLine force_lines[] = {
    {13, &pound_weight, "%.3e Pounds", FORM_OWN},
    {14, &newton, "%.3e Newtons", FORM_OWN},
    {15, &dyne, "%.3e Dynes", FORM_OWN},
};

const ConversionLine temperature_lines[] = {
    {13, &fahrenheit, "%.3lf °F"_cp437, FORM_OWN},
    {14, &celsius, "%.3lf °C"_cp437, FORM_OWN},
    {15, &kelvin, "%.3lf °K"_cp437, FORM_OWN},
};

const ConversionLine in_degrees[] = {{13, &degree, " °"_cp437, FORM_RESULT, "Degrees:"}};
const ConversionLine in_radians[] = {{13, &radian, " rads", FORM_RESULT, "Radians:"}};
const ConversionLine in_kilograms[] = {{13, &kilogram, " Kg", FORM_RESULT, "Mass:"}};
const ConversionLine in_slugs[] = {{13, &slug, " slugs", FORM_RESULT, "Mass:"}};
const ConversionLine in_pounds[] = {{13, &pound, " lbs", FORM_RESULT, "Weight:"}};

// ---- Screen layout ---------------------------------------------------------------------

constexpr int input_col = 5;
constexpr int input_right = 50;
constexpr int result_col = 55;
constexpr int result_right = 77;
constexpr int white = 15;  // the save prompt's own colours, not the configured ones
constexpr int light_grey = 7;

const char* const utility_title = " π CONVERSION UTILITY II π "_cp437;
const char* const utility_footer = " Veltrane (tm) "_cp437;
const char* const menu_title = " = SELECT = "_cp437;
const char* const zero_hint = "Zero Gets Register"_cp437;
const char* const save_prompt = "Enter number :"_cp437;

void clear_input_area() { screenlib::clear_window(21, input_col, 23, input_right); }
void clear_result_area() { screenlib::clear_window(13, 54, 21, result_right); }

// A line never runs past the right edge of its area, so the next clear takes
// all of it.
void write_in_area(int row, int col, int right, int attr, std::string text) {
    if (static_cast<int>(text.size()) > right - col + 1)
        text.resize(static_cast<size_t>(right - col + 1));
    screenlib::write_text(row, col, attr, text.c_str());
}

std::string line_text(const Conversion& c, const ConversionLine& line, double v) {
    double value = converted(c, line, v);
    if (line.form == FORM_OWN) return screenlib::format(line.text, value);
    return solver::format_result(line.label, value, line.text, solver::access_result_digits(1));
}

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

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
     "Enter length in angstroms :"_cp437, &angstrom, length_lines, &angstrom_in_inches},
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

    {"SAVE TO REG"_cp437, SAVE_TO_REGISTER},
    {"Tallyvox"_cp437, RUN_TALLYVOX},
    {"Goto Main Menu"_cp437, LEAVE_UTILITY},
};

double converted(const Conversion& c, const ConversionLine& line, double v) {
    if (line.unit == c.from) return v;
    double base = (v - c.from->zero) * c.from->size;
    return base / line.unit->size + line.unit->zero;
}

int read_converter_input(const char* title, const char* prompt, double* value) {
    int len = length(prompt);
    clear_input_area();
    screenlib::write_text(21, input_col, screenlib::box_colour, title);
    screenlib::write_text(22, input_col, screenlib::box_colour, prompt);
    int r = screenlib::edit_real(22, input_col + len + 1, screenlib::box_colour, value);
    if (r == screenlib::INPUT_ESC) {
        clear_input_area();
        return -1;
    }
    if (*value == 0) {
        screenlib::write_text(23, 56, screenlib::highlight_colour, zero_hint);
        int n = solver::pick_register(1, 41);
        if (n >= 1 && n <= solver::REGISTER_COUNT) *value = solver::register_bank[n - 1];
        // Whatever was typed for the 0 goes, so only the value stands there.
        screenlib::clear_window(22, input_col + len, 22, input_right);
        write_in_area(22, input_col + len, input_right, screenlib::box_colour,
                      screenlib::format("%3.2e", *value));
    }
    screenlib::clear_window(13, 54, 23, result_right);
    return 0;
}

void run_conversion(const Conversion& c) {
    double v = 0.0;
    if (read_converter_input(c.title, c.prompt, &v) != 0) return;
    // Beside the title, since the lines that follow fill the result area.
    if (c.aside)
        write_in_area(21, input_col + length(c.title) + 1, input_right, screenlib::text_colour,
                      line_text(c, *c.aside, v));
    for (const ConversionLine& line : c.lines)
        write_in_area(line.row, result_col, result_right, screenlib::text_colour,
                      line_text(c, line, v));
}

void save_number_to_register() {
    screenlib::write_text(23, 50, white, save_prompt);
    double v = 0.0;
    if (screenlib::edit_real(23, 65, light_grey, &v) == screenlib::INPUT_ESC) return;
    screenlib::clear_window(23, 14, 23, 78);
    int n = solver::pick_register(1, 41);
    if (n >= 1 && n <= solver::REGISTER_COUNT) solver::register_bank[n - 1] = v;
}

void run_conversion_utility_ii() {
    static const char* items[CONVERSION_COUNT];
    for (int i = 0; i < CONVERSION_COUNT; ++i) items[i] = conversions[i].item;
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    conversion_menu_choice = 1;
    for (;;) {
        solver::draw_register_list(2, 53);
        screenlib::draw_frame(0, 0, screenlib::box_colour, 23, 78, screenlib::FRAME_BLOCK, 0);
        screenlib::write_centred_on_page(0, screenlib::box_colour, 0, utility_title);
        screenlib::write_centred_on_page(24, screenlib::text_colour, 0, utility_footer);
        int choice = screenlib::menu_select(
            1, 1, screenlib::text_colour, screenlib::highlight_colour, screenlib::box_colour,
            CONVERSION_COUNT, 3, items, 0, conversion_menu_choice, menu_title, 0, 0, 0);
        conversion_menu_choice = static_cast<int16_t>(choice);
        if (choice < 1 || choice > CONVERSION_COUNT) break;  // Esc and F1
        const Conversion& c = conversions[choice - 1];
        // A save keeps the last results in view.
        if (c.action != SAVE_TO_REGISTER) clear_result_area();
        if (c.action == LEAVE_UTILITY) break;
        switch (c.action) {
        case CONVERT: run_conversion(c); break;
        case SAVE_TO_REGISTER: save_number_to_register(); break;
        case RUN_TALLYVOX:
            pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
            solver::run_tallyvox();
            // Nothing of the calculator may stand beside the redrawn utility.
            pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
            break;
        case LEAVE_UTILITY: break;
        }
    }
    screenlib::clear_work_area(0);
}

}  // namespace veltrane
