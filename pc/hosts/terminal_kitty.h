// Pictures through the kitty graphics protocol.  Contract: the framebuffer
// as one PNG image, then PNG images of the changed cells placed over it, each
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
extern const char* const kitty_delete;

class KittyPictures : public PictureEncoder {
public:
    std::string whole(const gfx::GraphicsState& g, const PictureArea& area) override;
    std::string changed(const gfx::GraphicsState& g, const PictureArea& area) override;
    void forget() override { valid_ = false; }

private:
    // The whole framebuffer, over the parts sent before.
    std::string whole_image();
    bool valid_ = false;
    PicturePlace place_;
    std::vector<uint8_t> shown_pixels_;  // the framebuffer as sent
    int next_id_ = 2;                    // images over the whole one
};

}  // namespace pc::terminal
