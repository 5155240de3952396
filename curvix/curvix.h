// curvix, the JFET grapher that veltrane starts: it takes a self-biased JFET
// circuit, plots its transconductance curve on EGA axes, solves and marks the
// operating point and draws the actual and the optimum bias lines.
#pragma once

#include <vector>

namespace curvix {

// ---- The curve and the operating point (jfet_curve.cpp) -----------------

struct JfetCircuit {
    double idss = 0;     // milliamperes, 0 < idss <= 22
    double rs = 0;       // ohms, as typed
    double vgs_off = 0;  // volts, the positive magnitude Vp, 0 < vgs_off <= 18.01
};

struct BiasPoint {
    double id = 0;   // amperes
    double vgs = 0;  // volts, the magnitude Rs x ID
};

struct Pixel {
    int x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

// ID = Idss (1 - VGS/Vp)^2 for a gate voltage of magnitude vgs, in the unit of
// idss; 0 when vp is not positive (no channel to pinch off).
double drain_current(double idss, double vp, double vgs);

// Where the curve of the self-bias circuit (VGS = Rs ID) meets the transfer
// curve: the smaller root, the one with VGS below Vp.  A resistor has no sign,
// so a negative Rs counts by its magnitude; Rs 0 gives ID = Idss, VGS 0.
BiasPoint operating_point(const JfetCircuit& circuit);

// The plot's scale: origin at (500, 300), 20 pixels a volt of |VGS| to the
// left, 10 pixels a milliampere up; conversions truncate.
constexpr int ORIGIN_X = 500, ORIGIN_Y = 300;
int vgs_to_x(double volts);
int id_to_y(double milliamperes);

// One pixel per 0.1 V of the curve from VGS 0 to Vp.
std::vector<Pixel> transfer_curve_pixels(double idss_ma, double vp);

// Where the self-bias line ID = VGS / Rs enters the plot area (20 mA high,
// 20 V wide) on its way to the origin: the top edge when its slope 1000/Rs
// mA per volt is 1 or more, else the left edge.
Pixel actual_bias_line_start(double rs);

// ---- The program (grapher.cpp) ------------------------------------------

int curvix_main();
void graph_transfer_curve();
void idle_hook();

}  // namespace curvix
