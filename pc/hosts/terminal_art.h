// Pictures as character art, for any terminal.  Contract: the framebuffer
// becomes one character a cell in the terminal's colour depth (line drawings
// as braille dots and box lines, filled areas through libchafa), with every
// character the text routines wrote and the graphics fonts' text written as
// characters, so every word stays readable; after the first, only the cells
// whose pixels or text changed are converted and sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "pc/hosts/terminal_colour.h"
#include "pc/hosts/terminal_picture.h"

namespace pc::terminal {

// The terminal rows of character art for a mode: its own text rows where the
// terminal has them, so every text row keeps a row, else 25, or all the
// terminal's rows where it has fewer.
int art_rows(int mode_rows, int terminal_rows);

// The part of a mode's picture that character art shows: pixel rows top to
// top + height - 1 (height 0: the whole picture) on `rows` terminal rows.
struct ArtView {
    int rows = 0;
    int top = 0, height = 0;
    bool operator==(const ArtView&) const = default;
};
// The view of the picture on a terminal of terminal_rows: the whole of it
// on art_rows rows, except where a mode of 25 text rows meets a terminal one
// row short (80 x 24).  There, as for the text page, the art shows the
// bands of the text rows 0-23, or 1-24 while row 24 holds text (the text
// routines' characters other than blanks and box characters, or graphics
// text whose middle lies in its band): every text row keeps a row, and the
// band of the row left out is left out with it.
ArtView art_view(const gfx::GraphicsState& g, int terminal_rows);

// The symbols character art is drawn with: braille dots for lines, blocks
// and box drawing for filled cells; the same without braille (the Linux
// console's fonts have none); or, for a terminal whose locale is not UTF-8,
// only what it can show: ASCII strokes and the straight box lines.
enum class ArtSymbols { BRAILLE, BLOCKS, ASCII };
// The symbols for a terminal of $TERM `term` whose locale is UTF-8 or not.
ArtSymbols art_symbols_for(const std::string& term, bool utf8);

// One cell of character art.  Colours in the depth's own terms: 0xRRGGBB
// for true colour, a palette index otherwise, -1 for the terminal's default.
struct ArtCell {
    char32_t ch = ' ';
    int fg = -1, bg = -1;
    bool operator==(const ArtCell&) const = default;
};

// The framebuffer as rows x cols cells of character art in the terminal's
// colour depth, with every character the text routines wrote in the
// graphics mode at the cell nearest to where it was drawn, and the text of
// the graphics fonts written as characters over it.  Given rows alone, the
// whole picture on them.
std::vector<ArtCell> character_art(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                   ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);
std::vector<ArtCell> character_art(const gfx::GraphicsState& g, int rows, int cols,
                                   ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);
// Just the characters the text routines wrote, and the graphics fonts'
// text, over art already made.
void overlay_text(const gfx::GraphicsState& g, const ArtView& view, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art);
void overlay_text(const gfx::GraphicsState& g, int rows, int cols, ColourDepth depth,
                  std::vector<ArtCell>& art);

// chafa's canvases, kept from one frame to the next.
struct ArtCanvases;

// Character art that converts only the cells whose pixels changed since
// the last picture.
class ArtConverter {
public:
    void invalidate() { valid_ = false; }
    const std::vector<ArtCell>& frame(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                      ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);
    const std::vector<ArtCell>& frame(const gfx::GraphicsState& g, int rows, int cols,
                                      ColourDepth depth, ArtSymbols symbols = ArtSymbols::BRAILLE);

private:
    // The steps of a frame.  The cells whose pixels differ from the last
    // frame's (all of them when whole).
    std::vector<uint8_t> changed_cells(const gfx::GraphicsState& g, const ArtView& view, int cols,
                                       bool whole) const;
    // The pixels of the characters and the graphics fonts' text, which the
    // art leaves out.
    void mask_text(const gfx::GraphicsState& g);
    // The cells of one rectangle that are empty or line drawing; the
    // filled ones are added to `filled` (row * cols + col), for chafa.
    void draw_lines(const gfx::GraphicsState& g, const ArtView& view, int cols,
                    const CellRect& rect, ColourDepth depth, ArtSymbols symbols,
                    std::vector<int>& filled);
    // The filled cells of a frame, through chafa.
    void draw_filled(const gfx::GraphicsState& g, const ArtView& view, int cols, ColourDepth depth,
                     ArtSymbols symbols, const std::vector<int>& filled);

    bool valid_ = false;
    ArtSymbols symbols_ = ArtSymbols::BRAILLE;
    ArtView view_;
    int mode_ = 0, cols_ = 0;
    ColourDepth depth_ = ColourDepth::TRUECOLOUR;
    std::vector<uint8_t> pixels_;  // the framebuffer as converted
    std::vector<uint8_t> mask_;    // 1 where text is: left out of the art
    std::vector<Cell> cells_;
    std::vector<gfx::TextRun> runs_;
    std::vector<ArtCell> base_, art_;  // without and with the text
    std::shared_ptr<ArtCanvases> canvases_;
};

// Character art as the bytes that draw it, sending only cells that changed.
class ArtWriter {
public:
    explicit ArtWriter(ColourDepth depth = ColourDepth::TRUECOLOUR) : depth_(depth) {}
    void set_depth(ColourDepth depth);
    // The next frame clears the terminal and draws every cell.
    void invalidate() { valid_ = false; }
    // Bytes that draw rows x cols cells with the top-left one at terminal
    // cell (top, left), 0-based.
    std::string frame(const std::vector<ArtCell>& art, int rows, int cols, int top, int left);

private:
    ColourDepth depth_;
    std::vector<ArtCell> shown_;
    bool valid_ = false;
    int rows_ = 0, cols_ = 0, top_ = 0, left_ = 0;
};

// Character art as a protocol: the picture on art_view's rows of the area
// and the text page's 80 columns, centred in the area.
class ArtPictures : public PictureEncoder {
public:
    // The depth to draw in and the symbols the terminal can show.
    void set_depth(ColourDepth depth);
    void set_symbols(ArtSymbols symbols) { symbols_ = symbols; }
    std::string whole(const gfx::GraphicsState& g, const PictureArea& area) override;
    std::string changed(const gfx::GraphicsState& g, const PictureArea& area) override;
    void forget() override { writer_.invalidate(); }

private:
    ColourDepth depth_ = ColourDepth::TRUECOLOUR;
    ArtSymbols symbols_ = ArtSymbols::BRAILLE;
    ArtConverter converter_;
    ArtWriter writer_;
};

}  // namespace pc::terminal
