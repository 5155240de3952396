/*
 * Follows fonts from .FON files to pixels on the screen. read_fon and parse_fon turn a file into
 * Font objects, register_fonts collects those of the current directory and of the font directory,
 * set_font picks one by an option string, and output_graphics_text draws with it at the current
 * position. Registered fonts, the chosen font, the video mode and the position are global state,
 * so FontTest resets the machine before and after each test. A test registers before it chooses a
 * font, and sets a graphics mode before it draws. The fonts of the text cells are checked apart
 * from this, through cell_font.
 */
#include "pc/fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "tests/support/temp_dir.h"

using namespace pc;
using namespace pc::gfx;
using namespace pc::literals;
namespace fs = std::filesystem;

namespace {

const std::string raster_file = TEST_FONT_DIR "/TESTRAS.FON";
const std::string vector_file = TEST_FONT_DIR "/TESTVEC.FON";
const std::string data_dir = FONT_DATA_DIR;

// Rows of a glyph as '#' and '.'.
std::vector<std::string> art(const Font& f, const Font::Glyph& g) {
    // The height belongs to the font and the width to the glyph, so the glyphs of a proportional
    // font give rows of different lengths.
    std::vector<std::string> rows;
    for (int y = 0; y < f.pixel_height; ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x) row += g.pixel(x, y, f.pixel_height) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Each test runs in a fresh, empty current directory.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_machine();
        set_host(&host_);
        ASSERT_NO_FATAL_FAILURE(tmp_.enter("/tmp/fonts_test.XXXXXX"));
        set_font_directory("");
    }
    void TearDown() override {
        tmp_.leave();
        tmp_.remove();
        // The font directory is put back by hand, so that one set by a test does not reach the
        // next.
        set_font_directory(default_font_directory());
        // The host is detached while host_ still exists; the fixture destroys it after this
        // method, and the machine must not keep a pointer to it.
        set_host(nullptr);
        reset_machine();
    }
    headless::HeadlessHost host_;
    test_support::TempDir tmp_;
};

TEST(FontFile, ARasterFontMadeByTheToolReadsBack) {
    std::vector<Font> fonts = read_fon(raster_file);
    ASSERT_EQ(fonts.size(), 2u);
    const Font& small = fonts[0];
    const Font& large = fonts[1];
    EXPECT_EQ(small.version, 0x300);
    EXPECT_FALSE(small.vector);
    EXPECT_EQ(small.face, "Tiny");
    EXPECT_EQ(small.pixel_height, 5);
    EXPECT_EQ(small.ascent, 4);
    EXPECT_TRUE(small.proportional());
    EXPECT_EQ(small.first_char, 32);
    EXPECT_EQ(small.last_char, 120);
    EXPECT_EQ(small.avg_width, 3);  // the width of 'x'
    EXPECT_EQ(small.max_width, 4);
    EXPECT_EQ(small.charset, 255);
    EXPECT_EQ(art(small, small.glyph('A')),
              (std::vector<std::string>{".##.", "#..#", "####", "#..#", "...."}));
    // 'B' lies between first_char and last_char but has no columns, so its width is 0. The default
    // glyph serves only codes outside that range, such as 200 below.
    EXPECT_EQ(small.glyph('B').width, 0);
    EXPECT_EQ(small.glyph(200).width, 2);  // not in the font: the default, a blank
    EXPECT_EQ(large.pixel_height, 7);
    EXPECT_EQ(large.max_width, 10);
    // Ten columns take two byte columns in the file.
    EXPECT_EQ(art(large, large.glyph('W')),
              (std::vector<std::string>{"#........#", "#........#", "#...##...#", "#..#..#..#",
                                        ".##....##.", "..........", ".........."}));
}

TEST(FontFile, AVectorFontMadeByTheToolReadsBack) {
    std::vector<Font> fonts = read_fon(vector_file);
    ASSERT_EQ(fonts.size(), 1u);
    const Font& f = fonts[0];
    EXPECT_TRUE(f.vector);
    EXPECT_EQ(f.face, "Sticks");
    EXPECT_EQ(f.pixel_height, 32);
    EXPECT_EQ(f.ascent, 25);
    EXPECT_EQ(f.first_char, 32);
    EXPECT_EQ(f.last_char, 34);
    EXPECT_EQ(f.glyph(' ').width, 16);
    EXPECT_TRUE(f.glyph(' ').points.empty());
    // Sizes are compared first, so that the index stays inside both lists.
    auto same = [](const std::vector<Font::Point>& got, const std::vector<Font::Point>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i].x != want[i].x || got[i].y != want[i].y ||
                got[i].pen_down != want[i].pen_down)
                return false;
        return true;
    };
    EXPECT_EQ(f.glyph('!').width, 8);
    // A point with the pen up starts a stroke and one with the pen down draws to it: '!' is a
    // single stroke from (4, 4) to (4, 21), and the quote below is two strokes.
    EXPECT_TRUE(same(f.glyph('!').points, {{4, 4, false}, {4, 21, true}}));
    EXPECT_EQ(f.glyph('"').width, 12);
    EXPECT_TRUE(same(f.glyph('"').points,
                     {{2, 12, false}, {10, 12, true}, {2, 20, false}, {10, 20, true}}));
}

TEST(FontFile, TheProjectsFontsReadBack) {
    std::vector<Font> tms = read_fon(data_dir + "/TMSRMN.FON");
    std::vector<int> heights;
    for (const Font& f : tms) {
        EXPECT_EQ(f.face, "Tms Rmn");
        EXPECT_FALSE(f.vector);
        EXPECT_EQ(f.first_char, 32);
        EXPECT_EQ(f.last_char, 255);
        heights.push_back(f.pixel_height);
    }
    // The fonts keep the order of the file and are not sorted by height. That 20 comes first
    // matters further down, where a face asked for without a size gives its first font.
    EXPECT_EQ(heights, (std::vector<int>{20, 11, 15, 17, 26, 34}));
    std::vector<Font> roman = read_fon(data_dir + "/ROMAN.FON");
    ASSERT_EQ(roman.size(), 1u);
    EXPECT_EQ(roman[0].face, "Roman");
    EXPECT_TRUE(roman[0].vector);
    EXPECT_EQ(roman[0].last_char, 127);
}

TEST(FontFile, DamagedFilesNeverCrashTheReader) {
    std::ifstream in(data_dir + "/TMSRMN.FON", std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // An empty or missing file would let the loops below pass without testing anything.
    ASSERT_GT(data.size(), 1000u);
    // Cuts the file after 0, 97, 194 bytes and so on, so that it ends inside headers, tables and
    // glyph data alike. A cut file may still yield some fonts, but no more than the six of the
    // whole one.
    for (size_t n = 0; n < data.size(); n += 97) {
        std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_LE(parse_fon(cut).size(), 6u);
    }
    std::vector<uint8_t> bent = data;
    // The damage starts at byte 128 and goes on at 459, 790 and so on. The first 128 bytes stay
    // whole, so the file is not turned away for its opening bytes alone.
    for (size_t i = 0x80; i < bent.size(); i += 331) bent[i] ^= 0xA5;
    EXPECT_LE(parse_fon(bent).size(), 6u);
    EXPECT_TRUE(parse_fon({'M', 'Z'}).empty());
    EXPECT_TRUE(parse_fon({}).empty());
}

TEST(CellFonts, LineDrawingCharactersJoinAtTheCellEdges) {
    struct Case {
        uint8_t code;
        int height;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {0xC9,
         8,
         {"........", "........", "..######", "..#.....", "..#.####", "..#.#...", "..#.#...",
          "..#.#..."}},  // ╔
        {0xB5,
         8,
         {"...#....", "...#....", "####....", "...#....", "####....", "...#....", "...#....",
          "...#...."}},  // ╡
        {0xC5,
         8,
         {"...#....", "...#....", "...#....", "########", "...#....", "...#....", "...#....",
          "...#...."}},  // ┼
        {0xCA,
         8,
         {"..#.#...", "..#.#...", "###.####", "........", "########", "........", "........",
          "........"}},  // ╩
        {0xDC,
         8,
         {"........", "........", "........", "........", "########", "########", "########",
          "########"}},  // ▄
    };
    for (const Case& k : cases) {
        // rows holds one byte for each scan line and height bytes for each character. At height 8,
        // code 0xC9 (201) starts at index 201 * 8 = 1608. Bit 0x80 is the leftmost pixel.
        CellFont font = cell_font(k.height);
        for (int y = 0; y < k.height; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x)
                row += font.rows[k.code * k.height + y] & (0x80 >> x) ? '#' : '.';
            EXPECT_EQ(row, k.rows[y]) << std::hex << int(k.code) << " row " << y;
        }
    }
    // A vertical line runs the full height of every cell.
    for (int height : {8, 12, 14}) {
        CellFont font = cell_font(height);
        // 0x10 is 0x80 >> 3, the fourth pixel from the left. The same column at each height keeps
        // a vertical line straight from cell to cell.
        for (int y = 0; y < height; ++y) EXPECT_EQ(font.rows[0xB3 * height + y], 0x10);
    }
}

TEST(CellFonts, EveryPrintableCharacterHasInk) {
    for (int height : {8, 12, 14}) {
        CellFont font = cell_font(height);
        // Codes 0 and 255 are blanks like the space, so the loop leaves out both ends.
        for (int code = 1; code < 255; ++code) {
            if (code == ' ') continue;
            int ink = 0;
            // The rows are ORed together, so the result is zero only when no row has a lit pixel.
            for (int y = 0; y < height; ++y) ink |= font.rows[code * height + y];
            EXPECT_NE(ink, 0) << height << " " << code;
        }
        for (int y = 0; y < height; ++y) EXPECT_EQ(font.rows[' ' * height + y], 0);
    }
}

TEST_F(FontTest, RegistrationFindsNoFontsInAnEmptyDirectory) {
    EXPECT_LT(register_fonts("*.FON"), 0);
    EXPECT_LT(set_font("t'tms rmn'"), 0);
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // registration reads it. The name matches the pattern; it is the content that is refused.
    std::ofstream("junk.fon") << "not a font at all";
    EXPECT_LT(register_fonts("*.FON"), 0);
}

TEST_F(FontTest, WhatIsNotAFontFileIsNotRegistered) {
    for (test_support::NotAFile kind : test_support::not_files) {
        // The name is one that the pattern matches, so only the kind of the entry can keep it from
        // being registered.
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("TMSRMN.FON", kind));
        EXPECT_TRUE(read_fon("TMSRMN.FON").empty()) << test_support::describe(kind);
        EXPECT_LT(register_fonts("*.FON"), 0) << test_support::describe(kind);
        EXPECT_LT(set_font("t'tms rmn'"), 0);
    }
}

TEST_F(FontTest, RegistrationMatchesNamesWithoutRegardToCase) {
    fs::copy_file(raster_file, "tiny.fon");
    fs::copy_file(vector_file, "Sticks.Fon");
    std::ofstream("junk.FON") << "not a font at all";
    // The result counts fonts and not files: two from the raster file, one from the vector file
    // and none from the junk.
    EXPECT_EQ(register_fonts("*.FON"), 3);
    // Registering again adds nothing.
    EXPECT_EQ(register_fonts("*.FON"), 3);
    EXPECT_EQ(register_fonts("*.fon"), 3);
    unregister_fonts();
    EXPECT_LT(set_font("t'tiny'"), 0);
    // Counted afresh after unregister_fonts: the pattern takes Sticks.Fon alone, which holds one
    // font.
    EXPECT_EQ(register_fonts("s*.FON"), 1);
}

TEST_F(FontTest, TheDataDirectoryComesAfterTheCurrentOne) {
    set_font_directory(TEST_FONT_DIR);
    EXPECT_EQ(register_fonts("*.FON"), 3);
    // The reset drops the registered fonts but keeps the font directory, from which the next call
    // still takes TESTVEC.FON.
    reset_machine();
    // A file of the same name in the current directory takes the place of
    // the data directory's.
    fs::copy_file(vector_file, "testras.fon");
    // One font from testras.fon, which now holds the vector font, and one from TESTVEC.FON. The
    // names are matched without regard to case, so TESTRAS.FON is passed over and its face "Tiny"
    // cannot be chosen.
    EXPECT_EQ(register_fonts("*.FON"), 2);
    EXPECT_GE(set_font("t'sticks'"), 0);
    EXPECT_LT(set_font("t'tiny'"), 0);
}

TEST_F(FontTest, TheProgramsFontsAreFoundBesideTheProgram) {
    // The build tree lays the data directory out as an installation does.
    EXPECT_EQ(fs::weakly_canonical(default_font_directory()), fs::weakly_canonical(data_dir));
    set_font_directory(default_font_directory());
    // One font in ROMAN.FON and six in TMSRMN.FON.
    EXPECT_EQ(register_fonts("*.FON"), 7);
}

struct ChoiceCase {
    const char* options;
    int height;  // of the chosen font; -1 when none matches
    // Null when none matches; the loop goes on to the next case before it would read it.
    const char* face;
};

TEST_F(FontTest, SetFontChoosesByTheOptionString) {
    set_font_directory(data_dir);
    ASSERT_EQ(register_fonts("*.FON"), 7);
    // In the options t'...' names the face, h and w give the height and width, b asks for the best
    // fit, v and r keep to vector or raster fonts, f to fixed pitch, and n is an index from 0 in
    // the order of registration. The raster heights are 20, 11, 15, 17, 26 and 34: h10 with b
    // takes 11 and h50 with b takes 34, but h16 without b finds nothing.
    const ChoiceCase cases[] = {
        {"t'tms rmn'h15w10b", 15, "Tms Rmn"},
        {"t'tms rmn'h10w10b", 11, "Tms Rmn"},
        {"t'tms rmn'h50w30b", 34, "Tms Rmn"},
        {"t'tms rmn'", 20, "Tms Rmn"},  // no size: the face's first font
        {"T'TMS RMN'H17", 17, "Tms Rmn"},
        {"t'tms rmn'h16", -1, nullptr},  // no such size, and no best fit asked
        {"t'roman'h60w35b", 60, "Roman"},
        {"t'roman'h8w8b", 8, "Roman"},
        {"t'roman'", 32, "Roman"},
        {"t'helv'h26b", 26, "Roman"},  // best fit goes to another face: vector fits any
        {"t'helv'", -1, nullptr},
        {"vh99", 99, "Roman"},
        {"rh99b", 34, "Tms Rmn"},
        {"f", -1, nullptr},   // no fixed-pitch fonts
        {"n0", 32, "Roman"},  // ROMAN.FON is registered first
        {"n6", 34, "Tms Rmn"},
        {"n7", -1, nullptr},
        {"t'roman", -1, nullptr},
        {"q", -1, nullptr},
    };
    for (const ChoiceCase& k : cases) {
        int n = set_font(k.options);
        if (k.height < 0) {
            EXPECT_LT(n, 0) << k.options;
            continue;
        }
        // A failed choice must stop the test here, because n is used below as an index into the
        // registered fonts.
        ASSERT_GE(n, 0) << k.options;
        EXPECT_EQ(graphics_text_height(), k.height) << k.options;
        EXPECT_EQ(graphics_state().fonts[n]->face, k.face) << k.options;
    }
}

TEST_F(FontTest, RasterTextIsDrawnAtThePositionWhichAdvances) {
    ASSERT_TRUE(set_video_mode(18));
    fs::copy_file(raster_file, "TINY.FON");
    ASSERT_EQ(register_fonts("*.FON"), 2);
    ASSERT_GE(set_font("t'tiny'h5"), 0);
    // The advance widths add up: 4 for each 'A' and 3 for the 'x'.
    EXPECT_EQ(graphics_text_width("AxA"), 11);
    // Raster text leaves what is between its strokes.
    set_colour(2);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 11; ++c) set_pixel(100 + c, 50 + r);
    set_colour(13);
    move_to(100, 50);
    output_graphics_text("AxA");
    int x, y;
    current_position(&x, &y);
    // The position moves right by the text's width, 100 + 11, and y stays at the top of the text,
    // not at its baseline.
    EXPECT_EQ(x, 111);
    EXPECT_EQ(y, 50);
    const char* rows[] = {".##.....##.", "#..##.##..#", "####.#.####", "#..##.##..#",
                          "..........."};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(get_pixel(100 + c, 50 + r), rows[r][c] == '#' ? 13 : 2) << c << "," << r;
    // The larger size of the face, chosen by best fit.
    ASSERT_GE(set_font("t'tiny'h9b"), 0);
    // The face has the heights 5 and 7, and 7 is the nearer to 9.
    EXPECT_EQ(graphics_text_height(), 7);
    EXPECT_EQ(graphics_text_width("W"), 10);
}

TEST_F(FontTest, GraphicsTextIsKeptAsTextRunsUntilItsPlaceIsCleared) {
    ASSERT_TRUE(set_video_mode(16));
    fs::copy_file(raster_file, "TINY.FON");
    ASSERT_EQ(register_fonts("*.FON"), 2);
    ASSERT_GE(set_font("t'tiny'h5"), 0);
    // A reference into the live state, so each check below sees the list as it is at that moment.
    const auto& runs = graphics_state().text_runs;
    set_colour(13);
    move_to(100, 50);
    output_graphics_text("AxA");
    move_to(300, 50);
    output_graphics_text("A");
    ASSERT_EQ(runs.size(), 2u);
    // The fields are the text, its x and y, its width and height in pixels, and its colour.
    EXPECT_EQ(runs[0], (TextRun{"AxA", 100, 50, 11, 5, 13}));
    // Written again at its place, a run replaces the old one.
    set_colour(2);
    move_to(100, 50);
    output_graphics_text("xx");
    // The new run is 6 pixels wide and the old one was 11, yet the old one goes as a whole. The
    // new run joins at the end, which moves the "A" to index 0 and puts "xx" at index 1.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, "xx");
    EXPECT_EQ(runs[1].colour, 2);
    // Cells blanked over a run's whole box take it away; a clear takes all.
    video::scroll_blank(3, 36, 4, 38, 0, 0);  // pixels 288-311 x 42-69: the "A" at 300
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "xx");
    clear_screen(CLEAR_SCREEN);
    EXPECT_TRUE(runs.empty());
    // Nothing is kept in the text mode.
    set_video_mode(MODE_DEFAULT);
    output_graphics_text("A");
    EXPECT_TRUE(graphics_state().text_runs.empty());
}

TEST_F(FontTest, VectorTextScalesToTheRequestedSize) {
    ASSERT_TRUE(set_video_mode(16));
    fs::copy_file(vector_file, "STICKS.FON");
    ASSERT_EQ(register_fonts("*.FON"), 1);
    // Height 64 doubles the 32-pixel design; without a width, so does the width.
    ASSERT_GE(set_font("t'sticks'h64"), 0);
    EXPECT_EQ(graphics_text_width("! !"), 2 * (8 + 16 + 8));
    move_to(10, 20);
    output_graphics_text("!");
    int x, y;
    current_position(&x, &y);
    // The '!' is 8 wide in the design and doubled to 16, so x goes from 10 to 26.
    EXPECT_EQ(x, 26);
    // In the design the stroke runs from (4, 4) to (4, 21). Doubled and moved to (10, 20), it
    // stands at x = 10 + 8 = 18 from y = 20 + 8 = 28 to y = 20 + 42 = 62, both ends included.
    // Colour 15 is the one a 16-colour mode starts with.
    for (int py = 20; py < 20 + 64; ++py)
        EXPECT_EQ(get_pixel(18, py), py >= 28 && py <= 62 ? 15 : 0) << py;
    // A width of its own scales the advance apart from the height: the
    // nominal width is the first character's, 16.
    ASSERT_GE(set_font("t'sticks'h32w8"), 0);
    // The design width of '!' is 8, scaled by 8/16.
    EXPECT_EQ(graphics_text_width("!"), 4);
    EXPECT_EQ(graphics_text_height(), 32);
}

// What the programs write in their fonts fits the screen inside a frame of
// text characters (columns 1 to 78 of 8-pixel cells).
TEST_F(FontTest, TheProgramsTitlesFitTheirScreens) {
    set_font_directory(data_dir);
    ASSERT_EQ(register_fonts("*.FON"), 7);
    struct Case {
        const char* options;
        int x;
        const char* text;
    };
    // The title with ≡ and ß is converted to code page 437, where each is a single code that the
    // font has a glyph for. Measured as UTF-8 they would count as several characters.
    const Case cases[] = {
        {"t'roman'h80w35b", 40, "VELTRANE"},
        {"t'roman'h60w35b", 40, "VELTRANE"},
        {"t'tms rmn'", 250, "≡ Version 3.72ß ≡"_cp437},
        {"t'tms rmn'", 90, "The worlds that exist go far beyond"},
        {"t'tms rmn'", 114, "our limited perceptions of reality."},
        {"t'tms rmn'h50w30b", 90, "The worlds that exist go far beyond"},
        {"t'tms rmn'h50w30b", 114, "our limited perceptions of reality."},
        {"t'roman'h40w20b", 30, "DISPLAY FORMULAS & EQUATIONS"},
        {"t'roman'h30w20b", 30, "DISPLAY FORMULAS & EQUATIONS"},
        {"t'tms rmn'h15w15b", 150, "JFET TRANSCONDUCTANCE CURVE"},
    };
    for (const Case& k : cases) {
        ASSERT_GE(set_font(k.options), 0) << k.options;
        // The limit is exclusive: column 78 ends at pixel 631, so text that ends at x = 632 still
        // just fits.
        EXPECT_LE(k.x + graphics_text_width(k.text), 79 * 8) << k.options << " " << k.text;
    }
    // The two lines of the VGA layout, 50 pixels apart, do not overlap.
    set_font("t'tms rmn'h50w30b");
    EXPECT_LE(graphics_text_height(), 50);
    set_font("t'tms rmn'");
    EXPECT_LE(graphics_text_height(), 25);
}

// Every pixel that words in a vector face draw lies in their run's box with
// its reach above and below, so a view that writes the words as text can
// leave all their strokes out (the tails of "y" too).
TEST_F(FontTest, AVectorRunHoldsEveryStrokeOfItsWords) {
    set_font_directory(data_dir);
    ASSERT_EQ(register_fonts("*.FON"), 7);
    ASSERT_TRUE(set_video_mode(16));
    ASSERT_GE(set_font("t'roman'h40w20b"), 0);
    // A colour other than the black background, so that the strokes can be told from it when the
    // pixels are counted.
    set_colour(14);
    move_to(40, 100);
    output_graphics_text("Press any key");
    ASSERT_EQ(graphics_state().text_runs.size(), 1u);
    const TextRun& run = graphics_state().text_runs[0];
    // The "y" reaches below the run's nominal height. Without such a tail the count below would
    // not show whether ink_below matters.
    EXPECT_GT(run.ink_below, 0);
    // Counts drawn pixels above or below the run's rows. With y = 100 and height 40, the rows
    // allowed are 100 - ink_above to 139 + ink_below.
    int outside = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (get_pixel(x, y) == 14 &&
                (y < run.y - run.ink_above || y >= run.y + run.height + run.ink_below))
                ++outside;
    EXPECT_EQ(outside, 0);
}

}  // namespace
