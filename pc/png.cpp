/*
 * Turns the framebuffer, or a picture of 32-bit pixels, into PNG through libpng's simplified
 * interface, and compares the framebuffer with a picture on disk. The framebuffer holds palette
 * indexes, so its writers share indexed_image for the header and colour table and differ in where
 * the bytes go, to a file or to memory. png_of_pixels has to build its own palette from the
 * picture. The framebuffer functions ask current_mode() first and give false or nothing in the
 * text mode. png_matches reads colours back as RGB and uses write_png for a missing reference or a
 * mismatch.
 */
#include "pc/png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "pc/graphics.h"

namespace pc::gfx {

namespace {

// Fills in the header for the whole screen and appends three bytes per colour to colormap. The
// table is not stored in the image: the caller must keep it and pass it to the write call. The
// mode may have at most 16 colours, the size of the palette.
png_image indexed_image(const ModeInfo& info, const std::array<Rgb, 16>& palette,
                        std::vector<uint8_t>* colormap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(info.width);
    image.height = static_cast<png_uint_32>(info.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(info.colours);
    for (int i = 0; i < info.colours; ++i) {
        colormap->push_back(palette[i].r);
        colormap->push_back(palette[i].g);
        colormap->push_back(palette[i].b);
    }
    return image;
}

bool write_indexed(const std::string& path, const ModeInfo& info,
                   const std::vector<uint8_t>& pixels, const std::array<Rgb, 16>& palette) {
    std::vector<uint8_t> colormap;
    png_image image = indexed_image(info, palette, &colormap);
    // A row stride of 0 tells libpng that the rows follow each other without gaps.
    int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, colormap.data());
    png_image_free(&image);
    return ok != 0;
}

// The PNG file's bytes, empty where libpng fails; the image is freed.  The
// first call asks the size, the second writes.
std::vector<uint8_t> write_to_memory(png_image* image, const void* pixels, png_int_32 stride,
                                     const void* colormap) {
    png_alloc_size_t size = 0;
    std::vector<uint8_t> data;
    // With no buffer given, libpng just sets size to the bytes needed. The second call sets it to
    // the bytes written, and the vector is cut to that.
    if (png_image_write_to_memory(image, nullptr, &size, 0, pixels, stride, colormap)) {
        data.resize(size);
        if (!png_image_write_to_memory(image, data.data(), &size, 0, pixels, stride, colormap))
            data.clear();
        else
            data.resize(size);
    }
    png_image_free(image);
    return data;
}

}  // namespace

bool write_png(const std::string& path) {
    const ModeInfo* info = current_mode();
    if (!info) return false;
    return write_indexed(path, *info, graphics_state().pixels, default_palette(info->mode));
}

std::vector<uint8_t> png_data() {
    const ModeInfo* info = current_mode();
    if (!info) return {};
    return png_data(0, 0, info->width, info->height);
}

std::vector<uint8_t> png_data(int x, int y, int width, int height) {
    const ModeInfo* info = current_mode();
    if (!info) return {};
    // The far edges are worked out before x and y are raised to 0, so what lies off the screen is
    // lost and not shifted in: x -10 with width 30 gives columns 0 to 19.
    int x1 = std::min(x + std::max(width, 0), info->width),
        y1 = std::min(y + std::max(height, 0), info->height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= x1 || y >= y1) return {};
    std::vector<uint8_t> colormap;
    png_image image = indexed_image(*info, default_palette(info->mode), &colormap);
    // indexed_image gave the size of the whole screen; only the cut part is written.
    image.width = static_cast<png_uint_32>(x1 - x);
    image.height = static_cast<png_uint_32>(y1 - y);
    // Points at the part's first pixel. The stride passed below stays the full screen width, so
    // each step down lands in the same column.
    const uint8_t* pixels =
        graphics_state().pixels.data() + static_cast<size_t>(y) * info->width + x;
    return write_to_memory(&image, pixels, info->width, colormap.data());
}

std::vector<uint8_t> png_of_pixels(const std::vector<uint32_t>& picture, int stride, int x, int y,
                                   int width, int height) {
    // Nothing is cut to fit here, unlike in png_data: a part that reaches over an edge gives an
    // empty result.
    if (stride <= 0 || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > stride ||
        static_cast<size_t>(y + height) * stride > picture.size())
        return {};
    // Sorted and without duplicates, this list serves as the palette and as the table for finding
    // a pixel's index. Tidying it after each row keeps it to the colours met so far plus one row.
    std::vector<uint32_t> colours;
    for (int r = y; r < y + height; ++r) {
        const uint32_t* row = picture.data() + static_cast<size_t>(r) * stride + x;
        colours.insert(colours.end(), row, row + width);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    std::vector<uint8_t> pixels, colormap;
    const bool clear = std::binary_search(colours.begin(), colours.end(), TRANSPARENT_PIXEL);
    // An index is one byte, so 256 colours are the most a palette can take.
    if (colours.size() <= 256) {
        // A palette: a byte a pixel in, as few bits as the colours need out.
        image.format = clear ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(colours.size());
        // Entries must have the layout the format names, three bytes or four with alpha.
        // TRANSPARENT_PIXEL has alpha 0, while black, 0x000000, is another value and stays opaque.
        for (uint32_t c : colours) {
            colormap.push_back(static_cast<uint8_t>(c >> 16));
            colormap.push_back(static_cast<uint8_t>(c >> 8));
            colormap.push_back(static_cast<uint8_t>(c));
            if (clear) colormap.push_back(c == TRANSPARENT_PIXEL ? 0 : 255);
        }
        pixels.reserve(static_cast<size_t>(width) * height);
        // Every pixel is in the list, so lower_bound finds the colour itself: with 0x0000FF and
        // 0xFF0000 in it, a pixel 0xFF0000 becomes index 1.
        for (int r = y; r < y + height; ++r)
            for (int c = x; c < x + width; ++c)
                pixels.push_back(static_cast<uint8_t>(
                    std::lower_bound(colours.begin(), colours.end(),
                                     picture[static_cast<size_t>(r) * stride + c]) -
                    colours.begin()));
    } else {
        image.format = clear ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        pixels.reserve(static_cast<size_t>(width) * height * (clear ? 4 : 3));
        for (int r = y; r < y + height; ++r)
            for (int c = x; c < x + width; ++c) {
                const uint32_t v = picture[static_cast<size_t>(r) * stride + c];
                pixels.push_back(static_cast<uint8_t>(v >> 16));
                pixels.push_back(static_cast<uint8_t>(v >> 8));
                pixels.push_back(static_cast<uint8_t>(v));
                if (clear) pixels.push_back(v == TRANSPARENT_PIXEL ? 0 : 255);
            }
    }
    // The direct colour formats have no table, hence the null pointer.
    return write_to_memory(&image, pixels.data(), 0, colormap.empty() ? nullptr : colormap.data());
}

bool png_matches(const std::string& path) {
    const ModeInfo* info = current_mode();
    if (!info) return false;
    const auto& palette = default_palette(info->mode);
    const auto& pixels = graphics_state().pixels;
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "png_matches: wrote the new reference %s; look at it\n", path.c_str());
        write_png(path);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool same = false;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        // Must be set between the two read calls: PNG_IMAGE_SIZE and the decoding both depend on
        // it. Reading as RGB compares colours and not indexes, so a reference with its palette in
        // another order still matches.
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) &&
            image.width == static_cast<png_uint_32>(info->width) &&
            image.height == static_cast<png_uint_32>(info->height)) {
            same = true;
            // The size was checked above, as the index runs over the framebuffer and not over the
            // file's pixels. Pixel 5 is compared with bytes 15 to 17; the first difference ends
            // the loop.
            for (size_t i = 0; i < pixels.size() && same; ++i) {
                const Rgb& c = palette[pixels[i]];
                same = rgb[3 * i] == c.r && rgb[3 * i + 1] == c.g && rgb[3 * i + 2] == c.b;
            }
        }
    }
    png_image_free(&image);
    if (!same) {
        // Only the stem is kept: shots/menu.png gives menu.actual.png, and the reference itself is
        // left alone.
        std::string actual = std::filesystem::path(path).stem().string() + ".actual.png";
        write_png(actual);
        std::fprintf(stderr, "png_matches: %s differs; the framebuffer is in %s\n", path.c_str(),
                     actual.c_str());
    }
    return same;
}

}  // namespace pc::gfx
