// A small sixel terminal for tests: it follows cursor moves (CSI row ; col H)
// and paints every sixel image at the cursor's cell, so a test can see the
// pixels a stream of output leaves on the screen.  Everything else in the
// stream is passed over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Turns terminal output into a grid of pixels that a test can inspect. SixelScreen::feed walks the
// stream and keeps the cursor's cell, decode_sixel_body turns each image body into pixels, and
// paint copies them onto the screen. Nothing is thrown for a bad picture: well_formed and
// off_screen record it and keep their value over later calls. Cursor and pixels also last from
// call to call, but an escape sequence must arrive whole within one call.
struct SixelImage {
    int width = 0, height = 0;     // from the raster attributes
    std::vector<uint32_t> pixels;  // 0xRRGGBB; NOT_PAINTED where no sixel set it
    bool well_formed = true;       // every sixel inside the raster size, colours defined
};

// The top byte is set, so no 0xRRGGBB colour can equal it; it also marks colour registers that are
// not defined yet.
constexpr uint32_t NOT_PAINTED = 0xFF000000;

// The body of one sixel image: what follows "ESC P ... q" up to its ESC \.
inline SixelImage decode_sixel_body(std::string_view s) {
    SixelImage image;
    size_t i = 0;
    // Reads the digits at i and leaves i on the first character after them; without digits the
    // result is 0.
    auto number = [&] {
        int v = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
        return v;
    };
    if (i < s.size() && s[i] == '"') {
        ++i;
        // The first two raster numbers are read only to get past them: "1;1;20;12 gives a width of
        // 20 and a height of 12.
        number(), ++i, number(), ++i;
        image.width = number();
        ++i;
        image.height = number();
    }
    // Without raster attributes the size stays 0 by 0, and the first dot set makes the image
    // ill-formed.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, NOT_PAINTED);
    std::vector<uint32_t> registers(1024, NOT_PAINTED);
    int colour = -1, x = 0, band = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '#') {
            // "#n" chooses register n; "#n;2;r;g;b" defines it and, as in
            // xterm, leaves the colour chosen before (none at first).
            ++i;
            const int n = number();
            if (i >= s.size() || s[i] != ';') {
                colour = n;
            } else {
                ++i;
                int model = number();
                int v[3] = {};
                for (int& p : v)
                    if (i < s.size() && s[i] == ';') ++i, p = number();
                if (model != 2 || n >= 1024) image.well_formed = false;
                // Components are percentages, rounded to the nearest byte: 50 gives (12750 + 50) /
                // 100 = 128, and 100 gives 255.
                auto byte = [](int percent) {
                    return static_cast<uint32_t>((percent * 255 + 50) / 100);
                };
                if (n < 1024) registers[n] = (byte(v[0]) << 16) | (byte(v[1]) << 8) | byte(v[2]);
            }
        } else if (c == '$') {
            x = 0, ++i;
        } else if (c == '-') {
            // A band is six pixel rows high, so the next one starts six rows down at the left
            // edge.
            x = 0, band += 6, ++i;
        } else if (c == '!' || (c >= 63 && c <= 126)) {
            int repeat = 1;
            if (c == '!') {
                ++i;
                repeat = number();
                if (i >= s.size()) break;
                // The character after the count is the sixel to repeat: !5~ draws ~ in five
                // columns.
                c = s[i];
            }
            uint32_t value = colour >= 0 && colour < 1024 ? registers[colour] : NOT_PAINTED;
            // Drawing without a defined colour counts as ill-formed even when the sixel sets no
            // dot.
            if (value == NOT_PAINTED) image.well_formed = false;
            for (int r = 0; r < repeat; ++r, ++x)
                for (int k = 0; k < 6; ++k)
                    if (((c - 63) >> k) & 1) {
                        if (x >= image.width || band + k >= image.height) {
                            image.well_formed = false;
                            continue;
                        }
                        image.pixels[static_cast<size_t>(band + k) * image.width + x] = value;
                    }
            ++i;
        } else {
            ++i;
        }
    }
    return image;
}

struct SixelScreen {
    SixelScreen(int rows, int cols, int cell_width, int cell_height)
        : rows(rows),
          cols(cols),
          cell_width(cell_width),
          cell_height(cell_height),
          pixels(static_cast<size_t>(rows) * cell_height * cols * cell_width, 0) {}

    int width() const { return cols * cell_width; }
    int height() const { return rows * cell_height; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width() + x]; }

    // Takes terminal output; images are painted where the cursor is.
    void feed(std::string_view out) {
        size_t i = 0;
        while (i < out.size()) {
            // Plain characters do not move the cursor here, so images are placed by CSI H alone.
            if (out[i] != '\033' || i + 1 >= out.size()) {
                ++i;
                continue;
            }
            char kind = out[i + 1];
            if (kind == '[') {
                size_t j = i + 2;
                while (j < out.size() &&
                       ((out[j] >= '0' && out[j] <= '9') || out[j] == ';' || out[j] == '?'))
                    ++j;
                if (j < out.size() && out[j] == 'H') {
                    std::string params(out.substr(i + 2, j - i - 2));
                    int r = 1, c = 1;
                    size_t semi = params.find(';');
                    if (!params.empty()) r = std::atoi(params.c_str());
                    if (semi != std::string::npos) c = std::atoi(params.c_str() + semi + 1);
                    // Terminal positions count from 1, and a missing or zero one means 1: "5;10"
                    // becomes row 4, column 9, and an empty text the top left cell.
                    row = std::max(r, 1) - 1;
                    col = std::max(c, 1) - 1;
                } else if (j < out.size() && out[j] == 'J' && out.substr(i + 2, j - i - 2) == "2") {
                    // Clearing the screen leaves the cursor where it was.
                    std::fill(pixels.begin(), pixels.end(), 0);
                }
                i = j + 1;
            } else if (kind == 'P') {
                size_t q = out.find('q', i);
                size_t end = out.find("\033\\", i);
                // An image without its end is not painted, and the rest of this call's output is
                // dropped.
                if (q == std::string_view::npos || end == std::string_view::npos) return;
                SixelImage image = decode_sixel_body(out.substr(q + 1, end - q - 1));
                well_formed = well_formed && image.well_formed;
                ++images;
                paint(image);
                // The cursor stays put after an image, so a second one without a move between them
                // paints over the first.
                i = end + 2;
            } else if (kind == '_') {
                // The body of such a string is skipped whole, so that nothing in it is taken for
                // output; without an end it takes the rest of the call.
                size_t end = out.find("\033\\", i);
                i = end == std::string_view::npos ? out.size() : end + 2;
            } else {
                i += 2;
            }
        }
    }

    void paint(const SixelImage& image) {
        // The image's top left corner in pixels: row 2, column 3 with cells of 8 by 16 gives x0 =
        // 24 and y0 = 32.
        const int x0 = col * cell_width, y0 = row * cell_height;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint32_t v = image.pixels[static_cast<size_t>(y) * image.width + x];
                // Pixels the image did not set keep what the screen already showed there.
                if (v == NOT_PAINTED) continue;
                if (x0 + x >= width() || y0 + y >= height()) {
                    // Only a painted pixel beyond the edge raises this; an unpainted margin may
                    // hang over.
                    off_screen = true;
                    continue;
                }
                pixels[static_cast<size_t>(y0 + y) * width() + x0 + x] = v;
            }
    }

    int rows, cols, cell_width, cell_height;
    int row = 0, col = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, black at first
    int images = 0;
    bool well_formed = true;
    bool off_screen = false;
};

}  // namespace test_support
