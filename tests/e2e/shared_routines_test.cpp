// The routines every screen shares, seen once through the real program: the
// configuration reader, the status panel's directory, result lines and the
// number formatter, and an edit field beside the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

class Shared : public ::testing::Test {
protected:
    Options veltrane(const fs::path& where) const {
        Options o;
        o.program = BIN + "/veltrane";
        o.cwd = where.string();
        o.env = {"COLORTERM=truecolor"};
        return o;
    }
    TempDir dir;
};

TEST_F(Shared, AConfigurationWithTextStuckToItsNumbersKeepsItsColours) {
    // Menu text 30 (yellow on blue), the selected item 79 (white on red).
    const std::string line = "1 30 79 27 78 206 10x\n";
    std::ofstream(dir.path / "kestrel.cfg") << line;
    PtyProgram p(veltrane(dir.path));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    EXPECT_TRUE(p.wait_until([&] { return p.cell(8, 4).bg == rgb(0xAA0000); }, 2000ms))
        << "the highlight of the file, not of the defaults";
    EXPECT_EQ(slurp(dir.path / "kestrel.cfg"), line);
    quit(p);
    EXPECT_EQ(slurp(dir.path / "kestrel.cfg"), line);
}

TEST_F(Shared, TheStatusPanelShowsADirectoryInItsOwnCharacters) {
    fs::path cafe = dir.path / "café";
    fs::create_directory(cafe);
    std::ofstream(cafe / "kestrel.cfg") << colour_config;
    PtyProgram p(veltrane(cafe));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    ASSERT_TRUE(p.wait_for_text("Current Directory")) << p.screen_dump();
    EXPECT_NE(p.row_text(19).find(cafe.string()), std::string::npos) << p.screen_dump();
    quit(p);
}

TEST_F(Shared, ADirectoryTooLongForTheSystemReadsPathToLongToDisplay) {
    // Forty folders of 120 characters: more than getcwd's 4096 bytes.
    std::string name(120, 'n');
    std::string script = "for i in $(seq 40); do mkdir " + name + " && cd -P " + name +
                         " || exit 9; done; printf '" + colour_config + "' > kestrel.cfg; exec " +
                         BIN + "/veltrane";
    Options o = veltrane(dir.path);
    o.program = "/bin/sh";
    o.args = {"-c", script};
    {
        PtyProgram p(o);
        ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
        ASSERT_TRUE(p.wait_for_text("Current Directory")) << p.screen_dump();
        EXPECT_NE(p.row_text(19).find("Path to long to display"), std::string::npos)
            << p.screen_dump();
        quit(p);
    }
    // Deeper than a path the library can name: rm walks it by descriptors.
    std::string remove = "rm -rf '" + (dir.path / name).string() + "'";
    EXPECT_EQ(std::system(remove.c_str()), 0);
}

TEST_F(Shared, NegativeZeroForceReadsZero) {
    std::ofstream(dir.path / "kestrel.cfg") << colour_config;
    PtyProgram p(veltrane(dir.path));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    choose(p, 1, 2);  // Electrostatics/Dynamics: second row, third column
    ASSERT_TRUE(p.wait_for_text("Coulombs Law")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Exit Selection")) << p.screen_dump();
    p.press(Key::Down);
    p.press(Key::Down);
    p.settle(50ms);
    p.press(Key::Enter);  // Force
    ASSERT_TRUE(p.wait_for_text("SOLVE FOR FORCE")) << p.screen_dump();
    // F = k q1 q2 / r²: 0 times -1 is -0 in the machine, 0 on the screen.
    for (const char* value : {"0\r", "-1\r", "1\r"}) {
        p.type(value);
        p.settle(50ms);
    }
    ASSERT_TRUE(p.wait_for_text("Select Option")) << p.screen_dump();
    EXPECT_NE(p.row_text(15).find("Electric Force   : 0.000e+000 N"), std::string::npos)
        << p.screen_dump();
    EXPECT_EQ(p.screen_text().find("-0.000"), std::string::npos) << p.screen_dump();
}

}  // namespace
