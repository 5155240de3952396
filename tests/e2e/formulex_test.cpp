// formulex in a pseudo-terminal: with the project's fonts beside it, the
// title in a graphics font over the menu, shown as character art in which
// the menu's characters stand readable in their cells; a page and back; and
// the configuration it will not run without.
#include <gtest/gtest.h>
#include <termios.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;
const Rgb bright_white = rgb(0xFFFFFF);  // the highlight in a graphics mode
const Rgb yellow = rgb(0xFFFF55);        // colour 14, the configured text colour

// The text grid of the 640 x 480 mode has 40 rows; a terminal that tall
// gives each of them a row of the art, so no two lines of text fall together.
constexpr int graphics_rows = 40;

// The menu's items stand one a row from row 8, their text from column 22.
constexpr int menu_row(int item) { return 7 + item; }
constexpr int menu_col = 22;

std::string text_at(const PtyProgram& p, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length && c < p.cols(); ++c) text += p.cell(row, c).text;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class Formulex : public ::testing::Test {
protected:
    Options options() const {
        Options o;
        o.program = BIN + "/formulex";
        o.cwd = dir.path.string();
        o.env = {"COLORTERM=truecolor"};
        o.rows = graphics_rows;
        return o;
    }
    void configure(const std::string& content) const {
        std::ofstream(dir.path / "kestrel.cfg") << content;
    }
    static bool highlighted(PtyProgram& p, int item) {
        return p.wait_until([&] { return p.cell(menu_row(item), menu_col).fg == bright_white; },
                            2000ms);
    }
    static void expect_terminal_restored(PtyProgram& p) {
        EXPECT_FALSE(p.alt_screen());
        EXPECT_EQ(p.tty_modes().c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
    }
    TempDir dir;
};

TEST_F(Formulex, GraphicsTitleMenuAPageAndBack) {
    configure("1 14 48 3 12 132 10 \n");
    PtyProgram p(options());
    ASSERT_TRUE(p.wait_for_text("Return to Veltrane main menu")) << p.screen_dump();
    EXPECT_NE(p.row_text(menu_row(0)).find("► Select Option ◄"), std::string::npos)
        << p.screen_dump();
    EXPECT_EQ(text_at(p, menu_row(1), menu_col, 33), "Constant Acceleration");
    EXPECT_EQ(text_at(p, menu_row(11), menu_col, 33), "Equations of mechanical Systems");
    // Bright white whatever the file says, against the configured text colour.
    ASSERT_TRUE(highlighted(p, 1)) << p.screen_dump();
    EXPECT_EQ(p.cell(menu_row(2), menu_col).fg, yellow);

    // The title is lettering in the graphics font, its words written as
    // text where they stand, in the title's colour 11.
    EXPECT_EQ(p.screen_text().find("'FON' files not found"), std::string::npos) << p.screen_dump();
    const size_t title = p.row_text(5).find("DISPLAY FORMULAS & EQUATIONS");
    ASSERT_NE(title, std::string::npos) << p.screen_dump();
    EXPECT_EQ(p.cell(5, 27).text, "D") << p.screen_dump();
    EXPECT_EQ(p.cell(5, 27).fg, rgb(0x55FFFF));
    EXPECT_NE(p.row_text(35).find("Version 1.01"), std::string::npos) << p.screen_dump();
    EXPECT_EQ(p.output().find("\033P0;1;0q"), std::string::npos) << "no sixel image";
    EXPECT_EQ(p.output().find("\033_Ga=T"), std::string::npos) << "no kitty picture";

    p.press(Key::Down);
    p.press(Key::Down);
    ASSERT_TRUE(highlighted(p, 3)) << p.screen_dump();
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("<<<<< CONSTANTS >>>>>")) << p.screen_dump();
    ASSERT_TRUE(p.wait_for_text("Speed of light (vacumn)    :2.99792458E8 m/s")) << p.screen_dump();
    EXPECT_EQ(p.screen_text().find("Select Option"), std::string::npos) << "the menu cleared";

    // An extended key ends the page whole; the menu stays on the page's item.
    p.press(Key::F1);
    ASSERT_TRUE(p.wait_for_text("Select Option")) << p.screen_dump();
    EXPECT_TRUE(highlighted(p, 3)) << p.screen_dump();
    EXPECT_EQ(p.screen_text().find("CONSTANTS"), std::string::npos) << p.screen_dump();
    EXPECT_TRUE(p.running());

    p.press(Key::Escape);
    std::optional<ExitStatus> status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
    expect_terminal_restored(p);
}

TEST_F(Formulex, WithoutAWholeConfigurationItSaysWhyAndEnds) {
    struct Case {
        const char* what;
        const char* config;  // null: no file
        const char* first_line;
        const char* second_line;
    } cases[] = {
        {"missing", nullptr, "Can't open Kestrel.cfg ?", "This program requires Veltrane to run"},
        {"short", "1 14 48 3\n", "NOTE :Invalid Kestrel.cfg deleted.", "      Rerun Veltrane."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.path / "kestrel.cfg");
        if (c.config) configure(c.config);
        PtyProgram p(options());
        std::optional<ExitStatus> status = p.wait_exit();
        ASSERT_TRUE(status.has_value()) << p.screen_dump();
        EXPECT_EQ(status->shell_code(), 1);
        expect_terminal_restored(p);
        auto line = [&](int row) { return without_echoed_answers(p.row_text(row)); };
        int row = 0;
        while (row < p.rows() && line(row).rfind(c.first_line, 0) != 0) ++row;
        ASSERT_LT(row, p.rows() - 1) << p.screen_dump();
        EXPECT_EQ(line(row + 1).rfind(c.second_line, 0), 0u) << p.screen_dump();
        // Only veltrane makes the file; a short one is removed.
        EXPECT_FALSE(fs::exists(dir.path / "kestrel.cfg"));
    }
}

}  // namespace
