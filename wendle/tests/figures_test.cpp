// The figures with the generator seeded from a fixed clock: pictures, speeds
// and the key that ends them.
#include <string>

#include "pc/png.h"
#include "screenlib/utilities.h"
#include "wendle/tests/wendle_fixture.h"

namespace {

// Scripts a number of idle polls and a closing key, then runs a drawing function directly. The
// figure loop polls the keyboard once at the head of each pass, so n idle polls give n passes.
class Figures : public WendleTest {
protected:
    // Passes of the figure loop, then a key.
    void passes(int n) { host.idle(n).key('x'); }
    // Counts pixels of any colour but 0. A graphics mode must be set first, as the mode pointer is
    // used unchecked.
    static int lit_pixels() {
        const pc::gfx::ModeInfo* m = pc::gfx::current_mode();
        int lit = 0;
        for (int y = 0; y < m->height; ++y)
            for (int x = 0; x < m->width; ++x) lit += pc::gfx::get_pixel(x, y) != 0;
        return lit;
    }
};

// The picture depends on the order and number of random calls, so even swapping two draws in the
// figure loop changes it.
TEST_F(Figures, BigFigureOnEga) {
    ASSERT_TRUE(pc::gfx::set_video_mode(pc::gfx::MODE_EGA));
    passes(400);
    wendle::draw_figures_vga_ega(wendle::FIGURE_BIG, 0);
    EXPECT_TRUE(pc::gfx::png_matches(WENDLE_GOLDEN_DIR "/big_ega.png"));
}

TEST_F(Figures, MixedFigureOnVga) {
    ASSERT_TRUE(pc::gfx::set_video_mode(pc::gfx::MODE_VGA));
    // The big figure gets only about one pass in twenty here, so a long run is needed to show
    // plenty of both.
    passes(1500);
    wendle::draw_figures_vga_ega(wendle::FIGURE_MIXED, 1);
    EXPECT_TRUE(pc::gfx::png_matches(WENDLE_GOLDEN_DIR "/mixed_vga.png"));
}

TEST_F(Figures, AKeyEndsTheFigureAndIsLeftWaiting) {
    struct Case {
        pc::gfx::Adapter adapter;
        int mode;
        void (*draw)(int kind);
    } cases[] = {
        {pc::gfx::ADAPTER_VGA, pc::gfx::MODE_VGA,
         [](int kind) { wendle::draw_figures_vga_ega(kind, 1); }},
        {pc::gfx::ADAPTER_VGA, pc::gfx::MODE_EGA,
         [](int kind) { wendle::draw_figures_vga_ega(kind, 0); }},
        {pc::gfx::ADAPTER_VGA, pc::gfx::MODE_CGA, wendle::draw_figures_cga},
        {pc::gfx::ADAPTER_HERCULES, pc::gfx::MODE_HERCULES, wendle::draw_figures_hercules},
    };
    // Four modes with six kinds each. CGA needs more than 20 passes before its little figure
    // shows, which 300 leaves room for.
    for (const Case& c : cases)
        for (int kind = wendle::FIGURE_BIG; kind <= wendle::FIGURE_DISORDER; ++kind) {
            SCOPED_TRACE(std::to_string(c.mode) + " kind " + std::to_string(kind));
            pc::gfx::set_adapter(c.adapter);
            ASSERT_TRUE(pc::gfx::set_video_mode(c.mode));
            passes(300);
            c.draw(kind);
            EXPECT_EQ(host.pending(), 0u);
            // The script is used up but the key is still in the keyboard; reading it here also
            // keeps it from ending the next run at once.
            ASSERT_TRUE(pc::keyboard::key_waiting());
            EXPECT_EQ(pc::keyboard::read_key_byte(), 'x');
            EXPECT_TRUE(pc::gfx::cursor_displayed());
            EXPECT_GT(lit_pixels(), 0);
        }
}

TEST_F(Figures, EverySpeedWaitsItsLoopsBeforeEachLine) {
    // The big figure draws one line a pass and no little one.
    const long loops[] = {500000, 200000, 64000, 20000, 11000, 0};
    for (int speed = wendle::SPEED_FREEZEM; speed <= wendle::SPEED_ZOOM; ++speed) {
        wendle::figure_speed = speed;
        // The log lasts for the whole test, so each speed starts its sum from zero.
        delays.delayed_us = 0;
        ASSERT_TRUE(pc::gfx::set_video_mode(pc::gfx::MODE_VGA));
        passes(5);
        wendle::draw_figures_vga_ega(wendle::FIGURE_BIG, 1);
        // Five passes draw five lines: at SPEED_MEDIUM that is five waits of 20000 loops.
        EXPECT_EQ(delays.delayed_us, 5 * pc::loops_to_us(loops[speed])) << speed;
        pc::keyboard::read_key_byte();
    }
}

// CGA counts the pass before testing passes > 20: the 20th pass still fails and the 21st draws. A
// jump would restart the count, so the result also rests on the fixed seed.
TEST_F(Figures, LittleFigureOnCgaWaitsTwentyPasses) {
    ASSERT_TRUE(pc::gfx::set_video_mode(pc::gfx::MODE_CGA));
    passes(20);
    wendle::draw_figures_cga(wendle::FIGURE_LITTLE);
    EXPECT_EQ(lit_pixels(), 0);
    pc::keyboard::read_key_byte();
    passes(21);
    wendle::draw_figures_cga(wendle::FIGURE_LITTLE);
    EXPECT_GT(lit_pixels(), 0);
}

TEST_F(Figures, HerculesDrawsInTheColourThatShows) {
    pc::gfx::set_adapter(pc::gfx::ADAPTER_HERCULES);
    ASSERT_TRUE(pc::gfx::set_video_mode(pc::gfx::MODE_HERCULES));
    passes(50);
    wendle::draw_figures_hercules(wendle::FIGURE_BIG);
    EXPECT_GT(lit_pixels(), 0);
    // Hercules has no colour rule, so the first big colour stays in use to the end.
    EXPECT_EQ(pc::gfx::colour(), 1);
}

}  // namespace
