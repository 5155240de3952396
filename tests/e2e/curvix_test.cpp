// curvix as veltrane's user meets it: its menu, a self-biased JFET typed in,
// the plot as character art in a plain terminal and as a sixel image where
// the terminal has sixel graphics, a key back to the menu and out again with
// the terminal as it was.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "pty_harness.h"
#include "tests/support/sixel_screen.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string CURVIX = std::string(E2E_BIN_DIR) + "/curvix";
constexpr const char* SIXEL_TERMINAL = "\033[?62;4c";
// The menu's highlight, black on light grey, as xterm-256color shows it.
const Rgb light_grey = rgb(0xA8A8A8);

// Where the plot's axes fall in 80 x 25 cells of art: the Id axis at x 500
// of 640, the VGS axis at y 300 of 350.
constexpr int ID_AXIS_COL = 62, VGS_AXIS_ROW = 21;

Options curvix(std::string device_attributes = "") {
    Options o;
    o.program = CURVIX;
    o.device_attributes = std::move(device_attributes);
    return o;
}

bool has(const PtyProgram& p, std::string_view text) {
    return p.screen_text().find(text) != std::string::npos;
}

bool highlighted(const PtyProgram& p, int row) { return p.cell(row, 28).bg == light_grey; }

void reach_menu(PtyProgram& p) {
    ASSERT_TRUE(p.wait_for_text("JFET GRAPHER")) << p.screen_dump();
    ASSERT_TRUE(p.wait_until([&] { return highlighted(p, 7); })) << p.screen_dump();
}

// Idss 10 mA, Rs 1000 ohms, VGS(off) 4 V, typed as a person types them; the
// last Enter is left to the caller.
void type_circuit(PtyProgram& p) {
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Enter Drain Current (Idss in mA)   :")) << p.screen_dump();
    p.type("10\r");
    ASSERT_TRUE(p.wait_for_text("Enter Rs                (ohms)     :")) << p.screen_dump();
    p.type("1000\r");
    ASSERT_TRUE(p.wait_for_text("Enter VGS(off)          (volts)    :")) << p.screen_dump();
    p.type("4");
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(13).find(":4") != std::string::npos; }))
        << p.screen_dump();
}

// The picture's cells: neither the menu nor the input screen, and the art of
// both axes in yellow.
bool yellowish(Rgb c) { return c.r > c.b + 40 && c.g > c.b + 40; }
bool shows_plot_art(const PtyProgram& p) {
    if (has(p, "JFET GRAPHER") || has(p, "Enter")) return false;
    for (int row = 5; row <= 18; ++row) {
        ScreenCell c = p.cell(row, ID_AXIS_COL);
        if (c.text == " " || !yellowish(c.fg)) return false;
    }
    int axis = 0;
    for (int col = 14; col < 60; ++col) {
        ScreenCell c = p.cell(VGS_AXIS_ROW, col);
        axis += c.text != " " && yellowish(c.fg);
    }
    return axis > 40;
}

// The last sixel image in the output from a point on.
std::string sixel_after(const std::string& output, size_t from) {
    size_t start = output.rfind("\033P0;1;0q");
    if (start == std::string::npos || start < from) return "";
    size_t end = output.find("\033\\", start);
    return end == std::string::npos ? "" : output.substr(start, end + 2 - start);
}

// Whether the pictures from a point on paint pixels of a PC colour.
bool paints(const std::string& output, size_t from, uint32_t rgb) {
    test_support::SixelScreen screen(25, 80, 8, 16);
    screen.feed(std::string_view(output).substr(from));
    // Colours travel in whole percent: near is the same.
    auto near = [&](uint32_t v) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((v >> shift) & 255) - int((rgb >> shift) & 255)) > 2) return false;
        return true;
    };
    return std::any_of(screen.pixels.begin(), screen.pixels.end(), near);
}

void expect_terminal_restored(PtyProgram& p) {
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
    EXPECT_FALSE(p.alt_screen());
    EXPECT_TRUE(p.cursor().visible);
    termios modes = p.tty_modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
}

TEST(Curvix, CircuitPlottedAsCharacterArtThenBackToTheMenuAndOut) {
    PtyProgram p(curvix());
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    EXPECT_NE(p.row_text(7).find("║ Graph Transconductance Curve  ║"), std::string::npos);
    EXPECT_NE(p.row_text(8).find("║ Return to Main Menu           ║"), std::string::npos);
    EXPECT_FALSE(highlighted(p, 8));

    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Enter Drain Current (Idss in mA)   :")) << p.screen_dump();
    EXPECT_EQ(p.row_text(4).substr(10, 43), "-- Graph the JFET Transconductance Curve --");
    EXPECT_NE(p.row_text(6).find("This is a SELF BIAS JFET circuit calculation"),
              std::string::npos);
    EXPECT_NE(p.row_text(8).find("Idss must be less than 22 mA."), std::string::npos);
    EXPECT_NE(p.row_text(9).find("VGS must be less than 18 Volts."), std::string::npos);
    // Above 22 mA the field is asked again; the next value is Idss, not Rs.
    p.type("25\r");
    p.type("10\r");
    ASSERT_TRUE(p.wait_for_text("Enter Rs")) << p.screen_dump();
    EXPECT_NE(p.row_text(11).find(":10 mA"), std::string::npos) << p.screen_dump();
    p.type("1000\r");
    ASSERT_TRUE(p.wait_for_text("Enter VGS(off)")) << p.screen_dump();
    EXPECT_NE(p.row_text(12).find(":1000 ohms"), std::string::npos) << p.screen_dump();
    p.type("4\r");  // a positive VGS(off) is taken as -4 V

    ASSERT_TRUE(p.wait_until([&] { return shows_plot_art(p); })) << p.screen_dump();
    EXPECT_EQ(sixel_after(p.output(), 0), "");
    EXPECT_EQ(p.output().find("\033_Ga=T"), std::string::npos);
    EXPECT_FALSE(p.cursor().visible);

    // Enter ends the picture and is spent: it does not start another pass.
    p.press(Key::Enter);
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    p.settle(200ms);
    EXPECT_TRUE(has(p, "JFET GRAPHER")) << p.screen_dump();
    EXPECT_FALSE(has(p, "Enter Drain Current")) << p.screen_dump();
    EXPECT_TRUE(highlighted(p, 7));

    p.press(Key::Down);
    ASSERT_TRUE(p.wait_until([&] { return highlighted(p, 8); })) << p.screen_dump();
    p.press(Key::Enter);
    ASSERT_NO_FATAL_FAILURE(expect_terminal_restored(p));
}

TEST(Curvix, ASixelTerminalGetsThePlotAsAnImage) {
    PtyProgram p(curvix(SIXEL_TERMINAL));
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    ASSERT_NO_FATAL_FAILURE(type_circuit(p));
    EXPECT_EQ(sixel_after(p.output(), 0), "") << "a picture before the plot";
    size_t before = p.output().size();
    p.type("\r");
    ASSERT_TRUE(p.wait_until([&] { return !sixel_after(p.output(), before).empty(); }))
        << "no sixel image; the screen shows:\n"
        << p.screen_dump();
    std::string image = sixel_after(p.output(), before);
    // Pixel for pixel: the 640 x 350 picture fits 24 rows of 8 x 16 cells,
    // and paints the whole of the 22 rows it covers.
    EXPECT_EQ(image.substr(8, image.find('#') - 8), "\"1;1;640;352");
    // Axes, title, markers, curve, guides and both bias lines.
    for (uint32_t colour :
         {0xFFFF55u, 0x55FF55u, 0xFF5555u, 0x55FFFFu, 0x555555u, 0xFF55FFu, 0x00AAAAu})
        EXPECT_TRUE(paints(p.output(), before, colour)) << std::hex << colour;
    EXPECT_FALSE(has(p, "Enter")) << "text beside the picture:\n" << p.screen_dump();

    p.type("x");
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(expect_terminal_restored(p));
}

TEST(Curvix, EscInAFieldLeavesWithoutAPictureAndTheNextPassStartsEmpty) {
    // In a sixel terminal a picture would leave its image in the output.
    PtyProgram p(curvix(SIXEL_TERMINAL));
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    ASSERT_NO_FATAL_FAILURE(type_circuit(p));
    size_t before = p.output().size();
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    EXPECT_FALSE(has(p, "Enter Rs")) << p.screen_dump();
    p.settle(100ms);
    EXPECT_EQ(sixel_after(p.output(), before), "") << "a picture was shown";

    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Enter Drain Current")) << p.screen_dump();
    p.settle(100ms);
    EXPECT_EQ(p.row_text(11).find("10 mA"), std::string::npos) << p.screen_dump();
    EXPECT_FALSE(has(p, "1000 ohms")) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(reach_menu(p));
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(expect_terminal_restored(p));
}

}  // namespace
