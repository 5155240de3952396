// Math Functions: vector conversions and products, the quadratic solver and
// the two matrix screens.  The module works inside the main frame (rows 3-21)
// with no formula header or register panel of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "solver/constants.h"
#include "solver/formula_screen.h"

namespace veltrane {

// ---- The module and its screens ------------------------------------------------

extern int16_t math_menu_choice;
extern int16_t quadratic_pick_choice;

void run_math_menu();

void convert_rect_to_polar();
void convert_polar_to_rect();
void sum_polar_vectors();
void sum_rect_vectors();
void run_quadratic_solver();
void compute_unit_vector();
void compute_dot_cross_cosine();
void solve_matrix_2d();
void solve_matrix_3d();

// The module's result line: "%.3lf" for magnitudes 0.01 to 100, both ends
// included, "%1.3e" otherwise, whatever the digits setting.
std::string format_math_value(double value);
// An entry of a matrix in a place of width characters: "%.<decimals>lf" while
// it fits, else the exponent form of the result lines with as many of those
// decimals as fit; when even none fit, the shorter of "%.0e" and the fixed form.
std::string fit_matrix_entry(double value, int decimals, int width);
// Text written inside the main frame, clipped before its right border.
void write_math_line(int row, int col, int attr, std::string text);
void write_math_line(const solver::TextLine& line);
void show_math_result(int row, int col, int attr, const char* label, double value);

// One input of a math screen: its label, then the real field on the same row;
// a heading, when there is one, is written just before the label.
struct MathInput {
    int row = 0;
    int label_col = 0;
    const char* label = "";
    int field_col = 0;
    const solver::TextLine* heading = nullptr;
};

// A math screen: titles, inputs in order, and the results drawn from the
// values as entered; it closes with the another-calculation question.
inline constexpr std::size_t MATH_MAX_INPUTS = 12;
struct MathScreen {
    std::span<const solver::TextLine> titles{};
    std::span<const MathInput> inputs{};
    void (*show)(const double* values) = nullptr;
};

void run_math_screen(const MathScreen& screen);

// ---- The mathematics ------------------------------------------------------------

using solver::degrees_per_radian;
using solver::pi;
using solver::radians_per_degree;

struct Angle {
    double degrees = 0.0;
    double radians = 0.0;
};

struct Vector2 {
    double x = 0.0;
    double y = 0.0;
};

// The direction of (x, y) in its own quadrant, -180 to 180 degrees; the zero
// vector has the angle 0.
Angle vector_angle(Vector2 v);
double magnitude(Vector2 v);
Vector2 polar_to_rect(double magnitude, double degrees);

// Two vectors, their sum, the magnitude and angle of each of the three, and
// the determinant of the two.
struct VectorSum {
    Vector2 vectors[3];
    double magnitudes[3] = {};
    Angle angles[3];
    double determinant = 0.0;
};
VectorSum sum_vectors(Vector2 a, Vector2 b);

// The zero vector, which has none, stays zero.
std::array<double, 4> unit_vector(const std::array<double, 4>& v);

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The cosine and the angle are computed only for two non-zero vectors whose
// dot product is not 0.
struct DotCross {
    double dot = 0.0;
    bool zero_magnitude = false;  // one of the vectors is zero
    double cosine = 0.0;
    double degrees = 0.0;
    Vector3 cross;
};
DotCross dot_cross_cosine(Vector3 a, Vector3 b);
// "-3.00i + 6.00j  -3.00k": zero components are left out, so a zero vector
// has an empty text.
std::string cross_product_text(Vector3 c);

struct Quadratic {
    bool line = false;     // no x² term: no roots or vertex are computed
    bool complex = false;  // root1 the real part, root2 the imaginary part (sign of a)
    double root1 = 0.0;
    double root2 = 0.0;
    double vertex = 0.0;
    bool minimum = false;
};
Quadratic solve_quadratic_equation(double a, double b, double c);

// Augmented matrices, rows of N coefficients and the right-hand side.
template <int N>
using AugmentedMatrix = std::array<std::array<double, N + 1>, N>;
template <int N>
using SquareMatrix = std::array<std::array<double, N>, N>;

// Gauss-Jordan elimination in the order of the rows, worked in exact fractions
// of the entries as typed (each double read as the shortest decimal that gives
// it back, so 0.1 is 1/10): each column's pivot is the entry on the next row,
// scaled to 1, and the nearest row below with a non-zero entry is brought up
// only when that entry is exactly zero.  The row echelon form, the reduced
// form, the determinant (the signed product of the pivots, 0 below full rank)
// and, at full rank, the inverse of the square part, each rounded to the
// nearest double only at the end.  A system is inconsistent when a row without
// a pivot keeps a right-hand side that is not zero.  An entry that is no finite
// number (a field that overflowed) makes every value computed NaN.
template <int N>
struct MatrixReduction {
    AugmentedMatrix<N> echelon{};
    AugmentedMatrix<N> reduced{};
    SquareMatrix<N> inverse{};
    double determinant = 0.0;
    int rank = 0;
    bool inconsistent = false;
    bool finite = true;
};
template <int N>
MatrixReduction<N> reduce_matrix(const AugmentedMatrix<N>& m);

enum SystemKind {
    SYSTEM_UNIQUE,
    SYSTEM_HOMOGENEOUS_UNIQUE,
    SYSTEM_ZERO_MATRIX,
    SYSTEM_HOMOGENEOUS_INFINITE,
    SYSTEM_INFINITE,
    SYSTEM_NO_SOLUTION,
    SYSTEM_NOT_A_NUMBER,  // an entry that is no finite number
};
SystemKind classify_system(const AugmentedMatrix<2>& entered, const MatrixReduction<2>& r);

}  // namespace veltrane
