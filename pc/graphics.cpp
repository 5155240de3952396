/*
 * Keeps a graphics screen in memory: one byte of colour index per pixel, and beside it a grid of
 * character cells so text can be read back. The state hangs off the machine and is created on
 * first use; set_video_mode sizes both buffers and swaps the text window in and out. Pixel and
 * line calls clip to the screen and draw nothing in text mode, whereas the functions in
 * text_in_graphics use the mode's geometry directly and need a graphics mode to be set. Cell
 * writes update grid and pixels together, and drawing raises a generation counter.
 */
#include "pc/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pc/fonts.h"
#include "pc/teletype.h"

namespace pc::gfx {

namespace {

// Mode 18 uses 12-row cells rather than the BIOS's 16 so that frames of up
// to 40 text rows fit its 480 lines; mode 8's 25th row loses its two lowest
// lines, which only descenders use.
constexpr ModeInfo modes[] = {
    {MODE_VGA, 640, 480, 16, 8, 12, 40, 80},
    {MODE_EGA, 640, 350, 16, 8, 14, 25, 80},
    {MODE_CGA, 320, 200, 4, 8, 8, 25, 40},
    {MODE_HERCULES, 720, 348, 2, 9, 14, 25, 80},
};

// Mode 4 starts with the bright cyan, magenta and white palette.
constexpr std::array<Rgb, 16> cga_colours = {{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};
// The entries not listed are black, so only index 1 is lit.
constexpr std::array<Rgb, 16> mono_colours = {{{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}};
constexpr std::array<Rgb, 16> no_colours = {};

// The VGA also runs the EGA and CGA modes and the EGA the CGA one, while the Hercules mode belongs
// to its own adapter alone.
bool adapter_has(Adapter adapter, int mode) {
    switch (mode) {
    case MODE_VGA: return adapter == ADAPTER_VGA;
    case MODE_EGA: return adapter == ADAPTER_VGA || adapter == ADAPTER_EGA;
    case MODE_CGA:
        return adapter == ADAPTER_VGA || adapter == ADAPTER_EGA || adapter == ADAPTER_CGA;
    case MODE_HERCULES: return adapter == ADAPTER_HERCULES;
    default: return false;
    }
}

// Masking works because the colour counts are powers of two. In a 4-colour mode, colour 6 becomes
// 2.
int mask_colour(const ModeInfo& info, int colour) { return colour & (info.colours - 1); }

// The foreground of a character attribute in a graphics mode; the BIOS
// draws the background as colour 0.
int attr_colour(const ModeInfo& info, int attr) {
    // Any foreground but 0 is lit here. Masking to one bit would turn attribute 2 into 0 and hide
    // the text.
    if (info.colours == 2) return (attr & 0x0F) ? 1 : 0;
    return mask_colour(info, attr & 0x0F);
}

// Points off the screen are dropped without raising the generation.
void plot(GraphicsState& g, int x, int y, int colour) {
    const ModeInfo& info = *g.info;
    if (x < 0 || y < 0 || x >= info.width || y >= info.height) return;
    g.pixels[static_cast<size_t>(y) * info.width + x] = static_cast<uint8_t>(colour);
    ++g.generation;
}

// Both corners are inclusive and are clipped to the screen. The generation rises once for the
// rectangle, not per pixel.
void fill_rect(GraphicsState& g, int x0, int y0, int x1, int y1, int colour) {
    const ModeInfo& info = *g.info;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, info.width - 1);
    y1 = std::min(y1, info.height - 1);
    ++g.generation;
    for (int y = y0; y <= y1; ++y)
        std::fill_n(g.pixels.begin() + static_cast<ptrdiff_t>(y) * info.width + x0,
                    std::max(x1 - x0 + 1, 0), static_cast<uint8_t>(colour));
}

// Steps from one end to the other in integers, plotting both ends; equal ends give a single pixel.
// dy is kept negative so that one error term serves every direction.
void bresenham(GraphicsState& g, long x0, long y0, long x1, long y1, int colour) {
    long dx = std::labs(x1 - x0), dy = -std::labs(y1 - y0);
    long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // From (0,0) to (3,1): dx is 3, dy -1 and err starts at 2, and the pixels are (0,0), (1,0),
    // (2,1) and (3,1).
    long err = dx + dy;
    const ModeInfo& info = *g.info;
    ++g.generation;
    for (;;) {
        // Off-screen steps are skipped but still walked, so the visible part has the same pixels
        // as the full line.
        if (x0 >= 0 && y0 >= 0 && x0 < info.width && y0 < info.height)
            g.pixels[static_cast<size_t>(y0) * info.width + x0] = static_cast<uint8_t>(colour);
        if (x0 == x1 && y0 == y1) break;
        // Taken once before either step, because both tests must see the error as it was at this
        // pixel.
        long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Lines of the library's 16-bit range are stepped in full, so the pixels on
// the screen are those of the whole line; longer ones are first cut to a
// margin around the screen.
void draw_line(GraphicsState& g, long x0, long y0, long x1, long y1, int colour) {
    const ModeInfo& info = *g.info;
    // Both ends beyond the same edge means that nothing can show.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= info.width && x1 >= info.width) ||
        (y0 >= info.height && y1 >= info.height))
        return;
    // Two 16-bit coordinates differ by at most 65535, well below this 131072.
    constexpr long STEPPED = 1L << 17;
    if (std::labs(x1 - x0) > STEPPED || std::labs(y1 - y0) > STEPPED) {
        // t0 and t1 bound the part of the line that is kept, as fractions of its length from the
        // first point.
        double t0 = 0, t1 = 1;
        double ddx = static_cast<double>(x1 - x0), ddy = static_cast<double>(y1 - y0);
        const double margin = 2;
        // Handles one edge: a negative p means the line is entering, which can raise t0; a
        // positive p means it is leaving, which can lower t1; zero means it runs parallel and q
        // tells which side it is on. False means no part is left. From x -200000 to 200000, the
        // left edge sets t0 to 0.499995, which puts the new start at x = -2.
        auto clip = [&](double p, double q) {
            if (p == 0) return q >= 0;
            double r = q / p;
            if (p < 0) {
                if (r > t1) return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        if (!clip(-ddx, x0 + margin) || !clip(ddx, info.width - 1 + margin - x0) ||
            !clip(-ddy, y0 + margin) || !clip(ddy, info.height - 1 + margin - y0))
            return;
        long nx0 = std::lround(x0 + t0 * ddx), ny0 = std::lround(y0 + t0 * ddy);
        long nx1 = std::lround(x0 + t1 * ddx), ny1 = std::lround(y0 + t1 * ddy);
        // Assigned only after all four are computed, since the second end is also measured from
        // the old x0 and y0.
        x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    }
    bresenham(g, x0, y0, x1, y1, colour);
}

// --- text in graphics modes ---

Cell blank_cell() { return Cell{' ', 7}; }

bool on_grid(const ModeInfo& info, int row, int col) {
    return row >= 0 && row < info.rows && col >= 0 && col < info.cols;
}

// Plots the unlit pixels too, as colour 0, so the new character erases whatever its cell showed.
void draw_glyph(GraphicsState& g, int row, int col, uint8_t ch, int colour) {
    const ModeInfo& info = *g.info;
    CellFont font = cell_font(info.cell_height);
    const uint8_t* rows = font.rows + static_cast<size_t>(ch) * font.height;
    // The ninth column of the 9-dot cell repeats the eighth for the line
    // drawing characters, so frames join.
    bool line_char = ch >= 0xC0 && ch <= 0xDF;
    int x0 = col * info.cell_width, y0 = row * info.cell_height;
    for (int y = 0; y < info.cell_height; ++y) {
        // The font may have fewer rows than the cell; the rest of the cell is blank.
        uint8_t bits = y < font.height ? rows[y] : 0;
        for (int x = 0; x < info.cell_width; ++x) {
            bool on = x < 8 ? (bits & (0x80 >> x)) != 0 : (line_char && (bits & 1));
            plot(g, x0 + x, y0 + y, on ? colour : 0);
        }
    }
}

// Stores the character and draws it in one go, so reading a cell agrees with the text last written
// there. The position isn't checked: it must be on the grid.
void put_cell(GraphicsState& g, int row, int col, Cell cell) {
    const ModeInfo& info = *g.info;
    g.cells[static_cast<size_t>(row) * info.cols + col] = cell;
    draw_glyph(g, row, col, cell.ch, attr_colour(info, cell.attr));
}

// Graphics-font text whose box lies inside the pixel rectangle is gone.
void forget_runs_inside(GraphicsState& g, int x0, int y0, int x1, int y1) {
    std::erase_if(g.text_runs, [&](const TextRun& r) {
        // The run's right end is exclusive and x1 inclusive, hence the + 1: a run at 0 of width 8
        // fits up to x1 = 7. A run that is only partly covered stays.
        return r.x >= x0 && r.y >= y0 && r.x + r.width <= x1 + 1 && r.y + r.height <= y1 + 1;
    });
}

// Clears an inclusive block of cells after trimming it to the grid, keeping the cells, their
// pixels and the text runs in step. A block entirely outside changes nothing.
void blank_cells(GraphicsState& g, int top, int left, int bottom, int right, Cell cell,
                 int colour) {
    const ModeInfo& info = *g.info;
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, info.rows - 1);
    right = std::min(right, info.cols - 1);
    if (top > bottom || left > right) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) g.cells[static_cast<size_t>(r) * info.cols + c] = cell;
    // The pixel corners are inclusive as well: column 79 of 8-pixel cells ends at 80 * 8 - 1 =
    // 639.
    fill_rect(g, left * info.cell_width, top * info.cell_height, (right + 1) * info.cell_width - 1,
              (bottom + 1) * info.cell_height - 1, colour);
    forget_runs_inside(g, left * info.cell_width, top * info.cell_height,
                       (right + 1) * info.cell_width - 1, (bottom + 1) * info.cell_height - 1);
}

void scroll_up(GraphicsState& g, int top, int left, int bottom, int right) {
    const ModeInfo& info = *g.info;
    ++g.generation;
    // Goes from the top down so that each row is copied before it is overwritten. A window of one
    // row skips the copying and is just blanked.
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c)
            g.cells[static_cast<size_t>(r) * info.cols + c] =
                g.cells[static_cast<size_t>(r + 1) * info.cols + c];
    int x0 = left * info.cell_width;
    int x1 = std::min((right + 1) * info.cell_width, info.width);
    // 25 rows of 14 lines come to 350, more than the 348 of the Hercules mode, so the copy must
    // stop at the screen's edge.
    int y_end = std::min((bottom + 1) * info.cell_height, info.height);
    for (int y = top * info.cell_height; y + info.cell_height < y_end; ++y) {
        auto from = g.pixels.begin() + static_cast<ptrdiff_t>(y + info.cell_height) * info.width;
        auto to = g.pixels.begin() + static_cast<ptrdiff_t>(y) * info.width;
        std::copy(from + x0, from + x1, to + x0);
    }
    blank_cells(g, bottom, left, bottom, right, blank_cell(), 0);
}

// The text window in cells, 0-based and inclusive.
GridWindow text_window() {
    // The machine counts its window from 1.
    const Machine& m = machine();
    return {m.window_top - 1, m.window_left - 1, m.window_bottom - 1, m.window_right - 1};
}

// Puts back the text window that enter_graphics_mode saved. Without an active graphics mode there
// is nothing saved to restore, so it returns at once.
void enter_text_mode(GraphicsState& g) {
    if (!g.info) return;
    Machine& m = machine();
    m.window_top = g.text_window[0];
    m.window_left = g.text_window[1];
    m.window_bottom = g.text_window[2];
    m.window_right = g.text_window[3];
    g.info = nullptr;
    ++g.generation;
    g.pixels.clear();
    // clear alone would keep the buffer, 307200 bytes for the 640 x 480 mode.
    g.pixels.shrink_to_fit();
    g.cells.clear();
    g.text_runs.clear();
}

void enter_graphics_mode(GraphicsState& g, const ModeInfo& info) {
    Machine& m = machine();
    // Saved only when coming from text mode. Going from one graphics mode to another would
    // otherwise replace the saved text window with the graphics grid.
    if (!g.info) {
        g.text_window[0] = m.window_top;
        g.text_window[1] = m.window_left;
        g.text_window[2] = m.window_bottom;
        g.text_window[3] = m.window_right;
    }
    // Only the address is kept, so info must outlive the mode; set_video_mode passes an entry of
    // the static table.
    g.info = &info;
    ++g.generation;
    g.pixels.assign(static_cast<size_t>(info.width) * info.height, 0);
    g.cells.assign(static_cast<size_t>(info.rows) * info.cols, blank_cell());
    g.text_runs.clear();
    g.cursor_row = g.cursor_col = 0;
    // Drawing starts in the highest colour: 15, 3 or 1.
    g.colour = info.colours - 1;
    g.x = g.y = 0;
    m.window_top = m.window_left = 1;
    m.window_bottom = info.rows;
    m.window_right = info.cols;
}

}  // namespace

// Creates the state on the first call, so the reference is valid even before any mode has been
// set.
GraphicsState& graphics_state() {
    auto& g = machine().graphics;
    if (!g) g = std::make_shared<GraphicsState>();
    return *g;
}

const ModeInfo* mode_info(int mode) {
    for (const ModeInfo& info : modes)
        if (info.mode == mode) return &info;
    return nullptr;
}

const std::array<Rgb, 16>& default_palette(int mode) {
    switch (mode) {
    case MODE_VGA:
    case MODE_EGA:
    case MODE_TEXT:
    case MODE_DEFAULT: return sixteen_colours;
    case MODE_CGA: return cga_colours;
    case MODE_HERCULES: return mono_colours;
    default: return no_colours;
    }
}

void set_adapter(Adapter adapter) { graphics_state().adapter = adapter; }

bool in_graphics_mode() {
    const Machine& m = machine();
    // Looks at the machine directly rather than through graphics_state(), so merely asking doesn't
    // create the state.
    return m.video_mode != MODE_TEXT && m.graphics && m.graphics->info;
}

const ModeInfo* current_mode() {
    if (!in_graphics_mode()) return nullptr;
    return graphics_state().info;
}

// Returning to text always takes effect, whatever the result; a graphics mode that is refused
// leaves the current screen as it was.
bool set_video_mode(int mode) {
    Machine& m = machine();
    GraphicsState& g = graphics_state();
    // The default mode (-1) and the 80 x 25 text modes.
    if (mode == MODE_DEFAULT || mode == MODE_TEXT || mode == 2) {
        enter_text_mode(g);
        m.video_mode = MODE_TEXT;
        // Asking for MODE_TEXT itself reports whether the host can show colour, though the switch
        // has been made by then. The other two requests report success.
        return mode != MODE_TEXT || host().can_show_colour();
    }
    const ModeInfo* info = mode_info(mode);
    // Everything is tested before enter_graphics_mode, which would wipe the buffers.
    if (!info || !adapter_has(g.adapter, mode) || !host().can_show_mode(mode)) return false;
    enter_graphics_mode(g, *info);
    m.video_mode = mode;
    return true;
}

int video_mode() { return machine().video_mode; }

void set_colour(int colour) {
    GraphicsState& g = graphics_state();
    // A graphics mode keeps only the bits its colour count allows, text mode the low four.
    g.colour = g.info ? mask_colour(*g.info, colour) : colour & 0x0F;
}

int colour() { return graphics_state().colour; }

void move_to(int x, int y) {
    GraphicsState& g = graphics_state();
    g.x = x;
    g.y = y;
}

// The position moves even when nothing is drawn, and it is stored unclipped, so a line leaving the
// screen continues correctly from its true end.
void line_to(int x, int y) {
    GraphicsState& g = graphics_state();
    if (current_mode()) draw_line(g, g.x, g.y, x, y, g.colour);
    g.x = x;
    g.y = y;
}

void current_position(int* x, int* y) {
    const GraphicsState& g = graphics_state();
    *x = g.x;
    *y = g.y;
}

void set_pixel(int x, int y) {
    GraphicsState& g = graphics_state();
    if (current_mode()) plot(g, x, y, g.colour);
}

int get_pixel(int x, int y) {
    const ModeInfo* info = current_mode();
    // -1 can't be mistaken for a colour index, which is never negative.
    if (!info || x < 0 || y < 0 || x >= info->width || y >= info->height) return -1;
    return graphics_state().pixels[static_cast<size_t>(y) * info->width + x];
}

Cell cell_at(int row, int col) {
    const ModeInfo* info = current_mode();
    // Attribute 0 sets this answer apart from a blank cell, whose attribute is 7.
    if (!info || !on_grid(*info, row, col)) return Cell{' ', 0};
    return graphics_state().cells[static_cast<size_t>(row) * info->cols + col];
}

namespace text_in_graphics {

void set_cursor(int row, int col) {
    GraphicsState& g = graphics_state();
    // Kept as a byte, so -1 becomes 255. The result may lie off the grid, which the functions that
    // use the cursor have to check.
    g.cursor_row = row & 0xFF;
    g.cursor_col = col & 0xFF;
}

void get_cursor(int* row, int* col) {
    const GraphicsState& g = graphics_state();
    *row = g.cursor_row;
    *col = g.cursor_col;
}

// Takes 1-based inclusive bounds in either order and pulls them into the grid. With 40 rows, top
// 50 and bottom 10 become rows 10 to 40.
void set_window(int top, int left, int bottom, int right) {
    const ModeInfo& info = *graphics_state().info;
    Machine& m = machine();
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    m.window_top = std::clamp(top, 1, info.rows);
    m.window_bottom = std::clamp(bottom, 1, info.rows);
    m.window_left = std::clamp(left, 1, info.cols);
    m.window_right = std::clamp(right, 1, info.cols);
    gfx::set_text_position(1, 1);
}

// Blanks the area outright, without moving any rows. The full attribute goes into the cells, but
// the pixels take only its low bits: 0x17 fills with colour 7 in a 16-colour mode.
void scroll_blank(int top, int left, int bottom, int right, int attr) {
    GraphicsState& g = graphics_state();
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    // In a graphics mode the BIOS fills with the attribute as a colour.
    blank_cells(g, top, left, bottom, right, Cell{' ', static_cast<uint8_t>(attr & 0xFF)},
                mask_colour(*g.info, attr));
}

Cell read_cell() {
    const GraphicsState& g = graphics_state();
    return cell_at(g.cursor_row, g.cursor_col);
}

// Repeats one character from the cursor on and leaves the cursor where it is. An off-grid cursor
// or a count below 1 writes nothing.
void write_cell(uint8_t ch, int attr, int count) {
    GraphicsState& g = graphics_state();
    const ModeInfo& info = *g.info;
    if (!on_grid(info, g.cursor_row, g.cursor_col) || count <= 0) return;
    // A linear index lets the run wrap: from row 2, column 78 of 80, four characters fill 238 to
    // 241, the last two at the start of row 3. It stops at the last cell and never scrolls.
    int index = g.cursor_row * info.cols + g.cursor_col;
    int end = std::min(index + count, info.rows * info.cols);
    Cell cell{ch, static_cast<uint8_t>(attr & 0xFF)};
    for (; index < end; ++index) put_cell(g, index / info.cols, index % info.cols, cell);
}

// Ignores the text window: it wraps and scrolls on the whole grid.
void teletype(uint8_t ch) {
    GraphicsState& g = graphics_state();
    const ModeInfo& info = *g.info;
    GridPosition at = teletype_on_grid(
        {g.cursor_row, g.cursor_col}, info.rows, info.cols, ch,
        [&](int row, int col, uint8_t c) {
            // Only the character is replaced, so it appears in the colour the cell already had.
            Cell cell = g.cells[static_cast<size_t>(row) * info.cols + col];
            cell.ch = c;
            put_cell(g, row, col, cell);
        },
        [&] { scroll_up(g, 0, 0, info.rows - 1, info.cols - 1); });
    g.cursor_row = at.row;
    g.cursor_col = at.col;
}

void clear(ClearKind kind) {
    GraphicsState& g = graphics_state();
    // The full clear resets the buffers directly and drops every text run; any other kind is
    // confined to the text window.
    if (kind == CLEAR_SCREEN) {
        ++g.generation;
        std::fill(g.pixels.begin(), g.pixels.end(), 0);
        std::fill(g.cells.begin(), g.cells.end(), blank_cell());
        g.text_runs.clear();
    } else {
        GridWindow w = text_window();
        blank_cells(g, w.top, w.left, w.bottom, w.right, blank_cell(), 0);
    }
    gfx::set_text_position(1, 1);
}

// Writes inside the text window and scrolls only that. The window and the colour are read once,
// before the first character, and the cursor is stored after the last.
void output_text(const char* text) {
    GraphicsState& g = graphics_state();
    const ModeInfo& info = *g.info;
    GridWindow w = text_window();
    const auto attr = static_cast<uint8_t>(machine().text_colour);
    GridPosition at = write_in_window(
        {g.cursor_row, g.cursor_col}, w, text,
        [&](int row, int col, uint8_t c) {
            // put_cell doesn't check its position, so characters that fall outside the grid are
            // dropped here.
            if (on_grid(info, row, col)) put_cell(g, row, col, Cell{c, attr});
        },
        [&] { scroll_up(g, w.top, w.left, w.bottom, w.right); });
    g.cursor_row = at.row;
    g.cursor_col = at.col;
}

}  // namespace text_in_graphics

}  // namespace pc::gfx
