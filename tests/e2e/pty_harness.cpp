/*
 * Runs a program on a pseudo-terminal with libvterm as its terminal, so a test can type, use the
 * mouse and look at the screen. Bytes travel from read_available() to feed(), which logs them,
 * follows the program's mode switches, updates the libvterm screen and sends answers back. Nothing
 * runs in the background: the screen, the modes and the exit status move on when a call such as
 * pump(), wait_until() or type() reads the master side. Key and mouse encoding depends on modes
 * the program has set, so its output must be read before input is sent. Once the child is reaped,
 * finish() takes in the last output.
 */
#include "pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace e2e {

namespace {

// Writes to the pty never wait longer than this: a program that stops reading
// its input fails the test instead of hanging it.
constexpr milliseconds WRITE_LIMIT{3000};
// After the program has ended, its last bytes are normally there at once.
constexpr milliseconds DRAIN_LIMIT{1000};

// Picks the length by range and puts six bits in each continuation byte. U+2588 takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0x16, 0x80 | 0x08, which gives E2 96 88.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Never negative, because poll() takes a negative timeout as "wait for ever"; a deadline already
// past gives 0. The upper clamp keeps the value within an int.
int ms_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// A clean environment, so the program does not pick up the test runner's
// terminal settings (COLORTERM, TMUX, LINES ...).
std::vector<std::string> make_environment(const Options& o) {
    // A variable that is set but empty counts as unset and gets the fallback.
    auto from_parent = [](const char* name, const char* fallback) {
        const char* v = std::getenv(name);
        return std::string(name) + "=" + (v && *v ? v : fallback);
    };
    std::vector<std::string> env = {
        from_parent("PATH", "/usr/local/bin:/usr/bin:/bin"),
        from_parent("HOME", "/tmp"),
        "LC_ALL=C.UTF-8",
        "TERM=" + o.term,
    };
    // "NAME=value" replaces an earlier entry of that name, while "NAME" or "NAME=" just removes
    // it. The comparison includes the '=', so an entry for TERM leaves TERMINFO alone.
    for (const std::string& entry : o.env) {
        auto eq = entry.find('=');
        std::string name = entry.substr(0, eq);
        std::erase_if(env, [&](const std::string& e) {
            return e.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (eq != std::string::npos && eq + 1 < entry.size()) env.push_back(entry);
    }
    return env;
}

// libvterm's own palette is not xterm's (its cube steps by 0x33), so indexed
// colours are looked up here.
Rgb to_rgb(const VTermScreen* screen, VTermColor colour) {
    // The colour is taken by value because the libvterm conversion below rewrites its argument in
    // place.
    if (VTERM_COLOR_IS_INDEXED(&colour)) return xterm_palette(colour.indexed.idx);
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// -1 marks a colour that was not given as a palette index, so a test can tell index 1 from a
// direct RGB colour that looks the same.
int index_of(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

}  // namespace

// Static functions that libvterm can call through plain pointers; the user argument is the
// PtyProgram handed over in its constructor. The null entries are events nobody listens to, since
// cell() and cursor() ask libvterm for the state when it is needed.
struct VtermCallbacks {
    static int termprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<PtyProgram*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean;
        if (prop == VTERM_PROP_ALTSCREEN) self->alt_screen_ = value->boolean;
        return 1;
    }
    // Answers to the program's queries (device attributes, cursor position)
    // go back once the chunk being parsed is done.
    static void output(const char* s, size_t len, void* user) {
        // Collects instead of writing, as libvterm calls this from inside vterm_input_write();
        // feed() sends the text afterwards and may change it first.
        static_cast<PtyProgram*>(user)->answers_.append(s, len);
    }
    static constexpr VTermScreenCallbacks screen = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = termprop,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
};

// Indices 16 to 231 form a 6 x 6 x 6 cube and 232 to 255 a grey ramp from 8 to 238. For 208, i is
// 192, so the levels are 192 / 36 = 5, (192 / 6) % 6 = 2 and 192 % 6 = 0: FF8700. Only the low
// eight bits of the index count.
Rgb xterm_palette(int index) {
    static constexpr uint32_t system[16] = {
        0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
        0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    index &= 255;
    if (index < 16) return rgb(system[index]);
    if (index < 232) {
        static constexpr uint8_t level[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
        int i = index - 16;
        return {level[i / 36], level[(i / 6) % 6], level[i % 6]};
    }
    auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
}

// Takes 0xRRGGBB; the narrowing casts drop the higher bits, so 0xCD0000 gives red CD and zero for
// the rest.
Rgb rgb(uint32_t hex) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
            static_cast<uint8_t>(hex)};
}

// Formats into a buffer of its own, so the stream's base and fill settings neither matter nor
// change.
std::ostream& operator<<(std::ostream& out, Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return out << text;
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& s) {
    if (s.exited) return out << "exit code " << s.code;
    return out << "signal " << s.signal << " (" << strsignal(s.signal) << ")";
}

std::string utf8(uint32_t code_point) {
    std::string out;
    append_utf8(out, code_point);
    return out;
}

double elapsed_ms(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Opens the pty, starts the program on its slave side and sets up the emulator. The parent keeps
// slave_ open as well: the master then cannot report the end before finish() closes it, and the
// terminal modes stay readable after the child has gone.
PtyProgram::PtyProgram(const Options& o)
    : rows_(o.rows),
      cols_(o.cols),
      device_attributes_(o.device_attributes),
      cell_size_answer_(o.cell_size_answer) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(o.rows);
    size.ws_col = static_cast<unsigned short>(o.cols);
    size.ws_xpixel = static_cast<unsigned short>(o.cols * o.cell_width);
    size.ws_ypixel = static_cast<unsigned short>(o.rows * o.cell_height);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    // Without close-on-exec, another program started by the test process would inherit these
    // descriptors, and a stray copy of the slave would hold back the end of output. The child's
    // copies on 0, 1 and 2 come from dup2(), which does not pass the flag on.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &initial_modes_);
    final_modes_ = initial_modes_;

    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> env = make_environment(o);
    // envp and argv point into the strings of env, program and args, so those must stay alive and
    // unchanged until execve().
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = o.program;
    std::vector<std::string> args = o.args;
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string cwd = o.cwd;
    static const char exec_failed[] = "pty harness: cannot start the program\n";

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        // A blocked signal mask and ignored signals survive execve(), so both are reset; otherwise
        // the program would react to signals according to the test runner's settings. The calls
        // for SIGKILL and SIGSTOP fail, which does no harm.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dfl, nullptr);
        // The child must lead a new session before it can take the slave as its controlling
        // terminal. This also makes it leader of a process group with its own pid, which the
        // destructor uses to kill the whole group.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        dup2(slave_, 2);
        // Exit codes follow the shell's habit: 126 when the directory cannot be entered, 127 when
        // the program cannot be started. In the second case the message appears on the emulated
        // screen.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execve(program.c_str(), argv.data(), envp.data());
        if (write(2, exec_failed, sizeof exec_failed - 1) < 0) _exit(127);
        _exit(127);
    }
    // read_available() reads until EAGAIN and write_all() waits in poll(), so a blocking master
    // would hang both.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
    // A pidfd becomes readable when the child ends, so pump() can wait for output and exit in one
    // poll(). If it is negative, pump() looks at the child every 10 ms instead.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
#endif

    // The callbacks and the alternate screen are set up before the reset, so that the properties
    // the reset announces, such as cursor visibility, already reach this object.
    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, VtermCallbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &VtermCallbacks::screen, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

// An unset status_ means the child has not been reaped, so its pid cannot have been reused and is
// still right to signal. The second kill covers a child that has not yet reached setsid() and has
// no group of its own.
PtyProgram::~PtyProgram() {
    if (pid_ > 0 && !status_) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
    }
    if (pidfd_ >= 0) close(pidfd_);
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    if (vt_) vterm_free(vt_);
}

// Handles one chunk as read, which may begin or end in the middle of an escape sequence. It may
// write answers to the program, and so can throw when the program does not take them.
void PtyProgram::feed(const char* bytes, size_t n) {
    static const std::string cell_query = "\x1b[16t";
    // The search starts four bytes back, one less than the query's length. A query split as
    // "\x1b[1" and "6t" is found when its end arrives, while one that lay wholly in earlier output
    // is not answered twice.
    const size_t from =
        output_.size() >= cell_query.size() - 1 ? output_.size() - (cell_query.size() - 1) : 0;
    output_.append(bytes, n);
    for (size_t i = 0; i < n; ++i) track_modes(bytes[i]);
    // The cell-size answer comes before the device attributes, which the
    // program asks for after it.
    if (!cell_size_answer_.empty() && output_.find(cell_query, from) != std::string::npos)
        answers_ += cell_size_answer_;
    vterm_input_write(vt_, bytes, n);
    if (!answers_.empty()) {
        // The answers are taken out before writing, so they are not sent again with the next
        // chunk.
        std::string answers;
        answers.swap(answers_);
        static const std::string vt100 = "\x1b[?1;2c";
        // Puts the configured reply in place of libvterm's own. The search goes on behind the
        // inserted text, so a replacement that contains the original string cannot loop.
        if (!device_attributes_.empty())
            for (size_t at = answers.find(vt100); at != std::string::npos;
                 at = answers.find(vt100, at + device_attributes_.size()))
                answers.replace(at, vt100.size(), device_attributes_);
        // No reading while this write waits: it would call feed() again from within feed().
        write_all(answers, false);
    }
}

// A small parser whose state lives in the object, so sequences cut by a read boundary still work.
// For "\x1b[?1000;1006h", seq_ collects "?1000;1006" and the final 'h' switches both modes on; 'l'
// would switch them off.
void PtyProgram::track_modes(char byte) {
    auto b = static_cast<unsigned char>(byte);
    switch (seq_state_) {
    case GROUND:
        if (b == 0x1B) seq_state_ = ESC;
        break;
    case ESC:
        if (b == '[') {
            seq_state_ = CSI;
            seq_.clear();
        } else if (b != 0x1B) {
            seq_state_ = GROUND;
        }
        break;
    case CSI:
        if (b >= 0x40 && b <= 0x7E) {
            if ((b == 'h' || b == 'l') && !seq_.empty() && seq_[0] == '?') {
                bool on = b == 'h';
                const char* p = seq_.c_str() + 1;
                while (*p) {
                    char* end = nullptr;
                    long mode = std::strtol(p, &end, 10);
                    // No digits at this point: the rest of the list is dropped, and without this
                    // the loop would not advance.
                    if (end == p) break;
                    set_dec_mode(static_cast<int>(mode), on);
                    p = *end == ';' ? end + 1 : end;
                }
            }
            seq_state_ = GROUND;
        } else if (b == 0x1B) {
            // An ESC inside a sequence abandons it and starts a new one.
            seq_state_ = ESC;
        } else if (seq_.size() < 64) {
            seq_ += static_cast<char>(b);
        } else {
            // A parameter string that reaches 64 bytes is given up, which keeps seq_ bounded on
            // garbage output.
            seq_state_ = GROUND;
        }
        break;
    }
}

void PtyProgram::set_dec_mode(int mode, bool on) {
    // The map keeps each mode's own last setting apart from mouse_mode_. After 1000 on, 1002 on
    // and 1000 off, mode 1002 still reads as on here, but mouse_mode_ is 0.
    dec_modes_[mode] = on;
    // As in xterm, the reporting modes replace each other and turning any of
    // them off stops reports.
    if (mode == 9 || mode == 1000 || mode == 1002 || mode == 1003) mouse_mode_ = on ? mode : 0;
}

// A mode the program has not touched reads as off, even one that terminals start with on, such as
// 25; cursor() therefore takes visibility from libvterm.
bool PtyProgram::dec_mode(int mode) const {
    auto it = dec_modes_.find(mode);
    return it != dec_modes_.end() && it->second;
}

// Writes everything or throws at the deadline, which covers the whole call and not each piece. If
// the program's side is gone, the remaining bytes are dropped without an error, so a caller learns
// of that from the exit status.
void PtyProgram::write_all(std::string_view bytes, bool may_read) {
    auto deadline = Clock::now() + WRITE_LIMIT;
    while (!bytes.empty()) {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return;  // the program is gone
        if (Clock::now() >= deadline)
            throw std::runtime_error("pty harness: the program stopped reading its input");
        // Keep reading while waiting, so a program blocked on its output
        // can go on and take its input.
        pollfd fd{master_, static_cast<short>(POLLOUT | (may_read ? POLLIN : 0)), 0};
        poll(&fd, 1, std::min(ms_left(deadline), 50));
        if (may_read && (fd.revents & POLLIN)) read_available();
    }
}

// Output may be read while the write waits, so the screen can already have changed when this
// returns.
void PtyProgram::type(std::string_view bytes) { write_all(bytes, true); }

void PtyProgram::press_alt(char c) { type(std::string("\x1b") + c); }

// Keeps the low five bits, so 'c' (0x63) and 'C' (0x43) both give byte 3. With ISIG on, the
// terminal driver turns that byte into SIGINT instead of passing it on.
void PtyProgram::press_ctrl(char c) { type(std::string(1, static_cast<char>(c & 0x1F))); }

std::string PtyProgram::key_bytes(Key key) const {
    // xterm's keys; cursor keys and Home/End follow DECCKM, as the program's
    // keypad-transmit mode asks.
    const bool app = dec_mode(1);
    // With mode 1 on, Up is "\x1bOA", otherwise "\x1b[A".
    auto cursor = [&](char c) { return std::string(app ? "\x1bO" : "\x1b[") + c; };
    switch (key) {
    case Key::F1: return "\x1bOP";
    case Key::F2: return "\x1bOQ";
    case Key::F3: return "\x1bOR";
    case Key::F4: return "\x1bOS";
    case Key::F5: return "\x1b[15~";
    case Key::F6: return "\x1b[17~";
    case Key::F7: return "\x1b[18~";
    case Key::F8: return "\x1b[19~";
    case Key::F9: return "\x1b[20~";
    case Key::F10: return "\x1b[21~";
    case Key::F11: return "\x1b[23~";
    case Key::F12: return "\x1b[24~";
    case Key::Up: return cursor('A');
    case Key::Down: return cursor('B');
    case Key::Right: return cursor('C');
    case Key::Left: return cursor('D');
    case Key::Home: return cursor('H');
    case Key::End: return cursor('F');
    case Key::PageUp: return "\x1b[5~";
    case Key::PageDown: return "\x1b[6~";
    case Key::Insert: return "\x1b[2~";
    case Key::Delete: return "\x1b[3~";
    case Key::Backspace: return "\x7f";
    case Key::Enter: return "\r";
    case Key::Tab: return "\t";
    case Key::Escape: return "\x1b";
    }
    return "";
}

bool PtyProgram::mouse_reporting() const { return mouse_mode_ != 0; }

// Row and col count from 0, the protocol from 1: a left press at row 4, column 9 becomes
// "\x1b[<0;10;5M" in the SGR form. False means the position cannot be expressed and nothing was
// sent.
bool PtyProgram::send_mouse(int code, int row, int col, bool release) {
    char report[32];
    if (dec_mode(1006)) {
        std::snprintf(report, sizeof report, "\x1b[<%d;%d;%d%c", code, col + 1, row + 1,
                      release ? 'm' : 'M');
    } else {
        // The X10 byte form cannot say which button went up, nor reach past
        // column 223.
        if (col + 1 > 223 || row + 1 > 223) return false;
        // In the byte form the low two bits set to 3 mean "released", and the other bits of the
        // code are kept. Every value is sent plus 32, so 223 becomes 255, the largest byte, and no
        // zero byte can cut the report short.
        int c = release ? 3 | (code & ~3) : code;
        std::snprintf(report, sizeof report, "\x1b[M%c%c%c", 32 + c, 32 + col + 1, 32 + row + 1);
    }
    type(report);
    return true;
}

bool PtyProgram::mouse_press(int row, int col, Button button) {
    // Remembered even when no report goes out, so a later mouse_move() knows a button is down. The
    // result tells whether the program was sent anything.
    held_button_ = static_cast<int>(button);
    if (mouse_mode_ == 0) return false;
    return send_mouse(held_button_, row, col, false);
}

bool PtyProgram::mouse_release(int row, int col, Button button) {
    held_button_ = -1;
    if (mouse_mode_ == 0 || mouse_mode_ == 9) return false;  // mode 9 reports presses only
    return send_mouse(static_cast<int>(button), row, col, true);
}

bool PtyProgram::click(int row, int col, Button button) {
    // Both halves run whatever the first returns, so the held button is cleared again. In mode 9
    // the press alone makes the result true.
    bool pressed = mouse_press(row, col, button);
    bool released = mouse_release(row, col, button);
    return pressed || released;
}

bool PtyProgram::mouse_move(int row, int col) {
    // Mode 1003 reports every move, 1002 only moves with a button held.
    bool report = mouse_mode_ == 1003 || (mouse_mode_ == 1002 && held_button_ >= 0);
    if (!report) return false;
    // 32 marks motion and 3 stands for no button: a left drag sends 32, a bare move 35.
    return send_mouse(32 + (held_button_ >= 0 ? held_button_ : 3), row, col, false);
}

// Empties the master until it would block and says whether anything came.
bool PtyProgram::read_available() {
    bool got = false;
    char buf[65536];
    for (;;) {
        ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) {
            feed(buf, static_cast<size_t>(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (n < 0 && errno != EAGAIN)) eof_ = true;  // EIO: the slave side is closed
        return got;
    }
}

// Reaps the child at most once: a set status_ ends the call early, as the pid may belong to
// another process by then. WNOHANG gives 0 while the child still runs.
void PtyProgram::check_exit() {
    if (status_ || pid_ <= 0) return;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) != pid_) return;
    ExitStatus s;
    // The two outcomes exclude each other: code is -1 after a signal, and signal is 0 after a
    // normal exit.
    s.exited = WIFEXITED(st);
    s.code = s.exited ? WEXITSTATUS(st) : -1;
    s.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    s.core_dumped = WIFSIGNALED(st) && WCOREDUMP(st);
    status_ = s;
    finish();
}

void PtyProgram::finish() {
    // Nothing can change the modes now; keep them, then let go of the slave
    // so the master reads the last bytes and then reports the end.
    tcgetattr(slave_, &final_modes_);
    close(slave_);
    slave_ = -1;
    if (pidfd_ >= 0) close(pidfd_);
    pidfd_ = -1;
    // A process the program left behind may still hold the slave, in which case the end does not
    // come; the limit stops the wait.
    auto deadline = Clock::now() + DRAIN_LIMIT;
    while (!eof_ && Clock::now() < deadline) {
        pollfd fd{master_, POLLIN, 0};
        poll(&fd, 1, ms_left(deadline));
        read_available();
    }
}

// One step of the event loop: waits up to timeout, then takes in output and a possible exit. True
// means output arrived or the exit was noticed; false means a timeout, a failed or interrupted
// poll(), or that the end had already been reached.
bool PtyProgram::pump(milliseconds timeout) {
    if (eof_) return false;
    int ms = static_cast<int>(std::clamp<long long>(timeout.count(), 0, 1 << 30));
    pollfd fds[2] = {{master_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    nfds_t n = 1;
    // Once the child is reaped its pidfd is closed, so only the master is polled.
    if (!status_) {
        if (pidfd_ >= 0)
            n = 2;
        else
            ms = std::min(ms, 10);  // no pidfd: look at the child now and then
    }
    if (poll(fds, n, ms) < 0) return false;
    bool got = false;
    if (fds[0].revents) got = read_available();
    if (!status_ && (pidfd_ < 0 || fds[1].revents)) {
        check_exit();
        got = got || status_.has_value();
    }
    return got;
}

// Tests the condition at least once, even with a zero timeout, and again after the last output. It
// runs many times, so it should have no side effects.
bool PtyProgram::wait_until(const std::function<bool()>& done, milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) {
            // A frame can arrive in more than one read: take in what is already
            // there, so a look at the rest of the screen sees the whole frame.
            while (pump(milliseconds(0))) {
            }
            // The bytes just taken in may have undone the condition; then the wait goes on.
            if (done()) return true;
        }
        if (Clock::now() >= deadline || eof_) return false;
        pump(milliseconds(ms_left(deadline)));
    }
}

// Rows are joined by '\n' in the searched text, so words that wrap onto the next row do not match
// unless the caller includes the newline.
bool PtyProgram::wait_for_text(std::string_view utf8, milliseconds timeout) {
    return wait_until([&] { return screen_text().find(utf8) != std::string::npos; }, timeout);
}

// Returns once a pump() call brings nothing, or at the limit if output keeps coming. Each arrival
// begins a new quiet period.
void PtyProgram::settle(milliseconds quiet, milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline && pump(std::min(quiet, milliseconds(ms_left(deadline))))) {
    }
}

// Gives the cell as it is seen. A position off the screen yields a blank instead of an error.
ScreenCell PtyProgram::cell(int row, int col) const {
    ScreenCell out;
    // One blank by assign(count, char): GCC 12 at -O3 takes assigning the
    // literal " " for an overlapping copy (-Wrestrict).
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        out.text.assign(1, ' ');
        return out;
    }
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
        if (c.chars[i] == static_cast<uint32_t>(-1)) break;  // right half of a wide character
        append_utf8(out.text, c.chars[i]);
    }
    // A cell never written reads as a space. The right half of a wide character adds no text, so
    // the character appears once in row_text().
    if (c.chars[0] == 0) out.text.assign(1, ' ');
    out.fg = to_rgb(screen_, c.fg);
    out.bg = to_rgb(screen_, c.bg);
    out.fg_index = index_of(c.fg);
    out.bg_index = index_of(c.bg);
    out.blink = c.attrs.blink;
    out.bold = c.attrs.bold;
    out.reverse = c.attrs.reverse;
    // Colours are swapped to what the eye sees, while out.reverse stays set; a caller must not
    // swap them again.
    if (out.reverse) {
        std::swap(out.fg, out.bg);
        std::swap(out.fg_index, out.bg_index);
    }
    return out;
}

// Trailing blanks are kept. The text is UTF-8, so a byte offset in it is not a column once a
// character outside ASCII comes before it.
std::string PtyProgram::row_text(int row) const {
    std::string text;
    for (int col = 0; col < cols_; ++col) text += cell(row, col).text;
    return text;
}

std::string PtyProgram::screen_text() const {
    std::string text;
    for (int row = 0; row < rows_; ++row) {
        if (row) text += '\n';
        text += row_text(row);
    }
    return text;
}

std::string PtyProgram::screen_dump() const {
    std::string dump;
    for (int row = 0; row < rows_; ++row) {
        std::string text = row_text(row);
        // For a row of blanks find_last_not_of() gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased and skipped. The row numbers show where rows were left out.
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.empty()) continue;
        char number[16];
        std::snprintf(number, sizeof number, "%3d|", row);
        dump += number + text + "\n";
    }
    return dump.empty() ? "(blank screen)\n" : dump;
}

Cursor PtyProgram::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row, pos.col, cursor_visible_};
}

// The emulator changes size first. TIOCSWINSZ then makes the kernel send SIGWINCH, and the redraw
// that follows meets a screen of the right size.
void PtyProgram::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

// Signals the program itself, not its process group, and does nothing after it has been reaped,
// when the pid could be someone else's.
void PtyProgram::send_signal(int sig) {
    if (!status_) kill(pid_, sig);
}

// Can reap the child, and then also drains its last output, so the screen may change during this
// call.
bool PtyProgram::running() {
    check_exit();
    return !status_;
}

// Output is read during the wait, so a program with much left to print does not block on a full
// pty and can end. Empty if it is still running at the timeout.
std::optional<ExitStatus> PtyProgram::wait_exit(milliseconds timeout) {
    wait_until([&] { return status_.has_value(); }, timeout);
    return status_;
}

// Modes are read from the slave while it is open; after the exit, the copy saved by finish() shows
// how the program left the terminal.
termios PtyProgram::tty_modes() const {
    if (slave_ < 0) return final_modes_;
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

}  // namespace e2e
