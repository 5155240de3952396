// The unit converters' engine.  A conversion takes one value in one unit and
// writes it in the other units of its quantity; a program's converter is a
// table of conversions (its menu) and a Converter that says where its input,
// results and menu stand and what its register items run.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "solver/constants.h"
#include "solver/formula_screen.h"

namespace solver {

// u of a unit are (u - zero) * size of its quantity's base unit; zero is 0
// but for the temperature scales.
struct Unit {
    double size = 1.0;
    double zero = 0.0;
};

enum LineForm {
    LINE_RESULT,  // label, value and unit by the result format and the digits setting
    LINE_OWN,     // text is a printf format of the value that carries the unit
};

struct ConversionLine {
    const Unit* unit = nullptr;
    const char* text = "";  // the unit after the number, or the line's own format
    LineForm form = LINE_RESULT;
    const char* label = "";
};

enum ConversionAction { CONVERT, STORE_NUMBER, RUN_TALLYVOX, LEAVE_UTILITY };

enum ConversionOutput {
    OUTPUT_BLOCK,  // every line, one to a row, in the result block
    OUTPUT_SAVE,   // the first line alone, through the converter's offer to save it
};

// One menu item.  A conversion takes its value in `from`; `aside` is a line of
// its own written beside the title.
struct Conversion {
    const char* item = "";
    ConversionAction action = CONVERT;
    const char* title = "";
    const char* prompt = "";
    const Unit* from = nullptr;
    std::span<const ConversionLine> lines{};
    ConversionOutput output = OUTPUT_BLOCK;
    const ConversionLine* aside = nullptr;
};

// What a line too long for its place gives up.
enum LineFit {
    FIT_CLIP,      // the columns past the edge
    FIT_EXPONENT,  // its fixed-point form (for the exponent form), then the columns past the edge
};

struct Place {
    int row = 0;
    int col = 0;
};

// One program's converter.  The input takes rows input_row to input_row + 2
// at columns 5-50: the title, then the prompt with its field one column after it.
struct Converter {
    std::span<const Conversion> conversions{};  // the menu, in its order

    // The menu, redrawn with what stands around it on every pass.
    Place menu{};
    int menu_columns = 1;
    const char* menu_title = "";
    int16_t* choice = nullptr;  // the item highlighted; 1 when the converter opens
    void (*draw_screen)() = nullptr;
    void (*store_number)() = nullptr;  // the STORE_NUMBER item
    void (*run_tallyvox)() = nullptr;

    int input_row = 0;
    bool esc_clears_work_area = false;  // else only the input area
    const char* zero_hint = nullptr;    // shown while a register is picked for a 0
    Place hint{};
    int (*pick_register)() = nullptr;  // 1-9, or 0 when cancelled
    Area cleared_after_input{};

    Area result_area{};  // cleared before every item but STORE_NUMBER
    Place block{};       // the first result line
    int block_right = 0;
    Colour result_colour = COLOUR_TEXT;
    LineFit fit = FIT_CLIP;
    void (*offer_save)(const char* label, const char* unit, double value) = nullptr;
};

// The value of `line` for v entered in c.from; the entered unit's own line
// shows v as it was typed.
double converted(const Conversion& c, const ConversionLine& line, double v);
// A result line (label, value, unit) as it is written in `width` columns.
std::string fitted_result(const char* label, double value, const char* unit, int width,
                          LineFit fit);
// The text of a line of c as it is written in `width` columns.
std::string conversion_text(const Conversion& c, const ConversionLine& line, double v, int width,
                            LineFit fit);

// 0 when a value was taken (an entered 0 is replaced by a register picked),
// -1 on Esc.
int read_conversion_value(const Converter& cv, const char* title, const char* prompt,
                          double* value);
void run_conversion(const Converter& cv, const Conversion& c);
// The menu until its leaving item, Esc or F1; the caller clears up after it.
void run_converter(const Converter& cv);

// The units, by the definitions that make them exact.  Units of one quantity
// share a base; a conversion compares units by address, so each is one object.
namespace units {

inline constexpr double foot = 0.3048;
inline constexpr double inch = 0.0254;
inline constexpr double mile = 1609.344;
inline constexpr double pound_mass = 0.45359237;
inline constexpr double standard_gravity = 9.80665;
inline constexpr double pound_force = pound_mass * standard_gravity;
inline constexpr double electron_volt = 1.602176634e-19;
inline constexpr double water_density = 1000.0;     // the conventional inch of water
inline constexpr double mercury_density = 13595.1;  // the conventional millimetre of mercury

// Velocity, in m/s.
inline constexpr Unit miles_per_hour{mile / 3600.0};
inline constexpr Unit feet_per_second{foot};
inline constexpr Unit metres_per_second{1.0};
inline constexpr Unit km_per_hour{1000.0 / 3600.0};
inline constexpr Unit cm_per_second{0.01};
inline constexpr Unit km_per_second{1000.0};
inline constexpr Unit inches_per_second{inch};
inline constexpr Unit feet_per_minute{foot / 60.0};
inline constexpr Unit miles_per_minute{mile / 60.0};

// Length, in metres.
inline constexpr Unit centimetre{0.01};
inline constexpr Unit metre{1.0};
inline constexpr Unit kilometre{1000.0};
inline constexpr Unit inch_length{inch};
inline constexpr Unit mile_length{mile};
inline constexpr Unit foot_length{foot};
inline constexpr Unit yard{3 * foot};
inline constexpr Unit angstrom{1e-10};
inline constexpr Unit parsec{3.0856775814913673e16};

// Area, in square metres.
inline constexpr Unit square_centimetre{1e-4};
inline constexpr Unit square_foot{foot * foot};
inline constexpr Unit square_inch{inch * inch};
inline constexpr Unit square_metre{1.0};
inline constexpr Unit square_mile{mile * mile};
inline constexpr Unit acre{43560 * foot * foot};
inline constexpr Unit hectare{1e4};

// Volume, in cubic metres.
inline constexpr double us_gallon = 231 * inch * inch * inch;
inline constexpr Unit cubic_metre{1.0};
inline constexpr Unit cubic_centimetre{1e-6};
inline constexpr Unit litre{1e-3};
inline constexpr Unit cubic_foot{foot * foot * foot};
inline constexpr Unit cubic_inch{inch * inch * inch};
inline constexpr Unit gallon{us_gallon};
inline constexpr Unit quart{us_gallon / 4};
inline constexpr Unit pint{us_gallon / 8};
inline constexpr Unit fluid_ounce{us_gallon / 128};

// Energy, in joules.  Btu and calorie have more than one definition; these
// are the values the system has always used.
inline constexpr Unit joule{1.0};
inline constexpr Unit btu{1055.0};
inline constexpr Unit erg{1e-7};
inline constexpr Unit foot_pound{foot * pound_force};
inline constexpr Unit calorie{4.186};
inline constexpr Unit kilowatt_hour{3.6e6};
inline constexpr Unit electron_volt_unit{electron_volt};
inline constexpr Unit mega_electron_volt{1e6 * electron_volt};

// Pressure, in pascals.
inline constexpr Unit atmosphere{101325.0};
inline constexpr Unit dyne_per_cm2{0.1};
inline constexpr Unit inch_of_water{inch * water_density * standard_gravity};
inline constexpr Unit cm_of_mercury{0.01 * mercury_density * standard_gravity};
inline constexpr Unit pascal{1.0};
inline constexpr Unit pound_per_in2{pound_force / (inch * inch)};
inline constexpr Unit pound_per_ft2{pound_force / (foot * foot)};

// Force, in newtons.
inline constexpr Unit newton{1.0};
inline constexpr Unit dyne{1e-5};
inline constexpr Unit pound_weight{pound_force};

// Temperature, in kelvins.
inline constexpr Unit kelvin{1.0, 0.0};
inline constexpr Unit celsius{1.0, -273.15};
inline constexpr Unit fahrenheit{5.0 / 9.0, -459.67};

// Angle, in radians; mass, in kilograms (a pound weighs a pound-force, so it
// is a pound of mass).
inline constexpr Unit radian{1.0};
inline constexpr Unit degree{pi / 180.0};
inline constexpr Unit kilogram{1.0};
inline constexpr Unit slug{pound_force / foot};
inline constexpr Unit pound{pound_mass};

}  // namespace units

}  // namespace solver
