// Pictures as character art: line drawings in braille dots and box lines,
// filled areas through libchafa, and the characters the text routines wrote
// and the text of the graphics fonts as characters, so every word on a
// graphics screen stays readable as text.
#include "pc/hosts/terminal_art.h"

#include <chafa.h>

#include <algorithm>
#include <cstddef>

#include "pc/cp437.h"
#include "pc/hosts/terminal_frame.h"
#include "pc/library.h"

namespace pc::terminal {

namespace {

// The PC colour a colour of a mode's palette is (every palette is made of them).
int pc_colour_of(gfx::Rgb c) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        Rgb p = gfx::sixteen_colours[i];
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
        Rgb v = gfx::sixteen_colours[pc & 15];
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

// A run of graphics-font text that begins within a character's width of
// where an earlier one ends, beside it and no taller (a "(tm)" after a
// title, an index after a letter), belongs to that lettering: the art
// writes it straight after it on its row, as one word, wherever its own
// middle and extent would put it.  The run each follows, -1 for none.
std::vector<int> run_anchors(const gfx::GraphicsState& g) {
    const std::vector<gfx::TextRun>& runs = g.text_runs;
    const int reach = g.info->cell_width;
    std::vector<int> anchors(runs.size(), -1);
    for (size_t k = 0; k < runs.size(); ++k) {
        const gfx::TextRun& run = runs[k];
        for (size_t j = k; j-- > 0;) {
            const gfx::TextRun& before = runs[j];
            const int gap = run.x - (before.x + before.width);
            if (before.text.empty() || gap <= -reach || gap >= reach ||
                run.height > before.height || run.y >= before.y + before.height ||
                before.y >= run.y + std::max(run.height, 1))
                continue;
            anchors[k] = static_cast<int>(j);
            break;
        }
    }
    return anchors;
}

// The middle of the row a run goes to, in pixel rows given twice over: its
// own, or that of the lettering it follows.
long long run_middle(const std::vector<gfx::TextRun>& runs, const std::vector<int>& anchors,
                     size_t k) {
    while (anchors[k] >= 0) k = static_cast<size_t>(anchors[k]);
    return 2LL * runs[k].y + std::max(runs[k].height, 1);
}

}  // namespace

ArtSymbols art_symbols_for(const std::string& term, bool utf8) {
    // The Linux console's fonts have no braille; a locale of another
    // character set shows no braille and no blocks.
    if (!utf8) return ArtSymbols::ASCII;
    return term.rfind("linux", 0) == 0 ? ArtSymbols::BLOCKS : ArtSymbols::BRAILLE;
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
    // Graphics text goes to the row of its middle, or of the lettering it
    // follows (overlay_runs).
    const std::vector<int> anchors = run_anchors(g);
    for (size_t k = 0; k < g.text_runs.size() && !needed; ++k) {
        const long long middle = run_middle(g.text_runs, anchors, k);
        if (middle < 2LL * bottom * info.cell_height || middle >= 2LL * ROWS * info.cell_height)
            continue;
        for (char ch : g.text_runs[k].text)
            if (text_character(static_cast<uint8_t>(ch))) needed = true;
    }
    // The bands of whole text rows, the last maybe cut at the bottom of the
    // picture (Hercules).
    return ArtView{SHORT_ROWS, needed ? info.cell_height : 0, SHORT_ROWS * info.cell_height};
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

// Where a run of graphics-font text went in the art: its characters on
// row, columns start to start + n - 1; its extent covers columns first to
// last - 1.
struct PlacedRun {
    long long row = -1, start = 0, n = 0, first = 0, last = 0;
};

// Where a run of graphics-font text goes in the art: the row of its
// middle, its characters one a cell, centred on its extent; or straight
// after the lettering it follows.
std::vector<PlacedRun> overlay_runs(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                    ColourDepth depth, std::vector<ArtCell>& art,
                                    std::vector<uint8_t>& text_cells) {
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    const int background = art_colour(pc_colour_of(palette[0]), depth);
    const std::vector<int> anchors = run_anchors(g);
    std::vector<PlacedRun> placed(g.text_runs.size());
    for (size_t i = 0; i < g.text_runs.size(); ++i) {
        const gfx::TextRun& run = g.text_runs[i];
        PlacedRun& p = placed[i];
        p.first = (2LL * run.x * cols + info.width) / (2LL * info.width);
        p.last = (2LL * (run.x + run.width) * cols + info.width) / (2LL * info.width);
        p.n = static_cast<long long>(run.text.size());
        const PlacedRun* after =
            anchors[i] >= 0 ? &placed[static_cast<size_t>(anchors[i])] : nullptr;
        if (after && after->row >= 0) {
            p.row = after->row;
            p.start = after->start + after->n;
        } else {
            p.row = art_row_of(view, run_middle(g.text_runs, anchors, i));
            p.start = p.first + std::max(0LL, p.last - p.first - p.n) / 2;
        }
        if (p.row < 0) continue;
        p.start = std::clamp(p.start, 0LL, std::max(0LL, cols - p.n));
        int colour = run.colour & (info.colours - 1);
        const int fg = art_colour(pc_colour_of(palette[colour]), depth);
        for (long long k = 0; k < p.n && p.start + k < cols; ++k) {
            auto ch = static_cast<uint8_t>(run.text[static_cast<size_t>(k)]);
            if (blank_glyph(ch)) continue;
            const auto at = static_cast<size_t>(p.row * cols + p.start + k);
            art[at] = ArtCell{cp437_to_unicode[ch], fg, background};
            text_cells[at] = 1;
        }
    }
    return placed;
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
    std::vector<uint8_t> text_cells(art.size(), 0);
    const std::vector<PlacedRun> placed = overlay_runs(g, view, cols, depth, art, text_cells);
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
            text_cells[i] = 1;
        }
    // A small font's text takes more cells than its extent: where it
    // reaches past the extent, the drawing it now meets lay apart from it
    // in the picture, and would read as part of the word.  The cell beyond
    // that end is left blank.
    const ArtCell blank{U' ', -1, art_colour(pc_colour_of(palette[0]), depth)};
    for (const PlacedRun& p : placed) {
        if (p.row < 0 || p.n == 0) continue;
        for (long long c :
             {p.start < p.first ? p.start - 1 : -1, p.start + p.n > p.last ? p.start + p.n : -1}) {
            if (c < 0 || c >= cols) continue;
            const auto at = static_cast<size_t>(p.row * cols + c);
            if (!text_cells[at]) art[at] = blank;
        }
    }
}

namespace {

// Art cell (r, c) shows the framebuffer pixels x with x * cols / width
// == c, and y with (y - top) * rows / height == r, top and height those
// of the view.
struct ArtGrid {
    const gfx::ModeInfo& info;
    const ArtView& view;
    int rows, cols;
    int first_x(long long c) const { return static_cast<int>((c * info.width + cols - 1) / cols); }
    int first_y(long long r) const {
        return view.top + static_cast<int>((r * view.height + rows - 1) / rows);
    }
};

}  // namespace

const std::vector<ArtCell>& ArtConverter::frame(const gfx::GraphicsState& g, int rows, int cols,
                                                ColourDepth depth, ArtSymbols symbols) {
    return frame(g, ArtView{rows, 0, 0}, cols, depth, symbols);
}

std::vector<uint8_t> ArtConverter::changed_cells(const gfx::GraphicsState& g, const ArtView& view,
                                                 int cols, bool whole) const {
    const gfx::ModeInfo& info = *g.info;
    const int rows = view.rows;
    std::vector<uint8_t> changed(static_cast<size_t>(rows) * cols, whole ? 1 : 0);
    if (whole) return changed;
    const ArtGrid grid{info, view, rows, cols};
    for (int y = std::max(view.top, 0); y < std::min(view.top + view.height, info.height); ++y) {
        const uint8_t* now = g.pixels.data() + static_cast<size_t>(y) * info.width;
        const uint8_t* was = pixels_.data() + static_cast<size_t>(y) * info.width;
        if (std::equal(now, now + info.width, was)) continue;
        const size_t row = static_cast<size_t>(1LL * (y - view.top) * rows / view.height);
        // A cell's pixels of the row at a time.
        for (int c = 0; c < cols; ++c) {
            uint8_t& mark = changed[row * cols + static_cast<size_t>(c)];
            const int x0 = grid.first_x(c), x1 = std::min(grid.first_x(c + 1), info.width);
            if (!mark && !std::equal(now + x0, now + x1, was + x0)) mark = 1;
        }
    }
    return changed;
}

void ArtConverter::mask_text(const gfx::GraphicsState& g) {
    const gfx::ModeInfo& info = *g.info;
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
                    mask_.begin() + static_cast<ptrdiff_t>(y) * info.width + c * info.cell_width,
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

void ArtConverter::draw_lines(const gfx::GraphicsState& g, const ArtView& view, int cols,
                              const CellRect& rect, ColourDepth depth, ArtSymbols symbols,
                              std::vector<int>& filled) {
    const gfx::ModeInfo& info = *g.info;
    const ArtGrid grid{info, view, view.rows, cols};
    const auto& palette = gfx::default_palette(info.mode);
    const int colour_mask = info.colours - 1;
    const int background = art_colour(pc_colour_of(palette[0]), depth);
    // Each cell: empty, line drawing (little of it covered) or filled;
    // only the filled ones go to chafa.
    for (int cr = 0; cr < rect.rows; ++cr)
        for (int cc = 0; cc < rect.cols; ++cc) {
            const int r = rect.row + cr, c = rect.col + cc;
            const int x0 = grid.first_x(c), x1 = std::max(grid.first_x(c + 1), x0 + 1);
            const int y0 = grid.first_y(r), y1 = std::max(grid.first_y(r + 1), y0 + 1);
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
                filled.push_back(r * cols + c);
                continue;
            }
            if (depth == ColourDepth::MONO)
                a = ArtCell{symbol, -1, -1};
            else
                a = ArtCell{symbol, art_colour(pc_colour_of(palette[best]), depth), background};
        }
}

namespace {

// The filled cells reduced to chafa's 8 x 8 pixels a cell, packed side by
// side, `across` a row (each converts the same wherever it stands): each
// pixel takes the commonest colour other than the background among those it
// covers, so that thin strokes stay in the picture.
std::vector<uint8_t> chafa_pixels(const gfx::GraphicsState& g, const ArtGrid& grid,
                                  const std::vector<uint8_t>& text_mask,
                                  const std::vector<int>& filled, int across, int down) {
    const gfx::ModeInfo& info = grid.info;
    const auto& palette = gfx::default_palette(info.mode);
    const int colour_mask = info.colours - 1;
    const int w = across * ART_CELL, h = down * ART_CELL;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t k = 0; k < filled.size(); ++k) {
        const int r = filled[k] / grid.cols, c = filled[k] % grid.cols;
        const int cc = static_cast<int>(k) % across, cr = static_cast<int>(k) / across;
        const int x0 = grid.first_x(c), x1 = std::max(grid.first_x(c + 1), x0 + 1);
        const int y0 = grid.first_y(r), y1 = std::max(grid.first_y(r + 1), y0 + 1);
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
                        if (!text_mask[p]) ++counts[g.pixels[p] & colour_mask];
                    }
                int best = 0;
                for (int n = 1; n < 16; ++n)
                    if (counts[n] > counts[best] || (best == 0 && counts[n] > 0)) best = n;
                const gfx::Rgb& v = palette[best];
                size_t o = 3 * ((static_cast<size_t>(cr) * ART_CELL + j) * w +
                                static_cast<size_t>(cc) * ART_CELL + i);
                rgb[o] = v.r;
                rgb[o + 1] = v.g;
                rgb[o + 2] = v.b;
            }
        }
    }
    return rgb;
}

}  // namespace

// A canvas prepares its symbols when it is made, which costs more than
// converting a frame's few filled cells: canvases are kept, a few sizes of
// them, for as long as the library stays the one they were made with.
struct ArtCanvases {
    struct Canvas {
        int cols, rows;
        ColourDepth depth;
        ArtSymbols symbols;
        int generation;
        ChafaCanvas* canvas;
    };
    std::vector<Canvas> kept;
    ArtCanvases() = default;
    ArtCanvases(const ArtCanvases&) = delete;
    ArtCanvases& operator=(const ArtCanvases&) = delete;
    ~ArtCanvases() {
        for (const Canvas& k : kept)
            if (k.generation == library::art.generation) chafa_canvas_unref(k.canvas);
    }
    ChafaCanvas* get(int cols, int rows, ColourDepth depth, ArtSymbols symbols) {
        const int generation = library::art.generation;
        for (const Canvas& k : kept)
            if (k.cols == cols && k.rows == rows && k.depth == depth && k.symbols == symbols &&
                k.generation == generation)
                return k.canvas;
        // A canvas of a library since put back is not the current one's.
        std::erase_if(kept, [&](const Canvas& k) { return k.generation != generation; });
        if (kept.size() >= 16) {
            chafa_canvas_unref(kept.front().canvas);
            kept.erase(kept.begin());
        }
        ChafaCanvasConfig* config = chafa_canvas_config_new();
        chafa_canvas_config_set_geometry(config, cols, rows);
        chafa_canvas_config_set_canvas_mode(config, canvas_mode(depth));
        chafa_canvas_config_set_symbol_map(config, art_symbols(symbols));
        // The PC's colours as they are: no boost for few colours, no dither.
        chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
        chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
        ChafaCanvas* canvas = chafa_canvas_new(config);
        chafa_canvas_config_unref(config);
        kept.push_back({cols, rows, depth, symbols, generation, canvas});
        return canvas;
    }
};

void ArtConverter::draw_filled(const gfx::GraphicsState& g, const ArtView& view, int cols,
                               ColourDepth depth, ArtSymbols symbols,
                               const std::vector<int>& filled) {
    if (filled.empty()) return;
    const ArtGrid grid{*g.info, view, view.rows, cols};
    // One canvas for all of them: a row of the frame's width, or a power of
    // two for fewer, so that few sizes are ever made.
    const int n = static_cast<int>(filled.size());
    int across = 1;
    while (across < n && across < cols) across *= 2;
    across = std::min(across, cols);
    const int down = (n + across - 1) / across;
    std::vector<uint8_t> rgb = chafa_pixels(g, grid, mask_, filled, across, down);
    if (!canvases_) canvases_ = std::make_shared<ArtCanvases>();
    ChafaCanvas* canvas = canvases_->get(across, down, depth, symbols);
    const int w = across * ART_CELL;
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), w, down * ART_CELL, w * 3);
    for (int k = 0; k < n; ++k) {
        const int cc = k % across, cr = k / across;
        ArtCell& a = base_[static_cast<size_t>(filled[static_cast<size_t>(k)])];
        a.ch = chafa_canvas_get_char_at(canvas, cc, cr);
        a.fg = a.bg = -1;
        if (depth != ColourDepth::MONO) {
            gint fg = -1, bg = -1;
            chafa_canvas_get_raw_colors_at(canvas, cc, cr, &fg, &bg);
            // The colour a space or a full block does not show is
            // whatever chafa had at hand: it takes the one shown,
            // so that a cell converts the same wherever it stands.
            a.fg = a.ch == U' ' ? bg : fg;
            a.bg = a.ch == U'\u2588' ? fg : bg;
        }
    }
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
    std::vector<CellRect> rects = damage_rects(changed_cells(g, view, cols, whole), cols, rows);
    if (whole) {
        base_.assign(count, ArtCell{});
        mask_text(g);
    }
    std::vector<int> filled;
    for (const CellRect& rect : rects) draw_lines(g, view, cols, rect, depth, symbols, filled);
    draw_filled(g, view, cols, depth, symbols, filled);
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

void ArtPictures::set_depth(ColourDepth depth) {
    depth_ = depth;
    writer_.set_depth(depth);
}

std::string ArtPictures::whole(const gfx::GraphicsState& g, const PictureArea& area) {
    writer_.invalidate();
    return changed(g, area);
}

std::string ArtPictures::changed(const gfx::GraphicsState& g, const PictureArea& area) {
    const ArtView view = art_view(g, area.rows);
    return writer_.frame(converter_.frame(g, view, COLS, depth_, symbols_), view.rows, COLS,
                         area.top + (area.rows - view.rows) / 2,
                         area.left + (area.cols - COLS) / 2);
}

}  // namespace pc::terminal
