// wendle in a terminal: its menu, a figure that runs until a key and gives the
// menu back without the key doing anything more, the speed menu, the blank
// screen, and the farewell that stays on the normal screen after the exit.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>

#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string WENDLE = std::string(E2E_BIN_DIR) + "/wendle";
const char* const FAREWELL = "Hope you enjoyed WENDLE !!";
// The menu's highlight background, PC blue, as xterm-256color shows it.
const Rgb blue = rgb(0x0000AF);

constexpr int FIRST_ITEM_ROW = 7, ITEM_COL = 26;  // "Big Wendle"
constexpr int SPEED_FIRST_ROW = 14, SPEED_COL = 34;

Options wendle() {
    Options o;
    o.program = WENDLE;
    return o;
}

bool has(const PtyProgram& p, std::string_view text) {
    return p.screen_text().find(text) != std::string::npos;
}

int count(const std::string& text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Cells, not bytes: the frame's characters before a column are longer in UTF-8.
std::string text_at(const PtyProgram& p, int row, int col, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += p.cell(row, col + static_cast<int>(i)).text;
    return text;
}

bool blank(const PtyProgram& p) {
    return p.screen_text().find_first_not_of(" \n") == std::string::npos;
}

// Waits until item (1-based) of the main menu is the highlighted one.
bool on_item(PtyProgram& p, int item) {
    return p.wait_until([&] {
        for (int i = 1; i <= 9; ++i)
            if ((p.cell(FIRST_ITEM_ROW + i - 1, ITEM_COL).bg == blue) != (i == item)) return false;
        return true;
    });
}

void reach_menu(PtyProgram& p, int item) {
    ASSERT_TRUE(p.wait_for_text("WENDLE (tm)")) << p.screen_dump();
    ASSERT_TRUE(on_item(p, item)) << "not on item " << item << ":\n" << p.screen_dump();
}

void move_to_item(PtyProgram& p, int from, int to) {
    for (int i = from; i < to; ++i) p.press(Key::Down);
    ASSERT_TRUE(on_item(p, to)) << p.screen_dump();
}

void expect_farewell_exit(PtyProgram& p) {
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
    EXPECT_FALSE(p.alt_screen());
    EXPECT_TRUE(p.cursor().visible);
    termios modes = p.tty_modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
    EXPECT_EQ(count(p.screen_text(), FAREWELL), 1) << p.screen_dump();
    EXPECT_FALSE(has(p, "WENDLE (tm)")) << p.screen_dump();
}

TEST(Wendle, MenuThenAFigureEndedByAKeyThatGoesNoFurther) {
    PtyProgram p(wendle());
    ASSERT_NO_FATAL_FAILURE(reach_menu(p, 1));
    EXPECT_NE(p.row_text(4).find("██ Version 1.10 ██"), std::string::npos) << p.screen_dump();
    EXPECT_NE(p.row_text(6).find("╔════► WENDLE (tm) ◄════╗"), std::string::npos);
    const char* items[] = {"Big Wendle",           "Little Wendle", "Alternating Wendles",
                           "Random Large Wendles", "Mixed Wendles", "Disorder",
                           "Change Wendle Speed",  "Just blank me", "Exit to Veltrane"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(text_at(p, FIRST_ITEM_ROW + i, ITEM_COL, std::string(items[i]).size()), items[i]);
    EXPECT_EQ(text_at(p, 22, 5, 14), "Medium Wendles");
    EXPECT_NE(p.row_text(22).find("Part of VELTRANE (tm)"), std::string::npos);

    p.press(Key::Enter);  // Big Wendle
    auto drawn = [&] {
        if (has(p, "WENDLE")) return 0;
        int cells = 0;
        for (int row = 0; row < p.rows(); ++row)
            for (int col = 0; col < p.cols(); ++col) cells += p.cell(row, col).text != " ";
        return cells;
    };
    ASSERT_TRUE(p.wait_until([&] { return drawn() > 20; })) << p.screen_dump();
    EXPECT_FALSE(p.cursor().visible);
    // The figure keeps growing until the key.
    std::string picture = p.screen_text();
    EXPECT_TRUE(p.wait_until([&] { return p.screen_text() != picture && drawn() > 0; }))
        << p.screen_dump();

    // Enter stops the figure and is read there: were it left over, the
    // menu would start Big Wendle again at once.
    p.press(Key::Enter);
    ASSERT_NO_FATAL_FAILURE(reach_menu(p, 1));
    p.settle(300ms);
    EXPECT_TRUE(has(p, "WENDLE (tm)")) << p.screen_dump();
    EXPECT_TRUE(on_item(p, 1));

    ASSERT_NO_FATAL_FAILURE(move_to_item(p, 1, 9));
    p.press(Key::Enter);
    ASSERT_NO_FATAL_FAILURE(expect_farewell_exit(p));
}

TEST(Wendle, JustBlankMeUntilAKeyThenTheMenuAgain) {
    PtyProgram p(wendle());
    ASSERT_NO_FATAL_FAILURE(reach_menu(p, 1));
    ASSERT_NO_FATAL_FAILURE(move_to_item(p, 1, 8));
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_until([&] { return blank(p); })) << p.screen_dump();
    EXPECT_FALSE(p.cursor().visible);
    p.settle(100ms);
    EXPECT_TRUE(blank(p)) << p.screen_dump();

    // An arrow ends it and is spent there: left over, it would move the highlight.
    p.press(Key::Down);
    ASSERT_NO_FATAL_FAILURE(reach_menu(p, 8));
    p.settle(200ms);
    EXPECT_TRUE(on_item(p, 8)) << p.screen_dump();
    p.press(Key::Escape);  // Esc leaves the way the last item does
    ASSERT_NO_FATAL_FAILURE(expect_farewell_exit(p));
}

TEST(Wendle, TheSpeedMenuOpensOnFreezemAndItsChoiceLabelsTheMenu) {
    PtyProgram p(wendle());
    ASSERT_NO_FATAL_FAILURE(reach_menu(p, 1));
    ASSERT_NO_FATAL_FAILURE(move_to_item(p, 1, 7));
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Freezem")) << p.screen_dump();
    ASSERT_TRUE(p.wait_until([&] { return p.cell(SPEED_FIRST_ROW, SPEED_COL).bg == blue; }))
        << p.screen_dump();
    for (int i = 0; i < 5; ++i) p.press(Key::Down);
    ASSERT_TRUE(p.wait_until([&] { return p.cell(SPEED_FIRST_ROW + 5, SPEED_COL).bg == blue; }))
        << p.screen_dump();
    EXPECT_EQ(text_at(p, SPEED_FIRST_ROW + 5, SPEED_COL, 4), "Zoom");
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Zoom Wendles")) << p.screen_dump();
    ASSERT_NO_FATAL_FAILURE(reach_menu(p, 7));
    EXPECT_FALSE(has(p, "Freezem")) << "the speed menu's cells came back:\n" << p.screen_dump();
    EXPECT_EQ(text_at(p, 22, 5, 12), "Zoom Wendles");

    // Again it opens on Freezem, whatever the speed; Esc leaves the speed be.
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_until([&] { return p.cell(SPEED_FIRST_ROW, SPEED_COL).bg == blue; }))
        << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_until([&] { return !has(p, "Freezem"); })) << p.screen_dump();
    EXPECT_EQ(text_at(p, 22, 5, 12), "Zoom Wendles");
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(expect_farewell_exit(p));
}

}  // namespace
