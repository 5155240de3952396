/*
 * Sets video modes on an emulated machine, draws into them and reads the result back as pixels and
 * as text cells. The adapter decides which modes can be set, and the mode fixes the size of the
 * screen, its colours and its text grid. Lines, characters, scrolling and clearing then work on
 * one framebuffer, with a record of cells kept beside it. This state is global, so the loops that
 * try several adapters reset the machine, choose the adapter and set the mode, in that order.
 */
#include "pc/graphics.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "pc/cp437.h"
#include "pc/fonts.h"
#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "pc/png.h"
#include "pc/tests/fresh_machine.h"

using namespace pc;
using namespace pc::gfx;
using namespace pc::literals;

namespace {

class GraphicsTest : public FreshMachine {
protected:
    // The lit pixels of the screen.
    static std::set<std::pair<int, int>> lit() {
        std::set<std::pair<int, int>> pixels;
        // Works in graphics modes only: current_mode() is null in the text mode, and it is
        // dereferenced here.
        const ModeInfo& m = *current_mode();
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (get_pixel(x, y) != 0) pixels.insert({x, y});
        return pixels;
    }
};

struct ModeCase {
    int mode;
    Adapter adapter;
    int width, height, colours, cell_width, cell_height, rows, cols;
    // Entries 1 and colours - 1 of the default palette; in a two-colour mode they are the same
    // entry.
    Rgb colour_1, last_colour;
};

TEST_F(GraphicsTest, ModesHaveTheirSizesCellsAndPalettes) {
    // The grid fills the screen exactly in modes 18, 16 and 4, for example 40 rows of 12 lines for
    // 480. In mode 8, 25 rows of 14 lines need 350 where the screen has 348, so the last row loses
    // two lines.
    const ModeCase cases[] = {
        {18, ADAPTER_VGA, 640, 480, 16, 8, 12, 40, 80, {0, 0, 0xAA}, {0xFF, 0xFF, 0xFF}},
        {16, ADAPTER_EGA, 640, 350, 16, 8, 14, 25, 80, {0, 0, 0xAA}, {0xFF, 0xFF, 0xFF}},
        {4, ADAPTER_CGA, 320, 200, 4, 8, 8, 25, 40, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}},
        {8, ADAPTER_HERCULES, 720, 348, 2, 9, 14, 25, 80, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}},
    };
    for (const ModeCase& k : cases) {
        // Each case starts from the text mode, without the mode and adapter of the case before.
        reset_machine();
        set_adapter(k.adapter);
        ASSERT_TRUE(set_video_mode(k.mode)) << k.mode;
        const ModeInfo* m = current_mode();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(video_mode(), k.mode);
        EXPECT_EQ(m->width, k.width);
        EXPECT_EQ(m->height, k.height);
        EXPECT_EQ(m->colours, k.colours);
        EXPECT_EQ(m->cell_width, k.cell_width);
        EXPECT_EQ(m->cell_height, k.cell_height);
        EXPECT_EQ(m->rows, k.rows);
        EXPECT_EQ(m->cols, k.cols);
        EXPECT_EQ(default_palette(k.mode)[0], (Rgb{0, 0, 0}));
        EXPECT_EQ(default_palette(k.mode)[1], k.colour_1);
        EXPECT_EQ(default_palette(k.mode)[k.colours - 1], k.last_colour);
        // A new mode starts black, drawing in its brightest colour.
        EXPECT_EQ(get_pixel(k.width - 1, k.height - 1), 0);
        // x = width is the first column off the screen. The -1 there cannot be mistaken for colour
        // 0, which is a valid pixel.
        EXPECT_EQ(get_pixel(k.width, 0), -1);
        EXPECT_EQ(colour(), k.colours - 1);
        EXPECT_EQ(lit().size(), 0u);
    }
    // Colour 6 is brown: its green is halved, where the pattern of the other dark colours would
    // give a dark yellow, AA AA 00.
    EXPECT_EQ(default_palette(18)[6], (Rgb{0xAA, 0x55, 0x00}));
}

TEST_F(GraphicsTest, TheAdapterDecidesWhichModesCanBeSet) {
    struct Case {
        Adapter adapter;
        bool vga, ega, cga, hercules;
    };
    // VGA also takes the EGA and CGA modes, and EGA takes the CGA mode. Hercules has a mode that
    // none of the others can set, and the text adapter has none at all.
    const Case cases[] = {
        {ADAPTER_VGA, true, true, true, false},     {ADAPTER_EGA, false, true, true, false},
        {ADAPTER_CGA, false, false, true, false},   {ADAPTER_HERCULES, false, false, false, true},
        {ADAPTER_TEXT, false, false, false, false},
    };
    for (const Case& k : cases) {
        const std::pair<int, bool> modes[] = {
            {18, k.vga}, {16, k.ega}, {4, k.cga}, {8, k.hercules}};
        for (auto [mode, can] : modes) {
            reset_machine();
            set_adapter(k.adapter);
            EXPECT_EQ(set_video_mode(mode), can) << k.adapter << " mode " << mode;
            // A refused mode changes nothing: the machine stays in text mode 3.
            EXPECT_EQ(video_mode(), can ? mode : 3);
        }
    }
    EXPECT_FALSE(set_video_mode(13));
    EXPECT_FALSE(set_video_mode(19));
}

TEST_F(GraphicsTest, TheTextModeKeepsItsResults) {
    EXPECT_TRUE(set_video_mode(-1));
    EXPECT_TRUE(set_video_mode(3));
    // On a host without colour, mode 3 is refused but the default, -1, is still accepted.
    // video_mode() reports 3 either way.
    host_.set_colour(false);
    EXPECT_FALSE(set_video_mode(3));
    EXPECT_TRUE(set_video_mode(-1));
    EXPECT_EQ(video_mode(), 3);
    EXPECT_EQ(current_mode(), nullptr);
    EXPECT_EQ(get_pixel(0, 0), -1);
}

TEST_F(GraphicsTest, GraphicsLeaveTheTextPagesAsTheyWere) {
    set_text_window(3, 5, 10, 60);
    set_text_position(2, 4);
    set_text_colour(0x1E);
    output_text("kept");
    // The cursor of page 1 is placed too, because each page has its own and the graphics mode must
    // disturb neither.
    video::set_cursor(1, 7, 9);
    // A copy, not a reference: it has to keep the page as it was while the graphics calls run.
    Page before = machine().pages[0];
    int row, col;
    get_text_position(&row, &col);

    ASSERT_TRUE(set_video_mode(18));
    clear_screen(CLEAR_SCREEN);
    // Row 30 exists only in the 40-row grid of mode 18. This and the calls after it use the same
    // text services and page number as before, so anything shared with the text pages would show
    // up in the checks.
    set_text_position(30, 1);
    output_text("graphics text");
    video::set_cursor(0, 35, 2);
    video::write_cell(0, 'x', 15, 90);
    move_to(0, 0);
    line_to(639, 479);
    ASSERT_TRUE(set_video_mode(-1));

    EXPECT_TRUE(machine().pages[0].cells == before.cells);
    EXPECT_EQ(machine().pages[0].cursor_row, before.cursor_row);
    EXPECT_EQ(machine().pages[0].cursor_col, before.cursor_col);
    int r, c;
    video::get_cursor(1, &r, &c);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(c, 9);
    // The text window and the position within it also come back, although the graphics mode used a
    // window of its own.
    const Machine& m = machine();
    EXPECT_EQ(m.window_top, 3);
    EXPECT_EQ(m.window_left, 5);
    EXPECT_EQ(m.window_bottom, 10);
    EXPECT_EQ(m.window_right, 60);
    int r2, c2;
    get_text_position(&r2, &c2);
    EXPECT_EQ(r2, row);
    EXPECT_EQ(c2, col);
}

TEST_F(GraphicsTest, LinesAreClippedAtEveryEdge) {
    // A line that crosses an edge lights on the screen exactly the pixels of
    // the same line moved inside the screen, moved back.
    struct Case {
        const char* edge;
        int x0, y0, x1, y1, dx, dy;
    };
    const Case cases[] = {
        {"left", -50, 100, 100, 217, 60, 0},    {"right", 560, 30, 700, 91, -70, 0},
        {"top", 300, -40, 333, 90, 0, 50},      {"bottom", 10, 430, 90, 530, 0, -60},
        {"top left", -30, -20, 40, 35, 40, 30}, {"bottom right", 600, 450, 660, 500, -30, -30},
        {"steep left", -5, 0, 3, 400, 10, 0},   {"flat bottom", 0, 482, 600, 470, 0, -10},
    };
    for (const Case& k : cases) {
        reset_machine();
        ASSERT_TRUE(set_video_mode(18));
        set_colour(15);
        // Draws the reference first, moved wholly inside the screen. In the "left" case the line
        // from (-50, 100) to (100, 217) is drawn from (10, 100) to (160, 217); its pixels with x
        // below 60 are those that the real line loses at the edge.
        move_to(k.x0 + k.dx, k.y0 + k.dy);
        line_to(k.x1 + k.dx, k.y1 + k.dy);
        std::set<std::pair<int, int>> expected;
        for (auto [x, y] : lit())
            if (x - k.dx >= 0 && x - k.dx < 640 && y - k.dy >= 0 && y - k.dy < 480)
                expected.insert({x - k.dx, y - k.dy});
        // The reference has to go before the real line is drawn, or its pixels would be counted
        // too.
        clear_screen(CLEAR_SCREEN);
        move_to(k.x0, k.y0);
        line_to(k.x1, k.y1);
        EXPECT_EQ(lit(), expected) << k.edge;
        EXPECT_FALSE(expected.empty()) << k.edge;
        int x, y;
        current_position(&x, &y);
        // The position becomes the end that was asked for, even off the screen, so a following
        // line starts from there and not from the clipped point.
        EXPECT_EQ(x, k.x1);
        EXPECT_EQ(y, k.y1);
    }
}

TEST_F(GraphicsTest, LinesOffTheScreenDrawNothingAndLongLinesStillDraw) {
    ASSERT_TRUE(set_video_mode(16));
    // Each line lies beyond one edge and comes within a single pixel of it: x = -1, x = 640, y =
    // 350 and y = -1.
    const int outside[][4] = {
        {-10, -10, -1, 300}, {640, 0, 900, 349}, {0, 350, 639, 400}, {5, -1, 600, -100}};
    for (const auto& l : outside) {
        move_to(l[0], l[1]);
        line_to(l[2], l[3]);
    }
    EXPECT_TRUE(lit().empty());
    // About four million points, of which only the 640 of row 100 are on the screen.
    move_to(-2000000, 100);
    line_to(2000000, 100);
    auto row = lit();
    EXPECT_EQ(row.size(), 640u);
    EXPECT_EQ(row.begin()->second, 100);
}

TEST_F(GraphicsTest, PixelsTakeTheColourMaskedToTheMode) {
    // The colour is masked with colours - 1. With 16 colours 0x1C becomes 12, with 4 colours 7
    // becomes 3, and with 2 colours 15 becomes 1 and 2 becomes 0.
    const std::tuple<int, Adapter, int, int> cases[] = {
        {18, ADAPTER_VGA, 12, 12}, {18, ADAPTER_VGA, 0x1C, 12},  {4, ADAPTER_CGA, 7, 3},
        {4, ADAPTER_CGA, 2, 2},    {8, ADAPTER_HERCULES, 15, 1}, {8, ADAPTER_HERCULES, 2, 0},
    };
    for (auto [mode, adapter, given, drawn] : cases) {
        reset_machine();
        set_adapter(adapter);
        ASSERT_TRUE(set_video_mode(mode));
        set_colour(given);
        EXPECT_EQ(colour(), drawn);
        set_pixel(3, 4);
        // Points off the screen are ignored; the count of lit pixels below would show one that
        // landed elsewhere.
        set_pixel(-1, 4);
        set_pixel(3, 10000);
        EXPECT_EQ(get_pixel(3, 4), drawn) << mode << " " << given;
        EXPECT_EQ(lit().size(), drawn ? 1u : 0u);
    }
}

// A character's cell shows its glyph in the attribute's foreground on
// colour 0; the cell is recorded for hosts that show text.
TEST_F(GraphicsTest, TextCharactersAreDrawnAtTheirCells) {
    struct Case {
        int mode;
        Adapter adapter;
        int row, col;
        uint8_t ch;
        int attr, colour;
    };
    // The colour is the attribute masked to the mode, and its background and blink bits have no
    // effect: 0x1E and 0x8F give 14 and 15, 0x0E gives 2 with four colours, and 0x70 gives 0 with
    // two, so that 'B' is recorded but invisible.
    const Case cases[] = {
        {18, ADAPTER_VGA, 0, 0, 'A', 0x1E, 14},    {18, ADAPTER_VGA, 39, 79, 0xCD, 10, 10},
        {18, ADAPTER_VGA, 36, 40, 0xB3, 0x8F, 15}, {16, ADAPTER_EGA, 24, 0, 'g', 7, 7},
        {16, ADAPTER_EGA, 12, 33, 0xDB, 0x4C, 12}, {4, ADAPTER_CGA, 24, 39, 'Z', 3, 3},
        {4, ADAPTER_CGA, 3, 3, 'q', 0x0E, 2},      {8, ADAPTER_HERCULES, 10, 10, 0xC4, 7, 1},
        {8, ADAPTER_HERCULES, 24, 79, 'y', 15, 1}, {8, ADAPTER_HERCULES, 2, 2, 'B', 0x70, 0},
    };
    for (const Case& k : cases) {
        reset_machine();
        set_adapter(k.adapter);
        ASSERT_TRUE(set_video_mode(k.mode));
        const ModeInfo& m = *current_mode();
        video::set_cursor(0, k.row, k.col);
        video::write_cell(0, k.ch, k.attr, 1);
        EXPECT_EQ(cell_at(k.row, k.col), (Cell{k.ch, static_cast<uint8_t>(k.attr)}));
        EXPECT_EQ(video::read_cell(0), (Cell{k.ch, static_cast<uint8_t>(k.attr)}));
        CellFont font = cell_font(m.cell_height);
        ASSERT_EQ(font.height, m.cell_height);
        int x0 = k.col * m.cell_width, y0 = k.row * m.cell_height;
        size_t expected_lit = 0;
        // The second bound is for the last row of mode 8: row 24 starts at y = 336 and its 14
        // lines would reach 350, past the 348 of the screen.
        for (int y = 0; y < m.cell_height && y0 + y < m.height; ++y) {
            uint8_t bits = font.rows[k.ch * font.height + y];
            for (int x = 0; x < m.cell_width; ++x) {
                // Glyphs are 8 pixels wide but a cell of mode 8 has 9. The ninth column repeats
                // the eighth for codes 0xC0 to 0xDF, so that horizontal lines such as 0xC4 join
                // up; for other codes it stays dark and separates the letters.
                bool on =
                    x < 8 ? (bits & (0x80 >> x)) : (k.ch >= 0xC0 && k.ch <= 0xDF && (bits & 1));
                EXPECT_EQ(get_pixel(x0 + x, y0 + y), on ? k.colour : 0)
                    << k.mode << " '" << k.ch << "' " << x << "," << y;
                expected_lit += on && k.colour;
            }
        }
        // Nothing may be lit outside the cell: the whole screen holds just the pixels counted
        // inside it.
        EXPECT_EQ(lit().size(), expected_lit) << k.mode << " '" << k.ch << "'";
        EXPECT_EQ(expected_lit > 0, k.colour != 0);
    }
}

TEST_F(GraphicsTest, TextServicesUseTheWholeGridOfTheMode) {
    ASSERT_TRUE(set_video_mode(18));
    // Frames of up to 40 rows: the window and the cursor reach below row 25.
    set_text_window(30, 71, 32, 80);
    set_text_colour(11);
    output_text("0123456789abc");
    // The window is given from 1 and cells are read from 0, so row 30, column 71 is cell (29, 70).
    // The window is ten columns wide: the digits fill its first row and "abc" wraps to the second,
    // which leaves the text position at row 2, column 4.
    EXPECT_EQ(cell_at(29, 70).ch, '0');
    EXPECT_EQ(cell_at(29, 79).ch, '9');
    EXPECT_EQ(cell_at(30, 70).ch, 'a');
    EXPECT_EQ(cell_at(30, 70).attr, 11);
    int row, col;
    get_text_position(&row, &col);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 4);
    // Scrolling the window moves its pixels and cells up a row.
    output_text("\n\nlast");
    // From the second row the first line feed reaches the third and last row, and the second one
    // scrolls. The row of "abc" moves to the top, and "last" starts at the left of the bottom row.
    EXPECT_EQ(cell_at(29, 70).ch, 'a');
    EXPECT_EQ(cell_at(31, 70).ch, 'l');
    CellFont font = cell_font(12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = font.rows['a' * 12 + y] & (0x80 >> x);
            EXPECT_EQ(get_pixel(70 * 8 + x, 29 * 12 + y), on ? 11 : 0);
        }
    // Writes past the grid are clipped; repeats run on into the next row.
    video::set_cursor(0, 39, 78);
    // Only columns 78 and 79 are left on the last row; the other three characters are dropped.
    video::write_cell(0, '#', 7, 5);
    EXPECT_EQ(cell_at(39, 79).ch, '#');
    video::set_cursor(0, 40, 0);
    video::write_cell(0, '#', 7, 5);
    // The cursor is below the grid, so the write has no effect and the read gives a blank with
    // attribute 0.
    EXPECT_EQ(video::read_cell(0), (Cell{' ', 0}));
    video::set_cursor(0, 5, 79);
    video::write_cell(0, '=', 7, 2);
    EXPECT_EQ(cell_at(6, 0).ch, '=');
}

TEST_F(GraphicsTest, BlankingAndClearingWorkOnPixelsAndCells) {
    ASSERT_TRUE(set_video_mode(16));
    set_colour(9);
    move_to(0, 0);
    line_to(639, 349);
    video::set_cursor(0, 5, 5);
    video::write_cell(0, 'X', 15, 10);
    // The BIOS fills a blanked window with the attribute as a colour.
    video::scroll_blank(5, 5, 6, 8, 0x03, 0);
    // Rows 5 and 6, columns 5 to 8 are blanked. The run of ten 'X' went on to column 14, so the
    // one in column 9 must survive.
    EXPECT_EQ(cell_at(5, 5), (Cell{' ', 3}));
    EXPECT_EQ(cell_at(5, 9).ch, 'X');
    EXPECT_EQ(get_pixel(5 * 8, 5 * 14), 3);
    // The last pixel of the window, (71, 97); the next check takes the first one diagonally
    // outside it, (72, 98).
    EXPECT_EQ(get_pixel(9 * 8 - 1, 7 * 14 - 1), 3);
    EXPECT_NE(get_pixel(9 * 8, 7 * 14), 3);
    set_text_window(1, 1, 4, 80);
    clear_screen(CLEAR_WINDOW);
    size_t below = 0;
    for (auto [x, y] : lit()) {
        EXPECT_GE(y, 4 * 14) << x;
        below += get_pixel(x, y) == 9;
    }
    // Much of the diagonal must still be there, which shows that the clear kept to the window.
    EXPECT_GT(below, 200u);
    clear_screen(CLEAR_SCREEN);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(cell_at(5, 9).ch, ' ');
}

TEST_F(GraphicsTest, TeletypeWritesAndScrollsTheGraphicsScreen) {
    set_adapter(ADAPTER_CGA);
    ASSERT_TRUE(set_video_mode(4));
    video::set_cursor(0, 24, 38);
    // teletype is given no colour: the 2 expected below is that of these two blanks, which the
    // letters take over.
    video::write_cell(0, ' ', 2, 2);
    video::teletype('o');
    video::teletype('k');
    // The 'k' fills the last column of the last row, so the screen scrolls at once: both letters
    // move from row 24 to row 23, and the cursor goes to the start of row 24.
    EXPECT_EQ(cell_at(23, 38), (Cell{'o', 2}));
    EXPECT_EQ(cell_at(23, 39), (Cell{'k', 2}));
    int row, col;
    video::get_cursor(0, &row, &col);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 0);
}

// Carriage return, line feed, backspace and the bell move the cursor alike on
// the text page and in a graphics mode.
TEST_F(GraphicsTest, TeletypeControlCharactersActAlikeInTextAndGraphics) {
    struct Case {
        const char* typed;  // from (5, 0)
        const char* row5;   // columns 0-2 afterwards
        int row, col;       // the cursor afterwards
        uint8_t at_6_1;     // row 6, column 1 afterwards
    };
    // In "ab\bc" the backspace only moves the cursor from column 2 to 1; it is the 'c' that
    // overwrites the 'b' there and brings the cursor back to 2.
    const Case cases[] = {
        {"ab\bc", "ac ", 5, 2, ' '}, {"\bab", "ab ", 5, 2, ' '},  // no further back than column 0
        {"ab\rc", "cb ", 5, 1, ' '}, {"a\ab", "ab ", 5, 2, ' '},
        {"a\nb", "a  ", 6, 2, 'b'},  // a line feed keeps the column
    };
    // Moves the cursor to the cell it reads, so it can be called only once the cursor's own
    // position has been fetched.
    auto char_at = [](int row, int col) {
        video::set_cursor(0, row, col);
        return video::read_cell(0).ch;
    };
    for (int mode : {3, 4}) {
        for (const Case& c : cases) {
            ASSERT_TRUE(set_video_mode(mode));
            // Takes away what the case before typed, since each one is checked against blanks.
            clear_screen(CLEAR_SCREEN);
            video::set_cursor(0, 5, 0);
            for (const char* s = c.typed; *s; ++s) video::teletype(static_cast<uint8_t>(*s));
            int row, col;
            video::get_cursor(0, &row, &col);
            std::string shown{static_cast<char>(char_at(5, 0)), static_cast<char>(char_at(5, 1)),
                              static_cast<char>(char_at(5, 2))};
            EXPECT_EQ(shown, c.row5) << "mode " << mode << ", " << c.typed;
            EXPECT_EQ(row, c.row) << "mode " << mode << ", " << c.typed;
            EXPECT_EQ(col, c.col) << "mode " << mode << ", " << c.typed;
            EXPECT_EQ(char_at(6, 1), c.at_6_1) << "mode " << mode << ", " << c.typed;
        }
    }
}

TEST_F(GraphicsTest, TheFramebufferMatchesItsReferencePicture) {
    ASSERT_TRUE(set_video_mode(16));
    // Takes rows and columns counted from 0, unlike set_text_window further down, which counts
    // from 1.
    auto put = [](int row, int col, uint8_t ch, int attr, int count) {
        video::set_cursor(0, row, col);
        video::write_cell(0, ch, attr, count);
    };
    put(1, 2, 0xC9, 11, 1);
    put(1, 3, 0xCD, 11, 30);
    put(1, 33, 0xBB, 11, 1);
    for (int r = 2; r < 6; ++r) {
        put(r, 2, 0xBA, 11, 1);
        put(r, 33, 0xBA, 11, 1);
    }
    put(6, 2, 0xC8, 11, 1);
    put(6, 3, 0xCD, 11, 30);
    put(6, 33, 0xBC, 11, 1);
    // In cells counted from 0 these are rows 2 to 4 and columns 4 to 31, inside the frame at rows
    // 1 and 6 and columns 2 and 33.
    set_text_window(3, 5, 5, 32);
    set_text_colour(14);
    // 29 characters in a window of 28 columns: the π wraps to the next row, so the picture covers
    // wrapping as well.
    output_text("Θ = ½αt²  √(z²+R²)  µo εo ∙ π"_cp437);
    // A fan of lines in each colour. The starts go right by 20 and the ends go left by 10, so the
    // lines cross and the later colour lies on top; the order of drawing is part of the picture.
    for (int i = 0; i < 16; ++i) {
        set_colour(i);
        move_to(300 + i * 20, 40);
        line_to(620 - i * 10, 340);
    }
    set_colour(15);
    // Both ends are off the screen, so the picture also holds a line clipped at the left and right
    // edges. Drawn last, it lies over the fan.
    move_to(-100, 200);
    line_to(700, 120);
    EXPECT_TRUE(png_matches(GOLDEN_DIR "/ega_frame_text_lines.png"));
}

}  // namespace
