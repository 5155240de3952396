// A menu that waits for a key wakes only for a key, a click, a signal or what
// its idle hook must show, and answers a key after a long wait as fast as
// after a short one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

// How often the scheduler has run the process (the third field of
// schedstat): every wake-up counts once.
long long runs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    long long ns = 0, waited = 0, slices = -1;
    in >> ns >> waited >> slices;
    return slices;
}

struct IdleCase {
    const char* program;
    const char* menu_text;  // on the screen once the menu waits
};

void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.program; }

class IdleMenu : public testing::TestWithParam<IdleCase> {
protected:
    void SetUp() override { std::ofstream(dir.path / "kestrel.cfg") << "1 14 48 3 12 132 10 \n"; }
    TempDir dir;
};

TEST_P(IdleMenu, SleepsWhileWaitingAndAnswersAKeyAtOnce) {
    const IdleCase& c = GetParam();
    Options o;
    o.program = BIN + "/" + c.program;
    o.cwd = dir.path.string();
    PtyProgram p(o);
    for (int tries = 0; tries < 5 && !p.wait_for_text(c.menu_text, 1500ms); ++tries)
        p.press(Key::Enter);  // past a title
    ASSERT_TRUE(p.wait_for_text(c.menu_text)) << p.screen_dump();
    p.settle(500ms);

    // Two seconds of waiting: a poll every 10 ms would be 200 wake-ups.
    long long before = runs(p.pid());
    auto t0 = Clock::now();
    while (Clock::now() - t0 < 2000ms) p.pump(100ms);
    long long woken = runs(p.pid()) - before;
    EXPECT_LT(woken, 40) << "wake-ups in 2 s of waiting";

    // The key after the long wait is answered as soon as it comes.
    size_t had = p.output().size();
    t0 = Clock::now();
    p.press(Key::Down);
    ASSERT_TRUE(p.wait_until([&] { return p.output().size() > had; }, 1000ms));
    EXPECT_LT(elapsed_ms(t0), 100) << "the highlight moved late";
}

INSTANTIATE_TEST_SUITE_P(Programs, IdleMenu,
                         testing::Values(IdleCase{"veltrane", "MAIN MENU"},
                                         IdleCase{"tabulon", "Quit"}),
                         [](const testing::TestParamInfo<IdleCase>& info) {
                             return std::string(info.param.program);
                         });

}  // namespace
