// Pictures through the kitty graphics protocol.  Contract: the framebuffer,
// area-averaged to the pixels it covers and padded to whole cells, as one
// PNG image shown pixel for pixel, then PNG images of the changed cells placed over it, each
// later one above the earlier; the cursor stays where it is.  After too many
// parts the whole picture is sent again and the parts deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/hosts/terminal_picture.h"

namespace pc::terminal {

// Kitty graphics commands that show a PNG picture from the cursor, the
// cursor staying where it is: over cols x rows cells, or pixel for pixel when
// they are 0; as image `id` at z-index z.  kitty_delete removes all of ours.
std::string kitty_image(const std::vector<uint8_t>& png, int cols, int rows, int id = 1, int z = 0);
// A kitty graphics command that paints a PNG into image `id` itself, its
// top-left corner on the image's pixel (x, y), blended over what is there
// (transparent pixels leave it), as kitty does for the frames of its
// animations.
std::string kitty_frame_edit(const std::vector<uint8_t>& png, int x, int y, int id = 1);
extern const char* const kitty_delete;
// More pictures over the whole one than this, and the whole is sent again:
// the terminal keeps every one until it is covered or deleted.
inline constexpr int MAX_KITTY_PARTS = 64;

class KittyPictures : public CellPictures {
public:
    // Whether the terminal paints into an image it shows (kitty itself
    // does): pictures that come on their own then change the whole picture
    // in place instead of piling up images over it.
    void set_edits(bool edits) { edits_ = edits; }

private:
    std::string edit(const std::vector<uint32_t>& pixels, int stride,
                     const CellRect& cells) override;
    // A PNG of the cells `cells` of a picture `stride` pixels wide.
    std::vector<uint8_t> png_of_cells(const std::vector<uint32_t>& pixels, int stride,
                                      const CellRect& cells) const;
    bool edits_ = false;
    std::string image(const std::vector<uint32_t>& pixels, int stride, const CellRect& cells,
                      int layer) override;
    // A whole picture deletes the images sent before.
    std::string before_whole() const override { return kitty_delete; }
    int max_layers() const override { return MAX_KITTY_PARTS; }
    // Transparent pixels show the images under them.
    bool keeps_unpainted() const override { return true; }
};

}  // namespace pc::terminal
