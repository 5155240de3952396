// The register bank through the real programs: an overflowed result never
// reaches it, so the bank travels whole to circlet and back and through the
// register file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

const char* const refusal = "Domain or Overflow Error - Number not stored";

// Main-menu items run row by row in three columns from item 1, where the
// highlight is on entering each of the steps below.
class Registers : public ConfiguredDir {
protected:
    Options veltrane() const { return in_dir(BIN + "/veltrane"); }
    static void back_to_item_one(PtyProgram& p, int ups, int lefts = 0) {
        ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
        for (int i = 0; i < ups; ++i) p.press(Key::Up);
        for (int i = 0; i < lefts; ++i) p.press(Key::Left);
        p.settle(50ms);
    }
    static std::string reg(int n) {
        return std::string("#") + std::to_string(n) + " = " + std::to_string(n) + ".500e+000";
    }
    // Tallyvox from the main menu: register n takes n + 0.5, for every n.
    static void fill_registers(PtyProgram& p) {
        choose(p, 4);  // Tallyvox
        ASSERT_TRUE(p.wait_for_text("Command List")) << p.screen_dump();
        for (int n = 1; n <= 9; ++n) {
            p.type("e");
            p.settle(50ms);
            p.type(std::to_string(n) + ".5\r");
            ASSERT_TRUE(p.wait_for_text("Pick")) << p.screen_dump();
            p.type(std::to_string(n));
            ASSERT_TRUE(p.wait_for_text(reg(n))) << p.screen_dump();
        }
    }
    // Newton's second law with F = 1e200 kg x 1e200 m/s², saved to register 1.
    static void save_overflowed_force(PtyProgram& p) {
        choose(p, 0);  // Physics - Level 1
        ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
        p.settle(50ms);
        p.press(Key::Enter);  // Newtons Second Law
        ASSERT_TRUE(p.wait_for_text("Variable to Solve")) << p.screen_dump();
        p.press(Key::Enter);  // Force
        ASSERT_TRUE(p.wait_for_text("SOLVE FOR FORCE")) << p.screen_dump();
        p.type("1e200\r");
        p.settle(50ms);
        p.type("1e200\r");
        ASSERT_TRUE(p.wait_for_text("Select Option")) << p.screen_dump();
        EXPECT_NE(p.row_text(14).find("Force        : inf Newtons"), std::string::npos)
            << p.screen_dump();
        p.type("s");
        ASSERT_TRUE(p.wait_for_text("Register Number for save")) << p.screen_dump();
        p.type("1\r");
        ASSERT_TRUE(p.wait_for_text(refusal)) << p.screen_dump();
        EXPECT_NE(p.row_text(1).find(reg(1)), std::string::npos) << p.screen_dump();
        p.press(Key::Enter);  // the box
        p.settle(50ms);
        EXPECT_EQ(p.screen_text().find(refusal), std::string::npos) << p.screen_dump();
        EXPECT_EQ(p.screen_text().find("Number stored"), std::string::npos) << p.screen_dump();
        p.type("x");
        ASSERT_TRUE(p.wait_for_text("Newtons Second Law")) << p.screen_dump();
        p.settle(50ms);
        p.press(Key::Escape);  // the module menu's Esc: back to the main menu
    }
    static void expect_panel_whole(PtyProgram& p) {
        for (int n = 1; n <= 9; ++n)
            EXPECT_NE(p.row_text(1 + (n - 1) / 3).find(reg(n)), std::string::npos)
                << "register " << n << ":\n"
                << p.screen_dump();
    }
    static std::vector<double> numbers_in(const std::string& text) {
        std::istringstream in(text);
        std::vector<double> v;
        std::string field;
        while (in >> field) v.push_back(std::strtod(field.c_str(), nullptr));
        return v;
    }
};

TEST_F(Registers, AnOverflowedResultNeverCostsTheBankItsTripToCirclet) {
    PtyProgram p(veltrane());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    ASSERT_NO_FATAL_FAILURE(fill_registers(p));
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 4));
    ASSERT_NO_FATAL_FAILURE(save_overflowed_force(p));
    ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 0));

    choose(p, 2);  // Electronics Technology: circlet
    ASSERT_TRUE(p.wait_for_text("Select Formula Option")) << p.screen_dump();
    // circlet took the whole bank; nothing waits for an error.
    EXPECT_EQ(p.screen_text().find("HANDOFF"), std::string::npos) << p.screen_dump();
    expect_panel_whole(p);
    p.settle(50ms);
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    std::vector<double> handed = numbers_in(slurp(dir.path / "handoff.dat"));
    ASSERT_EQ(handed.size(), 9u);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(handed[n - 1], n + 0.5) << "register " << n;

    // Back in veltrane: the next module's panel shows all nine.
    ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 2));
    choose(p, 0);
    ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
    expect_panel_whole(p);
    p.settle(50ms);
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    quit(p);
}

TEST_F(Registers, WriteRegistersThenReadRegistersGivesTheBankBack) {
    PtyProgram p(veltrane());
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    ASSERT_NO_FATAL_FAILURE(fill_registers(p));
    // An overflowing X cannot go into a register either.
    p.type("1e999\r");
    ASSERT_TRUE(p.wait_for_text("inf")) << p.screen_dump();
    p.press_alt('s');
    ASSERT_TRUE(p.wait_for_text("Pick")) << p.screen_dump();
    p.type("2");
    ASSERT_TRUE(p.wait_for_text(refusal)) << p.screen_dump();
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text(reg(2))) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 4));

    choose(p, 3, 1);  // Utility
    ASSERT_TRUE(p.wait_for_text("UTILITY MENU")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);  // Write Registers
    ASSERT_TRUE(p.wait_for_text("Registers saved to 'veltrane.reg'.")) << p.screen_dump();
    std::vector<double> saved = numbers_in(slurp(dir.path / "veltrane.reg"));
    ASSERT_EQ(saved.size(), 9u);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(saved[n - 1], n + 0.5) << "register " << n;
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 3, 1));

    // Tallyvox clears the bank; Read Registers brings back every register.
    choose(p, 4);
    ASSERT_TRUE(p.wait_for_text("Command List")) << p.screen_dump();
    p.press_alt('c');
    ASSERT_TRUE(p.wait_for_text("#9 = 0.000e+000")) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 4));
    choose(p, 3, 1);
    ASSERT_TRUE(p.wait_for_text("UTILITY MENU")) << p.screen_dump();
    p.press(Key::Down);
    p.settle(50ms);
    p.press(Key::Enter);  // Read Registers
    ASSERT_TRUE(p.wait_for_text("Registers retrieved sucessfully.")) << p.screen_dump();
    for (int n = 1; n <= 9; ++n)
        EXPECT_NE(
            p.row_text(5 + n).find("#" + std::to_string(n) + "  " + std::to_string(n) + ".50e+000"),
            std::string::npos)
            << "register " << n << ":\n"
            << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    quit(p);
}

// Hand-over files that do not hold the whole bank (a damaged or foreign
// file, a cut one): each is refused whole.
const char* const damaged_handoffs[] = {
    "9 8 7 6 5 4 3 2 1e999",
    "9 8 7 6 5 4 3 2 nan",
    "9 8 7 6 5 4 3 2",
};

TEST_F(Registers, CircletStartsWithNoneOfADamagedHandOverFile) {
    for (const char* content : damaged_handoffs) {
        SCOPED_TRACE(content);
        std::ofstream(dir.path / "handoff.dat", std::ios::trunc) << content;
        PtyProgram p(in_dir(BIN + "/circlet"));
        ASSERT_TRUE(p.wait_for_text("Error opening HANDOFF.DAT")) << p.screen_dump();
        p.press(Key::Enter);
        ASSERT_TRUE(p.wait_for_text("The Selections with *")) << p.screen_dump();
        p.settle(50ms);
        for (int n = 1; n <= 9; ++n) {
            // Appended, not inserted: GCC 12 at -O3 takes an insert for an
            // overlapping copy (-Wrestrict).
            std::string shown = "#";
            shown += std::to_string(n) + " = 0.000e+000";
            EXPECT_NE(p.row_text(1 + (n - 1) / 3).find(shown), std::string::npos)
                << p.screen_dump();
        }
        p.press(Key::Escape);
        auto status = p.wait_exit();
        ASSERT_TRUE(status.has_value()) << p.screen_dump();
        // Its own bank goes back, not the file's half.
        EXPECT_EQ(numbers_in(slurp(dir.path / "handoff.dat")), std::vector<double>(9, 0.0));
    }
}

// veltrane copied beside a stand-in for circlet that leaves a damaged file.
TEST_F(Registers, VeltraneKeepsItsBankWhenADamagedFileComesBack) {
    fs::path suite = dir.path / "suite";
    fs::create_directories(suite);
    fs::copy_file(BIN + "/veltrane", suite / "veltrane");
    for (const char* content : damaged_handoffs) {
        SCOPED_TRACE(content);
        std::ofstream(suite / "circlet", std::ios::trunc)
            << "#!/bin/sh\nprintf '%s' '" << content << "' > handoff.dat\n";
        fs::permissions(suite / "circlet", fs::perms::owner_all);
        Options o = in_dir((suite / "veltrane").string());
        PtyProgram p(o);
        ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
        ASSERT_NO_FATAL_FAILURE(fill_registers(p));
        p.press(Key::Escape);
        ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 4));
        choose(p, 2);  // Electronics Technology: the stand-in
        ASSERT_TRUE(p.wait_for_text("Error opening HANDOFF.DAT")) << p.screen_dump();
        p.press(Key::Enter);
        ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
        ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 2));
        choose(p, 0);
        ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
        expect_panel_whole(p);
        p.settle(50ms);
        p.press(Key::Escape);
        ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
        quit(p);
    }
}

// Write Registers as the user set the file up: the bits of a file written
// over, the umask for a new one, a link to a shared file that stays a link.
TEST_F(Registers, WriteRegistersKeepsWhatTheUserSetOnTheFile) {
    fs::path reg = dir.path / "veltrane.reg";
    fs::path shared = dir.path / "shared";
    fs::create_directories(shared);
    struct Case {
        const char* what;
        mode_t umask;
        std::function<void()> set_up;
        fs::path written;  // where the registers must land
        unsigned mode;
    };
    const Case cases[] = {
        {"a private file", 022,
         [&] {
             std::ofstream(reg) << "old";
             fs::permissions(reg, fs::perms::owner_read | fs::perms::owner_write);
         },
         reg, 0600},
        {"a new file under umask 002", 002, [] {}, reg, 0664},
        {"a link to a shared file", 022,
         [&] {
             std::ofstream(shared / "veltrane.reg") << "old";
             fs::permissions(shared / "veltrane.reg", fs::perms(0660));
             fs::create_symlink("shared/veltrane.reg", reg);
         },
         shared / "veltrane.reg", 0660},
        {"a link to a file not made yet", 022,
         [&] { fs::create_symlink("shared/veltrane.reg", reg); }, shared / "veltrane.reg", 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(reg);
        fs::remove(shared / "veltrane.reg");
        c.set_up();
        bool was_link = fs::is_symlink(reg);
        mode_t old_mask = umask(c.umask);
        PtyProgram p(veltrane());
        umask(old_mask);
        ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
        ASSERT_NO_FATAL_FAILURE(fill_registers(p));
        p.press(Key::Escape);
        ASSERT_NO_FATAL_FAILURE(back_to_item_one(p, 4));
        choose(p, 3, 1);  // Utility
        ASSERT_TRUE(p.wait_for_text("UTILITY MENU")) << p.screen_dump();
        p.settle(50ms);
        p.press(Key::Enter);  // Write Registers
        ASSERT_TRUE(p.wait_for_text("Registers saved to 'veltrane.reg'.")) << p.screen_dump();
        p.press(Key::Escape);
        ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
        quit(p);
        EXPECT_EQ(fs::is_symlink(reg), was_link);
        std::vector<double> saved = numbers_in(slurp(c.written));
        ASSERT_EQ(saved.size(), 9u);
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(saved[n - 1], n + 0.5) << "register " << n;
        EXPECT_EQ(static_cast<unsigned>(fs::status(c.written).permissions()), c.mode);
    }
}

}  // namespace
