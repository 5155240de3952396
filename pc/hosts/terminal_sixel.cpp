// Pictures as sixel images: the framebuffer area-averaged to the pixels it
// covers, the first picture whole, then images of the cells that changed.
#include "pc/hosts/terminal_sixel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pc::terminal {

namespace {

// Sixel images set with the cursor beside them, not below, so that one
// ending on a low row does not scroll the screen.
constexpr const char* SIXEL_BESIDE = "\033[?8452h";
constexpr const char* SIXEL_BELOW = "\033[?8452l";

}  // namespace

std::string sixel_image(const std::vector<uint32_t>& picture, int stride, int x0, int y0, int width,
                        int height) {
    if (width <= 0 || height <= 0 || stride <= 0) return "";
    // One colour register for each colour of the part.
    std::vector<uint32_t> colours;
    for (int y = y0; y < y0 + height; ++y)
        colours.insert(colours.end(), picture.begin() + static_cast<ptrdiff_t>(y) * stride + x0,
                       picture.begin() + static_cast<ptrdiff_t>(y) * stride + x0 + width);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    auto register_of = [&](uint32_t c) {
        return static_cast<int>(std::lower_bound(colours.begin(), colours.end(), c) -
                                colours.begin());
    };
    // Raster attributes give square pixels and the size; colours 0-100 %.
    std::string out =
        std::string("\033P0;1;0q\"1;1;") + std::to_string(width) + ";" + std::to_string(height);
    auto percent = [](uint32_t v) { return std::to_string((v * 100 + 127) / 255); };
    for (size_t c = 0; c < colours.size(); ++c)
        out += std::string("#") + std::to_string(c) + ";2;" + percent(colours[c] >> 16) + ";" +
               percent((colours[c] >> 8) & 255) + ";" + percent(colours[c] & 255);
    const int n = static_cast<int>(colours.size());
    std::vector<int> slot(n, -1);  // register -> its line in this band
    std::vector<int> used;         // registers of this band, in order of first use
    std::vector<uint8_t> bits;
    std::vector<int> reg(static_cast<size_t>(width) * 6);
    for (int band = 0; band < height; band += 6) {
        for (int r : used) slot[r] = -1;
        used.clear();
        const int lines = std::min(6, height - band);
        for (int k = 0; k < lines; ++k) {
            const uint32_t* row = picture.data() + static_cast<size_t>(y0 + band + k) * stride + x0;
            uint32_t last = ~0u;
            int last_reg = 0;
            for (int x = 0; x < width; ++x) {
                if (row[x] != last) {
                    last = row[x];
                    last_reg = register_of(last);
                }
                reg[static_cast<size_t>(k) * width + x] = last_reg;
                if (slot[last_reg] < 0) {
                    slot[last_reg] = static_cast<int>(used.size());
                    used.push_back(last_reg);
                }
            }
        }
        bits.assign(used.size() * width, 0);
        for (int k = 0; k < lines; ++k)
            for (int x = 0; x < width; ++x)
                bits[static_cast<size_t>(slot[reg[static_cast<size_t>(k) * width + x]]) * width +
                     x] |= static_cast<uint8_t>(1 << k);
        for (size_t u = 0; u < used.size(); ++u) {
            if (u) out += '$';
            out += '#';
            out += std::to_string(used[u]);
            const uint8_t* line = bits.data() + u * width;
            int end = width;
            while (end > 0 && line[end - 1] == 0) --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && line[x + run] == line[x]) ++run;
                char sixel = static_cast<char>(63 + line[x]);
                if (run > 3)
                    out += '!' + std::to_string(run) + sixel;
                else
                    out.append(static_cast<size_t>(run), sixel);
                x += run;
            }
        }
        if (band + 6 < height) out += '-';
    }
    out += "\033\\";
    return out;
}

std::string SixelPictures::whole_image() const {
    std::string out = move_to_cell(place_.top, place_.left);
    out += SIXEL_BESIDE;
    out += sixel_image(shown_, place_.fit.width, 0, 0, place_.fit.width, place_.fit.height);
    out += SIXEL_BELOW;
    return out;
}

std::string SixelPictures::whole(const gfx::GraphicsState& g, const PictureArea& area) {
    if (!g.info) return "";
    const PicturePlace place = place_picture(*g.info, area);
    if (place.fit.width <= 0) return "";
    place_ = place;
    valid_ = true;
    shown_ = picture_pixels(g, place.fit.width, place.fit.height);
    return whole_image();
}

std::string SixelPictures::changed(const gfx::GraphicsState& g, const PictureArea& area) {
    if (!g.info) return "";
    const PicturePlace place = place_picture(*g.info, area);
    if (place.fit.width <= 0) return "";
    if (!valid_ || !(place == place_)) return whole(g, area);
    const PictureFit& fit = place.fit;
    const int cell_width = place.cell_width, cell_height = place.cell_height;
    // The cells whose pixels differ from what was sent.
    std::vector<uint32_t> picture = picture_pixels(g, fit.width, fit.height);
    std::vector<uint8_t> changed(static_cast<size_t>(fit.cols) * fit.rows, 0);
    for (int y = 0; y < fit.height; ++y) {
        const uint32_t* now = picture.data() + static_cast<size_t>(y) * fit.width;
        const uint32_t* was = shown_.data() + static_cast<size_t>(y) * fit.width;
        if (std::equal(now, now + fit.width, was)) continue;
        for (int x = 0; x < fit.width; ++x)
            if (now[x] != was[x])
                changed[static_cast<size_t>(y / cell_height) * fit.cols + x / cell_width] = 1;
    }
    shown_ = std::move(picture);

    std::vector<CellRect> rects = damage_rects(changed, fit.cols, fit.rows);
    long long area_cells = 0;
    for (const CellRect& r : rects) area_cells += 1LL * r.cols * r.rows;
    // Most of the picture changed: one picture costs less than many.
    if (2 * area_cells > 1LL * fit.cols * fit.rows) return whole_image();

    std::string out;
    for (const CellRect& r : rects) {
        out += move_to_cell(place_.top + r.row, place_.left + r.col);
        const int x = r.col * cell_width, y = r.row * cell_height;
        const int w = std::min(r.cols * cell_width, fit.width - x);
        const int h = std::min(r.rows * cell_height, fit.height - y);
        out += sixel_image(shown_, fit.width, x, y, w, h);
    }
    if (!out.empty()) out = SIXEL_BESIDE + out + SIXEL_BELOW;
    return out;
}

}  // namespace pc::terminal
