// Pictures as sixel images: the framebuffer area-averaged to the pixels it
// covers, the first picture whole, then images of the cells that changed.
#include "pc/hosts/terminal_sixel.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <queue>
#include <utility>

namespace pc::terminal {

namespace {

// Sixel images set with the cursor beside them, not below, so that one
// ending on a low row does not scroll the screen.
constexpr const char* SIXEL_BESIDE = "\033[?8452h";
constexpr const char* SIXEL_BELOW = "\033[?8452l";
// The colour registers a terminal has for one image, at the least.
constexpr size_t SIXEL_REGISTERS = 256;

// The bytes of a run of one sixel: the sixel repeated, or "!" and a count.
int run_bytes(int run) {
    return run <= 3 ? run : run < 10 ? 3 : run < 100 ? 4 : run < 1000 ? 5 : 6;
}

// A run of one sixel, repeated where that is shorter.
void append_run(std::string& out, int run, char sixel) {
    if (run > 3)
        out += '!' + std::to_string(run) + sixel;
    else
        out.append(static_cast<size_t>(run), sixel);
}

// The bytes of a line that paints its pixels alone.
int plain_bytes(const uint8_t* line, int width) {
    int end = width;
    while (end > 0 && line[end - 1] == 0) --end;
    int bytes = 0;
    for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end && line[x + run] == line[x]) ++run;
        bytes += run_bytes(run);
        x += run;
    }
    return bytes;
}

// The shortest line of one colour over a band: each column's sixel sets
// every bit of `must` and none outside `may`.  A bit that is in `may` but
// not in `must` is a pixel a later line of the band paints anyway, free to
// set here where that makes longer runs.
class LineCoder {
public:
    // The bytes of the line (its sixels; the colour and "$" not counted).
    int bytes(const uint8_t* must, const uint8_t* may, int width) {
        if (std::equal(must, must + width, may)) return plain_bytes(must, width);
        plan(must, may, width);
        return best_[end_];
    }
    void append(const uint8_t* must, const uint8_t* may, int width, std::string& out) {
        plan(must, may, width);
        ends_.clear();
        for (int y = end_; y > 0; y = from_[y]) ends_.push_back(y);
        int x = 0;
        for (auto it = ends_.rbegin(); it != ends_.rend(); ++it) {
            uint8_t sixel = 0;
            for (int c = x; c < *it; ++c) sixel |= must[c];
            append_run(out, *it - x, static_cast<char>(63 + sixel));
            x = *it;
        }
    }

private:
    void plan(const uint8_t* must, const uint8_t* may, int width) {
        end_ = width;
        while (end_ > 0 && must[end_ - 1] == 0) --end_;
        // reach_[x]: the end of the longest run from x that one sixel can
        // paint, the columns' `must` all in it and it in all their `may`:
        // for no bit may it hold both a column that needs the bit and one
        // that refuses it.
        reach_.resize(static_cast<size_t>(end_) + 1);
        reach_[static_cast<size_t>(end_)] = end_;
        int needs[6], refuses[6];  // the next such column after x
        std::fill(std::begin(needs), std::end(needs), end_);
        std::fill(std::begin(refuses), std::end(refuses), end_);
        for (int x = end_; x-- > 0;) {
            int reach = reach_[static_cast<size_t>(x) + 1];
            const int need = must[x], refuse = ~may[x] & 63;
            if (need | refuse) {
                for (int k = 0; k < 6; ++k) {
                    if (need >> k & 1) reach = std::min(reach, refuses[k]), needs[k] = x;
                    if (refuse >> k & 1) reach = std::min(reach, needs[k]), refuses[k] = x;
                }
            }
            reach_[static_cast<size_t>(x)] = reach;
        }
        // The fewest bytes to each column.  A run need only be tried as long
        // as it can go at each of its byte counts: a shorter one ends where
        // the next run could as well begin later.
        best_.assign(static_cast<size_t>(end_) + 1, 1 << 30);
        from_.resize(static_cast<size_t>(end_) + 1);
        best_[0] = 0;
        for (int x = 0; x < end_; ++x) {
            const int reach = reach_[static_cast<size_t>(x)], here = best_[x];
            auto reach_to = [&](int y, int bytes) {
                if (here + bytes < best_[y]) best_[y] = here + bytes, from_[y] = x;
            };
            reach_to(x + 1, 1);
            if (reach - x < 2) continue;
            reach_to(x + 2, 2);
            const int far = reach - x;
            if (far >= 3) reach_to(x + std::min(far, 9), 3);
            if (far >= 10) reach_to(x + std::min(far, 99), 4);
            if (far >= 100) reach_to(x + std::min(far, 999), 5);
            if (far >= 1000) reach_to(reach, 6);
        }
    }
    int end_ = 0;
    std::vector<int> reach_, best_, from_, ends_;
};

// The order of a band's colours, the first drawn first: each colour chosen
// in turn as the one whose line gains most from those still to come being
// drawn over it.  The commonest colour (the background, mostly) is left to
// the last and then put where the band costs least.
std::vector<int> band_order(const std::vector<uint8_t>& bits, int colours, int width,
                            LineCoder& coder) {
    std::vector<int> order;
    if (colours == 0) return order;
    const auto line = [&](int u) { return bits.data() + static_cast<size_t>(u) * width; };
    std::vector<int> pixels(colours, 0);
    for (int u = 0; u < colours; ++u)
        for (int x = 0; x < width; ++x) pixels[u] += std::popcount(line(u)[x]);
    const int commonest =
        static_cast<int>(std::max_element(pixels.begin(), pixels.end()) - pixels.begin());
    // Pixels of the colours still to be drawn, and of how many of them.
    std::vector<uint8_t> rest(static_cast<size_t>(width), 0);
    std::vector<int> holders(static_cast<size_t>(width) * 6, 0);
    for (int u = 0; u < colours; ++u)
        for (int x = 0; x < width; ++x) {
            rest[x] |= line(u)[x];
            for (int k = 0; k < 6; ++k)
                holders[static_cast<size_t>(x) * 6 + k] += line(u)[x] >> k & 1;
        }
    // Bytes of each colour's line drawn alone, and over what was still to
    // come when last worked out (at step `when`).
    std::vector<int> alone(colours), over(colours), when(colours, 0);
    std::priority_queue<std::pair<int, int>> gains;  // (gain, colour)
    for (int u = 0; u < colours; ++u) {
        if (u == commonest) continue;
        alone[u] = plain_bytes(line(u), width);
        over[u] = coder.bytes(line(u), rest.data(), width);
        gains.emplace(alone[u] - over[u], u);
    }
    // Gains only fall as colours are drawn, so one still ahead once
    // brought up to date is the best.
    std::vector<int> with;  // bytes of order[i], the commonest still to come
    while (!gains.empty()) {
        const int u = gains.top().second;
        gains.pop();
        const int step = static_cast<int>(order.size());
        if (when[u] != step) {
            over[u] = coder.bytes(line(u), rest.data(), width);
            when[u] = step;
            if (!gains.empty() && alone[u] - over[u] < gains.top().first) {
                gains.emplace(alone[u] - over[u], u);
                continue;
            }
        }
        order.push_back(u);
        with.push_back(over[u]);
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 6; ++k)
                if ((line(u)[x] >> k & 1) && --holders[static_cast<size_t>(x) * 6 + k] == 0)
                    rest[x] &= static_cast<uint8_t>(~(1 << k));
    }
    // The commonest colour at each place: the lines before it may draw over
    // it, those after not.
    const int n = static_cast<int>(order.size());
    std::vector<uint8_t> later((static_cast<size_t>(n) + 1) * width, 0);  // row i: order[i..]
    for (int i = n; i-- > 0;)
        for (int x = 0; x < width; ++x)
            later[static_cast<size_t>(i) * width + x] =
                later[static_cast<size_t>(i + 1) * width + x] | line(order[i])[x];
    std::vector<uint8_t> may(static_cast<size_t>(width));
    auto bytes_before = [&](int u, const uint8_t* after) {
        for (int x = 0; x < width; ++x) may[x] = line(u)[x] | after[x];
        return coder.bytes(line(u), may.data(), width);
    };
    // Bytes of order[0..i) with the commonest after them, of order[i..) without.
    std::vector<int> before(n + 1, 0), after(n + 1, 0);
    for (int i = 0; i < n; ++i) before[i + 1] = before[i] + with[i];
    for (int i = n; i-- > 0;)
        after[i] = after[i + 1] +
                   bytes_before(order[i], later.data() + static_cast<size_t>(i + 1) * width);
    int best_place = 0, best_bytes = 1 << 30;
    for (int i = 0; i <= n; ++i) {
        const int bytes = before[i] + after[i] +
                          bytes_before(commonest, later.data() + static_cast<size_t>(i) * width);
        if (bytes < best_bytes) best_bytes = bytes, best_place = i;
    }
    order.insert(order.begin() + best_place, commonest);
    return order;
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
    auto colour_of = [&](uint32_t c) {
        if (!instead.empty()) {
            auto it = std::lower_bound(instead.begin(), instead.end(), std::pair{c, 0u});
            if (it != instead.end() && it->first == c) c = it->second;
        }
        return static_cast<int>(std::lower_bound(colours.begin(), colours.end(), c) -
                                colours.begin());
    };
    const int n = static_cast<int>(colours.size());
    // Each band's lines, (colour, sixels), in the order they are drawn.
    std::vector<std::vector<std::pair<int, std::string>>> bands;
    std::vector<int> slot(n, -1);  // colour -> its line in this band
    std::vector<int> used;         // colours of this band, in order of first use
    std::vector<uint8_t> bits, later, may;
    std::vector<int> pixel(static_cast<size_t>(width) * 6);
    LineCoder coder;
    for (int band = 0; band < height; band += 6) {
        for (int c : used) slot[c] = -1;
        used.clear();
        const int lines = std::min(6, height - band);
        for (int k = 0; k < lines; ++k) {
            const uint32_t* row = picture.data() + static_cast<size_t>(y0 + band + k) * stride + x0;
            uint32_t last = ~0u;
            int last_colour = 0;
            for (int x = 0; x < width; ++x) {
                if (row[x] != last) {
                    last = row[x];
                    last_colour = last == UNCHANGED_PIXEL ? -1 : colour_of(last);
                }
                pixel[static_cast<size_t>(k) * width + x] = last_colour;
                if (last_colour >= 0 && slot[last_colour] < 0) {
                    slot[last_colour] = static_cast<int>(used.size());
                    used.push_back(last_colour);
                }
            }
        }
        bits.assign(used.size() * width, 0);
        for (int k = 0; k < lines; ++k)
            for (int x = 0; x < width; ++x)
                if (const int c = pixel[static_cast<size_t>(k) * width + x]; c >= 0)
                    bits[static_cast<size_t>(slot[c]) * width + x] |= static_cast<uint8_t>(1 << k);
        // Each line may set the pixels of the lines after it, which paint
        // over them; none of those before it, nor any the terminal keeps.
        const std::vector<int> order =
            band_order(bits, static_cast<int>(used.size()), width, coder);
        std::vector<std::pair<int, std::string>>& drawn = bands.emplace_back(order.size());
        later.assign(static_cast<size_t>(width), 0);
        may.resize(static_cast<size_t>(width));
        for (size_t i = order.size(); i-- > 0;) {
            const uint8_t* must = bits.data() + static_cast<size_t>(order[i]) * width;
            for (int x = 0; x < width; ++x) may[x] = must[x] | later[x];
            drawn[i].first = used[order[i]];
            coder.append(must, may.data(), width, drawn[i].second);
            for (int x = 0; x < width; ++x) later[x] |= must[x];
        }
    }
    // Registers numbered by use, so that the colours chosen most often take
    // the fewest digits.  (Defining a register does not choose it.)
    std::vector<int> lines_of(n, 0), by_use(n);
    for (const auto& drawn : bands)
        for (const auto& [c, text] : drawn) ++lines_of[c];
    for (int c = 0; c < n; ++c) by_use[c] = c;
    std::stable_sort(by_use.begin(), by_use.end(),
                     [&](int a, int b) { return lines_of[a] > lines_of[b]; });
    std::vector<int> number(n);
    for (int i = 0; i < n; ++i) number[by_use[i]] = i;
    // Raster attributes give square pixels and the size; colours 0-100 %.
    std::string out =
        std::string("\033P0;1;0q\"1;1;") + std::to_string(width) + ";" + std::to_string(height);
    auto percent = [](uint32_t v) { return std::to_string((v * 100 + 127) / 255); };
    for (int i = 0; i < n; ++i) {
        const uint32_t c = colours[by_use[i]];
        out += "#" + std::to_string(i) + ";2;" + percent(c >> 16) + ";" + percent((c >> 8) & 255) +
               ";" + percent(c & 255);
    }
    for (size_t b = 0; b < bands.size(); ++b) {
        bool first = true;
        for (const auto& [c, text] : bands[b]) {
            if (!first) out += '$';
            first = false;
            out += '#';
            out += std::to_string(number[c]);
            out += text;
        }
        if (b + 1 < bands.size()) out += '-';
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
