// The programs among the conventions of a Linux terminal: the signal keys
// (Ctrl+C, Ctrl+\, Ctrl+Z under a job-control parent), and terminals that
// cannot show a full screen at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "e2e_support.h"
#include "probe_layout.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;
const std::string PROBE = BIN + "/pc_probe";
const std::string JOB_PARENT = BIN + "/job_parent";

void expect_terminal_restored(PtyProgram& p) {
    termios before = p.initial_modes(), after = p.tty_modes();
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), tcflag_t{ICANON | ECHO | ISIG});
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_FALSE(p.alt_screen());
    EXPECT_TRUE(p.cursor().visible);
    EXPECT_FALSE(p.mouse_reporting());
}

class VeltraneTerminal : public ConfiguredDir {
protected:
    Options options(int rows = 25, int cols = 80) const {
        Options o = in_dir(BIN + "/veltrane");
        o.env = {"COLORTERM=truecolor"};
        o.rows = rows;
        o.cols = cols;
        return o;
    }
};

// ------------------------------------------------------------------ 80 x 24

bool shows(const PtyProgram& p, std::string_view text) {
    return p.screen_text().find(text) != std::string::npos;
}
bool row_shows(const PtyProgram& p, int row, std::string_view text) {
    return p.row_text(row).find(text) != std::string::npos;
}

// The page's rows 0-23 while row 24 is only the bottom of a frame: the title
// stays on row 1 and the message line on row 23, the terminal's last.
TEST_F(VeltraneTerminal, At80x24TheMainMenuAndAModuleKeepTheirMessageLine) {
    PtyProgram p(options(24, 80));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    EXPECT_TRUE(p.wait_until([&] {
        return row_shows(p, 1, "≡ Veltrane V3.72ß ≡") && row_shows(p, 23, "MESSAGES");
    })) << p.screen_dump();
    EXPECT_FALSE(shows(p, "quits.")) << "the size notice is shown";

    p.press(Key::Enter);  // Physics - Level 1
    ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
    EXPECT_TRUE(p.wait_until([&] { return row_shows(p, 23, "MESSAGES -> "); })) << p.screen_dump();
    EXPECT_TRUE(row_shows(p, 0, "╓──")) << p.screen_dump();
    EXPECT_TRUE(row_shows(p, 4, "> PHYSICS - LEVEL 1 <")) << p.screen_dump();
    EXPECT_TRUE(row_shows(p, 22, "╠")) << p.screen_dump();
}

TEST(At80x24, FormulexPromptOnTheBottomRowIsSeen) {
    // Without fonts beside it formulex draws its pages in the text mode and
    // asks for a key on row 24.
    TempDir dir;
    fs::create_directories(dir.path / "bin");
    fs::copy_file(BIN + "/formulex", dir.path / "bin" / "formulex");
    std::ofstream(dir.path / "kestrel.cfg") << colour_config;
    Options o;
    o.program = (dir.path / "bin" / "formulex").string();
    o.cwd = dir.path.string();
    o.rows = 24;
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_for_text("Constant Acceleration")) << p.screen_dump();
    EXPECT_TRUE(row_shows(p, 1, "DISPLAY FORMULAS & EQUATIONS MENU")) << p.screen_dump();
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Press any key to continue")) << p.screen_dump();
    EXPECT_TRUE(row_shows(p, 23, "Press any key to continue")) << p.screen_dump();
    // One row up, all of the page above it.
    EXPECT_TRUE(row_shows(p, 0, "CONSTANT ACCELERATION EQUATIONS")) << p.screen_dump();
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_until([&] { return row_shows(p, 1, "DISPLAY FORMULAS"); }))
        << "the menu is not back in its place:\n"
        << p.screen_dump();
    p.press(Key::Escape);
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
}

struct FirstScreen {
    const char* program;
    const char* top_text;    // what the program shows first
    const char* other_text;  // or this; null: no other
    int message_row;         // -1: none
    const char* message_text;
};

void PrintTo(const FirstScreen& f, std::ostream* out) { *out << f.program; }

class At80x24Program : public testing::TestWithParam<FirstScreen> {};

TEST_P(At80x24Program, StartsWithoutTheSizeNotice) {
    const FirstScreen& f = GetParam();
    TempDir dir;
    std::ofstream(dir.path / "kestrel.cfg") << colour_config;
    // A hand-over file, so circlet goes straight to its menu.
    std::ofstream(dir.path / "handoff.dat") << "0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    Options o;
    o.program = BIN + "/" + f.program;
    o.cwd = dir.path.string();
    o.rows = 24;
    PtyProgram p(o);
    auto first_screen = [&] {
        return shows(p, f.top_text) || (f.other_text && shows(p, f.other_text));
    };
    // circlet alone finds no registers handed over, says so and waits for a key.
    for (int tries = 0; tries < 3 && !p.wait_until(first_screen, 1500ms); ++tries)
        p.press(Key::Enter);
    ASSERT_TRUE(p.wait_until(first_screen)) << p.screen_dump();
    EXPECT_FALSE(shows(p, "quits.")) << p.screen_dump();
    if (f.message_row >= 0) {
        EXPECT_TRUE(p.wait_until([&] { return row_shows(p, f.message_row, f.message_text); }))
            << p.screen_dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, At80x24Program,
    testing::Values(FirstScreen{"circlet", "Select Formula Option", nullptr, 23, "MESSAGES ->"},
                    FirstScreen{"tabulon", "Tabulon - Version 3.4 -", nullptr, 23, "Messages"},
                    FirstScreen{"curvix", "JFET GRAPHER", nullptr, -1, ""},
                    // Its menu in the graphics mode, 24 of its 25 rows.
                    FirstScreen{"wendle", "WENDLE (tm)", nullptr, -1, ""}),
    [](const auto& info) { return std::string(info.param.program); });

// 80 x 25, 80 x 24, 60 x 20 (the notice), back to 80 x 25, and the notice
// again, left with Ctrl+C.
TEST_F(VeltraneTerminal, ResizedDownAndUpThenCtrlCLeavesTheNotice) {
    PtyProgram p(options(25, 80));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    EXPECT_TRUE(p.wait_until([&] {
        return row_shows(p, 23, "MESSAGES") && row_shows(p, 24, "█■■■");
    })) << p.screen_dump();

    p.resize(24, 80);
    EXPECT_TRUE(p.wait_until([&] {
        return row_shows(p, 1, "≡ Veltrane V3.72ß ≡") && row_shows(p, 23, "MESSAGES");
    })) << p.screen_dump();

    p.resize(20, 60);
    EXPECT_TRUE(p.wait_until([&] { return shows(p, "Ctrl+C quits."); })) << p.screen_dump();
    EXPECT_TRUE(shows(p, "60 x 20")) << p.screen_dump();
    EXPECT_FALSE(shows(p, "MAIN MENU")) << p.screen_dump();

    p.resize(25, 80);
    EXPECT_TRUE(p.wait_until([&] {
        return shows(p, "MAIN MENU") && row_shows(p, 24, "█■■■") && !shows(p, "quits.");
    })) << p.screen_dump();

    p.resize(20, 60);
    ASSERT_TRUE(p.wait_until([&] { return shows(p, "Ctrl+C quits."); })) << p.screen_dump();
    p.press_ctrl('c');
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << "the notice was not left:\n" << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 128 + SIGINT) << *status;
    expect_terminal_restored(p);
}

// ------------------------------------------------------------------ signal keys

struct SignalKey {
    const char* name;
    char key;  // with Ctrl
    int signal;
};

void PrintTo(const SignalKey& k, std::ostream* out) { *out << k.name; }

class SignalKeys : public VeltraneTerminal, public testing::WithParamInterface<SignalKey> {
protected:
    // Core files allowed, so that one Ctrl+\ left behind would be seen.
    void SetUp() override {
        VeltraneTerminal::SetUp();
        getrlimit(RLIMIT_CORE, &saved);
        rlimit allowed = saved;
        allowed.rlim_cur = saved.rlim_max;
        setrlimit(RLIMIT_CORE, &allowed);
    }
    void TearDown() override { setrlimit(RLIMIT_CORE, &saved); }
    rlimit saved{};
};

// Where the key is pressed: the main menu, or the edit field of a formula.
void in_menu(PtyProgram& p) { ASSERT_NO_FATAL_FAILURE(reach_main_menu(p)); }
void in_edit_field(PtyProgram& p) {
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    p.press(Key::Enter);  // Physics - Level 1
    ASSERT_TRUE(p.wait_for_text("PHYSICS - LEVEL 1")) << p.screen_dump();
    p.settle(50ms);
    p.press(Key::Enter);  // Newton's second law
    ASSERT_TRUE(p.wait_for_text("Variable to Solve")) << p.screen_dump();
    p.press(Key::Enter);  // Force
    ASSERT_TRUE(p.wait_for_text("SOLVE FOR FORCE")) << p.screen_dump();
    p.type("12");
    p.settle(50ms);
}

TEST_P(SignalKeys, EndTheProgramInAMenuAndInAnEditField) {
    const SignalKey& k = GetParam();
    const std::pair<const char*, std::function<void(PtyProgram&)>> places[] = {
        {"menu", in_menu}, {"edit field", in_edit_field}};
    for (const auto& [where, reach] : places) {
        SCOPED_TRACE(where);
        PtyProgram p(options());
        ASSERT_NO_FATAL_FAILURE(reach(p));
        p.press_ctrl(k.key);
        auto status = p.wait_exit(3000ms);
        ASSERT_TRUE(status.has_value()) << "still running; the screen shows:\n" << p.screen_dump();
        EXPECT_EQ(status->signal, k.signal) << *status;
        EXPECT_EQ(status->shell_code(), 128 + k.signal);
        EXPECT_FALSE(status->core_dumped);
        expect_terminal_restored(p);
        EXPECT_FALSE(fs::exists(dir.path / "core")) << "a core file was left";
    }
}

INSTANTIATE_TEST_SUITE_P(Veltrane, SignalKeys,
                         testing::Values(SignalKey{"CtrlC", 'c', SIGINT},
                                         SignalKey{"CtrlBackslash", '\\', SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JobControl, CtrlZGivesTheTerminalBackAndFgRedrawsTheSameScreen) {
    Options o;
    o.program = JOB_PARENT;
    o.args = {PROBE};
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_for_text(probe::READY)) << p.screen_dump();
    p.type("ab");  // something the probe shows on its key row
    ASSERT_TRUE(p.wait_for_text("keys 2:")) << p.screen_dump();
    const std::string before = p.screen_text();

    p.press_ctrl('z');
    ASSERT_TRUE(p.wait_for_text("[job stopped]")) << p.screen_dump();
    EXPECT_FALSE(p.alt_screen());
    EXPECT_TRUE(p.cursor().visible);
    EXPECT_FALSE(p.mouse_reporting());
    termios modes = p.tty_modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), tcflag_t{ICANON | ECHO | ISIG});

    p.type("\n");  // the parent brings the job back to the foreground: fg
    ASSERT_TRUE(p.wait_until([&] { return p.alt_screen() && p.screen_text() == before; }))
        << "not redrawn; the screen shows:\n"
        << p.screen_dump();
    p.type("q");
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
}

// ------------------------------------------------------------------ locales

// An ISO-8859-1 locale for the programs: the system's, or one made for the
// tests with localedef (from the locales package's sources) in a folder of
// their own, found through LOCPATH.
class Latin1Locale : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempDir;
        const std::string made = (folder->path / "en_US.ISO-8859-1").string();
        const std::string command =
            "localedef -f ISO-8859-1 -i en_US '" + made + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0 && fs::exists(made))
            env = {"LOCPATH=" + folder->path.string(), "LC_ALL=en_US.ISO-8859-1"};
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        if (env.empty())
            GTEST_SKIP() << "no ISO-8859-1 locale: localedef could not make en_US.ISO-8859-1 "
                            "(is the locales package installed?)";
    }
    static TempDir* folder;
    static std::vector<std::string> env;
};
TempDir* Latin1Locale::folder = nullptr;
std::vector<std::string> Latin1Locale::env;

// Bytes of 0x80 and above in what a program wrote, and where the first is.
struct HighBytes {
    int count = 0, c1 = 0;  // all of them; those of 0x80-0x9F, controls in Latin-1
    size_t first = std::string::npos;
};
HighBytes high_bytes(const std::string& out) {
    HighBytes h;
    for (size_t i = 0; i < out.size(); ++i) {
        auto b = static_cast<unsigned char>(out[i]);
        if (b < 0x80) continue;
        ++h.count;
        h.c1 += b < 0xA0;
        if (h.first == std::string::npos) h.first = i;
    }
    return h;
}

std::string around(const std::string& out, size_t at) {
    if (at == std::string::npos) return "";
    size_t from = at < 40 ? 0 : at - 40;
    std::string s = out.substr(from, 80);
    for (char& c : s)
        if (c == '\033') c = '~';
    return s;
}

// veltrane from its title to the main menu and out through the quit
// question; its last words end on the normal screen.
void veltrane_there_and_out(PtyProgram& p) {
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(p));
    quit(p);
}

TEST_F(VeltraneTerminal, InTheCLocaleOnlyAsciiIsSent) {
    for (const char* lang : {"LC_ALL=C", "LANG=C"}) {
        SCOPED_TRACE(lang);
        Options o = options();
        o.env = {"LC_ALL", "LANG", lang};
        PtyProgram p(o);
        ASSERT_NO_FATAL_FAILURE(veltrane_there_and_out(p));
        HighBytes h = high_bytes(p.output());
        EXPECT_EQ(h.count, 0) << "first at " << h.first << ": " << around(p.output(), h.first);
        // The frames through the line-drawing set, the last words with '='.
        EXPECT_NE(p.output().find("\033(0"), std::string::npos);
        EXPECT_TRUE(shows(p, "Exit from = VELTRANE (tm) =")) << p.screen_dump();
    }
}

TEST_F(Latin1Locale, VeltraneSendsLatin1AndTheLineDrawingSet) {
    TempDir dir;
    std::ofstream(dir.path / "kestrel.cfg") << colour_config;
    Options o;
    o.program = BIN + "/veltrane";
    o.cwd = dir.path.string();
    o.env = env;
    PtyProgram p(o);
    ASSERT_NO_FATAL_FAILURE(veltrane_there_and_out(p));
    HighBytes h = high_bytes(p.output());
    EXPECT_EQ(h.c1, 0) << around(p.output(), h.first);
    // ß of the title is Latin-1's own; the frames are line drawing.
    EXPECT_NE(p.output().find("V3.72\xDF"), std::string::npos);
    EXPECT_NE(p.output().find("\033(0"), std::string::npos);
}

TEST_F(Latin1Locale, EveryCp437CodeOfTheProbeIsLatin1ItsLineDrawingOrAscii) {
    Options o;
    o.program = PROBE;
    o.env = env;
    PtyProgram p(o);
    ASSERT_TRUE(p.wait_for_text(probe::READY)) << p.screen_dump();
    p.type("q");
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    const std::string& out = p.output();
    HighBytes h = high_bytes(out);
    EXPECT_EQ(h.c1, 0) << around(out, h.first);
    // Codes 0x80-0x9F are one run of the glyph table; é ü ä and the others
    // come as their Latin-1 bytes, the three without one as stand-ins.
    EXPECT_NE(out.find("\xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE\xEC\xC4\xC5"),
              std::string::npos);
    EXPECT_NE(out.find("\xC9\xE6\xC6\xF4\xF6\xF2\xFB\xF9\xFF\xD6\xDC\xA2\xA3\xA5Pf"),
              std::string::npos);
    // The shades and lines of 0xB0-0xBF through the line-drawing set.
    EXPECT_NE(out.find("\033(0aaaxuuukkuxkjjjk\033(B"), std::string::npos);
    EXPECT_NE(p.screen_text().find(probe::LAST_WORDS), std::string::npos);
}

// ------------------------------------------------------------------ no full screen

// The start-up queries go only where the terminal reads them: xterm's kind
// gets all three; tmux and screen, which take an APC string for the window's
// title, all but the kitty graphics query; every other terminal none.
TEST(GraphicsQueries, GoOnlyToTerminalsThatParseThem) {
    // Two terminals of no known family, alike but for terminfo's XT: whether
    // it understands xterm's strings.
    TempDir terminfo;
    const fs::path source = terminfo.path / "plain.src";
    std::ofstream(source) << "plain|an ANSI terminal of no known kind,\n\tam, cols#80, lines#25, "
                             "bel=^G, cr=\\r, cup=\\E[%i%p1%d;%p2%dH, sgr0=\\E[m,\n"
                             "xtlike|an ANSI terminal of xterm's kind,\n\tXT, use=plain,\n";
    ASSERT_EQ(std::system(("tic -x -o '" + terminfo.path.string() + "' '" + source.string() +
                           "' 2>/dev/null")
                              .c_str()),
              0);
    const std::string own = "TERMINFO=" + terminfo.path.string();
    const struct {
        const char* name;
        std::vector<std::string> env;  // TERM and the rest
        bool kitty, cell_size, attributes;
    } cases[] = {
        {"xterm-256color", {"TERM=xterm-256color"}, true, true, true},
        {"xterm-kitty", {"TERM=xterm-kitty"}, true, true, true},
        {"mlterm", {"TERM=mlterm"}, true, true, true},
        {"foot", {"TERM=foot"}, true, true, true},
        {"terminfo says xterm's kind", {"TERM=xtlike", own}, true, true, true},
        {"terminfo says nothing of it", {"TERM=plain", own}, false, false, false},
        {"tmux-256color", {"TERM=tmux-256color"}, false, true, true},
        {"screen", {"TERM=screen"}, false, true, true},
        {"xterm inside tmux",
         {"TERM=xterm-256color", "TMUX=/tmp/tmux-0/default,1,0"},
         false,
         true,
         true},
        {"linux", {"TERM=linux"}, false, false, false},
        {"vt100", {"TERM=vt100"}, false, false, false},
        {"vt220", {"TERM=vt220"}, false, false, false},
        {"an unknown name", {"TERM=no-such-terminal"}, false, false, false},
        {"no TERM", {"TERM"}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.program = PROBE;
        o.env = c.env;
        PtyProgram p(o);
        ASSERT_TRUE(p.wait_for_text(probe::READY)) << p.screen_dump();
        p.type("q");
        ASSERT_TRUE(p.wait_exit().has_value()) << p.screen_dump();
        const std::string& out = p.output();
        EXPECT_EQ(out.find("\033_G") != std::string::npos, c.kitty) << "kitty graphics query";
        EXPECT_EQ(out.find("\033[16t") != std::string::npos, c.cell_size) << "cell-size query";
        EXPECT_EQ(out.find("\033[c") != std::string::npos, c.attributes) << "device attributes";
    }
}

TEST(NoFullScreen, ATerminalThatCannotPlaceTheCursorAsAnsiDoesGetsOneLineAndExit1) {
    // A terminal description without cursor addressing, beside TERM=dumb.
    TempDir terminfo;
    const fs::path source = terminfo.path / "nocup.src";
    std::ofstream(source) << "nocup|a printing terminal,\n\tam, cols#80, bel=^G, cr=\\r, "
                             "cud1=\\n, ind=\\n,\n";
    const std::string compile =
        "tic -o '" + terminfo.path.string() + "' '" + source.string() + "' 2>/dev/null";
    const bool have_nocup = std::system(compile.c_str()) == 0;
    struct Case {
        const char* term;
        std::vector<std::string> env;
        const char* says;
    };
    // vt52 places the cursor, but not as ANSI terminals do, and has no
    // attributes to show a highlight with.
    std::vector<Case> cases = {{"dumb", {}, "needs a full-screen terminal"},
                               {"vt52", {}, "needs an ANSI terminal; TERM=vt52 is not one"}};
    if (have_nocup)
        cases.push_back(
            {"nocup", {"TERMINFO=" + terminfo.path.string()}, "needs a full-screen terminal"});
    else
        std::fprintf(stderr, "tic could not compile a test terminal; only TERM=dumb is tried\n");
    for (const std::string program :
         {"veltrane", "circlet", "tabulon", "formulex", "curvix", "wendle", "pc_probe"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + " with TERM=" + c.term);
            TempDir dir;
            std::ofstream(dir.path / "kestrel.cfg") << colour_config;
            Options o;
            o.program = BIN + "/" + program;
            o.cwd = dir.path.string();
            o.term = c.term;
            o.env = c.env;
            PtyProgram p(o);
            auto status = p.wait_exit();
            ASSERT_TRUE(status.has_value()) << p.screen_dump();
            EXPECT_EQ(status->shell_code(), 1);
            EXPECT_EQ(p.output().find('\033'), std::string::npos) << "an escape sequence was sent";
            std::string out = p.output();
            EXPECT_NE(out.find(c.says), std::string::npos) << out;
            // One line: the tty turns its newline into CR LF.
            EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
        }
    }
}

}  // namespace
