// The Conversion Utility II: a menu of unit conversions beside the register
// list, each listing one entered value in the other units of its quantity,
// and two items on the register bank.  One table holds every item; one
// routine runs them.
#pragma once

#include <cstdint>
#include <span>

namespace veltrane {

// u of a unit are (u - zero) * size of its quantity's base unit; zero is
// 0 but for the temperature scales.
struct Unit {
    double size = 1.0;
    double zero = 0.0;
};

enum LineForm {
    FORM_RESULT,  // label, value and unit by the result format and the digits setting
    FORM_OWN,     // text is a format of the value that carries the unit
};

struct ConversionLine {
    int row = 13;
    const Unit* unit = nullptr;
    const char* text = "";  // the unit after the number, or the line's own format
    LineForm form = FORM_RESULT;
    const char* label = "";
};

enum ConversionAction { CONVERT, SAVE_TO_REGISTER, RUN_TALLYVOX, LEAVE_UTILITY };

// One menu item.  A conversion takes its value in `from` and writes every
// line of its quantity; `aside` is a line of its own written beside the title.
struct Conversion {
    const char* item = "";
    ConversionAction action = CONVERT;
    const char* title = "";
    const char* prompt = "";
    const Unit* from = nullptr;
    std::span<const ConversionLine> lines{};
    const ConversionLine* aside = nullptr;
};

inline constexpr int CONVERSION_COUNT = 39;
extern const Conversion conversions[CONVERSION_COUNT];  // in menu order, row-major
extern int16_t conversion_menu_choice;

// The value of `line` for v entered in c.from; the entered unit's own line
// shows v as it was typed.
double converted(const Conversion& c, const ConversionLine& line, double v);

void run_conversion_utility_ii();
// 0 when a value was taken (an entered 0 is replaced by a register picked),
// -1 on Esc.
int read_converter_input(const char* title, const char* prompt, double* value);
void save_number_to_register();
void run_conversion(const Conversion& c);

}  // namespace veltrane
