#include <algorithm>
#include <cmath>
#include <utility>

#include "screenlib/format.h"
#include "screenlib/utilities.h"
#include "veltrane/modules/math/math.h"

namespace veltrane {

Angle vector_angle(Vector2 v) {
    if (v.x == 0) {
        double degrees = v.y > 0 ? 90.0 : v.y < 0 ? -90.0 : 0.0;
        return {degrees, degrees * radians_per_degree};
    }
    // atan alone gives the direction of (-x, -y) for a vector pointing left.
    double radians = std::atan(v.y / v.x);
    if (v.x < 0) radians += v.y >= 0 ? pi : -pi;
    return {radians * degrees_per_radian, radians};
}

double magnitude(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2 polar_to_rect(double magnitude, double degrees) {
    double r = degrees * radians_per_degree;
    // The 12-digit pi leaves about 1e-13 of a component on an axis, which
    // would print as -0.00.
    auto component = [&](double c) {
        double x = magnitude * c;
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
    if (!r.zero_magnitude && r.dot != 0) {
        // Rounding can take parallel vectors just past 1.
        r.cosine = std::clamp(r.dot / (std::sqrt(a2) * std::sqrt(b2)), -1.0, 1.0);
        r.degrees = std::acos(r.cosine) * degrees_per_radian;
    }
    return r;
}

std::string cross_product_text(Vector3 c) {
    std::string text;
    if (c.x != 0) text += screenlib::format("%.2lfi", c.x);
    if (c.y != 0) text += screenlib::format(c.y < 0 ? "  %.2lfj" : " + %.2lfj", c.y);
    if (c.z != 0) text += screenlib::format(c.z < 0 ? "  %.2lfk" : " + %.2lfk", c.z);
    return text;
}

Quadratic solve_quadratic_equation(double a, double b, double c) {
    Quadratic q;
    q.line = a == 0;
    if (q.line) return q;
    // The imaginary part keeps the sign of a: for a < 0 the pair reads
    // "re + -im i" and "re - -im i".
    q.complex = screenlib::solve_quadratic(a, b, c, &q.root1, &q.root2) == 1;
    q.vertex = -b / (2 * a) + 0.0;
    q.minimum = a > 0;
    return q;
}

namespace {

// An entry as entered is exact; one that cancelled is round-off when it is no
// more than this share of the largest multiple taken away to make it (a few
// units in the last place, grown by the steps before).
constexpr double negligible_share = 1e-12;

bool negligible(double x, double scale) { return std::fabs(x) <= negligible_share * scale; }

}  // namespace

template <int N>
MatrixReduction<N> reduce_matrix(const AugmentedMatrix<N>& entered) {
    constexpr size_t n = N;
    AugmentedMatrix<N> m = entered;
    SquareMatrix<N> inv{};
    for (size_t i = 0; i < n; ++i) inv[i][i] = 1.0;

    // For each row: the size of its coefficients (grown by every multiple of
    // another row taken from it), and the largest such multiple of the
    // coefficients and of the right-hand side.  An entry nothing was taken
    // from is exact as entered; one that cancelled is judged against what
    // cancelled.
    std::array<double, N> size{}, taken{}, rhs_size{}, rhs_taken{};
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) size[i] = std::max(size[i], std::fabs(m[i][j]));
        rhs_size[i] = std::fabs(m[i][n]);
    }

    // Row r minus f times row k, in the matrix and the inverse alike.
    auto subtract = [&](size_t r, size_t k, double f) {
        for (size_t j = 0; j <= n; ++j) m[r][j] -= f * m[k][j];
        for (size_t j = 0; j < n; ++j) inv[r][j] -= f * inv[k][j];
        taken[r] = std::max(taken[r], std::fabs(f) * size[k]);
        rhs_taken[r] = std::max(rhs_taken[r], std::fabs(f) * rhs_size[k]);
        size[r] = std::max(size[r], taken[r]);
        rhs_size[r] = std::max(rhs_size[r], rhs_taken[r]);
    };

    // Column by column in the order of the rows, as by hand; a row from below
    // is brought up only when the pivot in place is zero.
    MatrixReduction<N> out;
    out.determinant = 1.0;
    std::array<size_t, N> pivot_col{};
    size_t rank = 0;
    for (size_t j = 0; j < n && rank < n; ++j) {
        if (negligible(m[rank][j], taken[rank])) {
            // The largest usable entry below, measured against its own row.
            size_t p = rank;
            double best = 0;
            for (size_t i = rank + 1; i < n; ++i) {
                if (negligible(m[i][j], taken[i])) continue;
                double share = std::fabs(m[i][j]) / size[i];
                if (share > best) best = share, p = i;
            }
            if (p == rank) {
                for (size_t i = rank; i < n; ++i) m[i][j] = 0.0;
                out.determinant = 0.0;
                continue;
            }
            std::swap(m[p], m[rank]);
            std::swap(inv[p], inv[rank]);
            std::swap(size[p], size[rank]);
            std::swap(taken[p], taken[rank]);
            std::swap(rhs_size[p], rhs_size[rank]);
            std::swap(rhs_taken[p], rhs_taken[rank]);
            out.determinant = -out.determinant;
        }
        double pivot = m[rank][j];
        out.determinant *= pivot;
        for (size_t k = 0; k <= n; ++k) m[rank][k] /= pivot;
        for (size_t k = 0; k < n; ++k) inv[rank][k] /= pivot;
        m[rank][j] = 1.0;
        size[rank] /= std::fabs(pivot);
        rhs_size[rank] /= std::fabs(pivot);
        for (size_t i = rank + 1; i < n; ++i) {
            if (m[i][j] != 0) subtract(i, rank, m[i][j]);
            m[i][j] = 0.0;
        }
        pivot_col[rank++] = j;
    }
    out.echelon = m;

    // The rows without a pivot have only round-off left of their coefficients;
    // their right-hand sides are told from round-off by the same rule.
    for (size_t i = rank; i < n; ++i)
        if (!negligible(m[i][n], rhs_taken[i])) out.inconsistent = true;

    // Back substitution from the second pivot on, each clearing the rows above
    // it from the nearest up.
    for (size_t k = 1; k < rank; ++k) {
        size_t j = pivot_col[k];
        for (size_t i = k; i-- > 0;) {
            if (m[i][j] != 0) subtract(i, k, m[i][j]);
            m[i][j] = 0.0;
        }
    }
    out.reduced = m;
    out.rank = static_cast<int>(rank);
    if (rank == n) out.inverse = inv;

    // No -0 on the screen.
    for (auto* rows : {&out.echelon, &out.reduced})
        for (auto& row : *rows)
            for (double& x : row) x += 0.0;
    for (auto& row : out.inverse)
        for (double& x : row) x += 0.0;
    out.determinant += 0.0;
    return out;
}

template MatrixReduction<2> reduce_matrix<2>(const AugmentedMatrix<2>&);
template MatrixReduction<3> reduce_matrix<3>(const AugmentedMatrix<3>&);

SystemKind classify_system(const AugmentedMatrix<2>& entered, const MatrixReduction<2>& r) {
    bool homogeneous = entered[0][2] == 0 && entered[1][2] == 0;
    if (r.rank == 2) return homogeneous ? SYSTEM_HOMOGENEOUS_UNIQUE : SYSTEM_UNIQUE;
    if (r.rank == 0) return SYSTEM_ZERO_MATRIX;
    // Rank 1: the second row's coefficients are zero, its right-hand side is not
    // always.
    if (homogeneous) return SYSTEM_HOMOGENEOUS_INFINITE;
    return r.inconsistent ? SYSTEM_NO_SOLUTION : SYSTEM_INFINITE;
}

}  // namespace veltrane
