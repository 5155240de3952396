// A graphics mode's framebuffer on the terminal, one protocol at a time.
// Contract: an encoder turns the framebuffer into the bytes that show it on
// an area of the terminal's cells.  It remembers what it sent, so that after
// the first picture it can send only the part that changed; it never writes
// to the terminal itself, and forgets what it sent when told the terminal no
// longer shows it.  The steps shared by the protocols are declared here too.
// No I/O: testable without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "pc/png.h"

namespace pc::terminal {

// Where a picture goes: the terminal's cells rows top .. top + rows - 1 and
// columns left .. left + cols - 1, 0-based, each cell_width x cell_height
// pixels.
struct PictureArea {
    int top = 0, left = 0, rows = 0, cols = 0;
    int cell_width = 0, cell_height = 0;
    bool operator==(const PictureArea&) const = default;
};

// One protocol's pictures (sixel, kitty, character art).
class PictureEncoder {
public:
    virtual ~PictureEncoder() = default;
    // Bytes that show the whole framebuffer on the area, whatever was sent.
    virtual std::string whole(const gfx::GraphicsState& g, const PictureArea& area) = 0;
    // Bytes that bring what was sent up to the framebuffer: only the part
    // that changed, or the whole picture where nothing was sent, the area
    // moved, or a whole picture costs less; nothing where nothing changed.
    virtual std::string changed(const gfx::GraphicsState& g, const PictureArea& area) = 0;
    // The terminal shows none of what was sent: the next picture is whole.
    virtual void forget() = 0;
};

// A rectangle of cells, 0-based: columns col .. col + cols - 1, rows row ..
// row + rows - 1.
struct CellRect {
    int col = 0, row = 0, cols = 0, rows = 0;
    bool operator==(const CellRect&) const = default;
};

// The changed cells of a cols x rows grid (changed[row * cols + col] != 0)
// as a few rectangles that cover them all, so an update sends little more
// than what changed.
std::vector<CellRect> damage_rects(const std::vector<uint8_t>& changed, int cols, int rows);

// How a picture of width x height pixels is shown on a terminal area of
// cols x rows cells of cell_width x cell_height pixels: pixel for pixel where
// it fits, else scaled down to fit, keeping its shape.  Never larger than
// the area, never a pixel row or column dropped.
struct PictureFit {
    int width = 0, height = 0;  // pixels shown
    int cols = 0, rows = 0;     // cells they cover (the last ones maybe in part)
    bool scaled = false;
    bool operator==(const PictureFit&) const = default;
};
PictureFit fit_picture(int width, int height, int cell_width, int cell_height, int cols, int rows);

// Where a mode's picture lies on an area: fitted into it and centred there.
struct PicturePlace {
    int mode = 0, cell_width = 0, cell_height = 0;
    int top = 0, left = 0;  // the picture's top-left cell
    PictureFit fit;
    bool operator==(const PicturePlace&) const = default;
};
PicturePlace place_picture(const gfx::ModeInfo& info, const PictureArea& area);

// How the channels of a shrunk picture's blends are rounded: to multiples
// of 17, or to the eight levels 0, 21, 43, 85, 128, 170, 213, 255, whose
// far fewer blends cost far less as sixel bands' colours.  Both keep the
// PC's own colours (multiples of 0x55) exact, and both keep every inked
// pixel of the framebuffer showing down to a scale s of 0.71: the picture
// pixel that takes most of it takes at least s^2 / 4 of it, which of the
// least PC colour (0x55) is then more than half the first level.
enum class BlendLevels { SEVENTEENTHS, EIGHT };

// The framebuffer at width x height pixels, each the average of the
// framebuffer pixels its area covers, as 0xRRGGBB, each channel rounded to
// the nearest of the levels.
std::vector<uint32_t> picture_pixels(const gfx::GraphicsState& g, int width, int height,
                                     BlendLevels levels = BlendLevels::SEVENTEENTHS);

// A picture as the cells it covers show it: the framebuffer area-averaged to
// the pixels of its fit, padded with the screen's background colour to the
// edges of those cells, so that no pixel of them is left to the terminal.
struct CellPicture {
    int width = 0, height = 0;     // fit.cols x cell_width, fit.rows x cell_height
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};
CellPicture cell_picture(const gfx::GraphicsState& g, const PicturePlace& place,
                         BlendLevels levels = BlendLevels::SEVENTEENTHS);

// A pixel an image leaves as the terminal shows it (no colour is this).
inline constexpr uint32_t UNCHANGED_PIXEL = gfx::TRANSPARENT_PIXEL;

// The pixel protocols' pictures: the whole cell picture first; then, of the
// pixels that differ from what was sent, the cheapest of: images of the
// rectangles of cells they lie in; one image of their bounding cells (in
// which, where the terminal keeps what an image leaves, only they are
// painted); the whole picture again.
class CellPictures : public PictureEncoder {
public:
    std::string whole(const gfx::GraphicsState& g, const PictureArea& area) override;
    std::string changed(const gfx::GraphicsState& g, const PictureArea& area) override;
    void forget() override { valid_ = false; }
    // How the next change may be sent.  One that came on its own (a figure
    // moving), not for a key, may be painted into the whole picture where
    // the terminal can; in coarse colours, only the cells that changed
    // (each channel 0, 0x55, 0xAA or 0xFF: the PC's own colours stay exact,
    // the blends of a shrunk picture take the nearest of them), which cost
    // far fewer sixel bands' colours and compress better; and within a
    // budget of bytes (0: any): where it would cost more, some cells go now
    // and the rest in the next pictures, as they are by then.
    struct ChangeTerms {
        bool on_its_own = false;
        bool coarse = false;
        long long budget = 0;
    };
    void set_terms(const ChangeTerms& terms) { terms_ = terms; }
    // Whether what was sent last differs from the picture, by that rounding
    // or by rows still to come: the exact picture is still to be sent.
    bool rounded() const { return rounded_; }

protected:
    // The bytes of an image of the cells `cells` of a picture (`pixels`,
    // `stride` wide, UNCHANGED_PIXEL where the terminal keeps its own), the
    // cursor already on its first cell; `layer` 0 is a whole picture, then
    // each image since counts up.
    virtual std::string image(const std::vector<uint32_t>& pixels, int stride,
                              const CellRect& cells, int layer) = 0;
    // Bytes that paint `pixels` (UNCHANGED_PIXEL where the picture stays as
    // it is) over the cells `cells` of the whole picture itself, adding no
    // image; "" where the terminal cannot.
    virtual std::string edit(const std::vector<uint32_t>& /*pixels*/, int /*stride*/,
                             const CellRect& /*cells*/) {
        return "";
    }
    // What goes before a whole picture, and around each picture's images.
    virtual std::string before_whole() const { return ""; }
    virtual std::string around(const std::string& images) const { return images; }
    // How a shrunk picture's blends are rounded for this protocol.
    virtual BlendLevels blend_levels() const { return BlendLevels::SEVENTEENTHS; }
    // Whether the terminal keeps what is under an image's UNCHANGED_PIXELs
    // (else it shows its own background there, and none are sent).
    virtual bool keeps_unpainted() const { return false; }
    // How many images the terminal may be left holding over a whole one.
    virtual int max_layers() const { return 1 << 30; }
    const PicturePlace& place() const { return place_; }

private:
    // Bytes that bring the terminal from shown_ to `send`, whose changed
    // cells are `changed` and changed pixels `only`; the layers then shown.
    struct Encoded {
        std::string bytes;
        int layers = 0;
    };
    Encoded encode(const CellPicture& send, const std::vector<uint8_t>& changed,
                   const std::vector<uint32_t>& only);
    std::string whole_image(const CellPicture& picture);
    // Copies the pixels of the cells marked in `cells` (one a cell of the
    // picture) from one picture's pixels to another's.
    void copy_cells(const std::vector<uint8_t>& cells, const std::vector<uint32_t>& from,
                    std::vector<uint32_t>* to) const;
    std::string image_at(const std::vector<uint32_t>& pixels, const CellRect& cells, int layer);
    bool valid_ = false;
    PicturePlace place_;
    CellPicture shown_;  // the picture as sent
    CellPicture exact_;  // the picture as it was then, where shown_ is coarse
    int layers_ = 0;     // images sent over the last whole one
    ChangeTerms terms_;
    bool rounded_ = false;
    size_t next_cell_ = 0;  // the cell the next budgeted picture starts from
    double unit_cost_ = 0;  // bytes a changed unit cost in the last budgeted picture
};

// CSI sequence that puts the cursor on a cell, 0-based.
std::string move_to_cell(int row, int col);

}  // namespace pc::terminal
