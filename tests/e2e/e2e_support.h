// What the end-to-end tests share besides the harness: a folder of their own
// for each program run, reading back the files a program wrote, and the way
// in to veltrane's main menu and out through its quit question.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pty_harness.h"

namespace e2e {

struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "e2e_run_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text without the terminal's answers to a device-attributes query
// ("^[[?1;2c") that the tty echoed: they show where a program ended before
// its start-up query was answered and so gave the terminal back with the
// answer still on its way.
inline std::string without_echoed_answers(std::string text) {
    const std::string start = "^[[?";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        size_t end = text.find_first_not_of("0123456789;", at + start.size());
        if (end != std::string::npos && text[end] == 'c')
            text.erase(at, end + 1 - at);
        else
            at += start.size();
    }
    return text;
}

// The colour configuration (kestrel.cfg) the tests give a program: the
// scheme whose colours they look for on the screen.
inline constexpr const char* colour_config = "1 14 48 3 12 132 10 \n";

// A test whose programs run in a folder of its own that holds the colour
// configuration.
class ConfiguredDir : public testing::Test {
protected:
    void SetUp() override { std::ofstream(dir.path / "kestrel.cfg") << colour_config; }
    // The program at `path`, run in the folder.
    Options in_dir(const std::string& path) const {
        Options o;
        o.program = path;
        o.cwd = dir.path.string();
        return o;
    }
    TempDir dir;
};

// Past veltrane's title and start-up notices, each of which waits for a key.
inline void reach_main_menu(PtyProgram& p) {
    using namespace std::chrono_literals;
    for (int tries = 0; tries < 5; ++tries) {
        if (p.wait_for_text("MAIN MENU", 1500ms)) return;
        p.press(Key::Enter);
    }
    FAIL() << "no main menu; the screen shows:\n" << p.screen_dump();
}

// From the main menu's item 1 to the item `downs` rows down and `across`
// columns right (left when negative), then Enter.
inline void choose(PtyProgram& p, int downs, int across = 0) {
    using namespace std::chrono_literals;
    for (int i = 0; i < downs; ++i) p.press(Key::Down);
    for (int i = 0; i < across; ++i) p.press(Key::Right);
    for (int i = 0; i > across; --i) p.press(Key::Left);
    p.settle(50ms);
    p.press(Key::Enter);
}

// Esc on veltrane's main menu and yes to the quit question: it ends with 0.
inline void quit(PtyProgram& p) {
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("Do you really want to quit")) << p.screen_dump();
    p.type("y");
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
}

}  // namespace e2e
