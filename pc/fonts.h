// Fonts: the .FON files of the graphics library (an MZ stub and an NE
// container whose RT_FONT resources hold FNT raster or vector fonts) and the
// video BIOS's character sets for text in graphics modes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pc {

// One FNT font resource.
struct Font {
    struct Point {
        int x, y;       // from the top left of the character cell
        bool pen_down;  // a line from the previous point, else a move
    };
    struct Glyph {
        int width = 0;                // the advance, in pixels of the design
        std::vector<uint8_t> pixels;  // raster: width x pixel_height, row by row, 0 or 1
        std::vector<Point> points;    // vector
        bool pixel(int x, int y, int height) const {
            return x >= 0 && x < width && y >= 0 && y < height && pixels[y * width + x];
        }
    };
    int version = 0;  // 0x200 or 0x300 (0x100 read like 0x200)
    bool vector = false;
    std::string face;
    std::string copyright;
    int points = 0, vert_res = 0, horiz_res = 0;
    int ascent = 0, internal_leading = 0, external_leading = 0;
    bool italic = false, underline = false, strike_out = false;
    int weight = 0, charset = 0;
    int pixel_width = 0;  // 0: proportional
    int pixel_height = 0;
    int pitch_and_family = 0;
    int avg_width = 0, max_width = 0;
    int first_char = 0, last_char = 0, default_char = 0, break_char = 0;
    std::vector<Glyph> glyphs;  // first_char .. last_char

    bool proportional() const { return pixel_width == 0; }
    // The glyph of a character; the default character for one not in the font.
    const Glyph& glyph(uint8_t ch) const;
};

// The fonts of a .FON file, or of a bare .FNT file.  Empty when the data is
// neither or is damaged; a damaged font resource is left out.
std::vector<Font> parse_fon(const std::vector<uint8_t>& data);
std::vector<Font> read_fon(const std::string& path);
// One FNT resource; false when it is not a font this reader knows.
bool parse_fnt(const uint8_t* data, size_t size, Font* font);

// The video BIOS's character set for one cell height: 256 glyphs of 8
// columns, a byte a row, the leftmost column in the high bit.
struct CellFont {
    int height;
    const uint8_t* rows;  // 256 x height bytes
};
// Heights 8, 12 and 14; a glyph of another height comes from the nearest.
CellFont cell_font(int height);

// The font that an option string picks among fonts: t'face', hN, wN, b (best
// fit), f/p (fixed/proportional), v/r (vector/raster), nN (font number).  A
// vector font is scaled to the height and width asked for.
struct FontChoice {
    int index = -1;  // none matches, or the options are not understood
    double scale_x = 1, scale_y = 1;
};
FontChoice choose_font(const std::vector<std::shared_ptr<const Font>>& fonts, const char* options);
// The advance of text in pixels, summed exactly; the caller rounds once.
double text_advance(const Font& f, const char* text, double scale_x);

}  // namespace pc
