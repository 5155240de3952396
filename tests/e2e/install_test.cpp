// The suite installed as a packager installs it, into a prefix of the test's
// own: every file where it belongs, and the installed veltrane finding its
// fonts and a companion program from there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "pty_harness.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

constexpr const char* SIXEL_TERMINAL = "\033[?62;4c";
const char* const PROGRAMS[] = {"veltrane", "circlet", "tabulon", "formulex", "curvix", "wendle"};

// cmake --install of the build tree; its output goes to a log in the prefix's
// parent, shown when it fails.
int install(const fs::path& prefix, const fs::path& log) {
    std::vector<std::string> args = {E2E_CMAKE, "--install", E2E_BUILD_DIR, "--prefix",
                                     prefix.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class Installed : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work());
        int status = install(prefix(), dir.path / "install.log");
        ASSERT_EQ(status, 0) << slurp(dir.path / "install.log");
    }
    fs::path prefix() const { return dir.path / "prefix"; }
    fs::path work() const { return dir.path / "work"; }
    TempDir dir;
};

TEST_F(Installed, EveryFileIsWhereItBelongs) {
    const fs::path p = prefix();
    for (const char* name : PROGRAMS) {
        fs::path program = p / "bin" / name;
        EXPECT_TRUE(fs::is_regular_file(program)) << program;
        EXPECT_TRUE((fs::status(program).permissions() & fs::perms::others_exec) != fs::perms::none)
            << program;
        fs::path page = p / "share/man/man1" / (std::string(name) + ".1");
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
        std::string text = slurp(page);
        for (const char* section : {".SH NAME", ".SH KEYS", ".SH FILES", ".SH ENVIRONMENT",
                                    ".SH TERMINAL", ".SH EXIT STATUS"})
            EXPECT_NE(text.find(section), std::string::npos) << page << ": " << section;
    }
    for (const char* font : {"TMSRMN.FON", "ROMAN.FON", "NOTICE"})
        EXPECT_TRUE(fs::is_regular_file(p / "share/veltrane/fonts" / font)) << font;
    for (const char* doc : {"README.md", "docs/architecture.md", "NOTICE.fonts"})
        EXPECT_TRUE(fs::is_regular_file(p / "share/doc/veltrane" / doc)) << doc;
    // Nothing of the tests is installed.
    EXPECT_FALSE(fs::exists(p / "bin/pc_probe"));
    EXPECT_FALSE(fs::exists(p / "bin/bench_figures"));
}

// The targets of a Markdown text's links to files: "[text](target)", without
// web addresses and anchors.
std::vector<std::string> linked_files(const std::string& text) {
    std::vector<std::string> targets;
    for (size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
        size_t end = text.find(')', at + 2);
        if (end == std::string::npos) break;
        std::string target = text.substr(at + 2, end - at - 2);
        target = target.substr(0, target.find('#'));
        if (target.empty() || target.find("://") != std::string::npos) continue;
        targets.push_back(target);
    }
    return targets;
}

// The documents' links lead to files both in the source tree and where they
// are installed.
TEST_F(Installed, DocumentLinksLeadToFiles) {
    const fs::path source = E2E_SOURCE_DIR;
    const fs::path doc = prefix() / "share/doc/veltrane";
    int links = 0;
    for (const fs::path& tree : {source, doc}) {
        for (const char* name : {"README.md", "docs/architecture.md"}) {
            const fs::path file = tree / name;
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            for (const std::string& target : linked_files(slurp(file))) {
                ++links;
                EXPECT_TRUE(fs::is_regular_file(file.parent_path() / target))
                    << file << " links to " << target;
            }
        }
    }
    EXPECT_GE(links, 2) << "the README links to docs/architecture.md in both trees";
}

TEST_F(Installed, VeltraneFindsItsFontsAndStartsTabulonFromThePrefix) {
    Options o;
    o.program = (prefix() / "bin/veltrane").string();
    o.cwd = work().string();  // no fonts here, and no programs along PATH
    o.env = {"PATH=/usr/bin:/bin"};
    o.device_attributes = SIXEL_TERMINAL;
    PtyProgram p(o);
    // The graphics title, drawn in the installed fonts.
    ASSERT_TRUE(
        p.wait_until([&] { return p.output().find("\033P0;1;0q") != std::string::npos; }, 5000ms))
        << "no graphics title; the screen shows:\n"
        << p.screen_dump();
    EXPECT_EQ(p.screen_text().find("files not found"), std::string::npos) << p.screen_dump();
    p.settle(100ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();

    choose(p, 4, 1);  // item 14, Tabulon: four rows down, one column right
    ASSERT_TRUE(p.wait_for_text("Quit", 5000ms)) << p.screen_dump();
    EXPECT_EQ(p.screen_text().find("can't be found"), std::string::npos) << p.screen_dump();
    EXPECT_EQ(p.screen_text().find("MAIN MENU"), std::string::npos) << p.screen_dump();
    p.settle(100ms);
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("Press any key to exit Tabulon")) << p.screen_dump();
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    p.settle(50ms);
    quit(p);
}

}  // namespace
