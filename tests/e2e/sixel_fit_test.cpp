// formulex's Constants page in a sixel terminal of 80 x 25 cells, decoded
// as the terminal would paint it, at three cell sizes:
//   10 x 20: 24 rows (the last stays free) hold the VGA mode's 480 pixel
//            rows: pixel for pixel, 64 columns centred from column 8;
//    8 x 16: 384 rows do not, the EGA mode's 350 do: the EGA mode, pixel for
//            pixel over 22 rows from row 1;
//    8 x 12: neither fits; the one shrunk less, EGA (by 288 / 350 against
//            VGA's 288 / 480), scaled to 526 x 288 over 66 columns centred
//            from column 7.
// The EGA page seen pixel for pixel is the reference: the scaled picture
// must be its area average, and no pixel row of its glyphs may be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"
#include "tests/support/sixel_screen.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The Constants page as the screen shows it, cut from (x, y) at its size.
Picture constants_page(const TempDir& dir, int cell_width, int cell_height, int x0, int y0,
                       int width, int height) {
    Options o;
    o.program = BIN + "/formulex";
    o.cwd = dir.path.string();
    o.device_attributes = "\033[?62;4c";
    o.cell_width = cell_width;
    o.cell_height = cell_height;
    PtyProgram p(o);
    EXPECT_TRUE(p.wait_until([&] { return p.output().find("\033P") != std::string::npos; }))
        << "no picture";
    p.settle(300ms, 3000ms);
    p.press(Key::Down);
    p.press(Key::Down);
    p.settle(200ms, 2000ms);
    p.press(Key::Enter);  // Constants
    // A picture can take a while to make in a slow build: wait for a longer quiet.
    p.settle(1000ms, 6000ms);
    test_support::SixelScreen screen(25, 80, cell_width, cell_height);
    screen.feed(p.output());
    EXPECT_TRUE(screen.well_formed);
    EXPECT_FALSE(screen.off_screen);
    p.type("x");
    p.settle(200ms, 2000ms);
    p.press(Key::Escape);
    p.wait_exit();
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(screen.at(x0 + x, y0 + y));
    return picture;
}

int channel(uint32_t v, int k) { return static_cast<int>((v >> (16 - 8 * k)) & 255); }

class SixelFit : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(dir.path / "kestrel.cfg") << "1 14 48 3 12 132 10 \n"; }
    TempDir dir;
};

TEST_F(SixelFit, TheConstantsPageLosesNoPixelRowAtAnyCellSize) {
    const Picture vga = constants_page(dir, 10, 20, 80, 0, 640, 480);
    const Picture ega = constants_page(dir, 8, 16, 0, 16, 640, 350);
    const Picture scaled = constants_page(dir, 8, 12, 56, 0, 526, 288);
    // The pages hold their text: many lit pixels, in every text row.
    auto lit = [](const Picture& p) {
        return std::count_if(p.pixels.begin(), p.pixels.end(), [](uint32_t v) { return v != 0; });
    };
    ASSERT_GT(lit(vga), 3000);
    ASSERT_GT(lit(ega), 3000);
    // Pixel for pixel, the EGA page's glyphs keep all 14 rows of their cells:
    // each text row of cells has lit pixels on as many pixel rows as its
    // tallest glyphs (the VGA page's 12-row cells the same).
    for (const auto& [page, cell] : {std::pair{&ega, 14}, std::pair{&vga, 12}}) {
        int rows_of_text = 0;
        for (int top = 0; top + cell <= page->height; top += cell) {
            int lit_rows = 0;
            for (int y = top; y < top + cell; ++y)
                for (int x = 0; x < page->width; ++x)
                    if (page->at(x, y)) {
                        ++lit_rows;
                        break;
                    }
            rows_of_text += lit_rows >= cell / 2;
        }
        EXPECT_GE(rows_of_text, 10) << cell;
    }

    // The scaled page is the EGA page's area average.
    const double fx = 640.0 / 526, fy = 350.0 / 288;  // source pixels per picture pixel
    double worst = 0;
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x) {
            double sum[3] = {};
            for (int sy = static_cast<int>(y * fy); sy < (y + 1) * fy && sy < 350; ++sy)
                for (int sx = static_cast<int>(x * fx); sx < (x + 1) * fx && sx < 640; ++sx) {
                    double w = (std::min(sx + 1.0, (x + 1) * fx) - std::max<double>(sx, x * fx)) *
                               (std::min(sy + 1.0, (y + 1) * fy) - std::max<double>(sy, y * fy));
                    for (int k = 0; k < 3; ++k) sum[k] += w * channel(ega.at(sx, sy), k);
                }
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(sum[k] / (fx * fy) - channel(scaled.at(x, y), k)));
        }
    // Blends in the eight levels of shrunk sixel pictures (at most half their
    // widest gap, 43, from the average), sent in whole percent.
    EXPECT_LE(worst, 23.5);

    // No pixel row or column lost: every lit row of the EGA page lights the
    // scaled row its middle falls in, within the same columns, and every lit
    // column the scaled column its middle falls in, within the same rows.
    int lost = 0;
    for (int sy = 0; sy < ega.height; ++sy) {
        int first = -1, last = -1;
        for (int sx = 0; sx < ega.width; ++sx)
            if (ega.at(sx, sy)) {
                if (first < 0) first = sx;
                last = sx;
            }
        if (first < 0) continue;
        const int y = static_cast<int>((sy + 0.5) / fy);
        bool shown = false;
        for (int x = static_cast<int>(first / fx); x <= static_cast<int>(last / fx) && !shown; ++x)
            shown = scaled.at(x, y) != 0;
        lost += !shown;
    }
    for (int sx = 0; sx < ega.width; ++sx) {
        int first = -1, last = -1;
        for (int sy = 0; sy < ega.height; ++sy)
            if (ega.at(sx, sy)) {
                if (first < 0) first = sy;
                last = sy;
            }
        if (first < 0) continue;
        const int x = static_cast<int>((sx + 0.5) / fx);
        bool shown = false;
        for (int y = static_cast<int>(first / fy); y <= static_cast<int>(last / fy) && !shown; ++y)
            shown = scaled.at(x, y) != 0;
        lost += !shown;
    }
    EXPECT_EQ(lost, 0);
}

// In a sixel terminal of 80 x 24 the picture has 23 rows (the last stays
// free): 368 pixel rows at 8 x 16 cells, 460 at 10 x 20.  Neither holds the
// VGA mode's 480, both the EGA mode's 350, so each program takes the EGA mode
// and its picture (the title, formulex's menu, wendle's figures) goes pixel
// for pixel.
TEST_F(SixelFit, At80x24TheProgramsTakeTheModeTheirPictureFits) {
    for (const char* program : {"veltrane", "formulex", "wendle"})
        for (int cell : {16, 20}) {
            SCOPED_TRACE(testing::Message() << program << " " << cell);
            Options o;
            o.program = BIN + "/" + program;
            o.cwd = dir.path.string();
            o.rows = 24;
            o.device_attributes = "\033[?62;4c";
            o.cell_width = cell / 2;
            o.cell_height = cell;
            PtyProgram p(o);
            // wendle's menu is text; its figures are the picture.
            if (std::string(program) == "wendle") {
                ASSERT_TRUE(p.wait_for_text("WENDLE (tm)")) << p.screen_dump();
                p.press(Key::Enter);
            }
            ASSERT_TRUE(p.wait_until([&] {
                return p.output().find("\033\\", p.output().find("\033P0;1;0q")) !=
                       std::string::npos;
            })) << "no picture:\n"
                << p.screen_dump();
            const std::string& out = p.output();
            size_t at = out.find("\033P0;1;0q") + 8;
            // Padded to the cells it covers: 22 rows of 16, 18 of 20.
            EXPECT_EQ(out.substr(at, out.find('#', at) - at),
                      cell == 16 ? "\"1;1;640;352" : "\"1;1;640;360");
        }
}

}  // namespace
