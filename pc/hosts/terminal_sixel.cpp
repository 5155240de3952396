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
// The colour registers a terminal has for one image, at the least.
constexpr size_t SIXEL_REGISTERS = 256;

// A run of one sixel, repeated where that is shorter.
void append_run(std::string& out, int run, char sixel) {
    if (run > 3)
        out += '!' + std::to_string(run) + sixel;
    else
        out.append(static_cast<size_t>(run), sixel);
}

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
    colours.erase(std::lower_bound(colours.begin(), colours.end(), UNCHANGED_PIXEL), colours.end());
    // More colours than the registers: the commonest keep theirs, the others
    // take the nearest of them (instead, sorted by colour).
    std::vector<std::pair<uint32_t, uint32_t>> instead;
    std::vector<std::pair<size_t, uint32_t>> counts;  // (pixels, colour)
    for (size_t i = 0; i < colours.size();) {
        size_t j = i;
        while (j < colours.size() && colours[j] == colours[i]) ++j;
        counts.emplace_back(j - i, colours[i]);
        i = j;
    }
    if (counts.size() > SIXEL_REGISTERS) {
        std::stable_sort(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        colours.clear();
        for (size_t i = 0; i < SIXEL_REGISTERS; ++i) colours.push_back(counts[i].second);
        for (size_t i = SIXEL_REGISTERS; i < counts.size(); ++i) {
            const uint32_t c = counts[i].second;
            uint32_t best = colours[0];
            long best_d = -1;
            for (uint32_t k : colours) {
                const long dr = long(k >> 16) - long(c >> 16),
                           dg = long((k >> 8) & 255) - long((c >> 8) & 255),
                           db = long(k & 255) - long(c & 255);
                const long d = dr * dr + dg * dg + db * db;
                if (best_d < 0 || d < best_d) best_d = d, best = k;
            }
            instead.emplace_back(c, best);
        }
        std::sort(colours.begin(), colours.end());
        std::sort(instead.begin(), instead.end());
    }
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    auto register_of = [&](uint32_t c) {
        if (!instead.empty()) {
            auto it = std::lower_bound(instead.begin(), instead.end(), std::pair{c, 0u});
            if (it != instead.end() && it->first == c) c = it->second;
        }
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
    std::vector<std::string> lines_of_band;
    std::vector<int> reg(static_cast<size_t>(width) * 6);
    for (int band = 0; band < height; band += 6) {
        for (int r : used) slot[r] = -1;
        used.clear();
        const int lines = std::min(6, height - band);
        bool kept = false;  // pixels of the band the terminal keeps
        for (int k = 0; k < lines; ++k) {
            const uint32_t* row = picture.data() + static_cast<size_t>(y0 + band + k) * stride + x0;
            uint32_t last = ~0u;
            int last_reg = 0;
            for (int x = 0; x < width; ++x) {
                if (row[x] != last) {
                    last = row[x];
                    last_reg = last == UNCHANGED_PIXEL ? -1 : register_of(last);
                }
                reg[static_cast<size_t>(k) * width + x] = last_reg;
                if (last_reg < 0) {
                    kept = true;
                } else if (slot[last_reg] < 0) {
                    slot[last_reg] = static_cast<int>(used.size());
                    used.push_back(last_reg);
                }
            }
        }
        bits.assign(used.size() * width, 0);
        for (int k = 0; k < lines; ++k)
            for (int x = 0; x < width; ++x)
                if (const int r = reg[static_cast<size_t>(k) * width + x]; r >= 0)
                    bits[static_cast<size_t>(slot[r]) * width + x] |= static_cast<uint8_t>(1 << k);
        // Each colour's line of the band; where the band is painted whole,
        // the dearest is sent instead as one run over all of it, first, and
        // the others drawn over it.
        lines_of_band.assign(used.size(), std::string());
        size_t dearest = 0;
        for (size_t u = 0; u < used.size(); ++u) {
            std::string& text = lines_of_band[u];
            const uint8_t* line = bits.data() + u * width;
            int end = width;
            while (end > 0 && line[end - 1] == 0) --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && line[x + run] == line[x]) ++run;
                append_run(text, run, static_cast<char>(63 + line[x]));
                x += run;
            }
            if (text.size() > lines_of_band[dearest].size()) dearest = u;
        }
        if (kept) dearest = used.size();
        bool first = true;
        if (dearest < used.size()) {
            out += '#';
            out += std::to_string(used[dearest]);
            append_run(out, width, static_cast<char>(63 + (1 << lines) - 1));
            first = false;
        }
        for (size_t u = 0; u < used.size(); ++u) {
            if (u == dearest) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            out += std::to_string(used[u]);
            out += lines_of_band[u];
        }
        if (band + 6 < height) out += '-';
    }
    out += "\033\\";
    return out;
}

std::string SixelPictures::image(const std::vector<uint32_t>& pixels, int stride,
                                 const CellRect& cells, int) {
    const int cw = place().cell_width, ch = place().cell_height;
    return sixel_image(pixels, stride, cells.col * cw, cells.row * ch, cells.cols * cw,
                       cells.rows * ch);
}

std::string SixelPictures::around(const std::string& images) const {
    return SIXEL_BESIDE + images + SIXEL_BELOW;
}

}  // namespace pc::terminal
