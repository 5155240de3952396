#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "veltrane/modules/math/math.h"

namespace {

using namespace veltrane;

// Kept apart from the module's shorter math_pi, so the angles are checked against an independent
// value.
constexpr double pi = 3.141592653589793;
// Wide enough for the error that the 12-digit pi brings, yet far below what the screens display.
constexpr double tolerance = 1e-9;

TEST(MathFunctions, ResultValueFormat) {
    struct Case {
        double value;
        const char* text;
    };
    // Covers both ends of the fixed-decimal range and values just outside it. 1234.5 is held
    // exactly, so its fourth digit is a true tie and rounds to the even 1.234.
    const Case cases[] = {
        {5, "5.000"},
        {100, "100.000"},
        {-100, "-100.000"},
        {-0.5, "-0.500"},
        {0.01, "0.010"},
        {-0.01, "-0.010"},
        {0, "0.000e+000"},
        {5e-3, "5.000e-003"},
        {101, "1.010e+002"},
        {-1234.5, "-1.234e+003"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& k : cases) EXPECT_EQ(format_math_value(k.value), k.text) << k.value;
}

TEST(MathFunctions, VectorAngleInItsOwnQuadrant) {
    struct Case {
        Vector2 v;
        double degrees;
    };
    // Covers both axes and all four quadrants. The pair (-1, 0) and (-1, -0.0) must agree on 180,
    // since a signed zero could otherwise flip the result to -180.
    const Case cases[] = {
        {{3, 4}, 53.13010235415598},
        {{0, -2}, -90},
        {{0, 5}, 90},
        {{0, 0}, 0},
        {{1, 0}, 0},
        {{-1, 1}, 135},
        {{-1, -1}, -135},
        {{-1, 0}, 180},
        {{-1, -0.0}, 180},
        {{2, -2}, -45},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.v.x << ", " << k.v.y);
        Angle a = vector_angle(k.v);
        EXPECT_NEAR(a.degrees, k.degrees, tolerance);
        // Derived from the expected degrees, so an error in just one of the two units is caught.
        EXPECT_NEAR(a.radians, k.degrees * pi / 180, tolerance);
    }
}

TEST(MathFunctions, PolarToRectangular) {
    struct Case {
        double magnitude, degrees, x, y;
    };
    // -1 at 0 degrees is the row for signed zero: -1 times sin 0 is -0, which polar_to_rect must
    // turn into 0. 5 at 90 degrees tests the residue that cos leaves on an axis.
    const Case cases[] = {
        {2, 30, 1.7320508075688772, 1},
        {5, 90, 0, 5},
        {-1, 0, -1, 0},
        {3, 180, -3, 0},
        {4, 225, -2.8284271247461903, -2.8284271247461903},
    };
    for (const Case& k : cases) {
        Vector2 v = polar_to_rect(k.magnitude, k.degrees);
        SCOPED_TRACE(testing::Message() << k.magnitude << " at " << k.degrees);
        EXPECT_NEAR(v.x, k.x, tolerance);
        EXPECT_NEAR(v.y, k.y, tolerance);
        // A component on an axis is a plain zero, never -0.
        EXPECT_FALSE(k.x == 0 && (v.x != 0 || std::signbit(v.x)));
        // EXPECT_NEAR would accept both -0 and a residue of 1e-13, so the exact value and the sign
        // bit are tested here.
        EXPECT_FALSE(k.y == 0 && (v.y != 0 || std::signbit(v.y)));
    }
}

TEST(MathFunctions, SumOfTwoVectors) {
    struct Case {
        Vector2 a, b;
        // Index 0 and 1 are the two vectors and index 2 is their sum, as in VectorSum.
        double magnitudes[3];
        double degrees[3];
        double determinant;
    };
    // The third row adds (-3, 4) and (1, -2) to (-2, 2), which lies at 135 degrees with the length
    // 2.828. Its determinant is (-3)(-2) - 4 * 1 = 2. The last row checks that zero vectors give
    // zeros throughout.
    const Case cases[] = {
        {{5, 0}, {0, 5}, {5, 5, 7.0710678118654755}, {0, 90, 45}, 25},
        {{1, 0}, {0, 1}, {1, 1, 1.4142135623730951}, {0, 90, 45}, 1},
        {{-3, 4},
         {1, -2},
         {5, 2.23606797749979, 2.8284271247461903},
         {126.86989764584402, -63.43494882292201, 135},
         2},
        {{0, 0}, {0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y << " + " << k.b.x << "," << k.b.y);
        VectorSum s = sum_vectors(k.a, k.b);
        // One addition leaves no room for accumulated error, so the sum is compared far more
        // tightly than the derived values.
        EXPECT_DOUBLE_EQ(s.vectors[2].x, k.a.x + k.b.x);
        EXPECT_DOUBLE_EQ(s.vectors[2].y, k.a.y + k.b.y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.magnitudes[i], k.magnitudes[i], tolerance) << i;
            EXPECT_NEAR(s.angles[i].degrees, k.degrees[i], tolerance) << i;
        }
        EXPECT_NEAR(s.determinant, k.determinant, tolerance);
    }
}

TEST(MathFunctions, UnitVector) {
    struct Case {
        std::array<double, 4> v, unit;
    };
    const double h = 0.7071067811865476;
    const Case cases[] = {
        {{1, -1, 0, 0}, {h, -h, 0, 0}},
        {{1, 2, 2, 4}, {0.2, 0.4, 0.4, 0.8}},
        {{0, 0, -3, 0}, {0, 0, -1, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        // Squares that would vanish or overflow.
        {{1e-200, 0, 0, 0}, {1, 0, 0, 0}},
        {{0, -3e-170, 4e-170, 0}, {0, -0.6, 0.8, 0}},
        {{1e200, 1e200, 0, 0}, {h, h, 0, 0}},
    };
    for (const Case& k : cases) {
        std::array<double, 4> u = unit_vector(k.v);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(u[i], k.unit[i], tolerance) << i;
    }
}

TEST(MathFunctions, DotCrossAndCosine) {
    struct Case {
        const char* what;
        Vector3 a, b;
        double dot;
        bool zero_magnitude;
        // Both are 0 in the perpendicular and zero-vector rows, where dot_cross_cosine does not
        // compute them; there they are not an angle of 0.
        double cosine, degrees;
        Vector3 cross;
    };
    // In the general row the dot product is 4 + 10 + 18 = 32 and the squared lengths are 14 and
    // 77, so the cosine is 32 / sqrt(1078), about 0.9746.
    const Case cases[] = {
        {"general",
         {1, 2, 3},
         {4, 5, 6},
         32,
         false,
         0.9746318461970762,
         12.933154491899135,
         {-3, 6, -3}},
        {"perpendicular", {1, 0, 0}, {0, 1, 0}, 0, false, 0, 0, {0, 0, 1}},
        // Rounding takes this cosine to 1.0000000000000002.
        {"parallel", {1, 1, 1}, {1, 1, 1}, 3, false, 1, 0, {0, 0, 0}},
        {"opposite", {1, 0, 0}, {-2, 0, 0}, -2, false, -1, 180, {0, 0, 0}},
        {"zero vector", {0, 0, 0}, {1, 2, 3}, 0, true, 0, 0, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DotCross r = dot_cross_cosine(k.a, k.b);
        EXPECT_NEAR(r.dot, k.dot, tolerance);
        EXPECT_EQ(r.zero_magnitude, k.zero_magnitude);
        EXPECT_NEAR(r.cosine, k.cosine, tolerance);
        // acos is steep near 1: a cosine one rounding step below it already gives about 8.5e-7
        // degrees, which the usual tolerance would reject.
        EXPECT_NEAR(r.degrees, k.degrees, 1e-6);
        EXPECT_NEAR(r.cross.x, k.cross.x, tolerance);
        EXPECT_NEAR(r.cross.y, k.cross.y, tolerance);
        EXPECT_NEAR(r.cross.z, k.cross.z, tolerance);
    }
}

TEST(MathFunctions, CrossProductText) {
    struct Case {
        Vector3 c;
        const char* text;
    };
    const Case cases[] = {
        {{-3, 6, -3}, "-3.00i + 6.00j  -3.00k"},
        {{0, 0, 1}, " + 1.00k"},
        {{0, -2, 0}, "  -2.00j"},
        {{1.5, 0, 0}, "1.50i"},
        {{0, 0, 0}, ""},
        {{-0.0, 0, -0.0}, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(cross_product_text(k.c), k.text);
}

TEST(MathFunctions, Quadratic) {
    struct Case {
        double a, b, c;
        bool line, complex;
        double root1, root2, vertex;
        bool minimum;
    };
    const Case cases[] = {
        {1, -3, 2, false, false, 2, 1, 1.5, true},
        {1, -2, 1, false, false, 1, 1, 1, true},
        {1, 2, 5, false, true, -1, 2, -1, true},
        {1, 0, 4, false, true, 0, 2, 0, true},
        {-1, 0, 4, false, false, -2, 2, 0, false},
        // The imaginary part keeps the sign of a.
        {-1, 0, -4, false, true, 0, -2, 0, false},
        {-1, 2, -5, false, true, 1, -2, 1, false},
        // The small root keeps its digits: -1e-8 - 1e-24 to 50 digits.
        {1, 1e8, 1, false, false, -1.00000000000000002e-08, -9.99999999999999851e+07, -5e7, true},
        {2, 0, -8, false, false, 2, -2, 0, true},
        // So flat a bowl that y(vertex + 0.01) rounds to y(vertex): still a minimum.
        {1e-13, 0, -1, false, false, 0, 0, 0, true},
        {0, 2, 3, true, false, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a << ", " << k.b << ", " << k.c);
        Quadratic q = solve_quadratic_equation(k.a, k.b, k.c);
        EXPECT_EQ(q.line, k.line);
        EXPECT_EQ(q.complex, k.complex);
        EXPECT_EQ(q.minimum, k.minimum);
        if (k.line || k.a == 1e-13) continue;
        EXPECT_NEAR(q.root1, k.root1, tolerance * std::fabs(k.root1) + tolerance);
        EXPECT_NEAR(q.root2, k.root2, tolerance * std::fabs(k.root2) + tolerance);
        if (k.a == 1 && k.b == 1e8) {
            EXPECT_NEAR(q.root1, k.root1, 1e-22);
        }
        EXPECT_NEAR(q.vertex, k.vertex, tolerance);
        EXPECT_FALSE(std::signbit(q.vertex) && q.vertex == 0);
        EXPECT_FALSE(std::signbit(q.root1) && q.root1 == 0);
    }
}

// Compares N + 1 columns, the right-hand side included; the overload below stops at N for square
// matrices.
template <int N>
void expect_matrix(const AugmentedMatrix<N>& got, const AugmentedMatrix<N>& want) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j <= N; ++j) EXPECT_NEAR(got[i][j], want[i][j], tolerance) << i << "," << j;
}

template <int N>
void expect_matrix(const SquareMatrix<N>& got, const SquareMatrix<N>& want) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) EXPECT_NEAR(got[i][j], want[i][j], tolerance) << i << "," << j;
}

// Expected forms worked by hand in exact fractions, the decimals taken as
// typed, following the hand order of the steps.
TEST(MathFunctions, TwoByThreeSystems) {
    struct Case {
        const char* what;
        AugmentedMatrix<2> m;
        int rank;
        SystemKind kind;
        AugmentedMatrix<2> reduced;
        SquareMatrix<2> inverse;  // zero where there is none
        double determinant;
    };
    const Case cases[] = {
        {"unique",
         {{{2, 1, 5}, {1, 3, 10}}},
         2,
         SYSTEM_UNIQUE,
         {{{1, 0, 1}, {0, 1, 3}}},
         {{{0.6, -0.2}, {-0.2, 0.4}}},
         5},
        {"zero first pivot: the rows change places",
         {{{0, 1, 2}, {1, 0, 3}}},
         2,
         SYSTEM_UNIQUE,
         {{{1, 0, 3}, {0, 1, 2}}},
         {{{0, 1}, {1, 0}}},
         -1},
        {"homogeneous",
         {{{1, 2, 0}, {3, 4, 0}}},
         2,
         SYSTEM_HOMOGENEOUS_UNIQUE,
         {{{1, 0, 0}, {0, 1, 0}}},
         {{{-2, 1}, {1.5, -0.5}}},
         -2},
        {"a right-hand side far larger than the coefficients",
         {{{1, 0, 1}, {0, 1, 1e13}}},
         2,
         SYSTEM_UNIQUE,
         {{{1, 0, 1}, {0, 1, 1e13}}},
         {{{1, 0}, {0, 1}}},
         1},
        {"entries of very different sizes",
         {{{1, 1e13, 0}, {0, 1, 0}}},
         2,
         SYSTEM_HOMOGENEOUS_UNIQUE,
         {{{1, 0, 0}, {0, 1, 0}}},
         {{{1, -1e13}, {0, 1}}},
         1},
        // The rows stay in place: the second keeps what is left of its 7.
        {"no solution",
         {{{1, 2, 3}, {2, 4, 7}}},
         1,
         SYSTEM_NO_SOLUTION,
         {{{1, 2, 3}, {0, 0, 1}}},
         {},
         0},
        {"zero", {}, 0, SYSTEM_ZERO_MATRIX, {}, {}, 0},
        {"homogeneous dependent",
         {{{1, 1, 0}, {2, 2, 0}}},
         1,
         SYSTEM_HOMOGENEOUS_INFINITE,
         {{{1, 1, 0}, {0, 0, 0}}},
         {},
         0},
        {"dependent",
         {{{1, 1, 2}, {2, 2, 4}}},
         1,
         SYSTEM_INFINITE,
         {{{1, 1, 2}, {0, 0, 0}}},
         {},
         0},
        // 0.3 / 0.1 is 2.9999999999999996: the second row keeps 4.4e-16 of each side.
        {"dependent decimals",
         {{{0.1, 0.3, 0.7}, {0.7, 2.1, 4.9}}},
         1,
         SYSTEM_INFINITE,
         {{{1, 3, 7}, {0, 0, 0}}},
         {},
         0},
        {"inconsistent decimals",
         {{{0.1, 0.3, 0.7}, {0.7, 2.1, 5}}},
         1,
         SYSTEM_NO_SOLUTION,
         {{{1, 3, 7}, {0, 0, 0.1}}},
         {},
         0},
        {"first column zero",
         {{{0, 1, 2}, {0, 3, 6}}},
         1,
         SYSTEM_INFINITE,
         {{{0, 1, 2}, {0, 0, 0}}},
         {},
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatrixReduction<2> r = reduce_matrix<2>(k.m);
        EXPECT_EQ(r.rank, k.rank);
        EXPECT_EQ(classify_system(k.m, r), k.kind);
        expect_matrix<2>(r.reduced, k.reduced);
        expect_matrix<2>(r.inverse, k.inverse);
        EXPECT_NEAR(r.determinant, k.determinant, tolerance);
    }
    // A right-hand side or a solution is never taken for round-off.
    MatrixReduction<2> r = reduce_matrix<2>({{{1, 0, 1e-20}, {0, 1e-30, 1e-45}}});
    EXPECT_EQ(r.rank, 2);
    EXPECT_EQ(r.reduced[0][2], 1e-20);
    EXPECT_NEAR(r.reduced[1][2], 1e-15, 1e-28);
    EXPECT_NEAR(r.determinant, 1e-30, 1e-43);
}

TEST(MathFunctions, ThreeByFourMatrices) {
    struct Case {
        const char* what;
        AugmentedMatrix<3> m;
        int rank;
        AugmentedMatrix<3> echelon, reduced;
        SquareMatrix<3> inverse;
        double determinant;
    };
    const AugmentedMatrix<3> diagonal_solution{{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 2}}};
    const Case cases[] = {
        {"diagonal",
         {{{2, 0, 0, 2}, {0, 4, 0, 8}, {0, 0, 5, 10}}},
         3,
         diagonal_solution,
         diagonal_solution,
         {{{0.5, 0, 0}, {0, 0.25, 0}, {0, 0, 0.2}}},
         40},
        // Every pivot is in place: no row moves, though a larger entry is below.
        {"rows in their order",
         {{{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}},
         3,
         {{{1, 0.5, -0.5, 4}, {0, 1, 1, 2}, {0, 0, 1, -1}}},
         {{{1, 0, 0, 2}, {0, 1, 0, 3}, {0, 0, 1, -1}}},
         {{{4, 3, -1}, {-2, -2, 1}, {5, 4, -1}}},
         -1},
        {"larger entries below the pivots",
         {{{2, 1, 1, 5}, {4, -6, 0, -2}, {-2, 7, 2, 9}}},
         3,
         {{{1, 0.5, 0.5, 2.5}, {0, 1, 0.25, 1.5}, {0, 0, 1, 2}}},
         {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 2}}},
         {{{0.75, -0.3125, -0.375}, {0.5, -0.375, -0.25}, {-1, 1, 1}}},
         -16},
        {"zero first pivot",
         {{{0, 1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}}},
         3,
         {{{1, 0, 0, 2}, {0, 1, 0, 1}, {0, 0, 1, 3}}},
         {{{1, 0, 0, 2}, {0, 1, 0, 1}, {0, 0, 1, 3}}},
         {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
         -1},
        // The second pivot is 4.4e-16 of round-off: the third row comes up.
        {"pivot left as round-off",
         {{{0.1, 0.3, 1, 2}, {0.7, 2.1, 3, 1}, {1, 1, 1, 1}}},
         3,
         {{{1, 3, 10, 20}, {0, 1, 4.5, 9.5}, {0, 0, 1, 3.25}}},
         {{{1, 0, 0, 2.875}, {0, 1, 0, -5.125}, {0, 0, 1, 3.25}}},
         {{{1.125, -0.875, 1.5}, {-2.875, 1.125, -0.5}, {1.75, -0.25, 0}}},
         -0.8},
        {"entries of very different sizes",
         {{{1, 0, 1e13, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}}},
         3,
         {{{1, 0, 1e13, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}}},
         {{{1, 0, 0, -29999999999999}, {0, 1, 0, 2}, {0, 0, 1, 3}}},
         {{{1, 0, -1e13}, {0, 1, 0}, {0, 0, 1}}},
         1},
        // Solved by (1, 1, 1) and (2, -1, 2): x = z, y = 3 - 2z.
        {"singular",
         {{{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 24}}},
         2,
         {{{1, 2, 3, 6}, {0, 1, 2, 3}, {0, 0, 0, 0}}},
         {{{1, 0, -1, 0}, {0, 1, 2, 3}, {0, 0, 0, 0}}},
         {},
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatrixReduction<3> r = reduce_matrix<3>(k.m);
        EXPECT_EQ(r.rank, k.rank);
        expect_matrix<3>(r.echelon, k.echelon);
        expect_matrix<3>(r.reduced, k.reduced);
        expect_matrix<3>(r.inverse, k.inverse);
        EXPECT_NEAR(r.determinant, k.determinant, tolerance);
    }
}

template <int N>
struct ExactCase {
    const char* what;
    AugmentedMatrix<N> m;
    int rank;
    bool inconsistent;
    AugmentedMatrix<N> echelon, reduced;
    SquareMatrix<N> inverse;  // zero where there is none
    double determinant;
};

// Every value the nearest double to the exact fraction, no closer or further.
template <int N>
void expect_exact(const ExactCase<N>& k) {
    SCOPED_TRACE(k.what);
    MatrixReduction<N> r = reduce_matrix<N>(k.m);
    EXPECT_TRUE(r.finite);
    EXPECT_EQ(r.rank, k.rank);
    EXPECT_EQ(r.inconsistent, k.inconsistent);
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j <= N; ++j) {
            EXPECT_EQ(r.echelon[i][j], k.echelon[i][j]) << "echelon " << i << "," << j;
            EXPECT_EQ(r.reduced[i][j], k.reduced[i][j]) << "reduced " << i << "," << j;
        }
        for (int j = 0; j < N; ++j) EXPECT_EQ(r.inverse[i][j], k.inverse[i][j]) << i << "," << j;
    }
    EXPECT_EQ(r.determinant, k.determinant);
}

// Random integer systems, singular and not, and decimals whose fractions end
// between two doubles; the values worked in exact fractions elsewhere (the
// fractions of the first: x = 7/45, y = 14/15, inverse 7/45, -1/45, -1/15,
// -2/15) and rounded once.
TEST(MathFunctions, TwoByThreeExactFractions) {
    const ExactCase<2> cases[] = {
        {"full rank 1",
         {{{6, -1, 0}, {-3, -7, -7}}},
         2,
         false,
         {{{1, -0.16666666666666666, 0}, {0, 1, 0.9333333333333333}}},
         {{{1, 0, 0.15555555555555556}, {0, 1, 0.9333333333333333}}},
         {{{0.15555555555555556, -0.022222222222222223},
           {-0.06666666666666667, -0.13333333333333333}}},
         -45},
        {"full rank 2",
         {{{-1, 8, 1}, {-1, 2, 3}}},
         2,
         false,
         {{{1, -8, -1}, {0, 1, -0.3333333333333333}}},
         {{{1, 0, -3.6666666666666665}, {0, 1, -0.3333333333333333}}},
         {{{0.3333333333333333, -1.3333333333333333}, {0.16666666666666666, -0.16666666666666666}}},
         6},
        {"full rank 3",
         {{{-4, -2, -2}, {6, -7, 9}}},
         2,
         false,
         {{{1, 0.5, 0.5}, {0, 1, -0.6}}},
         {{{1, 0, 0.8}, {0, 1, -0.6}}},
         {{{-0.175, 0.05}, {-0.15, -0.1}}},
         40},
        {"zero first pivot",
         {{{0, 4, 4}, {-8, 5, 2}}},
         2,
         false,
         {{{1, -0.625, -0.25}, {0, 1, 1}}},
         {{{1, 0, 0.375}, {0, 1, 1}}},
         {{{0.15625, -0.125}, {0.25, 0}}},
         32},
        {"singular, consistent",
         {{{-9, 6, -1}, {-63, 42, -7}}},
         1,
         false,
         {{{1, -0.6666666666666666, 0.1111111111111111}, {0, 0, 0}}},
         {{{1, -0.6666666666666666, 0.1111111111111111}, {0, 0, 0}}},
         {},
         0},
        {"singular, inconsistent",
         {{{-9, 6, -1}, {-63, 42, -9}}},
         1,
         true,
         {{{1, -0.6666666666666666, 0.1111111111111111}, {0, 0, -2}}},
         {{{1, -0.6666666666666666, 0.1111111111111111}, {0, 0, -2}}},
         {},
         0},
        // 1/10 lies just above the double below it, where a cut towards
        // zero would leave it.
        {"a tenth",
         {{{10, 0, 1}, {0, 3, 1}}},
         2,
         false,
         {{{1, 0, 0.1}, {0, 1, 0.3333333333333333}}},
         {{{1, 0, 0.1}, {0, 1, 0.3333333333333333}}},
         {{{0.1, 0}, {0, 0.3333333333333333}}},
         30},
        // x = 2^53 + 3 lies halfway between two doubles: the even one, above.
        {"a solution halfway between two doubles",
         {{{1, 1, 9007199254740992}, {0, 1, -3}}},
         2,
         false,
         {{{1, 1, 9007199254740992}, {0, 1, -3}}},
         {{{1, 0, 9007199254740996}, {0, 1, -3}}},
         {{{1, -1}, {0, 1}}},
         1},
        // The decimals as typed: 0.3 is three times 0.1 and 2.1 seven times 0.3.
        {"decimals that cancel",
         {{{0.1, 0.3, 0.7}, {0.7, 2.1, 4.9}}},
         1,
         false,
         {{{1, 3, 7}, {0, 0, 0}}},
         {{{1, 3, 7}, {0, 0, 0}}},
         {},
         0},
        {"a tiny first pivot: x = 1 / (1 - 1e-16)",
         {{{1e-16, 1, 1}, {1, 1, 2}}},
         2,
         false,
         {{{1, 1e16, 1e16}, {0, 1, 0.9999999999999999}}},
         {{{1, 0, 1}, {0, 1, 0.9999999999999999}}},
         {{{-1, 1}, {1, -1.0000000000000001e-16}}},
         -0.9999999999999999},
    };
    for (const auto& k : cases) expect_exact<2>(k);
}

// The fractions of the first: x = 49/57, y = -431/456, z = -21/38.
TEST(MathFunctions, ThreeByFourExactFractions) {
    const ExactCase<3> cases[] = {
        {"full rank 1",
         {{{3, 0, -8, 7}, {-7, -4, 5, -5}, {-1, 8, -8, -4}}},
         3,
         false,
         {{{1, 0, -2.6666666666666665, 2.3333333333333335},
           {0, 1, 3.4166666666666665, -2.8333333333333335},
           {0, 0, 1, -0.5526315789473685}}},
         {{{1, 0, 0, 0.8596491228070176},
           {0, 1, 0, -0.9451754385964912},
           {0, 0, 1, -0.5526315789473685}}},
         {{{-0.017543859649122806, -0.14035087719298245, -0.07017543859649122},
           {-0.1337719298245614, -0.07017543859649122, 0.08991228070175439},
           {-0.13157894736842105, -0.05263157894736842, -0.02631578947368421}}},
         456},
        {"full rank 2",
         {{{-9, 5, -5, 2}, {9, 9, 4, -7}, {0, 5, 5, 2}}},
         3,
         false,
         {{{1, -0.5555555555555556, 0.5555555555555556, -0.2222222222222222},
           {0, 1, -0.07142857142857142, -0.35714285714285715},
           {0, 0, 1, 0.7066666666666667}}},
         {{{1, 0, 0, -0.7851851851851852},
           {0, 1, 0, -0.30666666666666664},
           {0, 0, 1, 0.7066666666666667}}},
         {{{-0.037037037037037035, 0.07407407407407407, -0.0962962962962963},
           {0.06666666666666667, 0.06666666666666667, 0.013333333333333334},
           {-0.06666666666666667, -0.06666666666666667, 0.18666666666666668}}},
         -675},
        {"full rank 3",
         {{{-9, 2, -4, -1}, {-4, 6, 2, 7}, {-8, 7, -2, -4}}},
         3,
         false,
         {{{1, -0.2222222222222222, 0.4444444444444444, 0.1111111111111111},
           {0, 1, 0.7391304347826086, 1.4565217391304348},
           {0, 0, 1, 4.650943396226415}}},
         {{{1, 0, 0, -2.3962264150943398},
           {0, 1, 0, -1.9811320754716981},
           {0, 0, 1, 4.650943396226415}}},
         {{{-0.24528301886792453, -0.22641509433962265, 0.2641509433962264},
           {-0.22641509433962265, -0.1320754716981132, 0.32075471698113206},
           {0.18867924528301888, 0.44339622641509435, -0.4339622641509434}}},
         106},
        {"zero first pivot",
         {{{0, 6, 8, -7}, {1, 1, -8, 3}, {1, -6, 0, -1}}},
         3,
         false,
         {{{1, 1, -8, 3},
           {0, 1, 1.3333333333333333, -1.1666666666666667},
           {0, 0, 1, -0.7019230769230769}}},
         {{{1, 0, 0, -2.3846153846153846},
           {0, 1, 0, -0.23076923076923078},
           {0, 0, 1, -0.7019230769230769}}},
         {{{0.46153846153846156, 0.46153846153846156, 0.5384615384615384},
           {0.07692307692307693, 0.07692307692307693, -0.07692307692307693},
           {0.0673076923076923, -0.057692307692307696, 0.057692307692307696}}},
         -104},
        {"singular, consistent",
         {{{8, -7, 0, 5}, {5, 0, 7, -6}, {88, -42, 56, -18}}},
         2,
         false,
         {{{1, -0.875, 0, 0.625}, {0, 1, 1.6, -2.085714285714286}, {0, 0, 0, 0}}},
         {{{1, 0, 1.4, -1.2}, {0, 1, 1.6, -2.085714285714286}, {0, 0, 0, 0}}},
         {},
         0},
        {"singular, inconsistent",
         {{{8, -7, 0, 5}, {5, 0, 7, -6}, {88, -42, 56, -15}}},
         2,
         true,
         {{{1, -0.875, 0, 0.625}, {0, 1, 1.6, -2.085714285714286}, {0, 0, 0, 3}}},
         {{{1, 0, 1.4, -1.2}, {0, 1, 1.6, -2.085714285714286}, {0, 0, 0, 3}}},
         {},
         0},
    };
    for (const auto& k : cases) expect_exact<3>(k);
}

// A field that overflowed holds infinity: no fraction, no number computed.
TEST(MathFunctions, AnEntryThatIsNoNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    AugmentedMatrix<2> m{{{inf, 1, 1}, {1, 1, 2}}};
    MatrixReduction<2> r = reduce_matrix<2>(m);
    EXPECT_FALSE(r.finite);
    EXPECT_EQ(r.rank, 0);
    EXPECT_TRUE(std::isnan(r.determinant));
    EXPECT_TRUE(std::isnan(r.reduced[1][2]));
    EXPECT_EQ(classify_system(m, r), SYSTEM_NOT_A_NUMBER);
}

}  // namespace
