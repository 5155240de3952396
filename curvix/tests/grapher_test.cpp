// The menu, the input screen and the plot on the headless host.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "curvix/curvix.h"
#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/png.h"
#include "screenlib/old_variants.h"
#include "screenlib/screenlib.h"

namespace {

using pc::headless::attr_at;
using pc::headless::text_at;
namespace fs = std::filesystem;

using namespace pc::key;

// Keeps the text page and the video mode of every wait, and compares the
// first picture shown in a graphics mode with a reference picture.
struct WatchingHost : pc::headless::HeadlessHost {
    // One copy of text page 0 per wait, taken before the key is delivered; front() is the first
    // screen that waited and back() the last.
    std::vector<pc::Page> pages;
    // Holds changes of mode, not waits: several waits in the same mode add one entry, so a run
    // that stays in text mode leaves a single element.
    std::vector<int> modes;
    std::string golden;
    bool matched = false;
    std::function<void()> on_graphics;  // once, at the first wait in a graphics mode
    void wait_for_input(int timeout_ms) override {
        pages.push_back(pc::machine().pages[0]);
        int mode = pc::gfx::video_mode();
        if (modes.empty() || modes.back() != mode) modes.push_back(mode);
        if (pc::gfx::in_graphics_mode() && !golden.empty()) {
            matched = pc::gfx::png_matches(std::string(CURVIX_GOLDEN_DIR) + "/" + golden);
            // Emptying the name limits the comparison to the first graphics wait, so a later wait
            // can't overwrite the result.
            golden.clear();
        }
        if (pc::gfx::in_graphics_mode() && on_graphics) {
            on_graphics();
            on_graphics = nullptr;
        }
        // The base class comes last, so the page, the mode and the pixels are read before the next
        // scripted key can change them.
        HeadlessHost::wait_for_input(timeout_ms);
    }
    // Each value then Enter.
    void enter(std::initializer_list<const char*> values) {
        for (const char* v : values) keys(v).key(ENTER);
    }
};

class Grapher : public ::testing::Test {
protected:
    // graph() bypasses curvix_main(), so the colours and the menu row limit that it would set are
    // set here by hand. The machine and the library state are reset first, or the values would be
    // lost again.
    void SetUp() override {
        pc::reset_machine();
        screenlib::reset_shared_state();
        pc::set_host(&host);
        pc::gfx::set_font_directory(pc::gfx::default_font_directory());
        screenlib::text_colour = 7;
        screenlib::highlight_colour = 112;
        screenlib::box_colour = 7;
        screenlib::no_idle_menu_row_limit = 25;
    }
    void TearDown() override {
        // The host is a member of the fixture and dies with it, so the pointer to it is withdrawn
        // first.
        pc::set_host(nullptr);
        pc::gfx::set_font_directory(pc::gfx::default_font_directory());
        screenlib::no_idle_menu_row_limit = 24;
        pc::reset_machine();
    }
    // The pass, and whether it came back before the script ran out.
    bool graph() {
        // The headless host throws when the program wants a key and the script has none left.
        // Turning that into false lets a test report a pass that asked for too much as a failed
        // assertion.
        try {
            curvix::graph_transfer_curve();
            return true;
        } catch (const pc::headless::ScriptExhausted&) {
            return false;
        }
    }
    static std::string text_on(const pc::Page& p, int row, int col, int len) {
        std::string s;
        for (int c = col; c < col + len; ++c) s += static_cast<char>(p.at(row, c).ch);
        return s;
    }
    WatchingHost host;
};

TEST_F(Grapher, TheMenu) {
    // Set to a different value first, so that the 25 checked below can only come from
    // curvix_main().
    screenlib::no_idle_menu_row_limit = 24;
    host.key(ESC);
    EXPECT_EQ(curvix::curvix_main(), 0);
    EXPECT_EQ(screenlib::no_idle_menu_row_limit, 25);
    const pc::Page& menu = host.pages.front();
    EXPECT_NE(text_on(menu, 6, 26, 36).find("JFET GRAPHER"), std::string::npos);
    EXPECT_EQ(text_on(menu, 7, 28, 28), "Graph Transconductance Curve");
    EXPECT_EQ(menu.at(7, 28).attr, 112);
    EXPECT_EQ(text_on(menu, 8, 28, 19), "Return to Main Menu");
    EXPECT_EQ(menu.at(8, 28).attr, 7);
    // This reads the live page after the program has ended, not a kept one: the menu's rows must
    // be gone.
    EXPECT_EQ(pc::headless::row_text(7), std::string(80, ' '));
}

TEST_F(Grapher, ReturnToMainMenuEnds) {
    host.extended(SCAN_DOWN).key(ENTER);
    EXPECT_EQ(curvix::curvix_main(), 0);
    EXPECT_EQ(host.pending(), 0u);
}

TEST_F(Grapher, TheMenuComesBackAfterAPass) {
    host.key(ENTER).key(ESC);  // the graph item, then Esc in the Idss field
    host.key(ESC);             // and in the menu, which opens on the graph item again
    EXPECT_EQ(curvix::curvix_main(), 0);
    EXPECT_EQ(host.pending(), 0u);
    const pc::Page& menu = host.pages.back();
    EXPECT_EQ(menu.at(7, 28).attr, 112);
    EXPECT_EQ(text_on(menu, 11, 10, 36), std::string(36, ' ')) << "the input screen is cleared";
}

class EscInAField : public Grapher, public ::testing::WithParamInterface<int> {};

TEST_P(EscInAField, LeavesWithoutGraphics) {
    const char* values[] = {"10", "1000"};
    // The parameter is the number of fields filled before Esc: 0 leaves at Idss, 1 at Rs and 2 at
    // the cut-off voltage.
    for (int i = 0; i < GetParam(); ++i) host.keys(values[i]).key(ENTER);
    host.key(ESC);
    ASSERT_TRUE(graph());
    EXPECT_EQ(host.modes, std::vector<int>{pc::gfx::MODE_TEXT});
    const pc::Page& p = host.pages.front();
    EXPECT_EQ(text_on(p, 4, 10, 43), "-- Graph the JFET Transconductance Curve --");
    EXPECT_EQ(text_on(p, 6, 10, 44), "This is a SELF BIAS JFET circuit calculation");
    EXPECT_EQ(text_on(p, 8, 10, 29), "Idss must be less than 22 mA.");
    EXPECT_EQ(p.at(8, 10).attr, 112);
    EXPECT_EQ(text_on(p, 9, 10, 31), "VGS must be less than 18 Volts.");
    EXPECT_EQ(text_on(p, 11, 10, 36), "Enter Drain Current (Idss in mA)   :");
    // The last prompt shown is that of the abandoned field, at row 11 plus the parameter, so 13
    // after two values.
    EXPECT_EQ(text_on(host.pages.back(), 10 + GetParam() + 1, 10, 5), "Enter");
}

INSTANTIATE_TEST_SUITE_P(Fields, EscInAField, ::testing::Values(0, 1, 2));

// Of the eight entries three are taken: 22 for Idss, 100 for Rs and -18.01 for the cut-off. The
// other five bring the same prompt back. A limit that was off would shift the later entries into
// the wrong fields.
TEST_F(Grapher, OutOfRangeValuesAreAskedAgain) {
    // Empty, 0 and above 22 mA; beyond -18.01 V and 0 V.
    host.enter({"", "0", "22.01", "22", "100", "-18.02", "0", "-18.01"});
    host.key('x');
    ASSERT_TRUE(graph());
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_EQ(host.modes, (std::vector<int>{pc::gfx::MODE_TEXT, pc::gfx::MODE_EGA}));
    // The text screen under the plot: each unit follows its value.
    const pc::Page& p = host.pages.back();
    EXPECT_EQ(text_on(p, 11, 46, 6), "22 mA ");
    EXPECT_EQ(text_on(p, 12, 46, 9), "100 ohms ");
    EXPECT_EQ(text_on(p, 13, 46, 13), "-18.01 volts ");
}

TEST_F(Grapher, APositiveCutOffIsTakenAsNegative) {
    host.enter({"10", "1000", "5"});
    host.key('x');
    int tick = -1;
    // 5 V is 100 pixels left of the origin, x 400, where the axis has a tick of its own in colour
    // 14. Reading 12 shows that the marker was drawn over it; y 296 lies on the tick but off the
    // axis line at y 300.
    host.on_graphics = [&] { tick = pc::gfx::get_pixel(400, 296); };
    ASSERT_TRUE(graph());
    EXPECT_EQ(tick, 12) << "the Vgs(off) tick at -5 V";
}

TEST_F(Grapher, ThePlot) {
    host.golden = "plot_10mA_1000ohm_4V.png";
    host.enter({"10", "1000", "-4"});
    // An extended key arrives as two bytes. If the plot took just the first, the scan code would
    // stay behind and the check for an empty key queue would fail.
    host.extended(SCAN_DOWN);  // the whole key is taken
    ASSERT_TRUE(graph());
    EXPECT_TRUE(host.matched);
    EXPECT_EQ(host.pending(), 0u);
    EXPECT_TRUE(pc::machine().keys.empty());
    EXPECT_EQ(pc::gfx::video_mode(), pc::gfx::MODE_TEXT);
    EXPECT_TRUE(pc::gfx::cursor_displayed());
    EXPECT_LT(pc::gfx::set_font("t'tms rmn'"), 0) << "the fonts are unregistered";
    for (int row = 4; row <= 22; ++row)
        EXPECT_EQ(pc::headless::text_at(row, 2, 76), std::string(76, ' ')) << row;
}

TEST_F(Grapher, WithoutASourceResistorTheBiasLineIsTheIdAxis) {
    // The empty entry leaves Rs at 0, so the actual bias line runs from (500, 100) to the origin.
    host.enter({"10", "", "-4"});
    host.key('x');
    std::vector<int> axis;
    host.on_graphics = [&] {
        // At y 200 the line also has to cover the Idss tick for 10 mA. The sampling stops at 299
        // because the optimum bias line is drawn later and ends on the origin itself.
        for (int y : {100, 200, 299}) axis.push_back(pc::gfx::get_pixel(500, y));
    };
    ASSERT_TRUE(graph());
    EXPECT_EQ(axis, (std::vector<int>{13, 13, 13}));
}

TEST_F(Grapher, NoFontFiles) {
    fs::path dir = fs::temp_directory_path() / "curvix-no-fonts";
    fs::create_directories(dir);
    fs::path old = fs::current_path();
    fs::current_path(dir);
    // With the current directory empty and no font directory set, the search for *.FON finds
    // nothing. TearDown() puts the font directory back.
    pc::gfx::set_font_directory("");
    host.enter({"10", "1000", "-4"});
    host.key('x');
    bool back = graph();
    // Restored before the assertion, which would return from the test at once and leave later
    // tests in the temporary directory.
    fs::current_path(old);
    ASSERT_TRUE(back);
    EXPECT_EQ(host.modes, std::vector<int>{pc::gfx::MODE_TEXT});
    const pc::Page& p = host.pages.back();
    EXPECT_EQ(text_on(p, 23, 14, 20), "FON files not found.");
    EXPECT_EQ(p.at(23, 14).attr, 12);
    EXPECT_EQ(text_on(p, 11, 10, 5), "     ") << "the work area is cleared first";
    // The kept page above shows the message while it waited for its key; the live page must have
    // lost it after the pass.
    EXPECT_EQ(pc::headless::text_at(23, 14, 20), std::string(20, ' '));
}

TEST_F(Grapher, NoEgaMode) {
    // The fonts are found this time, so the pass gets as far as asking for the EGA mode and is
    // refused there. The mode list then holds just the text mode.
    pc::gfx::set_adapter(pc::gfx::ADAPTER_CGA);
    host.enter({"10", "1000", "-4"});
    host.key('x');
    ASSERT_TRUE(graph());
    EXPECT_EQ(host.modes, std::vector<int>{pc::gfx::MODE_TEXT});
    const pc::Page& p = host.pages.back();
    EXPECT_EQ(text_on(p, 23, 14, 38), "Monitor mode not supported (EGA only).");
    EXPECT_EQ(p.at(23, 14).attr, 12);
    EXPECT_EQ(text_on(p, 11, 10, 5), "Enter") << "over the input screen";
}

}  // namespace
