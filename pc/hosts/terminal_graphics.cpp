// Graphics modes in the terminal: which protocol, at what cell size, and
// when a picture may be sent.  The pictures themselves are the protocols'
// (terminal_sixel.cpp, terminal_kitty.cpp, terminal_art.cpp).
#include "pc/hosts/terminal_graphics.h"

#include <algorithm>
#include <utility>

#include "pc/hosts/terminal_frame.h"
#include "pc/pc.h"

namespace pc::terminal {

namespace {

// A cell's size when the terminal does not tell it.
constexpr int DEFAULT_CELL_WIDTH = 8, DEFAULT_CELL_HEIGHT = 16;

}  // namespace

std::string terminal_queries(const GraphicsHints& h) {
    const std::string size_and_attributes = "\033[16t\033[c";
    if (h.multiplexer) return size_and_attributes;
    bool xterm_kind = h.xterm_kind;
    for (const char* family : {"xterm", "kitty", "foot", "mlterm"})
        xterm_kind = xterm_kind || h.term.rfind(family, 0) == 0;
    if (!xterm_kind) return "";
    return "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\" + size_and_attributes;
}

GraphicsProtocol choose_protocol(const GraphicsHints& h) {
    if (h.kitty_answered) return GraphicsProtocol::KITTY;
    if (h.sixel_listed) return GraphicsProtocol::SIXEL;
    // A multiplexer answers for itself and keeps the outer terminal's
    // environment, which then says nothing of what shows our output.
    if (h.multiplexer) return GraphicsProtocol::ART;
    if (is_kitty_itself(h)) return GraphicsProtocol::KITTY;
    // Terminals that always have sixel graphics.
    for (const char* name : {"foot", "mlterm", "yaft"})
        if (h.term.rfind(name, 0) == 0) return GraphicsProtocol::SIXEL;
    return GraphicsProtocol::ART;
}

bool is_kitty_itself(const GraphicsHints& h) { return h.term == "xterm-kitty" || h.kitty_window; }

bool plausible_cell_size(long long width, long long height) {
    return width >= 4 && width <= 64 && height >= 6 && height <= 128;
}

GraphicsPresenter::GraphicsPresenter(Clock clock, Sink sink)
    : clock_(std::move(clock)), sink_(std::move(sink)) {}

void GraphicsPresenter::set_depth(ColourDepth depth) {
    depth_ = depth;
    art_.set_depth(depth);
}

void GraphicsPresenter::set_symbols(ArtSymbols symbols) { art_.set_symbols(symbols); }

void GraphicsPresenter::set_hints(const GraphicsHints& hints) {
    hints_ = hints;
    if (sixel_.keeps_gaps() == hints.fills_sixel_gaps) {
        // What was sent may rest on pixels the terminal did not keep.
        sixel_.set_keeps_gaps(!hints.fills_sixel_gaps);
        shown_ = false;
    }
    kitty_.set_edits(is_kitty_itself(hints));
    GraphicsProtocol protocol = choose_protocol(hints_);
    if (protocol != protocol_) {
        // A late answer: the picture is drawn again the new way.
        protocol_ = protocol;
        shown_ = false;
    }
}

void GraphicsPresenter::take_cell_size(long long width, long long height) {
    if (!plausible_cell_size(width, height)) return;
    if (width != cell_width_ || height != cell_height_) shown_ = false;
    cell_width_ = static_cast<int>(width);
    cell_height_ = static_cast<int>(height);
}

int GraphicsPresenter::cell_width() const {
    return cell_width_ > 0 ? cell_width_ : DEFAULT_CELL_WIDTH;
}

int GraphicsPresenter::cell_height() const {
    return cell_height_ > 0 ? cell_height_ : DEFAULT_CELL_HEIGHT;
}

PictureArea GraphicsPresenter::area(int rows, int cols) const {
    // A sixel picture down to the last line makes the terminal scroll where
    // it cannot leave the cursor beside it: that line stays free.
    const int picture_rows = protocol_ == GraphicsProtocol::SIXEL ? rows - 1 : rows;
    return PictureArea{0, 0, picture_rows, cols, cell_width(), cell_height()};
}

PictureEncoder& GraphicsPresenter::encoder() {
    switch (protocol_) {
    case GraphicsProtocol::SIXEL: return sixel_;
    case GraphicsProtocol::KITTY: return kitty_;
    case GraphicsProtocol::ART: break;
    }
    return art_;
}

bool GraphicsPresenter::can_show_mode(int mode, int rows, int cols) const {
    // Drawn as character art, a mode with more text rows than the terminal
    // has would pile its lines onto each other; programs then take the next
    // mode they know, as on a lesser adapter.
    const gfx::ModeInfo* info = gfx::mode_info(mode);
    if (!info) return true;
    // A mode of 25 rows on a terminal one row short shows 24 of them, as the
    // text page does (art_view).
    if (protocol_ == GraphicsProtocol::ART)
        return info->rows <= rows || (info->rows == ROWS && rows == SHORT_ROWS);
    // So too for pictures: the VGA mode, where the terminal could show it
    // only scaled down, gives way to the EGA mode that it shows pixel for
    // pixel.  Where both must be scaled, the one shrunk less is shown: its
    // lettering is the larger.
    if (mode != gfx::MODE_VGA) return true;
    const gfx::ModeInfo* ega = gfx::mode_info(gfx::MODE_EGA);
    const PictureArea a = area(rows, cols);
    const PictureFit vga_fit =
        fit_picture(info->width, info->height, a.cell_width, a.cell_height, a.cols, a.rows);
    const PictureFit ega_fit =
        fit_picture(ega->width, ega->height, a.cell_width, a.cell_height, a.cols, a.rows);
    if (!vga_fit.scaled) return true;
    if (!ega_fit.scaled) return false;
    return 1LL * vga_fit.width * ega->width >= 1LL * ega_fit.width * info->width;
}

long long GraphicsPresenter::next_picture_ms() const {
    // What a key or click changed is shown at once: the line's budget holds
    // back only pictures that come on their own.
    if (input_since_picture_) return shown_ms_ + PICTURE_INTERVAL_MS;
    const long long over = picture_debt_ - PICTURE_BURST_BYTES;
    return shown_ms_ + std::max({static_cast<long long>(PICTURE_INTERVAL_MS),
                                 own_bytes_ * 1000 / OWN_BYTES_PER_SECOND,
                                 over > 0 ? over * 1000 / PICTURE_BYTES_PER_SECOND : 0});
}

long long GraphicsPresenter::settle_ms() const {
    return std::max(next_picture_ms(), shown_ms_ + PICTURE_SETTLE_MS);
}

int GraphicsPresenter::due_ms(const gfx::GraphicsState& g) const {
    if (!shown_) return -1;
    if (g.generation == shown_generation_)
        return rounded_shown_ ? static_cast<int>(std::max(0LL, settle_ms() - clock_())) : -1;
    return static_cast<int>(std::max(0LL, next_picture_ms() - clock_()));
}

bool GraphicsPresenter::is_same_picture(const gfx::GraphicsState& g, int rows, int cols) const {
    return shown_ && g.info && shown_mode_ == g.info->mode && shown_rows_ == rows &&
           shown_cols_ == cols;
}

bool GraphicsPresenter::wants(const gfx::GraphicsState& g, int rows, int cols) const {
    if (!g.info) return false;
    const bool same_picture = is_same_picture(g, rows, cols);
    if (same_picture && g.generation == shown_generation_)
        return rounded_shown_ && clock_() >= settle_ms();
    if (same_picture && clock_() < next_picture_ms()) return false;
    return true;
}

bool GraphicsPresenter::present(const gfx::GraphicsState& g, int rows, int cols) {
    if (!wants(g, rows, cols)) return false;
    const gfx::ModeInfo& info = *g.info;
    const bool same_picture = is_same_picture(g, rows, cols);
    std::string out;
    if (!same_picture) {
        out += hide_cursor_;
        if (kitty_used_) out += kitty_delete;
        // Black where a picture leaves cells of the page free.
        std::string black = colour_parameters(0, true, depth_);
        out += "\033[0" + (black.empty() ? "" : ";" + black) + "m\033[2J\033[0m";
        art_.forget();
        sixel_.forget();
        kitty_.forget();
    }
    if (protocol_ == GraphicsProtocol::KITTY) kitty_used_ = true;
    const PictureArea where = area(rows, cols);
    // What comes on its own is likely to be followed soon: coarse where
    // shrunk, and where it follows another such picture (a figure moving),
    // within their budget.  What answers the user, what a screen drew
    // after that, and the picture once things are quiet go whole and exact.
    const bool own = same_picture && g.generation != shown_generation_ && !input_since_picture_;
    const bool budgeted = own && own_before_;
    const bool coarse = own && place_picture(info, where).fit.scaled;
    const CellPictures::ChangeTerms terms{own, coarse, budgeted ? OWN_PICTURE_BYTES : 0};
    sixel_.set_terms(terms);
    kitty_.set_terms(terms);
    out += same_picture ? encoder().changed(g, where) : encoder().whole(g, where);
    rounded_shown_ = (protocol_ == GraphicsProtocol::SIXEL && sixel_.rounded()) ||
                     (protocol_ == GraphicsProtocol::KITTY && kitty_.rounded());
    sink_(out);
    shown_ = true;
    shown_mode_ = info.mode;
    shown_generation_ = g.generation;
    shown_rows_ = rows;
    shown_cols_ = cols;
    const long long now = clock_();
    // What the bytes cost of the line, after what it has regained since the
    // last picture.
    picture_debt_ =
        std::max(0LL, picture_debt_ - (now - shown_ms_) * PICTURE_BYTES_PER_SECOND / 1000);
    picture_debt_ += static_cast<long long>(out.size());
    own_bytes_ = budgeted ? static_cast<long long>(out.size()) : 0;
    own_before_ = own;
    shown_ms_ = now;
    input_since_picture_ = false;
    return true;
}

void GraphicsPresenter::leave() {
    std::string out;
    if (kitty_used_) out += kitty_delete;
    out += "\033[0m\033[2J";
    sink_(out);
    shown_ = false;
}

void GraphicsPresenter::forget() {
    art_.forget();
    shown_ = false;
}

}  // namespace pc::terminal
