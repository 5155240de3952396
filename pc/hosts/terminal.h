// The host that shows the machine in a Linux terminal and reads its keys and
// mouse.  Contract: it takes the terminal (raw mode, the alternate screen,
// mouse reports) for as long as it lives and gives it back as it was found on
// every way out, signals and crashes included, and while a child program
// runs; it waits for input, resizes and signals in one place
// (wait_for_input), and shows the page or the graphics picture after each
// wait.  What it shows is made by the pieces of the other headers, which do
// no I/O and are tested without a terminal:
//   terminal_colour.h    colour depths, the palette, SGR parameters
//   terminal_frame.h     the text page as frames, the terminal's charset
//   terminal_input.h     decoding input into keys, mouse events and answers
//   terminal_graphics.h  the graphics presenter: protocol, cell size, budget
//   terminal_picture.h   the protocols' interface and their shared steps
//   terminal_sixel.h, terminal_kitty.h, terminal_art.h   the protocols
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/hosts/terminal_art.h"
#include "pc/hosts/terminal_colour.h"
#include "pc/hosts/terminal_frame.h"
#include "pc/hosts/terminal_graphics.h"
#include "pc/hosts/terminal_input.h"
#include "pc/hosts/terminal_kitty.h"
#include "pc/hosts/terminal_picture.h"
#include "pc/hosts/terminal_sixel.h"
#include "pc/pc.h"

namespace pc::terminal {

// What terminfo says of the terminal on standard output.  Where it says
// nothing the strings keep the xterm sequences every emulator knows.
struct TerminalTraits {
    int colours = 8;
    bool rgb = false;    // the RGB or Tc flag: direct colour
    bool mouse = false;  // reports the mouse as xterm does
    // It can place the cursor (terminfo cup; TERM=dumb never can).  Without
    // that no full-screen program can be shown on it.
    bool cursor_addressing = true;
    // Its cursor moves and attributes are ANSI's, as the frame writer sends
    // them (vt52's are not).
    bool ansi = true;
    // terminfo's XT: a terminal of xterm's kind, which parses xterm's queries.
    bool xterm_kind = false;
    std::string enter_screen = "\033[?1049h", leave_screen = "\033[?1049l";
    // The line-drawing set: acsc maps VT100 names to the terminal's own
    // characters, smacs and rmacs switch it on and off, enacs makes it ready.
    std::string acsc, enter_acs, exit_acs, enable_acs;
    std::string hide_cursor = "\033[?25l", show_cursor = "\033[?25h";
};
TerminalTraits query_terminfo(int fd);

class TerminalHost : public Host {
public:
    // Takes the terminal (raw mode, alternate screen, mouse reports).  Throws
    // std::runtime_error when standard input is not a terminal.
    TerminalHost();
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    void wait_for_input(int timeout_ms) override;
    Date date() override;
    TimeOfDay time_of_day() override;
    bool can_show_colour() override { return depth_ != ColourDepth::MONO; }
    bool has_mouse() override { return mouse_; }
    bool can_show_mode(int mode) override;
    void present() override;

    // Gives the terminal back (cooked mode, normal screen, cursor shown, no
    // mouse reports) while a child program runs; resume() takes it again and
    // redraws everything.
    void suspend() override;
    void resume() override;
    // Gives the terminal back for good, as it was found.  Safe to repeat.
    void restore();

private:
    void take_terminal();
    void check_signals();
    void draw();
    // True when input came or a signal woke the wait, false on the timeout.
    bool read_input(int timeout_ms);
    void deliver(const std::vector<InputEvent>& events);
    // Keys typed while the size notice hides the page.
    void hold_key(const InputEvent& key);
    // Hands them to the keyboard once the page is shown; true if there were any.
    bool release_held_keys();
    // The page rows the terminal shows: 25, or 24 on a terminal one row short.
    int shown_rows() const { return rows_ < ROWS ? rows_ : ROWS; }
    // Graphics modes: the start-up queries and their answers, and the
    // presenter's pictures.
    void send_queries(const TerminalTraits& traits);
    void settle_protocol();
    void draw_graphics();
    // How long until a changed picture may be drawn; -1 when none waits.
    int graphics_due_ms();
    void forget_screen();
    void write_out(const std::string& bytes);
    // What restore() and the signal handlers send to give the terminal back.
    void set_leave_sequence(const std::string& leave);

    ColourDepth depth_ = ColourDepth::ANSI8;
    TerminalCharset charset_;
    bool mouse_ = false;
    bool engaged_ = false;
    bool finished_ = false;
    // Waits that came straight back with nothing shown or read (see
    // wait_for_input), and when the last one ended.
    static constexpr int IDLE_WAIT_MAX_MS = 250;
    static constexpr long long IDLE_RETURN_MS = 2;
    int idle_waits_ = 0;
    long long last_wait_end_ms_ = 0;
    uint64_t idle_picture_ = 0;  // the graphics generation when the last wait ended
    int rows_ = ROWS, cols_ = COLS;
    bool notice_shown_ = false;
    static constexpr size_t HELD_KEYS_MAX = 32;
    std::vector<InputEvent> held_keys_;
    FrameWriter writer_;
    MouseTracker tracker_;
    std::string pending_;  // input bytes of a sequence not yet complete
    std::string hide_cursor_;
    std::string leave_;  // what restores the terminal, without images

    bool answers_due_ = false;  // queries sent, device attributes not yet back
    long long queries_sent_ms_ = 0;
    bool cell_answer_due_ = false;  // our cell-size query awaits its answer
    GraphicsPresenter presenter_;
};

}  // namespace pc::terminal
