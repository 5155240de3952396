// circlet's conversion utility: a menu of unit conversions beside the register
// box.  Each conversion takes one value and either lists it in the other units
// of its quantity beside the menu or shows one converted value with an offer to
// save it to a register.  One table holds every item; the converter engine
// runs them.
#pragma once

#include <cstdint>
#include <string>

#include "solver/converter.h"

namespace circlet {

using solver::Conversion;
using solver::ConversionLine;
using solver::converted;

inline constexpr int CONVERSION_COUNT = 26;
extern const Conversion conversions[CONVERSION_COUNT];  // in menu order, row by row
// The item highlighted when the menu opens; 0 once the utility has been left.
extern int16_t conversion_choice;

// The text of a line as it is written in an area `width` columns wide.
std::string conversion_line_text(const Conversion& c, const ConversionLine& line, double v,
                                 int width);

void run_conversion_utility();
void run_conversion(const Conversion& c);
void show_conversion_result(const char* label, const char* unit, double value);
void load_register_value();

}  // namespace circlet
