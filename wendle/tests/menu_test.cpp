// Start-up, the graphics probe, the menu and the text blanker.
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "wendle/tests/wendle_fixture.h"

namespace {

using pc::gfx::Adapter;

using namespace pc::key;

class Menu : public WendleTest {
protected:
    // A script that runs out of keys gives -1, so a program that waits for more input than planned
    // fails the comparison with 0.
    int run() {
        try {
            return wendle::wendle_main();
        } catch (const pc::headless::ScriptExhausted&) {
            return -1;
        }
    }
    // Down to item n of a menu opened on item 1, and Enter.
    void choose(int n) {
        // Item n takes n keys, n - 1 arrows and Enter, and so n waits; the page numbers in the
        // tests below are counted from this.
        for (int i = 1; i < n; ++i) host.extended(SCAN_DOWN);
        host.key(ENTER);
    }
    // The menu item highlighted on a page (the main menu's items are at
    // rows 7 to 15 from column 26).
    static std::string highlighted(const pc::Page& p, int first_row, int count, int col) {
        // The first row with the highlight attribute wins. Its text runs as far as that attribute
        // does and loses its trailing blanks; with no such row the result is empty.
        for (int r = first_row; r < first_row + count; ++r)
            if (p.at(r, col).attr == 27) {
                std::string s;
                for (int c = col; p.at(r, c).attr == 27; ++c) s += static_cast<char>(p.at(r, c).ch);
                return s.substr(0, s.find_last_not_of(' ') + 1);
            }
        return "";
    }
};

struct ProbeCase {
    Adapter adapter;
    wendle::GraphicsKind kind;
    int figure_mode;
};
// In the last row no mode can be set, so the probe is expected to leave the text mode standing.
const ProbeCase probe_cases[] = {
    {pc::gfx::ADAPTER_VGA, wendle::GRAPHICS_VGA, pc::gfx::MODE_VGA},
    {pc::gfx::ADAPTER_EGA, wendle::GRAPHICS_EGA, pc::gfx::MODE_EGA},
    {pc::gfx::ADAPTER_CGA, wendle::GRAPHICS_CGA, pc::gfx::MODE_CGA},
    {pc::gfx::ADAPTER_HERCULES, wendle::GRAPHICS_HERCULES, pc::gfx::MODE_HERCULES},
    {pc::gfx::ADAPTER_TEXT, wendle::GRAPHICS_NONE, pc::gfx::MODE_TEXT},
};

TEST_F(Menu, TheProbeTakesTheBestModeTheAdapterHas) {
    for (const ProbeCase& c : probe_cases) {
        SCOPED_TRACE(c.kind);
        pc::gfx::set_adapter(c.adapter);
        EXPECT_EQ(wendle::probe_graphics(), c.kind);
        EXPECT_EQ(pc::gfx::video_mode(), c.figure_mode);
        // Undoes the mode the probe left on, so that no case starts in the mode of the one before.
        pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    }
}

TEST_F(Menu, FiguresRunInTheProbedMode) {
    for (const ProbeCase& c : probe_cases) {
        // Without graphics wendle_main goes to the text blanker and never opens the menu these
        // keys are meant for.
        if (c.kind == wendle::GRAPHICS_NONE) continue;
        SCOPED_TRACE(c.kind);
        pc::reset_machine();
        host.modes.clear();
        pc::gfx::set_adapter(c.adapter);
        choose(1);
        // The 'x' stops the figure and Esc then leaves the menu.
        host.idle(3).key('x').key(ESC);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(host.modes,
                  (std::vector<int>{pc::gfx::MODE_TEXT, c.figure_mode, pc::gfx::MODE_TEXT}));
    }
}

TEST_F(Menu, TheMenuScreen) {
    host.key(ESC);
    EXPECT_EQ(run(), 0);
    const pc::Page& p = host.pages.front();
    EXPECT_EQ(p.at(4, 20).ch, 219);
    EXPECT_EQ(p.at(4, 20).attr, 9);
    // The opposite corner of the frame: row 4 + 12 + 1 = 17, column 20 + 33 + 1 = 54.
    EXPECT_EQ(p.at(17, 54).ch, 219);
    EXPECT_EQ(text_on(p, 4, 32, 14), " Version 1.10 ");
    EXPECT_EQ(p.at(4, 32).attr, 12);
    // Centring puts the 21 characters at column (80 - 21) / 2 + 1 = 30, with the division rounded
    // down.
    EXPECT_EQ(text_on(p, 22, 30, 21), "Part of VELTRANE (tm)");
    EXPECT_EQ(p.at(22, 30).attr, 15);
    EXPECT_EQ(text_on(p, 22, 5, 14), "Medium Wendles");
    EXPECT_EQ(p.at(22, 5).attr, 120);
    EXPECT_NE(text_on(p, 6, 24, 24).find(" WENDLE (tm) "), std::string::npos);
    EXPECT_EQ(highlighted(p, 7, 9, 26), "Big Wendle");
    EXPECT_EQ(text_on(p, 15, 26, 16), "Exit to Veltrane");
}

TEST_F(Menu, EscAndExitSayGoodbye) {
    for (bool esc : {true, false}) {
        pc::reset_machine();
        if (esc)
            host.key(ESC);
        else
            choose(9);
        EXPECT_EQ(run(), 0);
        // The screen is cleared just before the farewell, which therefore starts in the top left
        // corner.
        EXPECT_EQ(pc::headless::text_at(0, 0, 26), "Hope you enjoyed WENDLE !!");
        EXPECT_EQ(pc::take_last_words(), "Hope you enjoyed WENDLE !!\n");
    }
}

TEST_F(Menu, TheSpeedMenuAlwaysOpensOnFreezemAndSetsTheLabel) {
    choose(7);        // waits 0 to 6 in the main menu
    choose(6);        // 7 to 12 in the speed menu: Zoom
    host.key(ENTER);  // 13: the main menu, on its speed item again
    host.key(ESC);    // 14: the speed menu, left as it is
    host.key(ESC);    // 15: the main menu
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(wendle::figure_speed, wendle::SPEED_ZOOM);
    // One page for each wait: 7 + 6 keys for the two choices and 3 single keys make 16, numbered 0
    // to 15.
    ASSERT_EQ(host.pages.size(), 16u);
    // The speed menu is opened at row 13, column 32; its items start one row below and two columns
    // to the right.
    EXPECT_EQ(highlighted(host.pages[7], 14, 7, 34), "Freezem");
    EXPECT_EQ(text_on(host.pages[13], 22, 5, 12), "Zoom Wendles");
    EXPECT_EQ(highlighted(host.pages[13], 7, 9, 26), "Change Wendle Speed");
    EXPECT_EQ(highlighted(host.pages[14], 14, 7, 34), "Freezem");
    EXPECT_EQ(text_on(host.pages[15], 22, 5, 12), "Zoom Wendles");
}

TEST_F(Menu, TheKeyThatStopsAFigureIsTakenWhole) {
    choose(1);
    host.idle(2).extended(SCAN_DOWN);  // an arrow stops the figure
    host.key(ESC);
    EXPECT_EQ(run(), 0);
    // An arrow arrives as two bytes. Had only the first been taken, the second would have reached
    // the menu, so the test checks that the script is used up and the highlight has not moved.
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_EQ(highlighted(host.pages.back(), 7, 9, 26), "Big Wendle");
}

TEST_F(Menu, JustBlankMe) {
    choose(8);
    host.key('x');
    host.key(ESC);
    EXPECT_EQ(run(), 0);
    const pc::Page& blank = host.pages[8];  // after the menu's 8 waits
    for (int r = 0; r < pc::ROWS; ++r) EXPECT_EQ(text_on(blank, r, 0, 80), std::string(80, ' '));
    // The menu opens again on the item just used, because the loop passes its last answer back as
    // the starting item.
    EXPECT_EQ(highlighted(host.pages.back(), 7, 9, 26), "Just blank me");
}

TEST_F(Menu, WithoutGraphicsTheTextBlanker) {
    pc::gfx::set_adapter(pc::gfx::ADAPTER_TEXT);
    // The first key takes the messages off the screen and the second ends the program, so the
    // first page holds the text and the last one is blank.
    host.key('a').key('b');
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.pending(), 0u);
    const pc::Page& p = host.pages.front();
    struct Line {
        int row;
        std::string text;
    } lines[] = {
        {11, "Graphics not supported on this monitor"},
        {13, "Or this monitor isn't currently supported by VT."},
        {15, "To use GENERIC screen blanker press any key"},
        {17, "Then, press any key to return to Veltrane"},
    };
    for (const Line& l : lines) {
        // The same centring as in the menu screen: the first line has 38 characters and starts at
        // column 22.
        int col = (80 - static_cast<int>(l.text.size())) / 2 + 1;
        EXPECT_EQ(text_on(p, l.row, col, static_cast<int>(l.text.size())), l.text);
        EXPECT_EQ(p.at(l.row, col).attr, 120);
    }
    for (int r = 0; r < pc::ROWS; ++r)
        EXPECT_EQ(text_on(host.pages.back(), r, 0, 80), std::string(80, ' '));
    // This path returns before the farewell, so nothing is left to print after the program ends.
    EXPECT_TRUE(pc::take_last_words().empty());
}

}  // namespace
