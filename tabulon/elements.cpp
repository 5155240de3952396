/*
 * Holds the data for the elements and draws the box that shows one of them. show_element_box takes
 * one row of element_table, draws the frame first and then fills it from top to bottom, labels in
 * one column and values in the next. Numbers go through print_element_real or print_element_int,
 * which format a whole line and write it. The neutron count is not in the table: count_neutrons
 * derives it from the weight. A zero density, melting or boiling point is shown as a plain 0,
 * while a zero isotope abundance switches the last lines to another text.
 */
#include <cmath>
#include <string>

#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "tabulon/tabulon.h"

namespace tabulon {

using namespace pc::literals;
using namespace screenlib;

// Names and symbols are plain ASCII, the same bytes in code page 437.
// clang-format off
const ElementRecord element_table[ELEMENT_COUNT] = {
    // name            symbol number weight     density   melt K    boil K   isotope n, %
    {"Hydrogen",      "H",     1,   1.0079,    0.0899,   14.025,   20.268,   0, 99.985},
    {"Helium",        "He",    2,   4.0026,    0.1787,   0.95,     4.215,    2, 99.99986},
    {"Lithium",       "Li",    3,   6.941,     0.53,     453.7,    1615,     4, 92.5},
    {"Beryllium",     "Be",    4,   9.01218,   1.85,     1560,     2745,     5, 100},
    {"Boron",         "B",     5,   10.81,     2.34,     2300,     4275,     6, 80.2},
    {"Carbon",        "C",     6,   12.011,    2.267,    4100,     4470,     6, 98.9},
    {"Nitrogen",      "N",     7,   14.0067,   1.251,    63.14,    77.35,    7, 99.63},
    {"Oxygen",        "O",     8,   15.9994,   1.429,    54.36,    90.18,    8, 99.762},
    {"Fluorine",      "F",     9,   18.998403, 1.696,    53.48,    84.95,    10, 100},
    {"Neon",          "Ne",    10,  20.179,    0.901,    24.553,   27.096,   10, 90.51},
    {"Sodium",        "Na",    11,  22.98977,  0.97,     371,      1156,     12, 100},
    {"Magnesium",     "Mg",    12,  24.305,    1.74,     922,      1363,     12, 78.99},
    {"Aluminum",      "Al",    13,  26.98154,  2.7,      933.25,   2793,     14, 100},
    {"Silicon",       "Si",    14,  28.0855,   2.33,     1685,     3540,     14, 92.23},
    {"Phosphorus",    "P",     15,  30.97376,  1.82,     317.3,    550,      16, 100},
    {"Sulfur",        "S",     16,  32.06,     2.07,     388.36,   717.75,   16, 95.02},
    {"Chlorine",      "Cl",    17,  35.453,    3.17,     172.16,   239.1,    18, 75.77},
    {"Argon",         "Ar",    18,  39.948,    1.784,    83.81,    87.3,     22, 99.6},
    {"Potassium",     "K",     19,  39.0983,   0.86,     336.35,   1032,     20, 93.258},
    {"Calcium",       "Ca",    20,  40.08,     1.55,     1112,     1757,     20, 96.941},
    {"Scandium",      "Sc",    21,  44.9559,   3,        1812,     3104,     24, 100},
    {"Titanium",      "Ti",    22,  47.9,      4.5,      1943,     3562,     26, 73.8},
    {"Vanadium",      "V",     23,  50.9415,   5.8,      2175,     3682,     28, 99.75},
    {"Chromium",      "Cr",    24,  51.996,    7.19,     2130,     2945,     28, 83.79},
    {"Manganese",     "Mn",    25,  54.938,    7.43,     1517,     2335,     30, 100},
    {"Iron",          "Fe",    26,  55.847,    7.86,     1809,     3135,     30, 91.72},
    {"Cobalt",        "Co",    27,  58.9332,   8.9,      1768,     3210,     32, 100},
    {"Nickel",        "Ni",    28,  58.7,      8.9,      1726,     3187,     30, 68.27},
    {"Copper",        "Cu",    29,  63.546,    8.96,     1357.6,   2836,     34, 69.15},
    {"Zinc",          "Zn",    30,  65.38,     7.14,     692.73,   1180,     34, 48.6},
    {"Gallium",       "Ga",    31,  69.72,     5.91,     302.9,    2478,     38, 60.1},
    {"Germanium",     "Ge",    32,  72.59,     5.32,     1210.4,   3107,     42, 36.5},
    // Arsenic sublimes at 876 K; it melts only under pressure.
    {"Arsenic",       "As",    33,  74.9216,   5.72,     1082,     876,      42, 100},
    {"Selenium",      "Se",    34,  78.96,     4.8,      494,      958,      46, 49.6},
    {"Bromine",       "Br",    35,  79.904,    3.12,     265.9,    332.25,   44, 50.69},
    {"Krypton",       "Kr",    36,  83.8,      3.74,     115.78,   119.8,    48, 57},
    {"Rubidium",      "Rb",    37,  85.4678,   1.53,     312.64,   961,      48, 72.17},
    {"Strontium",     "Sr",    38,  87.62,     2.6,      1041,     1650,     50, 82.58},
    {"Yttrium",       "Y",     39,  88.9059,   4.5,      1799,     3611,     50, 100},
    {"Zirconium",     "Zr",    40,  91.22,     6.49,     2125,     4682,     50, 51.45},
    {"Niobium",       "Nb",    41,  92.9064,   8.55,     2740,     5017,     52, 100},
    {"Molybdenum",    "Mo",    42,  95.94,     10.2,     2890,     4912,     56, 24.13},
    {"Technetium",    "Tc",    43,  98,        11.5,     2473,     4538,     0, 0},
    {"Ruthenium",     "Ru",    44,  101.07,    12.2,     2523,     4423,     58, 31.6},
    {"Rhodium",       "Rh",    45,  102.9055,  12.4,     2236,     3970,     58, 100},
    {"Palladium",     "Pd",    46,  106.4,     12,       1825,     3237,     60, 27.33},
    {"Silver",        "Ag",    47,  107.868,   10.5,     1234,     2436,     60, 51.84},
    {"Cadmium",       "Cd",    48,  112.41,    8.65,     594.18,   1040,     66, 28.73},
    {"Indium",        "In",    49,  114.82,    7.31,     429.76,   2346,     66, 95.7},
    {"Tin",           "Sn",    50,  118.69,    7.3,      505.06,   2876,     70, 32.4},
    {"Antimony",      "Sb",    51,  121.75,    6.68,     904,      1860,     70, 57.3},
    {"Tellurium",     "Te",    52,  127.6,     6.24,     722.66,   1261,     78, 33.8},
    {"Iodine",        "I",     53,  126.9045,  4.923,    386.85,   458.4,    74, 100},
    {"Xenon",         "Xe",    54,  131.3,     5.89,     161.36,   165.03,   78, 26.9},
    {"Cesium",        "Cs",    55,  132.9054,  1.87,     301.55,   944,      78, 100},
    {"Barium",        "Ba",    56,  137.33,    3.5,      1002,     2171,     82, 71.7},
    {"Lanthanum",     "La",    57,  138.9055,  6.15,     1193,     3730,     82, 99.91},
    {"Cerium",        "Ce",    58,  140.12,    6.78,     1071,     3699,     82, 88.48},
    {"Praseodymium",  "Pr",    59,  140.9077,  6.77,     1204,     3785,     82, 100},
    {"Neodymium",     "Nd",    60,  144.24,    7,        1289,     3341,     82, 27.13},
    {"Promethium",    "Pm",    61,  145,       7.26,     1315,     3273,     0, 0},
    {"Samarium",      "Sm",    62,  150.4,     7.54,     1345,     2064,     90, 26.7},
    {"Europium",      "Eu",    63,  151.96,    5.26,     1090,     1870,     90, 52.2},
    {"Gadolinium",    "Gd",    64,  157.25,    7.89,     1585,     3539,     94, 24.84},
    {"Terbium",       "Tb",    65,  158.9254,  8.27,     1630,     3496,     94, 100},
    {"Dysprosium",    "Dy",    66,  162.5,     8.54,     1682,     2835,     98, 28.2},
    {"Holmium",       "Ho",    67,  164.9304,  8.8,      1743,     2968,     98, 100},
    {"Erbium",        "Er",    68,  167.26,    9.05,     1795,     3136,     98, 33.6},
    {"Thulium",       "Tm",    69,  168.9342,  9.33,     1818,     2220,     100, 100},
    {"Ytterbium",     "Yb",    70,  173.04,    6.98,     1097,     1467,     104, 31.8},
    {"Lutetium",      "Lu",    71,  174.967,   9.84,     1936,     3668,     104, 97.4},
    {"Hafnium",       "Hf",    72,  178.49,    13.1,     2500,     4876,     108, 35.2},
    {"Tantalum",      "Ta",    73,  180.9479,  16.6,     3287,     5731,     108, 99.988},
    {"Tungsten",      "W",     74,  183.85,    19.3,     3680,     5828,     110, 30.67},
    {"Rhenium",       "Re",    75,  186.207,   21,       3453,     5869,     112, 62.6},
    {"Osmium",        "Os",    76,  190.2,     22.4,     3300,     5285,     116, 41},
    {"Iridium",       "Ir",    77,  192.22,    22.5,     2716,     4701,     116, 62.7},
    {"Platinum",      "Pt",    78,  195.09,    21.4,     2045,     4100,     117, 33.8},
    {"Gold",          "Au",    79,  196.9665,  19.3,     1337.58,  3130,     118, 100},
    {"Mercury",       "Hg",    80,  200.59,    13.53,    234.28,   630,      122, 29.65},
    {"Thallium",      "Tl",    81,  204.37,    11.85,    577,      1746,     124, 70.476},
    {"Lead",          "Pb",    82,  207.2,     11.4,     600.6,    2023,     126, 52.4},
    {"Bismuth",       "Bi",    83,  208.9804,  9.8,      544.52,   1837,     126, 100},
    {"Polonium",      "Po",    84,  209,       9.4,      527,      1235,     0, 0},
    {"Astatine",      "At",    85,  210,       0,        575,      610,      0, 0},
    {"Radon",         "Rn",    86,  222,       9.91,     202,      211,      0, 0},
    {"Francium",      "Fr",    87,  223,       0,        300,      950,      0, 0},
    {"Radium",        "Ra",    88,  226.0254,  5,        973,      1809,     0, 0},
    {"Actinium",      "Ac",    89,  227.0278,  10.07,    1323,     3473,     0, 0},
    {"Thorium",       "Th",    90,  232.0381,  11.7,     2028,     5061,     142, 100},
    {"Protactinium",  "Pa",    91,  231.0359,  15.4,     0,        0,        0, 0},
    {"Uranium",       "U",     92,  238.029,   18.9,     1405,     4407,     146, 99.2745},
    {"Neptunium",     "Np",    93,  237.0482,  20.45,    0,        0,        0, 0},
    {"Plutonium",     "Pu",    94,  244,       19.8,     913,      3503,     0, 0},
    {"Americium",     "Am",    95,  243,       13.6,     1268,     2880,     0, 0},
    {"Curium",        "Cm",    96,  247,       13.511,   1613,     0,        0, 0},
    {"Berkelium",     "Bk",    97,  247,       0,        0,        0,        0, 0},
    {"Californium",   "Cf",    98,  251,       0,        1173,     0,        0, 0},
    {"Einsteinium",   "Es",    99,  252,       0,        0,        0,        0, 0},
    {"Fermium",       "Fm",    100, 257,       0,        0,        0,        0, 0},
    {"Mendelevium",   "Md",    101, 258,       0,        0,        0,        0, 0},
    {"Nobelium",      "No",    102, 259,       0,        0,        0,        0, 0},
    {"Lawrencium",    "Lr",    103, 260,       0,        0,        0,        0, 0},
    {"Unnilquadium",  "Unq",   104, 261,       0,        0,        0,        0, 0},
    {"Unnilpentium",  "Unp",   105, 262,       0,        0,        0,        0, 0},
    {"Unnilhexium",   "Unh",   106, 263,       0,        0,        0,        0, 0},
};
// clang-format on

namespace {

const char* const box_title = "> Element Box <"_cp437;
// Each label is padded to nine characters, colon included, so that the values line up below each
// other. A label of another length would shift its value out of the column.
const char* const name_label = "Name    :"_cp437;
const char* const symbol_label = "Symbol  :"_cp437;
const char* const number_label = "Number  :"_cp437;
const char* const weight_label = "Weight  :"_cp437;
const char* const density_label = "Density :"_cp437;
const char* const melting_label = "Melt  K :"_cp437;
const char* const boiling_label = "Boil  K :"_cp437;
const char* const protons_label = "Protons :"_cp437;
// A format and not a bare label: %ld needs a long, the type count_neutrons delivers. The text
// before the number is nine characters wide like the labels.
const char* const neutrons_format = "Neutrons: %ld"_cp437;
const char* const electrons_label = "Electron:"_cp437;
const char* const isotope_title = "Most common istope"_cp437;
// Takes the mass number first, then the abundance in percent; %% yields the percent sign itself.
// The arguments in show_element_box must keep this order and these types, int and double.
const char* const isotope_format = "%d  %f%%"_cp437;
const char* const no_isotope = "No Natural Isotopes"_cp437;

// The text of the box uses rows 7 to 20, the 14 rows right below the top edge at row 6. One more
// line of text needs a larger box_rows.
constexpr int box_top = 6, box_left = 46, box_rows = 14, box_width = 29;
// A nine-character label at column 50 ends at 58, and one blank puts the value at 60. The name and
// symbol are written at value_col directly; the other lines reach the same column through the
// blank that follows the label in their formats.
constexpr int title_col = 55, label_col = 50, value_col = 60;

// Plain decimals read best between these; beyond them the exponent form.
constexpr double fixed_low = 0.01, fixed_high = 1000.0;

// Lets the result of format go straight to write_text, which takes a C string. The pointer is good
// only as long as the string passed in, often a temporary of the caller, so write_text has to be
// done with it when it returns.
void write_line(int row, int col, int attr, const std::string& text) {
    write_text(row, col, attr, text.c_str());
}

}  // namespace

// Estimates the neutrons of an average atom: the weight rounded to a whole number, less the atomic
// number. The whole parts are subtracted, and one is added when the fraction left over is a half
// or more. Iron: 55.847 - 26 = 29.847, so 55 - 26 = 29, plus 1 for the .847, gives 30. Chlorine:
// 35.453 - 17 = 18.453, so 35 - 17 = 18 and nothing is added. The answer goes out through result,
// which must point to a long.
void count_neutrons(double weight, double number, long* result) {
    double d = weight - number;
    // As the number is whole, this is the fraction of the weight itself. If the weight were the
    // smaller of the two, the fraction would be zero or negative and nothing would be added.
    double fraction = d - std::trunc(d);
    *result = static_cast<long>(std::trunc(weight)) - static_cast<long>(std::trunc(number)) +
              (fraction >= 0.5 ? 1 : 0);
}

// Writes label, value and suffix as one line and picks the form by the size of the value. Between
// fixed_low and fixed_high, both excluded, three decimals are printed, as for carbon's weight of
// 12.011. A zero, such as the density in berkelium's row, becomes a bare 0 instead of a row of
// zeros with an exponent. What remains, such as carbon's melting point of 4100, takes the exponent
// form.
void print_element_real(int row, int col, int attr, const char* label, double value,
                        const char* suffix) {
    // The sign is dropped for the choice only, so a negative value is classed by its size; the
    // value printed keeps its sign. Zero is not above fixed_low, so it fails the first test and
    // reaches its own branch. Exactly 1000 also fails it and gets an exponent.
    double size = std::fabs(value);
    if (size > fixed_low && size < fixed_high)
        write_line(row, col, attr, format("%s %.3lf%s", label, value, suffix));
    else if (value == 0.0)
        write_line(row, col, attr, format("%s 0 %s", label, suffix));
    else
        write_line(row, col, attr, format("%s %2.3e%s", label, value, suffix));
}

// The integer counterpart of print_element_real. Zero needs no branch of its own, as %d prints it
// as 0. The blank before the suffix stays when the suffix is empty, so such a line ends in a
// blank.
void print_element_int(int row, int col, int attr, const char* label, int value,
                       const char* suffix) {
    write_line(row, col, attr, format("%s %d %s", label, value, suffix));
}

// Draws the box for one element and holds it until a key or a click. index counts table rows from
// 0 and is not the atomic number: the rows stand in the order of their numbers, so iron, number
// 26, has index 25. It is used as it comes, so the caller must keep it from 0 to ELEMENT_COUNT -
// 1.
void show_element_box(int index) {
    const ElementRecord& e = element_table[index];
    draw_frame(box_top, box_left, box_colour, box_rows, box_width, FRAME_DOUBLE, 0);
    // The title shares its row with the top edge of the frame, so it has to be written after the
    // frame, which would otherwise cover it.
    write_text(box_top, title_col, box_colour, box_title);
    // Read on each call because text_colour is a variable that load_configuration fills while the
    // program runs; a constant set up earlier would miss the value from the file.
    int attr = text_colour;
    write_text(7, label_col, attr, name_label);
    write_text(7, value_col, attr, e.name);
    write_text(8, label_col, attr, symbol_label);
    write_text(8, value_col, attr, e.symbol);
    // Row 9 is left empty to set the name and symbol apart from the figures. The suffixes are
    // empty from here on, so no units are shown beside the values.
    print_element_int(10, label_col, attr, number_label, e.number, "");
    print_element_real(11, label_col, attr, weight_label, e.weight, "");
    print_element_real(12, label_col, attr, density_label, e.density, "");
    print_element_real(13, label_col, attr, melting_label, e.melting, "");
    print_element_real(14, label_col, attr, boiling_label, e.boiling, "");
    // The atomic number is by definition the number of protons, so the same field serves again.
    print_element_int(15, label_col, attr, protons_label, e.number, "");
    long neutrons = 0;
    // The weight is an average over the isotopes, so this count can differ from that of the common
    // isotope further down. Copper: 63.546 - 29 = 34.546 is counted as 35 neutrons, while its
    // common isotope has 34.
    count_neutrons(e.weight, e.number, &neutrons);
    write_line(16, label_col, attr, format(neutrons_format, neutrons));
    // A neutral atom has as many electrons as protons, hence the atomic number a third time.
    print_element_int(17, label_col, attr, electrons_label, e.number, "");
    // Hydrogen's common isotope has no neutron at all: the abundance tells.
    if (e.common_isotope_abundance > 0) {
        write_text(19, label_col, attr, isotope_title);
        // Neutrons plus protons give the mass number by which an isotope is known. Chlorine: 18 +
        // 17 = 35, with 75.77 percent. Hydrogen: 0 + 1 = 1, which is why a neutron count of zero
        // cannot be the sign for a missing isotope.
        write_line(20, label_col, attr,
                   format(isotope_format, e.common_isotope_neutrons + e.number,
                          e.common_isotope_abundance));
    } else {
        // Reached for rows with an abundance of 0, such as technetium; their neutron field is 0
        // too and is not used.
        write_text(19, label_col, attr, no_isotope);
    }
    // Without this wait the function would return as soon as the box is drawn. Nothing here
    // removes the box afterwards, so it is still on the screen when the caller goes on.
    wait_whole_key_or_click();
}

}  // namespace tabulon
