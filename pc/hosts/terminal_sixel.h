// Pictures as sixel images.  Contract: the framebuffer, area-averaged to the
// pixels it covers, as one sixel image, then as images of the changed cells
// placed over it; every image leaves the cursor beside it, so that none
// scrolls the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/hosts/terminal_picture.h"

namespace pc::terminal {

// A sixel image of the part (x, y, width, height) of a picture `stride`
// pixels wide, every pixel painted with its own colour.
std::string sixel_image(const std::vector<uint32_t>& picture, int stride, int x, int y, int width,
                        int height);

class SixelPictures : public PictureEncoder {
public:
    std::string whole(const gfx::GraphicsState& g, const PictureArea& area) override;
    std::string changed(const gfx::GraphicsState& g, const PictureArea& area) override;
    void forget() override { valid_ = false; }

private:
    // The whole picture as shown_ holds it.
    std::string whole_image() const;
    bool valid_ = false;
    PicturePlace place_;
    std::vector<uint32_t> shown_;  // the picture as sent
};

}  // namespace pc::terminal
