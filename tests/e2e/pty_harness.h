// Drives a real program in a pseudo-terminal and reads its screen back
// through libvterm, the way a person at an xterm would see it.  Every wait is
// bounded, and the program is killed when the harness goes, so a test can
// never hang on it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
Rgb rgb(uint32_t hex);  // 0xRRGGBB
std::ostream& operator<<(std::ostream& out, Rgb c);

struct ScreenCell {
    std::string text;                  // UTF-8 of the cell; " " when nothing was written there
    Rgb fg, bg;                        // as shown, reverse video already applied
    int fg_index = -1, bg_index = -1;  // palette index when one was chosen
    bool blink = false;
    bool bold = false;
    bool reverse = false;
};

struct Cursor {
    int row = 0, col = 0;
    bool visible = true;
};

struct ExitStatus {
    bool exited = false;  // returned or called exit: code is valid
    int code = -1;
    int signal = 0;  // killed by this signal
    bool core_dumped = false;
    // What a shell would show in $?.
    int shell_code() const { return exited ? code : 128 + signal; }
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& s);

// clang-format off
enum class Key {
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    Backspace, Enter, Tab, Escape,
};
// clang-format on

enum class Button { Left = 0, Middle = 1, Right = 2 };

struct Options {
    std::string program;            // path of the executable
    std::vector<std::string> args;  // argv[1..]
    int rows = 25, cols = 80;
    std::string term = "xterm-256color";
    // NAME=value entries over a small clean environment (PATH, HOME,
    // LC_ALL=C.UTF-8, TERM); "NAME" or "NAME=" alone removes NAME.
    std::vector<std::string> env;
    std::string cwd;  // empty: the test's own
    // What the terminal answers to the primary device attributes query;
    // empty: libvterm's own VT100 answer.  "\033[?62;4c" claims sixel graphics.
    std::string device_attributes;
    // A cell's size in pixels, as the pty reports it (0: unknown).
    int cell_width = 0, cell_height = 0;
    // What the terminal answers to the cell-size query (CSI 16 t), e.g.
    // "\033[6;16;8t"; empty: no answer, as libvterm gives none.
    std::string cell_size_answer;
};

class PtyProgram {
public:
    explicit PtyProgram(const Options& options);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    pid_t pid() const { return pid_; }

    // Typing.  Keys are sent as an xterm sends them, following the cursor-key
    // mode the program has set.
    void type(std::string_view bytes);
    void press(Key key) { type(key_bytes(key)); }
    void press_alt(char c);   // Esc prefix, as xterm with metaSendsEscape
    void press_ctrl(char c);  // the control code of a letter
    std::string key_bytes(Key key) const;

    // The mouse, reported only as a real terminal would under the modes the
    // program enabled (9, 1000, 1002, 1003; SGR 1006 or the X10 byte form).
    // Rows and columns are 0-based terminal cells.  Each returns whether a
    // report was sent.
    bool mouse_press(int row, int col, Button button = Button::Left);
    bool mouse_release(int row, int col, Button button = Button::Left);
    bool click(int row, int col, Button button = Button::Left);
    bool mouse_move(int row, int col);
    bool mouse_reporting() const;

    // Reads what the program writes for up to timeout; true when bytes came.
    bool pump(milliseconds timeout);
    // Pumps until done() holds; false on timeout.
    bool wait_until(const std::function<bool()>& done, milliseconds timeout = milliseconds(3000));
    bool wait_for_text(std::string_view utf8, milliseconds timeout = milliseconds(3000));
    // Pumps until nothing has come for quiet (at most limit in all).
    void settle(milliseconds quiet, milliseconds limit = milliseconds(2000));

    // The screen as libvterm holds it.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    ScreenCell cell(int row, int col) const;
    std::string row_text(int row) const;  // every column, UTF-8
    std::string screen_text() const;      // rows joined by '\n'
    // The rows that hold something, numbered and trimmed, for failure messages.
    std::string screen_dump() const;
    Cursor cursor() const;
    bool alt_screen() const { return alt_screen_; }
    // DEC private modes as the program last set them (CSI ? n h / l).
    bool dec_mode(int mode) const;

    // Every byte the program wrote.
    const std::string& output() const { return output_; }

    // TIOCSWINSZ on the pty; the kernel then sends SIGWINCH to the program.
    void resize(int rows, int cols);
    void send_signal(int sig);

    bool running();
    // Waits for the program to end; its output is read to the last byte.
    std::optional<ExitStatus> wait_exit(milliseconds timeout = milliseconds(3000));
    // The pty's modes now, or as the program left them once it has ended.
    termios tty_modes() const;
    termios initial_modes() const { return initial_modes_; }

private:
    void feed(const char* bytes, size_t n);
    void track_modes(char byte);
    void set_dec_mode(int mode, bool on);
    void write_all(std::string_view bytes, bool may_read);
    bool read_available();
    void check_exit();
    void finish();
    bool send_mouse(int code, int row, int col, bool release);

    friend struct VtermCallbacks;

    pid_t pid_ = -1;
    int master_ = -1;
    int slave_ = -1;
    int pidfd_ = -1;
    bool eof_ = false;
    std::optional<ExitStatus> status_;
    termios initial_modes_{};
    termios final_modes_{};
    int rows_, cols_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursor_visible_ = true;
    bool alt_screen_ = false;
    std::string output_;
    // Private-mode sequences in the output, across reads.
    std::string seq_;
    enum { GROUND, ESC, CSI } seq_state_ = GROUND;
    std::map<int, bool> dec_modes_;
    int mouse_mode_ = 0;  // the reporting mode in force: 9, 1000, 1002, 1003 or 0
    int held_button_ = -1;
    std::string answers_;
    std::string device_attributes_;
    std::string cell_size_answer_;
};

// The colours of xterm's palette, which the emulated terminal shows.
Rgb xterm_palette(int index);

// UTF-8 of one code point.
std::string utf8(uint32_t code_point);

// Milliseconds since t, for timing checks.
double elapsed_ms(Clock::time_point t);

}  // namespace e2e
