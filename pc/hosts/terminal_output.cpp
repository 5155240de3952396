// What the terminal host sends: colours in the terminal's depth, glyphs of
// code page 437, and frames as a diff of the last one.
#include <algorithm>
#include <cstring>

#include "pc/charset.h"
#include "pc/cp437.h"
#include "pc/hosts/terminal.h"

namespace pc::terminal {

namespace {

// Filled at compile time and never destroyed, so the views that glyph() hands out stay valid for
// the whole run.
constexpr std::array<Utf8Bytes, 256> glyph_table = [] {
    std::array<Utf8Bytes, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = utf8_of(cp437_to_unicode[i]);
    return t;
}();

// Left as a square because callers only compare distances. With channels of 0 to 255 the largest
// value is 3 * 255 * 255 = 195075, well inside an int.
int distance2(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// Perceived brightness, for choosing reverse video on a monochrome terminal.
int luminance(int colour) {
    Rgb c = gfx::sixteen_colours[colour & 15];
    return 299 * c.r + 587 * c.g + 114 * c.b;
}

// How an attribute looks in a given depth: the colour parameters and the
// renditions that stand in where colours are lacking.
struct Look {
    std::string fg, bg;
    bool blink = false, bold = false, reverse = false;
};

// Splits a text attribute: bits 0-3 are the foreground, 4-6 the background, 7 blink. 0x9E gives
// foreground 14, background 1 and blink. On a monochrome terminal fg and bg stay empty, and
// add_parameter skips them.
Look look_of(int attr, ColourDepth depth) {
    Look l;
    int fg = attr & 15, bg = (attr >> 4) & 7;
    l.blink = (attr & 0x80) != 0;
    if (depth == ColourDepth::MONO) {
        // 0x70, black on light grey, has the brighter background and turns to reverse video; 0x07
        // stays normal, and so does a pair of equal brightness.
        l.reverse = luminance(bg) > luminance(fg);
        l.bold = fg >= 8;
        return l;
    }
    // Eight colours have no bright ones; bold is how such terminals brighten.
    if (depth == ColourDepth::ANSI8) l.bold = fg >= 8;
    l.fg = colour_parameters(fg, false, depth);
    l.bg = colour_parameters(bg, true, depth);
    return l;
}

// An empty p must not leave a stray semicolon, because terminals read an empty parameter as 0,
// which resets every rendition.
void add_parameter(std::string& params, std::string_view p) {
    if (p.empty()) return;
    if (!params.empty()) params += ';';
    params += p;
}

// Takes 0-based cells, while the escape sequence counts from 1: row 0, column 0 becomes 1;1.
std::string cursor_move(int row, int col) {
    return "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace

Rgb xterm_256_rgb(int index) {
    static constexpr Rgb system[16] = {
        {0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
        {0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
        {127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    index &= 255;
    if (index < 16) return system[index];
    if (index < 232) {
        static constexpr uint8_t level[6] = {0, 95, 135, 175, 215, 255};
        // Entries 16 to 231 are a 6 x 6 x 6 cube with blue changing fastest. Index 110 gives i =
        // 94, so the levels are 94 / 36 = 2, (94 / 6) % 6 = 3 and 94 % 6 = 4: the colour 135, 175,
        // 215.
        int i = index - 16;
        return {level[i / 36], level[(i / 6) % 6], level[i % 6]};
    }
    // The grey ramp runs from 8 at index 232 to 238 at index 255, so the cast loses nothing.
    auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
}

int nearest_256(int pc_colour) {
    Rgb want = gfx::sixteen_colours[pc_colour & 15];
    // The search leaves out entries 0 to 15, which terminals let their users recolour, so their
    // real colour can't be known from the table. On a tie the strict comparison below keeps the
    // lowest index.
    int best = 16, best_d = distance2(want, xterm_256_rgb(16));
    for (int i = 17; i < 256; ++i) {
        int d = distance2(want, xterm_256_rgb(i));
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

// The tests go from the strongest sign to the weakest. A matching colorterm wins even when
// terminfo claims no colours, and colorterm may be null. A zero or negative colour count falls
// through to MONO.
ColourDepth choose_depth(int terminfo_colours, bool terminfo_rgb, const char* colorterm) {
    if (colorterm && (!std::strcmp(colorterm, "truecolor") || !std::strcmp(colorterm, "24bit")))
        return ColourDepth::TRUECOLOUR;
    if (terminfo_rgb && terminfo_colours >= 8) return ColourDepth::TRUECOLOUR;
    if (terminfo_colours >= 256) return ColourDepth::INDEXED256;
    if (terminfo_colours >= 16) return ColourDepth::ANSI16;
    if (terminfo_colours >= 8) return ColourDepth::ANSI8;
    return ColourDepth::MONO;
}

std::string colour_parameters(int pc_colour, bool background, ColourDepth depth) {
    int c = pc_colour & 15;
    switch (depth) {
    case ColourDepth::TRUECOLOUR: {
        Rgb v = gfx::sixteen_colours[c];
        return std::string(background ? "48;2;" : "38;2;") + std::to_string(v.r) + ";" +
               std::to_string(v.g) + ";" + std::to_string(v.b);
    }
    case ColourDepth::INDEXED256:
        return std::string(background ? "48;5;" : "38;5;") + std::to_string(nearest_256(c));
    case ColourDepth::ANSI16:
        // The prefix and the digit join into one number: bright foregrounds are 90 to 97 and
        // bright backgrounds 100 to 107, against 30 to 37 and 40 to 47 for the dark ones.
        if (c >= 8)
            return std::string(background ? "10" : "9") + std::to_string(ansi_of_bios(c - 8));
        return std::string(background ? "4" : "3") + std::to_string(ansi_of_bios(c));
    case ColourDepth::ANSI8:
        // The brightness bit is dropped here, so colours 4 and 12 give the same parameter; look_of
        // asks for bold to tell them apart.
        return std::string(background ? "4" : "3") + std::to_string(ansi_of_bios(c & 7));
    case ColourDepth::MONO: break;
    }
    return "";
}

// Returns the shortest step between two attributes by comparing their looks, not their bits. A
// negative `from` means the terminal's state is unknown. The caller must record `to` as the new
// state, as frame does with attr_.
std::string attribute_change(int from, int to, ColourDepth depth) {
    if (from == to) return "";
    Look want = look_of(to, depth);
    std::string params;
    // The leading 0 switches off whatever was on, so only the wanted renditions need naming and no
    // "off" codes are sent.
    if (from < 0) {
        // From an unknown state everything is set afresh.
        params = "0";
        if (want.bold) add_parameter(params, "1");
        if (want.blink) add_parameter(params, "5");
        if (want.reverse) add_parameter(params, "7");
        add_parameter(params, want.fg);
        add_parameter(params, want.bg);
    } else {
        Look had = look_of(from, depth);
        if (want.bold != had.bold) add_parameter(params, want.bold ? "1" : "22");
        if (want.blink != had.blink) add_parameter(params, want.blink ? "5" : "25");
        if (want.reverse != had.reverse) add_parameter(params, want.reverse ? "7" : "27");
        if (want.fg != had.fg) add_parameter(params, want.fg);
        if (want.bg != had.bg) add_parameter(params, want.bg);
        // Different attributes can look the same, such as 0x07 and 0x02 in MONO. Nothing may be
        // sent then, since a sequence without parameters would reset the terminal.
        if (params.empty()) return "";
    }
    return "\033[" + params + "m";
}

std::string_view glyph(uint8_t code) {
    const Utf8Bytes& u = glyph_table[code];
    return {u.bytes, u.length};
}

TerminalCharset::TerminalCharset() {
    for (int code = 0; code < 256; ++code)
        glyphs_[code].bytes = std::string(terminal::glyph(static_cast<uint8_t>(code)));
}

TerminalCharset::TerminalCharset(const std::string& codeset, const std::string& acsc,
                                 const std::string& enter_acs, const std::string& exit_acs) {
    utf8_ = codeset_is_utf8(codeset);
    std::array<std::string, 256> own = cp437_in_codeset(codeset);
    // acsc pairs a VT100 name with what this terminal sends for it.
    std::array<char, 128> line_drawing{};
    // Without both switching strings the line drawing set can't be entered and left, so the map
    // stays empty and no glyph gets marked as line drawing.
    const bool switchable = !enter_acs.empty() && !exit_acs.empty();
    // Reads two characters at a time; an odd one at the end is ignored. "x3q-" maps x to 3 and q
    // to -.
    for (size_t i = 0; switchable && i + 1 < acsc.size(); i += 2) {
        auto name = static_cast<unsigned char>(acsc[i]);
        if (name < 128) line_drawing[name] = acsc[i + 1];
    }
    for (int code = 0; code < 256; ++code) {
        TerminalGlyph& g = glyphs_[code];
        g.bytes = own[code];
        if (utf8_) continue;
        char name = cp437_stand_in[code].line_drawing;
        char mapped = name ? line_drawing[static_cast<unsigned char>(name)] : 0;
        // Where the terminal has a line drawing character, it replaces the codeset's own bytes for
        // this code. The flag tells put_glyph to switch sets around it.
        if (mapped != 0) {
            g.bytes = std::string(1, mapped);
            g.line_drawing = true;
        }
    }
    if (!utf8_ && switchable) {
        enter_ = enter_acs;
        exit_ = exit_acs;
    }
}

std::string TerminalCharset::from_utf8(std::string_view text) const {
    if (utf8_) return std::string(text);
    // Code points of CP437, sorted, for looking them up.
    static const std::array<std::pair<char32_t, uint8_t>, 256> codes = [] {
        std::array<std::pair<char32_t, uint8_t>, 256> c{};
        for (int code = 0; code < 256; ++code)
            c[code] = {cp437_to_unicode[code], static_cast<uint8_t>(code)};
        // Pairs sort by code point first, which is what the binary search below relies on.
        std::sort(c.begin(), c.end());
        return c;
    }();
    std::string out;
    bool drawing = false;
    auto put = [&](const TerminalGlyph& g) {
        if (g.line_drawing != drawing) out += g.line_drawing ? enter_ : exit_;
        drawing = g.line_drawing;
        out += g.bytes;
    };
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            // ASCII must leave the line drawing set first, or letters would come out as lines and
            // corners.
            if (drawing) out += exit_;
            drawing = false;
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits. For E2 94 80 the length is 3 and 0xE2 &
        // 0x0F is 2; the loop then makes 148 and 9472, which is U+2500.
        char32_t cp = length == 1 ? 0 : b & (0x7F >> length);
        bool valid = length > 1 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // A malformed sequence uses up one byte only, so decoding picks up again at the next one.
        // A text ending in E2 94 gives two # signs.
        i += valid ? length : 1;
        // Zero is the smallest second member, so the search stops at the first pair that has this
        // code point.
        auto at = std::lower_bound(codes.begin(), codes.end(), std::pair<char32_t, uint8_t>{cp, 0});
        if (valid && at != codes.end() && at->first == cp)
            put(glyphs_[at->second]);
        else
            put(TerminalGlyph{"#", false});
    }
    if (drawing) out += exit_;
    return out;
}

void FrameWriter::set_charset(const TerminalCharset& charset) {
    charset_ = charset;
    invalidate();
}

// Sends a switching string only when the set changes, so a run of box characters costs one switch.
// The set may still be on afterwards; frame turns it off at its end.
void FrameWriter::put_glyph(std::string& out, uint8_t ch) {
    const TerminalGlyph& g = charset_.glyph(ch);
    if (g.line_drawing != line_drawing_) {
        out += g.line_drawing ? charset_.enter_line_drawing() : charset_.exit_line_drawing();
        line_drawing_ = g.line_drawing;
    }
    out += g.bytes;
}

void FrameWriter::set_depth(ColourDepth depth) {
    if (depth != depth_) invalidate();
    depth_ = depth;
}

// The visibility becomes unknown (-1), which differs from both 0 and 1, so the next frame sends
// one of the new strings.
void FrameWriter::set_cursor_strings(std::string hide, std::string show) {
    hide_ = std::move(hide);
    show_ = std::move(show);
    cursor_visible_ = -1;
}

void FrameWriter::invalidate() {
    valid_ = false;
    attr_ = -1;
    line_drawing_ = false;  // every frame ends with the set off
    forget_cursor();
}

// Drops only the cursor's place and visibility. The cells and colours still count as known, so the
// next frame remains a diff.
void FrameWriter::forget_cursor() {
    cur_row_ = cur_col_ = -1;
    cursor_visible_ = -1;
}

void FrameWriter::move_to(std::string& out, int row, int col) {
    out += cursor_move(row, col);
    cur_row_ = row;
    cur_col_ = col;
}

std::string FrameWriter::frame(const Page& page, int top, int left, bool cursor_shown,
                               int first_row, int row_count) {
    std::string out;
    // The order matters: first_row is clamped first so that ROWS - first_row is at least 1 and the
    // second clamp has a valid range.
    first_row = std::clamp(first_row, 0, ROWS - 1);
    row_count = std::clamp(row_count, 1, ROWS - first_row);
    if (!valid_ || top != top_ || left != left_ || first_row != first_ || row_count != count_) {
        // The reset comes before the clear because many terminals erase with the current
        // background colour.
        out += "\033[0m\033[2J";
        valid_ = false;
        attr_ = -1;
        cur_row_ = cur_col_ = -1;
        top_ = top;
        left_ = left;
        first_ = first_row;
        count_ = row_count;
    }
    // Page row r shows on terminal row top + r - first_row.
    top -= first_row;
    // top_ has already stored the caller's value, so the next call compares like with like. With
    // top 0 and first_row 1, top is now -1 and page row 1 lands on terminal row 0.
    const int last_row = first_row + row_count - 1;
    for (int r = first_row; r <= last_row; ++r) {
        // Most waits change nothing; whole rows are compared first.
        if (valid_ &&
            std::memcmp(&page.cells[r * COLS], &shown_[r * COLS], COLS * sizeof(Cell)) == 0)
            continue;
        for (int c = 0; c < COLS; ++c) {
            const Cell& cell = page.at(r, c);
            Cell& old = shown_[r * COLS + c];
            if (valid_ && old == cell) continue;
            int row = top + r, col = left + c;
            if (cur_row_ != row || cur_col_ != col) {
                // A short run of unchanged cells in the current colours is
                // cheaper to send again than a cursor move.
                std::string bridge;
                // From column 10 to column 13 on row 5, three one-byte glyphs beat the seven bytes
                // of a cursor move; three box characters of three UTF-8 bytes each do not. An
                // unknown cursor place never bridges.
                bool can_bridge = cur_row_ == row && cur_col_ >= left && cur_col_ < col;
                for (int k = cur_col_ - left; can_bridge && k < c; ++k) {
                    const Cell& same = page.at(r, k);
                    const TerminalGlyph& g = charset_.glyph(same.ch);
                    // The bridge is bare glyph bytes, so each cell in it must need neither a
                    // colour change nor a change of set.
                    can_bridge = same.attr == attr_ && g.line_drawing == line_drawing_;
                    bridge += g.bytes;
                }
                if (can_bridge && bridge.size() < cursor_move(row, col).size())
                    out += bridge;
                else
                    move_to(out, row, col);
            }
            out += attribute_change(attr_, cell.attr, depth_);
            attr_ = cell.attr;
            put_glyph(out, cell.ch);
            old = cell;
            cur_row_ = row;
            cur_col_ = col + 1;
            // At the terminal's right margin the cursor stays on the last
            // cell, so its place is not known for sure.
            if (c == COLS - 1) cur_row_ = cur_col_ = -1;
        }
    }
    // Only the rows in range were stored in shown_. That is enough, because a different range
    // makes the next call repaint everything.
    valid_ = true;
    // Whatever is written next, here or elsewhere, is in the usual set.
    if (line_drawing_) {
        out += charset_.exit_line_drawing();
        line_drawing_ = false;
    }

    bool on_grid = page.cursor_row >= first_row && page.cursor_row <= last_row &&
                   page.cursor_col >= 0 && page.cursor_col < COLS;
    // The cursor goes to the machine's cursor even when hidden, so screen
    // readers can follow the highlight; off the grid it waits at the edge.
    int row = top + std::clamp(page.cursor_row, first_row, last_row);
    int col = left + std::clamp(page.cursor_col, 0, COLS - 1);
    if (cur_row_ != row || cur_col_ != col) move_to(out, row, col);
    int visible = cursor_shown && on_grid ? 1 : 0;
    if (visible != cursor_visible_) {
        out += visible ? show_ : hide_;
        cursor_visible_ = visible;
    }
    return out;
}

bool box_character(uint8_t ch) { return (ch >= 0xB0 && ch <= 0xDF) || ch == 0xFE; }

// Codes 0 and 0xFF are blank in code page 437, just like the space.
bool text_character(uint8_t ch) { return ch != ' ' && ch != 0 && ch != 0xFF && !box_character(ch); }

// A bottom row holding only blanks and box characters, such as a window's frame, can be given up;
// text or a visible cursor there can't.
bool bottom_row_needed(const Page& page, bool cursor_shown) {
    const int bottom = ROWS - 1;
    if (cursor_shown && page.cursor_row == bottom && page.cursor_col >= 0 && page.cursor_col < COLS)
        return true;
    for (int c = 0; c < COLS; ++c)
        if (text_character(page.at(bottom, c).ch)) return true;
    return false;
}

// When rows are missing, either the top or the bottom of the page is cut. If ROWS is 25, a
// terminal of 24 rows starts at row 1 when the bottom row is needed and at row 0 otherwise.
int first_shown_row(const Page& page, bool cursor_shown, int terminal_rows) {
    if (terminal_rows >= ROWS) return 0;
    return bottom_row_needed(page, cursor_shown) ? ROWS - terminal_rows : 0;
}

std::vector<std::string> size_notice(int width, int height) {
    const std::string paragraphs[] = {
        "This program needs a terminal of at least " + std::to_string(COLS) + " x " +
            std::to_string(SHORT_ROWS) + " characters; this one is " + std::to_string(width) +
            " x " + std::to_string(height) + ". Please enlarge it.",
        // How to leave, on a line of its own.
        "Ctrl+C quits."};
    // Done after the text is built, so the notice reports the true width. With a width of 0 the
    // cutting loop below would never shorten a word and never end.
    width = std::max(width, 1);
    std::vector<std::string> lines;
    for (const std::string& text : paragraphs) {
        std::string line;
        size_t i = 0;
        while (i < text.size()) {
            size_t end = text.find(' ', i);
            if (end == std::string::npos) end = text.size();
            std::string word = text.substr(i, end - i);
            i = end + 1;
            // A word too long for any line also passes this test, so the pending line is out
            // before its pieces follow. At width 4, "Ctrl+C quits." becomes "Ctrl", "+C", "quit",
            // "s.".
            if (!line.empty() && line.size() + 1 + word.size() > static_cast<size_t>(width)) {
                lines.push_back(line);
                line.clear();
            }
            // A word longer than the line is cut where the line ends.
            while (word.size() > static_cast<size_t>(width)) {
                lines.push_back(word.substr(0, width));
                word.erase(0, width);
            }
            if (!line.empty()) line += ' ';
            line += word;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace pc::terminal
