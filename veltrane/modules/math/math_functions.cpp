/*
 * Does the arithmetic for the calculator screens: plane angles, vector sums and products,
 * quadratic roots and the row reduction of small augmented matrices. Results come back as plain
 * values, and nothing is kept between calls. sum_vectors builds on magnitude and vector_angle, and
 * classify_system reads the rank and the settled zeros that reduce_matrix leaves. Degenerate
 * input, such as a zero vector, a zero leading coefficient or a singular matrix, is answered with
 * zeros, a flag or a lower rank.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "screenlib/format.h"
#include "screenlib/utilities.h"
#include "veltrane/modules/math/math.h"

namespace veltrane {

// A vertical vector is handled first because the slope would divide by zero; the zero vector gets
// the angle 0.
Angle vector_angle(Vector2 v) {
    if (v.x == 0) {
        double degrees = v.y > 0 ? 90.0 : v.y < 0 ? -90.0 : 0.0;
        return {degrees, degrees * radians_per_degree};
    }
    // atan alone gives the direction of (-x, -y) for a vector pointing left.
    double radians = std::atan(v.y / v.x);
    // For (-1, 1) atan gives -45 degrees and adding pi makes 135; for (-1, -1) it gives 45 and
    // becomes -135. A y of 0 or -0 takes the first branch, so straight left is 180.
    if (v.x < 0) radians += v.y >= 0 ? math_pi : -math_pi;
    return {radians * degrees_per_radian, radians};
}

double magnitude(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2 polar_to_rect(double magnitude, double degrees) {
    double r = degrees * radians_per_degree;
    // The 12-digit pi leaves about 1e-13 of a component on an axis, which
    // would print as -0.00.
    auto component = [&](double c) {
        double x = magnitude * c;
        // The limit scales with the magnitude, so short vectors keep their components. A magnitude
        // of 0 tests 0 <= 0 and yields a plain zero.
        return std::fabs(x) <= 1e-12 * std::fabs(magnitude) ? 0.0 : x;
    };
    return {component(std::cos(r)), component(std::sin(r))};
}

VectorSum sum_vectors(Vector2 a, Vector2 b) {
    VectorSum s;
    s.vectors[0] = a;
    s.vectors[1] = b;
    s.vectors[2] = {a.x + b.x, a.y + b.y};
    for (int i = 0; i < 3; ++i) {
        s.magnitudes[i] = magnitude(s.vectors[i]);
        s.angles[i] = vector_angle(s.vectors[i]);
    }
    s.determinant = a.x * b.y - a.y * b.x;
    return s;
}

std::array<double, 4> unit_vector(const std::array<double, 4>& v) {
    double sum = 0;
    for (double c : v) sum += c * c;
    double length = std::sqrt(sum);
    std::array<double, 4> u{};
    // The zero vector has no direction and comes back as zeros; dividing would give NaN.
    if (length != 0) {
        for (size_t i = 0; i < v.size(); ++i) u[i] = v[i] / length;
    }
    return u;
}

DotCross dot_cross_cosine(Vector3 a, Vector3 b) {
    DotCross r;
    r.dot = a.x * b.x + a.y * b.y + a.z * b.z;
    double a2 = a.x * a.x + a.y * a.y + a.z * a.z;
    double b2 = b.x * b.x + b.y * b.y + b.z * b.z;
    r.cross = {a.y * b.z - a.z * b.y, -(a.x * b.z - a.z * b.x), a.x * b.y - a.y * b.x};
    r.zero_magnitude = a2 == 0 || b2 == 0;
    // With a zero dot product cosine and degrees are not computed, so callers look at
    // zero_magnitude and dot first.
    if (!r.zero_magnitude && r.dot != 0) {
        // Rounding can take parallel vectors just past 1.
        r.cosine = std::clamp(r.dot / (std::sqrt(a2) * std::sqrt(b2)), -1.0, 1.0);
        r.degrees = std::acos(r.cosine) * degrees_per_radian;
    }
    return r;
}

// Zero components, -0 included, are left out. A negative number brings its own minus sign, so it
// gets two spaces where a positive one gets a plus: (-3, 6, -3) reads "-3.00i + 6.00j  -3.00k".
std::string cross_product_text(Vector3 c) {
    std::string text;
    if (c.x != 0) text += screenlib::format("%.2lfi", c.x);
    if (c.y != 0) text += screenlib::format(c.y < 0 ? "  %.2lfj" : " + %.2lfj", c.y);
    if (c.z != 0) text += screenlib::format(c.z < 0 ? "  %.2lfk" : " + %.2lfk", c.z);
    return text.empty() ? "0.00" : text;
}

Quadratic solve_quadratic_equation(double a, double b, double c) {
    Quadratic q;
    q.line = a == 0;
    // Leaves before the vertex is divided by 2a; the caller must test line before reading the
    // other fields.
    if (q.line) return q;
    q.complex = screenlib::solve_quadratic(a, b, c, &q.root1, &q.root2) == 1;
    // The imaginary part takes the sign of a; the pair is shown as re ± |im| i.
    if (q.complex) q.root2 = std::fabs(q.root2);
    q.root1 += 0.0;  // -0 for b = 0 would print with a minus sign
    q.vertex = -b / (2 * a) + 0.0;
    q.minimum = a > 0;
    return q;
}

namespace {

// Below this share of a column's largest entry, what elimination leaves is
// round-off, not a value.
constexpr double zero_share = 1e-12;

// Makes round-off exactly zero, which the == 0 tests in classify_system depend on.
template <int N>
void settle(AugmentedMatrix<N>& m, const std::array<double, N + 1>& tolerance) {
    for (auto& row : m) {
        for (int j = 0; j <= N; ++j) {
            double& x = row[static_cast<size_t>(j)];
            x = std::fabs(x) <= tolerance[static_cast<size_t>(j)] ? 0.0 : x + 0.0;  // no -0
        }
    }
}

}  // namespace

// Gaussian elimination with row exchanges: down to echelon form, then back up to reduced form. inv
// starts as the identity and goes through the same row steps, so at full rank it ends as the
// inverse of the left N x N part.
template <int N>
MatrixReduction<N> reduce_matrix(const AugmentedMatrix<N>& entered) {
    constexpr size_t n = N;
    AugmentedMatrix<N> m = entered;
    SquareMatrix<N> inv{};
    for (size_t i = 0; i < n; ++i) inv[i][i] = 1.0;

    // Measured from the entered matrix, before elimination changes the sizes. A largest entry of 4
    // gives 4e-12.
    std::array<double, N + 1> tolerance{};
    for (size_t j = 0; j <= n; ++j) {
        for (size_t i = 0; i < n; ++i) tolerance[j] = std::max(tolerance[j], std::fabs(m[i][j]));
        tolerance[j] *= zero_share;
    }

    // Row r minus f times row k, in the matrix and the inverse alike.
    auto subtract = [&](size_t r, size_t k, double f) {
        for (size_t j = 0; j <= n; ++j) m[r][j] -= f * m[k][j];
        for (size_t j = 0; j < n; ++j) inv[r][j] -= f * inv[k][j];
    };

    MatrixReduction<N> out;
    std::array<size_t, N> pivot_col{};
    size_t rank = 0;
    // rank moves on only when a pivot is found. In {0, 1, 2}, {0, 3, 6} column 0 is passed over
    // and 3 becomes the pivot for row 0.
    for (size_t j = 0; j < n && rank < n; ++j) {
        size_t p = rank;
        for (size_t i = rank + 1; i < n; ++i)
            if (std::fabs(m[i][j]) > std::fabs(m[p][j])) p = i;
        if (std::fabs(m[p][j]) <= tolerance[j]) {
            for (size_t i = rank; i < n; ++i) m[i][j] = 0.0;
            continue;
        }
        std::swap(m[p], m[rank]);
        std::swap(inv[p], inv[rank]);
        double pivot = m[rank][j];
        for (size_t k = 0; k <= n; ++k) m[rank][k] /= pivot;
        for (size_t k = 0; k < n; ++k) inv[rank][k] /= pivot;
        m[rank][j] = 1.0;
        for (size_t i = rank + 1; i < n; ++i) {
            // The factor is passed by value, since the subtraction overwrites m[i][j] itself.
            if (m[i][j] != 0) subtract(i, rank, m[i][j]);
            m[i][j] = 0.0;
        }
        pivot_col[rank++] = j;
    }
    // The copy is settled, while m keeps its unrounded values for the way back up.
    out.echelon = m;
    settle<N>(out.echelon, tolerance);

    // Counts an unsigned index down without wrapping, and does nothing at rank 0.
    for (size_t k = rank; k-- > 0;) {
        size_t j = pivot_col[k];
        for (size_t i = 0; i < k; ++i) {
            if (m[i][j] != 0) subtract(i, k, m[i][j]);
            m[i][j] = 0.0;
        }
    }
    out.reduced = m;
    settle<N>(out.reduced, tolerance);
    out.rank = static_cast<int>(rank);
    if (rank == n) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) out.inverse[i][j] = inv[i][j] + 0.0;
    }
    return out;
}

template MatrixReduction<2> reduce_matrix<2>(const AugmentedMatrix<2>&);
template MatrixReduction<3> reduce_matrix<3>(const AugmentedMatrix<3>&);

double determinant_2d(const AugmentedMatrix<2>& m) { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }

double determinant_3d(const AugmentedMatrix<3>& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

SystemKind classify_system(const MatrixReduction<2>& r) {
    const auto& m = r.reduced;
    bool homogeneous = m[0][2] == 0 && m[1][2] == 0;
    if (r.rank == 2) return homogeneous ? SYSTEM_HOMOGENEOUS_UNIQUE : SYSTEM_UNIQUE;
    if (r.rank == 0) return SYSTEM_ZERO_MATRIX;
    // Rank 1: the second row's coefficients are zero, its right-hand side is not
    // always.
    if (homogeneous) return SYSTEM_HOMOGENEOUS_INFINITE;
    // For {1, 2, 3}, {2, 4, 7} the second row ends as 0 0 -0.5, which no x and y can satisfy.
    return m[1][2] != 0 ? SYSTEM_NO_SOLUTION : SYSTEM_INFINITE;
}

}  // namespace veltrane
