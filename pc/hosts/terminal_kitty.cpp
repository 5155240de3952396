// Pictures through the kitty graphics protocol: the framebuffer as a PNG
// image, then PNG images of the cells that changed, placed over it.
#include "pc/hosts/terminal_kitty.h"

#include <algorithm>
#include <cstddef>

#include "pc/png.h"

namespace pc::terminal {

namespace {

std::string base64(const uint8_t* data, size_t size) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t v = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < size) v |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < size) v |= data[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < size ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < size ? digits[v & 63] : '=';
    }
    return out;
}

// More pictures over the whole one than this, and the whole is sent again:
// the terminal keeps every one until it is covered or deleted.
constexpr int MAX_KITTY_PARTS = 64;

}  // namespace

const char* const kitty_delete = "\033_Ga=d,d=A,q=2\033\\";

std::string kitty_image(const std::vector<uint8_t>& png, int cols, int rows, int id, int z) {
    std::string data = base64(png.data(), png.size());
    constexpr size_t CHUNK = 4096;
    std::string out;
    size_t at = 0;
    do {
        size_t n = std::min(CHUNK, data.size() - at);
        bool more = at + n < data.size();
        out += "\033_G";
        if (at == 0) {
            out += std::string("a=T,f=100,t=d,i=") + std::to_string(id);
            if (cols > 0 && rows > 0)
                out += std::string(",c=") + std::to_string(cols) + ",r=" + std::to_string(rows);
            if (z) out += std::string(",z=") + std::to_string(z);
            out += ",C=1,q=2,";
        }
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, n);
        out += "\033\\";
        at += n;
    } while (at < data.size());
    return out;
}

std::string KittyPictures::whole_image() {
    next_id_ = 2;
    // Pixel for pixel where it fits, else the terminal scales it into the
    // cells it must fill.
    const PictureFit& fit = place_.fit;
    return kitty_delete + move_to_cell(place_.top, place_.left) +
           kitty_image(gfx::png_data(), fit.scaled ? fit.cols : 0, fit.scaled ? fit.rows : 0);
}

std::string KittyPictures::whole(const gfx::GraphicsState& g, const PictureArea& area) {
    if (!g.info) return "";
    const PicturePlace place = place_picture(*g.info, area);
    if (place.fit.width <= 0) return "";
    place_ = place;
    valid_ = true;
    shown_pixels_ = g.pixels;
    return whole_image();
}

std::string KittyPictures::changed(const gfx::GraphicsState& g, const PictureArea& area) {
    if (!g.info) return "";
    const gfx::ModeInfo& info = *g.info;
    const PicturePlace place = place_picture(info, area);
    if (place.fit.width <= 0) return "";
    if (!valid_ || !(place == place_)) return whole(g, area);
    const PictureFit& fit = place.fit;
    const int cell_width = place.cell_width, cell_height = place.cell_height;
    // The cell a framebuffer pixel is shown in, and the first pixel of a
    // cell; pixel for pixel a cell is a cell's pixels, else the terminal
    // spreads the picture evenly over its cells.
    auto col_of = [&](int x) {
        return fit.scaled ? static_cast<int>(1LL * x * fit.cols / info.width) : x / cell_width;
    };
    auto row_of = [&](int y) {
        return fit.scaled ? static_cast<int>(1LL * y * fit.rows / info.height) : y / cell_height;
    };
    auto first_x = [&](int col) {
        return fit.scaled ? static_cast<int>((1LL * col * info.width + fit.cols - 1) / fit.cols)
                          : std::min(col * cell_width, info.width);
    };
    auto first_y = [&](int row) {
        return fit.scaled ? static_cast<int>((1LL * row * info.height + fit.rows - 1) / fit.rows)
                          : std::min(row * cell_height, info.height);
    };
    // The cells whose pixels differ from what was sent.
    std::vector<uint8_t> changed(static_cast<size_t>(fit.cols) * fit.rows, 0);
    for (int y = 0; y < info.height; ++y) {
        const uint8_t* now = g.pixels.data() + static_cast<size_t>(y) * info.width;
        const uint8_t* was = shown_pixels_.data() + static_cast<size_t>(y) * info.width;
        if (std::equal(now, now + info.width, was)) continue;
        const size_t row = static_cast<size_t>(row_of(y));
        for (int x = 0; x < info.width; ++x)
            if (now[x] != was[x]) changed[row * fit.cols + static_cast<size_t>(col_of(x))] = 1;
    }
    shown_pixels_ = g.pixels;

    std::vector<CellRect> rects = damage_rects(changed, fit.cols, fit.rows);
    long long area_cells = 0;
    for (const CellRect& r : rects) area_cells += 1LL * r.cols * r.rows;
    // Most of the picture changed, or the terminal holds many parts already:
    // one picture costs less than many.
    if (2 * area_cells > 1LL * fit.cols * fit.rows ||
        next_id_ - 2 + static_cast<int>(rects.size()) > MAX_KITTY_PARTS)
        return whole_image();

    std::string out;
    for (const CellRect& r : rects) {
        out += move_to_cell(place_.top + r.row, place_.left + r.col);
        // The framebuffer pixels the cells show.
        const int x0 = first_x(r.col), x1 = first_x(r.col + r.cols);
        const int y0 = first_y(r.row), y1 = first_y(r.row + r.rows);
        // Later pictures lie over earlier ones.
        const int id = next_id_++;
        out += kitty_image(gfx::png_data(x0, y0, x1 - x0, y1 - y0), fit.scaled ? r.cols : 0,
                           fit.scaled ? r.rows : 0, id, id);
    }
    return out;
}

}  // namespace pc::terminal
