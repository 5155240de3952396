// The text page in the terminal.  Contract: a frame is the bytes that make
// the terminal show one page; after the first, only the cells that differ
// from what the last frame left there are sent, and the cursor and SGR state
// the terminal is in are tracked so that nothing is sent twice.  Characters
// reach the terminal in its own character set.  No I/O: testable without a
// terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/hosts/terminal_colour.h"
#include "pc/pc.h"

namespace pc::terminal {

// UTF-8 for a CP437 code, through pc::cp437_to_unicode.
std::string_view glyph(uint8_t code);

// How CP437 characters reach the terminal: as UTF-8, or in a locale of
// another character set in that set (pc/charset.h), with boxes, blocks and
// shades through the terminal's line-drawing set where terminfo names one.
struct TerminalGlyph {
    std::string bytes;
    bool line_drawing = false;  // sent while the line-drawing set is on
};
class TerminalCharset {
public:
    TerminalCharset();  // UTF-8
    // codeset: the locale's; acsc, enter_acs, exit_acs: terminfo's acsc,
    // smacs and rmacs (empty where it has none).
    TerminalCharset(const std::string& codeset, const std::string& acsc,
                    const std::string& enter_acs, const std::string& exit_acs);
    bool utf8() const { return utf8_; }
    const TerminalGlyph& glyph(uint8_t code) const { return glyphs_[code]; }
    const std::string& enter_line_drawing() const { return enter_; }
    const std::string& exit_line_drawing() const { return exit_; }
    // UTF-8 output of other parts (character art) in the terminal's set:
    // characters of CP437 as glyph() sends them, others as '#'.  Bytes
    // below 0x80 pass unchanged; the line-drawing set is off at the end.
    std::string from_utf8(std::string_view text) const;

private:
    bool utf8_ = true;
    std::array<TerminalGlyph, 256> glyphs_;
    std::string enter_, exit_;
};

// ---------------------------------------------------------------- frames

// Turns pages into the bytes that put them on the terminal, sending only the
// cells that differ from what the last frame left there.
class FrameWriter {
public:
    explicit FrameWriter(ColourDepth depth = ColourDepth::TRUECOLOUR) : depth_(depth) {}
    void set_depth(ColourDepth depth);
    void set_charset(const TerminalCharset& charset);
    // How the terminal hides and shows its cursor (terminfo civis/cnorm).
    void set_cursor_strings(std::string hide, std::string show);
    // The terminal no longer shows our frame: the next one clears and redraws.
    void invalidate();
    // The terminal's cursor position and visibility are unknown (after
    // something else wrote to it); the next frame sets them again.
    void forget_cursor();
    // Bytes that draw rows first_row to first_row + row_count - 1 of `page`
    // with the top-left cell of the first at terminal cell (top, left),
    // 0-based, and leave the cursor on the page's cursor (hidden when its
    // row is not drawn).
    std::string frame(const Page& page, int top, int left, bool cursor_shown, int first_row = 0,
                      int row_count = ROWS);

private:
    void move_to(std::string& out, int row, int col);
    void put_glyph(std::string& out, uint8_t ch);

    ColourDepth depth_;
    TerminalCharset charset_;
    bool line_drawing_ = false;  // the terminal's line-drawing set is on
    std::array<Cell, ROWS * COLS> shown_{};
    bool valid_ = false;
    int top_ = 0, left_ = 0;
    int first_ = 0, count_ = ROWS;
    int attr_ = -1;                    // what SGR the terminal is set to; -1 unknown
    int cur_row_ = -1, cur_col_ = -1;  // where the terminal's cursor is; -1 unknown
    int cursor_visible_ = -1;          // -1 unknown
    std::string hide_ = "\033[?25l", show_ = "\033[?25h";
};

// A terminal one row short of the page (80 x 24, the usual default) shows
// rows 0-23: the last row is the bottom line of a box on most screens.
// While that row holds anything else than box characters and blanks, or
// the cursor is shown on it, rows 1-24 are shown instead.
constexpr int SHORT_ROWS = ROWS - 1;
bool box_character(uint8_t ch);  // box, block and shade characters
// Neither a blank nor a box character: what makes a bottom row needed.
bool text_character(uint8_t ch);
bool bottom_row_needed(const Page& page, bool cursor_shown);
// The first page row a terminal of terminal_rows (at least SHORT_ROWS) shows.
int first_shown_row(const Page& page, bool cursor_shown, int terminal_rows);

// Notice for a terminal too small for the page, as lines that fit `width`.
std::vector<std::string> size_notice(int width, int height);

}  // namespace pc::terminal
