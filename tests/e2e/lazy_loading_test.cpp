// The sound, printing and character-art libraries are not part of a
// program's start: they are loaded when a tune, a print-out or a picture
// first needs them, and the tune, the print-out and the picture still work
// then.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

// Whether a shared library whose file name starts with `name` is mapped into
// the process.
bool loaded(pid_t pid, const std::string& name) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/" + name) != std::string::npos) return true;
    return false;
}

class LazyLoading : public testing::Test {
protected:
    void SetUp() override { std::ofstream(dir.path / "kestrel.cfg") << "1 14 48 3 12 132 10 \n"; }
    Options program(const char* name) const {
        Options o;
        o.program = BIN + "/" + name;
        o.cwd = dir.path.string();
        // No print server and no sound server of the machine's are used.
        o.env = {"CUPS_SERVER=" + (dir.path / "no-cupsd.sock").string(), "SDL_AUDIODRIVER=dummy"};
        return o;
    }
    TempDir dir;
};

TEST_F(LazyLoading, CharacterArtLibraryComesWithTheFirstPicture) {
    PtyProgram p(program("tabulon"));
    ASSERT_TRUE(p.wait_for_text("Quit")) << p.screen_dump();
    p.settle(100ms);
    EXPECT_FALSE(loaded(p.pid(), "libchafa.so")) << "a program without pictures";

    // veltrane's title, in a terminal without sixel or kitty: its lettering
    // and frame are text and lines of the host's own, no library needed.
    PtyProgram v(program("veltrane"));
    ASSERT_TRUE(v.wait_for_text("VELTRANE")) << v.screen_dump();
    EXPECT_NE(v.screen_text().find("Version 3.72"), std::string::npos) << v.screen_dump();

    // A picture with filled areas is drawn through the library.
    Options o;
    o.program = BIN + "/pc_probe";
    o.env = {"PROBE_MODE=graphics"};
    PtyProgram g(o);
    EXPECT_TRUE(g.wait_until([&] { return loaded(g.pid(), "libchafa.so"); }, 3000ms))
        << g.screen_dump();
    EXPECT_TRUE(g.running());
}

TEST_F(LazyLoading, PrintingLibraryComesWithTheFirstPrintOut) {
    PtyProgram p(program("veltrane"));
    for (int tries = 0; tries < 5 && !p.wait_for_text("MAIN MENU", 1500ms); ++tries)
        p.press(Key::Enter);  // past the title
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    p.settle(100ms);
    EXPECT_FALSE(loaded(p.pid(), "libcups.so")) << "the printing library at start";
    EXPECT_FALSE(loaded(p.pid(), "libSDL2")) << "the sound library at start";

    // Utility (item 11: three rows down, one right), then Print Registers.
    for (int i = 0; i < 3; ++i) p.press(Key::Down);
    p.press(Key::Right);
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("UTILITY MENU")) << p.screen_dump();
    p.press(Key::Down);
    p.press(Key::Down);
    p.settle(50ms);
    p.press(Key::Enter);
    // No print server answers: the printer is not ready, as without one.
    ASSERT_TRUE(p.wait_for_text("Printer not ready.")) << p.screen_dump();
    EXPECT_TRUE(loaded(p.pid(), "libcups.so"));
    EXPECT_FALSE(loaded(p.pid(), "libSDL2"));
}

TEST_F(LazyLoading, SoundLibraryComesWithTheFirstNote) {
    PtyProgram p(program("tabulon"));
    ASSERT_TRUE(p.wait_for_text("Quit")) << p.screen_dump();
    p.settle(100ms);
    EXPECT_FALSE(loaded(p.pid(), "libSDL2")) << "the sound library at start";
    EXPECT_FALSE(loaded(p.pid(), "libcups.so"));

    // Sound switch (item 7), then "Set sound on": its chime is the first note.
    for (int i = 0; i < 6; ++i) p.press(Key::Down);
    p.settle(50ms);
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Set sound on")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);
    EXPECT_TRUE(p.wait_until([&] { return loaded(p.pid(), "libSDL2"); }, 3000ms))
        << p.screen_dump();
    EXPECT_TRUE(p.running());
}

}  // namespace
