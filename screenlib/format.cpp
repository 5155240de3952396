/*
 * Builds a string from a printf-style format, one conversion at a time. vformat copies plain text
 * and rebuilds each conversion as a small format of its own, which render passes to snprintf with
 * a single argument. Floating-point results get extra care: non_finite writes infinities and NaN,
 * negative results showing only zeros are rendered again as zero, and widen_exponent lengthens
 * short exponents. Arguments are taken in the order the conversions name them, so a mismatched
 * type also upsets those after it.
 */
#include "screenlib/format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace screenlib {

namespace {

// spec must hold one conversion that matches the type of value. The first snprintf call only
// measures; the second fills a buffer with one extra byte for the terminator, which the returned
// string leaves out. An error and an empty result both give an empty string.
std::string render(const std::string& spec, auto value) {
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0) return "";
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), spec.c_str(), value);
    return std::string(buf.data(), static_cast<size_t>(n));
}

// Widens a two-digit exponent to three, keeping the field width: the extra
// digit takes a padding blank or zero where there is one.
std::string widen_exponent(std::string s, bool had_width) {
    size_t e = s.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= s.size()) return s;
    size_t sign = e + 1;
    if (s[sign] != '+' && s[sign] != '-') return s;
    size_t digits = sign + 1;
    size_t end = digits;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    if (end - digits >= 3) return s;
    s.insert(digits, 3 - (end - digits), '0');
    // With %10.3e, 1235 first renders as one blank and 1.235e+03; the inserted zero makes eleven
    // characters and dropping the blank restores ten. Without a width a leading blank stays, since
    // it comes from the space flag.
    if (had_width) {
        // Take the added width back from leading blanks, if any.
        size_t extra = 1;
        size_t lead = 0;
        while (lead < s.size() && s[lead] == ' ' && lead < extra) ++lead;
        s.erase(0, lead);
    }
    return s;
}

std::string non_finite(double v, const std::string& spec) {
    // Keep the field width and the justification of the conversion.
    std::string flags_width;
    // Stops at the point because a precision would cut the word short. From %08.3f this keeps 08,
    // and dropping the leading zero below gives %8s.
    for (size_t i = 1; i < spec.size(); ++i) {
        char c = spec[i];
        if (c == '.') break;
        if (c == '-' || (c >= '0' && c <= '9')) flags_width += c;
    }
    while (!flags_width.empty() && flags_width[0] == '0') flags_width.erase(0, 1);
    const char* word = std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
    return render("%" + flags_width + "s", word);
}

// A negative number that rounds to zero shows as zero: "-0.000" and
// "-0.000e+000" are no value anyone computed.
bool rounds_to_zero(const std::string& s, char conv) {
    // In exponent form only the mantissa counts; the exponent's digits do not make a zero value
    // nonzero.
    size_t end = (conv == 'f' || conv == 'F') ? s.size() : s.find_first_of("eE");
    if (end == std::string::npos) end = s.size();
    for (size_t i = 0; i < end; ++i)
        if (s[i] >= '1' && s[i] <= '9') return false;
    return true;
}

}  // namespace

std::string vformat(const char* fmt, va_list args) {
    std::string out;
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        std::string spec = "%";
        ++p;
        bool had_width = false;
        while (*p && std::strchr("-+ #0", *p)) spec += *p++;
        if (*p == '*') {
            // A negative argument turns into the minus flag: -8 gives %-8, left-justified in eight
            // columns.
            spec += std::to_string(va_arg(args, int));
            had_width = true;
            ++p;
        }
        while (*p >= '0' && *p <= '9') {
            spec += *p++;
            had_width = true;
        }
        if (*p == '.') {
            spec += *p++;
            if (*p == '*') {
                spec += std::to_string(va_arg(args, int));
                ++p;
            }
            while (*p >= '0' && *p <= '9') spec += *p++;
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
        char conv = *p ? *p++ : '\0';
        switch (conv) {
        case 'd':
        case 'i':
            // An h argument arrives as int and is cut back to short, so 70000 shows as 4464.
            if (length == "l")
                out += render(spec + "ld", va_arg(args, long));
            else if (length == "ll")
                out += render(spec + "lld", va_arg(args, long long));
            else if (length == "h")
                out += render(spec + "d", static_cast<short>(va_arg(args, int)));
            else
                out += render(spec + "d", va_arg(args, int));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (length == "l")
                out += render(spec + "l" + conv, va_arg(args, unsigned long));
            else if (length == "ll")
                out += render(spec + "ll" + conv, va_arg(args, unsigned long long));
            else if (length == "h")
                out += render(spec + conv, static_cast<unsigned short>(va_arg(args, unsigned)));
            else
                out += render(spec + conv, va_arg(args, unsigned));
            break;
        case 'c': out += render(spec + "c", va_arg(args, int)); break;
        case 's': {
            const char* s = va_arg(args, const char*);
            out += render(spec + "s", s ? s : "(null)");
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            double v = length == "L" ? static_cast<double>(va_arg(args, long double))
                                     : va_arg(args, double);
            if (!std::isfinite(v)) {
                out += non_finite(v, spec);
            } else {
                std::string s = render(spec + conv, v);
                // Rendering 0.0 afresh, not just removing the minus, keeps the field width:
                // -0.0004 in %8.3f gives three blanks and 0.000.
                if (std::signbit(v) && rounds_to_zero(s, conv)) s = render(spec + conv, 0.0);
                out += (conv == 'f' || conv == 'F') ? s : widen_exponent(s, had_width);
            }
            break;
        }
        default:
            // An unknown conversion is shown as written.
            out += spec;
            if (conv) out += conv;
        }
    }
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

}  // namespace screenlib
