// Where the glyphs come from: fonts read through FreeType, Hershey stroke
// data, glyphs drawn as text, and the line drawing characters, which are
// drawn here for every cell so that frames join.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fonts/fon_writer.h"

namespace fonts {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[y * width + x];
    }
};

// A glyph placed on its baseline: left and top are from the pen position.
struct PlacedGlyph {
    Bitmap bitmap;
    int left = 0, top = 0, advance = 0;
};

class FreeTypeFont {
public:
    explicit FreeTypeFont(const std::string& path);
    ~FreeTypeFont();
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;
    // A scalable font is set to the pixel size; a bitmap font selects its
    // strike of that height, or its first strike for 0.
    void set_pixel_size(int pixels);
    int em_pixels() const;
    int ascent() const;
    int descent() const;
    bool has(char32_t code_point) const;
    // False also for an empty glyph of a character that has ink: some fonts
    // map characters they do not draw.
    bool render(char32_t code_point, PlacedGlyph* glyph) const;
    const std::string& path() const { return path_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// The code points that stand for a code page 437 character: its own, then
// look-alikes that fonts more often have.
std::vector<char32_t> code_points(int code);

// A raster font of code page 437 (32 to 255) from a font set to its size;
// a character it lacks comes from the first fallback that has it, at the
// same em.
RasterFont raster_from_freetype(FreeTypeFont& main, const std::vector<FreeTypeFont*>& fallbacks,
                                const FontHeader& names);

// Fonts drawn as text:
//   font <face> <height> <ascent>
//   char <code> <width>
//   then <height> lines of '#' and '.'
std::vector<RasterFont> raster_from_art(const std::string& path);

// Hershey glyphs (.jhf), the first for first_char and the rest in order.
VectorFont vector_from_hershey(const std::string& path, int first_char, const FontHeader& names);

// Rows of an 8-wide glyph, the leftmost pixel in the high bit, for the shades,
// line drawing and block characters 0xB0 to 0xDF; empty for other codes.
std::vector<uint8_t> drawn_cell_glyph(uint8_t code, int height);

}  // namespace fonts
