#include <algorithm>
#include <cmath>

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
    // Scaled by the largest component first, so that squares of 1e-200 or
    // 1e200 neither vanish nor overflow.
    double largest = 0;
    for (double c : v) largest = std::max(largest, std::fabs(c));
    std::array<double, 4> u{};
    if (largest == 0) return u;
    double sum = 0;
    for (double c : v) sum += (c / largest) * (c / largest);
    double length = std::sqrt(sum);
    for (size_t i = 0; i < v.size(); ++i) u[i] = v[i] / largest / length;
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

}  // namespace veltrane
