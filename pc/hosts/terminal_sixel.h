// Pictures as sixel images.  Contract: the framebuffer, area-averaged to the
// pixels it covers and padded to whole cells, as one sixel image, then as images of the changed
// cells placed over it; every image leaves the cursor beside it, so that none scrolls the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/hosts/terminal_picture.h"

namespace pc::terminal {

// A sixel image of the part (x, y, width, height) of a picture `stride`
// pixels wide, every pixel painted with its own colour but UNCHANGED_PIXEL,
// which the terminal keeps; where the part has more than 256 colours, the
// rarer take the nearest of the 256 commonest.
std::string sixel_image(const std::vector<uint32_t>& picture, int stride, int x, int y, int width,
                        int height);

class SixelPictures : public CellPictures {
public:
    // Whether the terminal keeps what lies under the pixels an image leaves
    // unset, as the format says; where it does, a changed part paints only
    // the pixels that changed.
    bool keeps_gaps() const { return keeps_gaps_; }
    void set_keeps_gaps(bool keeps) { keeps_gaps_ = keeps; }

private:
    std::string image(const std::vector<uint32_t>& pixels, int stride, const CellRect& cells,
                      int layer) override;
    std::string around(const std::string& images) const override;
    bool keeps_unpainted() const override { return keeps_gaps_; }
    // Each blend a colour register on every band line it is on: the fewer
    // blends the fewer lines.
    BlendLevels blend_levels() const override { return BlendLevels::EIGHT; }
    bool keeps_gaps_ = true;
};

}  // namespace pc::terminal
