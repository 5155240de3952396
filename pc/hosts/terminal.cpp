// The terminal host: raw mode, the alternate screen, mouse reports, and
// giving all of it back on every way out, signals and crashes included.
#include "pc/hosts/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "pc/charset.h"
#include "pc/graphics.h"

namespace pc::terminal {

namespace {

// How long a lone Esc waits for the rest of a sequence.  Keys send their
// sequences in one write, so a short wait is enough, and Esc answers at once.
constexpr int DEFAULT_ESC_DELAY_MS = 25;

// How long the first picture waits for the terminal to say what it has.
constexpr int ANSWER_WAIT_MS = 200;

// Any-motion mouse reports in the SGR encoding (no 223-column limit).
constexpr char MOUSE_ON[] = "\033[?1000h\033[?1003h\033[?1006h";
constexpr char MOUSE_OFF[] = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";

// What a signal handler needs to give the terminal back: only plain data,
// written and read with async-signal-safe calls.
struct Tty {
    volatile sig_atomic_t engaged = 0;
    volatile sig_atomic_t suspended = 0;
    termios original{};
    termios raw{};
    char enter[512] = {};
    size_t enter_length = 0;
    char leave[512] = {};
    size_t leave_length = 0;
    int wake[2] = {-1, -1};
};

Tty tty;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
bool host_exists = false;

constexpr int terminating_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int other_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct SavedAction {
    int signal;
    struct sigaction action;
};
SavedAction saved_actions[std::size(terminating_signals) + std::size(crash_signals) +
                          std::size(other_signals)];
size_t saved_count = 0;

// Bytes sent to the terminal so far: a wait that sent none drew nothing new.
unsigned long long bytes_sent = 0;

void write_all(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n > 0) {
            bytes_sent += static_cast<unsigned long long>(n);
            data += n;
            length -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            return;  // the terminal is gone; nothing more can be shown
        }
    }
}

void write_all(const std::string& s) { write_all(STDOUT_FILENO, s.data(), s.size()); }

void wake_up() {
    if (tty.wake[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(tty.wake[1], &byte, 1);
        (void)ignored;
    }
}

// Both async-signal-safe.
void give_back_now() {
    if (!tty.engaged) return;
    tty.engaged = 0;
    write_all(STDOUT_FILENO, tty.leave, tty.leave_length);
    // Flushing drops mouse reports still in flight, which would otherwise
    // land on the shell's command line.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &tty.original);
}

void take_now() {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &tty.raw);
    write_all(STDOUT_FILENO, tty.enter, tty.enter_length);
    tty.engaged = 1;
}

void set_action(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = sig == SIGWINCH || sig == SIGCONT ? SA_RESTART : 0;
    sigaction(sig, &sa, nullptr);
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

extern "C" void on_fatal_signal(int sig) {
    // While a child program runs it takes the keyboard's Ctrl+C and Ctrl+\;
    // they end the child, not us.
    if (tty.suspended && (sig == SIGINT || sig == SIGQUIT)) return;
    give_back_now();
    const char* words = nullptr;
    unsigned long length = 0;
    last_words_for_signal(&words, &length);
    if (length > 0 && write(STDOUT_FILENO, words, length) < 0) {
        // Nothing more can be done for them on the way out.
    }
    // Ctrl+\ is a way to quit, not a request for a core file.
    if (sig == SIGQUIT) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
    // End the way the signal ends a process, so the parent sees why.
    set_action(sig, SIG_DFL);
    unblock(sig);
    raise(sig);
}

extern "C" void on_stop_signal(int) {
    int saved_errno = errno;
    bool was_engaged = tty.engaged;
    give_back_now();
    set_action(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);
    // Continued: take the terminal again and have the frame redrawn.
    set_action(SIGTSTP, on_stop_signal);
    if (was_engaged) take_now();
    continued = 1;
    wake_up();
    errno = saved_errno;
}

extern "C" void on_resize_signal(int) {
    int saved_errno = errno;
    resized = 1;
    wake_up();
    errno = saved_errno;
}

extern "C" void on_continue_signal(int) {
    int saved_errno = errno;
    continued = 1;
    wake_up();
    errno = saved_errno;
}

void install_handlers() {
    saved_count = 0;
    auto install = [](int sig, void (*handler)(int)) {
        SavedAction& s = saved_actions[saved_count++];
        s.signal = sig;
        sigaction(sig, nullptr, &s.action);
        set_action(sig, handler);
    };
    for (int sig : terminating_signals) install(sig, on_fatal_signal);
    for (int sig : crash_signals) install(sig, on_fatal_signal);
    install(SIGWINCH, on_resize_signal);
    install(SIGTSTP, on_stop_signal);
    install(SIGCONT, on_continue_signal);
}

void uninstall_handlers() {
    for (size_t i = 0; i < saved_count; ++i)
        sigaction(saved_actions[i].signal, &saved_actions[i].action, nullptr);
    saved_count = 0;
}

void copy_sequence(const std::string& s, char* buffer, size_t capacity, size_t* length) {
    *length = std::min(s.size(), capacity);
    std::memcpy(buffer, s.data(), *length);
}

int esc_delay_ms() {
    // ESCDELAY is the variable curses programs already honour.
    if (const char* v = std::getenv("ESCDELAY")) {
        int ms = std::atoi(v);
        if (ms > 0 && ms <= 1000) return ms;
    }
    return DEFAULT_ESC_DELAY_MS;
}

long long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Reads what the terminal has sent so far.  False when it has gone away.
bool read_available(std::string& pending) {
    char buffer[4096];
    for (int reads = 0; reads < 16; ++reads) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        if (n <= 0) return false;
        pending.append(buffer, static_cast<size_t>(n));
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    }
    return true;
}

[[noreturn]] void terminal_gone() {
    // Nobody can see or answer the program any more: end it as a hang-up.
    raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

}  // namespace

TerminalHost::TerminalHost()
    : presenter_(now_ms, [this](const std::string& bytes) { write_out(bytes); }) {
    if (host_exists) throw std::logic_error("terminal host: there is one already");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("standard input and output must be a terminal");
    if (tcgetattr(STDIN_FILENO, &tty.original) != 0)
        throw std::runtime_error(std::string("cannot read the terminal's settings: ") +
                                 std::strerror(errno));

    TerminalTraits traits = query_terminfo(STDOUT_FILENO);
    const char* term = std::getenv("TERM");
    // Nothing has been sent yet, and nothing will be: on such a terminal
    // every sequence would show as garbage.
    if (!traits.cursor_addressing)
        throw std::runtime_error(std::string("this program needs a full-screen terminal; TERM=") +
                                 (term ? term : "") + " cannot place the cursor");
    if (!traits.ansi)
        throw std::runtime_error(std::string("this program needs an ANSI terminal; TERM=") +
                                 (term ? term : "") + " is not one");
    depth_ = choose_depth(traits.colours, traits.rgb, std::getenv("COLORTERM"));
    mouse_ = traits.mouse;
    writer_.set_depth(depth_);
    writer_.set_cursor_strings(traits.hide_cursor, traits.show_cursor);
    // The locale says what the terminal's character set is.
    charset_ = TerminalCharset(locale_codeset(), traits.acsc, traits.enter_acs, traits.exit_acs);
    writer_.set_charset(charset_);
    hide_cursor_ = traits.hide_cursor;

    // Entering: the alternate screen, no autowrap (the last column must not
    // scroll), mouse reports.  Leaving undoes each, in reverse.
    std::string enter = traits.enter_screen + "\033[?7l";
    std::string leave;
    if (!charset_.enter_line_drawing().empty()) {
        enter += traits.enable_acs;
        leave += charset_.exit_line_drawing();
    }
    if (mouse_) {
        enter += MOUSE_ON;
        leave += MOUSE_OFF;
    }
    leave += "\033[0m\033[?7h" + traits.show_cursor + traits.leave_screen;
    copy_sequence(enter, tty.enter, sizeof tty.enter, &tty.enter_length);
    copy_sequence(leave, tty.leave, sizeof tty.leave, &tty.leave_length);
    leave_ = leave;
    presenter_.set_depth(depth_);
    presenter_.set_hide_cursor(traits.hide_cursor);

    // Raw, except that the terminal's signal keys keep their meaning: Ctrl+C
    // (the PC's Ctrl+Break) and Ctrl+\ end the program, Ctrl+Z suspends it,
    // as in every full-screen program of the system it runs on.  Ctrl+S and
    // Ctrl+Q reach the program as keys.
    tty.raw = tty.original;
    tty.raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    tty.raw.c_oflag &= ~OPOST;
    tty.raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    tty.raw.c_lflag |= ISIG;
    tty.raw.c_cflag &= ~(CSIZE | PARENB);
    tty.raw.c_cflag |= CS8;
    tty.raw.c_cc[VMIN] = 1;
    tty.raw.c_cc[VTIME] = 0;

    if (pipe2(tty.wake, O_NONBLOCK | O_CLOEXEC) != 0) tty.wake[0] = tty.wake[1] = -1;
    resized = 0;
    continued = 0;
    tty.suspended = 0;
    host_exists = true;

    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        // exit() from anywhere still gives the terminal back.
        std::atexit([] { give_back_now(); });
        at_exit_registered = true;
    }
    install_handlers();
    take_now();
    engaged_ = true;
    resized = 1;  // read the size on the first wait
    send_queries(traits);
}

TerminalHost::~TerminalHost() { restore(); }

void TerminalHost::write_out(const std::string& bytes) {
    write_all(charset_.utf8() ? bytes : charset_.from_utf8(bytes));
}

void TerminalHost::set_leave_sequence(const std::string& leave) {
    // A signal handler may read it meanwhile: it sees no sequence rather
    // than half of one.
    tty.leave_length = 0;
    size_t length = 0;
    copy_sequence(leave, tty.leave, sizeof tty.leave, &length);
    tty.leave_length = length;
}

void TerminalHost::restore() {
    if (finished_) return;
    // An answer to the start-up queries still on its way would land in the
    // shell's input.
    settle_protocol();
    finished_ = true;
    engaged_ = false;
    give_back_now();
    tty.suspended = 0;
    uninstall_handlers();
    for (int& fd : tty.wake) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    host_exists = false;
}

void TerminalHost::suspend() {
    if (!engaged_) return;
    settle_protocol();
    engaged_ = false;
    tty.suspended = 1;
    give_back_now();
}

void TerminalHost::resume() {
    if (engaged_ || finished_) return;
    tty.suspended = 0;
    take_now();
    engaged_ = true;
    resized = 1;  // the child may have seen the terminal resized
    forget_screen();
    tracker_.forget();
    draw();
}

void TerminalHost::check_signals() {
    if (continued) {
        continued = 0;
        // Whoever ran while we were stopped may have changed the modes.
        take_now();
        forget_screen();
    }
    if (resized) {
        resized = 0;
        winsize ws{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            rows_ = ws.ws_row;
            cols_ = ws.ws_col;
            // Terminals that know their pixels say so here; others answer
            // the cell-size query, or not at all.
            if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0)
                presenter_.take_cell_size(ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row);
        }
        forget_screen();
    }
}

void TerminalHost::draw() {
    if (!engaged_) return;
    if (rows_ < SHORT_ROWS || cols_ < COLS) {
        if (notice_shown_) return;
        auto lines = size_notice(cols_, rows_);
        std::string out = presenter_.kitty_used() ? kitty_delete : "";
        out += "\033[0m\033[2J";
        presenter_.forget();
        int first = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
        for (size_t i = 0; i < lines.size() && first + static_cast<int>(i) < rows_; ++i) {
            int col = std::max(0, (cols_ - static_cast<int>(lines[i].size())) / 2);
            out += "\033[" + std::to_string(first + i + 1) + ";" + std::to_string(col + 1) + "H";
            out += lines[i];
        }
        write_all(out);
        writer_.invalidate();
        // No cursor on the notice; the frame sets it again when it returns.
        write_all(hide_cursor_);
        notice_shown_ = true;
        return;
    }
    if (gfx::in_graphics_mode()) {
        draw_graphics();
        return;
    }
    if (presenter_.shown()) {
        presenter_.leave();
        writer_.invalidate();
    }
    const Machine& m = machine();
    const Page& page = m.pages[static_cast<unsigned>(m.visible_page) % PAGES];
    const int first = first_shown_row(page, m.cursor_shown, rows_);
    write_all(writer_.frame(page, std::max(0, (rows_ - ROWS) / 2), (cols_ - COLS) / 2,
                            m.cursor_shown, first, shown_rows()));
}

void TerminalHost::present() {
    if (!engaged_) return;
    check_signals();
    draw();
}

void TerminalHost::wait_for_input(int timeout_ms) {
    if (!engaged_) {
        // Suspended: nothing to show or read, but a polling loop must not spin.
        poll(nullptr, 0, timeout_ms < 0 ? 100 : timeout_ms);
        return;
    }
    // A screen that polls for a key (a menu with its idle hook, a prompt)
    // comes straight back after each short wait with nothing new to show.
    // While it does, the waits grow, doubling up to IDLE_WAIT_MAX_MS: a key,
    // a click or a signal still ends them at once, and what the idle hook
    // changes (the clock) is shown within that time.  Anything drawn, any
    // input, a picture held back, or time spent by the program between two
    // waits (a tune's notes, a figure's delay) takes the waits back to what
    // was asked.
    const long long start = now_ms();
    const unsigned long long sent_before = bytes_sent;
    check_signals();
    draw();
    if (release_held_keys()) {
        idle_waits_ = 0;
        return;
    }
    const bool came_straight_back = start - last_wait_end_ms_ <= IDLE_RETURN_MS;
    // A figure drawn again: not idle, even where the terminal shows no change.
    const uint64_t picture = gfx::graphics_state().generation;
    if (timeout_ms < 0 || !came_straight_back || bytes_sent != sent_before ||
        picture != idle_picture_ || graphics_due_ms() >= 0)
        idle_waits_ = 0;
    else if (idle_waits_ < 30)
        ++idle_waits_;
    if (timeout_ms >= 0 && idle_waits_ > 0)
        timeout_ms = static_cast<int>(std::min<long long>(
            IDLE_WAIT_MAX_MS, std::max<long long>(timeout_ms, 1) << std::min(idle_waits_, 10)));

    const long long deadline = timeout_ms < 0 ? -1 : start + timeout_ms;
    bool woken = false;
    for (bool first = true;; first = false) {
        if (!first) {
            check_signals();
            draw();
            // Keys typed behind the size notice are there now the page is back.
            if (release_held_keys()) {
                woken = true;
                break;
            }
        }
        int wait = deadline < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - now_ms()));
        // A changed picture held back is drawn when its time comes, even in
        // a wait for a key.
        int due = graphics_due_ms();
        if (due < 0 || (wait >= 0 && wait <= due)) {
            woken = read_input(wait);
            break;
        }
        if (read_input(due)) {
            woken = true;
            break;
        }
    }
    if (woken) idle_waits_ = 0;
    idle_picture_ = gfx::graphics_state().generation;
    last_wait_end_ms_ = now_ms();
}

bool TerminalHost::read_input(int timeout_ms) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tty.wake[0], POLLIN, 0}};
    const nfds_t count = tty.wake[0] >= 0 ? 2 : 1;
    const long long deadline = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
    for (;;) {
        int wait = deadline < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - now_ms()));
        int r = poll(fds, count, wait);
        if (r > 0) break;
        if (r == 0) return false;
        if (errno != EINTR || resized || continued) return true;
    }
    if (count > 1 && (fds[1].revents & POLLIN)) {
        char drain[64];
        while (read(tty.wake[0], drain, sizeof drain) > 0) {
        }
    }
    if (!(fds[0].revents & POLLIN)) {
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) terminal_gone();
        return true;
    }
    if (!read_available(pending_)) terminal_gone();

    std::vector<InputEvent> events;
    pending_.erase(0, decode_input(pending_, false, events));
    const int delay = esc_delay_ms();
    while (!pending_.empty()) {
        // A sequence is cut off: wait a moment for its rest, else take the
        // bytes as they are (a lone Esc is the Esc key).
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, delay) > 0 && (p.revents & POLLIN)) {
            if (!read_available(pending_)) terminal_gone();
            pending_.erase(0, decode_input(pending_, false, events));
        } else {
            pending_.erase(0, decode_input(pending_, true, events));
        }
    }
    if (!events.empty()) presenter_.input();
    deliver(events);
    return true;
}

void TerminalHost::hold_key(const InputEvent& key) {
    // Kept as the PC's keyboard buffer kept keys typed ahead, and refused
    // with a beep, as there, once it is full.
    if (held_keys_.size() >= HELD_KEYS_MAX) {
        write_all("\a");
        return;
    }
    held_keys_.push_back(key);
}

bool TerminalHost::release_held_keys() {
    if (held_keys_.empty() || notice_shown_) return false;
    for (const InputEvent& k : held_keys_) {
        if (k.kind == InputEvent::EXTENDED)
            keyboard::push_extended(k.code);
        else
            keyboard::push(k.code);
    }
    held_keys_.clear();
    return true;
}

void TerminalHost::deliver(const std::vector<InputEvent>& events) {
    // Behind the size notice nothing is seen: keys wait until the page is
    // shown again, clicks and moves of the pointer are dropped.
    const bool hidden = notice_shown_;
    GraphicsHints hints = presenter_.hints();
    for (const auto& e : events) {
        switch (e.kind) {
        case InputEvent::KEY:
            if (hidden)
                hold_key(e);
            else
                keyboard::push(e.code);
            break;
        case InputEvent::EXTENDED:
            if (hidden)
                hold_key(e);
            else
                keyboard::push_extended(e.code);
            break;
        case InputEvent::PRESS:
        case InputEvent::MOTION: tracker_.feed(e, !hidden); break;
        case InputEvent::ATTRIBUTES:
            // The last answer: the others came before it or never will.
            answers_due_ = false;
            cell_answer_due_ = false;
            hints.sixel_listed = e.code != 0;
            break;
        case InputEvent::GRAPHICS_REPLY: hints.kitty_answered = e.code != 0; break;
        case InputEvent::CELL_SIZE:
            // Only the answer to our own query: the same bytes typed or
            // sent later by something else are no report of the terminal.
            if (cell_answer_due_) presenter_.take_cell_size(e.col, e.row);
            cell_answer_due_ = false;
            break;
        }
    }
    // A late answer: the picture is drawn again the new way.
    presenter_.set_hints(hints);
}

// ---------------------------------------------------------------- graphics

void TerminalHost::send_queries(const TerminalTraits& traits) {
    const char* term = std::getenv("TERM");
    const char* tmux = std::getenv("TMUX");
    const char* sty = std::getenv("STY");
    GraphicsHints hints;
    hints.term = term ? term : "";
    hints.xterm_kind = traits.xterm_kind;
    hints.kitty_window = std::getenv("KITTY_WINDOW_ID") != nullptr;
    hints.fills_sixel_gaps = std::getenv("MLTERM") != nullptr || hints.term.rfind("mlterm", 0) == 0;
    hints.multiplexer = (tmux && *tmux) || (sty && *sty) || hints.term.rfind("screen", 0) == 0 ||
                        hints.term.rfind("tmux", 0) == 0;
    presenter_.set_hints(hints);
    presenter_.set_symbols(art_symbols_for(hints.term, charset_.utf8()));
    // A terminal not asked draws pictures as character art.
    const std::string queries = terminal_queries(hints);
    if (queries.empty()) return;
    // Should a terminal show part of a query after all, that lands on the
    // screen that the first frame clears.
    write_out("\033[H" + queries);
    answers_due_ = true;
    cell_answer_due_ = true;
    queries_sent_ms_ = now_ms();
}

void TerminalHost::settle_protocol() {
    // The first picture waits a moment for the terminal's answers; keys that
    // come meanwhile are kept.
    while (answers_due_) {
        long long left = queries_sent_ms_ + ANSWER_WAIT_MS - now_ms();
        if (left <= 0) {
            answers_due_ = false;
            break;
        }
        read_input(static_cast<int>(left));
    }
}

bool TerminalHost::can_show_mode(int mode) {
    check_signals();
    settle_protocol();
    return presenter_.can_show_mode(mode, rows_, cols_);
}

int TerminalHost::graphics_due_ms() {
    if (!engaged_ || !gfx::in_graphics_mode()) return -1;
    return presenter_.due_ms(gfx::graphics_state());
}

void TerminalHost::forget_screen() {
    writer_.invalidate();
    presenter_.forget();
    notice_shown_ = false;
}

void TerminalHost::draw_graphics() {
    const gfx::GraphicsState& g = gfx::graphics_state();
    if (!presenter_.wants(g, rows_, cols_)) return;
    settle_protocol();
    if (presenter_.protocol() == GraphicsProtocol::KITTY && !presenter_.kitty_used())
        // Leaving takes the pictures away too.
        set_leave_sequence(std::string(kitty_delete) + leave_);
    if (presenter_.present(g, rows_, cols_)) writer_.invalidate();
}

Date TerminalHost::date() {
    time_t now = std::time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    return Date{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday};
}

TimeOfDay TerminalHost::time_of_day() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    return TimeOfDay{t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ts.tv_nsec / 10000000)};
}

}  // namespace pc::terminal
