// circlet's conversion utility: a menu of unit conversions beside the register
// box.  Each conversion takes one value and either lists it in the other units
// of its quantity beside the menu or shows one converted value with an offer to
// save it to a register.  One table holds every item; one routine runs them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace circlet {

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

enum ConversionAction { CONVERT, LOAD_REGISTER, RUN_TALLYVOX, LEAVE_UTILITY };

enum ConversionOutput {
    OUTPUT_BLOCK,  // the lines one to a row from row 14 beside the menu, nothing to save
    OUTPUT_SAVE,   // one line under the input, then the offer to save it to a register
};

// One menu item.  A conversion takes its value in `from`.
struct Conversion {
    const char* item = "";
    ConversionAction action = CONVERT;
    const char* title = "";
    const char* prompt = "";
    const Unit* from = nullptr;
    ConversionOutput output = OUTPUT_BLOCK;
    std::span<const ConversionLine> lines{};
};

inline constexpr int CONVERSION_COUNT = 26;
extern const Conversion conversions[CONVERSION_COUNT];  // in menu order, row by row
// The item highlighted when the menu opens; 0 once the utility has been left.
extern int16_t conversion_choice;

// The value of `line` for v entered in c.from; the entered unit's own line
// shows v as it was typed.
double converted(const Conversion& c, const ConversionLine& line, double v);
// The text of a line as it is written in an area `width` columns wide.
std::string conversion_line_text(const Conversion& c, const ConversionLine& line, double v,
                                 int width);

void run_conversion_utility();
void run_conversion(const Conversion& c);
// 0 when a value was taken (an entered 0 is replaced by a register picked),
// -1 on Esc.
int read_conversion_input(const char* title, const char* prompt, double* value);
void show_conversion_result(const char* label, const char* unit, double value);
void load_register_value();

}  // namespace circlet
