/*
 * Checks the terminal host in three areas: bytes from the terminal decoded into key and mouse
 * events, screen attributes turned into escape sequences, and a page of cells turned into the
 * bytes of a frame. The input tests feed decode_input, which returns how many bytes it used up and
 * appends events, then read those through key_bytes or a MouseTracker. The tracker adds to the
 * mouse counters of the global machine(), so tests that look at these call reset_machine first.
 * FrameWriter remembers what it last sent, so the order of the frame calls within a test matters.
 */
#include "pc/hosts/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/pc.h"

using namespace pc;
using namespace pc::terminal;
using namespace pc::key;

namespace {

// Built from a counted string because a literal with a leading NUL would end at once when turned
// into a std::string. ext(72) is the two bytes 0x00 0x48, the form in which DOS programs read an
// extended key.
std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct KeyCase {
    const char* name;
    std::string input;
    std::string keys;  // DOS bytes
};

// The true passed to decode_input says that nothing more will follow, so a sequence left open has
// to be settled now: a lone Esc becomes the Esc key, while "Esc [ 1 ;" is used up and gives no
// key.
TEST(TerminalInput, KeysDecodeToTheirDosForm) {
    // Esc is written in octal where the next character is a hex digit. \x takes in all hex digits
    // that follow, so "\x1be" would be one oversized character, while \033 stops after three
    // digits.
    const KeyCase cases[] = {
        {"letter", "a", "a"},
        {"enter", "\r", "\r"},
        {"backspace DEL", "\x7f", "\b"},
        {"backspace ^H", "\b", "\b"},
        {"tab", "\t", "\t"},
        {"ctrl-e", "\x05", "\x05"},
        {"ctrl-r", "\x12", "\x12"},
        {"alt-s", "\x1bs", ext(31)},
        {"alt-e", "\033e", ext(18)},
        {"alt-c", "\033c", ext(46)},
        {"alt-shift-Q", "\x1bQ", ext(16)},
        {"alt-p", "\x1bp", ext(25)},
        {"alt-a", "\033a", ext(30)},
        {"alt-l", "\x1bl", ext(38)},
        {"alt-z", "\x1bz", ext(44)},
        {"alt-m", "\x1bm", ext(50)},
        {"alt-1", "\0331", ext(120)},
        {"F1 xterm", "\x1bOP", ext(59)},
        {"F1 vt220", "\x1b[11~", ext(59)},
        {"F1 console", "\x1b[[A", ext(59)},
        {"F4 xterm", "\x1bOS", ext(62)},
        {"F5", "\x1b[15~", ext(63)},
        {"F6", "\x1b[17~", ext(64)},
        {"F10", "\x1b[21~", ext(68)},
        {"shift-F5", "\x1b[15;2~", ext(88)},
        {"alt-F1", "\x1b[1;3P", ext(104)},
        {"up", "\x1b[A", ext(72)},
        {"up application", "\x1bOA", ext(72)},
        {"down", "\x1b[B", ext(80)},
        {"left", "\x1b[D", ext(75)},
        {"right", "\x1bOC", ext(77)},
        {"shift-up", "\x1b[1;2A", ext(72)},
        {"ctrl-left", "\x1b[1;5D", ext(115)},
        {"ctrl-up has no code", "\x1b[1;5A", ""},
        {"home xterm", "\x1b[H", ext(71)},
        {"home vt220", "\x1b[1~", ext(71)},
        {"home rxvt", "\x1b[7~", ext(71)},
        {"end", "\x1b[F", ext(79)},
        {"end vt220", "\x1b[4~", ext(79)},
        {"pgup", "\x1b[5~", ext(73)},
        {"pgdn", "\x1b[6~", ext(81)},
        {"ins", "\x1b[2~", ext(82)},
        {"del", "\x1b[3~", ext(83)},
        {"shift-tab", "\x1b[Z", ext(15)},
        // The keypad in application mode.
        {"keypad enter", "\x1bOM", "\r"},
        {"keypad digits", "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
         "0123456789"},
        {"keypad signs", "\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOX", "*+,-./="},
        {"unknown tilde key", "\x1b[99~", ""},
        {"terminal report", "\x1b[?1;2c", ""},
        {"keys around a sequence", "ab\x1b[Acd", "ab" + ext(72) + "cd"},
        {"typed e-acute", "\xc3\xa9", "\x82"},
        {"typed degree", "\xc2\xb0", "\xf8"},
        {"no code page code", "\xe2\x82\xac", ""},
        {"esc esc", "\x1b\x1b", "\x1b\x1b"},
        {"lone esc", "\x1b", "\x1b"},
        {"cut-off sequence dropped", "\x1b[1;", ""},
    };
    for (const auto& k : cases) {
        std::vector<InputEvent> events;
        size_t used = decode_input(k.input, true, events);
        // The count has to cover the whole input even where no key comes out. Bytes left over
        // would stay at the front of the next read.
        EXPECT_EQ(used, k.input.size()) << k.name;
        EXPECT_EQ(key_bytes(events), k.keys) << k.name;
    }
}

// What the terminal sends of its own (colour and status answers, strings a
// multiplexer passes on) is swallowed whole, in whatever pieces it comes.
TEST(TerminalInput, ControlStringsAreNeverTyped) {
    // ST, the end of a string, is Esc and a backslash; an OSC may also end at BEL. In the DCS row
    // the "12" after BEL still belongs to the string, and in the passed-through row the doubled
    // Esc must not be taken for the beginning of ST.
    const struct {
        const char* name;
        std::string input;
        std::string keys;
    } cases[] = {
        {"OSC to BEL", "\x1b]11;rgb:0000/0000/0000\a", ""},
        {"OSC to ST", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\", ""},
        {"DCS status", "\x1bP1$r0m\x1b\\", ""},
        {"DCS is not ended by BEL", "\x1bP1$r0m\a12\x1b\\", ""},
        {"SOS", "\x1bX12 ab\x1b\\", ""},
        {"PM", "\x1b^12 ab\x1b\\", ""},
        {"APC of no graphics", "\x1b_12 ab\x1b\\", ""},
        {"passed through, Esc doubled", "\x1bPtmux;\x1b\x1b]11;rgb:1/2/3\a\x1b\\", ""},
        {"keys around strings", "1\x1b]0;t\a2\x1bP1$r0m\x1b\\3", "123"},
        {"a key sequence after", "\x1b]11;rgb:0/0/0\a\x1b[A", ext(SCAN_UP)},
        // The introducers alone are what they were: Alt with a key.
        {"alt-shift-P alone", "\x1bP", ext(SCAN_ALT_P)},
        {"alt-shift-X alone", "\x1bX", ext(SCAN_ALT_X)},
        {"alt-] alone", "\x1b]", ""},
        // Typed quickly, never ended: keys, as they were typed.
        {"alt-shift-P and Enter", "\x1bP\r", ext(SCAN_ALT_P) + "\r"},
        {"alt-shift-X and keys", "\x1bX12", ext(SCAN_ALT_X) + "12"},
        {"Esc ] and keys", "\x1b]11", "11"},
    };
    for (const auto& c : cases) {
        std::vector<InputEvent> events;
        EXPECT_EQ(decode_input(c.input, true, events), c.input.size()) << c.name;
        EXPECT_EQ(key_bytes(events), c.keys) << c.name;
        // Cut anywhere, and the pieces read one after another: the same.
        for (size_t cut = 1; cut < c.input.size(); ++cut) {
            // The events are cleared once for each cut and not between the two reads, since
            // key_bytes below has to see the keys of both pieces in order.
            events.clear();
            std::string pending = c.input.substr(0, cut);
            // Only the bytes used up are erased; an unfinished sequence stays in front of the
            // second piece. With "1", an OSC and "2" cut after the first byte, "1" is decoded here
            // and pending is empty before the rest is added.
            pending.erase(0, decode_input(pending, false, events));
            pending += c.input.substr(cut);
            EXPECT_EQ(decode_input(pending, true, events), pending.size()) << c.name;
            EXPECT_EQ(key_bytes(events), c.keys) << c.name << " cut at " << cut;
        }
    }
}

// With false as the second argument more input may come, so an open sequence is neither dropped
// nor turned into keys. The x in front is used up, giving a count of 1, and the cut sequence stays
// with the caller. The "\xc3" is the first half of a two-byte UTF-8 character and waits in the
// same way.
TEST(TerminalInput, CutOffSequencesWaitForTheirRest) {
    for (std::string cut : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;10", "\xc3", "\x1b]",
                            "\x1b]11;rgb:00", "\x1bP", "\x1bP1$r0m\x1b", "\x1bX1", "\x1b^1"}) {
        std::vector<InputEvent> events;
        EXPECT_EQ(decode_input("x" + cut, false, events), 1u) << cut;
        EXPECT_EQ(key_bytes(events), "x");
    }
}

TEST(TerminalInput, AnEndlessSequenceIsDroppedNotAwaited) {
    // Whatever never ends must not pile up while the terminal keeps sending.
    for (std::string start :
         {"\x1bO", "\x1b[", "\x1b[<", "\x1b_G", "\x1b]", "\x1bP", "\x1bX", "\x1b^"}) {
        // A '1' is a parameter digit in a control sequence and plain content in a string, so 2000
        // of them bring neither to an end. The decoder has to give up by length, even though false
        // tells it that more may come.
        std::string endless = start + std::string(2000, '1');
        std::vector<InputEvent> events;
        // The message leaves out the Esc, so a failure prints the introducer as text and does not
        // start a sequence on the screen that shows the test output.
        EXPECT_EQ(decode_input(endless, false, events), endless.size()) << start.substr(1);
    }
}

TEST(TerminalInput, MouseReportsBeyondAnyTerminalAreDropped) {
    using E = InputEvent;
    // The largest 32-bit int as a column, then as a row. No event may come of either, or the
    // tracker would count the distance to a cell far outside the screen.
    const std::string huge = "\x1b[<35;2147483647;1M\x1b[<0;5;2147483647M";
    // In this older form a column byte of 33 means column 0, so 32 lies one to the left of the
    // screen.
    const std::string x10_outside = std::string("\x1b[M") + char(32 + 35) + char(32) + char(33);
    reset_machine();
    MouseTracker t;
    std::vector<E> events;
    std::string input = "\x1b[<35;1;1M" + huge + x10_outside + "\x1b[<35;2;1M";
    EXPECT_EQ(decode_input(input, false, events), input.size());
    // Only the first and last reports survive, at columns 0 and 1. The bad ones between them are
    // still used up in full, as the count above shows.
    EXPECT_EQ(events, (std::vector<E>{{E::MOTION, 0, 0, 0, 0}, {E::MOTION, 0, 0, 1, 0}}));
    for (const E& e : events) t.feed(e);
    // The first event sets the position and the second moves one column, so exactly one column's
    // worth is counted. A stray event in between would change this sum.
    EXPECT_EQ(machine().mouse.motion_x, mouse::MICKEYS_PER_COLUMN);
}

// Reports count cells from 1 and events from 0, so "10;5" becomes column 9, row 4. The terminal's
// right button, 2, becomes button 1 of the event. A release (final 'm'), the middle button (1) and
// the wheel (64) give no event. Adding 32 to the button marks movement, so 35 (no button held) and
// 32 (left held) both come out as MOTION.
TEST(TerminalInput, MouseReports) {
    using E = InputEvent;
    // Three bytes follow "Esc [ M": button, column and row, each with 32 added. Cells count from
    // 1, so a column or row counted from 0 gets 33.
    const std::string x10_press =
        std::string("\x1b[M") + char(32 + 0) + char(33 + 9) + char(33 + 4);
    const std::string x10_move =
        std::string("\x1b[M") + char(32 + 35) + char(33 + 2) + char(33 + 3);
    struct Case {
        std::string input;
        std::vector<E> events;
    } cases[] = {
        {"\x1b[<0;10;5M", {{E::PRESS, 0, 0, 9, 4}}},
        {"\x1b[<2;1;1M", {{E::PRESS, 0, 1, 0, 0}}},
        {"\x1b[<0;10;5m", {}},
        {"\x1b[<1;10;5M", {}},
        {"\x1b[<64;1;1M", {}},
        {"\x1b[<35;11;5M", {{E::MOTION, 0, 0, 10, 4}}},
        {"\x1b[<32;11;5M", {{E::MOTION, 0, 0, 10, 4}}},
        {x10_press, {{E::PRESS, 0, 0, 9, 4}}},
        {x10_move, {{E::MOTION, 0, 0, 2, 3}}},
    };
    for (const auto& c : cases) {
        std::vector<E> events;
        EXPECT_EQ(decode_input(c.input, false, events), c.input.size());
        EXPECT_EQ(events, c.events) << c.input.substr(1);
    }
}

TEST(TerminalInput, TrackerCountsMickeysFromTheLastCell) {
    reset_machine();
    MouseTracker t;
    using E = InputEvent;
    t.feed({E::MOTION, 0, 0, 10, 5});  // first report: only where it is
    EXPECT_EQ(machine().mouse.motion_x, 0);
    // From (10, 5) to (12, 4): two columns at 8 mickeys each give 16, and one row up at 16 gives
    // -16.
    t.feed({E::MOTION, 0, 0, 12, 4});
    EXPECT_EQ(machine().mouse.motion_x, 16);
    EXPECT_EQ(machine().mouse.motion_y, -16);
    t.feed({E::PRESS, 0, 1, 30, 20});  // a click moves nothing
    EXPECT_EQ(machine().mouse.presses[1], 1);
    EXPECT_EQ(machine().mouse.motion_x, 16);
    // The press at (30, 20) added no movement but became the last known cell, so this is one
    // column: 16 + 8 = 24. Measured from the last motion, at column 12, it would be 19 columns and
    // 152 mickeys more.
    t.feed({E::MOTION, 0, 0, 31, 20});
    EXPECT_EQ(machine().mouse.motion_x, 24);
    EXPECT_EQ(machine().mouse.motion_y, -16);
}

// The BIOS has blue in bit 0 and red in bit 2, ANSI the other way round, while green and the
// bright bit keep their places. So 1 and 4 change places, and 9 (binary 1001) becomes 12 (1100).
TEST(TerminalColour, BiosOrderIsNotAnsiOrder) {
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(ansi_of_bios(c), ansi[c]) << c;
}

// Parameters only, without the Esc [ and the final m, so that callers can join several. A
// background takes 48 or 40 where a foreground takes 38 or 30. In ANSI8 the bright bit is lost
// here: 14 gives the same "33" as 6 would, and bold has to come from attribute_change.
TEST(TerminalColour, ParametersInEachDepth) {
    using D = ColourDepth;
    // The 256-colour numbers are the nearest entries of the usual palette. Blue 170 is closest to
    // level 3 (175) of the 6x6x6 cube, hence 16 + 3 = 19, and brown 170;85;0 is 16 + 3 * 36 + 1 *
    // 6 = 130. Grey 170 is nearer to 168 on the grey ramp, which is 232 + 16 = 248, than to the
    // cube's 175. Colour 6 has its green halved to 85, which makes it brown and not dark yellow.
    struct Case {
        int colour;
        bool background;
        D depth;
        const char* params;
    } cases[] = {
        {1, false, D::TRUECOLOUR, "38;2;0;0;170"},
        {6, true, D::TRUECOLOUR, "48;2;170;85;0"},
        {14, false, D::TRUECOLOUR, "38;2;255;255;85"},
        {1, false, D::INDEXED256, "38;5;19"},
        {4, true, D::INDEXED256, "48;5;124"},
        {6, false, D::INDEXED256, "38;5;130"},
        {7, false, D::INDEXED256, "38;5;248"},
        {8, false, D::INDEXED256, "38;5;240"},
        {15, false, D::INDEXED256, "38;5;231"},
        {0, true, D::INDEXED256, "48;5;16"},
        {1, false, D::ANSI16, "34"},
        {4, true, D::ANSI16, "41"},
        {12, false, D::ANSI16, "91"},
        {9, false, D::ANSI16, "94"},
        {14, false, D::ANSI8, "33"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colour_parameters(c.colour, c.background, c.depth), c.params)
            << c.colour << " " << static_cast<int>(c.depth);
}

TEST(TerminalColour, DepthFromTerminfoAndColorterm) {
    using D = ColourDepth;
    // The name in the third argument outranks the colour count, so even 8 colours become
    // truecolour with "24bit". A value that is not recognised, such as "yes", leaves the decision
    // to the count.
    EXPECT_EQ(choose_depth(256, false, "truecolor"), D::TRUECOLOUR);
    EXPECT_EQ(choose_depth(8, false, "24bit"), D::TRUECOLOUR);
    EXPECT_EQ(choose_depth(0x1000000, true, nullptr), D::TRUECOLOUR);
    EXPECT_EQ(choose_depth(256, false, nullptr), D::INDEXED256);
    EXPECT_EQ(choose_depth(256, false, "yes"), D::INDEXED256);
    EXPECT_EQ(choose_depth(16, false, nullptr), D::ANSI16);
    EXPECT_EQ(choose_depth(8, false, nullptr), D::ANSI8);
    // terminfo answers -1 for a number the terminal does not have, which here means no colours at
    // all.
    EXPECT_EQ(choose_depth(-1, false, nullptr), D::MONO);
}

TEST(TerminalColour, AttributeChanges) {
    using D = ColourDepth;
    // -1 stands for an unknown state, so the sequence begins with a reset (0) and names both
    // colours. From a known state only the part that differs is sent: 0x1F to 0x1E changes the
    // foreground alone.
    EXPECT_EQ(attribute_change(-1, 0x1F, D::TRUECOLOUR), "\033[0;38;2;255;255;255;48;2;0;0;170m");
    EXPECT_EQ(attribute_change(0x1F, 0x1E, D::TRUECOLOUR), "\033[38;2;255;255;85m");
    // Bit 7 of the attribute is blink, not a bright background: 0x1E and 0x9E share their colours,
    // so only 5 (blink on) or 25 (blink off) is sent.
    EXPECT_EQ(attribute_change(0x1E, 0x9E, D::ANSI16), "\033[5m");
    EXPECT_EQ(attribute_change(0x9E, 0x1E, D::ANSI16), "\033[25m");
    EXPECT_EQ(attribute_change(0x17, 0x17, D::ANSI16), "");
    EXPECT_EQ(attribute_change(-1, 0x0E, D::ANSI8), "\033[0;1;33;40m");
    EXPECT_EQ(attribute_change(-1, 0x70, D::MONO), "\033[0;7m");
}

// What stands in for the colours a terminal lacks: the nearest of 256, the
// bright half of 16, bold for the bright colours of 8 (dark grey is bold
// black), and on a monochrome terminal bold and reverse video alone.
TEST(TerminalColour, FallbacksInEachDepth) {
    using D = ColourDepth;
    // Each row holds the full answers for one depth. In the ANSI8 row 0x0F and 0x07 share colour
    // 37 and differ only in bold, so going from one to the other is just 22, bold off.
    struct Row {
        D depth;
        const char* grey_on_black;       // 0x08, from an unknown state
        const char* yellow_on_blue;      // 0x1E
        const char* bright_to_grey;      // 0x0F to 0x07
        const char* black_on_grey;       // 0x70
        const char* bright_backgrounds;  // colours 8-15 as backgrounds
    } rows[] = {
        {D::TRUECOLOUR, "\033[0;38;2;85;85;85;48;2;0;0;0m", "\033[0;38;2;255;255;85;48;2;0;0;170m",
         "\033[38;2;170;170;170m", "\033[0;38;2;0;0;0;48;2;170;170;170m",
         "48;2;85;85;85 48;2;85;85;255 48;2;85;255;85 48;2;85;255;255 "
         "48;2;255;85;85 48;2;255;85;255 48;2;255;255;85 48;2;255;255;255"},
        {D::INDEXED256, "\033[0;38;5;240;48;5;16m", "\033[0;38;5;227;48;5;19m", "\033[38;5;248m",
         "\033[0;38;5;16;48;5;248m",
         "48;5;240 48;5;63 48;5;83 48;5;87 48;5;203 48;5;207 48;5;227 48;5;231"},
        {D::ANSI16, "\033[0;90;40m", "\033[0;93;44m", "\033[37m", "\033[0;30;47m",
         "100 104 102 106 101 105 103 107"},
        {D::ANSI8, "\033[0;1;30;40m", "\033[0;1;33;44m", "\033[22m", "\033[0;30;47m",
         "40 44 42 46 41 45 43 47"},
        {D::MONO, "\033[0;1m", "\033[0;1m", "\033[22m", "\033[0;7m", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.depth));
        EXPECT_EQ(attribute_change(-1, 0x08, r.depth), r.grey_on_black);
        EXPECT_EQ(attribute_change(-1, 0x1E, r.depth), r.yellow_on_blue);
        EXPECT_EQ(attribute_change(0x0F, 0x07, r.depth), r.bright_to_grey);
        EXPECT_EQ(attribute_change(-1, 0x70, r.depth), r.black_on_grey);
        std::string backgrounds;
        // The loop runs in BIOS order, so the ANSI numbers do not rise steadily: colour 9, bright
        // blue, gives 104 and colour 12, bright red, gives 101. With 8 colours the bright
        // backgrounds fall back to their dark forms, 40 to 47.
        for (int c = 8; c < 16; ++c) {
            std::string p = colour_parameters(c, true, r.depth);
            if (p.empty()) continue;
            if (!backgrounds.empty()) backgrounds += ' ';
            backgrounds += p;
        }
        EXPECT_EQ(backgrounds, r.bright_backgrounds);
    }
}

// The frame writer speaks ANSI: a terminal whose terminfo moves the cursor
// or sets attributes otherwise is told so; terminfo's XT marks xterm's kind.
TEST(TerminalTraitsTest, AnsiAndXtermKindAsTerminfoHasThem) {
    const struct {
        const char* term;
        bool ansi, xterm_kind;
    } cases[] = {
        {"xterm-256color", true, true}, {"vt100", true, false},         {"vt220", true, false},
        {"linux", true, false},         {"tmux-256color", true, false}, {"vt52", false, false},
    };
    const char* saved = std::getenv("TERM");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards the pointer serves only to tell whether TERM was set at all.
    const std::string term_before = saved ? saved : "";
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (const auto& c : cases) {
        setenv("TERM", c.term, 1);
        TerminalTraits t = query_terminfo(fd);
        // vt52 can address the cursor like the others, yet is not ansi, so the two traits have to
        // be worked out separately.
        EXPECT_TRUE(t.cursor_addressing) << c.term;
        EXPECT_EQ(t.ansi, c.ansi) << c.term;
        EXPECT_EQ(t.xterm_kind, c.xterm_kind) << c.term;
    }
    close(fd);
    // The environment belongs to the whole process, so later tests must find TERM as it was. A
    // variable that was not set is removed again, since an empty one is not the same.
    if (saved)
        setenv("TERM", term_before.c_str(), 1);
    else
        unsetenv("TERM");
}

TEST(TerminalGlyphs, EveryCodeIsPrintableUtf8) {
    for (int code = 0; code < 256; ++code) {
        std::string_view g = glyph(static_cast<uint8_t>(code));
        // An assertion that ends the test, because g[0] is read further down and an empty view has
        // no first byte.
        ASSERT_FALSE(g.empty());
        for (unsigned char b : g) EXPECT_TRUE(b >= 0x20 && b != 0x7F) << code;
        char32_t cp = 0;
        // The code point is put together by hand from the UTF-8 bytes and compared with the table.
        // For 0xB3 the bytes E2 94 82 give 2 << 12, 0x14 << 6 and 2, together 0x2502. The lead
        // byte is made unsigned first, since a plain char may be negative.
        auto lead = static_cast<unsigned char>(g[0]);
        if (g.size() == 1) cp = lead;
        if (g.size() == 2) cp = ((lead & 0x1F) << 6) | (g[1] & 0x3F);
        if (g.size() == 3) cp = ((lead & 0x0F) << 12) | ((g[1] & 0x3F) << 6) | (g[2] & 0x3F);
        EXPECT_EQ(cp, cp437_to_unicode[code]) << code;
    }
    EXPECT_EQ(glyph(0x01), "\u263A");
    EXPECT_EQ(glyph(0xB3), "\u2502");
    EXPECT_EQ(glyph(0x7F), "\u2302");
}

TEST(TerminalFrame, OnlyChangedCellsAreSent) {
    Page page;
    // The cell number cut to a byte runs through all 256 codes again and again, so the byte check
    // on the full frame also meets the codes below 0x20, which must go out as glyphs.
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c)
            page.at(r, c) = Cell{static_cast<uint8_t>(r * COLS + c), 0x1E};
    page.cursor_row = 3;
    page.cursor_col = 4;
    FrameWriter w(ColourDepth::TRUECOLOUR);
    std::string full = w.frame(page, 2, 10, true);
    EXPECT_NE(full.find("\033[2J"), std::string::npos);
    for (unsigned char b : full) EXPECT_TRUE(b >= 0x20 || b == 0x1B);
    // The same page at the same origin with the same cursor leaves nothing to send, not even a
    // cursor move.
    EXPECT_EQ(w.frame(page, 2, 10, true), "");

    // A highlight moving onto one cell: its move, colours and glyph, and the cursor back.
    page.at(12, 40) = Cell{'X', 0x71};
    std::string one = w.frame(page, 2, 10, true);
    EXPECT_LT(one.size(), 64u) << one.substr(1);
    // Terminal positions count from 1 and include the origin: row 12 + 2 + 1 = 15, column 40 + 10
    // + 1 = 51. The cursor at (3, 4) goes back to 6;15 in the same way.
    EXPECT_NE(one.find("\033[15;51H"), std::string::npos);
    EXPECT_NE(one.find('X'), std::string::npos);
    EXPECT_EQ(one.substr(one.size() - 7), "\033[6;15H");

    // The cursor goes where the machine's is, hidden or not.
    page.cursor_row = 30;
    // Row 30 is below the page, so the cursor is held at the last row, 24 + 2 + 1 = 27, and hidden
    // although the caller asks for it to be shown.
    std::string hidden = w.frame(page, 2, 10, true);
    EXPECT_EQ(hidden, "\033[27;15H\033[?25l");
    page.cursor_row = 0;
    // The cursor is already hidden from the frame before, so only the move is sent and the hide
    // sequence is not repeated.
    EXPECT_EQ(w.frame(page, 2, 10, false), "\033[3;15H");

    // A new origin (the terminal resized) redraws everything.
    EXPECT_NE(w.frame(page, 0, 0, false).find("\033[2J"), std::string::npos);
}

TEST(TerminalFrame, TheBottomRowIsShownWhenItHoldsTextOrTheCursor) {
    struct Case {
        const char* name;
        std::string bottom;  // CP437, from column 0; the rest blank
        int cursor_row;
        bool cursor_shown;
        bool needed;
    };
    // Letters, digits and signs such as the degree count as text; frame lines, blocks and blanks,
    // including NUL and 0xFF, do not. The NUL row passes its length, as the string would otherwise
    // end before its first character.
    const Case cases[] = {
        {"blank", "", 0, true, false},
        {"double frame line", "\xC8" + std::string(78, '\xCD') + "\xBC", 0, true, false},
        {"single frame line", "\xC0" + std::string(78, '\xC4') + "\xD9", 0, true, false},
        {"blocks and squares", "\xDB\xFE\xFE\xDF\xDC\xB0\xB1\xB2\xDB", 0, true, false},
        {"NUL and no-break blanks", std::string("\0\xFF", 2), 0, true, false},
        {"a prompt", "   Press any key to continue", 0, true, true},
        {"one letter inside a frame", "\xBA x \xBA", 0, true, true},
        {"a degree sign", "\xF8", 0, true, true},
        {"the cursor shown on it", "", 24, true, true},
        {"the cursor on the row above", "", 23, true, false},
        {"the cursor hidden on it", "", 24, false, false},
    };
    for (const Case& c : cases) {
        Page page;
        for (int col = 0; col < COLS; ++col) page.at(ROWS - 1, col) = Cell{' ', 0x07};
        for (size_t i = 0; i < c.bottom.size(); ++i)
            page.at(ROWS - 1, static_cast<int>(i)).ch = static_cast<uint8_t>(c.bottom[i]);
        page.at(10, 10) = Cell{'T', 0x07};  // text elsewhere does not count
        page.cursor_row = c.cursor_row;
        page.cursor_col = 5;
        EXPECT_EQ(bottom_row_needed(page, c.cursor_shown), c.needed) << c.name;
        // On 24 rows one row of the page has to go. A result of 1 gives up row 0 to show the
        // bottom one; 0 gives up the bottom one. From 25 rows on the page fits whole, so the
        // answer is 0 whatever the bottom row holds.
        EXPECT_EQ(first_shown_row(page, c.cursor_shown, 24), c.needed ? 1 : 0) << c.name;
        EXPECT_EQ(first_shown_row(page, c.cursor_shown, 25), 0) << c.name;
        EXPECT_EQ(first_shown_row(page, c.cursor_shown, 40), 0) << c.name;
    }
}

TEST(TerminalFrame, TwentyFourRowsOfThePageFillA24RowTerminal) {
    Page page;
    // Each row is filled with a letter of its own, 'A' for row 0 up to 'Y' for row 24, so finding
    // a letter in the output tells which row was drawn.
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) page.at(r, c) = Cell{static_cast<uint8_t>('A' + r), 0x07};
    page.cursor_row = 24;
    page.cursor_col = 3;
    FrameWriter w(ColourDepth::TRUECOLOUR);
    // Rows 0-23 on terminal rows 1-24 (1-based): nothing below, the cursor
    // on row 24 hidden at the last row shown.
    std::string top = w.frame(page, 0, 0, true, 0, 24);
    EXPECT_NE(top.find(std::string(80, 'A')), std::string::npos);
    EXPECT_NE(top.find(std::string(80, 'X')), std::string::npos);  // row 23
    EXPECT_EQ(top.find('Y'), std::string::npos) << "row 24 drawn";
    EXPECT_EQ(top.find("\033[25;"), std::string::npos) << "a move below the terminal";
    // Page row 24 is not in this view, so the cursor is held on terminal row 24, at column 3 + 1 =
    // 4, and hidden. The two sequences are 7 and 6 bytes long, hence 13.
    EXPECT_EQ(top.substr(top.size() - 13), "\033[24;4H\033[?25l");

    // Rows 1-24: a new view redraws everything, row 24 on terminal row 24.
    std::string bottom = w.frame(page, 0, 0, true, 1, 24);
    EXPECT_NE(bottom.find("\033[2J"), std::string::npos);
    EXPECT_EQ(bottom.find('A'), std::string::npos) << "row 0 drawn";
    EXPECT_NE(bottom.find(std::string(80, 'Y')), std::string::npos);
    EXPECT_EQ(bottom.find("\033[25;"), std::string::npos) << "a move below the terminal";
    // The position is the same as before, but now it really is page row 24 (24 - 1 + 1), so the
    // cursor is shown.
    EXPECT_EQ(bottom.substr(bottom.size() - 13), "\033[24;4H\033[?25h");

    // A change on a row shown lands one terminal row higher than on the page.
    page.at(5, 7).ch = '*';
    // With page row 1 at the top, row 5 lands on 5 - 1 + 1 = 5 and column 7 on 8. The call also
    // brings the writer up to date, so the next one has nothing to send.
    EXPECT_NE(w.frame(page, 0, 0, true, 1, 24).find("\033[5;8H"), std::string::npos);
    EXPECT_EQ(w.frame(page, 0, 0, true, 1, 24), "");
}

TEST(TerminalFrame, SizeNoticeFitsTheTerminal) {
    auto lines = size_notice(30, 10);
    std::string all;
    // The lines are joined with spaces because the notice is wrapped to the width, and a phrase
    // looked for below may run over a line end.
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 30u);
        all += l + " ";
    }
    EXPECT_NE(all.find("at least 80 x 24"), std::string::npos);
    EXPECT_NE(all.find("30 x 10"), std::string::npos);
    EXPECT_EQ(lines.back(), "Ctrl+C quits.");
}

}  // namespace
