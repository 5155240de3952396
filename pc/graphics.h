// The graphics library's modes, framebuffer and drawing.  In a graphics mode
// the text services of pc.h keep working: each character is drawn into the
// framebuffer with the video BIOS's character set for the mode and is also
// kept as a character cell, so a host that cannot show pixels can show text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace pc {

struct Font;  // pc/fonts.h

namespace gfx {

enum VideoModeNumber {
    MODE_DEFAULT = -1,  // the mode in force when the program started: text
    MODE_TEXT = 3,      // 80 x 25 colour text
    MODE_CGA = 4,       // 320 x 200, 4 colours
    MODE_HERCULES = 8,  // 720 x 348, 2 colours
    MODE_EGA = 16,      // 640 x 350, 16 colours
    MODE_VGA = 18,      // 640 x 480, 16 colours
};

// The display adapter decides which graphics modes can be set.
enum Adapter {
    ADAPTER_TEXT,      // text modes only
    ADAPTER_HERCULES,  // mode 8
    ADAPTER_CGA,       // mode 4
    ADAPTER_EGA,       // modes 16 and 4
    ADAPTER_VGA,       // modes 18, 16 and 4 (the default)
};

struct ModeInfo {
    int mode;
    int width, height;  // pixels
    int colours;
    int cell_width, cell_height;  // the character cell of the text services
    int rows, cols;               // text cells; a last row may be cut at the bottom
};

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The PC's 16 colours in BIOS order: the text mode's, and the default
// palette of the 16-colour graphics modes.  Hosts show text pages in them.
// clang-format off
inline constexpr std::array<Rgb, 16> sixteen_colours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}}};
// clang-format on

// Text drawn in a graphics font, kept as text as well as pixels, so a host
// that shows the picture as characters can write the words themselves.
struct TextRun {
    std::string text;         // code-page-437 bytes
    int x, y, width, height;  // pixels: the top left and the extent
    int colour;
    // How far strokes of a vector face reach past the extent (descenders,
    // accents): their pixels belong to the words, not to the picture.
    int ink_above = 0, ink_below = 0;
    bool operator==(const TextRun&) const = default;
};

// The state behind machine().graphics.
struct GraphicsState {
    Adapter adapter = ADAPTER_VGA;
    const ModeInfo* info = nullptr;  // null in the text mode
    std::vector<uint8_t> pixels;     // width x height colour indexes, row by row
    // Moves on with every change to pixels or cells, so a host redraws a
    // picture only when it has changed.  Code that writes pixels directly
    // moves it on too.
    uint64_t generation = 0;
    int colour = 0;    // drawing colour
    int x = 0, y = 0;  // current graphics position
    // Text in the graphics mode: the cells drawn so far and the BIOS cursor.
    std::vector<Cell> cells;
    int cursor_row = 0, cursor_col = 0;
    // Graphics-font text on the screen, oldest first; cleared with the
    // screen, and a run goes when its place is blanked or written over.
    std::vector<TextRun> text_runs;
    // The text window of the text mode, given back when it returns.
    int text_window[4] = {1, 1, ROWS, COLS};
    // Registered fonts and the selection of set_font (pc/fonts.h).
    std::vector<std::shared_ptr<const Font>> fonts;
    std::vector<std::string> font_files;  // canonical paths already registered
    int font = -1;
    double font_scale_x = 1, font_scale_y = 1;  // vector fonts
};

GraphicsState& graphics_state();

// Null for a mode that is not one of the modes above.
const ModeInfo* mode_info(int mode);
// The default palette of a mode (16 entries; the unused ones black).
const std::array<Rgb, 16>& default_palette(int mode);

void set_adapter(Adapter adapter);
bool in_graphics_mode();
// The current graphics mode; null in the text mode.
const ModeInfo* current_mode();

// Drawing.  Colours are masked to the mode's colours; pixels outside the
// screen are clipped.
void set_colour(int colour);
int colour();
void move_to(int x, int y);
void line_to(int x, int y);  // from the current position, which moves to (x, y)
void current_position(int* x, int* y);
void set_pixel(int x, int y);
int get_pixel(int x, int y);  // -1 outside the screen or in the text mode

// The character cell at (row, col) of the graphics mode's text grid.
Cell cell_at(int row, int col);

// Unregisters every font; set_font fails until fonts are registered again.
void unregister_fonts();
// Selects a registered font by an option string: t'face', hN, wN, b (best
// fit), f/p (fixed/proportional), v/r (vector/raster), nN (font number).
// The font's number, or a negative result when none matches.
int set_font(const char* options);
// Draws text in the selected font at the current graphics position in the
// current colour; the position advances by the text's width.
void output_graphics_text(const char* text);
// Width in pixels of text in the selected font; 0 when none is selected.
int graphics_text_width(const char* text);
// Height in pixels of the selected font; 0 when none is selected.
int graphics_text_height();

// Where register_fonts looks after the current directory: at first the
// program's data directory, ../share/veltrane/fonts from the executable's
// folder; an empty path means nowhere.
void set_font_directory(const std::string& path);
std::string font_directory();
std::string default_font_directory();

// The machine's text services call these in a graphics mode.
namespace text_in_graphics {
void set_cursor(int row, int col);
void get_cursor(int* row, int* col);
void set_window(int top, int left, int bottom, int right);
void scroll_blank(int top, int left, int bottom, int right, int attr);
Cell read_cell();
void write_cell(uint8_t ch, int attr, int count);
void teletype(uint8_t ch);
void clear(ClearKind kind);
void output_text(const char* text);
}  // namespace text_in_graphics

}  // namespace gfx
}  // namespace pc
