// veltrane starting its companion programs for real: circlet beside it, and
// stand-ins for gyrant along PATH, in a pseudo-terminal.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

// veltrane in a directory of its own with the colour configuration; bin/ of
// that directory leads PATH, for stand-ins of programs outside the suite.
class Children : public ConfiguredDir {
protected:
    void SetUp() override {
        ConfiguredDir::SetUp();
        fs::create_directories(bin());
    }
    fs::path work() const { return dir.path; }
    fs::path bin() const { return dir.path / "bin"; }
    void gyrant(const std::string& body, fs::perms mode = fs::perms::owner_all) {
        std::ofstream(bin() / "gyrant") << "#!/bin/sh\n" << body << "\n";
        fs::permissions(bin() / "gyrant", mode);
    }
    Options veltrane() const {
        Options o = in_dir(BIN + "/veltrane");
        o.env = {"PATH=" + bin().string() + ":/usr/bin:/bin"};
        return o;
    }
    static void expect_ours(PtyProgram& p, const char* when) {
        ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << when << ":\n" << p.screen_dump();
        // The redrawn frame may reach the terminal before the modes that follow it.
        p.wait_until([&] { return p.alt_screen() && !p.dec_mode(25); });
        EXPECT_TRUE(p.alt_screen()) << when;
        // The cursor is placed and hidden after the frame's cells.
        EXPECT_TRUE(p.wait_until([&] { return !p.dec_mode(25); }))
            << when << ": the cursor hidden again";
        EXPECT_EQ(p.tty_modes().c_lflag & (ICANON | ECHO | ISIG), tcflag_t{ISIG})
            << when << ": raw, the signal keys kept";
        EXPECT_TRUE(p.running()) << when;
    }
    // The terminal was handed over and has been taken again since `mark`.
    static bool taken_back(PtyProgram& p, size_t mark) {
        return p.wait_until(
            [&] { return p.output().find("\033[?1049h", mark) != std::string::npos; });
    }
};

// Main-menu items from item 1: 7 is two rows down, 15 four rows down and one
// left (the first column wraps to the last).
constexpr int circlet_downs = 2;
constexpr int gyrant_downs = 4, gyrant_across = -1;

TEST_F(Children, RegisterStoredInCircletComesBackToVeltrane) {
    PtyProgram p(veltrane());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    choose(p, circlet_downs);
    ASSERT_TRUE(p.wait_for_text("Select Formula Option")) << p.screen_dump();
    p.press(Key::Up);  // the first item's column wraps to Tallyvox
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Tallyvox * Command List")) << p.screen_dump();
    p.type("e");
    p.settle(50ms);
    p.type("2.5\r");
    p.settle(50ms);
    p.type("4");
    ASSERT_TRUE(p.wait_for_text("#4 = 2.500e+000")) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("Select Formula Option")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(expect_ours(p, "after circlet"));

    std::string handed = slurp(work() / "handoff.dat");
    EXPECT_NE(handed.find("0.000000e+000  0.000000e+000  0.000000e+000  2.500000e+000  "),
              std::string::npos)
        << handed;

    // The next module entry shows it in the panel.
    p.press(Key::Up);
    p.press(Key::Up);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("> PHYSICS - LEVEL 1 <")) << p.screen_dump();
    EXPECT_NE(p.row_text(2).find("#4 = 2.500e+000"), std::string::npos) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    quit(p);
}

TEST_F(Children, ChildGetsTheTerminalAndGivesItBack) {
    // The stand-in shows the modes it got, then waits for a line.
    gyrant("stty -a > modes; echo GYRANT RUNNING; read line; echo \"$line\" > typed");
    PtyProgram p(veltrane());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    bool mouse_before = p.mouse_reporting();

    choose(p, gyrant_downs, gyrant_across);
    ASSERT_TRUE(p.wait_for_text("GYRANT RUNNING")) << p.screen_dump();
    EXPECT_FALSE(p.alt_screen());
    EXPECT_TRUE(p.dec_mode(25)) << "cursor shown";
    EXPECT_FALSE(p.mouse_reporting());
    termios child_modes = p.tty_modes();
    EXPECT_EQ(child_modes.c_lflag & (ICANON | ECHO | ISIG), tcflag_t{ICANON | ECHO | ISIG});
    EXPECT_NE(slurp(work() / "modes").find(" icanon"), std::string::npos);
    p.type("hello\r");
    ASSERT_NO_FATAL_FAILURE(expect_ours(p, "after gyrant"));
    EXPECT_EQ(slurp(work() / "typed"), "hello\n");
    EXPECT_EQ(p.mouse_reporting(), mouse_before);
    // Redrawn whole: the frame, the status panel and the menu on its item.
    EXPECT_NE(p.row_text(1).find("Veltrane V3.72"), std::string::npos) << p.screen_dump();
    // The frame's rows may come in more than one read.
    EXPECT_TRUE(p.wait_for_text("Current Directory")) << p.screen_dump();
    EXPECT_TRUE(p.wait_for_text("Rotational Effects")) << p.screen_dump();

    // Ctrl+C while it runs ends the child only.
    fs::remove(work() / "typed");
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("GYRANT RUNNING")) << p.screen_dump();
    p.settle(50ms);
    p.press_ctrl('c');
    ASSERT_NO_FATAL_FAILURE(expect_ours(p, "after Ctrl+C"));
    EXPECT_FALSE(fs::exists(work() / "typed"));
    quit(p);
    EXPECT_EQ(p.tty_modes().c_lflag & (ICANON | ECHO), p.initial_modes().c_lflag & (ICANON | ECHO));
}

TEST_F(Children, EachWayAChildFailsLeavesVeltraneRunning) {
    struct Case {
        const char* what;
        const char* script;  // null: no gyrant at all
        fs::perms mode;
        const char* report;  // null: none, the menu comes straight back
    } cases[] = {
        {"crashes", "ulimit -c 0; kill -SEGV $$", fs::perms::owner_all, nullptr},
        // A job-control shell that ends without giving the terminal back.
        {"keeps the terminal",
         "exec perl -e 'use POSIX; $SIG{TTOU} = \"IGNORE\"; setpgid(0, 0); "
         "tcsetpgrp(0, getpgrp()) or die'",
         fs::perms::owner_all, nullptr},
        {"missing", nullptr, fs::perms::none, "Gyrant.exe can't be found ?"},
        {"not executable", "exit 0", fs::perms::owner_read, "DOS Error running Gyrant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(bin() / "gyrant");
        if (c.script) gyrant(c.script, c.mode);
        PtyProgram p(veltrane());
        ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
        p.settle(50ms);
        size_t mark = p.output().size();
        choose(p, gyrant_downs, gyrant_across);
        if (c.report) {
            ASSERT_TRUE(p.wait_for_text(c.report)) << p.screen_dump();
            p.type("x");
        } else {
            EXPECT_TRUE(taken_back(p, mark)) << p.screen_dump();
        }
        ASSERT_NO_FATAL_FAILURE(expect_ours(p, c.what));
        quit(p);
    }
}

// The DOS shell of veltrane's utility menu and of tabulon, twice each, from
// a terminal whose normal screen already holds a line: each time the shell
// opens on the terminal's normal screen, cleared, with what the program left
// on its screen at the top (veltrane's banner and hint, nothing of tabulon's),
// and the program takes the terminal back afterwards.
TEST_F(Children, ShellOpensOnAClearedScreenUnderItsBanner) {
    std::ofstream(bin() / "shell") << "#!/bin/sh\necho SHELL HERE\nread line\n";
    fs::permissions(bin() / "shell", fs::perms::owner_all);
    const std::string banner = "-- Type EXIT to return to Veltrane --";
    const std::string hint = "Return to same directory before EXITing DOS.";
    const struct {
        const char* program;
        const char* menu;              // shown on the program's menu
        int downs;                     // from the menu's first item to its shell item
        std::vector<std::string> top;  // the rows above the shell's line
    } cases[] = {{"veltrane", "UTILITY MENU", 4, {banner, hint}},
                 {"tabulon", "Shell to Dos", 10, {}}};
    auto trimmed = [](std::string row) { return row.erase(row.find_last_not_of(' ') + 1); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Options o = veltrane();
        o.args = {"-c", "echo EARLIER LINE; exec " + BIN + "/" + c.program};
        o.program = "/bin/sh";
        o.env.push_back("SHELL=" + (bin() / "shell").string());
        PtyProgram p(o);
        if (std::string(c.program) == "veltrane") {
            ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
            choose(p, 3, 1);  // Utility
        }
        ASSERT_TRUE(p.wait_for_text(c.menu)) << p.screen_dump();
        p.settle(50ms);
        for (int i = 0; i < c.downs; ++i) p.press(Key::Down);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run == 1 ? "first shell" : "second shell");
            p.settle(50ms);
            p.press(Key::Enter);
            ASSERT_TRUE(p.wait_for_text("SHELL HERE")) << p.screen_dump();
            EXPECT_FALSE(p.alt_screen());
            for (size_t row = 0; row < c.top.size(); ++row)
                EXPECT_EQ(trimmed(p.row_text(static_cast<int>(row))), c.top[row])
                    << p.screen_dump();
            EXPECT_EQ(trimmed(p.row_text(static_cast<int>(c.top.size()))), "SHELL HERE")
                << p.screen_dump();
            std::string screen = p.screen_text();
            EXPECT_EQ(screen.find("EARLIER LINE"), std::string::npos) << p.screen_dump();
            EXPECT_EQ(screen.find("SHELL HERE"), screen.rfind("SHELL HERE")) << p.screen_dump();
            p.type("\r");
            ASSERT_TRUE(p.wait_until([&] { return p.alt_screen(); })) << p.screen_dump();
            ASSERT_TRUE(p.wait_for_text(c.menu)) << p.screen_dump();
        }
        p.press(Key::Escape);
        if (std::string(c.program) == "veltrane") {
            ASSERT_NO_FATAL_FAILURE(quit(p));
        } else {
            ASSERT_TRUE(p.wait_for_text("Press any key to exit Tabulon")) << p.screen_dump();
            p.press(Key::Enter);
            auto status = p.wait_exit();
            ASSERT_TRUE(status.has_value()) << p.screen_dump();
            EXPECT_EQ(status->shell_code(), 0);
        }
    }
}

// A colour chosen in tabulon shows in veltrane as soon as tabulon returns,
// and a colour chosen in veltrane afterwards keeps it in the file.
TEST_F(Children, AColourChosenInTabulonStandsInVeltrane) {
    // As the terminal shows colours 14 and 4, whatever its palette.
    auto yellowish = [](Rgb c) { return c.r > c.b + 40 && c.g > c.b + 40; };
    auto reddish = [](Rgb c) { return c.r > c.g + 80 && c.r > c.b + 80; };
    PtyProgram p(veltrane());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    EXPECT_TRUE(yellowish(p.cell(8, 28).fg)) << "item 2 in the text colour: " << p.cell(8, 28).fg;

    choose(p, 4, 1);  // Tabulon
    ASSERT_TRUE(p.wait_for_text("Tabulon - Version 3.4 -")) << p.screen_dump();
    p.settle(50ms);
    for (int i = 0; i < 8; ++i) p.press(Key::Down);
    p.press(Key::Enter);  // Change colors
    ASSERT_TRUE(p.wait_for_text("Menu Colors")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);  // Menu text color
    ASSERT_TRUE(p.wait_for_text("Select Color")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Down);  // Red, under Blue
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Menu Colors")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Up);  // Return to main menu
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Kestrel.cfg updated.")) << p.screen_dump();
    EXPECT_EQ(slurp(work() / "kestrel.cfg"), "1 4 48 3 12 132 10 \n");
    p.settle(50ms);
    p.press(Key::Escape);  // out of tabulon
    ASSERT_TRUE(p.wait_for_text("Press any key to exit Tabulon")) << p.screen_dump();
    p.type("x");

    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    EXPECT_TRUE(p.wait_until([&] { return reddish(p.cell(8, 28).fg); }))
        << "item 2 in tabulon's text colour at once:\n"
        << p.screen_dump();

    // Utility, above Tabulon; Change Colors.
    p.press(Key::Up);
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("UTILITY MENU")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Up);  // the last item, Change Colors
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Menu Colors")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Down);
    p.press(Key::Down);
    p.press(Key::Enter);  // Menu Box color
    ASSERT_TRUE(p.wait_for_text("Select Color")) << p.screen_dump();
    p.settle(50ms);
    for (Key k : {Key::Down, Key::Down, Key::Right, Key::Right}) p.press(k);
    p.press(Key::Enter);  // Bright Green
    ASSERT_TRUE(p.wait_for_text("Menu Colors")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Escape);  // ends the editing
    ASSERT_TRUE(p.wait_for_text("Kestrel.cfg updated.")) << p.screen_dump();
    EXPECT_EQ(slurp(work() / "kestrel.cfg"), "1 4 48 10 12 132 10 \n");
    p.settle(50ms);
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    quit(p);
}

}  // namespace
