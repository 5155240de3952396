// Graphics modes as terminals show them: pc_probe's picture in mode 16 as a
// sixel image where the terminal claims sixel graphics, through the kitty
// graphics protocol in kitty, and as character art with its text anywhere
// else; then back to the text page.
#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"
#include "probe_layout.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string PROBE = std::string(E2E_BIN_DIR) + "/pc_probe";
constexpr const char* SIXEL_TERMINAL = "\033[?62;4c";

Options graphics_probe(std::vector<std::string> env = {}) {
    Options o;
    o.program = PROBE;
    o.env = std::move(env);
    o.env.push_back("PROBE_MODE=graphics");
    return o;
}

std::string text_at(const PtyProgram& p, int row, int col, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += p.cell(row, col + static_cast<int>(i)).text;
    return text;
}

bool shows_text_page(const PtyProgram& p) {
    return text_at(p, probe::READY_ROW, probe::READY_COL, 11) == probe::READY &&
           p.cell(probe::GLYPH_ROW, probe::GLYPH_COL + 1).text == "☺";
}

void quit(PtyProgram& p) {
    p.type("q");
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_code(), 0);
    EXPECT_FALSE(p.alt_screen());
}

// The sixel image the probe sent: from its introducer to its terminator.
std::string sixel_in(const std::string& output) {
    size_t start = output.find("\033P0;1;0q");
    if (start == std::string::npos) return "";
    size_t end = output.find("\033\\", start);
    return end == std::string::npos ? "" : output.substr(start, end + 2 - start);
}

struct SixelCase {
    const char* name;
    int cell_width, cell_height;
    const char* raster;  // the image's size
};

void PrintTo(const SixelCase& c, std::ostream* out) { *out << c.name; }

class Sixel : public testing::TestWithParam<SixelCase> {};

TEST_P(Sixel, ATerminalThatHasSixelGetsTheImage) {
    const SixelCase& c = GetParam();
    Options o = graphics_probe();
    o.device_attributes = SIXEL_TERMINAL;
    o.cell_width = c.cell_width;
    o.cell_height = c.cell_height;
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_until([&] { return !sixel_in(p.output()).empty(); }))
        << "no sixel image; the screen shows:\n"
        << p.screen_dump();
    std::string image = sixel_in(p.output());
    // Square pixels, pixel for pixel: 640 x 350 fits the terminal's 24 rows
    // (its last row stays free so that it does not scroll) in either cell,
    // padded to the cells it covers (22 of 16 pixels, 18 of 20).
    EXPECT_EQ(image.substr(8, image.find('#') - 8), c.raster);
    EXPECT_NE(image.find(";2;67;0;0"), std::string::npos) << "red (PC colour 4) defined";
    // The picture is pixels only: no character art beside it.
    EXPECT_EQ(p.screen_text().find(probe::GRAPHICS_TEXT), std::string::npos) << p.screen_dump();
    ASSERT_NO_FATAL_FAILURE(quit(p));
}

INSTANTIATE_TEST_SUITE_P(CellSizes, Sixel,
                         testing::Values(SixelCase{"Unknown", 0, 0, "\"1;1;640;352"},
                                         SixelCase{"TenByTwenty", 10, 20, "\"1;1;640;360"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SixelCells, ACellSizeIsTakenOnlyAsTheAnswerToTheQuery) {
    // Answered at start, 8 x 12 cells: 24 rows hold 288 pixel rows, so the
    // 640 x 350 picture is scaled to 526 x 288, padded to 66 cells.
    Options o = graphics_probe();
    o.device_attributes = SIXEL_TERMINAL;
    o.cell_size_answer = "\033[6;12;8t";
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_until([&] { return !sixel_in(p.output()).empty(); })) << p.screen_dump();
    std::string image = sixel_in(p.output());
    EXPECT_EQ(image.substr(8, image.find('#') - 8), "\"1;1;528;288");
    p.settle(300ms);
    // The same bytes later, typed or sent by anything else, are no answer.
    size_t before = p.output().size();
    p.type("\033[6;20;10t");
    p.settle(300ms);
    EXPECT_EQ(p.output().find("\033P0;1;0q", before), std::string::npos) << "picture redrawn";
    ASSERT_NO_FATAL_FAILURE(quit(p));
}

TEST(KittyGraphics, KittyGetsAPngPictureAndItGoesAtTheEnd) {
    PtyProgram p(graphics_probe({"TERM=xterm-kitty", "KITTY_WINDOW_ID=1"}));
    ASSERT_TRUE(p.wait_until([&] {
        return p.output().find("\033_Ga=T,f=100,t=d,i=1,C=1") != std::string::npos;
    })) << "no kitty picture";
    EXPECT_EQ(sixel_in(p.output()), "");
    ASSERT_NO_FATAL_FAILURE(quit(p));
    // Deleted before the normal screen comes back.
    std::string out = p.output();
    size_t last_delete = out.rfind("\033_Ga=d,d=A");
    ASSERT_NE(last_delete, std::string::npos);
    EXPECT_NE(out.find("\033[?1049l", last_delete), std::string::npos);
}

TEST(CharacterArt, ElsewhereArtWithTheTextRoutinesCharactersInTheirCells) {
    PtyProgram p(graphics_probe({"COLORTERM=truecolor"}));
    auto art_ready = [&] {
        return text_at(p, probe::READY_ROW, probe::READY_COL, 11) == probe::READY &&
               text_at(p, probe::GRAPHICS_TEXT_ROW, probe::GRAPHICS_TEXT_COL, 15) ==
                   probe::GRAPHICS_TEXT;
    };
    ASSERT_TRUE(p.wait_until(art_ready)) << p.screen_dump();
    EXPECT_EQ(sixel_in(p.output()), "");
    EXPECT_EQ(p.output().find("\033_Ga=T"), std::string::npos);
    EXPECT_EQ(p.cell(probe::GRAPHICS_TEXT_ROW, probe::GRAPHICS_TEXT_COL).fg, rgb(0xFFFF55));
    EXPECT_FALSE(shows_text_page(p)) << "the text page behind the picture";
    // The red band is art: whole cells of red, as space on red or a full block.
    const Rgb red = rgb(0xAA0000);
    for (int row = probe::BAND_TOP; row <= probe::BAND_BOTTOM; ++row) {
        ScreenCell c = p.cell(row, 2);
        EXPECT_TRUE((c.text == " " && c.bg == red) || (c.text == "█" && c.fg == red))
            << "row " << row << ": '" << c.text << "' " << c.fg << " on " << c.bg;
    }
    // The lines are art too: cells below the text rows that are not blank.
    int drawn = 0;
    for (int row = probe::LINES_ROW; row < probe::BAND_TOP; ++row)
        for (int col = 0; col < 80; ++col) drawn += p.cell(row, col).text != " ";
    EXPECT_GT(drawn, 40) << p.screen_dump();
    EXPECT_FALSE(p.cursor().visible);

    // Back in the text mode the whole page is there again, and the picture
    // again after that.
    p.type("t");
    EXPECT_TRUE(p.wait_until([&] { return shows_text_page(p); })) << p.screen_dump();
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(p.cell(probe::GLYPH_ROW + code / 32, probe::GLYPH_COL + code % 32).text,
                  utf8(pc::cp437_to_unicode[code]))
            << "code " << code;
    EXPECT_EQ(p.cell(probe::BAND_TOP, 60).bg, rgb(0x000000)) << "art left behind";
    p.type("g");
    EXPECT_TRUE(p.wait_until(art_ready)) << p.screen_dump();
    ASSERT_NO_FATAL_FAILURE(quit(p));
}

TEST(CharacterArt, AnIdlePictureCostsAlmostNothing) {
    PtyProgram p(graphics_probe());
    ASSERT_TRUE(p.wait_for_text(probe::GRAPHICS_TEXT)) << p.screen_dump();
    p.settle(300ms);
    size_t before = p.output().size();
    p.settle(500ms, 600ms);
    EXPECT_EQ(p.output().size(), before) << "an unchanged picture is not sent again";
    ASSERT_NO_FATAL_FAILURE(quit(p));
}

}  // namespace
