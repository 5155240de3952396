// Each program started as a user starts it, in a folder as veltrane leaves
// it, with nothing reset or set by a test: what it starts with (the digits of
// a result, the registers, the level, the sound, a speed, the item under the
// highlight) is what the user reads first.  veltrane's own first result is
// read by Veltrane.NewtonsLawSolvedSavedAndShownOnThePanel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;

// A wait for a text, then keys: `downs` times Down and then `typed`.
struct Step {
    const char* wait;
    int downs;
    const char* typed;
};

struct FreshCase {
    const char* program;
    std::vector<Step> steps;
    const char* shown;               // the last step's screen holds it ...
    std::vector<const char*> reads;  // ... and then each of these
    // The item under the highlight at start, and two that are not.
    const char* highlighted;
    std::vector<const char*> plain;
};

// Row and column of the first place `text` is shown.
std::optional<std::pair<int, int>> find_on_screen(const PtyProgram& p, const std::string& text) {
    for (int row = 0; row < p.rows(); ++row) {
        std::string line = p.row_text(row);
        size_t at = line.find(text);
        if (at == std::string::npos) continue;
        int col = 0;
        for (size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        return std::pair{row, col};
    }
    return std::nullopt;
}

void PrintTo(const FreshCase& c, std::ostream* out) { *out << c.program; }

class FreshStart : public ConfiguredDir, public testing::WithParamInterface<FreshCase> {};

TEST_P(FreshStart, FirstScreenShowsWhatTheProgramStartsWith) {
    const FreshCase& c = GetParam();
    PtyProgram p(in_dir(BIN + "/" + c.program));
    for (const Step& s : c.steps) {
        ASSERT_TRUE(p.wait_for_text(s.wait)) << s.wait << ":\n" << p.screen_dump();
        p.settle(50ms);
        for (int i = 0; i < s.downs; ++i) p.press(Key::Down);
        p.type(s.typed);
    }
    ASSERT_TRUE(p.wait_for_text(c.shown)) << p.screen_dump();
    p.settle(100ms);
    for (const char* text : c.reads)
        EXPECT_TRUE(find_on_screen(p, text).has_value()) << text << ":\n" << p.screen_dump();
    if (!c.highlighted) return;
    auto on = find_on_screen(p, c.highlighted);
    ASSERT_TRUE(on) << p.screen_dump();
    ScreenCell lit = p.cell(on->first, on->second);
    for (const char* plain : c.plain) {
        auto off = find_on_screen(p, plain);
        ASSERT_TRUE(off) << plain << ":\n" << p.screen_dump();
        ScreenCell unlit = p.cell(off->first, off->second);
        EXPECT_TRUE(lit.fg != unlit.fg || lit.bg != unlit.bg)
            << c.highlighted << " highlighted, " << plain << " not: both " << lit.fg << " on "
            << lit.bg;
    }
}

const FreshCase fresh_cases[] = {
    // Started on its own: no hand-over file, empty registers, three digits.
    // XL = 2 pi f L = 2 pi x 60 Hz x 0.5 H = 188.4956 ohms.
    {"circlet",
     {{"Error opening HANDOFF.DAT", 0, "x"},
      {"Select Formula Option", 0, "\r"},  // XL = 2 pi f L
      {"Variable to Solve", 0, "\r"},      // Xl
      {"Enter Inductance", 0, "0.5\r"},
      {"Enter Frequency", 0, "60\r"}},
     "Select Option",
     {"Inductive Reactance (XL) : 188.496 ohms", "#1 = 0.000e+000", "#9 = 0.000e+000"},
     nullptr,
     {}},
    {"tabulon",
     {},
     "Quit",
     {"Tabulon - Version 3.4 -", "Difficultly Level :Beginner", "Sound is on"},
     "Name from symbol",
     {"Symbol from name", "Name to number"}},
    {"formulex",
     {},
     "Return to Veltrane main menu",
     {"DISPLAY FORMULAS & EQUATIONS", "Version 1.01"},
     "Constant Acceleration",
     {"Work/Energy Momentum", "Constants "}},
    // Self bias: ID = Idss (1 - ID Rs / |VGS(off)|)^2 with Idss 10 mA, Rs
    // 200 ohms and VGS(off) -4 V gives ID = 5.35898 mA and |VGS| = ID Rs =
    // 1.0718 V, the root below cut-off.
    {"curvix",
     {{"Graph Transconductance Curve", 0, "\r"},
      {"Enter Drain Current", 0, "10\r"},
      {"Enter Rs", 0, "200\r"},
      {"Enter VGS(off)", 0, "-4\r"}},
     "JFET TRANSCONDUCTANCE CURVE",
     {"VGS : 1.0718", "ID  : 0.00535898"},
     nullptr,
     {}},
    {"wendle",
     {},
     "Exit to Veltrane",
     {"Medium Wendles", "Part of VELTRANE (tm)"},
     "Big Wendle",
     {"Little Wendle", "Alternating Wendles"}},
};

INSTANTIATE_TEST_SUITE_P(Programs, FreshStart, testing::ValuesIn(fresh_cases),
                         [](const testing::TestParamInfo<FreshCase>& info) {
                             return std::string(info.param.program);
                         });

}  // namespace
