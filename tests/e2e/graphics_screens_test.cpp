// Every graphics screen as character art in an 80 x 25 terminal without
// pictures (the EGA layouts, 640 x 350 pixels on 80 x 25 cells of 8 x 14):
// the words and numbers drawn in graphics fonts stand as text on the row of
// their middle, from the cell of their left edge, in their colour; the line
// drawings are chains of symbols that touch.  An 80 x 24 terminal shows the
// same screens on the same rows: the bands of text rows 0-23, none of them
// holding text on row 24.
//
// A text drawn at pixel (x, y) with a font h pixels high goes to row
// (y + h / 2) * 25 / 350 and, when its extent is no wider than its
// characters, from column x * 80 / 640 (rounded).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

// The column where text begins on a row; -1 when it is not there.
int column_of(const PtyProgram& p, int row, const std::string& utf8_text) {
    std::string line;
    std::vector<int> col_at;  // the column of each byte of line
    for (int c = 0; c < p.cols(); ++c) {
        std::string t = p.cell(row, c).text;
        for (size_t k = 0; k < t.size(); ++k) col_at.push_back(c);
        line += t;
    }
    size_t at = line.find(utf8_text);
    return at == std::string::npos ? -1 : col_at[at];
}

// Whether the drawn cells (not blank) that pass `part` reach from one cell
// to the other through cells that touch, sides or corners.
template <class Part>
bool connected(const PtyProgram& p, std::pair<int, int> from, std::pair<int, int> to, Part part) {
    auto drawn = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < p.rows() && c < p.cols() && p.cell(r, c).text != " " &&
               part(p.cell(r, c));
    };
    if (!drawn(from.first, from.second) || !drawn(to.first, to.second)) return false;
    std::set<std::pair<int, int>> seen{from};
    std::vector<std::pair<int, int>> todo{from};
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        if (std::pair{r, c} == to) return true;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (drawn(r + dr, c + dc) && seen.insert({r + dr, c + dc}).second)
                    todo.push_back({r + dr, c + dc});
    }
    return false;
}

bool line_drawing(const ScreenCell& c) {
    // Braille dots, box drawing and blocks: anything but letters and digits.
    return c.text.size() > 1;
}

struct Word {
    int row;
    int col;  // where the text's extent begins; a wide font's text is centred on it
    const char* text;
    bool exact = true;  // no wider than its characters: it begins there
};

void expect_words(const PtyProgram& p, std::initializer_list<Word> words) {
    for (const Word& w : words) {
        int col = column_of(p, w.row, w.text);
        EXPECT_GE(col, 0) << "\"" << w.text << "\" not on row " << w.row << ":\n"
                          << p.screen_dump();
        if (col < 0 || w.col < 0) continue;
        if (w.exact) {
            EXPECT_EQ(col, w.col) << w.text;
        } else {
            EXPECT_GE(col, w.col) << w.text;
        }
    }
}

// Each screen in a terminal of 25 rows and of 24.
class GraphicsScreens : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { std::ofstream(dir.path / "kestrel.cfg") << "1 14 48 3 12 132 10 \n"; }
    Options options(const std::string& program) const {
        Options o;
        o.program = BIN + "/" + program;
        o.cwd = dir.path.string();
        o.env = {"COLORTERM=truecolor"};
        o.rows = GetParam();
        return o;
    }
    TempDir dir;
};

// The title and the credits: the same texts at the EGA positions.
void expect_title(const PtyProgram& p) {
    EXPECT_TRUE(line_drawing(p.cell(0, 0))) << "the picture's frame:\n" << p.screen_dump();
    expect_words(p, {
                        // (40, 60) in 60 pixels: row 90 * 25 / 350, big lettering
                        // centred on its extent from column 5; the small "(tm)"
                        // drawn 5 pixels after it follows it as one word, though
                        // its own middle lies on row 7.
                        {6, 5, "VELTRANE(tm)", false},
                        // (250, 150), (90, 250) and (114, 275): columns 31, 11, 14.
                        {11, 31, "≡ Version 3.72ß ≡"},
                        {18, 11, "The worlds that exist go far beyond"},
                        {20, 14, "our limited perceptions of reality."},
                    });
    EXPECT_EQ(p.cell(6, column_of(p, 6, "VELTRANE")).fg, rgb(0xFFFF55));  // colour 14
    EXPECT_EQ(p.cell(11, 33).fg, rgb(0x55FF55));                          // colour 10
    EXPECT_EQ(p.cell(18, 11).fg, rgb(0xAA0000));                          // colour 4
}

TEST_P(GraphicsScreens, TitleAndCreditsHoldTheirWords) {
    PtyProgram p(options("veltrane"));
    ASSERT_TRUE(p.wait_for_text("our limited perceptions of reality.")) << p.screen_dump();
    p.settle(100ms);
    ASSERT_NO_FATAL_FAILURE(expect_title(p));
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    p.settle(50ms);
    for (int i = 0; i < 3; ++i) p.press(Key::Down);
    p.press(Key::Right);  // Utility
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("UTILITY MENU")) << p.screen_dump();
    p.settle(50ms);
    for (int i = 0; i < 3; ++i) p.press(Key::Down);  // Credits
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("our limited perceptions of reality.")) << p.screen_dump();
    p.settle(100ms);
    ASSERT_NO_FATAL_FAILURE(expect_title(p));
}

TEST_P(GraphicsScreens, FormulexMenuAndAPageHoldTheirWords) {
    PtyProgram p(options("formulex"));
    ASSERT_TRUE(p.wait_for_text("Return to Veltrane main menu")) << p.screen_dump();
    p.settle(100ms);
    // (30, 40) and (185, 300) in 30 pixels, 20 wide: rows 3 and 22,
    // centred on extents from columns 4 and 23.
    expect_words(p,
                 {{3, 4, "DISPLAY FORMULAS & EQUATIONS", false}, {22, 23, "Version 1.01", false}});
    EXPECT_EQ(p.cell(3, column_of(p, 3, "DISPLAY")).fg, rgb(0x55FFFF));  // colour 11
    p.press(Key::Down);
    p.press(Key::Down);
    p.settle(50ms);
    p.press(Key::Enter);  // Constants
    ASSERT_TRUE(p.wait_for_text("Press any key")) << p.screen_dump();
    p.settle(100ms);
    // "Press any key" at (200, 300): row 22, its extent from column 25.
    expect_words(p, {{1, -1, "<<<<< CONSTANTS >>>>>"}, {22, 25, "Press any key", false}});
    EXPECT_NE(p.screen_text().find("Speed of light (vacumn)    :2.99792458E8 m/s"),
              std::string::npos)
        << p.screen_dump();
    p.type("x");
    ASSERT_TRUE(p.wait_for_text("Select Option")) << p.screen_dump();
    p.press(Key::Escape);
    EXPECT_TRUE(p.wait_exit().has_value());
}

TEST_P(GraphicsScreens, CurvixPlotHoldsItsOperatingPointAndLabelsAndItsLines) {
    PtyProgram p(options("curvix"));
    ASSERT_TRUE(p.wait_for_text("JFET GRAPHER")) << p.screen_dump();
    p.settle(100ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Enter Drain Current")) << p.screen_dump();
    p.type("10\r");
    ASSERT_TRUE(p.wait_for_text("Enter Rs")) << p.screen_dump();
    p.type("1000\r");
    ASSERT_TRUE(p.wait_for_text("Enter VGS(off)")) << p.screen_dump();
    p.type("4\r");
    // Idss 10 mA, Rs 1 kOhm, VGS(off) -4 V: ID = Idss (1 - ID Rs / 4 V)^2
    // has the root ID = 2.1467 mA below Idss, so VGS = 2.1467 V.
    ASSERT_TRUE(p.wait_for_text("0.0021467")) << p.screen_dump();
    p.settle(100ms);
    expect_words(p, {
                        {1, 0, "VGS :"},
                        {1, 6, "2.1467"},
                        {2, 0, "ID  :"},
                        {2, 6, "0.0021467"},
                        {1, -1, "JFET TRANSCONDUCTANCE CURVE"},
                        {5, 0, "° Actual bias"},
                        {7, 0, "° Optimum bias"},
                        {21, -1, "VGS"},
                        {23, -1, "(Volts)"},
                        {2, -1, "Id"},
                        {2, -1, "(mA)"},
                        {23, -1, "17.5"},
                        {23, -1, "2.5"},
                        {7, -1, "20.0"},
                        {10, -1, "15.0"},
                        {14, -1, "10.0"},
                        {17, -1, "5.0"},
                        {22, -1, "Vgs(off)"},
                        {14, -1, "Idss"},
                    });
    EXPECT_EQ(p.cell(1, 6).fg, rgb(0x55FFFF));  // written after the curve, in its colour 11
    // The labels' small font takes 14 cells for 66 pixels: the actual bias
    // line, which begins 44 pixels after the label, is kept a cell apart.
    EXPECT_EQ(p.cell(7, 14).text, " ") << p.screen_dump();
    // The axes, unbroken: x 100-500 on y 300 (row 21, columns 13-62), x 500
    // from y 50 to 300 (column 62, rows 4-21).
    for (int c = 13; c <= 62; ++c)
        EXPECT_TRUE(line_drawing(p.cell(21, c))) << "column " << c << "\n" << p.screen_dump();
    for (int r = 4; r <= 21; ++r)
        EXPECT_TRUE(line_drawing(p.cell(r, 62))) << "row " << r << "\n" << p.screen_dump();
    // The optimum bias line from Vp's tick to Idss on the Id axis, in colour
    // 3: from near (x 420, y 300) up to (500, 100).
    auto cyan = [](const ScreenCell& c) { return c.fg == rgb(0x00AAAA); };
    std::pair<int, int> low{-1, -1}, high{-1, -1};
    for (int r = 20; r >= 5 && low.first < 0; --r)
        for (int c = 50; c < 62; ++c)
            if (p.cell(r, c).text != " " && cyan(p.cell(r, c)) && line_drawing(p.cell(r, c))) {
                low = {r, c};
                break;
            }
    for (int r = 5; r <= 20 && high.first < 0; ++r)
        for (int c = 50; c < 62; ++c)
            if (p.cell(r, c).text != " " && cyan(p.cell(r, c)) && line_drawing(p.cell(r, c))) {
                high = {r, c};
                break;
            }
    ASSERT_GE(low.first, 0) << p.screen_dump();
    EXPECT_GE(low.first - high.first, 6) << "the line spans rows";
    EXPECT_TRUE(connected(p, high, low, line_drawing)) << p.screen_dump();
    p.type("x");
    ASSERT_TRUE(p.wait_for_text("JFET GRAPHER")) << p.screen_dump();
}

TEST_P(GraphicsScreens, ASaverFrameIsLinesFromItsAnchor) {
    PtyProgram p(options("wendle"));
    ASSERT_TRUE(p.wait_for_text("WENDLE (tm)")) << p.screen_dump();
    p.settle(100ms);
    p.press(Key::Enter);  // Big Wendle: every line from (320, 175), cell (12, 40)
    p.settle(1500ms, 1500ms);
    EXPECT_FALSE(p.screen_text().find("not supported") != std::string::npos) << p.screen_dump();
    int drawn = 0, joined = 0;
    for (int r = 0; r < p.rows(); ++r)
        for (int c = 0; c < 80; ++c) {
            if (p.cell(r, c).text == " ") continue;
            ++drawn;
            joined += connected(p, {12, 40}, {r, c}, line_drawing);
        }
    EXPECT_GT(drawn, 10) << p.screen_dump();
    // The screen may have been cleared once since the figure began, but its
    // lines all meet at the anchor.
    EXPECT_EQ(joined, drawn) << p.screen_dump();
    p.type("x");
    ASSERT_TRUE(p.wait_for_text("WENDLE (tm)")) << p.screen_dump();
}

INSTANTIATE_TEST_SUITE_P(Rows, GraphicsScreens, testing::Values(25, 24),
                         [](const auto& info) { return "At80x" + std::to_string(info.param); });

}  // namespace
