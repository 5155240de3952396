/*
 * Builds fonts for the FNT writer from three kinds of source: faces read through FreeType, glyphs
 * drawn as text, and Hershey stroke data. Each loader fills a FontHeader and one glyph per code
 * from first_char to last_char, the layout the writer insists on, and reports bad input by
 * throwing. For FreeType, a code becomes one or more Unicode candidates, the first font that can
 * render one supplies a placed bitmap, and that bitmap is copied into a fixed-height cell. The
 * main face must have its size set before the conversion. Separately, block and line drawing
 * characters are computed for cells eight pixels wide.
 */
#include "fonts/glyph_sources.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "pc/cp437.h"

namespace fonts {

// The face belongs to the library, so it has to be released first.
struct FreeTypeFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FreeTypeFont::FreeTypeFont(const std::string& path) : impl_(new Impl), path_(path) {
    if (FT_Init_FreeType(&impl_->library)) throw std::runtime_error("FreeType does not start");
    // FreeType returns nonzero on failure. The destructor does not run when a constructor throws,
    // so the library is released here by hand.
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face)) {
        FT_Done_FreeType(impl_->library);
        throw std::runtime_error("cannot read the font " + path);
    }
}

FreeTypeFont::~FreeTypeFont() {
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->library);
}

// A face with bitmap strikes accepts only an exact strike height, even if it also has outlines; 0
// picks its first strike. Other faces are scaled to the requested size.
void FreeTypeFont::set_pixel_size(int pixels) {
    FT_Face f = impl_->face;
    if (f->num_fixed_sizes > 0) {
        if (pixels == 0) {
            FT_Select_Size(f, 0);
            return;
        }
        for (int i = 0; i < f->num_fixed_sizes; ++i)
            if (f->available_sizes[i].height == pixels) {
                FT_Select_Size(f, i);
                return;
            }
        throw std::runtime_error(path_ + " has no strike of " + std::to_string(pixels) + " pixels");
    }
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixels)))
        throw std::runtime_error(path_ + " cannot be set to " + std::to_string(pixels) + " pixels");
}

// This and the two metrics below describe the currently selected size, so set_pixel_size must come
// first.
int FreeTypeFont::em_pixels() const { return impl_->face->size->metrics.y_ppem; }

int FreeTypeFont::ascent() const {
    // FreeType metrics are in 1/64 pixel, so the shift drops the fraction.
    return static_cast<int>(impl_->face->size->metrics.ascender >> 6);
}

// The descender is negative below the baseline. Shifting before negating rounds the depth up: -208
// / 64 = -3.25 becomes -4, giving 4 rows.
int FreeTypeFont::descent() const {
    return static_cast<int>(-(impl_->face->size->metrics.descender >> 6));
}

bool FreeTypeFont::has(char32_t code_point) const {
    return FT_Get_Char_Index(impl_->face, code_point) != 0;
}

// Returns false for a missing glyph, a failed load or an unexpectedly blank one. The output may
// already have been overwritten in the last case, so use it only after true.
bool FreeTypeFont::render(char32_t code_point, PlacedGlyph* glyph) const {
    FT_Face f = impl_->face;
    FT_UInt index = FT_Get_Char_Index(f, code_point);
    // Index 0 is the font's missing-glyph picture; loading it would hide the fact that a fallback
    // is needed.
    if (!index) return false;
    // Hinted for one-bit output: sharp stems at small sizes.
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        return false;
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& src = slot->bitmap;
    // The bearings are measured from the pen on the baseline: left to the first column, top up to
    // the first row.
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    // Adding 32 rounds 1/64 pixels to the nearest whole one: 480 (7.5 pixels) becomes 8.
    glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
    Bitmap& b = glyph->bitmap;
    b.width = static_cast<int>(src.width);
    b.height = static_cast<int>(src.rows);
    b.pixels.assign(static_cast<size_t>(b.width) * b.height, 0);
    for (int y = 0; y < b.height; ++y) {
        // Rows are pitch bytes apart, which can differ from the width because of padding.
        const unsigned char* row = src.buffer + static_cast<ptrdiff_t>(y) * src.pitch;
        for (int x = 0; x < b.width; ++x) {
            // Mono bitmaps pack eight pixels to a byte, leftmost in the high bit. Anything else is
            // read as one byte per pixel, with 128 and above as ink.
            bool on = src.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                                           : row[x] >= 128;
            b.pixels[static_cast<size_t>(y) * b.width + x] = on;
        }
    }
    // A glyph without ink counts as missing so that the next candidate is tried; only the two
    // spaces may be blank.
    bool blank = code_point == U' ' || code_point == U'\u00A0';
    return blank || std::find(b.pixels.begin(), b.pixels.end(), 1) != b.pixels.end();
}

// Candidates come in order of preference: the exact character, then a lookalike that fonts are
// more likely to carry. The mask keeps the index within 256 entries.
std::vector<char32_t> code_points(int code) {
    char32_t cp = pc::cp437_to_unicode[code & 0xFF];
    switch (cp) {
    case U'\u25BA': return {cp, U'\u25B6'};  // pointers right and left
    case U'\u25C4': return {cp, U'\u25C0'};
    case U'\u2219': return {cp, U'\u00B7'};  // bullet operator, middle dot
    default: return {cp};
    }
}

// Leaves the fallbacks resized to the main face's em, and so throws if a bitmap fallback lacks
// that strike. The metrics and character range in names are replaced; its other fields are kept.
RasterFont raster_from_freetype(FreeTypeFont& main, const std::vector<FreeTypeFont*>& fallbacks,
                                const FontHeader& names) {
    const int em = main.em_pixels();
    std::vector<FreeTypeFont*> fonts{&main};
    for (FreeTypeFont* f : fallbacks) {
        f->set_pixel_size(em);
        fonts.push_back(f);
    }
    RasterFont font;
    FontHeader& h = font.header;
    h = names;
    h.ascent = main.ascent();
    h.height = main.ascent() + main.descent();
    h.internal_leading = std::max(h.height - em, 0);
    // Pixels to points at 96 dpi, rounded: 13 pixels give (936 + 48) / 96 = 10.
    h.points = (em * 72 + 48) / 96;
    h.first_char = 32;
    h.last_char = 255;
    for (int code = h.first_char; code <= h.last_char; ++code) {
        PlacedGlyph placed;
        bool found = false;
        // Every candidate is tried in one font before the next font, so a lookalike from the main
        // face beats the exact character from a fallback.
        for (FreeTypeFont* f : fonts) {
            for (char32_t cp : code_points(code))
                if (f->has(cp) && f->render(cp, &placed)) {
                    found = true;
                    break;
                }
            if (found) break;
        }
        RasterGlyph g;
        if (!found) {
            // A character none of the fonts has: an empty box.
            g.width = std::max(h.height / 2, 3);
            g.pixels.assign(static_cast<size_t>(g.width) * h.height, 0);
            // The box stands on the baseline and leaves the last column free as spacing. With
            // height 16 and ascent 13 it covers rows 3 to 12 and columns 0 to 6 of an 8-pixel
            // cell.
            int top = h.ascent * 3 / 10, bottom = h.ascent - 1;
            for (int y = top; y <= bottom; ++y)
                for (int x = 0; x < g.width - 1; ++x)
                    if (y == top || y == bottom || x == 0 || x == g.width - 2)
                        g.pixels[static_cast<size_t>(y) * g.width + x] = 1;
            font.glyphs.push_back(std::move(g));
            continue;
        }
        // A raster font has no bearings: ink left of the pen moves right, and
        // ink past the advance widens the cell.
        int shift = std::max(-placed.left, 0);
        // With left -1, advance 7 and a bitmap 9 wide, shift is 1 and the width is max(8, 9, 1) =
        // 9. The 1 keeps a glyph without advance or ink from having an empty cell.
        g.width = std::max({placed.advance + shift, placed.left + shift + placed.bitmap.width, 1});
        g.pixels.assign(static_cast<size_t>(g.width) * h.height, 0);
        for (int y = 0; y < placed.bitmap.height; ++y)
            for (int x = 0; x < placed.bitmap.width; ++x) {
                // Row h.ascent is the baseline, so a glyph with top 10 under an ascent of 13
                // starts at row 3. Ink above or below the cell is cut off; columns need no check
                // because the width was chosen to hold them.
                int cx = placed.left + shift + x, cy = h.ascent - placed.top + y;
                if (placed.bitmap.at(x, y) && cy >= 0 && cy < h.height)
                    g.pixels[static_cast<size_t>(cy) * g.width + cx] = 1;
            }
        font.glyphs.push_back(std::move(g));
    }
    return font;
}

// Reads "font" lines, each followed by "char" lines with as many picture rows as the font's
// height. Characters may come in any order, and a repeated code replaces the earlier glyph.
std::vector<RasterFont> raster_from_art(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<RasterFont> fonts;
    // Runs parallel to fonts; the map sorts the codes, which gives the range at the end.
    std::vector<std::map<int, RasterGlyph>> glyphs;
    std::string line;
    int line_number = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(line_number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++line_number;
        std::istringstream words(line);
        std::string word;
        // Comments are recognised only between glyphs, since picture rows are read below without
        // passing here. There '#' means ink.
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "font") {
            RasterFont f;
            if (!(words >> f.header.face >> f.header.height >> f.header.ascent))
                fail("font <face> <height> <ascent>");
            fonts.push_back(f);
            glyphs.emplace_back();
        } else if (word == "char") {
            if (fonts.empty()) fail("a char before any font");
            int code = 0;
            RasterGlyph g;
            if (!(words >> code >> g.width) || code < 0 || code > 255 || g.width < 0)
                fail("char <code> <width>");
            int height = fonts.back().header.height;
            for (int y = 0; y < height; ++y) {
                ++line_number;
                // Trailing spaces count: a row may be longer than the width, but not shorter.
                if (!std::getline(in, line) || static_cast<int>(line.size()) < g.width)
                    fail("a row of the glyph is missing or short");
                for (int x = 0; x < g.width; ++x) g.pixels.push_back(line[x] == '#');
            }
            glyphs.back()[code] = std::move(g);
        } else {
            fail("unknown line");
        }
    }
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (glyphs[i].empty()) throw std::runtime_error(path + ": a font without characters");
        FontHeader& h = fonts[i].header;
        h.first_char = glyphs[i].begin()->first;
        h.last_char = glyphs[i].rbegin()->first;
        // The header's defaults, '?' and ' ', may lie outside this font's range, and the writer
        // stores both relative to first_char.
        h.default_char = h.first_char;
        h.break_char = h.first_char;
        h.points = (h.height * 72 + 48) / 96;
        for (int code = h.first_char; code <= h.last_char; ++code) {
            auto it = glyphs[i].find(code);
            // Codes missing from the range get a zero-width glyph, because glyphs are found by
            // their position.
            fonts[i].glyphs.push_back(it != glyphs[i].end() ? it->second : RasterGlyph{});
        }
    }
    return fonts;
}

// Each record is a five-character number, a three-character pair count and that many coordinate
// pairs. Letters encode offsets from 'R'. The number is ignored: glyphs take consecutive codes
// from first_char in file order.
VectorFont vector_from_hershey(const std::string& path, int first_char, const FontHeader& names) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Hershey coordinates run from -16 to 16 around the middle of the
    // character, the baseline at 9; the cell's origin is its top left.
    constexpr int TOP = -16, HEIGHT = 32, BASELINE = 9;
    VectorFont font;
    font.header = names;
    font.header.height = HEIGHT;
    font.header.ascent = BASELINE - TOP;
    font.header.points = HEIGHT * 72 / 96;
    font.header.first_char = first_char;
    size_t p = 0;
    auto skip_line_ends = [&] {
        while (p < text.size() && (text[p] == '\n' || text[p] == '\r')) ++p;
    };
    while (true) {
        skip_line_ends();
        if (p + 8 > text.size()) break;
        int pairs = std::stoi(text.substr(p + 5, 3));
        p += 8;
        std::string coords;
        // Long records wrap, so line ends inside the coordinates are skipped and not counted.
        while (static_cast<int>(coords.size()) < 2 * pairs && p < text.size()) {
            if (text[p] != '\n' && text[p] != '\r') coords += text[p];
            ++p;
        }
        if (static_cast<int>(coords.size()) < 2 * pairs || pairs < 1)
            throw std::runtime_error(path + ": a glyph is cut short");
        // The first pair holds the left and right bounds, not a point: "JZ" means -8 and 8, a
        // width of 16.
        int left = coords[0] - 'R', right = coords[1] - 'R';
        VectorGlyph g;
        g.width = right - left;
        bool pen_down = false;
        for (int i = 1; i < pairs; ++i) {
            char cx = coords[2 * i], cy = coords[2 * i + 1];
            // A space followed by 'R' lifts the pen, so the next point is a move instead of a
            // stroke.
            if (cx == ' ' && cy == 'R') {
                pen_down = false;
                continue;
            }
            // Shifts the origin to the cell's top left. With left at -8, "MF" is (-5, -12) and
            // becomes (3, 4); '[' is 9 and lands on the baseline, row 25.
            int x = cx - 'R' - left, y = cy - 'R' - TOP;
            g.points.push_back({x, y, pen_down});
            pen_down = true;
        }
        font.glyphs.push_back(std::move(g));
        // The rest of the line, if any, belongs to no glyph.
        while (p < text.size() && text[p] != '\n') ++p;
    }
    if (font.glyphs.empty()) throw std::runtime_error(path + ": no glyphs");
    font.header.last_char = first_char + static_cast<int>(font.glyphs.size()) - 1;
    if (font.header.last_char > 255) throw std::runtime_error(path + ": too many glyphs");
    // Both codes must stay inside the range, as they are written as offsets from first_char.
    if (font.header.default_char < first_char || font.header.default_char > font.header.last_char)
        font.header.default_char = first_char;
    if (font.header.break_char < first_char || font.header.break_char > font.header.last_char)
        font.header.break_char = first_char;
    return font;
}

namespace {

// Arms of the line drawing characters 0xB3 to 0xDA: up, down, left, right;
// 0 none, 1 single, 2 double.
struct Arms {
    int up, down, left, right;
};

// Indexed by code - 0xB3, so the order and the 40 entries must match the codes.
constexpr Arms box_arms[] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0},  // B3 │ ┤ ╡ ╢ ╖
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0},  // B8 ╕ ╣ ║ ╗ ╝
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1},  // BD ╜ ╛ ┐ └ ┴
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // C2 ┬ ├ ─ ┼ ╞
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2},  // C7 ╟ ╚ ╔ ╩ ╦
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // CC ╠ ═ ╬ ╧ ╨
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},  // D1 ╤ ╥ ╙ ╘ ╒
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // D6 ╓ ╫ ╪ ┘ ┌
};

// Where each arm of a line drawing character stops, so that double lines
// meet at corners and tees the way the characters are drawn.
void draw_arms(const Arms& a, int w, int h, std::vector<std::vector<bool>>& on) {
    // For an 8 x 16 cell the centre is column 3, row 7; double strokes run one pixel either side,
    // in columns 2 and 4 or rows 6 and 8.
    const int cx = w / 2 - 1, cy = h / 2 - 1;
    const int v = std::max(a.up, a.down), hz = std::max(a.left, a.right);
    // The outermost rows and columns that the crossing strokes occupy; they coincide with the
    // centre unless the crossing line is double.
    const int top_h = hz == 2 ? cy - 1 : cy, bottom_h = hz == 2 ? cy + 1 : cy;
    const int left_v = v == 2 ? cx - 1 : cx, right_v = v == 2 ? cx + 1 : cx;
    auto vline = [&](int x, int y0, int y1) {
        for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y) on[y][x] = true;
    };
    auto hline = [&](int y, int x0, int x1) {
        for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x) on[y][x] = true;
    };
    auto strokes = [](int weight, int centre) {
        return weight == 2 ? std::vector<int>{centre - 1, centre + 1} : std::vector<int>{centre};
    };
    if (a.up)
        for (int c : strokes(a.up, cx)) {
            // The arm on this stroke's side decides where a double stroke ends. In ╝, 8 x 16, the
            // left stroke faces a double arm and stops at row 6, the inner corner; the right one
            // faces nothing and runs to row 8, the outer corner. A single stroke stops at the near
            // line of a double tee, as in ╧.
            int facing = c < cx ? a.left : a.right;
            int end;
            if (a.up == 2)
                end = facing == 2 ? cy - 1 : a.down ? cy : hz ? bottom_h : cy;
            else
                end = a.down ? cy : (a.left && a.right) ? top_h : hz ? bottom_h : cy;
            vline(c, 0, end);
        }
    if (a.down)
        for (int c : strokes(a.down, cx)) {
            int facing = c < cx ? a.left : a.right;
            int start;
            if (a.down == 2)
                start = facing == 2 ? cy + 1 : a.up ? cy : hz ? top_h : cy;
            else
                start = a.up ? cy : (a.left && a.right) ? bottom_h : hz ? top_h : cy;
            vline(c, start, h - 1);
        }
    // The same rules with rows and columns exchanged. For ╝ row 6 ends at column 2 and row 8 at
    // column 4, meeting the vertical strokes above.
    if (a.left)
        for (int r : strokes(a.left, cy)) {
            int facing = r < cy ? a.up : a.down;
            int end;
            if (a.left == 2)
                end = facing == 2 ? cx - 1 : a.right ? cx : v ? right_v : cx;
            else
                end = a.right ? cx : (a.up && a.down) ? left_v : v ? right_v : cx;
            hline(r, 0, end);
        }
    if (a.right)
        for (int r : strokes(a.right, cy)) {
            int facing = r < cy ? a.up : a.down;
            int start;
            if (a.right == 2)
                start = facing == 2 ? cx + 1 : a.left ? cx : v ? left_v : cx;
            else
                start = a.left ? cx : (a.up && a.down) ? right_v : v ? left_v : cx;
            hline(r, start, w - 1);
        }
}

}  // namespace

// Returns one byte per row, leftmost pixel in the high bit, or an empty vector for codes outside
// 0xB0 to 0xDF.
std::vector<uint8_t> drawn_cell_glyph(uint8_t code, int h) {
    if (code < 0xB0 || code > 0xDF) return {};
    constexpr int w = 8;
    std::vector<std::vector<bool>> on(h, std::vector<bool>(w, false));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // One pixel in four, moved by two on odd rows: columns 0 and 4, then 2 and 6. Its
            // inverse gives the dense shade.
            bool quarter = (x + (y % 2) * 2) % 4 == 0;
            switch (code) {
            case 0xB0: on[y][x] = quarter; break;
            case 0xB1: on[y][x] = (x + y) % 2 == 0; break;
            case 0xB2: on[y][x] = !quarter; break;
            case 0xDB: on[y][x] = true; break;
            // The halves use the same split as 0xDF, so they complement each other; at an odd
            // height the lower one gets the extra row.
            case 0xDC: on[y][x] = y >= h / 2; break;
            case 0xDD: on[y][x] = x < w / 2; break;
            case 0xDE: on[y][x] = x >= w / 2; break;
            case 0xDF: on[y][x] = y < h / 2; break;
            default: break;
            }
        }
    // These codes reach the default case above, so the grid is still blank here.
    if (code >= 0xB3 && code <= 0xDA) draw_arms(box_arms[code - 0xB3], w, h, on);
    std::vector<uint8_t> rows(h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on[y][x]) rows[y] |= static_cast<uint8_t>(0x80 >> x);
    return rows;
}

}  // namespace fonts
