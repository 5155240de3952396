// The steps the pixel protocols share: where a picture goes, which cells of
// it changed, and the framebuffer area-averaged to the pixels it covers.
#include "pc/hosts/terminal_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

namespace pc::terminal {

std::vector<CellRect> damage_rects(const std::vector<uint8_t>& changed, int cols, int rows) {
    // Changed cells of a row with a short gap between them go in one span,
    // as a gap costs less than starting another picture; spans of the rows
    // below that have the same columns join them.
    constexpr int GAP = 3;
    std::vector<CellRect> done, open;
    for (int r = 0; r < rows; ++r) {
        std::vector<CellRect> spans;
        for (int c = 0; c < cols; ++c) {
            if (!changed[static_cast<size_t>(r) * cols + c]) continue;
            if (!spans.empty() && c - (spans.back().col + spans.back().cols) <= GAP)
                spans.back().cols = c + 1 - spans.back().col;
            else
                spans.push_back(CellRect{c, r, 1, 1});
        }
        std::vector<CellRect> next;
        for (CellRect& span : spans) {
            auto same = std::find_if(open.begin(), open.end(), [&](const CellRect& o) {
                return o.col == span.col && o.cols == span.cols;
            });
            if (same != open.end()) {
                CellRect grown = *same;
                ++grown.rows;
                open.erase(same);
                next.push_back(grown);
            } else {
                next.push_back(span);
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

PictureFit fit_picture(int width, int height, int cell_width, int cell_height, int cols, int rows) {
    PictureFit f;
    if (width <= 0 || height <= 0 || cell_width <= 0 || cell_height <= 0 || cols <= 0 || rows <= 0)
        return f;
    const long long area_w = 1LL * cols * cell_width, area_h = 1LL * rows * cell_height;
    long long w = width, h = height;
    if (w > area_w || h > area_h) {
        // The side that runs out first decides the scale.
        if (area_w * height <= area_h * width) {
            w = area_w;
            h = std::max(1LL, area_w * height / width);
        } else {
            h = area_h;
            w = std::max(1LL, area_h * width / height);
        }
        f.scaled = true;
    }
    f.width = static_cast<int>(w);
    f.height = static_cast<int>(h);
    f.cols = static_cast<int>((w + cell_width - 1) / cell_width);
    f.rows = static_cast<int>((h + cell_height - 1) / cell_height);
    return f;
}

namespace {

// How much of source pixel i (of n) falls in picture pixel j (of m), in
// units of 1/m of a source pixel: the picture pixel covers source
// [j * n / m, (j + 1) * n / m).
struct Weights {
    std::vector<int> first;            // first source pixel of each picture pixel
    std::vector<std::vector<int>> of;  // the weights from first on
};

Weights area_weights(int n, int m) {
    Weights w;
    w.first.resize(m);
    w.of.resize(m);
    for (int j = 0; j < m; ++j) {
        long long lo = 1LL * j * n, hi = 1LL * (j + 1) * n;  // in 1/m source pixels
        int i0 = static_cast<int>(lo / m);
        w.first[j] = i0;
        for (int i = i0; 1LL * i * m < hi && i < n; ++i) {
            long long a = std::max(lo, 1LL * i * m), b = std::min(hi, 1LL * (i + 1) * m);
            w.of[j].push_back(static_cast<int>(b - a));
        }
    }
    return w;
}

uint32_t pack(gfx::Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

}  // namespace

std::vector<uint32_t> picture_pixels(const gfx::GraphicsState& g, int width, int height,
                                     BlendLevels levels) {
    if (!g.info || width <= 0 || height <= 0) return {};
    const gfx::ModeInfo& info = *g.info;
    const auto& palette = gfx::default_palette(info.mode);
    const int mask = info.colours - 1;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    if (width == info.width && height == info.height) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = pack(palette[g.pixels[i] & mask]);
        return out;
    }
    const Weights wx = area_weights(info.width, width), wy = area_weights(info.height, height);
    // Rows first: each picture row is the weighted sum of the source rows it
    // covers, channel by channel; then the columns of that sum.
    std::vector<double> row(static_cast<size_t>(info.width) * 3);
    std::vector<double> sums(out.size() * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0.0);
        for (size_t k = 0; k < wy.of[y].size(); ++k) {
            const int sy = wy.first[y] + static_cast<int>(k);
            const double weight = wy.of[y][k];
            const uint8_t* src = g.pixels.data() + static_cast<size_t>(sy) * info.width;
            for (int x = 0; x < info.width; ++x) {
                const gfx::Rgb& c = palette[src[x] & mask];
                row[3 * x] += weight * c.r;
                row[3 * x + 1] += weight * c.g;
                row[3 * x + 2] += weight * c.b;
            }
        }
        for (int x = 0; x < width; ++x) {
            double r = 0, gr = 0, b = 0;
            for (size_t k = 0; k < wx.of[x].size(); ++k) {
                const size_t sx = static_cast<size_t>(wx.first[x]) + k;
                const double weight = wx.of[x][k];
                r += weight * row[3 * sx];
                gr += weight * row[3 * sx + 1];
                b += weight * row[3 * sx + 2];
            }
            double* s = &sums[3 * (static_cast<size_t>(y) * width + x)];
            s[0] = r;
            s[1] = gr;
            s[2] = b;
        }
    }
    // Every picture pixel's weights add up to the source pixels it covers.
    // Each pixel is rounded on its own, so a change stays where it is.
    const double total = 1.0 * info.width * info.height;
    static constexpr std::array<int, 8> eight = {0, 21, 43, 85, 128, 170, 213, 255};
    auto level = [levels](double c) {
        if (levels == BlendLevels::SEVENTEENTHS) return static_cast<int>(std::lround(c / 17)) * 17;
        auto above = std::lower_bound(eight.begin(), eight.end(), c);
        if (above == eight.end()) return 255;
        if (above == eight.begin() || *above - c <= c - *(above - 1)) return *above;
        return *(above - 1);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t v = 0;
        for (int k = 0; k < 3; ++k)
            v = (v << 8) |
                static_cast<uint32_t>(std::clamp(level(sums[3 * i + k] / total), 0, 255));
        out[i] = v;
    }
    return out;
}

PicturePlace place_picture(const gfx::ModeInfo& info, const PictureArea& area) {
    PicturePlace p;
    p.mode = info.mode;
    p.cell_width = area.cell_width;
    p.cell_height = area.cell_height;
    p.fit = fit_picture(info.width, info.height, area.cell_width, area.cell_height, area.cols,
                        area.rows);
    p.top = area.top + (area.rows - p.fit.rows) / 2;
    p.left = area.left + (area.cols - p.fit.cols) / 2;
    return p;
}

CellPicture cell_picture(const gfx::GraphicsState& g, const PicturePlace& place,
                         BlendLevels levels) {
    CellPicture p;
    if (!g.info || place.fit.width <= 0) return p;
    const PictureFit& fit = place.fit;
    p.width = fit.cols * place.cell_width;
    p.height = fit.rows * place.cell_height;
    const std::vector<uint32_t> picture = picture_pixels(g, fit.width, fit.height, levels);
    p.pixels.assign(static_cast<size_t>(p.width) * p.height,
                    pack(gfx::default_palette(g.info->mode)[0]));
    for (int y = 0; y < fit.height; ++y)
        std::copy_n(picture.begin() + static_cast<ptrdiff_t>(y) * fit.width, fit.width,
                    p.pixels.begin() + static_cast<ptrdiff_t>(y) * p.width);
    return p;
}

std::string CellPictures::image_at(const std::vector<uint32_t>& pixels, const CellRect& cells,
                                   int layer) {
    return move_to_cell(place_.top + cells.row, place_.left + cells.col) +
           image(pixels, shown_.width, cells, layer);
}

std::string CellPictures::whole_image(const CellPicture& picture) {
    return around(before_whole() +
                  image_at(picture.pixels, CellRect{0, 0, place_.fit.cols, place_.fit.rows}, 0));
}

std::string CellPictures::whole(const gfx::GraphicsState& g, const PictureArea& area) {
    if (!g.info) return "";
    const PicturePlace place = place_picture(*g.info, area);
    if (place.fit.width <= 0) return "";
    place_ = place;
    valid_ = true;
    shown_ = cell_picture(g, place, blend_levels());
    exact_ = shown_;
    rounded_ = false;
    layers_ = 0;
    unit_cost_ = 0;
    return whole_image(shown_);
}

CellPictures::Encoded CellPictures::encode(const CellPicture& send,
                                           const std::vector<uint8_t>& changed,
                                           const std::vector<uint32_t>& only) {
    const int cols = place_.fit.cols, rows = place_.fit.rows;
    std::vector<CellRect> rects = damage_rects(changed, cols, rows);
    if (rects.empty()) return {"", layers_};
    long long area_cells = 0;
    CellRect box = rects.front();
    for (const CellRect& r : rects) {
        area_cells += 1LL * r.cols * r.rows;
        const int right = std::max(box.col + box.cols, r.col + r.cols);
        const int bottom = std::max(box.row + box.rows, r.row + r.rows);
        box.col = std::min(box.col, r.col);
        box.row = std::min(box.row, r.row);
        box.cols = right - box.col;
        box.rows = bottom - box.row;
    }
    // A picture on its own over nothing but the whole one may paint the
    // changed pixels into it where the terminal can: no image is added.
    if (terms_.on_its_own && layers_ == 0) {
        std::string in_place = edit(only, send.width, box);
        if (!in_place.empty()) return {in_place, 0};
    }
    // Each way that the terminal can take, and the shortest of them sent.
    Encoded best{"", layers_};
    if (layers_ + static_cast<long long>(rects.size()) <= max_layers()) {
        int layer = layers_;
        std::string parts;
        for (const CellRect& r : rects) parts += image_at(send.pixels, r, ++layer);
        best = {around(parts), layer};
    }
    if (layers_ + 1 <= max_layers() && (keeps_unpainted() || rects.size() > 1)) {
        std::string delta = around(image_at(only, box, layers_ + 1));
        if (best.bytes.empty() || delta.size() < best.bytes.size()) best = {delta, layers_ + 1};
    }
    // Where most of the picture changed, the whole of it may cost less.
    if (best.bytes.empty() || 2 * area_cells > 1LL * cols * rows) {
        std::string whole = whole_image(send);
        if (best.bytes.empty() || whole.size() <= best.bytes.size()) best = {whole, 0};
    }
    return best;
}

void CellPictures::copy_cells(const std::vector<uint8_t>& cells, const std::vector<uint32_t>& from,
                              std::vector<uint32_t>* to) const {
    const int cols = place_.fit.cols, width = place_.fit.cols * place_.cell_width;
    for (size_t y = 0; y * width < from.size(); ++y) {
        const size_t row = y / static_cast<size_t>(place_.cell_height) * cols;
        for (int c = 0; c < cols; ++c) {
            if (!cells[row + c]) continue;
            const auto at =
                static_cast<ptrdiff_t>(y * width + static_cast<size_t>(c) * place_.cell_width);
            std::copy_n(from.begin() + at, place_.cell_width, to->begin() + at);
        }
    }
}

std::string CellPictures::changed(const gfx::GraphicsState& g, const PictureArea& area) {
    if (!g.info) return "";
    const PicturePlace place = place_picture(*g.info, area);
    if (place.fit.width <= 0) return "";
    if (!valid_ || !(place == place_)) return whole(g, area);
    const int cols = place.fit.cols, rows = place.fit.rows;
    const int cell_width = place.cell_width, cell_height = place.cell_height;
    const CellPicture now = cell_picture(g, place, blend_levels());
    // What the terminal is to show: the picture, or in coarse colours where
    // it changed.
    CellPicture want = now;
    if (terms_.coarse) {
        // Only the cells that changed go coarse, whole (their sixel bands
        // then have the fewest colours); the rest stays as it was sent.
        std::vector<uint8_t> touched(static_cast<size_t>(cols) * rows, 0);
        for (int y = 0; y < now.height; ++y)
            for (int x = 0; x < now.width; ++x) {
                const size_t i = static_cast<size_t>(y) * now.width + x;
                if (now.pixels[i] != exact_.pixels[i])
                    touched[static_cast<size_t>(y / cell_height) * cols + x / cell_width] = 1;
            }
        for (size_t i = 0; i < want.pixels.size(); ++i) {
            uint32_t& p = want.pixels[i];
            const int x = static_cast<int>(i % want.width), y = static_cast<int>(i / want.width);
            if (!touched[static_cast<size_t>(y / cell_height) * cols + x / cell_width]) {
                p = shown_.pixels[i];
                continue;
            }
            uint32_t coarse = 0;
            for (int shift = 0; shift < 24; shift += 8)
                coarse |= (((p >> shift & 0xFF) + 42) / 85 * 85) << shift;
            p = coarse;
        }
    }
    // The cells whose pixels differ from what was sent, those pixels alone
    // (the others UNCHANGED_PIXEL), and how many of them each cell has.
    // A terminal that paints what an image leaves with its own background
    // gets the changed cells' pixels, changed or not.
    const size_t cells = static_cast<size_t>(cols) * rows;
    std::vector<uint8_t> changed(cells, 0);
    std::vector<uint32_t> only(keeps_unpainted()
                                   ? std::vector<uint32_t>(want.pixels.size(), UNCHANGED_PIXEL)
                                   : want.pixels);
    std::vector<long long> cell_pixels(cells, 0);
    for (int y = 0; y < want.height; ++y) {
        const size_t at = static_cast<size_t>(y) * want.width;
        const uint32_t* is = want.pixels.data() + at;
        const uint32_t* was = shown_.pixels.data() + at;
        if (std::equal(is, is + want.width, was)) continue;
        const size_t row = static_cast<size_t>(y / cell_height) * cols;
        for (int x = 0; x < want.width; ++x)
            if (is[x] != was[x]) {
                changed[row + x / cell_width] = 1;
                ++cell_pixels[row + x / cell_width];
                only[at + x] = is[x];
            }
    }
    // What a change costs a unit (a pixel where only changed pixels are
    // sent, a cell where all of a changed cell is): as the last budgeted
    // picture found it, where that says this one is far over the budget,
    // else as this one's own bytes say.
    auto weight = [&](size_t c) { return keeps_unpainted() ? cell_pixels[c] : 1LL; };
    long long units = 0;
    for (size_t c = 0; c < cells; ++c)
        if (changed[c]) units += weight(c);
    const bool far_over =
        terms_.budget > 0 && unit_cost_ > 0 &&
        unit_cost_ * static_cast<double>(units) > 2.0 * static_cast<double>(terms_.budget);
    Encoded out;
    if (!far_over) out = encode(want, changed, only);
    std::vector<uint8_t> sent = changed;
    if (far_over ||
        (terms_.budget > 0 && static_cast<long long>(out.bytes.size()) > terms_.budget)) {
        // More than a picture on its own may carry: the changed cells from
        // where the last such picture stopped, row by row, as many as the
        // budget holds at that cost; the rest keep what was sent and go in
        // a later picture, as they then are.
        std::vector<size_t> order;
        for (size_t k = 0; k < cells; ++k)
            if (const size_t c = (next_cell_ + k) % cells; changed[c]) order.push_back(c);
        const double per_unit =
            far_over ? unit_cost_
                     : static_cast<double>(out.bytes.size()) / static_cast<double>(units);
        size_t take = 0;
        for (double cost = 0; take < order.size(); ++take) {
            cost += per_unit * static_cast<double>(weight(order[take]));
            if (take > 0 && cost > static_cast<double>(terms_.budget)) break;
        }
        // Fewer where the estimate was short.
        for (int attempt = 0;; ++attempt) {
            std::fill(sent.begin(), sent.end(), 0);
            for (size_t k = 0; k < take; ++k) sent[order[k]] = 1;
            CellPicture send = shown_;
            std::vector<uint32_t> send_only =
                keeps_unpainted() ? std::vector<uint32_t>(only.size(), UNCHANGED_PIXEL)
                                  : shown_.pixels;
            copy_cells(sent, want.pixels, &send.pixels);
            copy_cells(sent, only, &send_only);
            out = encode(send, sent, send_only);
            long long sent_units = 0;
            for (size_t k = 0; k < take; ++k) sent_units += weight(order[k]);
            unit_cost_ = static_cast<double>(out.bytes.size()) / static_cast<double>(sent_units);
            if (static_cast<long long>(out.bytes.size()) <= terms_.budget * 5 / 4 || take == 1 ||
                attempt == 3) {
                next_cell_ = (order[take - 1] + 1) % cells;
                want = std::move(send);
                break;
            }
            take =
                std::max<size_t>(1, take * static_cast<size_t>(terms_.budget) / out.bytes.size());
        }
    }
    // What the terminal now shows, and the picture as it was where it was
    // sent (coarse cells stand for it until the exact picture follows).
    copy_cells(sent, now.pixels, &exact_.pixels);
    shown_ = std::move(want);
    rounded_ = shown_.pixels != now.pixels;
    layers_ = out.layers;
    return std::move(out.bytes);
}

std::string move_to_cell(int row, int col) {
    return std::string("\033[") + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace pc::terminal
