// Code page 437 in character sets other than UTF-8: every code, in ASCII,
// in Latin-1 and through a terminal's line-drawing set.
#include "pc/charset.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "pc/cp437.h"
#include "pc/hosts/terminal.h"

namespace {

using pc::cp437_stand_in;

// The CP437 codes whose characters ISO-8859-1 has, with their Latin-1 bytes
// (worked out from the two code charts).
const std::map<int, int> latin1 = {
    {0x14, 0xB6}, {0x15, 0xA7}, {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2},
    {0x84, 0xE4}, {0x85, 0xE0}, {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB},
    {0x8A, 0xE8}, {0x8B, 0xEF}, {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5},
    {0x90, 0xC9}, {0x91, 0xE6}, {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2},
    {0x96, 0xFB}, {0x97, 0xF9}, {0x98, 0xFF}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x9B, 0xA2},
    {0x9C, 0xA3}, {0x9D, 0xA5}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA},
    {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA6, 0xAA}, {0xA7, 0xBA}, {0xA8, 0xBF}, {0xAA, 0xAC},
    {0xAB, 0xBD}, {0xAC, 0xBC}, {0xAD, 0xA1}, {0xAE, 0xAB}, {0xAF, 0xBB}, {0xE1, 0xDF},
    {0xE6, 0xB5}, {0xF1, 0xB1}, {0xF6, 0xF7}, {0xF8, 0xB0}, {0xFA, 0xB7}, {0xFD, 0xB2},
    {0xFF, 0xA0},
};

// Box-drawing characters: single and double lines, corners, tees, crosses.
bool box_drawing(int code) { return code >= 0xB3 && code <= 0xDA; }

TEST(Cp437StandIn, EveryCodeHasAPrintableAsciiStandIn) {
    for (int code = 0; code < 256; ++code) {
        char a = cp437_stand_in[code].ascii;
        EXPECT_TRUE(a >= 0x20 && a <= 0x7E) << "code " << code;
        if (code >= 0x20 && code <= 0x7E) {
            EXPECT_EQ(a, code) << "ASCII stands for itself";
        }
    }
    struct Named {
        int code;
        char ascii;
    } named[] = {{0xF0, '='}, {0xE3, 'p'}, {0x1B, '<'}, {0x1A, '>'}, {0x18, '^'}, {0x19, 'v'},
                 {0x11, '<'}, {0x10, '>'}, {0x1E, '^'}, {0x1F, 'v'}, {0xB0, '#'}, {0xB1, '#'},
                 {0xB2, '#'}, {0xDB, '#'}, {0xC4, '-'}, {0xCD, '='}, {0xB3, '|'}, {0xBA, '|'},
                 {0xC9, '+'}, {0xCE, '+'}, {0x82, 'e'}, {0xE6, 'u'}, {0xF8, 'o'}, {0xFD, '2'},
                 {0x00, ' '}, {0xFF, ' '}};
    for (auto [code, ascii] : named) EXPECT_EQ(cp437_stand_in[code].ascii, ascii) << code;
}

// Every code's stand-in, 32 to a line, from the look of its character:
// frames + - = |, shades and the full block #, half blocks by the half they
// fill, arrows < > ^ v, letters without their accents.
TEST(Cp437StandIn, EveryCodeHasTheStandInOfItsShape) {
    const std::string expected =
        // NUL ☺☻♥♦♣♠• ◘○◙♂♀♪♫☼  ►◄↕‼¶§▬↨ ↑↓→←∟↔▲▼
        " oo*****#o#*****><|!PS-|^v><L-^v"
        " !\"#$%&'()*+,-./0123456789:;<=>?"
        "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
        // ... x y z { | } ~ ⌂
        "`abcdefghijklmnopqrstuvwxyz{|}~^"
        // ÇüéâäàåçêëèïîìÄÅ ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
        "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
        // áíóúñÑªº¿⌐¬½¼¡«» ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
        "aiounNao?--%%!<>###|++++++|+++++"
        // └┴┬├─┼╞╟╚╔╩╦╠═╬╧ ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
        "++++-++++++++=+++++++++++++#_||-"
        // αßΓπΣσµτΦΘΩδ∞φε∩ ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ and the no-break space
        "aBGpSsutFOOd8fen=+><()/~o..Vn2# ";
    ASSERT_EQ(expected.size(), 256u);
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(cp437_stand_in[code].ascii, expected[code]) << "code " << code;
}

TEST(Cp437StandIn, FramesBlocksAndShadesAndNothingElseHaveALineDrawingCharacter) {
    const std::string vt100 = "lkmjtuvwnqxa0";
    for (int code = 0; code < 256; ++code) {
        char d = cp437_stand_in[code].line_drawing;
        bool frame_or_block = box_drawing(code) || (code >= 0xB0 && code <= 0xB2) || code == 0xDB;
        EXPECT_EQ(d != 0, frame_or_block) << "code " << code;
        if (d) {
            EXPECT_NE(vt100.find(d), std::string::npos) << "code " << code;
        }
    }
    // Double and single lines alike, from the shape.
    struct Shape {
        int code;
        char d;
    } shapes[] = {{0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'}, {0xBF, 'k'}, {0xBB, 'k'},
                  {0xC0, 'm'}, {0xC8, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xC3, 't'}, {0xCC, 't'},
                  {0xB4, 'u'}, {0xB9, 'u'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xC1, 'v'}, {0xCA, 'v'},
                  {0xC5, 'n'}, {0xCE, 'n'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},
                  {0xB1, 'a'}, {0xDB, '0'}};
    for (auto [code, d] : shapes) EXPECT_EQ(cp437_stand_in[code].line_drawing, d) << code;
}

TEST(Cp437InCodeset, AsciiGetsTheStandInsLatin1ItsOwnBytesUtf8Everything) {
    auto ascii = pc::cp437_in_codeset("ANSI_X3.4-1968");
    auto l1 = pc::cp437_in_codeset("ISO-8859-1");
    auto u = pc::cp437_in_codeset("UTF-8");
    for (int code = 0; code < 256; ++code) {
        const std::string stand_in(1, cp437_stand_in[code].ascii);
        EXPECT_EQ(ascii[code], stand_in) << "code " << code;
        auto own = latin1.find(code);
        if (own != latin1.end())
            EXPECT_EQ(l1[code], std::string(1, static_cast<char>(own->second))) << "code " << code;
        else
            EXPECT_EQ(l1[code], stand_in) << "code " << code;
        std::string utf8;
        pc::append_utf8(utf8, pc::cp437_to_unicode[code]);
        EXPECT_EQ(u[code], utf8) << "code " << code;
    }
    // A character set iconv does not know gets ASCII, which every one has.
    EXPECT_EQ(pc::cp437_in_codeset("NO-SUCH-SET")[0xC9], "+");
    EXPECT_TRUE(pc::codeset_is_utf8("utf8"));
    EXPECT_TRUE(pc::codeset_is_utf8("UTF-8"));
    EXPECT_FALSE(pc::codeset_is_utf8("ISO-8859-1"));
}

// xterm's line-drawing set: the VT100 names are its characters.
const std::string xterm_acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
// The Linux console's: CP437 bytes of its own font, and a block.
const std::string linux_acsc = "0\333a\261j\331k\277l\332m\300n\305q\304t\303u\264v\301w\302x\263";

TEST(TerminalCharsetTest, EveryCodeInEachKindOfTerminal) {
    using pc::terminal::TerminalCharset;
    const TerminalCharset utf8;
    const TerminalCharset ascii_xterm("ANSI_X3.4-1968", xterm_acsc, "\033(0", "\033(B");
    const TerminalCharset latin1_xterm("ISO-8859-1", xterm_acsc, "\033(0", "\033(B");
    const TerminalCharset latin1_linux("ISO-8859-1", linux_acsc, "\033[11m", "\033[10m");
    const TerminalCharset ascii_plain("ANSI_X3.4-1968", "", "", "");
    EXPECT_TRUE(utf8.utf8());
    EXPECT_FALSE(latin1_xterm.utf8());
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        const std::string stand_in(1, cp437_stand_in[code].ascii);
        const char d = cp437_stand_in[code].line_drawing;
        auto c = static_cast<uint8_t>(code);
        EXPECT_EQ(utf8.glyph(c).bytes, pc::terminal::glyph(c));
        EXPECT_FALSE(utf8.glyph(c).line_drawing);
        // xterm has every line-drawing character but the block.
        bool xterm_draws = d != 0 && d != '0';
        EXPECT_EQ(ascii_xterm.glyph(c).line_drawing, xterm_draws);
        EXPECT_EQ(ascii_xterm.glyph(c).bytes, xterm_draws ? std::string(1, d) : stand_in);
        auto own = latin1.find(code);
        std::string latin1_bytes =
            own != latin1.end() ? std::string(1, static_cast<char>(own->second)) : stand_in;
        EXPECT_EQ(latin1_xterm.glyph(c).bytes, xterm_draws ? std::string(1, d) : latin1_bytes);
        // The console's set has the block too, as byte 219 of its font.
        EXPECT_EQ(latin1_linux.glyph(c).line_drawing, d != 0);
        if (d == '0') {
            EXPECT_EQ(latin1_linux.glyph(c).bytes, "\333");
        }
        // Without a line-drawing set: the stand-ins, every one a byte below 0x80.
        EXPECT_FALSE(ascii_plain.glyph(c).line_drawing);
        EXPECT_EQ(ascii_plain.glyph(c).bytes, stand_in);
    }
    EXPECT_EQ(ascii_plain.enter_line_drawing(), "");
    EXPECT_EQ(latin1_xterm.enter_line_drawing(), "\033(0");
    EXPECT_EQ(latin1_xterm.exit_line_drawing(), "\033(B");
}

TEST(TerminalCharsetTest, Utf8FromElsewhereIsShownInTheTerminalsSet) {
    using pc::terminal::TerminalCharset;
    const TerminalCharset latin1_xterm("ISO-8859-1", xterm_acsc, "\033(0", "\033(B");
    // Escape sequences pass; a frame goes through the line-drawing set and
    // leaves it; é is Latin-1; a quadrant block and a broken byte are '#'.
    EXPECT_EQ(latin1_xterm.from_utf8("\033[1;1H╔═╗é▖\xC3x"), "\033[1;1H\033(0lqk\033(B\xE9##x");
    EXPECT_EQ(latin1_xterm.from_utf8("─"), "\033(0q\033(B");
    // Plain ASCII after a line: the set is left first.
    const TerminalCharset lines_only("ISO-8859-1", "qqxx", "\033(0", "\033(B");
    EXPECT_EQ(lines_only.from_utf8("─a"), "\033(0q\033(Ba");
    EXPECT_EQ(lines_only.from_utf8("a│─ b"), "a\033(0xq\033(B b");
    EXPECT_EQ(TerminalCharset().from_utf8("╔é"), "╔é");
}

TEST(TerminalCharsetTest, FramesSwitchTheLineDrawingSetOnlyWhereNeeded) {
    using namespace pc::terminal;
    pc::Page page;
    for (int r = 0; r < pc::ROWS; ++r)
        for (int c = 0; c < pc::COLS; ++c) page.at(r, c) = pc::Cell{' ', 0x07};
    const char* top = "\xC9\xCD\xCD\xBB \x82\xE3\xF8";  // ╔══╗ é π °
    for (int i = 0; top[i]; ++i) page.at(0, i).ch = static_cast<uint8_t>(top[i]);
    FrameWriter w(ColourDepth::ANSI16);
    w.set_charset(TerminalCharset("ISO-8859-1", xterm_acsc, "\033(0", "\033(B"));
    std::string out = w.frame(page, 0, 0, false);
    EXPECT_NE(out.find("\033(0lqqk\033(B \xE9p\xB0"), std::string::npos) << out;
    for (unsigned char b : out) EXPECT_TRUE(b < 0x80 || b >= 0xA0) << "byte " << int(b);
    // The set is off at the end of every frame.
    EXPECT_EQ(out.rfind("\033(B"), out.find("\033(B"));
    // One corner changed: the set on for it, and off again.
    page.at(0, 3).ch = 0xBF;  // ┐
    EXPECT_EQ(w.frame(page, 0, 0, false), "\033[1;4H\033(0k\033(B\033[1;1H");
}

}  // namespace
