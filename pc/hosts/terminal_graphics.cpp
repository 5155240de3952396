// Graphics modes in the terminal: pixel for pixel where the terminal takes
// pictures (sixel, the kitty graphics protocol), as character art through
// libchafa everywhere else.  The art carries the characters the text routines
// wrote, so text pages drawn in a graphics mode stay readable as text.
#include <chafa.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/hosts/terminal.h"
#include "pc/png.h"

namespace pc::terminal {

namespace {

// A changed picture is drawn at most this often, so a program that draws
// while it polls the keyboard does not flood the terminal with pictures.
constexpr int PICTURE_INTERVAL_MS = 40;
// How long the first picture waits for the terminal to say what it has.
constexpr int ANSWER_WAIT_MS = 200;
// A cell's size when the terminal does not tell it.
constexpr int DEFAULT_CELL_WIDTH = 8, DEFAULT_CELL_HEIGHT = 16;
// The id of our one kitty picture.
constexpr int KITTY_IMAGE = 1;

// The terminal cells a picture in a pixel protocol covers: the text page's.
constexpr int PICTURE_ROWS = ROWS, PICTURE_COLS = COLS;

long long clock_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

std::string base64(const uint8_t* data, size_t size) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t v = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < size) v |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < size) v |= data[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < size ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < size ? digits[v & 63] : '=';
    }
    return out;
}

// The PC colour a colour of a mode's palette is (every palette is made of them).
int pc_colour_of(gfx::Rgb c) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        Rgb p = pc_palette[i];
        int dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
        int d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

// A PC colour as an ArtCell colour of the depth, the way text pages show it.
int art_colour(int pc, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TRUECOLOUR: {
        Rgb v = pc_palette[pc & 15];
        return (v.r << 16) | (v.g << 8) | v.b;
    }
    case ColourDepth::INDEXED256: return nearest_256(pc);
    case ColourDepth::ANSI16: return pc < 8 ? ansi_of_bios(pc) : 8 + ansi_of_bios(pc - 8);
    case ColourDepth::ANSI8: return ansi_of_bios(pc & 7);
    case ColourDepth::MONO: break;
    }
    return -1;
}

std::string art_parameters(int colour, bool background, ColourDepth depth) {
    if (colour < 0) return background ? "49" : "39";
    switch (depth) {
    case ColourDepth::TRUECOLOUR:
        return std::string(background ? "48;2;" : "38;2;") + std::to_string((colour >> 16) & 255) +
               ";" + std::to_string((colour >> 8) & 255) + ";" + std::to_string(colour & 255);
    case ColourDepth::INDEXED256:
        return std::string(background ? "48;5;" : "38;5;") + std::to_string(colour & 255);
    case ColourDepth::ANSI16:
        if (colour >= 8) return std::string(background ? "10" : "9") + std::to_string(colour & 7);
        return std::string(background ? "4" : "3") + std::to_string(colour & 7);
    case ColourDepth::ANSI8:
        return std::string(background ? "4" : "3") + std::to_string(colour & 7);
    case ColourDepth::MONO: break;
    }
    return background ? "49" : "39";
}

ChafaCanvasMode canvas_mode(ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TRUECOLOUR: return CHAFA_CANVAS_MODE_TRUECOLOR;
    // 16-255 only: the first 16 follow the user's theme.
    case ColourDepth::INDEXED256: return CHAFA_CANVAS_MODE_INDEXED_240;
    case ColourDepth::ANSI16: return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::ANSI8: return CHAFA_CANVAS_MODE_INDEXED_8;
    case ColourDepth::MONO: break;
    }
    return CHAFA_CANVAS_MODE_FGBG;
}

// Blocks, box drawing and space: symbols the PC's own character set has
// kin of, in every font that draws frames.
const ChafaSymbolMap* art_symbols() {
    static ChafaSymbolMap* map = [] {
        ChafaSymbolMap* m = chafa_symbol_map_new();
        chafa_symbol_map_add_by_tags(
            m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                            CHAFA_SYMBOL_TAG_SPACE));
        chafa_symbol_map_remove_by_tags(
            m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_AMBIGUOUS |
                                            CHAFA_SYMBOL_TAG_INVERTED));
        // Pictures of 80 x 25 cells are small: threads would cost more than
        // they save.
        chafa_set_n_threads(1);
        return m;
    }();
    return map;
}

bool blank_glyph(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

}  // namespace

const char* const terminal_queries = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[16t\033[c";
const char* const kitty_delete = "\033_Ga=d,d=I,i=1,q=2\033\\";

GraphicsProtocol choose_protocol(const GraphicsHints& h) {
    if (h.kitty_answered) return GraphicsProtocol::KITTY;
    if (h.sixel_listed) return GraphicsProtocol::SIXEL;
    // A multiplexer answers for itself and keeps the outer terminal's
    // environment, which then says nothing of what shows our output.
    if (h.multiplexer) return GraphicsProtocol::ART;
    if (h.term == "xterm-kitty" || h.kitty_window) return GraphicsProtocol::KITTY;
    // Terminals that always have sixel graphics.
    for (const char* name : {"foot", "mlterm", "yaft"})
        if (h.term.rfind(name, 0) == 0) return GraphicsProtocol::SIXEL;
    return GraphicsProtocol::ART;
}

int art_rows(int mode_rows, int terminal_rows) {
    return std::clamp(terminal_rows, ROWS, std::max(mode_rows, ROWS));
}

std::string sixel_image(const gfx::GraphicsState& g, int width, int height) {
    if (!g.info || width <= 0 || height <= 0) return "";
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    const int colours = info.colours;
    // Raster attributes give square pixels and the size; colours 0-100 %.
    std::string out =
        std::string("\033P0;1;0q\"1;1;") + std::to_string(width) + ";" + std::to_string(height);
    auto percent = [](uint8_t v) { return std::to_string((v * 100 + 127) / 255); };
    for (int c = 0; c < colours; ++c)
        out += std::string("#") + std::to_string(c) + ";2;" + percent(palette[c].r) + ";" +
               percent(palette[c].g) + ";" + percent(palette[c].b);
    std::vector<int> source_x(width);
    for (int x = 0; x < width; ++x) source_x[x] = static_cast<int>(1LL * x * info.width / width);
    std::vector<uint8_t> bits(static_cast<size_t>(colours) * width);
    for (int band = 0; band < height; band += 6) {
        std::fill(bits.begin(), bits.end(), 0);
        bool used[16] = {};
        for (int k = 0; k < 6 && band + k < height; ++k) {
            int sy = static_cast<int>(1LL * (band + k) * info.height / height);
            const uint8_t* row = g.pixels.data() + static_cast<size_t>(sy) * info.width;
            for (int x = 0; x < width; ++x) {
                int c = row[source_x[x]] & (colours - 1);
                bits[static_cast<size_t>(c) * width + x] |= static_cast<uint8_t>(1 << k);
                used[c] = true;
            }
        }
        bool first = true;
        for (int c = 0; c < colours; ++c) {
            if (!used[c]) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            out += std::to_string(c);
            const uint8_t* line = bits.data() + static_cast<size_t>(c) * width;
            int end = width;
            while (end > 0 && line[end - 1] == 0) --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && line[x + run] == line[x]) ++run;
                char sixel = static_cast<char>(63 + line[x]);
                if (run > 3)
                    out += '!' + std::to_string(run) + sixel;
                else
                    out.append(static_cast<size_t>(run), sixel);
                x += run;
            }
        }
        if (band + 6 < height) out += '-';
    }
    out += "\033\\";
    return out;
}

std::string kitty_image(const std::vector<uint8_t>& png, int cols, int rows) {
    std::string data = base64(png.data(), png.size());
    constexpr size_t CHUNK = 4096;
    std::string out;
    size_t at = 0;
    do {
        size_t n = std::min(CHUNK, data.size() - at);
        bool more = at + n < data.size();
        out += "\033_G";
        if (at == 0)
            out += "a=T,f=100,t=d,i=" + std::to_string(KITTY_IMAGE) + ",c=" + std::to_string(cols) +
                   ",r=" + std::to_string(rows) + ",C=1,q=2,";
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, n);
        out += "\033\\";
        at += n;
    } while (at < data.size());
    return out;
}

void overlay_text(const gfx::GraphicsState& g, int rows, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art) {
    if (!g.info || rows <= 0 || cols <= 0) return;
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    // Where characters of the mode's grid fall together, the one written
    // nearest the middle of the art cell wins; of two as near, the lower, so
    // a frame keeps its bottom corners.
    std::vector<long> nearest(art.size(), -1);
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c) {
            Cell cell = g.cells[static_cast<size_t>(r) * info.cols + c];
            if (blank_glyph(cell.ch)) continue;
            // The middle of the character, in pixels, then in art cells.
            long mx = 2L * c * info.cell_width + info.cell_width;
            long my = 2L * r * info.cell_height + info.cell_height;
            long ax = mx * cols / (2L * info.width), ay = my * rows / (2L * info.height);
            if (ax < 0 || ax >= cols || ay < 0 || ay >= rows) continue;
            long dx = mx * cols - (2 * ax + 1) * info.width;
            long dy = my * rows - (2 * ay + 1) * info.height;
            long distance = dx * dx + dy * dy;
            size_t i = static_cast<size_t>(ay * cols + ax);
            if (nearest[i] >= 0 && nearest[i] < distance) continue;
            nearest[i] = distance;
            int fg = cell.attr & 0x0F;
            if (info.colours == 2) fg = fg ? 1 : 0;
            fg &= info.colours - 1;
            art[i] =
                ArtCell{cp437_to_unicode[cell.ch], art_colour(pc_colour_of(palette[fg]), depth),
                        art_colour(pc_colour_of(palette[0]), depth)};
        }
}

std::vector<ArtCell> character_art(const gfx::GraphicsState& g, int rows, int cols,
                                   ColourDepth depth) {
    std::vector<ArtCell> art(static_cast<size_t>(std::max(rows, 0)) * std::max(cols, 0));
    if (!g.info || art.empty()) return art;
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    std::vector<uint8_t> rgb(static_cast<size_t>(info.width) * info.height * 3);
    for (size_t i = 0; i < g.pixels.size(); ++i) {
        const gfx::Rgb& c = palette[g.pixels[i] & 15];
        rgb[3 * i] = c.r;
        rgb[3 * i + 1] = c.g;
        rgb[3 * i + 2] = c.b;
    }
    // The characters of the text routines come back as characters; drawn as
    // art as well, their strokes would only smear the cells around them.
    const gfx::Rgb& background = palette[0];
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c) {
            if (blank_glyph(g.cells[static_cast<size_t>(r) * info.cols + c].ch)) continue;
            for (int y = r * info.cell_height;
                 y < std::min((r + 1) * info.cell_height, info.height); ++y)
                for (int x = c * info.cell_width;
                     x < std::min((c + 1) * info.cell_width, info.width); ++x) {
                    size_t i = 3 * (static_cast<size_t>(y) * info.width + x);
                    rgb[i] = background.r;
                    rgb[i + 1] = background.g;
                    rgb[i + 2] = background.b;
                }
        }
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, cols, rows);
    chafa_canvas_config_set_canvas_mode(config, canvas_mode(depth));
    chafa_canvas_config_set_symbol_map(config, art_symbols());
    // The PC's colours as they are: no boost for few colours, no dither.
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), info.width, info.height,
                                 info.width * 3);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            ArtCell& a = art[static_cast<size_t>(r) * cols + c];
            a.ch = chafa_canvas_get_char_at(canvas, c, r);
            if (depth != ColourDepth::MONO) {
                gint fg = -1, bg = -1;
                chafa_canvas_get_raw_colors_at(canvas, c, r, &fg, &bg);
                a.fg = fg;
                a.bg = bg;
            }
        }
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    overlay_text(g, rows, cols, depth, art);
    return art;
}

void ArtWriter::set_depth(ColourDepth depth) {
    if (depth != depth_) invalidate();
    depth_ = depth;
}

std::string ArtWriter::frame(const std::vector<ArtCell>& art, int rows, int cols, int top,
                             int left) {
    std::string out;
    if (!valid_ || rows != rows_ || cols != cols_ || top != top_ || left != left_) {
        out += "\033[0m\033[2J";
        shown_.assign(art.size(), ArtCell{});
        valid_ = false;
        rows_ = rows;
        cols_ = cols;
        top_ = top;
        left_ = left;
    }
    int fg = -2, bg = -2;  // the terminal's colours; -2 unknown
    int cur_row = -1, cur_col = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            size_t i = static_cast<size_t>(r) * cols + c;
            const ArtCell& a = art[i];
            if (valid_ && shown_[i] == a) continue;
            if (cur_row != r || cur_col != c)
                out += "\033[" + std::to_string(top + r + 1) + ";" + std::to_string(left + c + 1) +
                       "H";
            if (a.fg != fg || a.bg != bg) {
                out += "\033[0;" + art_parameters(a.fg, false, depth_) + ";" +
                       art_parameters(a.bg, true, depth_) + "m";
                fg = a.fg;
                bg = a.bg;
            }
            append_utf8(out, a.ch);
            shown_[i] = a;
            cur_row = r;
            cur_col = c + 1;
        }
    valid_ = true;
    if (!out.empty()) out += "\033[0m";
    return out;
}

// ---------------------------------------------------------------- the host

void TerminalHost::send_queries() {
    const char* term = std::getenv("TERM");
    const char* tmux = std::getenv("TMUX");
    const char* sty = std::getenv("STY");
    hints_.term = term ? term : "";
    hints_.kitty_window = std::getenv("KITTY_WINDOW_ID") != nullptr;
    hints_.multiplexer = (tmux && *tmux) || (sty && *sty) || hints_.term.rfind("screen", 0) == 0 ||
                         hints_.term.rfind("tmux", 0) == 0;
    protocol_ = choose_protocol(hints_);
    // The Linux console can show no picture and prints some queries as text.
    if (hints_.term.rfind("linux", 0) == 0) return;
    // Whatever a terminal makes of a query it does not know lands on the
    // screen that the first frame clears.
    write_out(std::string("\033[H") + terminal_queries);
    answers_due_ = true;
    queries_sent_ms_ = clock_ms();
}

bool TerminalHost::can_show_mode(int mode) {
    // Drawn as character art, a mode with more text rows than the terminal
    // has would pile its lines onto each other; programs then take the next
    // mode they know, as on a lesser adapter.
    check_signals();
    settle_protocol();
    if (protocol_ != GraphicsProtocol::ART) return true;
    const gfx::ModeInfo* info = gfx::mode_info(mode);
    return !info || info->rows <= rows_;
}

void TerminalHost::settle_protocol() {
    // The first picture waits a moment for the terminal's answers; keys that
    // come meanwhile are kept.
    while (answers_due_) {
        long long left = queries_sent_ms_ + ANSWER_WAIT_MS - clock_ms();
        if (left <= 0) {
            answers_due_ = false;
            break;
        }
        read_input(static_cast<int>(left));
    }
}

int TerminalHost::graphics_due_ms() {
    if (!engaged_ || !gfx::in_graphics_mode() || !graphics_shown_) return -1;
    if (gfx::graphics_state().generation == shown_generation_) return -1;
    return static_cast<int>(std::max(0LL, shown_ms_ + PICTURE_INTERVAL_MS - clock_ms()));
}

void TerminalHost::forget_screen() {
    writer_.invalidate();
    art_.invalidate();
    graphics_shown_ = false;
    notice_shown_ = false;
}

void TerminalHost::leave_graphics() {
    std::string out;
    if (kitty_used_) out += kitty_delete;
    out += "\033[0m\033[2J";
    write_out(out);
    graphics_shown_ = false;
    writer_.invalidate();
}

void TerminalHost::draw_graphics() {
    const gfx::GraphicsState& g = gfx::graphics_state();
    const gfx::ModeInfo& info = *g.info;
    const bool same_picture =
        graphics_shown_ && shown_mode_ == info.mode && shown_rows_ == rows_ && shown_cols_ == cols_;
    if (same_picture && g.generation == shown_generation_) return;
    if (same_picture && clock_ms() < shown_ms_ + PICTURE_INTERVAL_MS) return;
    settle_protocol();

    std::string out;
    if (!same_picture) {
        out += hide_cursor_;
        if (kitty_used_) out += kitty_delete;
        // Black where a picture leaves cells of the page free.
        std::string black = colour_parameters(0, true, depth_);
        out += "\033[0" + (black.empty() ? "" : ";" + black) + "m\033[2J\033[0m";
        art_.invalidate();
    }
    const int top = (rows_ - PICTURE_ROWS) / 2, left = (cols_ - PICTURE_COLS) / 2;
    auto move = [](int row, int col) {
        return "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
    };
    switch (protocol_) {
    case GraphicsProtocol::SIXEL: {
        int cw = cell_width_ > 0 ? cell_width_ : DEFAULT_CELL_WIDTH;
        int ch = cell_height_ > 0 ? cell_height_ : DEFAULT_CELL_HEIGHT;
        // A picture down to the last line makes the terminal scroll where
        // it cannot leave the cursor beside it: that line stays free.
        int picture_rows = top + PICTURE_ROWS >= rows_ ? PICTURE_ROWS - 1 : PICTURE_ROWS;
        out += move(top, left) + "\033[?8452h";
        out += sixel_image(g, PICTURE_COLS * cw, picture_rows * ch);
        out += "\033[?8452l";
        break;
    }
    case GraphicsProtocol::KITTY:
        if (!kitty_used_) {
            kitty_used_ = true;
            // Leaving takes the picture away too.
            set_leave_sequence(std::string(kitty_delete) + leave_);
        }
        out += kitty_delete + move(top, left) +
               kitty_image(gfx::png_data(), PICTURE_COLS, PICTURE_ROWS);
        break;
    case GraphicsProtocol::ART: {
        int rows = art_rows(info.rows, rows_);
        int art_top = (rows_ - rows) / 2;
        out += art_.frame(character_art(g, rows, COLS, depth_), rows, COLS, art_top, left);
        break;
    }
    }
    write_out(out);
    graphics_shown_ = true;
    shown_mode_ = info.mode;
    shown_generation_ = g.generation;
    shown_rows_ = rows_;
    shown_cols_ = cols_;
    shown_ms_ = clock_ms();
    writer_.invalidate();
}

}  // namespace pc::terminal
