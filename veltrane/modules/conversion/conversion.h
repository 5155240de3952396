// The Conversion Utility II: a menu of unit conversions beside the register
// list, each listing one entered value in the other units of its quantity,
// and two items on the register bank.  One table holds every item; the
// converter engine runs them.
#pragma once

#include <cstdint>

#include "solver/converter.h"

namespace veltrane {

inline constexpr int CONVERSION_COUNT = 39;
extern const solver::Conversion conversions[CONVERSION_COUNT];  // in menu order, row-major
extern int16_t conversion_menu_choice;

void run_conversion_utility_ii();
void save_number_to_register();

}  // namespace veltrane
