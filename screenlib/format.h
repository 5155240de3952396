// The system's number formatter: printf-style formats rendered the way every
// screen, file and print-out shows them.  Exponents carry a sign and three
// digits (1.235e+003), infinities and NaN read inf, -inf and nan, and the
// output is never bounded by a fixed buffer.
#pragma once

#include <cstdarg>
#include <string>

namespace screenlib {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

}  // namespace screenlib
