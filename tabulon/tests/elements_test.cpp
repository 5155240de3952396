/*
 * Tests the element table and the functions that print it. The table is compared with a short list
 * of reference values within tolerances, then with a full copy of its records exactly, and then
 * with general rules that hold for any row. The remaining tests cover the neutron count, the
 * number formats and the element box, reading the results back from the text screen of a simulated
 * PC. Tests that draw repeatedly reset that machine before each case, so text from one case cannot
 * satisfy the next.
 */
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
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
    // Atomic number, counted from 1; the test subtracts 1 to reach the table entry.
    int number;
    const char* symbol;
    const char* name;
    double weight;
    // A mass number, protons and neutrons together, whereas the element table stores the neutrons
    // alone.
    int isotope_mass;  // 0: none occurs in nature in the table's sense
    double abundance;
};
// A sample across the table, with elements such as technetium and plutonium that have no natural
// isotope to list. Their mass and abundance are both 0.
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

// Adds nothing to the fixture; it gives the tests below their suite name.
class Elements : public TabulonTest {};

// Checks against figures written independently of the full record list further down, so a mistake
// copied into both the table and that list can still show up here.
TEST_F(Elements, AgreeWithReferenceData) {
    for (const Reference& r : reference) {
        const tabulon::ElementRecord& e = element_table[r.number - 1];
        EXPECT_STREQ(e.symbol, r.symbol) << r.name;
        EXPECT_STREQ(e.name, r.name) << r.name;
        EXPECT_EQ(e.number, r.number) << r.name;
        // The tolerance allows for references rounded differently from the table: tungsten is
        // 183.84 here and 183.85 there, oxygen 15.999 and 15.9994.
        EXPECT_NEAR(e.weight, r.weight, 0.05) << r.name;
        if (r.isotope_mass == 0) {
            // Zero abundance is the table's mark for an element without a natural isotope, so the
            // neutron count is not looked at here.
            EXPECT_EQ(e.common_isotope_abundance, 0.0) << r.name;
        } else {
            // Adding the protons back gives the mass number: chlorine has 18 neutrons and number
            // 17, which makes 35.
            EXPECT_EQ(e.common_isotope_neutrons + e.number, r.isotope_mass) << r.name;
            EXPECT_NEAR(e.common_isotope_abundance, r.abundance, 0.01) << r.name;
        }
    }
}

// Every record as it must read: the element table with its corrections (each
// marked with the value it once held), checked against the CRC Handbook for
// densities and melting and boiling points, and IUPAC atomic weights and
// isotopic compositions; older readings stand.
struct Record {
    const char* name;
    const char* symbol;
    int number;
    double weight, density, melting, boiling;
    int neutrons;  // of the most common natural isotope
    // Zero means that no natural isotope is listed. It is also what gives a neutron count of 0 its
    // meaning: hydrogen has 0 neutrons at 99.985 percent, a real count, while technetium has 0 at
    // 0 percent, which stands for none.
    double abundance;
};
// clang-format off
const Record records[] = {
    // name          symbol number weight  density  melt K   boil K  isotope n, percent
    {"Hydrogen",     "H",   1,   1.0079,    0.0899,  14.025,  20.268, 0,   99.985},  // was neutrons 1 (H-1 has no neutron)
    {"Helium",       "He",  2,   4.0026,    0.1787,  0.95,    4.215,  2,   99.99986},
    {"Lithium",      "Li",  3,   6.941,     0.53,    453.7,   1615,   4,   92.5},
    {"Beryllium",    "Be",  4,   9.01218,   1.85,    1560,    2745,   5,   100},
    {"Boron",        "B",   5,   10.81,     2.34,    2300,    4275,   6,   80.2},
    {"Carbon",       "C",   6,   12.011,    2.267,   4100,    4470,   6,   98.9},  // was density 2.62 (graphite)
    {"Nitrogen",     "N",   7,   14.0067,   1.251,   63.14,   77.35,  7,   99.63},
    {"Oxygen",       "O",   8,   15.9994,   1.429,   54.36,   90.18,  8,   99.762},  // was melting 50.35
    {"Fluorine",     "F",   9,   18.998403, 1.696,   53.48,   84.95,  10,  100},
    {"Neon",         "Ne",  10,  20.179,    0.901,   24.553,  27.096, 10,  90.51},
    {"Sodium",       "Na",  11,  22.98977,  0.97,    371,     1156,   12,  100},
    {"Magnesium",    "Mg",  12,  24.305,    1.74,    922,     1363,   12,  78.99},
    {"Aluminum",     "Al",  13,  26.98154,  2.7,     933.25,  2793,   14,  100},  // was neutrons 15 (Al-27)
    {"Silicon",      "Si",  14,  28.0855,   2.33,    1685,    3540,   14,  92.23},
    {"Phosphorus",   "P",   15,  30.97376,  1.82,    317.3,   550,    16,  100},
    {"Sulfur",       "S",   16,  32.06,     2.07,    388.36,  717.75, 16,  95.02},
    {"Chlorine",     "Cl",  17,  35.453,    3.17,    172.16,  239.1,  18,  75.77},
    {"Argon",        "Ar",  18,  39.948,    1.784,   83.81,   87.3,   22,  99.6},
    {"Potassium",    "K",   19,  39.0983,   0.86,    336.35,  1032,   20,  93.258},
    {"Calcium",      "Ca",  20,  40.08,     1.55,    1112,    1757,   20,  96.941},
    {"Scandium",     "Sc",  21,  44.9559,   3,       1812,    3104,   24,  100},
    {"Titanium",     "Ti",  22,  47.9,      4.5,     1943,    3562,   26,  73.8},
    {"Vanadium",     "V",   23,  50.9415,   5.8,     2175,    3682,   28,  99.75},
    {"Chromium",     "Cr",  24,  51.996,    7.19,    2130,    2945,   28,  83.79},  // was density 71.9
    {"Manganese",    "Mn",  25,  54.938,    7.43,    1517,    2335,   30,  100},
    {"Iron",         "Fe",  26,  55.847,    7.86,    1809,    3135,   30,  91.72},
    {"Cobalt",       "Co",  27,  58.9332,   8.9,     1768,    3210,   32,  100},
    {"Nickel",       "Ni",  28,  58.7,      8.9,     1726,    3187,   30,  68.27},
    {"Copper",       "Cu",  29,  63.546,    8.96,    1357.6,  2836,   34,  69.15},  // was abundance 69.71 (Cu-63)
    {"Zinc",         "Zn",  30,  65.38,     7.14,    692.73,  1180,   34,  48.6},
    {"Gallium",      "Ga",  31,  69.72,     5.91,    302.9,   2478,   38,  60.1},
    {"Germanium",    "Ge",  32,  72.59,     5.32,    1210.4,  3107,   42,  36.5},
    {"Arsenic",      "As",  33,  74.9216,   5.72,    1082,    876,    42,  100},  // was neutrons 41 (As-75)
    {"Selenium",     "Se",  34,  78.96,     4.8,     494,     958,    46,  49.6},
    {"Bromine",      "Br",  35,  79.904,    3.12,    265.9,   332.25, 44,  50.69},
    {"Krypton",      "Kr",  36,  83.8,      3.74,    115.78,  119.8,  48,  57},  // was melting 117.78
    {"Rubidium",     "Rb",  37,  85.4678,   1.53,    312.64,  961,    48,  72.17},  // was weight 87.62; density 2.6; neutrons 47 (Rb-85)
    {"Strontium",    "Sr",  38,  87.62,     2.6,     1041,    1650,   50,  82.58},
    {"Yttrium",      "Y",   39,  88.9059,   4.5,     1799,    3611,   50,  100},
    {"Zirconium",    "Zr",  40,  91.22,     6.49,    2125,    4682,   50,  51.45},
    {"Niobium",      "Nb",  41,  92.9064,   8.55,    2740,    5017,   52,  100},
    {"Molybdenum",   "Mo",  42,  95.94,     10.2,    2890,    4912,   56,  24.13},
    {"Technetium",   "Tc",  43,  98,        11.5,    2473,    4538,   0,   0},
    {"Ruthenium",    "Ru",  44,  101.07,    12.2,    2523,    4423,   58,  31.6},
    {"Rhodium",      "Rh",  45,  102.9055,  12.4,    2236,    3970,   58,  100},
    {"Palladium",    "Pd",  46,  106.4,     12,      1825,    3237,   60,  27.33},
    {"Silver",       "Ag",  47,  107.868,   10.5,    1234,    2436,   60,  51.84},
    {"Cadmium",      "Cd",  48,  112.41,    8.65,    594.18,  1040,   66,  28.73},
    {"Indium",       "In",  49,  114.82,    7.31,    429.76,  2346,   66,  95.7},  // was no isotope (In-115)
    {"Tin",          "Sn",  50,  118.69,    7.3,     505.06,  2876,   70,  32.4},
    {"Antimony",     "Sb",  51,  121.75,    6.68,    904,     1860,   70,  57.3},
    {"Tellurium",    "Te",  52,  127.6,     6.24,    722.66,  1261,   78,  33.8},  // was melting 386.7
    {"Iodine",       "I",   53,  126.9045,  4.923,   386.85,  458.4,  74,  100},  // was melting 86.7
    {"Xenon",        "Xe",  54,  131.3,     5.89,    161.36,  165.03, 78,  26.9},
    {"Cesium",       "Cs",  55,  132.9054,  1.87,    301.55,  944,    78,  100},
    {"Barium",       "Ba",  56,  137.33,    3.5,     1002,    2171,   82,  71.7},
    {"Lanthanum",    "La",  57,  138.9055,  6.15,    1193,    3730,   82,  99.91},  // was density 6.7
    {"Cerium",       "Ce",  58,  140.12,    6.78,    1071,    3699,   82,  88.48},
    {"Praseodymium", "Pr",  59,  140.9077,  6.77,    1204,    3785,   82,  100},
    {"Neodymium",    "Nd",  60,  144.24,    7,       1289,    3341,   82,  27.13},
    {"Promethium",   "Pm",  61,  145,       7.26,    1315,    3273,   0,   0},  // was density 6.475; melting 1204; boiling 3785
    {"Samarium",     "Sm",  62,  150.4,     7.54,    1345,    2064,   90,  26.7},
    {"Europium",     "Eu",  63,  151.96,    5.26,    1090,    1870,   90,  52.2},
    {"Gadolinium",   "Gd",  64,  157.25,    7.89,    1585,    3539,   94,  24.84},
    {"Terbium",      "Tb",  65,  158.9254,  8.27,    1630,    3496,   94,  100},
    {"Dysprosium",   "Dy",  66,  162.5,     8.54,    1682,    2835,   98,  28.2},
    {"Holmium",      "Ho",  67,  164.9304,  8.8,     1743,    2968,   98,  100},
    {"Erbium",       "Er",  68,  167.26,    9.05,    1795,    3136,   98,  33.6},  // was number 67
    {"Thulium",      "Tm",  69,  168.9342,  9.33,    1818,    2220,   100, 100},
    {"Ytterbium",    "Yb",  70,  173.04,    6.98,    1097,    1467,   104, 31.8},
    {"Lutetium",     "Lu",  71,  174.967,   9.84,    1936,    3668,   104, 97.4},
    {"Hafnium",      "Hf",  72,  178.49,    13.1,    2500,    4876,   108, 35.2},
    {"Tantalum",     "Ta",  73,  180.9479,  16.6,    3287,    5731,   108, 99.988},  // was abundance 99.998 (Ta-181)
    {"Tungsten",     "W",   74,  183.85,    19.3,    3680,    5828,   110, 30.67},
    {"Rhenium",      "Re",  75,  186.207,   21,      3453,    5869,   112, 62.6},
    {"Osmium",       "Os",  76,  190.2,     22.4,    3300,    5285,   116, 41},
    {"Iridium",      "Ir",  77,  192.22,    22.5,    2716,    4701,   116, 62.7},
    {"Platinum",     "Pt",  78,  195.09,    21.4,    2045,    4100,   117, 33.8},
    {"Gold",         "Au",  79,  196.9665,  19.3,    1337.58, 3130,   118, 100},
    {"Mercury",      "Hg",  80,  200.59,    13.53,   234.28,  630,    122, 29.65},
    {"Thallium",     "Tl",  81,  204.37,    11.85,   577,     1746,   124, 70.476},
    {"Lead",         "Pb",  82,  207.2,     11.4,    600.6,   2023,   126, 52.4},
    {"Bismuth",      "Bi",  83,  208.9804,  9.8,     544.52,  1837,   126, 100},
    {"Polonium",     "Po",  84,  209,       9.4,     527,     1235,   0,   0},
    {"Astatine",     "At",  85,  210,       0,       575,     610,    0,   0},
    {"Radon",        "Rn",  86,  222,       9.91,    202,     211,    0,   0},
    {"Francium",     "Fr",  87,  223,       0,       300,     950,    0,   0},
    {"Radium",       "Ra",  88,  226.0254,  5,       973,     1809,   0,   0},
    {"Actinium",     "Ac",  89,  227.0278,  10.07,   1323,    3473,   0,   0},
    {"Thorium",      "Th",  90,  232.0381,  11.7,    2028,    5061,   142, 100},
    {"Protactinium", "Pa",  91,  231.0359,  15.4,    0,       0,      0,   0},
    {"Uranium",      "U",   92,  238.029,   18.9,    1405,    4407,   146, 99.2745},  // was no isotope (U-238)
    {"Neptunium",    "Np",  93,  237.0482,  20.45,   0,       0,      0,   0},  // was density 910
    {"Plutonium",    "Pu",  94,  244,       19.8,    913,     3503,   0,   0},
    {"Americium",    "Am",  95,  243,       13.6,    1268,    2880,   0,   0},
    {"Curium",       "Cm",  96,  247,       13.511,  1613,    0,      0,   0},  // was melting 1340 (1340 degrees C)
    {"Berkelium",    "Bk",  97,  247,       0,       0,       0,      0,   0},
    {"Californium",  "Cf",  98,  251,       0,       1173,    0,      0,   0},  // was melting 900 (900 degrees C)
    {"Einsteinium",  "Es",  99,  252,       0,       0,       0,      0,   0},
    {"Fermium",      "Fm",  100, 257,       0,       0,       0,      0,   0},
    {"Mendelevium",  "Md",  101, 258,       0,       0,       0,      0,   0},
    {"Nobelium",     "No",  102, 259,       0,       0,       0,      0,   0},
    {"Lawrencium",   "Lr",  103, 260,       0,       0,       0,      0,   0},
    {"Unnilquadium", "Unq", 104, 261,       0,       0,       0,      0,   0},
    {"Unnilpentium", "Unp", 105, 262,       0,       0,       0,      0,   0},
    {"Unnilhexium",  "Unh", 106, 263,       0,       0,       0,      0,   0},
};
// clang-format on

TEST_F(Elements, EveryRecordReadsAsTheTable) {
    // An ASSERT rather than an EXPECT, because the loop indexes both arrays up to ELEMENT_COUNT;
    // with a shorter list it would read past the end, so the test has to stop here.
    ASSERT_EQ(std::size(records), static_cast<size_t>(tabulon::ELEMENT_COUNT));
    for (int i = 0; i < tabulon::ELEMENT_COUNT; ++i) {
        const Record& r = records[i];
        const tabulon::ElementRecord& e = element_table[i];
        // Adds the element's name to each failure in this round, which is why the checks below
        // carry no message of their own.
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(e.name, r.name);
        EXPECT_STREQ(e.symbol, r.symbol);
        EXPECT_EQ(e.number, r.number);
        // Exact comparison of doubles works because both sides come from literals: the same
        // decimal value gives the same double. A value changed in the table therefore has to be
        // changed in the list as well, down to the last digit.
        EXPECT_EQ(e.weight, r.weight);
        EXPECT_EQ(e.density, r.density);
        EXPECT_EQ(e.melting, r.melting);
        EXPECT_EQ(e.boiling, r.boiling);
        EXPECT_EQ(e.common_isotope_neutrons, r.neutrons);
        EXPECT_EQ(e.common_isotope_abundance, r.abundance);
        // The box's neutrons: the weight rounded half up, less the number.
        long n = -1;
        // n starts at -1, a count no element can have, so a call that stored nothing would fail
        // even for hydrogen, where 0 is expected.
        tabulon::count_neutrons(e.weight, e.number, &n);
        // This is the average atom, not the most common isotope, and the two may differ. Copper
        // weighs 63.546, which rounds to 64 and leaves 35 neutrons after 29 protons, while its
        // common isotope has 34.
        EXPECT_EQ(n, static_cast<long>(std::floor(r.weight + 0.5)) - r.number);
    }
}

// Uses no second list, only rules that a sound row keeps, so it also catches a slip made in the
// table and in the expected records together.
TEST_F(Elements, EveryRowIsPlausible) {
    for (int i = 0; i < tabulon::ELEMENT_COUNT; ++i) {
        const tabulon::ElementRecord& e = element_table[i];
        // Code that looks up an element by its number goes to entry number - 1, so the rows must
        // be in order without a gap.
        EXPECT_EQ(e.number, i + 1) << e.name;
        size_t len = std::strlen(e.symbol);
        // The quiz gives a typed symbol a field of three characters, so a longer one could not be
        // answered.
        EXPECT_TRUE(len >= 1 && len <= 3 && std::isupper(e.symbol[0])) << e.name;
        // Likewise, 15 is the length of the field in which the quiz has names typed.
        EXPECT_LE(std::strlen(e.name), 15u) << e.name;
        // Holds even for hydrogen, though barely: 1.0079 against 1.
        EXPECT_GT(e.weight, e.number) << e.name;
        if (i > 0) {
            // Weights mostly rise with the number but not strictly, so a small drop is allowed.
            // The largest in the records is from thorium at 232.0381 to protactinium at 231.0359,
            // just over 1. The first row has no predecessor and is left out.
            EXPECT_GT(e.weight, element_table[i - 1].weight - 1.5) << e.name;
        }
        // Nothing is denser than osmium and iridium.
        EXPECT_LE(e.density, 22.6) << e.name;
        // Arsenic alone turns to vapour below its melting point.
        if (e.melting > 0 && e.boiling > 0 && std::strcmp(e.symbol, "As") != 0) {
            // Reached only when both temperatures are known, since 0 stands for unknown: curium,
            // with a melting point of 1613 and a boiling point of 0, would otherwise fail.
            EXPECT_LT(e.melting, e.boiling) << e.name;
        }
    }
}

// The pair 35.453 and 35.5 pins down the rounding: with number 17 the first gives 35 - 17 = 18,
// the second 36 - 17 = 19, so an exact half goes up. The row of zeros checks that an empty input
// gives 0 and not a negative count.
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
        // Each case writes to the same place, so the screen has to be renewed, or the tail of a
        // longer text could remain behind a shorter one.
        pc::reset_machine();
        tabulon::print_element_real(3, 2, text, "W :", c.value, "");
        std::string want = c.want;
        // Reads as many cells as the expected text has characters, which includes the blanks at
        // its end.
        EXPECT_EQ(text_at(3, 2, static_cast<int>(want.size())), want) << c.value;
        EXPECT_EQ(attr_at(3, 2), text);
    }
    // Written one row lower than the loop's output, with the other colour; the whole number is
    // followed by two blanks, as the bare 0 above is.
    tabulon::print_element_int(4, 2, box, "N :", 42, "");
    EXPECT_EQ(text_at(4, 2, 8), "N : 42  ");
}

// Each case draws one element's box afresh and checks a single line of it, so a failure points to
// one field. Row 16 and row 20 rest on different neutron counts: erbium shows 99 on row 16 from
// its weight, while the mass number on row 20 is built from the common isotope, such as 108 + 73 =
// 181 for tantalum.
TEST_F(Elements, BoxShowsTheRecord) {
    struct Case {
        int number;
        int row;
        const char* line;  // from column 50
    } cases[] = {
        {1, 7, "Name    : Hydrogen"},      {1, 8, "Symbol  : H "},
        {1, 11, "Weight  : 1.008 "},       {1, 16, "Neutrons: 0 "},
        {1, 19, "Most common istope"},     {1, 20, "1  99.985000% "},
        {2, 13, "Melt  K : 0.950 "},       {2, 20, "4  99.999860% "},
        {85, 12, "Density : 0  "},         {85, 19, "No Natural Isotopes"},
        {4, 13, "Melt  K : 1.560e+003 "},  {68, 10, "Number  : 68  "},
        {68, 15, "Protons : 68  "},        {68, 16, "Neutrons: 99 "},
        {68, 17, "Electron: 68  "},        {24, 12, "Density : 7.190 "},
        {92, 20, "238  99.274500% "},      {106, 7, "Name    : Unnilhexium"},
        {6, 12, "Density : 2.267 "},       {73, 20, "181  99.988000% "},
        {96, 13, "Melt  K : 1.613e+003 "},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        // The box waits for a key before it returns, so the key is queued ahead of the call, and
        // again for each case because the reset comes first.
        host.key('x');
        // Stops the test if the box does not return, as the screen checks after it would then mean
        // little.
        ASSERT_TRUE(returns([&] { tabulon::show_element_box(c.number - 1); })) << c.line;
        std::string want = c.line;
        EXPECT_EQ(text_at(c.row, 50, static_cast<int>(want.size())), want) << c.line;
        EXPECT_EQ(attr_at(c.row, 50), text) << c.line;
    }
    // Double frame over rows 6-21 and columns 46-76, titled on its top border.
    EXPECT_EQ(char_at(6, 46), 201);
    // Codes 201 and 188 are the upper left and lower right corners of a double frame in code page
    // 437, so these two cells fix the box's position and size. The screen still holds the last
    // case of the loop.
    EXPECT_EQ(char_at(21, 76), 188);
    EXPECT_EQ(attr_at(21, 76), box);
    EXPECT_EQ(text_at(6, 55, 15), "> Element Box <");
    EXPECT_EQ(attr_at(6, 55), box);
}

// An arrow key reaches a DOS program as two bytes, a zero and then a scan code. Reading just the
// first would end the wait but leave the second to be taken as a keystroke by whatever reads next.
TEST_F(Elements, BoxTakesAnArrowKeyWhole) {
    host.extended(SCAN_UP);
    ASSERT_TRUE(returns([] { tabulon::show_element_box(0); }));
    // An empty queue shows that both halves of the key were consumed.
    EXPECT_TRUE(pc::machine().keys.empty());
    // The cursor has to be visible once the box has closed.
    EXPECT_TRUE(pc::machine().cursor_shown);
}

}  // namespace
