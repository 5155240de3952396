// veltrane as a student meets it: in a pseudo-terminal of 80 x 25, driven by
// keys and the mouse, from the main menu into a formula screen, Tallyvox and
// back out through the quit question.
#include <gtest/gtest.h>
#include <termios.h>

#include <fstream>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;
const Rgb cyan = rgb(0x00AAAA);  // the highlight's background in the colour scheme

class Veltrane : public ConfiguredDir {
protected:
    Options options() const {
        Options o = in_dir(BIN + "/veltrane");
        o.env = {"COLORTERM=truecolor"};
        return o;
    }
    static bool highlighted(PtyProgram& p, int row, int col) {
        return p.wait_until([&] { return p.cell(row, col).bg == cyan; }, 2000ms);
    }
};

TEST_F(Veltrane, MainMenuByKeysAndMouseThenQuit) {
    PtyProgram p(options());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    EXPECT_NE(p.row_text(1).find("≡ Veltrane V3.72ß ≡"), std::string::npos);
    // The menu's row may come in an earlier read than the rest of the frame.
    EXPECT_TRUE(p.wait_until([&] { return p.row_text(19).find("SDR: 3") != std::string::npos; }))
        << p.screen_dump();
    ASSERT_TRUE(highlighted(p, 8, 4)) << p.screen_dump();

    p.press(Key::Right);  // Physics - Level 2
    EXPECT_TRUE(highlighted(p, 8, 28));
    p.press(Key::Down);  // Formula-Constant List
    EXPECT_TRUE(highlighted(p, 9, 28));

    // The pointer moved six columns right is 48 mickeys: one item right.
    ASSERT_TRUE(p.mouse_reporting());
    p.mouse_move(12, 10);
    p.settle(50ms);
    p.mouse_move(12, 16);
    EXPECT_TRUE(highlighted(p, 9, 52)) << p.screen_dump();

    ASSERT_NO_FATAL_FAILURE(quit(p));
    EXPECT_FALSE(p.alt_screen());
    EXPECT_NE(p.screen_text().find("Exit from ≡ VELTRANE (tm) ≡"), std::string::npos)
        << p.screen_dump();
    termios modes = p.tty_modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
}

TEST_F(Veltrane, NewtonsLawSolvedSavedAndShownOnThePanel) {
    PtyProgram p(options());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    p.press(Key::Enter);  // Physics - Level 1
    ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);  // Newton's second law
    ASSERT_TRUE(p.wait_for_text("Variable to Solve")) << p.screen_dump();
    p.press(Key::Enter);  // Force
    ASSERT_TRUE(p.wait_for_text("SOLVE FOR FORCE")) << p.screen_dump();
    p.type("2\r");
    p.settle(50ms);
    p.type("3\r");
    ASSERT_TRUE(p.wait_for_text("Select Option")) << p.screen_dump();
    EXPECT_EQ(p.cell(14, 9).text, " ");
    EXPECT_EQ(p.cell(14, 10).text, "F");
    EXPECT_NE(p.row_text(14).find("Force        : 6.000 Newtons"), std::string::npos);
    p.type("s");
    ASSERT_TRUE(p.wait_for_text("Register Number for save")) << p.screen_dump();
    p.type("9\r");
    ASSERT_TRUE(p.wait_for_text("#9 = 6.000e+000")) << p.screen_dump();
    EXPECT_NE(p.row_text(3).find("#9 = 6.000e+000"), std::string::npos);
}

// A terminal's answers that nobody asked for here (a colour, a status
// string) arrive while a field waits for a number: nothing is typed into it.
TEST_F(Veltrane, TheTerminalsOwnStringsAreNotTypedIntoAField) {
    PtyProgram p(options());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    p.press(Key::Enter);  // Physics - Level 1
    ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);  // Newton's second law
    ASSERT_TRUE(p.wait_for_text("Variable to Solve")) << p.screen_dump();
    p.press(Key::Enter);  // Force
    ASSERT_TRUE(p.wait_for_text("SOLVE FOR FORCE")) << p.screen_dump();
    p.settle(50ms);
    const std::string mass_row = p.row_text(10);
    ASSERT_NE(mass_row.find("Enter Mass    (Kilograms):"), std::string::npos) << p.screen_dump();
    p.type("\033]11;rgb:0000/0000/0000\a");
    p.type("\033P1$r0m\033\\");
    p.type("\033^private\033\\\033Xstart\033\\\033_12\033\\");
    p.settle(200ms);
    EXPECT_EQ(p.row_text(10), mass_row) << p.screen_dump();
    p.type("2\r");
    p.settle(50ms);
    p.type("3\r");
    ASSERT_TRUE(p.wait_for_text("Select Option")) << p.screen_dump();
    EXPECT_NE(p.row_text(14).find("Force        : 6.000 Newtons"), std::string::npos)
        << p.screen_dump();
}

TEST_F(Veltrane, TallyvoxResultReachesTheNextModulesPanel) {
    PtyProgram p(options());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    choose(p, 4);  // Tallyvox, fifth row
    ASSERT_TRUE(p.wait_for_text("Command List")) << p.screen_dump();
    p.type("2\r");
    p.settle(50ms);
    p.press(Key::F6);  // x^y asks for Y
    p.settle(50ms);
    p.type("10\r");
    ASSERT_TRUE(p.wait_for_text("1.024000e+003")) << p.screen_dump();
    p.press_alt('s');  // store X in a register
    ASSERT_TRUE(p.wait_for_text("Pick")) << p.screen_dump();
    p.type("5");
    ASSERT_TRUE(p.wait_for_text("#5 = 1.024e+003")) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    for (int i = 0; i < 4; ++i) p.press(Key::Up);  // back to Physics - Level 1
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
    EXPECT_NE(p.row_text(2).find("#5 = 1.024e+003"), std::string::npos) << p.screen_dump();
}

// The matrix screens in the program itself: a tiny first pivot and entries of
// very different sizes keep their exact answers, every digit inside the frames.
TEST_F(Veltrane, MatrixScreensExactForWhatWasTyped) {
    PtyProgram p(options());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    choose(p, 2, 1);  // Math Functions
    ASSERT_TRUE(p.wait_for_text("Math Functions")) << p.screen_dump();
    auto enter = [&](std::initializer_list<const char*> values) {
        for (const char* v : values) {
            p.type(std::string(v) + "\r");
            p.settle(30ms);
        }
        ASSERT_TRUE(p.wait_for_text("Press 'y'")) << p.screen_dump();
    };
    auto row_has = [&](int row, const std::string& text) {
        return p.row_text(row).find(text) != std::string::npos;
    };

    for (int i = 0; i < 3; ++i) p.press(Key::Down);
    p.press(Key::Right);  // 2 Dim Square or Aug. Matrix
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Solution of a 2 X 3 Augmented matrix")) << p.screen_dump();
    ASSERT_NO_FATAL_FAILURE(enter({"1e-16", "1", "1", "1", "1", "2"}));
    EXPECT_TRUE(row_has(15, "A11 = 1.0000")) << p.screen_dump();
    EXPECT_TRUE(row_has(18, "-1.000      1.000")) << p.screen_dump();
    EXPECT_TRUE(row_has(20, "Determinant is : -1.000")) << p.screen_dump();

    p.type("y");
    ASSERT_TRUE(p.wait_until([&] { return !row_has(23, "Press 'y'"); })) << p.screen_dump();
    ASSERT_NO_FATAL_FAILURE(enter({"1e12", "1", "1", "0", "1", "0"}));
    EXPECT_TRUE(row_has(19, "1.000       -1.00e+012│")) << p.screen_dump();
    EXPECT_TRUE(row_has(20, "Determinant is : -1.000")) << p.screen_dump();
    EXPECT_FALSE(row_has(16, "infinite")) << p.screen_dump();

    p.type("n");
    ASSERT_TRUE(p.wait_until([&] { return row_has(11, "3 Dim Square or Aug. Matrix"); }))
        << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Left);
    p.press(Key::Down);  // 3 Dim Square or Aug. Matrix
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Solution of a 3 X 4 matrix")) << p.screen_dump();
    ASSERT_NO_FATAL_FAILURE(
        enter({"1e-16", "1", "0", "1", "1", "1", "0", "2", "0", "0", "1", "3"}));
    EXPECT_TRUE(row_has(13, "1.00   1e+016 0.00   1.0e+016│")) << p.screen_dump();
    EXPECT_TRUE(row_has(13, "1.00   0.00   0.00   1.00    │")) << p.screen_dump();
    EXPECT_TRUE(row_has(18, "-1.00   1.00    0.00")) << p.screen_dump();
    EXPECT_TRUE(row_has(19, "Determinant is :-1.000")) << p.screen_dump();
}

// Whatever cell size the terminal claims, the title comes promptly, drawn
// with the default 8 x 16 cell (640 x 350 pixel for pixel), and the main
// menu after it.
struct HostileCell {
    const char* name;
    std::string answer;           // to the cell-size query
    int cell_width, cell_height;  // the window's pixels, as the pty reports them
};

void PrintTo(const HostileCell& c, std::ostream* out) { *out << c.name; }

class HostileCellSize : public Veltrane, public testing::WithParamInterface<HostileCell> {};

TEST_P(HostileCellSize, TheMainMenuComesPromptlyWithTheDefaultCell) {
    const HostileCell& c = GetParam();
    Options o = options();
    o.device_attributes = "\033[?62;4c";
    o.cell_size_answer = c.answer;
    o.cell_width = c.cell_width;
    o.cell_height = c.cell_height;
    auto t0 = Clock::now();
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_until([&] { return p.output().find("\033P0;1;0q") != std::string::npos; }))
        << "no title picture:\n"
        << p.screen_dump();
    const std::string& out = p.output();
    size_t image = out.find("\033P0;1;0q");
    // 640 x 350 on the default 8 x 16 cells: padded to 22 rows of them.
    EXPECT_EQ(out.substr(image + 8, out.find('#', image) - image - 8), "\"1;1;640;352");
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    EXPECT_LT(elapsed_ms(t0), 3000);
    ASSERT_NO_FATAL_FAILURE(quit(p));
}

TEST_F(Veltrane, APlausibleCellSizeAnswerIsTaken) {
    // 10 x 20 cells: 24 rows hold the VGA title's 480 pixel rows.
    Options o = options();
    o.device_attributes = "\033[?62;4c";
    o.cell_size_answer = "\033[6;20;10t";
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_until([&] { return p.output().find("\033P0;1;0q") != std::string::npos; }))
        << p.screen_dump();
    const std::string& out = p.output();
    size_t image = out.find("\033P0;1;0q");
    EXPECT_EQ(out.substr(image + 8, out.find('#', image) - image - 8), "\"1;1;640;480");
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    ASSERT_NO_FATAL_FAILURE(quit(p));
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileCellSize,
                         testing::Values(HostileCell{"Zero", "\033[6;0;0t", 0, 0},
                                         HostileCell{"One", "\033[6;1;1t", 0, 0},
                                         HostileCell{"TwoThousand", "\033[6;2000;2000t", 0, 0},
                                         HostileCell{"OneByThirtyMillion", "\033[6;1;30000000t", 0,
                                                     0},
                                         HostileCell{"Window65535Pixels", "", 819, 2621}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
