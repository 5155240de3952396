// Graphics modes in the terminal.  Contract: the presenter decides how a
// graphics mode is shown (from what the terminal says of itself: sixel, the
// kitty graphics protocol, or character art), at what cell size and on which
// cells, and when: it turns the framebuffer and the clock into the bytes
// that show it, within the line's byte budget.  It writes only through the
// sink it is given and reads the time only from its clock, so it runs
// headless with a fake clock.
//
// When a picture may be sent: a changed picture at most every
// PICTURE_INTERVAL_MS; a picture that comes on its own after another such
// (a figure moving, a clock) carries at most OWN_PICTURE_BYTES (the rest of
// the change follows in the next ones), and the next waits until the line
// has taken it at OWN_BYTES_PER_SECOND; and any picture only while
// the bytes sent recently stay within PICTURE_BURST_BYTES plus
// PICTURE_BYTES_PER_SECOND for the time since, save the first after a key
// or click, which only waits for the interval.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "pc/graphics.h"
#include "pc/hosts/terminal_art.h"
#include "pc/hosts/terminal_colour.h"
#include "pc/hosts/terminal_kitty.h"
#include "pc/hosts/terminal_picture.h"
#include "pc/hosts/terminal_sixel.h"

namespace pc::terminal {

// How a graphics mode is shown: as character art (anywhere), or pixel for
// pixel as a sixel image or through the kitty graphics protocol.
enum class GraphicsProtocol { ART, SIXEL, KITTY };

// What the terminal says of itself: its environment, then its answers.
struct GraphicsHints {
    std::string term;             // $TERM
    bool xterm_kind = false;      // terminfo's XT: a terminal of xterm's kind
    bool kitty_window = false;    // $KITTY_WINDOW_ID is set
    bool multiplexer = false;     // inside tmux or screen, which pass no images on
    bool kitty_answered = false;  // a kitty graphics query came back OK
    bool sixel_listed = false;    // the device attributes list 4, sixel graphics
    // The terminal paints the pixels a sixel image leaves unset with its own
    // background, whatever the image asks: mlterm ($MLTERM, TERM mlterm*)
    // does.  Elsewhere a changed part of a sixel picture sends only the
    // pixels that changed.
    bool fills_sixel_gaps = false;
};
GraphicsProtocol choose_protocol(const GraphicsHints& hints);
// Whether the terminal is kitty itself, by its environment: $TERM
// xterm-kitty or $KITTY_WINDOW_ID.
bool is_kitty_itself(const GraphicsHints& hints);

// Whether a cell size a terminal reports, in pixels, is one a terminal can
// have (4 to 64 wide, 6 to 128 high).  Anything else is ignored, so a stray
// or hostile answer can neither stall nor overflow the picture sizes.
bool plausible_cell_size(long long width, long long height);

// What the host asks the terminal at start-up: a kitty graphics query, the
// cell size in pixels and, last, the primary device attributes, which every
// terminal that parses them answers, so their reply says that the others
// have come or won't.  Only terminals known to parse them are asked: those
// of xterm's kind (TERM xterm*, kitty*, foot*, mlterm*, or terminfo's XT)
// all three; tmux and screen, which take an APC string for the window's
// title, all but the kitty query; any other (vt100, the Linux console, an
// unknown TERM or none), which may show them as text, none ("").
std::string terminal_queries(const GraphicsHints& hints);

// A changed picture is drawn at most this often, so a program that draws
// while it polls the keyboard does not flood the terminal with pictures.
inline constexpr int PICTURE_INTERVAL_MS = 40;
// A picture that came on its own while a shrunk picture is shown goes in
// coarse colours (CellPictures::set_terms), and one of a moving figure
// may leave cells for later; once no other has followed for this long, the
// exact picture is sent.
inline constexpr int PICTURE_SETTLE_MS = 150;
// And no faster than the terminal's line can sensibly take them: pictures
// may come in a burst of this many bytes, then at this rate, so that
// nothing a program draws floods a remote terminal.
inline constexpr long long PICTURE_BURST_BYTES = 16 * 1024;
inline constexpr long long PICTURE_BYTES_PER_SECOND = 25 * 1000;
// A figure that changes more than the line can take is shown in pictures
// this large, this many bytes a second: seven or more pictures a second,
// each changed part as it is when it goes, well within the rate above.
inline constexpr long long OWN_PICTURE_BYTES = 2500;
inline constexpr long long OWN_BYTES_PER_SECOND = 20 * 1000;

class GraphicsPresenter {
public:
    using Clock = std::function<long long()>;  // milliseconds, monotonic
    using Sink = std::function<void(const std::string&)>;
    GraphicsPresenter(Clock clock, Sink sink);

    // How the terminal shows colour, hides its cursor (terminfo civis) and
    // which symbols it has for character art.
    void set_depth(ColourDepth depth);
    void set_hide_cursor(std::string hide) { hide_cursor_ = std::move(hide); }
    void set_symbols(ArtSymbols symbols);
    const GraphicsHints& hints() const { return hints_; }
    // New hints; where they change the protocol, the next picture is drawn
    // again the new way.
    void set_hints(const GraphicsHints& hints);
    GraphicsProtocol protocol() const { return protocol_; }
    // A cell size in pixels from the terminal; kept only when plausible.
    void take_cell_size(long long width, long long height);
    // Whether a mode shows well on a terminal of rows x cols cells.
    bool can_show_mode(int mode, int rows, int cols) const;

    // A key or a click came: the next picture answers it.
    void input() { input_since_picture_ = true; }
    // How long until a changed picture may be drawn; -1 when none waits.
    int due_ms(const gfx::GraphicsState& g) const;
    // Whether present() would draw now.
    bool wants(const gfx::GraphicsState& g, int rows, int cols) const;
    // Shows the framebuffer on a terminal of rows x cols cells, where it
    // changed and its time has come; false where nothing was drawn.
    bool present(const gfx::GraphicsState& g, int rows, int cols);
    // Takes the picture away (a text mode follows).
    void leave();
    // The terminal no longer shows the picture: the next is drawn whole.
    void forget();
    bool shown() const { return shown_; }
    // Kitty pictures were sent: they must be deleted on the way out.
    bool kitty_used() const { return kitty_used_; }

private:
    // The cell size to draw pictures with, and the cells they may cover.
    int cell_width() const;
    int cell_height() const;
    PictureArea area(int rows, int cols) const;
    PictureEncoder& encoder();
    // When a changed picture may be drawn (on the clock).
    long long next_picture_ms() const;
    // When the exact picture may follow a coarse one (on the clock).
    long long settle_ms() const;
    // Whether the terminal shows a picture of this mode in this size, to
    // which changes can be drawn.
    bool is_same_picture(const gfx::GraphicsState& g, int rows, int cols) const;

    Clock clock_;
    Sink sink_;
    ColourDepth depth_ = ColourDepth::ANSI8;
    std::string hide_cursor_ = "\033[?25l";
    GraphicsHints hints_;
    GraphicsProtocol protocol_ = GraphicsProtocol::ART;
    int cell_width_ = 0, cell_height_ = 0;  // pixels; 0 while unknown
    ArtPictures art_;
    SixelPictures sixel_;
    KittyPictures kitty_;
    bool shown_ = false;
    bool kitty_used_ = false;
    int shown_mode_ = 0;
    uint64_t shown_generation_ = 0;
    int shown_rows_ = 0, shown_cols_ = 0;
    long long shown_ms_ = 0;
    long long picture_debt_ = 0;        // bytes of pictures the line has not yet taken
    bool input_since_picture_ = false;  // the next picture answers the user
    long long own_bytes_ = 0;           // the bytes of the last picture, where it was budgeted
    bool own_before_ = false;           // the last picture came on its own
    bool rounded_shown_ = false;        // the picture shown is in coarse colours
};

}  // namespace pc::terminal
