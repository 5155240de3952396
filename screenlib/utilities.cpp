/*
 * Draws random numbers, solves quadratics, edits text in place, writes labelled values and ends
 * the program. The one piece of changing state here is the generator's 32-bit number, which
 * seeding replaces and each draw advances. A labelled writer joins its parts into one string and
 * tests that string against the screen edge before it draws. Both exits share one routine that
 * shows the reason with the program's name and leaves the same text for the terminal.
 */
#include "screenlib/utilities.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"

namespace screenlib {

using namespace pc::literals;

namespace {

const char* const normal_exit_text = "- Normal exit to Dos from "_cp437;
const char* const error_exit_text = "- Error occured caused termination of program from "_cp437;

constexpr int random_max = 32767;
uint32_t random_state = random_seed_at_start;

constexpr int line_end = 80;

// A null pointer counts as an empty part, since building a std::string from null is undefined.
std::string text_or_empty(const char* text) { return text ? text : ""; }

// The line must end by column 80.
void check_line(int col, const std::string& line) {
    // Ten characters from column 70 give 80 and pass; eleven give 81 and raise the error.
    if (col + static_cast<int>(line.size()) > line_end) fatal_library_error(LIBERR_PAST_COLUMN_80);
}

// 1234.56 comes out as 1235, and 123456 as 1.235e+05.
std::string real_text(double value) { return format("%.4g", value); }

[[noreturn]] void leave(int attr, const char* why, const char* program, int code) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    std::string name = text_or_empty(program);
    write_text(0, 0, attr, why);
    write_text(0, static_cast<int>(std::strlen(why)), attr, name.c_str());
    // The reason must stay readable once the terminal is given back.
    pc::add_last_words(std::string(why) + name + "\n");
    pc::exit_program(code);
}

}  // namespace

void seed_random(unsigned seed) { random_state = seed; }

int next_random() {
    // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on; a signed type would
    // overflow. From seed 1 the state becomes 1103527590 and the number returned is 16838.
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<int>((random_state / 65536u) % 32768u);
}

int random_below(int n) {
    if (n <= 0) return 0;
    int r = next_random();
    // A larger n would make the divisor below 0.
    if (n > random_max) return r;
    // For n = 10 the divisor is 3276, so 16838 gives 5 and the numbers from 32760 up give 10.
    return r / (random_max / n);
}

int solve_quadratic(double a, double b, double c, double* r1, double* r2) {
    if (a == 0) {
        double root = b != 0 ? -c / b : std::numeric_limits<double>::quiet_NaN();
        *r1 = *r2 = root;
        return 0;
    }
    double d = b * b - 4 * a * c;
    if (d >= 0) {
        // -b and the root of d are added with the same sign only: the root of
        // the other sign comes from the product of the roots, c / a, since the
        // difference of two near numbers would lose its digits (b = 1e8).
        double s = std::sqrt(d);
        // For x^2 - 3x + 2, d and s are 1 and q is (1 + 3) / 2 = 2, so big is 2 and small is 2 / 2
        // = 1.
        double q = b < 0 ? (s - b) / 2 : -(b + s) / 2;
        if (q == 0) {  // b = 0 and d = 0: c is 0 too
            *r1 = *r2 = 0.0;
            return 0;
        }
        double big = q / a, small = c / q;
        // r1 belongs to +root(d), r2 to -root(d); no -0 for a zero root.
        *r1 = (b < 0 ? big : small) + 0.0;
        *r2 = (b < 0 ? small : big) + 0.0;
        return 0;
    }
    *r1 = -b / (2 * a) + 0.0;
    *r2 = std::sqrt(-d) / (2 * a);
    // For x^2 + 2x + 5, d is -16, which gives -1 and 2, the pair -1 ± 2i.
    return 1;
}

void exit_to_dos(int attr, const char* program) { leave(attr, normal_exit_text, program, 0); }

void exit_with_error(int attr, const char* program) { leave(attr, error_exit_text, program, 1); }

void uppercase_text(char* text) {
    for (char* s = text; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 32);
}

int strip_spaces(char* text) {
    char* out = text;
    // Reading and writing share one buffer; out never passes s, so no unread character is
    // overwritten. "1 200" becomes "1200" and returns 4.
    for (const char* s = text; *s; ++s) {
        if (*s == ' ' || (*s >= '\t' && *s <= '\r')) continue;
        *out++ = *s;
    }
    *out = '\0';
    return static_cast<int>(out - text);
}

double abs_real(double x) { return x >= 0 ? x : -x; }

double neg_abs_real(double x) { return x > 0 ? -x : x; }

void print_real(double x) {
    if (x == 0) {
        pc::gfx::output_text("0.0");
        return;
    }
    double m = std::fabs(x);
    // 0.5 prints as 5.00e-01 and 12.5 as 12.50.
    if (m < 1 || m >= 9999)
        printf_at_cursor("%4.2e", x);
    else
        printf_at_cursor("%4.2f", x);
}

void write_text_pair(int row, int col, int attr, const char* text1, const char* text2) {
    std::string line = text_or_empty(text1) + text_or_empty(text2);
    check_line(col, line);
    write_text(row, col, attr, line.c_str());
}

void write_labelled_real(int row, int col, int attr, const char* label, double value,
                         const char* unit) {
    std::string line = text_or_empty(label) + real_text(value) + text_or_empty(unit);
    check_line(col, line);
    write_text(row, col, attr, line.c_str());
}

void write_labelled_int(int row, int col, int attr, const char* label, int n, const char* unit) {
    std::string line = text_or_empty(label) + format("%d", n) + text_or_empty(unit);
    check_line(col, line);
    write_text(row, col, attr, line.c_str());
}

void draw_labelled_real_box(int row, int col, int text_attr, int frame_attr, const char* label,
                            double value, const char* unit, int style) {
    std::string line = text_or_empty(label) + real_text(value) + text_or_empty(unit);
    if (style != FRAME_DOUBLE && style != FRAME_SINGLE) style = FRAME_DOUBLE;
    check_line(col, line);
    // The two extra columns leave a blank on each side of the text. A 7-character line at column
    // 10 gets an inside width of 9 and starts at column 12.
    draw_frame(row, col, frame_attr, 1, static_cast<int>(line.size()) + 2, style, 0);
    write_text(row + 1, col + 2, text_attr, line.c_str());
}

}  // namespace screenlib
