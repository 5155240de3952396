// Graphics modes in the terminal: as pictures where the terminal takes them
// (sixel, the kitty graphics protocol), pixel for pixel where they fit and
// area-averaged where they must shrink, after the first only the cells that
// changed; as character art everywhere else, line drawings in braille dots
// and box lines, filled areas through libchafa.  The art carries the
// characters the text routines wrote and the text of the graphics fonts, so
// every word on a graphics screen stays readable as text.
#include <chafa.h>

#include <algorithm>
#include <cmath>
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
// And no faster than the terminal's line can sensibly take them: pictures
// may come in a burst of this many bytes, then at this rate, so a figure
// that changes most of the screen many times a second is shown less often
// rather than flooding a remote terminal.
constexpr long long PICTURE_BURST_BYTES = 16 * 1024;
constexpr long long PICTURE_BYTES_PER_SECOND = 25 * 1000;
// How long the first picture waits for the terminal to say what it has.
constexpr int ANSWER_WAIT_MS = 200;
// A cell's size when the terminal does not tell it.
constexpr int DEFAULT_CELL_WIDTH = 8, DEFAULT_CELL_HEIGHT = 16;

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
// kin of, in every font that draws frames.  chafa draws with them where a
// cell is mostly filled; line drawings are the host's own (line_symbol).
// A terminal of another character set than UTF-8 has none of them but a
// few box lines: it gets ASCII strokes and space, and no letters or digits,
// which would read as text among the words.
const ChafaSymbolMap* art_symbols(ArtSymbols symbols) {
    auto make = [](bool ascii) {
        ChafaSymbolMap* m = chafa_symbol_map_new();
        if (ascii) {
            chafa_symbol_map_add_by_tags(
                m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_ASCII | CHAFA_SYMBOL_TAG_SPACE));
            chafa_symbol_map_remove_by_tags(m, CHAFA_SYMBOL_TAG_ALNUM);
        } else {
            chafa_symbol_map_add_by_tags(
                m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                CHAFA_SYMBOL_TAG_SPACE));
            chafa_symbol_map_remove_by_tags(
                m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_AMBIGUOUS |
                                                CHAFA_SYMBOL_TAG_INVERTED));
        }
        // Pictures of 80 x 25 cells are small: threads would cost more than
        // they save.
        chafa_set_n_threads(1);
        return m;
    };
    if (symbols == ArtSymbols::ASCII) {
        static ChafaSymbolMap* ascii = make(true);
        return ascii;
    }
    static ChafaSymbolMap* blocks = make(false);
    return blocks;
}

// The symbol for a cell of line drawing, from which of its 2 x 4 dots
// (dots[column][row]) the lines pass through: a straight line across or
// down the cell as box drawing, any other as braille dots, each dot on where
// a pixel of a line lies, so that a line of pixels stays a chain of dots
// however it slants.  Without braille the other cells are left to chafa
// (0).
char32_t line_symbol(const bool dots[2][4], bool braille) {
    // A full row of dots at the top or bottom of the cell is a slanting line
    // that only just crosses it: drawn in the middle it would step.
    int rows_on = 0, full_rows = 0, cols_on = 0, full_cols = 0;
    for (int j = 0; j < 4; ++j) {
        rows_on += dots[0][j] || dots[1][j];
        full_rows += dots[0][j] && dots[1][j] && (j == 1 || j == 2);
    }
    for (int i = 0; i < 2; ++i) {
        int n = dots[i][0] + dots[i][1] + dots[i][2] + dots[i][3];
        cols_on += n > 0;
        full_cols += n == 4;
    }
    if (rows_on == 1 && full_rows == 1) return U'\u2500';  // ─
    if (cols_on == 1 && full_cols == 1) return U'\u2502';  // │
    if (!braille) return 0;
    static constexpr int bit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    char32_t ch = 0x2800;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            if (dots[i][j]) ch |= static_cast<char32_t>(bit[i][j]);
    return ch;
}

// chafa's cells are 8 x 8 pixels: art is converted from the framebuffer
// reduced to that, so that any rectangle of cells converts on its own.
constexpr int ART_CELL = 8;

bool blank_glyph(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

}  // namespace

const char* const terminal_queries = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[16t\033[c";
const char* const kitty_delete = "\033_Ga=d,d=A,q=2\033\\";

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

bool plausible_cell_size(long long width, long long height) {
    return width >= 4 && width <= 64 && height >= 6 && height <= 128;
}

void TerminalHost::take_cell_size(long long width, long long height) {
    if (!plausible_cell_size(width, height)) return;
    if (width != cell_width_ || height != cell_height_) graphics_shown_ = false;
    cell_width_ = static_cast<int>(width);
    cell_height_ = static_cast<int>(height);
}

int art_rows(int mode_rows, int terminal_rows) {
    return std::clamp(terminal_rows, 1, std::max(mode_rows, ROWS));
}

ArtView art_view(const gfx::GraphicsState& g, int terminal_rows) {
    if (!g.info) return ArtView{};
    const gfx::ModeInfo& info = *g.info;
    if (info.rows != ROWS || terminal_rows != SHORT_ROWS)
        return ArtView{art_rows(info.rows, terminal_rows), 0, info.height};
    const int bottom = ROWS - 1;
    bool needed = false;
    for (int c = 0; c < info.cols && !needed; ++c)
        needed = text_character(g.cells[static_cast<size_t>(bottom) * info.cols + c].ch);
    // Graphics text goes to the row of its middle (overlay_runs).
    for (const gfx::TextRun& run : g.text_runs) {
        if (needed) break;
        const long long middle = 2LL * run.y + std::max(run.height, 1);
        if (middle < 2LL * bottom * info.cell_height || middle >= 2LL * ROWS * info.cell_height)
            continue;
        for (char ch : run.text)
            if (text_character(static_cast<uint8_t>(ch))) needed = true;
    }
    // The bands of whole text rows, the last maybe cut at the bottom of the
    // picture (Hercules).
    return ArtView{SHORT_ROWS, needed ? info.cell_height : 0, SHORT_ROWS * info.cell_height};
}

std::vector<CellRect> damage_rects(const std::vector<uint8_t>& changed, int cols, int rows) {
    // Changed cells of a row with a short gap between them go in one span,
    // as a gap costs less than starting another picture; spans of the rows
    // below that have the same columns join them.
    constexpr int GAP = 3;
    std::vector<CellRect> done, open;
    for (int r = 0; r < rows; ++r) {
        std::vector<CellRect> spans;
        for (int c = 0; c < cols; ++c) {
            if (!changed[static_cast<size_t>(r) * cols + c]) continue;
            if (!spans.empty() && c - (spans.back().col + spans.back().cols) <= GAP)
                spans.back().cols = c + 1 - spans.back().col;
            else
                spans.push_back(CellRect{c, r, 1, 1});
        }
        std::vector<CellRect> next;
        for (CellRect& span : spans) {
            auto same = std::find_if(open.begin(), open.end(), [&](const CellRect& o) {
                return o.col == span.col && o.cols == span.cols;
            });
            if (same != open.end()) {
                CellRect grown = *same;
                ++grown.rows;
                open.erase(same);
                next.push_back(grown);
            } else {
                next.push_back(span);
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

PictureFit fit_picture(int width, int height, int cell_width, int cell_height, int cols, int rows) {
    PictureFit f;
    if (width <= 0 || height <= 0 || cell_width <= 0 || cell_height <= 0 || cols <= 0 || rows <= 0)
        return f;
    const long long area_w = 1LL * cols * cell_width, area_h = 1LL * rows * cell_height;
    long long w = width, h = height;
    if (w > area_w || h > area_h) {
        // The side that runs out first decides the scale.
        if (area_w * height <= area_h * width) {
            w = area_w;
            h = std::max(1LL, area_w * height / width);
        } else {
            h = area_h;
            w = std::max(1LL, area_h * width / height);
        }
        f.scaled = true;
    }
    f.width = static_cast<int>(w);
    f.height = static_cast<int>(h);
    f.cols = static_cast<int>((w + cell_width - 1) / cell_width);
    f.rows = static_cast<int>((h + cell_height - 1) / cell_height);
    return f;
}

namespace {

// How much of source pixel i (of n) falls in picture pixel j (of m), in
// units of 1/m of a source pixel: the picture pixel covers source
// [j * n / m, (j + 1) * n / m).
struct Weights {
    std::vector<int> first;            // first source pixel of each picture pixel
    std::vector<std::vector<int>> of;  // the weights from first on
};

Weights area_weights(int n, int m) {
    Weights w;
    w.first.resize(m);
    w.of.resize(m);
    for (int j = 0; j < m; ++j) {
        long long lo = 1LL * j * n, hi = 1LL * (j + 1) * n;  // in 1/m source pixels
        int i0 = static_cast<int>(lo / m);
        w.first[j] = i0;
        for (int i = i0; 1LL * i * m < hi && i < n; ++i) {
            long long a = std::max(lo, 1LL * i * m), b = std::min(hi, 1LL * (i + 1) * m);
            w.of[j].push_back(static_cast<int>(b - a));
        }
    }
    return w;
}

uint32_t pack(gfx::Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

}  // namespace

std::vector<uint32_t> picture_pixels(const gfx::GraphicsState& g, int width, int height) {
    if (!g.info || width <= 0 || height <= 0) return {};
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    const int mask = info.colours - 1;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    if (width == info.width && height == info.height) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = pack(palette[g.pixels[i] & mask]);
        return out;
    }
    const Weights wx = area_weights(info.width, width), wy = area_weights(info.height, height);
    // Rows first: each picture row is the weighted sum of the source rows it
    // covers, channel by channel; then the columns of that sum.
    std::vector<double> row(static_cast<size_t>(info.width) * 3);
    std::vector<double> sums(out.size() * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0.0);
        for (size_t k = 0; k < wy.of[y].size(); ++k) {
            const int sy = wy.first[y] + static_cast<int>(k);
            const double weight = wy.of[y][k];
            const uint8_t* src = g.pixels.data() + static_cast<size_t>(sy) * info.width;
            for (int x = 0; x < info.width; ++x) {
                const gfx::Rgb& c = palette[src[x] & mask];
                row[3 * x] += weight * c.r;
                row[3 * x + 1] += weight * c.g;
                row[3 * x + 2] += weight * c.b;
            }
        }
        for (int x = 0; x < width; ++x) {
            double r = 0, gr = 0, b = 0;
            for (size_t k = 0; k < wx.of[x].size(); ++k) {
                const size_t sx = static_cast<size_t>(wx.first[x]) + k;
                const double weight = wx.of[x][k];
                r += weight * row[3 * sx];
                gr += weight * row[3 * sx + 1];
                b += weight * row[3 * sx + 2];
            }
            double* s = &sums[3 * (static_cast<size_t>(y) * width + x)];
            s[0] = r;
            s[1] = gr;
            s[2] = b;
        }
    }
    // Every picture pixel's weights add up to the source pixels it covers.
    const double total = 1.0 * info.width * info.height;
    // Steps of 17 keep the PC's colours (multiples of 0x55) exact.
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t v = 0;
        for (int k = 0; k < 3; ++k) {
            int c = static_cast<int>(std::lround(sums[3 * i + k] / total / 17)) * 17;
            v = (v << 8) | static_cast<uint32_t>(std::clamp(c, 0, 255));
        }
        out[i] = v;
    }
    // More colours than a sixel image can define: the commonest keep theirs,
    // the others take the nearest of them.
    std::vector<uint32_t> sorted(out);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<size_t, uint32_t>> counts;  // (pixels, colour)
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        counts.emplace_back(j - i, sorted[i]);
        i = j;
    }
    constexpr size_t REGISTERS = 256;
    if (counts.size() <= REGISTERS) return out;
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < REGISTERS; ++i) kept.push_back(counts[i].second);
    std::vector<std::pair<uint32_t, uint32_t>> instead;  // (colour, nearest kept)
    for (size_t i = REGISTERS; i < counts.size(); ++i) {
        uint32_t c = counts[i].second, best = kept[0];
        long best_d = -1;
        for (uint32_t k : kept) {
            long dr = long(k >> 16) - long(c >> 16),
                 dg = long((k >> 8) & 255) - long((c >> 8) & 255),
                 db = long(k & 255) - long(c & 255);
            long d = dr * dr + dg * dg + db * db;
            if (best_d < 0 || d < best_d) best_d = d, best = k;
        }
        instead.emplace_back(c, best);
    }
    std::sort(instead.begin(), instead.end());
    for (uint32_t& v : out) {
        auto it = std::lower_bound(instead.begin(), instead.end(), std::pair{v, 0u});
        if (it != instead.end() && it->first == v) v = it->second;
    }
    return out;
}

std::string sixel_image(const std::vector<uint32_t>& picture, int stride, int x0, int y0, int width,
                        int height) {
    if (width <= 0 || height <= 0 || stride <= 0) return "";
    // One colour register for each colour of the part.
    std::vector<uint32_t> colours;
    for (int y = y0; y < y0 + height; ++y)
        colours.insert(colours.end(), picture.begin() + static_cast<ptrdiff_t>(y) * stride + x0,
                       picture.begin() + static_cast<ptrdiff_t>(y) * stride + x0 + width);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    auto register_of = [&](uint32_t c) {
        return static_cast<int>(std::lower_bound(colours.begin(), colours.end(), c) -
                                colours.begin());
    };
    // Raster attributes give square pixels and the size; colours 0-100 %.
    std::string out =
        std::string("\033P0;1;0q\"1;1;") + std::to_string(width) + ";" + std::to_string(height);
    auto percent = [](uint32_t v) { return std::to_string((v * 100 + 127) / 255); };
    for (size_t c = 0; c < colours.size(); ++c)
        out += std::string("#") + std::to_string(c) + ";2;" + percent(colours[c] >> 16) + ";" +
               percent((colours[c] >> 8) & 255) + ";" + percent(colours[c] & 255);
    const int n = static_cast<int>(colours.size());
    std::vector<int> slot(n, -1);  // register -> its line in this band
    std::vector<int> used;         // registers of this band, in order of first use
    std::vector<uint8_t> bits;
    std::vector<int> reg(static_cast<size_t>(width) * 6);
    for (int band = 0; band < height; band += 6) {
        for (int r : used) slot[r] = -1;
        used.clear();
        const int lines = std::min(6, height - band);
        for (int k = 0; k < lines; ++k) {
            const uint32_t* row = picture.data() + static_cast<size_t>(y0 + band + k) * stride + x0;
            uint32_t last = ~0u;
            int last_reg = 0;
            for (int x = 0; x < width; ++x) {
                if (row[x] != last) {
                    last = row[x];
                    last_reg = register_of(last);
                }
                reg[static_cast<size_t>(k) * width + x] = last_reg;
                if (slot[last_reg] < 0) {
                    slot[last_reg] = static_cast<int>(used.size());
                    used.push_back(last_reg);
                }
            }
        }
        bits.assign(used.size() * width, 0);
        for (int k = 0; k < lines; ++k)
            for (int x = 0; x < width; ++x)
                bits[static_cast<size_t>(slot[reg[static_cast<size_t>(k) * width + x]]) * width +
                     x] |= static_cast<uint8_t>(1 << k);
        for (size_t u = 0; u < used.size(); ++u) {
            if (u) out += '$';
            out += '#';
            out += std::to_string(used[u]);
            const uint8_t* line = bits.data() + u * width;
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

std::string kitty_image(const std::vector<uint8_t>& png, int cols, int rows, int id, int z) {
    std::string data = base64(png.data(), png.size());
    constexpr size_t CHUNK = 4096;
    std::string out;
    size_t at = 0;
    do {
        size_t n = std::min(CHUNK, data.size() - at);
        bool more = at + n < data.size();
        out += "\033_G";
        if (at == 0) {
            out += std::string("a=T,f=100,t=d,i=") + std::to_string(id);
            if (cols > 0 && rows > 0)
                out += std::string(",c=") + std::to_string(cols) + ",r=" + std::to_string(rows);
            if (z) out += std::string(",z=") + std::to_string(z);
            out += ",C=1,q=2,";
        }
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, n);
        out += "\033\\";
        at += n;
    } while (at < data.size());
    return out;
}

namespace {

std::string move_to_cell(int row, int col) {
    return std::string("\033[") + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// Sixel images set with the cursor beside them, not below, so that one
// ending on a low row does not scroll the screen.
constexpr const char* SIXEL_BESIDE = "\033[?8452h";
constexpr const char* SIXEL_BELOW = "\033[?8452l";

// More pictures over the whole one than this, and the whole is sent again:
// the terminal keeps every one until it is covered or deleted.
constexpr int MAX_KITTY_PARTS = 64;

}  // namespace

std::string PictureWriter::whole() {
    std::string out = move_to_cell(top_, left_);
    if (protocol_ == GraphicsProtocol::SIXEL) {
        out += SIXEL_BESIDE;
        out += sixel_image(shown_, fit_.width, 0, 0, fit_.width, fit_.height);
        out += SIXEL_BELOW;
    } else {
        next_id_ = 2;
        // Pixel for pixel where it fits, else the terminal scales it into
        // the cells it must fill.
        out = kitty_delete + out;
        out +=
            kitty_image(gfx::png_data(), fit_.scaled ? fit_.cols : 0, fit_.scaled ? fit_.rows : 0);
    }
    return out;
}

std::string PictureWriter::frame(const gfx::GraphicsState& g, GraphicsProtocol protocol,
                                 int cell_width, int cell_height, int top, int left, int rows,
                                 int cols) {
    if (!g.info || protocol == GraphicsProtocol::ART) return "";
    const gfx::ModeInfo& info = *g.info;
    PictureFit fit = fit_picture(info.width, info.height, cell_width, cell_height, cols, rows);
    if (fit.width <= 0) return "";
    const int picture_top = top + (rows - fit.rows) / 2;
    const int picture_left = left + (cols - fit.cols) / 2;
    bool again = !valid_ || protocol != protocol_ || info.mode != mode_ || !(fit == fit_) ||
                 cell_width != cell_width_ || cell_height != cell_height_ || picture_top != top_ ||
                 picture_left != left_;
    protocol_ = protocol;
    mode_ = info.mode;
    fit_ = fit;
    cell_width_ = cell_width;
    cell_height_ = cell_height;
    top_ = picture_top;
    left_ = picture_left;
    valid_ = true;

    // Kitty: the cell a framebuffer pixel is shown in, and the first pixel
    // of a cell; pixel for pixel a cell is a cell's pixels, else the
    // terminal spreads the picture evenly over its cells.
    auto col_of = [&](int x) {
        return fit.scaled ? static_cast<int>(1LL * x * fit.cols / info.width) : x / cell_width;
    };
    auto row_of = [&](int y) {
        return fit.scaled ? static_cast<int>(1LL * y * fit.rows / info.height) : y / cell_height;
    };
    auto first_x = [&](int col) {
        return fit.scaled ? static_cast<int>((1LL * col * info.width + fit.cols - 1) / fit.cols)
                          : std::min(col * cell_width, info.width);
    };
    auto first_y = [&](int row) {
        return fit.scaled ? static_cast<int>((1LL * row * info.height + fit.rows - 1) / fit.rows)
                          : std::min(row * cell_height, info.height);
    };
    // The cells whose pixels differ from what was sent.
    std::vector<uint8_t> changed;
    if (protocol == GraphicsProtocol::SIXEL) {
        std::vector<uint32_t> picture = picture_pixels(g, fit.width, fit.height);
        if (!again) {
            changed.assign(static_cast<size_t>(fit.cols) * fit.rows, 0);
            for (int y = 0; y < fit.height; ++y) {
                const uint32_t* now = picture.data() + static_cast<size_t>(y) * fit.width;
                const uint32_t* was = shown_.data() + static_cast<size_t>(y) * fit.width;
                if (std::equal(now, now + fit.width, was)) continue;
                for (int x = 0; x < fit.width; ++x)
                    if (now[x] != was[x])
                        changed[static_cast<size_t>(y / cell_height) * fit.cols + x / cell_width] =
                            1;
            }
        }
        shown_ = std::move(picture);
    } else {
        if (!again) {
            changed.assign(static_cast<size_t>(fit.cols) * fit.rows, 0);
            for (int y = 0; y < info.height; ++y) {
                const uint8_t* now = g.pixels.data() + static_cast<size_t>(y) * info.width;
                const uint8_t* was = shown_pixels_.data() + static_cast<size_t>(y) * info.width;
                if (std::equal(now, now + info.width, was)) continue;
                const size_t row = static_cast<size_t>(row_of(y));
                for (int x = 0; x < info.width; ++x)
                    if (now[x] != was[x])
                        changed[row * fit.cols + static_cast<size_t>(col_of(x))] = 1;
            }
        }
        shown_pixels_ = g.pixels;
    }
    if (again) return whole();

    std::vector<CellRect> rects = damage_rects(changed, fit.cols, fit.rows);
    long long area = 0;
    for (const CellRect& r : rects) area += 1LL * r.cols * r.rows;
    // Most of the picture changed: one picture costs less than many.
    if (2 * area > 1LL * fit.cols * fit.rows ||
        (protocol == GraphicsProtocol::KITTY &&
         next_id_ - 2 + static_cast<int>(rects.size()) > MAX_KITTY_PARTS))
        return whole();

    std::string out;
    for (const CellRect& r : rects) {
        out += move_to_cell(top_ + r.row, left_ + r.col);
        if (protocol == GraphicsProtocol::SIXEL) {
            const int x = r.col * cell_width, y = r.row * cell_height;
            const int w = std::min(r.cols * cell_width, fit.width - x);
            const int h = std::min(r.rows * cell_height, fit.height - y);
            out += sixel_image(shown_, fit.width, x, y, w, h);
        } else {
            // The framebuffer pixels the cells show.
            const int x0 = first_x(r.col), x1 = first_x(r.col + r.cols);
            const int y0 = first_y(r.row), y1 = first_y(r.row + r.rows);
            // Later pictures lie over earlier ones.
            const int id = next_id_++;
            out += kitty_image(gfx::png_data(x0, y0, x1 - x0, y1 - y0), fit.scaled ? r.cols : 0,
                               fit.scaled ? r.rows : 0, id, id);
        }
    }
    if (protocol == GraphicsProtocol::SIXEL && !out.empty()) out = SIXEL_BESIDE + out + SIXEL_BELOW;
    return out;
}

namespace {

// The view with its height filled in.
ArtView whole_view(const gfx::ModeInfo& info, const ArtView& view) {
    ArtView v = view;
    if (v.height <= 0) v = ArtView{view.rows, 0, info.height};
    return v;
}

// The art row of a pixel row given twice over (so that a middle between two
// pixels is exact); -1 outside the view.
long long art_row_of(const ArtView& v, long long twice_y) {
    const long long offset = twice_y - 2LL * v.top;
    if (offset < 0) return -1;
    const long long row = offset * v.rows / (2LL * v.height);
    return row < v.rows ? row : -1;
}

// Where a run of graphics-font text goes in the art: the row of its
// middle, its characters one a cell, centred on its extent.
void overlay_runs(const gfx::GraphicsState& g, const ArtView& view, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art) {
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    const int background = art_colour(pc_colour_of(palette[0]), depth);
    for (const gfx::TextRun& run : g.text_runs) {
        long long middle = 2LL * run.y + std::max(run.height, 1);
        long long row = art_row_of(view, middle);
        if (row < 0) continue;
        long long first = (2LL * run.x * cols + info.width) / (2LL * info.width);
        long long last = (2LL * (run.x + run.width) * cols + info.width) / (2LL * info.width);
        const long long n = static_cast<long long>(run.text.size());
        long long start = first + std::max(0LL, last - first - n) / 2;
        start = std::clamp(start, 0LL, std::max(0LL, cols - n));
        int colour = run.colour & (info.colours - 1);
        const int fg = art_colour(pc_colour_of(palette[colour]), depth);
        for (long long k = 0; k < n && start + k < cols; ++k) {
            auto ch = static_cast<uint8_t>(run.text[static_cast<size_t>(k)]);
            if (blank_glyph(ch)) continue;
            art[static_cast<size_t>(row * cols + start + k)] =
                ArtCell{cp437_to_unicode[ch], fg, background};
        }
    }
}

}  // namespace

void overlay_text(const gfx::GraphicsState& g, int rows, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art) {
    overlay_text(g, ArtView{rows, 0, 0}, cols, depth, art);
}

void overlay_text(const gfx::GraphicsState& g, const ArtView& shown, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art) {
    if (!g.info || shown.rows <= 0 || cols <= 0) return;
    const gfx::ModeInfo& info = *g.info;
    const ArtView view = whole_view(info, shown);
    const long long rows = view.rows;
    overlay_runs(g, view, cols, depth, art);
    const auto& palette = gfx::default_palette(info.mode);
    // Where characters of the mode's grid fall together, the one written
    // nearest the middle of the art cell wins; of two as near, the lower, so
    // a frame keeps its bottom corners.
    std::vector<long long> nearest(art.size(), -1);
    for (int r = 0; r < info.rows; ++r)
        for (int c = 0; c < info.cols; ++c) {
            Cell cell = g.cells[static_cast<size_t>(r) * info.cols + c];
            if (blank_glyph(cell.ch)) continue;
            // The middle of the character, in pixels, then in art cells.
            long long mx = 2LL * c * info.cell_width + info.cell_width;
            long long my = 2LL * r * info.cell_height + info.cell_height;
            long long ax = mx * cols / (2LL * info.width), ay = art_row_of(view, my);
            if (ax < 0 || ax >= cols || ay < 0) continue;
            long long dx = mx * cols - (2 * ax + 1) * info.width;
            long long dy = (my - 2LL * view.top) * rows - (2 * ay + 1) * view.height;
            long long distance = dx * dx + dy * dy;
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

const std::vector<ArtCell>& ArtConverter::frame(const gfx::GraphicsState& g, int rows, int cols,
                                                ColourDepth depth, ArtSymbols symbols) {
    return frame(g, ArtView{rows, 0, 0}, cols, depth, symbols);
}

const std::vector<ArtCell>& ArtConverter::frame(const gfx::GraphicsState& g, const ArtView& shown,
                                                int cols, ColourDepth depth, ArtSymbols symbols) {
    const int rows = shown.rows;
    const size_t count = static_cast<size_t>(std::max(rows, 0)) * std::max(cols, 0);
    if (!g.info || count == 0) {
        art_.assign(count, ArtCell{});
        valid_ = false;
        return art_;
    }
    const gfx::ModeInfo& info = *g.info;
    const ArtView view = whole_view(info, shown);
    const bool text_changed = g.cells != cells_ || g.text_runs != runs_;
    const bool whole = !valid_ || info.mode != mode_ || !(view == view_) || cols != cols_ ||
                       depth != depth_ || symbols != symbols_ || text_changed;
    // Art cell (r, c) shows the framebuffer pixels x with x * cols / width
    // == c, and y with (y - top) * rows / height == r, top and height those
    // of the view.
    auto first_x = [&](long long c) {
        return static_cast<int>((c * info.width + cols - 1) / cols);
    };
    auto first_y = [&](long long r) {
        return view.top + static_cast<int>((r * view.height + rows - 1) / rows);
    };

    std::vector<uint8_t> changed(count, whole ? 1 : 0);
    if (!whole)
        for (int y = std::max(view.top, 0); y < std::min(view.top + view.height, info.height);
             ++y) {
            const uint8_t* now = g.pixels.data() + static_cast<size_t>(y) * info.width;
            const uint8_t* was = pixels_.data() + static_cast<size_t>(y) * info.width;
            if (std::equal(now, now + info.width, was)) continue;
            const size_t row = static_cast<size_t>(1LL * (y - view.top) * rows / view.height);
            for (int x = 0; x < info.width; ++x)
                if (now[x] != was[x])
                    changed[row * cols + static_cast<size_t>(1LL * x * cols / info.width)] = 1;
        }
    std::vector<CellRect> rects = damage_rects(changed, cols, rows);
    if (whole) {
        base_.assign(count, ArtCell{});
        // The characters of the text routines and the graphics fonts' text
        // come back as characters; drawn as art as well, their strokes would
        // only smear the cells around them.
        mask_.assign(g.pixels.size(), 0);
        for (int r = 0; r < info.rows; ++r)
            for (int c = 0; c < info.cols; ++c) {
                if (blank_glyph(g.cells[static_cast<size_t>(r) * info.cols + c].ch)) continue;
                for (int y = r * info.cell_height;
                     y < std::min((r + 1) * info.cell_height, info.height); ++y)
                    std::fill_n(
                        mask_.begin() + static_cast<ptrdiff_t>(y) * info.width +
                            c * info.cell_width,
                        std::max(0, std::min(info.cell_width, info.width - c * info.cell_width)),
                        uint8_t{1});
            }
        const int colours = info.colours - 1;
        for (const gfx::TextRun& run : g.text_runs) {
            const int x0 = std::max(run.x, 0), x1 = std::min(run.x + run.width, info.width);
            const int colour = run.colour & colours;
            for (int y = std::max(run.y - run.ink_above, 0);
                 y < std::min(run.y + run.height + run.ink_below, info.height); ++y) {
                const uint8_t* pixel = g.pixels.data() + static_cast<size_t>(y) * info.width;
                uint8_t* mask = mask_.data() + static_cast<size_t>(y) * info.width;
                // Without a branch a pixel, so that the loop goes many at a time.
                for (int x = x0; x < x1; ++x)
                    mask[x] |= static_cast<uint8_t>((pixel[x] & colours) == colour);
            }
        }
    }
    const auto& palette = gfx::default_palette(info.mode);
    const int colour_mask = info.colours - 1;
    const int background = art_colour(pc_colour_of(palette[0]), depth);
    for (const CellRect& rect : rects) {
        // Each cell: empty, line drawing (little of it covered) or filled;
        // only the filled ones go to chafa.
        bool any_filled = false;
        std::vector<uint8_t> filled(static_cast<size_t>(rect.cols) * rect.rows, 0);
        for (int cr = 0; cr < rect.rows; ++cr)
            for (int cc = 0; cc < rect.cols; ++cc) {
                const int r = rect.row + cr, c = rect.col + cc;
                const int x0 = first_x(c), x1 = std::max(first_x(c + 1), x0 + 1);
                const int y0 = first_y(r), y1 = std::max(first_y(r + 1), y0 + 1);
                bool dots[2][4] = {};
                int counts[16] = {}, covered = 0;
                const int x_end = std::min(x1, info.width);
                for (int y = y0; y < std::min(y1, info.height); ++y) {
                    const uint8_t* pixel = g.pixels.data() + static_cast<size_t>(y) * info.width;
                    const uint8_t* mask = mask_.data() + static_cast<size_t>(y) * info.width;
                    // Most rows of most cells are background: one look at
                    // all their pixels at once.
                    uint8_t lit = 0;
                    for (int x = x0; x < x_end; ++x) lit |= pixel[x] & colour_mask;
                    if (!lit) continue;
                    const int dot_y = 4 * (y - y0) / (y1 - y0);
                    for (int x = x0; x < x_end; ++x) {
                        int colour = pixel[x] & colour_mask;
                        if (mask[x] || colour == 0) continue;
                        ++counts[colour];
                        ++covered;
                        // The left dot for the first half of the cell's
                        // columns, the right one for the rest.
                        dots[2 * (x - x0) >= x1 - x0 ? 1 : 0][dot_y] = true;
                    }
                }
                ArtCell& a = base_[static_cast<size_t>(r) * cols + c];
                if (covered == 0) {
                    a = ArtCell{U' ', -1, depth == ColourDepth::MONO ? -1 : background};
                    continue;
                }
                int best = 1;
                for (int k = 2; k < 16; ++k)
                    if (counts[k] > counts[best]) best = k;
                char32_t symbol = 5 * covered <= 2 * (x1 - x0) * (y1 - y0)
                                      ? line_symbol(dots, symbols == ArtSymbols::BRAILLE)
                                      : 0;
                if (!symbol) {
                    filled[static_cast<size_t>(cr) * rect.cols + cc] = 1;
                    any_filled = true;
                    continue;
                }
                if (depth == ColourDepth::MONO)
                    a = ArtCell{symbol, -1, -1};
                else
                    a = ArtCell{symbol, art_colour(pc_colour_of(palette[best]), depth), background};
            }
        if (!any_filled) continue;
        // The rectangle reduced to chafa's 8 x 8 pixels a cell: each pixel
        // takes the commonest colour other than the background among those
        // it covers, so that thin strokes stay in the picture.
        const int w = rect.cols * ART_CELL, h = rect.rows * ART_CELL;
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
        for (int cr = 0; cr < rect.rows; ++cr)
            for (int cc = 0; cc < rect.cols; ++cc) {
                if (!filled[static_cast<size_t>(cr) * rect.cols + cc]) continue;
                const int r = rect.row + cr, c = rect.col + cc;
                const int x0 = first_x(c), x1 = std::max(first_x(c + 1), x0 + 1);
                const int y0 = first_y(r), y1 = std::max(first_y(r + 1), y0 + 1);
                for (int j = 0; j < ART_CELL; ++j) {
                    const int sy0 = y0 + (y1 - y0) * j / ART_CELL;
                    const int sy1 = std::max(y0 + (y1 - y0) * (j + 1) / ART_CELL, sy0 + 1);
                    for (int i = 0; i < ART_CELL; ++i) {
                        const int sx0 = x0 + (x1 - x0) * i / ART_CELL;
                        const int sx1 = std::max(x0 + (x1 - x0) * (i + 1) / ART_CELL, sx0 + 1);
                        int counts[16] = {};
                        for (int y = sy0; y < std::min(sy1, info.height); ++y)
                            for (int x = sx0; x < std::min(sx1, info.width); ++x) {
                                size_t p = static_cast<size_t>(y) * info.width + x;
                                if (!mask_[p]) ++counts[g.pixels[p] & colour_mask];
                            }
                        int best = 0;
                        for (int k = 1; k < 16; ++k)
                            if (counts[k] > counts[best] || (best == 0 && counts[k] > 0)) best = k;
                        const gfx::Rgb& v = palette[best];
                        size_t o = 3 * ((static_cast<size_t>(cr) * ART_CELL + j) * w +
                                        static_cast<size_t>(cc) * ART_CELL + i);
                        rgb[o] = v.r;
                        rgb[o + 1] = v.g;
                        rgb[o + 2] = v.b;
                    }
                }
            }
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, rect.cols, rect.rows);
        chafa_canvas_config_set_canvas_mode(config, canvas_mode(depth));
        chafa_canvas_config_set_symbol_map(config, art_symbols(symbols));
        // The PC's colours as they are: no boost for few colours, no dither.
        chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
        chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
        ChafaCanvas* canvas = chafa_canvas_new(config);
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), w, h, w * 3);
        for (int cr = 0; cr < rect.rows; ++cr)
            for (int cc = 0; cc < rect.cols; ++cc) {
                if (!filled[static_cast<size_t>(cr) * rect.cols + cc]) continue;
                ArtCell& a = base_[static_cast<size_t>(rect.row + cr) * cols + rect.col + cc];
                a.ch = chafa_canvas_get_char_at(canvas, cc, cr);
                a.fg = a.bg = -1;
                if (depth != ColourDepth::MONO) {
                    gint fg = -1, bg = -1;
                    chafa_canvas_get_raw_colors_at(canvas, cc, cr, &fg, &bg);
                    // The colour a space or a full block does not show is
                    // whatever chafa had at hand: it takes the one shown,
                    // so that a cell converts the same in any rectangle.
                    a.fg = a.ch == U' ' ? bg : fg;
                    a.bg = a.ch == U'\u2588' ? fg : bg;
                }
            }
        chafa_canvas_unref(canvas);
        chafa_canvas_config_unref(config);
    }
    if (whole || !rects.empty() || art_.size() != count) {
        art_ = base_;
        overlay_text(g, view, cols, depth, art_);
    }
    valid_ = true;
    mode_ = info.mode;
    view_ = view;
    cols_ = cols;
    depth_ = depth;
    symbols_ = symbols;
    pixels_ = g.pixels;
    if (text_changed) {
        cells_ = g.cells;
        runs_ = g.text_runs;
    }
    return art_;
}

std::vector<ArtCell> character_art(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                   ColourDepth depth, ArtSymbols symbols) {
    ArtConverter converter;
    return converter.frame(g, view, cols, depth, symbols);
}

std::vector<ArtCell> character_art(const gfx::GraphicsState& g, int rows, int cols,
                                   ColourDepth depth, ArtSymbols symbols) {
    return character_art(g, ArtView{rows, 0, 0}, cols, depth, symbols);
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
    // The Linux console's fonts have no braille; a locale of another
    // character set shows no braille and no blocks.
    symbols_ = !charset_.utf8()                     ? ArtSymbols::ASCII
               : hints_.term.rfind("linux", 0) == 0 ? ArtSymbols::BLOCKS
                                                    : ArtSymbols::BRAILLE;
    // The Linux console can show no picture and prints some queries as text.
    if (hints_.term.rfind("linux", 0) == 0) return;
    // Whatever a terminal makes of a query it does not know lands on the
    // screen that the first frame clears.
    write_out(std::string("\033[H") + terminal_queries);
    answers_due_ = true;
    cell_answer_due_ = true;
    queries_sent_ms_ = clock_ms();
}

int TerminalHost::picture_cell_width() const {
    return cell_width_ > 0 ? cell_width_ : DEFAULT_CELL_WIDTH;
}

int TerminalHost::picture_cell_height() const {
    return cell_height_ > 0 ? cell_height_ : DEFAULT_CELL_HEIGHT;
}

int TerminalHost::picture_rows() const {
    // A sixel picture down to the last line makes the terminal scroll where
    // it cannot leave the cursor beside it: that line stays free.
    return protocol_ == GraphicsProtocol::SIXEL ? rows_ - 1 : rows_;
}

bool TerminalHost::can_show_mode(int mode) {
    // Drawn as character art, a mode with more text rows than the terminal
    // has would pile its lines onto each other; programs then take the next
    // mode they know, as on a lesser adapter.
    check_signals();
    settle_protocol();
    const gfx::ModeInfo* info = gfx::mode_info(mode);
    if (!info) return true;
    // A mode of 25 rows on a terminal one row short shows 24 of them, as the
    // text page does (art_view).
    if (protocol_ == GraphicsProtocol::ART)
        return info->rows <= rows_ || (info->rows == ROWS && rows_ == SHORT_ROWS);
    // So too for pictures: the VGA mode, where the terminal could show it
    // only scaled down, gives way to the EGA mode that it shows pixel for
    // pixel.  Where neither fits, the VGA mode is shown scaled.
    if (mode != gfx::MODE_VGA) return true;
    const gfx::ModeInfo* ega = gfx::mode_info(gfx::MODE_EGA);
    auto fits = [&](const gfx::ModeInfo& m) {
        return !fit_picture(m.width, m.height, picture_cell_width(), picture_cell_height(), cols_,
                            picture_rows())
                    .scaled;
    };
    return fits(*info) || !fits(*ega);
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

long long TerminalHost::next_picture_ms() const {
    // What a key or click changed is shown at once: the line's budget holds
    // back only pictures that come on their own.
    if (input_since_picture_) return shown_ms_ + PICTURE_INTERVAL_MS;
    const long long over = picture_debt_ - PICTURE_BURST_BYTES;
    return shown_ms_ + std::max<long long>(PICTURE_INTERVAL_MS,
                                           over > 0 ? over * 1000 / PICTURE_BYTES_PER_SECOND : 0);
}

int TerminalHost::graphics_due_ms() {
    if (!engaged_ || !gfx::in_graphics_mode() || !graphics_shown_) return -1;
    if (gfx::graphics_state().generation == shown_generation_) return -1;
    return static_cast<int>(std::max(0LL, next_picture_ms() - clock_ms()));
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
    if (same_picture && clock_ms() < next_picture_ms()) return;
    settle_protocol();

    std::string out;
    if (!same_picture) {
        out += hide_cursor_;
        if (kitty_used_) out += kitty_delete;
        // Black where a picture leaves cells of the page free.
        std::string black = colour_parameters(0, true, depth_);
        out += "\033[0" + (black.empty() ? "" : ";" + black) + "m\033[2J\033[0m";
        art_.invalidate();
        pictures_.invalidate();
    }
    switch (protocol_) {
    case GraphicsProtocol::SIXEL:
    case GraphicsProtocol::KITTY:
        if (protocol_ == GraphicsProtocol::KITTY && !kitty_used_) {
            kitty_used_ = true;
            // Leaving takes the pictures away too.
            set_leave_sequence(std::string(kitty_delete) + leave_);
        }
        out += pictures_.frame(g, protocol_, picture_cell_width(), picture_cell_height(), 0, 0,
                               picture_rows(), cols_);
        break;
    case GraphicsProtocol::ART: {
        const ArtView view = art_view(g, rows_);
        out += art_.frame(converter_.frame(g, view, COLS, depth_, symbols_), view.rows, COLS,
                          (rows_ - view.rows) / 2, (cols_ - COLS) / 2);
        break;
    }
    }
    write_out(out);
    graphics_shown_ = true;
    shown_mode_ = info.mode;
    shown_generation_ = g.generation;
    shown_rows_ = rows_;
    shown_cols_ = cols_;
    const long long now = clock_ms();
    // What the bytes cost of the line, after what it has regained since the
    // last picture.
    picture_debt_ =
        std::max(0LL, picture_debt_ - (now - shown_ms_) * PICTURE_BYTES_PER_SECOND / 1000);
    picture_debt_ += static_cast<long long>(out.size());
    shown_ms_ = now;
    input_since_picture_ = false;
    writer_.invalidate();
}

}  // namespace pc::terminal
