// The physical and mathematical constants that screens share, each with the
// one value every screen, Tallyvox and circlet use, so that the same inputs
// give the same figures wherever they are typed.
#pragma once

namespace solver {

// Twelve digits of pi, as the suite has always computed with.
inline constexpr double pi = 3.14159265359;
inline constexpr double two_pi = 6.28318530718;
inline constexpr double half_pi = 1.570796326795;
// Written out where they are stored; the same doubles as the quotients.
inline constexpr double radians_per_degree = 0.017453292519944444;
inline constexpr double degrees_per_radian = 57.29577951307855;

inline constexpr double speed_of_light = 299792458.0;     // m/s
inline constexpr double planck_constant = 6.6262e-34;     // J·s
inline constexpr double electron_rest_mass = 9.1099e-31;  // kg

static_assert(two_pi == 2 * pi && half_pi == pi / 2);
static_assert(radians_per_degree == pi / 180 && degrees_per_radian == 180 / pi);

}  // namespace solver
