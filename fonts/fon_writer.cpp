#include "fonts/fon_writer.h"

#include <algorithm>
#include <stdexcept>

namespace fonts {

namespace {

struct Bytes {
    std::vector<uint8_t> v;
    size_t size() const { return v.size(); }
    void u8(unsigned x) { v.push_back(static_cast<uint8_t>(x)); }
    void u16(unsigned x) {
        u8(x & 0xFF);
        u8(x >> 8 & 0xFF);
    }
    void u32(unsigned long x) {
        u16(x & 0xFFFF);
        u16(x >> 16 & 0xFFFF);
    }
    void text(const std::string& s, size_t field) {
        for (size_t i = 0; i < field; ++i) u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    }
    void counted(const std::string& s) {
        u8(static_cast<unsigned>(s.size()));
        for (char c : s) u8(static_cast<uint8_t>(c));
    }
    void put16(size_t at, unsigned x) {
        v[at] = static_cast<uint8_t>(x & 0xFF);
        v[at + 1] = static_cast<uint8_t>(x >> 8 & 0xFF);
    }
    void put32(size_t at, unsigned long x) {
        put16(at, x & 0xFFFF);
        put16(at + 2, x >> 16 & 0xFFFF);
    }
    void pad_to(size_t alignment) {
        while (v.size() % alignment) u8(0);
    }
};

constexpr size_t SIZE = 2, FACE = 105, BITS_OFFSET = 113;

struct Metrics {
    int avg_width, max_width, width_bytes;
    bool vector;
};

// The header up to the character table: 118 bytes, or 148 for version 3.
void header(Bytes& b, const FontHeader& h, const Metrics& m, int version) {
    b.u16(version);
    b.u32(0);  // dfSize, filled in at the end
    b.text(h.copyright, 60);
    b.u16(m.vector ? 1 : 0);
    b.u16(h.points);
    b.u16(96);  // dfVertRes
    b.u16(96);  // dfHorizRes
    b.u16(h.ascent);
    b.u16(h.internal_leading);
    b.u16(0);  // dfExternalLeading
    b.u8(0);   // dfItalic
    b.u8(0);   // dfUnderline
    b.u8(0);   // dfStrikeOut
    b.u16(400);
    b.u8(h.charset);
    b.u16(h.fixed_width);
    b.u16(h.height);
    b.u8(h.family | (h.fixed_width ? 0 : 1));
    b.u16(m.avg_width);
    b.u16(m.max_width);
    b.u8(h.first_char);
    b.u8(h.last_char);
    b.u8(h.default_char - h.first_char);
    b.u8(h.break_char - h.first_char);
    b.u16(m.width_bytes);
    b.u32(0);  // dfDevice
    b.u32(0);  // dfFace, filled in at the end
    b.u32(0);  // dfBitsPointer
    b.u32(0);  // dfBitsOffset, filled in when the glyphs start
    b.u8(0);   // dfReserved
    if (version == 0x300) {
        b.u32(h.fixed_width ? 0x0001 : 0x0002);  // DFF_FIXED or DFF_PROPORTIONAL
        b.u16(0);
        b.u16(0);
        b.u16(0);
        b.u32(0);  // dfColorPointer
        for (int i = 0; i < 16; ++i) b.u8(0);
    }
}

void finish(Bytes& b, const FontHeader& h) {
    b.put32(FACE, b.size());
    b.text(h.face, h.face.size() + 1);
    b.put32(SIZE, b.size());
}

template <typename Glyph>
int width_of(const std::vector<Glyph>& glyphs, const FontHeader& h, int ch) {
    int i = ch - h.first_char;
    return i >= 0 && i < static_cast<int>(glyphs.size()) ? glyphs[i].width : 0;
}

template <typename Glyph>
void check(const std::vector<Glyph>& glyphs, const FontHeader& h) {
    if (h.last_char < h.first_char || h.first_char < 0 || h.last_char > 255 ||
        static_cast<int>(glyphs.size()) != h.last_char - h.first_char + 1)
        throw std::runtime_error("font '" + h.face + "': glyphs do not match the character range");
}

}  // namespace

std::vector<uint8_t> fnt_raster(const RasterFont& font, int version) {
    const FontHeader& h = font.header;
    check(font.glyphs, h);
    Metrics m{width_of(font.glyphs, h, 'x'), 0, 0, false};
    if (m.avg_width == 0) m.avg_width = width_of(font.glyphs, h, h.first_char);
    for (const RasterGlyph& g : font.glyphs) {
        m.max_width = std::max(m.max_width, g.width);
        m.width_bytes += (g.width + 7) / 8;
    }
    m.width_bytes += m.width_bytes & 1;
    Bytes b;
    header(b, h, m, version);
    // The table has one entry more than there are characters: a blank of
    // the average width.
    std::vector<RasterGlyph> glyphs = font.glyphs;
    glyphs.push_back(
        {m.avg_width, std::vector<uint8_t>(static_cast<size_t>(m.avg_width) * h.height)});
    size_t table = b.size();
    size_t entry = version == 0x300 ? 6 : 4;
    for (size_t i = 0; i < glyphs.size() * entry; ++i) b.u8(0);
    b.put32(BITS_OFFSET, b.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const RasterGlyph& g = glyphs[i];
        size_t at = table + i * entry;
        b.put16(at, g.width);
        if (version == 0x300)
            b.put32(at + 2, b.size());
        else if (b.size() > 0xFFFF)
            throw std::runtime_error("font '" + h.face + "' is too large for version 2");
        else
            b.put16(at + 2, static_cast<unsigned>(b.size()));
        // Column-major: each 8-pixel column top to bottom, the leftmost
        // pixel in the high bit.
        for (int c = 0; c < (g.width + 7) / 8; ++c)
            for (int y = 0; y < h.height; ++y) {
                unsigned bits = 0;
                for (int k = 0; k < 8; ++k) {
                    int x = c * 8 + k;
                    if (x < g.width && g.pixels[static_cast<size_t>(y) * g.width + x])
                        bits |= 0x80 >> k;
                }
                b.u8(bits);
            }
    }
    finish(b, h);
    return b.v;
}

std::vector<uint8_t> fnt_vector(const VectorFont& font) {
    const FontHeader& h = font.header;
    check(font.glyphs, h);
    Metrics m{width_of(font.glyphs, h, 'x'), 0, 0, true};
    if (m.avg_width == 0) m.avg_width = width_of(font.glyphs, h, h.first_char);
    for (const VectorGlyph& g : font.glyphs) m.max_width = std::max(m.max_width, g.width);
    if (h.height > 128 || m.max_width > 128)
        throw std::runtime_error("vector font '" + h.face + "': cells above 128 are not written");
    Bytes b;
    header(b, h, m, 0x200);
    size_t table = b.size();
    size_t entry = h.fixed_width ? 2 : 4;
    for (size_t i = 0; i < (font.glyphs.size() + 1) * entry; ++i) b.u8(0);
    size_t bits = b.size();
    b.put32(BITS_OFFSET, bits);
    for (size_t i = 0; i <= font.glyphs.size(); ++i) {
        size_t at = table + i * entry;
        b.put16(at, static_cast<unsigned>(b.size() - bits));
        if (i == font.glyphs.size()) break;
        const VectorGlyph& g = font.glyphs[i];
        if (!h.fixed_width) b.put16(at + 2, g.width);
        // Moves are relative to the pen, which starts at the cell's origin;
        // -128 lifts the pen for the next move only.
        int x = 0, y = 0;
        for (const VectorPoint& p : g.points) {
            int dx = p.x - x, dy = p.y - y;
            if (dx < -127 || dx > 127 || dy < -127 || dy > 127)
                throw std::runtime_error("vector font '" + h.face + "': a move is too long");
            if (!p.pen_down) b.u8(0x80);
            b.u8(static_cast<uint8_t>(static_cast<int8_t>(dx)));
            b.u8(static_cast<uint8_t>(static_cast<int8_t>(dy)));
            x = p.x;
            y = p.y;
        }
    }
    if (b.size() - bits > 0xFFFF)
        throw std::runtime_error("vector font '" + h.face + "' too large");
    finish(b, h);
    return b.v;
}

std::vector<uint8_t> fon_file(const std::string& module, const std::string& description,
                              const std::vector<std::vector<uint8_t>>& fnts) {
    constexpr unsigned SHIFT = 4;  // resources start on 16-byte boundaries
    constexpr size_t NE = 0x80;
    Bytes b;
    // MZ header and a stub that says what the file is when run under DOS.
    b.u16(0x5A4D);
    b.u16(NE % 512);
    b.u16((NE + 511) / 512);
    b.u16(0);       // relocations
    b.u16(4);       // header paragraphs
    b.u16(0);       // minimum extra paragraphs
    b.u16(0xFFFF);  // maximum extra paragraphs
    b.u16(0);       // ss
    b.u16(0xB8);    // sp
    b.u16(0);       // checksum
    b.u16(0);       // ip
    b.u16(0);       // cs
    b.u16(0x40);    // relocation table
    b.u16(0);       // overlay
    while (b.size() < 0x3C) b.u8(0);
    b.u32(NE);
    // push cs; pop ds; mov dx, message; mov ah, 9; int 21h; mov ax, 4C01h; int 21h
    const uint8_t stub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                            0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
    for (uint8_t x : stub) b.u8(x);
    for (char c : std::string("This is a font file, not a program.\r\n$")) b.u8(c);
    while (b.size() < NE) b.u8(0);

    // NE header; the table offsets are filled in as the tables are laid out.
    b.u16(0x454E);
    b.u8(5);
    b.u8(10);
    size_t entry_table = b.size();
    b.u16(0);       // entry table offset
    b.u16(0);       // entry table length
    b.u32(0);       // CRC
    b.u16(0x8000);  // a library module
    b.u16(0);       // automatic data segment
    b.u16(0);       // heap
    b.u16(0);       // stack
    b.u32(0);       // cs:ip
    b.u32(0);       // ss:sp
    b.u16(0);       // segments
    b.u16(0);       // module references
    size_t nonresident_length = b.size();
    b.u16(0);
    size_t segment_table = b.size();
    b.u16(0);
    size_t resource_table = b.size();
    b.u16(0);
    size_t resident_table = b.size();
    b.u16(0);
    size_t module_table = b.size();
    b.u16(0);
    size_t import_table = b.size();
    b.u16(0);
    size_t nonresident_table = b.size();
    b.u32(0);
    b.u16(0);  // movable entries
    b.u16(SHIFT);
    b.u16(0);  // resource segments
    b.u8(2);   // Windows
    b.u8(0);
    b.u16(0);
    b.u16(0);
    b.u16(0);
    b.u16(0x300);  // expected Windows version
    auto here = [&] { return static_cast<unsigned>(b.size() - NE); };

    b.put16(segment_table, here());
    b.put16(resource_table, here());
    size_t rsrc = b.size();
    b.u16(SHIFT);
    // The font directory first, then the fonts; each NAMEINFO's offset and
    // length are in units of 1 << SHIFT, filled in when the data is placed.
    std::vector<size_t> nameinfo;
    b.u16(0x8007);
    b.u16(1);
    b.u32(0);
    nameinfo.push_back(b.size());
    b.u16(0);
    b.u16(0);
    b.u16(0x0C50);  // moveable, preloaded, discardable
    size_t dir_name = b.size();
    b.u16(0);  // the offset of the name "FONTDIR", below
    b.u32(0);
    b.u16(0x8008);
    b.u16(static_cast<unsigned>(fnts.size()));
    b.u32(0);
    for (size_t i = 0; i < fnts.size(); ++i) {
        nameinfo.push_back(b.size());
        b.u16(0);
        b.u16(0);
        b.u16(0x1C30);  // moveable, pure, discardable
        b.u16(0x8000 | static_cast<unsigned>(i + 1));
        b.u32(0);
    }
    b.u16(0);
    b.put16(dir_name, static_cast<unsigned>(b.size() - rsrc));
    b.counted("FONTDIR");
    b.u8(0);

    b.put16(resident_table, here());
    b.counted(module);
    b.u16(0);
    b.u8(0);
    b.put16(module_table, here());
    b.put16(import_table, here());
    b.u8(0);
    b.put16(entry_table, here());
    b.u8(0);
    b.put16(entry_table + 2, 1);
    b.put32(nonresident_table, b.size());
    size_t nonresident_start = b.size();
    b.counted(description);
    b.u16(0);
    b.u8(0);
    b.put16(nonresident_length, static_cast<unsigned>(b.size() - nonresident_start));

    // The font directory: a count, then each font's number, the first 113
    // bytes of its header, an empty device name and the face name.
    Bytes dir;
    dir.u16(static_cast<unsigned>(fnts.size()));
    for (size_t i = 0; i < fnts.size(); ++i) {
        dir.u16(static_cast<unsigned>(i + 1));
        for (size_t k = 0; k < 113; ++k) dir.u8(fnts[i][k]);
        dir.u8(0);
        size_t face = fnts[i][FACE] | fnts[i][FACE + 1] << 8 | fnts[i][FACE + 2] << 16;
        for (size_t k = face; k < fnts[i].size() && fnts[i][k]; ++k) dir.u8(fnts[i][k]);
        dir.u8(0);
    }
    std::vector<const std::vector<uint8_t>*> data{&dir.v};
    for (const auto& f : fnts) data.push_back(&f);
    for (size_t i = 0; i < data.size(); ++i) {
        b.pad_to(1 << SHIFT);
        size_t units = (data[i]->size() + (1 << SHIFT) - 1) >> SHIFT;
        if ((b.size() >> SHIFT) > 0xFFFF || units > 0xFFFF)
            throw std::runtime_error("font file '" + module + "' is too large");
        b.put16(nameinfo[i], static_cast<unsigned>(b.size() >> SHIFT));
        b.put16(nameinfo[i] + 2, static_cast<unsigned>(units));
        b.v.insert(b.v.end(), data[i]->begin(), data[i]->end());
    }
    b.pad_to(1 << SHIFT);
    return b.v;
}

}  // namespace fonts
