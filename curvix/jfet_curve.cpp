#include <algorithm>
#include <cmath>

#include "curvix/curvix.h"

namespace curvix {

namespace {

// Pixels far off the screen are clipped anyway; only NaN and values past an
// int must not reach the conversion.
int truncate_to_pixels(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -100000.0, 100000.0));
}

}  // namespace

double drain_current(double idss, double vp, double vgs) {
    if (!(vp > 0)) return 0;
    double f = 1 - vgs / vp;
    return idss * f * f;
}

BiasPoint operating_point(const JfetCircuit& circuit) {
    double idss = circuit.idss / 1000;
    double vp = circuit.vgs_off;
    if (!(idss > 0) || !(vp > 0)) return {};
    // With s = 1 - VGS/Vp and u = Rs Idss / Vp the circuit gives s = 1 - u s^2,
    // whose root in (0, 1] is 2 / (1 + sqrt(1 + 4u)).  This form of the
    // quadratic's smaller root needs no division by Rs^2 and loses no digits
    // to cancellation when Rs is large.
    double u = std::fabs(circuit.rs) * idss / vp;
    double s = 2 / (1 + std::sqrt(1 + 4 * u));
    return {idss * s * s, vp * (1 - s)};
}

int vgs_to_x(double volts) { return ORIGIN_X - truncate_to_pixels(20 * volts); }

int id_to_y(double milliamperes) { return ORIGIN_Y - truncate_to_pixels(10 * milliamperes); }

std::vector<Pixel> transfer_curve_pixels(double idss_ma, double vp) {
    std::vector<Pixel> pixels;
    int last = truncate_to_pixels(10 * vp);
    for (int i = 0; i <= last; ++i) {
        double id = drain_current(idss_ma, vp, i / 10.0);
        pixels.push_back({ORIGIN_X - 2 * i, ORIGIN_Y - truncate_to_pixels(id / 0.1)});
    }
    return pixels;
}

Pixel actual_bias_line_start(double rs) {
    double r = std::fabs(rs);
    // Slope 1000/Rs mA per volt: 1 or more reaches the 20 mA top first.
    if (r <= 1000) return {ORIGIN_X - truncate_to_pixels(400 * r / 1000), 100};
    return {100, ORIGIN_Y - truncate_to_pixels(200 * 1000 / r)};
}

}  // namespace curvix
