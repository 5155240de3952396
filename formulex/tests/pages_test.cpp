// The eleven pages as data, and one routine that draws any of them.
#include <cstring>
#include <set>
#include <utility>

#include "formulex/tests/formulex_fixture.h"
#include "pc/cp437.h"

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::row_text;
using pc::headless::text_at;

namespace {

// Counts bytes, which equal screen columns here because code page 437 uses one byte per character.
// The cast to int lets the result be compared with the signed rows and columns.
int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// What one page must look like from outside: how many lines it has and the topmost and lowest rows
// they use. Adding, removing or moving a line at the edge of a page means changing its entry too.
struct PageCase {
    const formulex::Page* page;
    size_t lines;
    int first_row, last_row;
};

// In the order of the menu.
const PageCase page_cases[] = {
    {&formulex::acceleration_formulas, 17, 5, 18},
    {&formulex::energy_formulas, 19, 5, 19},
    {&formulex::constants, 14, 4, 18},
    {&formulex::area_formulas, 7, 7, 13},
    {&formulex::graphing_formulas, 5, 7, 12},
    {&formulex::electrostatics_formulas, 12, 6, 18},
    {&formulex::capacitance_formulas, 11, 7, 18},
    {&formulex::inductance_formulas, 10, 7, 17},
    {&formulex::conversion_formulas, 17, 4, 20},
    {&formulex::relativity_formulas, 15, 5, 20},
    {&formulex::mechanics_formulas, 9, 5, 16},
};

TEST(PageTable, ElevenPagesThatFitTheWorkArea) {
    // Stops the test on a mismatch, since the loop below indexes this table up to PAGE_COUNT and
    // would otherwise run past its end.
    ASSERT_EQ(std::size(page_cases), static_cast<size_t>(formulex::PAGE_COUNT));
    for (int i = 0; i < formulex::PAGE_COUNT; ++i) {
        const PageCase& c = page_cases[i];
        const formulex::Page& page = *c.page;
        SCOPED_TRACE(page.title);
        // Compares addresses, so it proves that the menu position leads to this very page and not
        // to one with equal contents.
        EXPECT_EQ(formulex::display_pages[i], c.page) << "menu item " << i + 1;
        EXPECT_EQ(page.lines.size(), c.lines);
        // 78 is the width of columns 1 to 78.
        EXPECT_LE(length(page.title), 78);
        // Both start values lie outside the allowed rows, so the first line replaces them. A page
        // without lines would keep 99 and -1 and fail the checks after the loop.
        int first = 99, last = -1;
        std::set<std::pair<int, int>> cells;
        for (const formulex::PageLine& line : page.lines) {
            SCOPED_TRACE(line.text);
            first = std::min(first, line.row);
            last = std::max(last, line.row);
            // The work area, rows 3-21 and columns 1-78, is what the page clears.
            EXPECT_GE(line.row, 3);
            EXPECT_LE(line.row, 21);
            EXPECT_GE(line.col, 1);
            // The sum is the column just past the text: 39 characters at column 40 give 79 and end
            // in column 78, the last one allowed.
            EXPECT_LE(line.col + length(line.text), 79);
            // Claims each cell the line covers; insert reports false when an earlier line already
            // has it. On row 11 of the acceleration page the 23 characters from column 10 end at
            // column 32, clear of the second line at column 40.
            for (int col = line.col; col < line.col + length(line.text); ++col)
                EXPECT_TRUE(cells.insert({line.row, col}).second) << "lines overlap";
        }
        EXPECT_EQ(first, c.first_row);
        EXPECT_EQ(last, c.last_row);
    }
}

// A line is identified by its exact position on the page, so moving it requires a change here even
// when its text stays the same.
struct LineCase {
    const formulex::Page* page;
    int row, col;
    const char* text;
};

// Lines whose physics the page gets right.
const LineCase mended_lines[] = {
    {&formulex::acceleration_formulas, 11, 10, "Vo  │  X-Xo = Vt - ½at²"_cp437},
    {&formulex::acceleration_formulas, 11, 40, "wo   │  Θ = wt - ½αt²"_cp437},
    {&formulex::acceleration_formulas, 17, 10, "Range  R = (Vo²/g)*sin(2Θ)"_cp437},
    {&formulex::acceleration_formulas, 18, 10,
     "Traj   y = (X*tan Θ) - (g/(2*(Vo*cos Θ)²))*X²"_cp437},
    {&formulex::energy_formulas, 5, 10, "W    = ½kXi² - ½kXf²"_cp437},
    {&formulex::energy_formulas, 8, 10, "F(x) = -kx"_cp437},
    {&formulex::energy_formulas, 9, 40, "V1f = ((m1-m2)/(m1+m2))V1i"_cp437},
    {&formulex::energy_formulas, 10, 40, "V2f = (2m1/(m1+m2))V1i"_cp437},
    {&formulex::constants, 6, 42, "Dist. earth to moon = 3.84e8 m"_cp437},
    {&formulex::constants, 8, 6, "Speed of light (vacumn)    :2.99792458E8 m/s"_cp437},
    {&formulex::constants, 11, 6, "Neutron rest mass  (Mn)    :1.675e-27 kg"_cp437},
    {&formulex::electrostatics_formulas, 8, 10, "Field effect on particle -> F = q*E"_cp437},
    {&formulex::capacitance_formulas, 10, 10, "Spherical Cap.      -->  C = 4πεo(ab/(b-a))"_cp437},
    {&formulex::capacitance_formulas, 14, 10, "Series Capacitors   -->  1/Ceq = Σ1/Cn"_cp437},
    {&formulex::capacitance_formulas, 15, 10, "Charging Cap.       -->  q = CE(1-e^-t/RC)"_cp437},
    {&formulex::capacitance_formulas, 16, 10, "Discharging Cap.    -->  q = qo e^-t/RC"_cp437},
    {&formulex::conversion_formulas, 6, 12,
     "1 Acre       = 4.356e4 Ft²      = 4.047e3 Meters²"_cp437},
    {&formulex::conversion_formulas, 7, 12,
     "1 Btu        = 778.16 ft∙lbs    = 1.0550e3 Joules"_cp437},
    {&formulex::conversion_formulas, 12, 12,
     "1 Quart      = 3.342e-2 Ft^3    = 0.9463 Liters"_cp437},
    {&formulex::relativity_formulas, 5, 10,
     "Addition of Velocity       -> Ux' = (Ux-v)/(1 - Ux*v/c^2)"_cp437},
    {&formulex::relativity_formulas, 8, 10,
     "Time Dialation             -> t'  = (t - v*x/c^2)*gamma"_cp437},
    {&formulex::relativity_formulas, 14, 10,
     "Electric Field             -> E'y = (Ey - v*Bz)*gamma"_cp437},
    {&formulex::relativity_formulas, 15, 10, "                              E'x = Ex"_cp437},
    {&formulex::relativity_formulas, 18, 10,
     "Dopler Shift               -> v'  = v*√((c-v)/(c+v))"_cp437},
    {&formulex::relativity_formulas, 20, 10,
     "gamma                      -> 1/√(1 - (v/c)^2)"_cp437},
    {&formulex::mechanics_formulas, 16, 10, "Inertia of shaft --> J*d²Θ(t)/dt²"_cp437},
};

TEST(PageTable, TheMendedLines) {
    for (const LineCase& c : mended_lines) {
        SCOPED_TRACE(c.text);
        // Tells a line that is absent from one that is present with other text: the first fails on
        // this flag, the second on the string comparison.
        bool found = false;
        for (const formulex::PageLine& line : c.page->lines)
            if (line.row == c.row && line.col == c.col) {
                found = true;
                EXPECT_STREQ(line.text, c.text);
            }
        EXPECT_TRUE(found);
    }
}

// Calls show_page directly without the program's start-up, so no configuration file is read and
// the colours are the ones the fixture's reset leaves behind.
TEST_F(FormulexTest, APageDrawsItsLinesInTheirColours) {
    // An extended key is two bytes, which makes this test cover the second read in wait_page_key.
    host.extended(SCAN_F1);
    formulex::show_page(formulex::inductance_formulas);
    EXPECT_EQ(host.pending(), 0u) << "both bytes of the key are read";
    // The host's queue being empty is not enough; a byte already handed to the keyboard but left
    // unread would show up here.
    EXPECT_FALSE(pc::keyboard::key_waiting());
    EXPECT_FALSE(pc::gfx::cursor_displayed());
    // The 24 characters leave 56 blanks, split 29 and 27, so a title of even length starts one
    // column right of the middle. Comparing the whole row also proves that nothing else is written
    // on it.
    EXPECT_EQ(row_text(1),
              std::string(29, ' ') + "<<<<<  INDUCTANCE  >>>>>" + std::string(27, ' '));
    EXPECT_EQ(attr_at(1, 29), 14);
    EXPECT_EQ(text_at(7, 10, 35), "Inductance Defined  -->  L   = NΦ/i"_cp437);
    EXPECT_EQ(attr_at(7, 10), 3);
    // The reactance line alone is in the text colour.
    EXPECT_EQ(text_at(17, 10, 9), "XL = 2πfL"_cp437);
    EXPECT_EQ(attr_at(17, 10), 14);
    // With 25 characters there are 55 blanks, 28 of them on the left, hence column 28.
    EXPECT_EQ(text_at(24, 28, 25), "Press any key to continue");
    EXPECT_EQ(attr_at(24, 28), 14);
}

TEST_F(FormulexTest, ThePlanckLineContinuesUnderItsValue) {
    // A space is a single byte, so the wait ends after one read.
    host.keys(" ");
    formulex::show_page(formulex::constants);
    // Both values start with their colon in column 33, one row apart, which is what makes the
    // second read as a continuation.
    EXPECT_EQ(text_at(14, 33, 9), ":6.63e-34");
    EXPECT_EQ(text_at(15, 33, 18), ":4.14e-15 eV ∙ sec"_cp437);
}

}  // namespace
