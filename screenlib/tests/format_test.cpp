/*
 * Checks a printf-style function that returns a string and follows C in its fixed and integer
 * forms, but has its own rules for exponents, negative zero and non-finite values.
 */
#include "screenlib/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using screenlib::format;

TEST(Format, ExponentsHaveASignAndThreeDigits) {
    // The width counts the long exponent: 1.2e+005 has eight characters, so %9.1e adds one blank.
    struct Case {
        const char* want;
        std::string got;
    } cases[] = {
        {"1.235e+003", format("%.3e", 1234.56)},
        {"0.000000e+000", format("%e", 0.0)},
        {"-6.020e+023", format("%.3e", -6.02e23)},
        {"1.000e-002", format("%.3e", 0.01)},
        {"1.0000000e+300", format("%.7e", 1e300)},
        {"5.000e+000 kg", format("%.3e%s", 5.0, " kg")},
        {"2.50E+003", format("%.2E", 2500.0)},
        {"1e+020", format("%g", 1e20)},
        {" 1.2e+005", format("%9.1e", 1.2e5)},
        {"#1 = 5.000e+000", format("#%d = %.3e", 1, 5.0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, FixedAndIntegerFormsAreThoseOfC) {
    EXPECT_EQ(format("%1.3lf", 6.0), "6.000");
    EXPECT_EQ(format("%lf", 1e20), "100000000000000000000.000000");
    EXPECT_EQ(format("%d-%d-%d", 3, 7, 1992), "3-7-1992");
    EXPECT_EQ(format("%d:%.2d PM", 0, 7), "0:07 PM");
    EXPECT_EQ(format("%u bytes", 65535u), "65535 bytes");
    EXPECT_EQ(format("00%d", 6), "006");
    EXPECT_EQ(format("%10.8lf", 3.5), "3.50000000");
    EXPECT_EQ(format("100%%"), "100%");
    EXPECT_EQ(format("%-5s|", "ab"), "ab   |");
}

TEST(Format, NoNegativeZero) {
    // The rounded text decides about the sign, not the number. With three decimals -0.0004 becomes
    // 0.000, while -0.0005001 rounds to -0.001 and keeps its minus. The width still holds once the
    // sign is gone: %8.2f gives four blanks and 0.00.
    struct Case {
        const char* want;
        std::string got;
    } cases[] = {
        {"0.000e+000", format("%.3e", -0.0)},
        {"Electric Force : 0.000e+000 N", format("%s %.3e%s", "Electric Force :", -0.0, " N")},
        {"0.000", format("%1.3lf", -0.0)},
        {"0.000", format("%1.3lf", -0.0004)},
        {"0.000000", format("%lf", -1e-9)},
        {"0", format("%g", -0.0)},
        {"    0.00|", format("%8.2f|", -0.001)},
        {"0.00e+000", format("%.2e", -0.0)},
        // What rounds to a digit keeps its sign.
        {"-0.001", format("%1.3lf", -0.0005001)},
        {"-1.000e-300", format("%.3e", -1e-300)},
        {"-4.941e-324", format("%.3e", -4.9406564584124654e-324)},
        {"-1e-005", format("%g", -1e-5)},
        {"-0.01", format("%.2f", -0.01)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, NonFiniteValuesHaveDefinedTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(format("%.3e", inf), "inf");
    EXPECT_EQ(format("%.3e", -inf), "-inf");
    EXPECT_EQ(format("%lf", std::nan("")), "nan");
    // A NaN loses its sign, whereas infinity keeps it.
    EXPECT_EQ(format("%lf", -std::nan("")), "nan");
    EXPECT_EQ(format("%6.2f|", inf), "   inf|");
}

TEST(Format, OutputIsNotBoundByABuffer) {
    std::string longtext(5000, 'x');
    // The 5000 letters are followed by the ten characters of 1.000e+000, so nothing may be cut
    // off.
    EXPECT_EQ(format("%s%.3e", longtext.c_str(), 1.0).size(), 5010u);
}
