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

namespace {

// A kitty graphics command with a PNG, in chunks; `keys` go with the first.
std::string kitty_command(const std::string& keys, const std::vector<uint8_t>& png) {
    std::string data = base64(png.data(), png.size());
    constexpr size_t CHUNK = 4096;
    std::string out;
    size_t at = 0;
    do {
        size_t n = std::min(CHUNK, data.size() - at);
        bool more = at + n < data.size();
        out += "\033_G";
        if (at == 0) out += keys + ",";
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, n);
        out += "\033\\";
        at += n;
    } while (at < data.size());
    return out;
}

}  // namespace

std::vector<uint8_t> KittyPictures::png_of_cells(const std::vector<uint32_t>& pixels, int stride,
                                                 const CellRect& cells) const {
    const int cw = place().cell_width, ch = place().cell_height;
    return gfx::png_of_pixels(pixels, stride, cells.col * cw, cells.row * ch, cells.cols * cw,
                              cells.rows * ch);
}

std::string kitty_image(const std::vector<uint8_t>& png, int cols, int rows, int id, int z) {
    std::string keys = std::string("a=T,f=100,t=d,i=") + std::to_string(id);
    if (cols > 0 && rows > 0)
        keys += std::string(",c=") + std::to_string(cols) + ",r=" + std::to_string(rows);
    if (z) keys += std::string(",z=") + std::to_string(z);
    return kitty_command(keys + ",C=1,q=2", png);
}

std::string kitty_frame_edit(const std::vector<uint8_t>& png, int x, int y, int id) {
    return kitty_command(std::string("a=f,r=1,f=100,i=") + std::to_string(id) +
                             ",x=" + std::to_string(x) + ",y=" + std::to_string(y) + ",q=2",
                         png);
}

std::string KittyPictures::image(const std::vector<uint32_t>& pixels, int stride,
                                 const CellRect& cells, int layer) {
    // Pixel for pixel, always: a terminal that scaled it would sample, and
    // lose whole rows and columns of the lettering.  Later images lie over
    // earlier ones.
    return kitty_image(png_of_cells(pixels, stride, cells), 0, 0, layer + 1, layer ? layer + 1 : 0);
}

std::string KittyPictures::edit(const std::vector<uint32_t>& pixels, int stride,
                                const CellRect& cells) {
    if (!edits_) return "";
    return kitty_frame_edit(png_of_cells(pixels, stride, cells), cells.col * place().cell_width,
                            cells.row * place().cell_height, 1);
}

}  // namespace pc::terminal
