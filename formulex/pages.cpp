/*
 * Holds the formula and constant sheets as static tables and draws whichever one the caller passes
 * in. Each table lists lines with a fixed text cell and a colour choice; a Page pairs a title with
 * a span over its table. show_page walks that span from start to end, so the layout lives wholly
 * in the tables and the drawing code knows nothing of any subject. Because lines are written in
 * table order, two that overlap on a row leave the later one on top.
 */
#include "formulex/formulex.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"

namespace formulex {

using namespace pc::literals;
using namespace screenlib;

namespace {

// The variable each kinematic equation leaves out stands before the bar.
const PageLine acceleration_lines[] = {
    {5, 10, "Linear Acceleration"_cp437},
    {5, 40, "Angular Acceleration"_cp437},
    {7, 10, "X   │     V = Vo + at"_cp437},
    {7, 40, "Θ    │  w = wo + αt"_cp437},
    {8, 10, "V   │  X-Xo = Vot + ½at²"_cp437},
    {8, 40, "w    │  Θ = wot + ½αt²"_cp437},
    {9, 10, "t   │    V² = Vo² + 2a(X-Xo)"_cp437},
    {9, 40, "t    │  w² = wo² + 2αΘ"_cp437},
    {10, 10, "a   │  X-Xo = ½(Vo+V)t"_cp437},
    {10, 40, "α    │  Θ = ½(wo+w)t"_cp437},
    // Written from the final speed the acceleration term is taken away.
    {11, 10, "Vo  │  X-Xo = Vt - ½at²"_cp437},
    {11, 40, "wo   │  Θ = wt - ½αt²"_cp437},
    {13, 40, "V = wr"_cp437},
    {14, 40, "a(tang) = αr"_cp437},
    {15, 40, "a(radial) = V²/r"_cp437},
    {17, 10, "Range  R = (Vo²/g)*sin(2Θ)"_cp437},
    {18, 10, "Traj   y = (X*tan Θ) - (g/(2*(Vo*cos Θ)²))*X²"_cp437},
};

// Two columns start at 10 and 40, so a left entry with a neighbour on its row has 30 cells at
// most. The last line takes 32 and fits only because row 19 has nothing at column 40. The
// collision pair can be checked with m1 = 3, m2 = 1: V1f = 0.5 V1i and V2f = 1.5 V1i, which keeps
// the momentum at 3 V1i.
const PageLine energy_lines[] = {
    {5, 10, "W    = ½kXi² - ½kXf²"_cp437},
    {5, 40, "a = V²/r"_cp437},
    {6, 10, "K    = ½mv²"_cp437},
    {6, 40, "f ≤ µsN"_cp437},
    {7, 10, "δU   = -W"_cp437},
    {7, 40, "P = mv"_cp437},
    {8, 10, "F(x) = -kx"_cp437},
    {9, 10, "U(y) = mgy"_cp437},
    // Elastic collision, the second body at rest.
    {9, 40, "V1f = ((m1-m2)/(m1+m2))V1i"_cp437},
    {10, 40, "V2f = (2m1/(m1+m2))V1i"_cp437},
    {11, 40, "J   = Fbar * δt"_cp437},
    {12, 10, "K    = ½Iw²"_cp437},
    {12, 40, "E   = ½mv² + U"_cp437},
    {13, 10, "I    = Icm + Mh²"_cp437},
    {13, 40, "E   = mc²"_cp437},
    {14, 10, "t = rFsinφ"_cp437},
    {16, 40, "hv  = Ex - Ey"_cp437},
    {18, 10, "Ui + Ki + Wother = Uf + Kf"_cp437},
    {19, 10, "W = ½Iwf² - ½Iwi² = Kf - Ki = δK"_cp437},
};

// The colons of rows 8 to 14 stand 27 characters into the text, at column 6 + 27 = 33, which is
// why the second Planck value starts there. It is the first value in other units: 6.63e-34 /
// 1.6e-19 = 4.14e-15. The last two constants agree with the speed of light, since 1/√(8.85e-12 *
// 1.26e-6) is about 3.0e8.
const PageLine constants_lines[] = {
    {4, 6, "Earth Mass   = 5.98e24 kg"_cp437},
    {4, 42, "Moon Mass   = 7.36e22 kg"_cp437},
    {5, 6, "Earth Radius = 6.37e6 m"_cp437},
    {5, 42, "Moon Radius = 1.74e6 m"_cp437},
    {6, 42, "Dist. earth to moon = 3.84e8 m"_cp437},
    {8, 6, "Speed of light (vacumn)    :2.99792458E8 m/s"_cp437},
    {9, 6, "Electron rest mass (Me)    :9.11e-31 kg"_cp437},
    {10, 6, "Proton rest mass   (Mp)    :1.67e-27 kg"_cp437},
    {11, 6, "Neutron rest mass  (Mn)    :1.675e-27 kg"_cp437},
    {12, 6, "Gravitational constant (G) :6.67e-11 meters cubed/s² ∙ kg"_cp437},
    {14, 6, "Planks Constant (h)        :6.63e-34 Joules ∙ sec"_cp437},
    // Under the value of the line above.
    {15, 33, ":4.14e-15 eV ∙ sec"_cp437},
    {17, 6, "εo = 8.85e-12"_cp437},
    {18, 6, "µo = 1.26e-6"_cp437},
};

// Code page 437 has a superscript two but no superscript three, so cubes are spelled out. S for
// the cylinder and the cone is the curved side alone, without the flat ends; s is the cone's slant
// height. With r = 3 and h = 4, s is 5, V is 12π and S is 15π.
const PageLine area_lines[] = {
    {7, 15, "Triangle        A = ½bh "_cp437},
    {8, 15, "Parallelogram   A = bh"_cp437},
    {9, 15, "Circle          A = πr²            C = 2πr"_cp437},
    {10, 15, "Cylinder        V = πr²h           S = 2πrh"_cp437},
    {11, 15, "Cone            V = 1/3πr²h        S = πrs"_cp437},
    {12, 15, "Sphere          V = 4/3πr(cubed)   S = 4πr²"_cp437},
    {13, 15, "Any cone        V = 1/3*(Base Area)*h"_cp437},
};

// In both plots m is the slope of a straight line. In the first only X is on a log scale: with a =
// 10, X rising from 10 to 1000 while d goes from 0 to 4 gives m = (3 - 1)/4 = 0.5.
const PageLine graphing_lines[] = {
    {7, 10, "Log - Linear    X = Ba^(md)  where a = any base"_cp437},
    {8, 10, "                (Log a X2 - Log a X1)/(d2-d1) = m"_cp437},
    {10, 10, "Log - Log       (Log Y1 - Log Y0)/(Log X1 - Log X0) = m"_cp437},
    {11, 10, "                Y1 = Bx^m"_cp437},
    {12, 10, "                Log y = mLogx + logB   where logB = b"_cp437},
};

// The k of the point charge formulas is defined on the last line, so the two must stay on the same
// page. The infinite sheet is the charged disk with R grown without limit: for z = 3 and R = 4 the
// bracket is 1 - 3/5 = 0.4, and it tends to 1 as R grows.
const PageLine electrostatics_lines[] = {
    {6, 10, "Coulombs Law             -> F = k*q1*q2/r²"_cp437},
    {7, 10, "Field of a particle      -> E = k*Q/r²"_cp437},
    {8, 10, "Field effect on particle -> F = q*E"_cp437},
    {9, 10, "Field of Dipole          -> E = (1/2πεo)*(P/z cubed)"_cp437},
    {10, 10, "Charged Disk             -> E = (σ/2εo)*(1-z/(√(z²+R²)))"_cp437},
    {11, 10, "Infinite Sheet           -> E = σ/2εo"_cp437},
    {12, 10, "Gauss' Law               -> Φ = q/εo"_cp437},
    {13, 10, "Charged conductor - Surf -> E = σ/εo"_cp437},
    {14, 10, "Line of charge - Infin   -> E = lamda/2π(εo)r"_cp437},
    {15, 10, "Sheet of charge - Infin  -> E = σ/2εo"_cp437},
    {16, 10, "Spherical Shell - r > R  -> E = k*q/r²"_cp437},
    {18, 10, "k = 1/4πεo N∙m²/C²"_cp437},
};

// The isolated sphere is the spherical capacitor with b taken to infinity, where ab/(b-a) tends to
// a, the R of that line. The exponents mean -(t/RC), so after one RC a discharging capacitor keeps
// about 37% of its charge.
const PageLine capacitance_lines[] = {
    {7, 10, "Capacitance Defined -->  q = CV"_cp437},
    {8, 10, "Parallel Plate Cap  -->  C = εoA/d"_cp437},
    {9, 10, "Cylindrical Cap.    -->  C = 2πεo(L/ln(b/a))"_cp437},
    {10, 10, "Spherical Cap.      -->  C = 4πεo(ab/(b-a))"_cp437},
    {11, 10, "Isolated Sphere     -->  C = 4πεoR [b->∞]"_cp437},
    {12, 10, "Potential Energy    -->  U = q²/2C = .5CV²"_cp437},
    {13, 10, "Energy Density      -->  u = .5εoE²"_cp437},
    {14, 10, "Series Capacitors   -->  1/Ceq = Σ1/Cn"_cp437},
    // The charge approaches CE: the exponent falls with time.
    {15, 10, "Charging Cap.       -->  q = CE(1-e^-t/RC)"_cp437},
    {16, 10, "Discharging Cap.    -->  q = qo e^-t/RC"_cp437},
    {18, 10, "XC = 1/2πfC"_cp437},
};

// The closing reactance line is the only one in these tables that asks for the text colour; the
// others take the default box colour. As with the capacitor, the exponent means -(t/tL): at t = tL
// the rising current has reached about 63% of E/R.
const PageLine inductance_lines[] = {
    {7, 10, "Inductance Defined  -->  L   = NΦ/i"_cp437},
    {8, 10, "Solenoid Inductance -->  L/l = µon²A"_cp437},
    {9, 10, "Toroid Inductance   -->  L   = µoN²h/2π(ln b/a)"_cp437},
    {10, 10, "Self Induction      -->  E   = -L di/dt"_cp437},
    {11, 10, "Rise of current     -->  i   = E/R (1-e^-t/tL)"_cp437},
    {12, 10, "Decay of current    -->  i   = i0 e^-t/tL"_cp437},
    {13, 10, "Magnetic Energy     -->  U   = .5Li²"_cp437},
    {14, 10, "Magnetic Density    -->  ub  = B²/2µo"_cp437},
    {15, 10, "Mutual Inductance   -->  E2  = -M di1/dt and E1 = -M di2/dt"_cp437},
    {17, 10, "XL = 2πfL"_cp437, IN_TEXT_COLOUR},
};

// Each row is a chain of equal amounts, so a change to one figure must be checked against the
// others. The Kg∙Meter of the foot-pound row takes the kilogram as a force: 1.356 / 9.81 is about
// 0.138. The rows run from 4 to 20 without a gap.
const PageLine conversion_lines[] = {
    {4, 12, "1 Centimeter = 3.281e-2 Ft      = 0.3937 Inches"_cp437},
    {5, 12, "1 Atm        = 1.013e5 Pascals  = 29.92 inches Hg"_cp437},
    {6, 12, "1 Acre       = 4.356e4 Ft²      = 4.047e3 Meters²"_cp437},
    {7, 12, "1 Btu        = 778.16 ft∙lbs    = 1.0550e3 Joules"_cp437},
    {8, 12, "1 Cubic inch = .01639 Liters    = 4.329e-3 Gallons"_cp437},
    {9, 12, "1 Erg        = 9.486e-11 Btu    = 1.0e-7 Joules"_cp437},
    {10, 12, "1 Foot       = 0.3048 Meters    = 1.894e-4 Miles"_cp437},
    {11, 12, "1 Foot-Lb    = 1.356 Joules     = 0.1383 Kg∙Meter"_cp437},
    {12, 12, "1 Quart      = 3.342e-2 Ft^3    = 0.9463 Liters"_cp437},
    {13, 12, "1 Slug       = 14.59 Kilograms  = 32.17 Lbs mass"_cp437},
    {14, 12, "1 Watt       = 3.4129 Btu/Hour  = 1 Joule/sec"_cp437},
    {15, 12, "1 Lb-force   = 4.448e5 Dynes    = 4.448 Newtons"_cp437},
    {16, 12, "1 Mile/hour  = 1.467 Ft/sec     = 1.6093 Km/hour"_cp437},
    {17, 12, "1 Horsepower = 550 Ft∙lb/sec    = 0.7457 kilowatts"_cp437},
    {18, 12, "1 KW∙hour    = 3.6E6 Joules     = 2.655e6 ft∙lbs"_cp437},
    {19, 12, "1 N ∙ Meter  = 0.738 ft∙lb      = 1 Joule"_cp437},
    {20, 12, "1 eV         = 1.6E-19 Joules   "_cp437},
};

// The gamma used by most rows is defined on the last one. At v = 0.6c it is 1/√(1 - 0.36) = 1.25,
// and the Doppler factor is √(0.4/1.6) = 0.5, the case of a source moving away. The E'x and B'x
// lines begin with 30 blanks to line up with the formulas above them.
const PageLine relativity_lines[] = {
    {5, 10, "Addition of Velocity       -> Ux' = (Ux-v)/(1 - Ux*v/c^2)"_cp437},
    {6, 10, "Addition of Velocity in y  -> Uy' = Uy/((1-Ux*v/c^2)*gamma)"_cp437},
    {7, 10, "Addition of Velocity in z  -> Uz' = Uz/((1-Ux*v/c^2)*gamma)"_cp437},
    {8, 10, "Time Dialation             -> t'  = (t - v*x/c^2)*gamma"_cp437},
    {9, 10, "Length Contraction in x    -> x'  = (x - v*t)*gamma"_cp437},
    {10, 10, "Relative Mass              -> M   = Mo * gamma"_cp437},
    {11, 10, "Total energy               -> E   = √((c*p)^2 + (m*c^2)^2)"_cp437},
    {12, 10, "Momentum in x              -> Px' = (Px - E*v/C^2)*gamma"_cp437},
    {13, 10, "Energy                     -> E'  = (E - v*Px)*gamma"_cp437},
    // For a boost along x the transverse field mixes with the other transverse B.
    {14, 10, "Electric Field             -> E'y = (Ey - v*Bz)*gamma"_cp437},
    {15, 10, "                              E'x = Ex"_cp437},
    {16, 10, "Magnetic Fields            -> B'y = (By + V*Ez/C^2)*gamma"_cp437},
    {17, 10, "                              B'x = Bx"_cp437},
    {18, 10, "Dopler Shift               -> v'  = v*√((c-v)/(c+v))"_cp437},
    {20, 10, "gamma                      -> 1/√(1 - (v/c)^2)"_cp437},
};

// The two halves mirror each other, with Θ in place of x and K in place of k. Each half keeps its
// own arrow column, so a new line must be padded to match its own block.
const PageLine mechanics_lines[] = {
    {5, 10, "-- TRANSLATIONAL --"_cp437},
    {7, 10, "Spring            -->  kx(t)"_cp437},
    {8, 10, "Viscous Friction  -->  B*dx(t)/dt"_cp437},
    {9, 10, "Static Friction   -->  +-Fs @ x=0"_cp437},
    {11, 10, "-- ROTATIONAL --"_cp437},
    {13, 10, "Torque/spring    --> K*Θ(t)"_cp437},
    {14, 10, "Viscous Friction --> B*dΘ(t)/dt"_cp437},
    {15, 10, "Static Friction  --> +-Fs @ Θ = 0"_cp437},
    {16, 10, "Inertia of shaft --> J*d²Θ(t)/dt²"_cp437},
};

}  // namespace

// The span takes its length from the array, so a line added to a table needs no count changed. A
// new page also needs its extern declaration in the header, a larger PAGE_COUNT and an entry in
// display_pages and display_menu.
const Page acceleration_formulas = {"<<<<< CONSTANT ACCELERATION EQUATIONS >>>>>"_cp437,
                                    acceleration_lines};
const Page energy_formulas = {"<<<<< WORK - ENERGY - MOMENTUM >>>>>"_cp437, energy_lines};
const Page constants = {"<<<<< CONSTANTS >>>>>"_cp437, constants_lines};
const Page area_formulas = {"<<<<<  Geometric Areas  >>>>>"_cp437, area_lines};
const Page graphing_formulas = {"<<<<<  Graphing Formulas  >>>>>"_cp437, graphing_lines};
const Page electrostatics_formulas = {"<<<<<  Electrostatics  >>>>>"_cp437, electrostatics_lines};
const Page capacitance_formulas = {"<<<<<  CAPACITANCE  >>>>>"_cp437, capacitance_lines};
const Page inductance_formulas = {"<<<<<  INDUCTANCE  >>>>>"_cp437, inductance_lines};
const Page conversion_formulas = {"<<<<< CONVERSIONS >>>>>"_cp437, conversion_lines};
const Page relativity_formulas = {"<<<<<  RELATIVITY  >>>>>"_cp437, relativity_lines};
const Page mechanics_formulas = {"<<<<<  MECHANICAL SYSTEMS  >>>>>"_cp437, mechanics_lines};

void show_page(const Page& page) {
    // Clearing comes first, or the text of the last screen would show between the new lines.
    clear_work_area(0);
    write_centred_on_page(1, text_colour, 0, page.title);
    // The tables store a colour choice, not an attribute, so the screen's current colours are
    // looked up at each drawing.
    for (const PageLine& line : page.lines)
        write_text(line.row, line.col, line.colour == IN_TEXT_COLOUR ? text_colour : box_colour,
                   line.text);
    // Waiting comes last and keeps the finished page up until a key arrives; only then does the
    // caller regain control.
    wait_page_key(text_colour);
}

}  // namespace formulex
