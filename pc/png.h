// The framebuffer as a PNG picture, for tests that compare a graphics screen
// with a reference picture and for terminals that take pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::gfx {

// Writes the current graphics mode's framebuffer in the mode's palette;
// false in the text mode or when the file cannot be written.
bool write_png(const std::string& path);

// The framebuffer as the bytes of a PNG file; empty in the text mode.
std::vector<uint8_t> png_data();
// The part of the framebuffer from (x, y), width x height pixels, cut to
// the screen; empty when nothing of it is on the screen.
std::vector<uint8_t> png_data(int x, int y, int width, int height);
// The part (x, y, width, height) of a picture of 0xRRGGBB pixels, `stride`
// pixels wide, as the bytes of a PNG file: with a palette where it has at
// most 256 colours, else as RGB; TRANSPARENT_PIXEL, no colour, is left
// transparent.  Empty where the part is not in it.
inline constexpr uint32_t TRANSPARENT_PIXEL = 0xFF000000;
std::vector<uint8_t> png_of_pixels(const std::vector<uint32_t>& picture, int stride, int x, int y,
                                   int width, int height);

// Whether the framebuffer shows what the reference picture at path shows.
// A missing reference is written from the framebuffer and the result is
// false, so a new picture is looked at before it is trusted.  On a mismatch
// the framebuffer goes to <name>.actual.png in the current directory.
bool png_matches(const std::string& path);

}  // namespace pc::gfx
