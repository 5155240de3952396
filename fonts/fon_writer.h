// Writes FNT font resources (raster versions 2 and 3, vector version 2) and
// the .FON file that carries them: an MZ stub and an NE module whose
// resources are a font directory and the fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

struct RasterGlyph {
    int width = 0;
    std::vector<uint8_t> pixels;  // width x height, row by row, 0 or 1
};

struct VectorPoint {
    int x, y;  // from the top left of the cell
    bool pen_down;
};

struct VectorGlyph {
    int width = 0;
    std::vector<VectorPoint> points;
};

// What raster and vector fonts share.
struct FontHeader {
    std::string face;
    std::string copyright;
    int points = 10;
    int height = 0;  // the cell
    int ascent = 0;  // top of the cell to the baseline
    int internal_leading = 0;
    int first_char = 32, last_char = 255;
    int default_char = '?';  // a character code; stored relative to first_char
    int break_char = ' ';
    int charset = 255;    // OEM: the glyphs are those of code page 437
    int family = 0x10;    // FF_ROMAN
    int fixed_width = 0;  // 0: proportional
};

struct RasterFont {
    FontHeader header;
    std::vector<RasterGlyph> glyphs;  // first_char .. last_char
};

struct VectorFont {
    FontHeader header;
    std::vector<VectorGlyph> glyphs;
};

std::vector<uint8_t> fnt_raster(const RasterFont& font, int version);
std::vector<uint8_t> fnt_vector(const VectorFont& font);
std::vector<uint8_t> fon_file(const std::string& module, const std::string& description,
                              const std::vector<std::vector<uint8_t>>& fnts);

}  // namespace fonts
