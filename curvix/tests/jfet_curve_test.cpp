// The transfer curve and the self-bias operating point, against values worked
// out by hand and with the quadratic formula in double precision elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "curvix/curvix.h"

namespace {

using curvix::BiasPoint;
using curvix::JfetCircuit;
using curvix::Pixel;

// The values follow Idss (1 - VGS/Vp)^2: 10 mA with a 4 V cut-off gives 10 x 0.75^2 = 5.625 at 1
// V.
TEST(DrainCurrent, FollowsTheSquareLaw) {
    struct Case {
        double idss, vp, vgs, id;
    } cases[] = {
        {10, 4, 0, 10},
        {10, 4, 1, 5.625},
        {12, 4.5, 2.5, 2.3703703703703702},
        {22, 18.01, 17, 0.0691891511933806},
        {10, 4, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curvix::drain_current(c.idss, c.vp, c.vgs), c.id, 1e-12);
}

// The square law divides by Vp, so a zero cut-off needs its own answer.
TEST(DrainCurrent, NoCurrentWithoutACutOff) {
    EXPECT_EQ(curvix::drain_current(10, 0, 1), 0);
    EXPECT_EQ(curvix::drain_current(10, -2, 1), 0);
}

// Smaller root of Rs^2 ID^2 - (2 Vp Rs + Vp^2/Idss) ID + Vp^2 = 0, VGS = Rs ID.
TEST(OperatingPoint, IsTheSmallerRootOfTheSelfBiasQuadratic) {
    // Idss is in mA but ID is in amperes: 1000 ohms x 0.0021467 A = 2.1467 V. The two roots in VGS
    // multiply to Vp^2, so the larger one here is 16 / 2.1467 = 7.45 V, beyond the 4 V cut-off.
    struct Case {
        JfetCircuit circuit;
        double id, vgs;
    } cases[] = {
        {{10, 1000, 4}, 0.00214670016771568, 2.1467001677156801},
        {{10, 2000, 4}, 0.001283484861008832, 2.5669697220176642},
        {{10, 500, 4}, 0.0033616328230938299, 1.6808164115469149},
        {{22, 330, 18.01}, 0.012856015082671991, 4.242484977281757},
        {{5, 1e6, 2}, 1.9603980000499977e-06, 1.9603980000499976},
        {{1, 10, 0.5}, 0.00096189432334199405, 0.009618943233419941},
    };
    for (const Case& c : cases) {
        BiasPoint q = curvix::operating_point(c.circuit);
        // The tolerance is relative because the currents run from about 2e-6 to 1.3e-2 A.
        EXPECT_NEAR(q.id, c.id, c.id * 1e-12) << c.circuit.rs;
        EXPECT_NEAR(q.vgs, c.vgs, c.vgs * 1e-12) << c.circuit.rs;
    }
}

TEST(OperatingPoint, WithoutASourceResistorTheGateSitsAtZero) {
    BiasPoint q = curvix::operating_point({10, 0, 4});
    EXPECT_DOUBLE_EQ(q.id, 0.010);
    EXPECT_EQ(q.vgs, 0);
}

TEST(OperatingPoint, ANegativeResistorCountsByItsSize) {
    BiasPoint q = curvix::operating_point({10, -1000, 4});
    EXPECT_NEAR(q.id, 0.00214670016771568, 1e-15);
    EXPECT_NEAR(q.vgs, 2.1467001677156801, 1e-12);
    // Where the quadratic's discriminant would be negative.
    q = curvix::operating_point({10, -300, 4});
    EXPECT_TRUE(std::isfinite(q.id) && std::isfinite(q.vgs));
}

// The square of 1e300 overflows a double, so evaluating the quadratic directly would not give
// these limits.
TEST(OperatingPoint, AnEndlessResistorPinchesTheChannelOff) {
    for (double rs : {1e300, std::numeric_limits<double>::infinity()}) {
        BiasPoint q = curvix::operating_point({10, rs, 4});
        EXPECT_NEAR(q.id, 0, 1e-12);
        EXPECT_NEAR(q.vgs, 4, 1e-12);
    }
}

TEST(TransferCurve, OnePixelATenthOfAVolt) {
    std::vector<Pixel> p = curvix::transfer_curve_pixels(10, 4.5);
    // Fatal on failure, because p[5] and the ends are read below. 0 to 4.5 V inclusive makes 46
    // points.
    ASSERT_EQ(p.size(), 46u);
    EXPECT_EQ(p.front(), (Pixel{500, 200}));
    EXPECT_EQ(p.back(), (Pixel{410, 300}));
    // 0.5 V: 10 (1 - 0.5/4.5)^2 = 7.9012 mA, 79 pixels up.
    EXPECT_EQ(p[5], (Pixel{490, 221}));
}

// The origin is (500, 300), with 20 pixels per volt leftward and 10 per mA upward. At 2000 ohms
// the line reaches the left edge, 20 V, at 10 mA, hence (100, 200).
TEST(BiasLine, EntersThePlotAreaAtTheTopOrTheLeft) {
    struct Case {
        double rs;
        Pixel start;
    } cases[] = {
        {1000, {100, 100}},
        {2000, {100, 200}},
        {500, {300, 100}},
        {-500, {300, 100}},
        {0, {500, 100}},
        {1e300, {100, 300}},
        {std::numeric_limits<double>::infinity(), {100, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(curvix::actual_bias_line_start(c.rs), c.start) << c.rs;
}

TEST(PlotScale, TruncatesTowardZero) {
    // The offset is truncated, not the coordinate: 2.1467 x 20 = 42.9 becomes 42, and 500 - 42 =
    // 458.
    EXPECT_EQ(curvix::vgs_to_x(2.1467), 458);
    EXPECT_EQ(curvix::id_to_y(2.1467), 279);
    EXPECT_EQ(curvix::vgs_to_x(std::nan("")), 500);
}

}  // namespace
