/*
 * Runs tables of inputs through the chemistry formula functions and compares the lines they
 * produce with reference values held to full double precision. A case gives a label, the input
 * array, the number of the unknown, the expected lines and the closing value. Where a variable is
 * solved for, its own slot in the array is 0. Separate checks ask the velocity domain test
 * directly and compare the gas table entry by entry, because the van der Waals cases pick their
 * constants by position in that table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "solver/tests/formula_check.h"
#include "veltrane/modules/chemistry/chemistry.h"

namespace {

using solver::LINE_DIVIDE_BY_ZERO;
using solver::LINE_HIDDEN;
using solver::LINE_SHOWN;

using formula_check::Case;
using formula_check::Line;

// The formula tables all go through this wrapper, so keep_closing is set the same way for each of
// them. Members a case leaves out take their defaults, which is why many error cases name no
// closing value.
void check(solver::Compute formulas, const std::vector<Case>& cases) {
    formula_check::check(formulas, cases, {.keep_closing = true});
}

// Reference values: U = sqrt(3RT/M) with R = 8.3145 J/(mol K) and M in kg/mol;
// PV = nRT with R = 0.08206 L atm/(mol K); 1 L atm = 101.325 J.

TEST(ChemistryFormulas, RootMeanSquareVelocity) {
    using namespace veltrane;
    // Inputs are velocity, molar mass in g/mol and temperature, and the solve-for number counts
    // them from 1. For N2, 28 becomes 0.028 kg/mol, so U = sqrt(3 · 8.3145 · 300 / 0.028) =
    // sqrt(267251.8) = 516.96. Input outside the domain expects no lines at all, while a zero
    // divisor expects a line marked as such.
    check(rms_velocity_formulas,
          {
              {"N2 at 300 K",
               {0, 28, 300},
               1,
               {{RMS_LINE_VELOCITY, LINE_SHOWN, 516.96400814204}},
               516.96400814204},
              {"no molar mass", {0, 0, 300}, 1, {{RMS_LINE_VELOCITY, LINE_DIVIDE_BY_ZERO}}},
              {"below 0 K", {0, 28, -300}, 1, {}},
              {"molar mass back",
               {517, 0, 300},
               2,
               {{RMS_LINE_MOLE_WEIGHT, LINE_SHOWN, 27.9961015978959}},
               27.9961015978959},
              {"no velocity", {0, 0, 300}, 2, {{RMS_LINE_MOLE_WEIGHT, LINE_DIVIDE_BY_ZERO}}},
              // No root mean square is negative: no weight, the closing 0.
              {"negative velocity", {-5, 0, 300}, 2, {}},
              {"temperature back",
               {517, 28, 0},
               3,
               {{RMS_LINE_TEMPERATURE, LINE_SHOWN, 300.041774410167}},
               300.041774410167},
              {"nothing solved for", {517, 28, 300}, 0, {}, 0, true},
          });
    // An empty line list does not tell why nothing was shown, so the domain test is asked
    // directly. Its answer depends on the unknown: -300 K rules out a velocity, but it sits in the
    // unknown's own slot when the temperature is solved for.
    double below_zero[] = {0, 28, -300};
    EXPECT_TRUE(rms_velocity_out_of_domain(below_zero, 1));
    EXPECT_FALSE(rms_velocity_out_of_domain(below_zero, 3));
    double negative_speed[] = {-5, 0, 300};
    // Squaring hides the sign: 3RT/U² with U = -5 is positive, so the computed weight alone would
    // not reveal the bad speed.
    EXPECT_TRUE(rms_velocity_out_of_domain(negative_speed, 2));
    EXPECT_FALSE(rms_velocity_out_of_domain(negative_speed, 3));
}

TEST(ChemistryFormulas, IdealGasLaw) {
    using namespace veltrane;
    // Inputs are P, V, n, T. The first case is 1 · 0.08206 · 273 / 22.4 = 1.00010625. Each unknown
    // also has a case with a zero divisor: V for the pressure, P for the volume, T for the moles
    // and n for the temperature.
    check(ideal_gas_formulas,
          {
              {"1 mol at 273 K in 22.4 L",
               {0, 22.4, 1, 273},
               1,
               {{IDEAL_LINE_PRESSURE, LINE_SHOWN, 1.00010625}},
               1.00010625},
              {"no volume", {0, 0, 1, 273}, 1, {{IDEAL_LINE_PRESSURE, LINE_DIVIDE_BY_ZERO}}},
              {"volume", {1, 0, 1, 273}, 2, {{IDEAL_LINE_VOLUME, LINE_SHOWN, 22.40238}}, 22.40238},
              {"no pressure", {0, 0, 1, 273}, 2, {{IDEAL_LINE_VOLUME, LINE_DIVIDE_BY_ZERO}}},
              {"moles",
               {1, 22.4, 0, 273},
               3,
               {{IDEAL_LINE_MOLES, LINE_SHOWN, 0.999893761287863}},
               0.999893761287863},
              {"moles at 0 K", {1, 22.4, 0, 0}, 3, {{IDEAL_LINE_MOLES, LINE_DIVIDE_BY_ZERO}}},
              {"temperature",
               {1, 22.4, 1, 0},
               4,
               {{IDEAL_LINE_TEMPERATURE, LINE_SHOWN, 272.970996831587}},
               272.970996831587},
              {"no moles", {1, 22.4, 0, 0}, 4, {{IDEAL_LINE_TEMPERATURE, LINE_DIVIDE_BY_ZERO}}},
              {"nothing solved for", {1, 22.4, 1, 273}, 0, {}, 0, true},
          });
}

TEST(ChemistryFormulas, VanDerWaals) {
    using namespace veltrane;
    // Gases count from 1 in the input array, so 7 is index 6 of the gas table. It is a double
    // because it travels in the same array as the measurements.
    constexpr double n2 = 7;  // a = 1.39, b = 0.0391
    // 22.40238 / (22.4 - 0.0391) - 1.39 / 22.4² = 1.001855 - 0.002770. The value is fed back in
    // below, where the temperature must come out as 273 again.
    const double real_p = 0.999084774999958;
    // Inputs are P, T, V, n and the gas number. V = n·b divides by zero only for the pressure; for
    // the temperature V - n·b is a factor that would give 0 K, so the no-room line is expected
    // instead. V = 0 still divides by zero there, through n/V.
    check(van_der_waals_formulas,
          {
              {"N2 pressure",
               {0, 273, 22.4, 1, n2},
               1,
               {{VDW_LINE_REAL_PRESSURE, LINE_SHOWN, real_p},
                {VDW_LINE_IDEAL_PRESSURE, LINE_SHOWN, 1.00010625}},
               real_p},
              // One box: the ideal pressure has the same zero divisor.
              {"no volume", {0, 273, 0, 1, n2}, 1, {{VDW_LINE_REAL_PRESSURE, LINE_DIVIDE_BY_ZERO}}},
              {"volume all taken by the molecules",
               {0, 273, 0.0391, 1, n2},
               1,
               {{VDW_LINE_REAL_PRESSURE, LINE_DIVIDE_BY_ZERO},
                {VDW_LINE_IDEAL_PRESSURE, LINE_SHOWN, 572.950895140665}}},
              // V < n·b: the square-law pressure would be -4006 atm.
              {"volume below the molecules' own",
               {0, 273, 0.03, 1, n2},
               1,
               {{VDW_LINE_NO_ROOM, LINE_SHOWN}, {VDW_LINE_IDEAL_PRESSURE, LINE_SHOWN, 746.746}}},
              {"temperature in a volume below the molecules' own",
               {1, 0, 0.03, 1, n2},
               2,
               {{VDW_LINE_NO_ROOM, LINE_SHOWN},
                {VDW_LINE_IDEAL_TEMPERATURE, LINE_SHOWN, 0.365586156470875}}},
              {"temperature with the volume all taken",
               {1, 0, 0.0391, 1, n2},
               2,
               {{VDW_LINE_NO_ROOM, LINE_SHOWN},
                {VDW_LINE_IDEAL_TEMPERATURE, LINE_SHOWN, 0.476480623933707}}},
              {"N2 temperature back",
               {real_p, 0, 22.4, 1, n2},
               2,
               {{VDW_LINE_REAL_TEMPERATURE, LINE_SHOWN, 273},
                {VDW_LINE_IDEAL_TEMPERATURE, LINE_SHOWN, 272.721166950999}},
               273},
              {"no moles",
               {1, 0, 22.4, 0, n2},
               2,
               {{VDW_LINE_REAL_TEMPERATURE, LINE_DIVIDE_BY_ZERO}}},
              {"no volume for the temperature",
               {1, 0, 0, 1, n2},
               2,
               {{VDW_LINE_REAL_TEMPERATURE, LINE_DIVIDE_BY_ZERO},
                {VDW_LINE_IDEAL_TEMPERATURE, LINE_SHOWN, 0}}},
              {"helium: a = 0.034, b = 0.0237",
               {0, 300, 10, 2, 1},
               1,
               {{VDW_LINE_REAL_PRESSURE, LINE_SHOWN, 4.94568901231839},
                {VDW_LINE_IDEAL_PRESSURE, LINE_SHOWN, 4.9236}},
               4.94568901231839},
              {"nothing solved for", {1, 273, 22.4, 1, n2}, 0, {}, 0, true},
          });
}

// Each gas's menu text and van der Waals constants a (L² atm / mol²) and
// b (L / mol), in menu order.
TEST(ChemistryFormulas, GasTable) {
    struct Gas {
        const char* item;
        double a, b;
    };
    // clang-format off
    const Gas gases[] = {
        {" He ", 0.034, 0.0237},
        {" Ne ", 0.211, 0.0171},
        {" Ar ", 1.35, 0.0322},
        {" Kr ", 2.32, 0.0398},
        {" Xe ", 4.19, 0.0511},
        {" H2 ", 0.244, 0.0266},
        {" N2 ", 1.39, 0.0391},
        {" O2 ", 1.36, 0.0318},
        {" Cl2 ", 6.49, 0.0562},
        {" CO2 ", 3.592, 0.0427},
        {" CH4 ", 2.253, 0.0428},
        {" NH3 ", 4.17, 0.0371},
        {" H20 ", 5.46, 0.0305},
        {"C3H8", 8.664, 0.0844},
    };
    // clang-format on
    ASSERT_EQ(std::size(gases), static_cast<size_t>(veltrane::GAS_COUNT));
    // The size assertion must come first and end the test on a mismatch, since GAS_COUNT also
    // indexes the local array here. The constants are compared exactly because they are table
    // entries and not computed results.
    for (int i = 0; i < veltrane::GAS_COUNT; ++i) {
        const veltrane::VanDerWaalsGas& g = veltrane::van_der_waals_gases[i];
        SCOPED_TRACE(gases[i].item);
        EXPECT_STREQ(g.item, gases[i].item);
        EXPECT_EQ(g.a, gases[i].a);
        EXPECT_EQ(g.b, gases[i].b);
    }
}

TEST(ChemistryFormulas, EnergyChange) {
    using namespace veltrane;
    // Inputs are initial volume, final volume, pressure and heat; there is no unknown to choose,
    // hence the 0. Work is -P·(V2 - V1): for the compression -3 · (1 - 2) = 3 L atm, times 101.325
    // = 303.975 J, plus 50 J of heat = 353.975 J.
    check(energy_change_formulas, {
                                      {"expansion against 1 atm",
                                       {1, 2, 1, 0},
                                       0,
                                       {{ENERGY_LINE_WORK, LINE_SHOWN, -1},
                                        {ENERGY_LINE_WORK_JOULES, LINE_SHOWN, -101.325},
                                        {ENERGY_LINE_CHANGE, LINE_SHOWN, -101.325}},
                                       -101.325},
                                      {"compression with heat",
                                       {2, 1, 3, 50},
                                       0,
                                       {{ENERGY_LINE_WORK, LINE_SHOWN, 3},
                                        {ENERGY_LINE_WORK_JOULES, LINE_SHOWN, 303.975},
                                        {ENERGY_LINE_CHANGE, LINE_SHOWN, 353.975}},
                                       353.975},
                                  });
}

}  // namespace
