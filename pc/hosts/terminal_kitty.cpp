// Pictures through the kitty graphics protocol: the framebuffer as a PNG
// image of the cells it covers, then PNG images of the cells that changed, placed over it.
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
    // Pixel for pixel, always: a terminal that scaled it would sample, and
    // lose whole rows and columns of the lettering.
    return kitty_delete + move_to_cell(place_.top, place_.left) +
           kitty_image(
               gfx::png_of_pixels(shown_.pixels, shown_.width, 0, 0, shown_.width, shown_.height),
               0, 0);
}

std::string KittyPictures::parts(const std::vector<CellRect>& rects) {
    // The terminal keeps every picture until it is covered or deleted.
    if (next_id_ - 2 + static_cast<int>(rects.size()) > MAX_KITTY_PARTS) return whole_image();
    std::string out;
    for (const CellRect& r : rects) {
        out += move_to_cell(place_.top + r.row, place_.left + r.col);
        // Later pictures lie over earlier ones.
        const int id = next_id_++;
        out +=
            kitty_image(gfx::png_of_pixels(shown_.pixels, shown_.width, r.col * place_.cell_width,
                                           r.row * place_.cell_height, r.cols * place_.cell_width,
                                           r.rows * place_.cell_height),
                        0, 0, id, id);
    }
    return out;
}

}  // namespace pc::terminal
