#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "tabulon/tests/tabulon_fixture.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;
using tabulon::element_table;
using namespace pc::key;

// Standard atomic weights (IUPAC), or the mass number of the longest-lived
// isotope, and the most abundant natural isotope.
struct Reference {
    int number;
    const char* symbol;
    const char* name;
    double weight;
    int isotope_mass;  // 0: none occurs in nature in the table's sense
    double abundance;
};
const Reference reference[] = {
    {1, "H", "Hydrogen", 1.008, 1, 99.985},     {2, "He", "Helium", 4.0026, 4, 99.99986},
    {6, "C", "Carbon", 12.011, 12, 98.9},       {8, "O", "Oxygen", 15.999, 16, 99.762},
    {11, "Na", "Sodium", 22.990, 23, 100},      {13, "Al", "Aluminum", 26.982, 27, 100},
    {17, "Cl", "Chlorine", 35.45, 35, 75.77},   {24, "Cr", "Chromium", 51.996, 52, 83.79},
    {26, "Fe", "Iron", 55.845, 56, 91.72},      {33, "As", "Arsenic", 74.922, 75, 100},
    {37, "Rb", "Rubidium", 85.468, 85, 72.17},  {38, "Sr", "Strontium", 87.62, 88, 82.58},
    {43, "Tc", "Technetium", 98, 0, 0},         {47, "Ag", "Silver", 107.87, 107, 51.84},
    {49, "In", "Indium", 114.82, 115, 95.7},    {53, "I", "Iodine", 126.90, 127, 100},
    {68, "Er", "Erbium", 167.26, 166, 33.6},    {74, "W", "Tungsten", 183.84, 184, 30.67},
    {79, "Au", "Gold", 196.97, 197, 100},       {82, "Pb", "Lead", 207.2, 208, 52.4},
    {92, "U", "Uranium", 238.03, 238, 99.2745}, {94, "Pu", "Plutonium", 244, 0, 0},
    {104, "Unq", "Unnilquadium", 261, 0, 0},    {106, "Unh", "Unnilhexium", 263, 0, 0},
};

class Elements : public TabulonTest {};

TEST_F(Elements, AgreeWithReferenceData) {
    for (const Reference& r : reference) {
        const tabulon::ElementRecord& e = element_table[r.number - 1];
        EXPECT_STREQ(e.symbol, r.symbol) << r.name;
        EXPECT_STREQ(e.name, r.name) << r.name;
        EXPECT_EQ(e.number, r.number) << r.name;
        EXPECT_NEAR(e.weight, r.weight, 0.05) << r.name;
        if (r.isotope_mass == 0) {
            EXPECT_EQ(e.common_isotope_abundance, 0.0) << r.name;
        } else {
            EXPECT_EQ(e.common_isotope_neutrons + e.number, r.isotope_mass) << r.name;
            EXPECT_NEAR(e.common_isotope_abundance, r.abundance, 0.01) << r.name;
        }
    }
}

TEST_F(Elements, EveryRowIsPlausible) {
    for (int i = 0; i < tabulon::ELEMENT_COUNT; ++i) {
        const tabulon::ElementRecord& e = element_table[i];
        EXPECT_EQ(e.number, i + 1) << e.name;
        size_t len = std::strlen(e.symbol);
        EXPECT_TRUE(len >= 1 && len <= 3 && std::isupper(e.symbol[0])) << e.name;
        EXPECT_LE(std::strlen(e.name), 15u) << e.name;
        EXPECT_GT(e.weight, e.number) << e.name;
        if (i > 0) {
            EXPECT_GT(e.weight, element_table[i - 1].weight - 1.5) << e.name;
        }
        // Nothing is denser than osmium and iridium.
        EXPECT_LE(e.density, 22.6) << e.name;
        // Arsenic alone turns to vapour below its melting point.
        if (e.melting > 0 && e.boiling > 0 && std::strcmp(e.symbol, "As") != 0) {
            EXPECT_LT(e.melting, e.boiling) << e.name;
        }
    }
}

TEST_F(Elements, NeutronsAreTheRoundedWeightLessTheNumber) {
    struct Case {
        double weight, number;
        long want;
    } cases[] = {{1.0079, 1, 0},   {4.0026, 2, 2},  {35.453, 17, 18}, {35.5, 17, 19},
                 {167.26, 68, 99}, {263, 106, 157}, {0, 0, 0}};
    for (const Case& c : cases) {
        long n = -1;
        tabulon::count_neutrons(c.weight, c.number, &n);
        EXPECT_EQ(n, c.want) << c.weight;
    }
}

TEST_F(Elements, RealValuesTakeThreeForms) {
    struct Case {
        double value;
        const char* want;
    } cases[] = {
        {1.0079, "W : 1.008 "},    {0.95, "W : 0.950 "},        {999.5, "W : 999.500 "},
        {1000, "W : 1.000e+003 "}, {1560, "W : 1.560e+003 "},   {0.01, "W : 1.000e-002 "},
        {-0.5, "W : -0.500 "},     {-1000, "W : -1.000e+003 "}, {0, "W : 0  "},
        {0.0899, "W : 0.090 "},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        tabulon::print_element_real(3, 2, text, "W :", c.value, "");
        std::string want = c.want;
        EXPECT_EQ(text_at(3, 2, static_cast<int>(want.size())), want) << c.value;
        EXPECT_EQ(attr_at(3, 2), text);
    }
    tabulon::print_element_int(4, 2, box, "N :", 42, "");
    EXPECT_EQ(text_at(4, 2, 8), "N : 42  ");
}

TEST_F(Elements, BoxShowsTheRecord) {
    struct Case {
        int number;
        int row;
        const char* line;  // from column 50
    } cases[] = {
        {1, 7, "Name    : Hydrogen"},     {1, 8, "Symbol  : H "},
        {1, 11, "Weight  : 1.008 "},      {1, 16, "Neutrons: 0 "},
        {1, 19, "Most common istope"},    {1, 20, "1  99.985000% "},
        {2, 13, "Melt  K : 0.950 "},      {2, 20, "4  99.999860% "},
        {85, 12, "Density : 0  "},        {85, 19, "No Natural Isotopes"},
        {4, 13, "Melt  K : 1.560e+003 "}, {68, 10, "Number  : 68  "},
        {68, 15, "Protons : 68  "},       {68, 16, "Neutrons: 99 "},
        {68, 17, "Electron: 68  "},       {24, 12, "Density : 7.190 "},
        {92, 20, "238  99.274500% "},     {106, 7, "Name    : Unnilhexium"},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.key('x');
        ASSERT_TRUE(returns([&] { tabulon::show_element_box(c.number - 1); })) << c.line;
        std::string want = c.line;
        EXPECT_EQ(text_at(c.row, 50, static_cast<int>(want.size())), want) << c.line;
        EXPECT_EQ(attr_at(c.row, 50), text) << c.line;
    }
    // Double frame over rows 6-21 and columns 46-76, titled on its top border.
    EXPECT_EQ(char_at(6, 46), 201);
    EXPECT_EQ(char_at(21, 76), 188);
    EXPECT_EQ(attr_at(21, 76), box);
    EXPECT_EQ(text_at(6, 55, 15), "> Element Box <");
    EXPECT_EQ(attr_at(6, 55), box);
}

TEST_F(Elements, BoxTakesAnArrowKeyWhole) {
    host.extended(SCAN_UP);
    ASSERT_TRUE(returns([] { tabulon::show_element_box(0); }));
    EXPECT_TRUE(pc::machine().keys.empty());
    EXPECT_TRUE(pc::machine().cursor_shown);
}

}  // namespace
