// Start-up and the credits: the graphics title in the best layout the adapter
// has, the text path without fonts, and the way back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/png.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "tests/support/temp_dir.h"
#include "veltrane/veltrane.h"

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::row_text;
using pc::headless::ScriptExhausted;
using namespace pc::key;
namespace fs = std::filesystem;

namespace {

// Startup moves each test into an empty folder, so this has to be an absolute path for the
// pictures to be found.
const std::string golden_dir = VELTRANE_GOLDEN_DIR;

// Notes the video mode at each wait, and whether the picture shown at the
// first wait in a graphics mode is the reference picture.
class WatchingHost : public pc::headless::HeadlessHost {
public:
    // The watching comes before the base class handles the wait, so it records the screen as the
    // program left it. A mode equal to the last one is not repeated: waits in 18, 18 and 3 give
    // {18, 3}.
    void wait_for_input(int timeout_ms) override {
        int mode = pc::gfx::video_mode();
        if (modes.empty() || modes.back() != mode) modes.push_back(mode);
        if (pc::gfx::in_graphics_mode() && !looked && !golden.empty()) {
            looked = true;
            matched = pc::gfx::png_matches(golden_dir + "/" + golden);
        }
        if (on_first_wait) {
            on_first_wait();
            // Cleared after the call, so that later waits do not overwrite what the first one
            // captured.
            on_first_wait = nullptr;
        }
        HeadlessHost::wait_for_input(timeout_ms);
    }
    std::vector<int> modes;  // each change of mode seen by a wait
    std::string golden;
    bool looked = false, matched = false;
    std::function<void()> on_first_wait;
};

// Each test in a fresh empty directory, fonts from the program's data
// directory unless a test takes them away.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(tmp.enter("/tmp/veltrane-startup-XXXXXX"));
        test_support::start_afresh(host);
        pc::gfx::set_font_directory(pc::gfx::default_font_directory());
        // -1 is none of the layouts 0, 1 and 2, so a test that finds one of them knows that
        // start-up set it.
        veltrane::graphics_mode = -1;
    }
    // The directory is left before it is removed. The hook, the mode and the font directory are
    // globals that outlive the fixture, so they are put back for the tests that follow.
    void TearDown() override {
        pc::set_host(nullptr);
        screenlib::idle_hook = nullptr;
        veltrane::graphics_mode = 0;
        tmp.leave();
        // A picture that differs stays for a look.
        if (HasFailure())
            ADD_FAILURE() << "kept " << tmp.path;
        else
            tmp.remove();
        pc::gfx::set_font_directory(pc::gfx::default_font_directory());
        pc::reset_machine();
    }
    WatchingHost host;
    test_support::TempDir tmp;
};

struct TitleCase {
    int layout;
    int video_mode;
    const char* golden;
};
constexpr TitleCase title_cases[] = {
    {1, pc::gfx::MODE_EGA, "title_ega.png"},
    {2, pc::gfx::MODE_VGA, "title_vga.png"},
};

// The test sets each video mode itself before the title is drawn. The picture is compared after
// the call returns, so the title must leave it standing once the key is taken.
TEST_F(Startup, TheTitleInEachLayout) {
    ASSERT_GT(pc::gfx::register_fonts("*.FON"), 0);
    for (const TitleCase& c : title_cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_TRUE(pc::gfx::set_video_mode(c.video_mode));
        host.keys(" ");
        veltrane::draw_graphics_title(c.layout);
        EXPECT_TRUE(pc::gfx::png_matches(golden_dir + "/" + c.golden));
        EXPECT_EQ(host.pending(), 0u) << "the title waits for one key";
        EXPECT_TRUE(pc::gfx::cursor_displayed());
    }
}

// The click comes first in the script and must be what ends the title; the 'x' still in the
// keyboard shows that no key was taken in its place. Both screenlib's flag and the host have to be
// told of the mouse.
TEST_F(Startup, TheTitleWaitsForAClickToo) {
    ASSERT_GT(pc::gfx::register_fonts("*.FON"), 0);
    ASSERT_TRUE(pc::gfx::set_video_mode(pc::gfx::MODE_EGA));
    screenlib::mouse_present = 1;
    host.set_mouse(true);
    host.click(0);
    host.keys("x");
    veltrane::draw_graphics_title(1);
    EXPECT_EQ(pc::keyboard::read_key_byte(), 'x');
}

struct StartCase {
    const char* name;
    bool fonts;
    pc::gfx::Adapter adapter;
    int graphics_mode;
    std::vector<int> modes;  // as the waits saw them
    const char* golden;
    const char* keys;  // for what waits before the main menu
};

// The layout follows from the adapter and the fonts: VGA gives 2, shown in mode 18, and EGA gives
// 1, in mode 16. CGA reaches the menu with no wait before it, so its script is empty, while
// missing fonts cost one key for the message.
const StartCase start_cases[] = {
    {"VGA", true, pc::gfx::ADAPTER_VGA, 2, {18, 3}, "title_vga.png", " "},
    {"EGA only", true, pc::gfx::ADAPTER_EGA, 1, {16, 3}, "title_ega.png", " "},
    {"neither, without a word", true, pc::gfx::ADAPTER_CGA, 0, {3}, "", ""},
    {"no fonts: the message", false, pc::gfx::ADAPTER_VGA, 0, {3}, "", " "},
};

TEST_F(Startup, TheBestLayoutThenTheMainMenuInText) {
    for (const StartCase& c : start_cases) {
        SCOPED_TRACE(c.name);
        pc::reset_machine();
        host.modes.clear();
        host.golden = c.golden;
        host.looked = host.matched = false;
        pc::gfx::set_font_directory(c.fonts ? pc::gfx::default_font_directory() : "");
        pc::gfx::set_adapter(c.adapter);
        // The main menu runs until the script ends.
        host.keys(c.keys);
        // ScriptExhausted is the expected end: the program got past the title and asked for more
        // input at the menu, which is still on the screen for the checks below.
        EXPECT_THROW(veltrane::veltrane_main(), ScriptExhausted);
        EXPECT_EQ(veltrane::graphics_mode, c.graphics_mode);
        EXPECT_EQ(host.modes, c.modes);
        EXPECT_EQ(host.matched, *c.golden != '\0');
        EXPECT_EQ(pc::gfx::video_mode(), pc::gfx::MODE_TEXT);
        EXPECT_NE(row_text(7).find("MAIN MENU"), std::string::npos) << row_text(7);
        EXPECT_EQ(veltrane::main_menu_choice, 1);
        EXPECT_EQ(veltrane::current_directory, host.current_directory());
    }
}

TEST_F(Startup, WithoutFontsTheMessageWaitsOnABlankScreen) {
    pc::gfx::set_font_directory("");
    std::vector<std::string> rows;
    // The rows are copied during the wait because the menu is drawn over them afterwards. Their
    // number is checked before they are indexed, in case the hook never ran.
    host.on_first_wait = [&] {
        for (int r = 0; r < pc::ROWS; ++r) rows.push_back(row_text(r));
    };
    host.keys("\r");
    EXPECT_THROW(veltrane::veltrane_main(), ScriptExhausted);
    ASSERT_EQ(rows.size(), static_cast<size_t>(pc::ROWS));
    for (int r = 0; r < pc::ROWS; ++r) {
        if (r == 23)
            EXPECT_NE(rows[r].find("'FON' files not found - default to text mode - press enter."),
                      std::string::npos);
        else
            EXPECT_EQ(rows[r], std::string(pc::COLS, ' ')) << "row " << r;
    }
}

struct CreditsCase {
    int graphics_mode;
    std::vector<int> modes;
    const char* golden;
};

// Only the credits' own wait is seen. The return to text mode is followed by no further wait, so 3
// is missing from the lists of layouts 1 and 2.
const CreditsCase credits_cases[] = {
    {0, {3}, ""},
    {1, {16}, "title_ega.png"},
    {2, {18}, "title_vga.png"},
};

TEST_F(Startup, CreditsInEachLayoutEndOnTheMainFrame) {
    ASSERT_GT(pc::gfx::register_fonts("*.FON"), 0);
    for (const CreditsCase& c : credits_cases) {
        SCOPED_TRACE(c.graphics_mode);
        veltrane::draw_main_frame(veltrane::main_title);
        host.modes.clear();
        host.golden = c.golden;
        host.looked = host.matched = false;
        host.keys(" ");
        veltrane::show_credits(c.graphics_mode);
        EXPECT_EQ(host.modes, c.modes);
        EXPECT_EQ(host.matched, *c.golden != '\0');
        EXPECT_EQ(host.pending(), 0u);
        EXPECT_EQ(pc::gfx::video_mode(), pc::gfx::MODE_TEXT);
        EXPECT_NE(row_text(1).find("≡ Veltrane V3.72ß ≡"_cp437), std::string::npos);
        EXPECT_EQ(row_text(6).find("VELTRANE (tm)"), std::string::npos) << "the work area is clear";
        EXPECT_TRUE(pc::gfx::cursor_displayed());
    }
}

TEST_F(Startup, TextCreditsShowOneLineAndLeaveAnExtendedKeysScanCode) {
    veltrane::draw_main_frame(veltrane::main_title);
    std::string line;
    int attr = 0;
    bool cursor = true;
    host.on_first_wait = [&] {
        line = row_text(6);
        attr = attr_at(6, 32);
        cursor = pc::gfx::cursor_displayed();
    };
    host.extended(SCAN_F1);  // F1
    veltrane::show_credits(0);
    EXPECT_EQ(line.substr(31, 19), " - VELTRANE (tm) - ");
    EXPECT_EQ(attr, 12);
    EXPECT_FALSE(cursor);
    // An extended key arrives as two bytes, 0 and then the scan code. The credits take just the
    // first, so 59, the code of F1, is the next byte read.
    EXPECT_EQ(pc::keyboard::read_key_byte(), 59);
}

}  // namespace
