#include <gmpxx.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "veltrane/modules/math/math.h"

namespace veltrane {

namespace {

// The decimal the user typed, as a fraction: the shortest decimal that reads
// back as x ("1e-16", "0.7"), so that 0.1, 0.3 and 0.7 keep the exact
// relations they have on paper.  x is finite.
mpq_class typed_fraction(double x) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    // "-1.2345e-05": the digits of the mantissa make an integer, the exponent
    // less the digits after the point its power of ten.
    std::string digits;
    int exponent = 0;
    int after_point = 0;
    bool negative = false, point = false;
    for (const char* p = text; p < end; ++p) {
        if (*p == '-') {
            negative = true;
        } else if (*p == '.') {
            point = true;
        } else if (*p == 'e') {
            std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
            break;
        } else {
            digits += *p;
            after_point += point ? 1 : 0;
        }
    }
    mpz_class mantissa(digits, 10);
    if (negative) mantissa = -mantissa;
    int power = exponent - after_point;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
    mpq_class q = power < 0 ? mpq_class(mantissa, scale) : mpq_class(mpz_class(mantissa * scale));
    q.canonicalize();
    return q;
}

// The double nearest q, a tie to the even one (GMP's own conversion cuts
// towards zero, which would show 1/200 as 0.00 instead of the 0.01 of 0.005).
double nearest_double(const mpq_class& q) {
    double d = q.get_d();
    if (!std::isfinite(d) || q == 0) return d + 0.0;
    constexpr double inf = std::numeric_limits<double>::infinity();
    double away = std::nextafter(d, q > 0 ? inf : -inf);
    mpq_class below_gap = abs(q - mpq_class(d));
    if (std::isinf(away)) {
        // Past the largest double: the next one would be a step further.
        mpq_class step = abs(mpq_class(d) - mpq_class(std::nextafter(d, 0.0)));
        return below_gap * 2 >= step ? away : d;
    }
    mpq_class above_gap = abs(mpq_class(away) - q);
    if (above_gap < below_gap) return away;
    // Of two as near, the even one: its significand ends in a 0 bit.
    if (above_gap == below_gap && (std::bit_cast<uint64_t>(away) & 1) == 0) return away;
    return d;
}

}  // namespace

template <int N>
MatrixReduction<N> reduce_matrix(const AugmentedMatrix<N>& entered) {
    constexpr size_t n = N;
    MatrixReduction<N> out;
    for (const auto& row : entered)
        for (double x : row) out.finite = out.finite && std::isfinite(x);
    if (!out.finite) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        for (auto* rows : {&out.echelon, &out.reduced})
            for (auto& row : *rows) row.fill(nan);
        out.determinant = nan;
        return out;
    }

    // Each row of the matrix beside its row of the inverse, so that a row
    // operation is one operation on both.
    std::array<std::array<mpq_class, 2 * N + 1>, N> m;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j <= n; ++j) m[i][j] = typed_fraction(entered[i][j]);
        m[i][n + 1 + i] = 1;
    }
    constexpr size_t width = 2 * n + 1;
    auto subtract = [&](size_t r, size_t k, const mpq_class& f) {
        for (size_t j = 0; j < width; ++j) m[r][j] -= f * m[k][j];
    };
    auto take = [&](AugmentedMatrix<N>& shown) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j <= n; ++j) shown[i][j] = nearest_double(m[i][j]);
    };

    // Column by column in the order of the rows, as by hand.
    mpq_class determinant = 1;
    std::array<size_t, N> pivot_col{};
    size_t rank = 0;
    for (size_t j = 0; j < n && rank < n; ++j) {
        if (m[rank][j] == 0) {
            size_t p = rank + 1;
            while (p < n && m[p][j] == 0) ++p;
            if (p == n) {
                determinant = 0;
                continue;
            }
            std::swap(m[p], m[rank]);
            determinant = -determinant;
        }
        mpq_class pivot = m[rank][j];
        determinant *= pivot;
        for (size_t k = 0; k < width; ++k) m[rank][k] /= pivot;
        for (size_t i = rank + 1; i < n; ++i) {
            if (m[i][j] != 0) subtract(i, rank, mpq_class(m[i][j]));
        }
        pivot_col[rank++] = j;
    }
    take(out.echelon);
    for (size_t i = rank; i < n; ++i) out.inconsistent = out.inconsistent || m[i][n] != 0;

    // Back substitution from the second pivot on, each clearing the rows above
    // it from the nearest up.
    for (size_t k = 1; k < rank; ++k) {
        size_t j = pivot_col[k];
        for (size_t i = k; i-- > 0;) {
            if (m[i][j] != 0) subtract(i, k, mpq_class(m[i][j]));
        }
    }
    take(out.reduced);
    out.rank = static_cast<int>(rank);
    if (rank == n) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) out.inverse[i][j] = nearest_double(m[i][n + 1 + j]);
    } else {
        determinant = 0;
    }
    out.determinant = nearest_double(determinant);
    return out;
}

template MatrixReduction<2> reduce_matrix<2>(const AugmentedMatrix<2>&);
template MatrixReduction<3> reduce_matrix<3>(const AugmentedMatrix<3>&);

SystemKind classify_system(const AugmentedMatrix<2>& entered, const MatrixReduction<2>& r) {
    if (!r.finite) return SYSTEM_NOT_A_NUMBER;
    bool homogeneous = entered[0][2] == 0 && entered[1][2] == 0;
    if (r.rank == 2) return homogeneous ? SYSTEM_HOMOGENEOUS_UNIQUE : SYSTEM_UNIQUE;
    if (r.rank == 0) return SYSTEM_ZERO_MATRIX;
    // Rank 1: the second row's coefficients are zero, its right-hand side is not
    // always.
    if (homogeneous) return SYSTEM_HOMOGENEOUS_INFINITE;
    return r.inconsistent ? SYSTEM_NO_SOLUTION : SYSTEM_INFINITE;
}

}  // namespace veltrane
