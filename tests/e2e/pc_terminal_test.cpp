// The terminal host as a person meets it: pc_probe in a pseudo-terminal,
// its screen read back through libvterm.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sstream>

#include "pc/cp437.h"
#include "probe_layout.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

// The probe runs as a process of its own, so a test learns about it from what it draws, the modes
// it leaves on the terminal and how it ends.
const std::string PROBE = std::string(E2E_BIN_DIR) + "/pc_probe";

// The default size is exactly one page, so a page row and column are also the screen's. At other
// sizes the page may be shifted, and a test must add the offset itself.
Options probe_options(int rows = 25, int cols = 80, std::vector<std::string> env = {}) {
    Options o;
    o.program = PROBE;
    o.rows = rows;
    o.cols = cols;
    o.env = std::move(env);
    return o;
}

// Waits for the probe's first whole frame.
void expect_ready(PtyProgram& p) {
    // An ASSERT leaves just this helper, not the test that called it, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. The probe writes READY after its glyph and attribute tables, so
    // both have been written by the time it shows.
    ASSERT_TRUE(p.wait_for_text(probe::READY)) << "no first frame; the screen shows:\n"
                                               << p.screen_dump();
}

// The probe lays the codes out 32 to a row: code 201 is 6 rows down and 9 columns along. The
// arguments top and left say where the page's own row 0 and column 0 fall on the screen; top is -1
// when the first page row is cut off.
std::string glyph_at(const PtyProgram& p, int code, int top = 0, int left = 0) {
    return p.cell(top + probe::GLYPH_ROW + code / 32, left + probe::GLYPH_COL + code % 32).text;
}

// The key row: how many bytes the probe has read, and the last few of them.
struct KeyRow {
    // Stays -1 when the row can't be read, so it equals no real count and a waiting test tries
    // again.
    long count = -1;
    std::vector<int> last;
};

// Reads back what the probe's show_keys writes: "keys 4: 97 98 0 72" gives count 4 and the bytes
// 97, 98, 0, 72, oldest first.
KeyRow key_row(const PtyProgram& p) {
    KeyRow k;
    std::istringstream in(p.row_text(probe::KEYS_ROW));
    std::string word;
    char colon = 0;
    // Reading the number stops at the colon, which the char then takes. A row that is blank or has
    // another form gives the default KeyRow rather than a half-filled one.
    if (!(in >> word >> k.count >> colon) || word != "keys" || colon != ':') return {};
    for (int b; in >> b;) k.last.push_back(b);
    return k;
}

// A list shorter than n comes back whole, since going back further than its start would be
// undefined. The comparison in the test then fails and shows what did arrive.
std::vector<int> tail(const std::vector<int>& v, size_t n) {
    return {v.end() - static_cast<long>(std::min(n, v.size())), v.end()};
}

TEST(PcTerminal, EveryCp437CodeShowsItsGlyph) {
    PtyProgram p(probe_options());
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    // Spelled out by hand because the loop below takes its expected glyphs from the project's own
    // table: a wrong entry there could agree with an equally wrong screen.
    struct {
        int code;
        const char* glyph;
    } named[] = {{1, "☺"}, {201, "╔"}, {240, "≡"}, {225, "ß"}, {0x7F, "⌂"}};
    for (auto [code, glyph] : named) EXPECT_EQ(glyph_at(p, code), glyph) << "code " << code;
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(glyph_at(p, code), utf8(pc::cp437_to_unicode[code])) << "code " << code;
}

// ------------------------------------------------------------------ colours

constexpr uint32_t PC_COLOURS[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The square root is left out, as the results are just compared with each other and the order is
// the same without it.
int distance2(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// Indexes 0-15 are the user's theme; only the cube and the grey ramp have
// known values to come near.
Rgb nearest_of_256(Rgb want) {
    Rgb best = xterm_palette(16);
    // On a tie the lower index stays, because the comparison is strict. For example 0xAA0000 comes
    // out as 0xAF0000, the cube's nearest red, at a squared distance of 25.
    for (int i = 17; i < 256; ++i)
        if (distance2(xterm_palette(i), want) < distance2(best, want)) best = xterm_palette(i);
    return best;
}

struct ColourCase {
    const char* name;
    std::vector<std::string> env;
    // True when the terminal must show the PC's colours to the bit, false when the nearest of the
    // 256 will do.
    bool exact;
};

// GoogleTest finds this through the type's namespace and uses it to print the parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class Colours : public testing::TestWithParam<ColourCase> {};

TEST_P(Colours, EveryAttributeShowsItsColoursAndBlink) {
    const ColourCase& c = GetParam();
    PtyProgram p(probe_options(25, 80, c.env));
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    auto shown = [&](int colour) {
        Rgb pc = rgb(PC_COLOURS[colour]);
        return c.exact ? pc : nearest_of_256(pc);
    };
    // ANSI numbers red as 1 and blue as 4, so a colour number passed straight through would swap
    // the two. This cell is attribute 1, in the table's first row.
    EXPECT_EQ(p.cell(probe::ATTR_ROW, probe::ATTR_COL + 1).fg, shown(1)) << "BIOS 1 is blue";
    // The high four bits choose the row and the low four the column. Attribute 0x9E is in row 9,
    // column 14: foreground 14, background 1, and blinking. Bit 7 means blink, so backgrounds run
    // from 0 to 7.
    for (int a = 0; a < 256; ++a) {
        ScreenCell cell = p.cell(probe::ATTR_ROW + (a >> 4), probe::ATTR_COL + (a & 15));
        EXPECT_EQ(cell.fg, shown(a & 15)) << "attribute " << a;
        EXPECT_EQ(cell.bg, shown((a >> 4) & 7)) << "attribute " << a;
        EXPECT_EQ(cell.blink, (a & 0x80) != 0) << "attribute " << a;
        EXPECT_FALSE(cell.bold) << "bright colours are colours, not bold; attribute " << a;
    }
}

// The last argument names each case from its parameter. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Terminals, Colours,
                         testing::Values(ColourCase{"truecolour", {"COLORTERM=truecolor"}, true},
                                         ColourCase{"indexed256", {"COLORTERM"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cells of the screen that differ from the probe's diff page of a frame,
// the first few of them.
std::string diff_mismatches(const PtyProgram& p, int frame) {
    // An empty result means that the whole screen matches, which is what the caller waits for. The
    // cells are compared without an offset, so the terminal must be the size of the page.
    std::ostringstream out;
    int count = 0;
    for (int r = 0; r < p.rows(); ++r)
        for (int c = 0; c < p.cols(); ++c) {
            probe::DiffCell want = probe::diff_cell(r, c, frame);
            ScreenCell got = p.cell(r, c);
            Rgb fg = rgb(PC_COLOURS[want.attr & 15]), bg = rgb(PC_COLOURS[(want.attr >> 4) & 7]);
            bool blink = (want.attr & 0x80) != 0;
            // A one-byte string can equal the screen's UTF-8 text just for printable ASCII, so
            // diff_cell has to keep to those characters.
            if (got.text == std::string(1, static_cast<char>(want.ch)) && got.fg == fg &&
                got.bg == bg && got.blink == blink && !got.bold)
                continue;
            // Further mismatches are counted but not listed: 12 wrong cells give five lines and
            // "and 7 more".
            if (++count > 5) continue;
            out << "(" << r << "," << c << ") wants '" << want.ch << "' " << fg << " on " << bg
                << (blink ? " blinking" : "") << ", shows '" << got.text << "' " << got.fg << " on "
                << got.bg << (got.blink ? " blinking" : "") << (got.bold ? " bold" : "") << "\n";
        }
    if (count > 5) out << "and " << count - 5 << " more\n";
    return out.str();
}

// A frame is sent as a diff of the last one, and a short gap between two
// changed cells may be sent again rather than jumped over: every cell must
// still show its own character and colours, whatever its neighbours' are.
TEST(PcTerminal, DiffFramesLeaveEveryCellItsOwnLook) {
    // There is no expect_ready here, because in diff mode the probe doesn't write READY. The
    // comparison itself is the wait.
    PtyProgram p(probe_options(25, 80, {"PROBE_MODE=diff", "COLORTERM=truecolor"}));
    for (int frame = 0; frame < 3; ++frame) {
        // Frame 0 is drawn without a key. After that any byte but q brings the next frame, and it
        // is typed once the wait for the previous frame is over.
        if (frame > 0) p.type("n");
        // Declared outside the lambda so that the last attempt's mismatches are still there for
        // the failure message.
        std::string wrong;
        bool shown = p.wait_until(
            [&] {
                wrong = diff_mismatches(p, frame);
                return wrong.empty();
            },
            2000ms);
        EXPECT_TRUE(shown) << "frame " << frame << ":\n" << wrong;
    }
}

// ------------------------------------------------------------------ keys

struct KeyCase {
    const char* name;
    std::function<void(PtyProgram&)> send;
    // The bytes the probe should read: one for a plain key, or a 0 and then the scan code for a
    // key that has no character.
    std::vector<int> dos;
};

// The key is captured by value, since the returned function is called long after this one has
// returned.
auto key(Key k) {
    return [k](PtyProgram& p) { p.press(k); };
}
auto text(std::string s) {
    return [s](PtyProgram& p) { p.type(s); };
}

TEST(PcTerminal, KeysArriveInTheirDosForm) {
    // All cases share one probe, so none may send q, x, c, h or p as a plain byte: the probe would
    // take it as a command and end, stop or hide its cursor.
    const std::vector<KeyCase> cases = {
        {"F1", key(Key::F1), {0, 59}},
        {"F2", key(Key::F2), {0, 60}},
        {"F3", key(Key::F3), {0, 61}},
        {"F4", key(Key::F4), {0, 62}},
        {"F5", key(Key::F5), {0, 63}},
        {"F6", key(Key::F6), {0, 64}},
        {"F7", key(Key::F7), {0, 65}},
        {"F8", key(Key::F8), {0, 66}},
        {"F9", key(Key::F9), {0, 67}},
        {"F10", key(Key::F10), {0, 68}},
        {"Up", key(Key::Up), {0, 72}},
        {"Down", key(Key::Down), {0, 80}},
        {"Left", key(Key::Left), {0, 75}},
        {"Right", key(Key::Right), {0, 77}},
        {"Home", key(Key::Home), {0, 71}},
        {"End", key(Key::End), {0, 79}},
        {"PgUp", key(Key::PageUp), {0, 73}},
        {"PgDn", key(Key::PageDown), {0, 81}},
        {"Ins", key(Key::Insert), {0, 82}},
        {"Del", key(Key::Delete), {0, 83}},
        {"Alt-S", [](PtyProgram& p) { p.press_alt('s'); }, {0, 31}},
        {"Ctrl-E", [](PtyProgram& p) { p.press_ctrl('e'); }, {5}},
        {"Ctrl-R", [](PtyProgram& p) { p.press_ctrl('r'); }, {18}},
        {"Backspace", key(Key::Backspace), {8}},
        {"Enter", key(Key::Enter), {13}},
        {"a", text("a"), {'a'}},
        {"7", text("7"), {'7'}},
    };
    PtyProgram p(probe_options());
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    long count = key_row(p).count;
    ASSERT_EQ(count, 0) << p.row_text(probe::KEYS_ROW);
    for (const KeyCase& c : cases) {
        c.send(p);
        long want = count + static_cast<long>(c.dos.size());
        // Waiting for "at least" lets a surplus byte end the wait too; the exact comparison below
        // then reports it.
        bool came = p.wait_until([&] { return key_row(p).count >= want; }, 1000ms);
        KeyRow k = key_row(p);
        EXPECT_TRUE(came) << c.name << ": " << p.row_text(probe::KEYS_ROW);
        EXPECT_EQ(k.count, want) << c.name << ": " << p.row_text(probe::KEYS_ROW);
        EXPECT_EQ(tail(k.last, c.dos.size()), c.dos) << c.name;
        // Goes on from the count seen, not the one wanted, so that a key with a missing or extra
        // byte doesn't fail every case after it.
        count = k.count;
    }
}

TEST(PcTerminal, EscAloneArrivesWithin50ms) {
    PtyProgram p(probe_options());
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    // Taken before the key is sent, so the limit covers the whole way: the host telling a lone Esc
    // from the start of an escape sequence, the probe reading it, and the new key row reaching the
    // screen.
    auto sent = Clock::now();
    p.press(Key::Escape);
    // This wait is far longer than the limit, so a late Esc fails on its time and a lost one fails
    // here.
    ASSERT_TRUE(p.wait_until([&] { return key_row(p).count == 1; }, 1000ms))
        << p.row_text(probe::KEYS_ROW);
    double ms = elapsed_ms(sent);
    EXPECT_EQ(key_row(p).last, std::vector<int>{27});
    EXPECT_LT(ms, 50.0);
}

// ------------------------------------------------------------------ mouse

TEST(PcTerminal, ClicksAndMotionReachTheDriver) {
    PtyProgram p(probe_options());
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    auto mouse_row = [&] { return p.row_text(probe::MOUSE_ROW); };
    // Waits for a piece of the mouse row. The probe adds up its counts and never clears them, so
    // each step below expects the totals since the start.
    auto shows = [&](const std::string& s) {
        return p.wait_until([&] { return mouse_row().find(s) != std::string::npos; }, 1000ms);
    };
    ASSERT_TRUE(shows("mouse on")) << mouse_row();
    ASSERT_TRUE(p.mouse_reporting()) << "the host asked for no mouse reports";

    ASSERT_TRUE(p.click(5, 5, Button::Left));
    EXPECT_TRUE(shows("L=1 R=0")) << mouse_row();
    ASSERT_TRUE(p.click(5, 5, Button::Right));
    EXPECT_TRUE(shows("L=1 R=1")) << mouse_row();
    // 8 mickeys a column, 16 a row, counted from where the clicks were.
    ASSERT_TRUE(p.mouse_move(7, 15)) << "the host asked for no motion reports (1003)";
    // From row 5, column 5 to row 7, column 15 is 10 columns and 2 rows: 10 * 8 = 80 and 2 * 16 =
    // 32. As these are totals, the clicks themselves must have added no motion.
    EXPECT_TRUE(shows("dx=80 dy=32")) << mouse_row();
}

// ------------------------------------------------------------------ geometry

struct SmallSize {
    int rows, cols;
};

void PrintTo(const SmallSize& s, std::ostream* out) { *out << s.cols << "x" << s.rows; }

class SmallTerminal : public testing::TestWithParam<SmallSize> {};

TEST_P(SmallTerminal, ShowsANoticeUntilResizedTo80x25) {
    auto [rows, cols] = GetParam();
    PtyProgram p(probe_options(rows, cols));
    // The words are looked for one by one, so the notice may be worded or broken into lines
    // differently at each size.
    auto notice = [&] {
        std::string s = p.screen_text();
        return s.find("80") != std::string::npos && s.find("24") != std::string::npos &&
               s.find("Ctrl+C") != std::string::npos && s.find("quits.") != std::string::npos;
    };
    EXPECT_TRUE(p.wait_until(notice, 2000ms)) << p.screen_dump();
    EXPECT_TRUE(p.screen_text().find(probe::READY) == std::string::npos)
        << "page shown behind the notice";
    // No key is sent: the resize alone must bring the page up.
    p.resize(25, 80);
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    EXPECT_EQ(glyph_at(p, 201), "╔");
}

// The first three sizes are just too small, by one row or by one column, and the last is far too
// small both ways.
INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         testing::Values(SmallSize{23, 80}, SmallSize{24, 79}, SmallSize{25, 79},
                                         SmallSize{10, 40}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" +
                                    std::to_string(info.param.rows);
                         });

// Kept as the PC's keyboard buffer kept them: 32 keys, and a beep for each
// one more, which is lost.
TEST(PcTerminal, KeysTypedBehindTheNoticeArriveWhenThePageIsBack) {
    // Three times ten digits and "abd" make 33 keys. The "d" is the one lost, so the last twelve
    // bytes read are the ten digits, "a" and "b".
    const std::string digits = "0123456789";
    const struct {
        const char* name;
        std::string typed;
        bool then_up;  // the Up key as the terminal sends it after them
        long arrived;  // bytes read by the probe
        // Compared with the whole key row, not its tail, so the longer list must be as long as the
        // row the probe keeps.
        std::vector<int> last;
        long bells;
    } cases[] = {
        {"two keys and an arrow", "ab", true, 4, {'a', 'b', 0, 72}, 0},
        {"33 keys",
         digits + digits + digits + "abd",
         false,
         32,
         {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b'},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyProgram p(probe_options(20, 60));
        ASSERT_TRUE(p.wait_for_text("quits.")) << p.screen_dump();
        // Lets the start-up output finish before its length is taken, so that a BEL byte in it
        // isn't counted as a beep for a lost key.
        p.settle(100ms);
        const size_t before = p.output().size();
        p.type(c.typed);
        if (c.then_up) p.press(Key::Up);
        p.settle(100ms);
        EXPECT_EQ(
            std::count(p.output().begin() + static_cast<long>(before), p.output().end(), '\a'),
            c.bells);
        p.resize(25, 80);
        ASSERT_NO_FATAL_FAILURE(expect_ready(p));
        ASSERT_TRUE(p.wait_until([&] { return key_row(p).count == c.arrived; }, 1000ms))
            << p.row_text(probe::KEYS_ROW);
        // The wait above ends as soon as the count is right. A byte too many could still be on its
        // way, so the count is read again after a quiet spell.
        p.settle(100ms);
        EXPECT_EQ(key_row(p).count, c.arrived);
        EXPECT_EQ(key_row(p).last, c.last);
    }
}

// 80 x 24: the probe writes on row 24, so rows 1-24 are shown.
TEST(PcTerminal, A24RowTerminalShowsTheRowsThatHoldSomething) {
    PtyProgram p(probe_options(24, 80));
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    EXPECT_NE(p.row_text(23).find(probe::READY), std::string::npos) << p.screen_dump();
    // The glyphs' first row is left out; their second one is on row 0.
    EXPECT_EQ(glyph_at(p, '!', -1), "!") << p.screen_dump();
    // Code 1 is in the first glyph row, so if its glyph is nowhere on the screen, that row really
    // was dropped.
    EXPECT_EQ(p.screen_text().find("☺"), std::string::npos) << p.screen_dump();
    Cursor c = p.cursor();
    // The cursor must move up with the page, by the one row left out at the top.
    EXPECT_EQ(c.row, probe::CURSOR_ROW - 1);
    EXPECT_EQ(c.col, probe::CURSOR_COL);
    EXPECT_EQ(p.screen_text().find("quits."), std::string::npos) << "the size notice shown";
}

TEST(PcTerminal, PageIsCentredInALargerTerminal) {
    PtyProgram p(probe_options(30, 100));
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    int top = -1, left = -1;
    for (int r = 0; r < p.rows() && top < 0; ++r) {
        auto at = p.row_text(r).find(probe::READY);
        if (at == std::string::npos) continue;
        top = r - probe::READY_ROW;
        left = static_cast<int>(at) - probe::READY_COL;  // one byte a cell left of it
    }
    // 30 rows leave 5 to spare, which can't be halved evenly, so either rounding is accepted. 100
    // columns leave 20, so the left margin is exactly 10.
    EXPECT_TRUE(top == 2 || top == 3) << "top " << top;
    EXPECT_EQ(left, 10);
    EXPECT_EQ(glyph_at(p, 1, top, left), "☺");
    // Code 224 starts the last glyph row, so together with code 1 this checks both ends of the
    // block against the same offset.
    EXPECT_EQ(glyph_at(p, 255 - 31, top, left), utf8(pc::cp437_to_unicode[255 - 31]));
    Cursor c = p.cursor();
    EXPECT_EQ(c.row, top + probe::CURSOR_ROW);
    EXPECT_EQ(c.col, left + probe::CURSOR_COL);
}

TEST(PcTerminal, CursorFollowsTheMachineCursorShownOrHidden) {
    PtyProgram p(probe_options());
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    // Place and visibility must be right at the same moment. Each "h" also makes the probe redraw
    // its key row, so this shows too that the cursor goes back to its place after the drawing.
    auto at_machine_cursor = [&](bool visible) {
        return p.wait_until(
            [&] {
                Cursor c = p.cursor();
                return c.row == probe::CURSOR_ROW && c.col == probe::CURSOR_COL &&
                       c.visible == visible;
            },
            1000ms);
    };
    EXPECT_TRUE(at_machine_cursor(true));
    p.type("h");
    EXPECT_TRUE(at_machine_cursor(false));
    p.type("h");
    EXPECT_TRUE(at_machine_cursor(true));
}

// ------------------------------------------------------------------ ways out

struct WayOut {
    const char* name;
    std::function<void(PtyProgram&)> end;
    int shell_code;  // as $? shows it: 128 + n for signal n
};

auto signal_of(int sig) {
    return [sig](PtyProgram& p) { p.send_signal(sig); };
}

void PrintTo(const WayOut& w, std::ostream* out) { *out << w.name; }

class WaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, GiveTheTerminalBackAndLeaveTheLastWords) {
    const WayOut& w = GetParam();
    PtyProgram p(probe_options());
    ASSERT_NO_FATAL_FAILURE(expect_ready(p));
    w.end(p);
    // Empty when the time runs out, so it must be checked before the status is used.
    auto status = p.wait_exit(3000ms);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_EQ(status->shell_code(), w.shell_code) << *status;

    termios before = p.initial_modes(), after = p.tty_modes();
    // Checked on its own because the comparison with the first modes would also pass if the
    // terminal had been raw from the start.
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), tcflag_t{ICANON | ECHO}) << "not cooked";
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);

    // The words must be on the normal screen: text left on the alternate one goes out of sight
    // when the program switches back.
    EXPECT_TRUE(p.screen_text().find(probe::LAST_WORDS) != std::string::npos)
        << "no last words; the screen after the end:\n"
        << p.screen_dump();
    // These modes are set by escape sequences and kept by the terminal itself, so the termios
    // comparison above can't see them.
    EXPECT_FALSE(p.alt_screen());
    EXPECT_TRUE(p.cursor().visible);
    EXPECT_FALSE(p.mouse_reporting());
    // In this mode an arrow key sends ESC O A in place of ESC [ A, which the next program may not
    // expect.
    EXPECT_FALSE(p.dec_mode(1)) << "cursor keys left in application mode";
}

INSTANTIATE_TEST_SUITE_P(
    Probe, WaysOut,
    testing::Values(WayOut{"Return", text("q"), 0}, WayOut{"ExitProgram", text("x"), 3},
                    WayOut{"Sigint", signal_of(SIGINT), 128 + SIGINT},
                    WayOut{"CtrlC", [](PtyProgram& p) { p.press_ctrl('c'); }, 128 + SIGINT},
                    WayOut{"CtrlBackslash", [](PtyProgram& p) { p.press_ctrl('\\'); },
                           128 + SIGQUIT},
                    WayOut{"Sigterm", signal_of(SIGTERM), 128 + SIGTERM},
                    WayOut{"Sighup", signal_of(SIGHUP), 128 + SIGHUP},
                    WayOut{"SigtermOutsideTheHost",
                           [](PtyProgram& p) {
                               p.type("p");
                               // The signal has to wait for this text. By then the probe has left
                               // its key loop for good and just sleeps in pause(), so the terminal
                               // must be given back without another keyboard call.
                               ASSERT_TRUE(p.wait_for_text("paused"));
                               p.send_signal(SIGTERM);
                           },
                           128 + SIGTERM},
                    WayOut{"Crash", text("c"), 128 + SIGSEGV}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
