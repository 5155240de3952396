// The library's small utilities: random numbers, the quadratic formula, the
// two ways out to DOS, text and number helpers, and the labelled writers.
#pragma once

namespace screenlib {

// ---- Random numbers -----------------------------------------------------

// The library's own 15-bit generator (0 to 32767), the same on every host:
// next = next * 1103515245 + 12345, the number is (next / 65536) % 32768.
// It starts as if seeded with 1.
void seed_random(unsigned seed);
// The seed in force before any seed_random, as the C library's rand starts.
constexpr unsigned random_seed_at_start = 1;
int next_random();

// next_random() / (32767 / n): 0 to n - 1, and n itself when the number falls
// in the top remainder (for n = 3 the two highest numbers give 3), so a caller
// indexing a table of n entries must allow for entry n.  0 for n <= 0; for n
// above 32767 the number itself.
int random_below(int n);

// ---- The quadratic formula ----------------------------------------------

// Roots of a x^2 + b x + c.  Real roots (result 0): r1 = (sqrt(d) - b) / 2a,
// r2 = (-b - sqrt(d)) / 2a with d = b^2 - 4ac, the one nearer 0 taken from
// c / a so that it keeps its digits.  Complex pair (result 1):
// r1 the real part -b / 2a, r2 the imaginary part sqrt(-d) / 2a.
// Callers test a first; a = 0 gives the line's root -c / b in both (result 0),
// or NaN in both when b is 0 too, never a division by zero.
int solve_quadratic(double a, double b, double c, double* r1, double* r2);

// ---- Ending the program -------------------------------------------------

// Clear the screen, say why on the top row in attr, and end with exit code 0
// (exit_to_dos) or 1 (exit_with_error).
[[noreturn]] void exit_to_dos(int attr, const char* program);
[[noreturn]] void exit_with_error(int attr, const char* program);

// ---- Text and numbers ---------------------------------------------------

// a-z to A-Z in place; every other byte stays.
void uppercase_text(char* text);
// Removes blanks, tabs, LF, VT, FF and CR in place; returns the new length.
int strip_spaces(char* text);
double abs_real(double x);      // x when x >= 0, else -x
double neg_abs_real(double x);  // -x when x > 0, else x
// 0 as "0.0" at the graphics text position; otherwise at the cursor with
// "%4.2e" when |x| < 1 or |x| >= 9999, else "%4.2lf".
void print_real(double x);

// ---- Labelled writers ---------------------------------------------------

// The parts one after the other from (row, col), no blanks added; the value
// in 4 significant digits.  A line that would pass column 80 is library
// error 6 (LIBERR_PAST_COLUMN_80).
void write_text_pair(int row, int col, int attr, const char* text1, const char* text2);
void write_labelled_real(int row, int col, int attr, const char* label, double value,
                         const char* unit);
void write_labelled_int(int row, int col, int attr, const char* label, int n, const char* unit);
// The same line inside a frame of one inside row; style 1 or 2, any other is
// 1.  The column test does not count the frame, which may reach 3 columns
// further.
void draw_labelled_real_box(int row, int col, int text_attr, int frame_attr, const char* label,
                            double value, const char* unit, int style);

}  // namespace screenlib
