// The host that shows the machine in a Linux terminal and reads its keys and
// mouse.  The frame is written as escape sequences of our own (a diff of the
// last frame); terminfo only tells us what the terminal is.  Input bytes are
// decoded here too, so every terminal's spelling of a key ends up as the one
// DOS form.  The pure pieces (colours, frame diff, key decoding) are declared
// here so they can be tested without a terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/graphics.h"
#include "pc/pc.h"

namespace pc::terminal {

// ---------------------------------------------------------------- colours

enum class ColourDepth { MONO, ANSI8, ANSI16, INDEXED256, TRUECOLOUR };

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The 16 colours of the PC's text mode, in BIOS order.
// clang-format off
inline constexpr std::array<Rgb, 16> pc_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}}};
// clang-format on

// BIOS colour 1 is blue where ANSI colour 1 is red: bits 0 and 2 trade places.
constexpr int ansi_of_bios(int colour) {
    return (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
}

// Colour value of an xterm 256-colour index.
Rgb xterm_256_rgb(int index);
// The 256-colour index nearest a PC colour, from the cube and the grey ramp
// only: indexes 0-15 follow the user's theme, so their values are unknown.
int nearest_256(int pc_colour);

// The depth to draw in, from terminfo's colour count, its RGB/Tc flags and
// $COLORTERM (which true-colour terminals set when terminfo can't say).
ColourDepth choose_depth(int terminfo_colours, bool terminfo_rgb, const char* colorterm);

// SGR parameters (no CSI, no 'm') selecting a PC colour, e.g. "38;2;170;0;0".
std::string colour_parameters(int pc_colour, bool background, ColourDepth depth);

// SGR sequence that changes the terminal from attribute `from` (-1: unknown)
// to attribute `to` (fg bits 0-3, bg bits 4-6, blink bit 7).
std::string attribute_change(int from, int to, ColourDepth depth);

// UTF-8 for a CP437 code, through pc::cp437_to_unicode.
std::string_view glyph(uint8_t code);

// How CP437 characters reach the terminal: as UTF-8, or in a locale of
// another character set in that set (pc/charset.h), with frames, blocks and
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
// rows 0-23: the last row is the bottom line of a frame on most screens.
// While that row holds anything else than frame characters and blanks, or
// the cursor is shown on it, rows 1-24 are shown instead.
constexpr int SHORT_ROWS = ROWS - 1;
bool frame_character(uint8_t ch);  // box, block and shade characters
// Neither a blank nor a frame character: what makes a bottom row needed.
bool text_character(uint8_t ch);
bool bottom_row_needed(const Page& page, bool cursor_shown);
// The first page row a terminal of terminal_rows (at least SHORT_ROWS) shows.
int first_shown_row(const Page& page, bool cursor_shown, int terminal_rows);

// Notice for a terminal too small for the page, as lines that fit `width`.
std::vector<std::string> size_notice(int width, int height);

// ---------------------------------------------------------------- input

struct InputEvent {
    // The terminal's answers to our queries come in among the keys:
    // ATTRIBUTES (primary device attributes; code 1 when they list sixel
    // graphics), GRAPHICS_REPLY (kitty graphics; code 1 for OK) and CELL_SIZE
    // (col and row: a cell's width and height in pixels).
    enum Kind { KEY, EXTENDED, PRESS, MOTION, ATTRIBUTES, GRAPHICS_REPLY, CELL_SIZE } kind = KEY;
    uint8_t code = 0;      // KEY: the byte; EXTENDED: the scan code after 0
    int button = 0;        // PRESS: 0 left, 1 right
    int col = 0, row = 0;  // PRESS, MOTION: terminal cell, 0-based
    bool operator==(const InputEvent&) const = default;
};

// Decodes terminal input into DOS keys and mouse events, appending to out.
// Returns how many bytes were used.  A sequence cut off at the end is left
// for the next call, unless `complete` says no more bytes are coming soon:
// then a lone Esc is the Esc key and a broken sequence is dropped.
size_t decode_input(std::string_view in, bool complete, std::vector<InputEvent>& out);

// The DOS key bytes among the events (0 and the scan code for extended keys).
std::string key_bytes(const std::vector<InputEvent>& events);

// Turns pointer reports into the mouse driver's counts: presses as they are,
// moves as mickeys from the last cell the pointer was seen in.
class MouseTracker {
public:
    void feed(const InputEvent& event, bool deliver = true);
    void forget() { known_ = false; }

private:
    bool known_ = false;
    int col_ = 0, row_ = 0;
};

// ---------------------------------------------------------------- graphics

// How a graphics mode is shown: as character art (anywhere), or pixel for
// pixel as a sixel image or through the kitty graphics protocol.
enum class GraphicsProtocol { ART, SIXEL, KITTY };

// What the terminal says of itself: its environment, then its answers.
struct GraphicsHints {
    std::string term;             // $TERM
    bool kitty_window = false;    // $KITTY_WINDOW_ID is set
    bool multiplexer = false;     // inside tmux or screen, which pass no images on
    bool kitty_answered = false;  // a kitty graphics query came back OK
    bool sixel_listed = false;    // the device attributes list 4, sixel graphics
};
GraphicsProtocol choose_protocol(const GraphicsHints& hints);

// Whether a cell size a terminal reports, in pixels, is one a terminal can
// have (4 to 64 wide, 6 to 128 high).  Anything else is ignored, so a stray
// or hostile answer can neither stall nor overflow the picture sizes.
bool plausible_cell_size(long long width, long long height);

// What the host asks the terminal at start-up: a kitty graphics query, the
// cell size in pixels and, last, the primary device attributes, which every
// terminal answers, so their reply says that the others have come or won't.
extern const char* const terminal_queries;

// The terminal rows of character art for a mode: its own text rows where the
// terminal has them, so every text row keeps a row, else 25, or all the
// terminal's rows where it has fewer.
int art_rows(int mode_rows, int terminal_rows);

// The part of a mode's picture that character art shows: pixel rows top to
// top + height - 1 (height 0: the whole picture) on `rows` terminal rows.
struct ArtView {
    int rows = 0;
    int top = 0, height = 0;
    bool operator==(const ArtView&) const = default;
};
// The view of the picture on a terminal of terminal_rows: the whole of it
// on art_rows rows, except where a mode of 25 text rows meets a terminal one
// row short (80 x 24).  There, as for the text page, the art shows the
// bands of the text rows 0-23, or 1-24 while row 24 holds text (the text
// routines' characters other than blanks and frame characters, or graphics
// text whose middle lies in its band): every text row keeps a row, and the
// band of the row left out is left out with it.
ArtView art_view(const gfx::GraphicsState& g, int terminal_rows);

// The symbols character art is drawn with: braille dots for lines, blocks
// and box drawing for filled cells; the same without braille (the Linux
// console's fonts have none); or, for a terminal whose locale is not UTF-8,
// only what it can show: ASCII strokes and the straight box lines.
enum class ArtSymbols { BRAILLE, BLOCKS, ASCII };

// A rectangle of cells, 0-based: columns col .. col + cols - 1, rows row ..
// row + rows - 1.
struct CellRect {
    int col = 0, row = 0, cols = 0, rows = 0;
    bool operator==(const CellRect&) const = default;
};

// The changed cells of a cols x rows grid (changed[row * cols + col] != 0)
// as a few rectangles that cover them all, so an update sends little more
// than what changed.
std::vector<CellRect> damage_rects(const std::vector<uint8_t>& changed, int cols, int rows);

// How a picture of width x height pixels is shown on a terminal area of
// cols x rows cells of cell_width x cell_height pixels: pixel for pixel where
// it fits, else scaled down to fit, keeping its shape.  Never larger than
// the area, never a pixel row or column dropped.
struct PictureFit {
    int width = 0, height = 0;  // pixels shown
    int cols = 0, rows = 0;     // cells they cover (the last ones maybe in part)
    bool scaled = false;
    bool operator==(const PictureFit&) const = default;
};
PictureFit fit_picture(int width, int height, int cell_width, int cell_height, int cols, int rows);

// The framebuffer at width x height pixels, each the average of the
// framebuffer pixels its area covers, as 0xRRGGBB; the colours are rounded
// to at most 256 so that a sixel image can define them all.
std::vector<uint32_t> picture_pixels(const gfx::GraphicsState& g, int width, int height);

// A sixel image of the part (x, y, width, height) of a picture `stride`
// pixels wide, every pixel painted with its own colour.
std::string sixel_image(const std::vector<uint32_t>& picture, int stride, int x, int y, int width,
                        int height);

// Kitty graphics commands that show a PNG picture from the cursor, the
// cursor staying where it is: over cols x rows cells, or pixel for pixel when
// they are 0; as image `id` at z-index z.  kitty_delete removes all of ours.
std::string kitty_image(const std::vector<uint8_t>& png, int cols, int rows, int id = 1, int z = 0);
extern const char* const kitty_delete;

// Sends pictures of the framebuffer in a pixel protocol: the first whole,
// then only the cells that changed, as pictures of their own placed over
// the old one.
class PictureWriter {
public:
    // The terminal shows none of our pictures: the next is sent whole.
    void invalidate() { valid_ = false; }
    // Bytes that show the framebuffer in the protocol (SIXEL or KITTY) on
    // the terminal's cells of cell_width x cell_height pixels: the picture
    // fitted into rows x cols cells and centred there, the area's top-left
    // cell being (top, left).
    std::string frame(const gfx::GraphicsState& g, GraphicsProtocol protocol, int cell_width,
                      int cell_height, int top, int left, int rows, int cols);

private:
    // The whole picture as shown_ holds it (sixel) or the framebuffer (kitty).
    std::string whole();
    bool valid_ = false;
    GraphicsProtocol protocol_ = GraphicsProtocol::SIXEL;
    int mode_ = 0, cell_width_ = 0, cell_height_ = 0, top_ = 0, left_ = 0;
    PictureFit fit_;
    std::vector<uint32_t> shown_;        // sixel: the picture as sent
    std::vector<uint8_t> shown_pixels_;  // kitty: the framebuffer as sent
    int next_id_ = 2;                    // kitty: images over the whole one
};

// One cell of character art.  Colours in the depth's own terms: 0xRRGGBB
// for true colour, a palette index otherwise, -1 for the terminal's default.
struct ArtCell {
    char32_t ch = ' ';
    int fg = -1, bg = -1;
    bool operator==(const ArtCell&) const = default;
};

// The framebuffer as rows x cols cells of character art in the terminal's
// colour depth, with every character the text routines wrote in the
// graphics mode at the cell nearest to where it was drawn, and the text of
// the graphics fonts written as characters over it.  Given rows alone, the
// whole picture on them.
std::vector<ArtCell> character_art(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                   ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);
std::vector<ArtCell> character_art(const gfx::GraphicsState& g, int rows, int cols,
                                   ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);
// Just the characters the text routines wrote, and the graphics fonts'
// text, over art already made.
void overlay_text(const gfx::GraphicsState& g, const ArtView& view, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art);
void overlay_text(const gfx::GraphicsState& g, int rows, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art);

// Character art that converts only the cells whose pixels changed since
// the last picture.
class ArtConverter {
public:
    void invalidate() { valid_ = false; }
    const std::vector<ArtCell>& frame(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                      ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);
    const std::vector<ArtCell>& frame(const gfx::GraphicsState& g, int rows, int cols,
                                      ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);

private:
    bool valid_ = false;
    ArtSymbols symbols_ = ArtSymbols::BRAILLE;
    ArtView view_;
    int mode_ = 0, cols_ = 0;
    ColourDepth depth_ = ColourDepth::TRUECOLOUR;
    std::vector<uint8_t> pixels_;  // the framebuffer as converted
    std::vector<uint8_t> mask_;    // 1 where text is: left out of the art
    std::vector<Cell> cells_;
    std::vector<gfx::TextRun> runs_;
    std::vector<ArtCell> base_, art_;  // without and with the text
};

// Character art as the bytes that draw it, sending only cells that changed.
class ArtWriter {
public:
    explicit ArtWriter(ColourDepth depth = ColourDepth::TRUECOLOUR) : depth_(depth) {}
    void set_depth(ColourDepth depth);
    // The next frame clears the terminal and draws every cell.
    void invalidate() { valid_ = false; }
    // Bytes that draw rows x cols cells with the top-left one at terminal
    // cell (top, left), 0-based.
    std::string frame(const std::vector<ArtCell>& art, int rows, int cols, int top, int left);

private:
    ColourDepth depth_;
    std::vector<ArtCell> shown_;
    bool valid_ = false;
    int rows_ = 0, cols_ = 0, top_ = 0, left_ = 0;
};

// ---------------------------------------------------------------- host

// What terminfo says of the terminal on standard output.  Where it says
// nothing the strings keep the xterm sequences every emulator knows.
struct TerminalTraits {
    int colours = 8;
    bool rgb = false;    // the RGB or Tc flag: direct colour
    bool mouse = false;  // reports the mouse as xterm does
    // It can place the cursor (terminfo cup; TERM=dumb never can).  Without
    // that no full-screen program can be shown on it.
    bool cursor_addressing = true;
    std::string enter_screen = "\033[?1049h", leave_screen = "\033[?1049l";
    // The line-drawing set: acsc maps VT100 names to the terminal's own
    // characters, smacs and rmacs switch it on and off, enacs makes it ready.
    std::string acsc, enter_acs, exit_acs, enable_acs;
    std::string hide_cursor = "\033[?25l", show_cursor = "\033[?25h";
};
TerminalTraits query_terminfo(int fd);

class TerminalHost : public Host {
public:
    // Takes the terminal (raw mode, alternate screen, mouse reports).  Throws
    // std::runtime_error when standard input is not a terminal.
    TerminalHost();
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    void wait_for_input(int timeout_ms) override;
    Date date() override;
    TimeOfDay time_of_day() override;
    bool can_show_colour() override { return depth_ != ColourDepth::MONO; }
    bool has_mouse() override { return mouse_; }
    bool can_show_mode(int mode) override;
    void present() override;

    // Gives the terminal back (cooked mode, normal screen, cursor shown, no
    // mouse reports) while a child program runs; resume() takes it again and
    // redraws everything.
    void suspend() override;
    void resume() override;
    // Gives the terminal back for good, as it was found.  Safe to repeat.
    void restore();

private:
    void take_terminal();
    void check_signals();
    void draw();
    // True when input came or a signal woke the wait, false on the timeout.
    bool read_input(int timeout_ms);
    void deliver(const std::vector<InputEvent>& events);
    // Keys typed while the size notice hides the page.
    void hold_key(const InputEvent& key);
    // Hands them to the keyboard once the page is shown; true if there were any.
    bool release_held_keys();
    // The page rows the terminal shows: 25, or 24 on a terminal one row short.
    int shown_rows() const { return rows_ < ROWS ? rows_ : ROWS; }
    // Graphics modes (terminal_graphics.cpp).
    void send_queries();
    void settle_protocol();
    void draw_graphics();
    void leave_graphics();
    // How long until a changed picture may be drawn; -1 when none waits.
    int graphics_due_ms();
    // The cell size to draw pictures with, and the cells they may cover.
    int picture_cell_width() const;
    int picture_cell_height() const;
    int picture_rows() const;
    void forget_screen();
    // A cell size in pixels from the terminal; kept only when plausible.
    void take_cell_size(long long width, long long height);
    void write_out(const std::string& bytes);
    // What restore() and the signal handlers send to give the terminal back.
    void set_leave_sequence(const std::string& leave);

    ColourDepth depth_ = ColourDepth::ANSI8;
    TerminalCharset charset_;
    bool mouse_ = false;
    bool engaged_ = false;
    bool finished_ = false;
    // Waits that came straight back with nothing shown or read (see
    // wait_for_input), and when the last one ended.
    static constexpr int IDLE_WAIT_MAX_MS = 250;
    static constexpr long long IDLE_RETURN_MS = 2;
    int idle_waits_ = 0;
    long long last_wait_end_ms_ = 0;
    uint64_t idle_picture_ = 0;  // the graphics generation when the last wait ended
    int rows_ = ROWS, cols_ = COLS;
    bool notice_shown_ = false;
    static constexpr size_t HELD_KEYS_MAX = 32;
    std::vector<InputEvent> held_keys_;
    FrameWriter writer_;
    MouseTracker tracker_;
    std::string pending_;  // input bytes of a sequence not yet complete
    std::string hide_cursor_;
    std::string leave_;  // what restores the terminal, without images

    GraphicsHints hints_;
    GraphicsProtocol protocol_ = GraphicsProtocol::ART;
    ArtSymbols symbols_ = ArtSymbols::BRAILLE;  // what character art may draw with
    bool answers_due_ = false;                  // queries sent, device attributes not yet back
    long long queries_sent_ms_ = 0;
    int cell_width_ = 0, cell_height_ = 0;  // pixels; 0 while unknown
    bool cell_answer_due_ = false;          // our cell-size query awaits its answer
    ArtWriter art_;
    ArtConverter converter_;
    PictureWriter pictures_;
    bool graphics_shown_ = false;
    bool kitty_used_ = false;
    int shown_mode_ = 0;
    uint64_t shown_generation_ = 0;
    int shown_rows_ = 0, shown_cols_ = 0;
    long long shown_ms_ = 0;
    long long picture_debt_ = 0;        // bytes of pictures the line has not yet taken
    bool input_since_picture_ = false;  // the next picture answers the user
    // When a changed picture may be drawn (clock_ms).
    long long next_picture_ms() const;
};

}  // namespace pc::terminal
