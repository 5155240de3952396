/*
 * Turns the bytes of .FON and .FNT files into Font objects, then selects among them and measures
 * text. read_fon loads a file within a size limit for parse_fon, which walks the container's
 * resource table and gives each font resource to parse_fnt; that reads the fixed header and lets
 * the raster or the vector reader fill the glyphs. Offsets found in the data are checked against
 * its size before use, and one bad glyph rejects its whole font. Selection parses an option string
 * into a request, filters and ranks the fonts, and returns an index with scale factors.
 */
#include "pc/fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

#include "pc/files.h"

namespace pc {

// The character sets, made by the fonts tool at build time.
extern const uint8_t cell_font_rows_8[];
extern const uint8_t cell_font_rows_12[];
extern const uint8_t cell_font_rows_14[];

namespace {

// Integer resource types in an NE table have the high bit set; the font type is number 8.
constexpr uint16_t RT_FONT = 0x8008;

// A little-endian view of bytes it does not own. A read that does not fit gives 0 rather than an
// error, so code for which 0 would be a plausible value must ask has() first.
struct Reader {
    const uint8_t* data;
    size_t size;
    // Written as a subtraction because offset + n could wrap. With size 100, offset 98 and n 4,
    // the first test passes and 4 <= 2 fails.
    bool has(size_t offset, size_t n) const { return offset <= size && n <= size - offset; }
    unsigned u8(size_t o) const { return has(o, 1) ? data[o] : 0; }
    unsigned u16(size_t o) const { return has(o, 2) ? data[o] | data[o + 1] << 8 : 0; }
    unsigned long u32(size_t o) const {
        return has(o, 4) ? static_cast<unsigned long>(u16(o)) |
                               static_cast<unsigned long>(u16(o + 2)) << 16
                         : 0;
    }
    // Stops at a NUL, after max bytes or at the end of the data, so an unterminated name is cut
    // and an offset past the end gives an empty string.
    std::string text(size_t o, size_t max) const {
        std::string s;
        for (size_t i = o; i < size && i < o + max && data[i]; ++i) s += static_cast<char>(data[i]);
        return s;
    }
};

// A byte of a raster glyph as its eight pixels, 0 or 1, leftmost first.
constexpr auto unpacked_bits = [] {
    std::array<std::array<uint8_t, 8>, 256> t{};
    // Bit 7 goes to index 0: 0xA0 becomes 1,0,1,0,0,0,0,0.
    for (int v = 0; v < 256; ++v)
        for (int b = 0; b < 8; ++b) t[v][b] = static_cast<uint8_t>((v >> (7 - b)) & 1);
    return t;
}();

// Each table entry is a width followed by the offset of the bitmap from the start of the resource,
// 2 bytes wide or, in version 3, 4. The caller has already made sure that the character range is
// not empty and the height is within bounds.
bool read_raster_glyphs(const Reader& r, size_t table, Font* f) {
    int count = f->last_char - f->first_char + 1;
    size_t entry = f->version == 0x300 ? 6 : 4;
    // The table must hold one entry more than there are characters.
    if (!r.has(table, entry * (count + 1))) return false;
    f->glyphs.resize(count);
    // A damaged table may point every glyph at the same bits; what it may
    // unpack to is bounded.
    size_t budget = size_t{1} << 24;
    std::vector<uint8_t> scratch;
    for (int i = 0; i < count; ++i) {
        size_t e = table + entry * i;
        Font::Glyph& g = f->glyphs[i];
        g.width = static_cast<int>(r.u16(e));
        size_t area = static_cast<size_t>(g.width) * f->pixel_height;
        // At the largest width and height a glyph takes 2^20 pixels, so sixteen of them use up the
        // budget of 2^24 that all glyphs share.
        if (g.width > 1024 || area > budget) return false;
        budget -= area;
        size_t offset = f->version == 0x300 ? r.u32(e + 2) : r.u16(e + 2);
        // Rounded up: a glyph 9 pixels wide occupies two byte columns.
        size_t columns = (g.width + 7) / 8;
        if (!r.has(offset, columns * f->pixel_height)) return false;
        // Each run of pixel_height bytes is a column of 8 pixels, top to
        // bottom.  Every program start reads every size, so no branch per bit
        // and eight pixels at a time: row by row, a column's pixels past the
        // glyph's width land where the next row then writes, and past the
        // last row in the scratch's spare bytes.
        scratch.resize(area + 8);
        const uint8_t* bits = r.data + offset;
        for (int y = 0; y < f->pixel_height; ++y) {
            uint8_t* out = scratch.data() + static_cast<size_t>(y) * g.width;
            // Whole bytes are unpacked, so a width of 9 writes 16 pixels a row. The last row then
            // runs 7 past the area, within the 8 spare bytes.
            for (size_t c = 0; c < columns; ++c)
                std::memcpy(out + 8 * c, unpacked_bits[bits[c * f->pixel_height + y]].data(), 8);
        }
        g.pixels.assign(scratch.begin(), scratch.begin() + static_cast<ptrdiff_t>(area));
    }
    return true;
}

// Glyphs here are strokes: signed x and y steps from the previous point, with a marker for lifting
// the pen. Entries hold an offset relative to bits, plus a width when the font is proportional.
bool read_vector_glyphs(const Reader& r, size_t table, size_t bits, Font* f) {
    int count = f->last_char - f->first_char + 1;
    size_t entry = f->proportional() ? 4 : 2;
    if (!r.has(table, entry * (count + 1))) return false;
    // Large designs store each step in 16 bits instead of 8, and the marker widens with it.
    bool wide = f->pixel_height > 128 || f->max_width > 128;
    size_t step = wide ? 2 : 1;
    auto value = [&](size_t o) {
        return wide ? static_cast<int>(static_cast<int16_t>(r.u16(o)))
                    : static_cast<int>(static_cast<int8_t>(r.u8(o)));
    };
    // The lowest value of the coordinate type is reserved as the marker, so it can't serve as a
    // step.
    const int pen_up = wide ? -32768 : -128;
    f->glyphs.resize(count);
    for (int i = 0; i < count; ++i) {
        size_t e = table + entry * i;
        Font::Glyph& g = f->glyphs[i];
        // A glyph ends where the next entry's begins, which is why the table needs its extra
        // entry.
        size_t start = bits + r.u16(e), end = bits + r.u16(e + entry);
        g.width = f->proportional() ? static_cast<int>(r.u16(e + 2)) : f->pixel_width;
        if (end < start || !r.has(start, end - start)) return false;
        int x = 0, y = 0;
        bool down = true;
        // For example, the 8-bit values -128, 3, 5, 2, 0 give a move to (3,5) and then a line to
        // (5,5).
        for (size_t o = start; o + step <= end;) {
            int v = value(o);
            if (v == pen_up) {
                down = false;
                o += step;
                continue;
            }
            // A last x without its y is dropped.
            if (o + 2 * step > end) break;
            x += v;
            y += value(o + step);
            o += 2 * step;
            g.points.push_back({x, y, down});
            // A lifted pen covers one point only; the next one draws again unless another marker
            // comes first.
            down = true;
        }
    }
    return true;
}

bool same_face(const std::string& a, const std::string& b) {
    // Lengths are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// -1 and 0 mean that the option was not given. has_face tells an empty name, t'', from no name at
// all.
struct FontRequest {
    std::string face;
    bool has_face = false;
    int height = -1, width = -1, number = -1;
    bool best = false;
    char pitch = 0;  // 'f' fixed, 'p' proportional
    char kind = 0;   // 'v' vector, 'r' raster
};

// Moves s past the digits through the reference; without a digit, neither s nor *out changes.
bool parse_number(const char*& s, int* out) {
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    long n = 0;
    while (std::isdigit(static_cast<unsigned char>(*s))) {
        // Clamped after each digit so that the final cast to int fits; the remaining digits are
        // still consumed.
        n = std::min(n * 10 + (*s - '0'), static_cast<long>(INT_MAX));
        ++s;
    }
    *out = static_cast<int>(n);
    return true;
}

// Letters count in either case, a repeated option replaces the earlier one, and an unknown
// character refuses the whole string. "t'Helv'h12b" asks for face Helv, height 12, best fit.
bool parse_request(const char* s, FontRequest* q) {
    while (*s) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*s++)));
        switch (c) {
        case 't': {
            if (*s != '\'') return false;
            const char* end = std::strchr(s + 1, '\'');
            if (!end) return false;
            q->face.assign(s + 1, end);
            q->has_face = true;
            s = end + 1;
            break;
        }
        case 'h':
            if (!parse_number(s, &q->height)) return false;
            break;
        case 'w':
            if (!parse_number(s, &q->width)) return false;
            break;
        case 'n':
            if (!parse_number(s, &q->number)) return false;
            break;
        case 'b': q->best = true; break;
        case 'f':
        case 'p': q->pitch = c; break;
        case 'v':
        case 'r': q->kind = c; break;
        case ' ':
        case ',': break;
        default: return false;
        }
    }
    return true;
}

int nominal_width(const Font& f) { return f.proportional() ? f.avg_width : f.pixel_width; }

// These limits are absolute: they apply to a font chosen by number and to a best fit as well.
bool allowed(const Font& f, const FontRequest& q) {
    if (q.kind == 'v' && !f.vector) return false;
    if (q.kind == 'r' && f.vector) return false;
    if (q.pitch == 'f' && f.proportional()) return false;
    if (q.pitch == 'p' && !f.proportional()) return false;
    return true;
}

int choose_font(const std::vector<std::shared_ptr<const Font>>& fonts, const FontRequest& q) {
    int n = static_cast<int>(fonts.size());
    // A font number overrides face, size and best fit; if that font is absent or not allowed,
    // nothing else is tried.
    if (q.number >= 0) return q.number < n && allowed(*fonts[q.number], q) ? q.number : -1;
    if (!q.best) {
        for (int i = 0; i < n; ++i) {
            const Font& f = *fonts[i];
            if (!allowed(f, q) || (q.has_face && !same_face(f.face, q.face))) continue;
            // Vector fonts take any size.
            if (!f.vector && q.height >= 0 && f.pixel_height != q.height) continue;
            if (!f.vector && q.width >= 0 && nominal_width(f) != q.width) continue;
            return i;
        }
        return -1;
    }
    // The best fit: the face first, then the nearest height, then the nearest
    // width; among equals the font registered first.
    int best = -1;
    long best_score = LONG_MAX;
    for (int i = 0; i < n; ++i) {
        const Font& f = *fonts[i];
        if (!allowed(f, q)) continue;
        long face = q.has_face && !same_face(f.face, q.face) ? 1 : 0;
        long dh = f.vector || q.height < 0 ? 0 : std::labs(f.pixel_height - q.height);
        long dw = f.vector || q.width < 0 ? 0 : std::labs(nominal_width(f) - q.width);
        // One number orders three criteria, each field capped so it can't spill into the next. A
        // height off by 2 and width by 5 scores 2097157 and beats a height off by 3 with the exact
        // width, 3145728; a wrong face adds 2^40 and loses to both.
        long score = (face << 40) | (std::min(dh, 0xFFFFFL) << 20) | std::min(dw, 0xFFFFFL);
        if (score < best_score) {
            best_score = score;
            best = i;
        }
    }
    return best;
}

}  // namespace

const Font::Glyph& Font::glyph(uint8_t ch) const {
    static const Glyph none;
    if (glyphs.empty()) return none;
    // Glyphs are indexed from first_char, and default_char is used as such an index too. With
    // first_char 32, character 10 gives -22 and falls back to the default, then to glyph 0 if that
    // is also out of range.
    int i = ch - first_char;
    if (i < 0 || i >= static_cast<int>(glyphs.size())) i = default_char;
    if (i < 0 || i >= static_cast<int>(glyphs.size())) i = 0;
    return glyphs[i];
}

// Works on a local Font, so *font is left alone when the resource is refused.
bool parse_fnt(const uint8_t* data, size_t size, Font* font) {
    Reader r{data, size};
    Font f;
    f.version = static_cast<int>(r.u16(0));
    if (f.version != 0x100 && f.version != 0x200 && f.version != 0x300) return false;
    if (!r.has(0, f.version == 0x300 ? 148 : 118)) return false;
    size_t declared = r.u32(2);
    // Narrows the bounds to the resource's own size when trailing bytes follow it. A declared size
    // too small for a header, or not below what is at hand, is ignored.
    if (declared >= 118 && declared < size) r.size = size = declared;
    f.copyright = r.text(6, 60);
    f.vector = r.u16(66) & 1;
    f.points = static_cast<int>(r.u16(68));
    f.vert_res = static_cast<int>(r.u16(70));
    f.horiz_res = static_cast<int>(r.u16(72));
    f.ascent = static_cast<int>(r.u16(74));
    f.internal_leading = static_cast<int>(r.u16(76));
    f.external_leading = static_cast<int>(r.u16(78));
    f.italic = r.u8(80) != 0;
    f.underline = r.u8(81) != 0;
    f.strike_out = r.u8(82) != 0;
    f.weight = static_cast<int>(r.u16(83));
    f.charset = static_cast<int>(r.u8(85));
    f.pixel_width = static_cast<int>(r.u16(86));
    f.pixel_height = static_cast<int>(r.u16(88));
    f.pitch_and_family = static_cast<int>(r.u8(90));
    f.avg_width = static_cast<int>(r.u16(91));
    f.max_width = static_cast<int>(r.u16(93));
    f.first_char = static_cast<int>(r.u8(95));
    f.last_char = static_cast<int>(r.u8(96));
    f.default_char = static_cast<int>(r.u8(97));
    f.break_char = static_cast<int>(r.u8(98));
    size_t face = r.u32(105);
    size_t bits = r.u32(113);
    // The glyph readers rely on this for a count of at least one, and vector scaling for a divisor
    // that isn't zero.
    if (f.last_char < f.first_char || f.pixel_height == 0 || f.pixel_height > 1024) return false;
    if (face) f.face = r.text(face, 64);
    // Version 1 has no reserved byte before its table and only vector fonts
    // of it are read; its raster form is a single bitmap strip.
    size_t table = f.version == 0x300 ? 148 : f.version == 0x200 ? 118 : 117;
    bool ok = f.vector ? read_vector_glyphs(r, table, bits, &f)
                       : f.version != 0x100 && read_raster_glyphs(r, table, &f);
    if (!ok) return false;
    *font = std::move(f);
    return true;
}

std::vector<Font> parse_fon(const std::vector<uint8_t>& data) {
    std::vector<Font> fonts;
    Reader r{data.data(), data.size()};
    // The letters MZ read as a little-endian word.
    if (r.u16(0) != 0x5A4D) {  // a bare font resource
        Font f;
        if (parse_fnt(data.data(), data.size(), &f)) fonts.push_back(std::move(f));
        return fonts;
    }
    size_t ne = r.u32(0x3C);
    if (!r.has(ne, 0x40) || r.u8(ne) != 'N' || r.u8(ne + 1) != 'E') return fonts;
    // The resource table's offset is relative to the NE header, not to the file.
    size_t p = ne + r.u16(ne + 0x24);
    unsigned shift = r.u16(p);
    // Up to 16, a shifted 16-bit value still fits in 32 bits.
    if (shift > 16) return fonts;
    p += 2;
    while (r.has(p, 2)) {
        unsigned type = r.u16(p);
        if (type == 0) break;
        unsigned count = r.u16(p + 2);
        p += 8;
        if (!r.has(p, 12 * static_cast<size_t>(count))) break;
        for (unsigned i = 0; i < count; ++i, p += 12) {
            // Other resource types are stepped over entry by entry, since p must end at the next
            // type block.
            if (type != RT_FONT) continue;
            // Positions are stored in units of 1 << shift: with shift 4, 0x20 means byte 0x200.
            size_t offset = static_cast<size_t>(r.u16(p)) << shift;
            size_t length = static_cast<size_t>(r.u16(p + 2)) << shift;
            if (offset >= data.size()) continue;
            length = std::min(length, data.size() - offset);
            Font f;
            if (parse_fnt(data.data() + offset, length, &f)) fonts.push_back(std::move(f));
        }
    }
    return fonts;
}

std::vector<Font> read_fon(const std::string& path) {
    std::string bytes;
    if (!read_regular_file(path, FONT_FILE_LIMIT, &bytes)) return {};
    std::vector<uint8_t> data(bytes.size());
    if (!bytes.empty()) std::memcpy(data.data(), bytes.data(), bytes.size());
    return parse_fon(data);
}

// Up to 10 gives 8 rows, 11 to 13 gives 12, and anything above gives 14. The returned height may
// differ from the one asked for, so callers must index rows by the returned one.
CellFont cell_font(int height) {
    if (height <= 10) return {8, cell_font_rows_8};
    if (height <= 13) return {12, cell_font_rows_12};
    return {14, cell_font_rows_14};
}

FontChoice choose_font(const std::vector<std::shared_ptr<const Font>>& fonts, const char* options) {
    FontChoice c;
    FontRequest q;
    if (!options || !parse_request(options, &q)) return c;
    c.index = choose_font(fonts, q);
    if (c.index < 0) return c;
    const Font& f = *fonts[c.index];
    if (f.vector) {
        if (q.height > 0) c.scale_y = static_cast<double>(q.height) / f.pixel_height;
        // Without a width the horizontal scale follows the vertical, keeping the proportions: h16
        // on a design 32 high scales both by 0.5. A width alone leaves scale_y at 1.
        c.scale_x = q.width > 0 && nominal_width(f) > 0
                        ? static_cast<double>(q.width) / nominal_width(f)
                        : c.scale_y;
    }
    return c;
}

double text_advance(const Font& f, const char* text, double scale_x) {
    // Rounding per glyph would drift: two widths of 5 at scale 0.3 make 3, but 4 if each 1.5 were
    // rounded up.
    double w = 0;
    for (const char* s = text; *s; ++s) w += f.glyph(static_cast<uint8_t>(*s)).width * scale_x;
    return w;
}

}  // namespace pc
