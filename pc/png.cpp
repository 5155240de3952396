#include "pc/png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "pc/graphics.h"

namespace pc::gfx {

namespace {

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
    int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, colormap.data());
    png_image_free(&image);
    return ok != 0;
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
    int x1 = std::min(x + std::max(width, 0), info->width),
        y1 = std::min(y + std::max(height, 0), info->height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= x1 || y >= y1) return {};
    std::vector<uint8_t> colormap;
    png_image image = indexed_image(*info, default_palette(info->mode), &colormap);
    image.width = static_cast<png_uint_32>(x1 - x);
    image.height = static_cast<png_uint_32>(y1 - y);
    const uint8_t* pixels =
        graphics_state().pixels.data() + static_cast<size_t>(y) * info->width + x;
    const png_int_32 stride = info->width;
    png_alloc_size_t size = 0;
    std::vector<uint8_t> data;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, colormap.data())) {
        data.resize(size);
        if (!png_image_write_to_memory(&image, data.data(), &size, 0, pixels, stride,
                                       colormap.data()))
            data.clear();
        else
            data.resize(size);
    }
    png_image_free(&image);
    return data;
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
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) &&
            image.width == static_cast<png_uint_32>(info->width) &&
            image.height == static_cast<png_uint_32>(info->height)) {
            same = true;
            for (size_t i = 0; i < pixels.size() && same; ++i) {
                const Rgb& c = palette[pixels[i]];
                same = rgb[3 * i] == c.r && rgb[3 * i + 1] == c.g && rgb[3 * i + 2] == c.b;
            }
        }
    }
    png_image_free(&image);
    if (!same) {
        std::string actual = std::filesystem::path(path).stem().string() + ".actual.png";
        write_png(actual);
        std::fprintf(stderr, "png_matches: %s differs; the framebuffer is in %s\n", path.c_str(),
                     actual.c_str());
    }
    return same;
}

}  // namespace pc::gfx
