/*
 * Runs a program inside a real terminal emulator on a private Xvfb display, sends it keys and
 * reads its window back as pixels. The X server must be up first, because the terminal gets its
 * display number from it, finds its window by class and gives that window the focus. From then on
 * each key press and each capture is a short xdotool or xwd process run to its end, with xwd's
 * output decoded into a picture. Constructors report failure through an error text instead of
 * throwing. Long-lived children lead their own process groups, so that destroying the owner also
 * ends what they started.
 */
#include "x_terminal.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The pointers lead into v's own strings, so v must outlive the result and stay unchanged. The
// closing null pointer is what exec takes as the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& v) {
    std::vector<char*> out;
    for (std::string& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts argv in a process group of its own with the given environment;
// stdout to out_fd when it is not -1, everything else to /dev/null.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env, int out_fd,
            int keep_fd = -1) {
    // Both arrays are built before the fork, which leaves the child nothing but system calls to
    // make before exec.
    auto args = c_strings(argv);
    auto envp = c_strings(env);
    pid_t pid = fork();
    if (pid != 0) return pid;
    // As leader of its own group the child can be signalled together with its descendants through
    // kill(-pid).
    setpgid(0, 0);
    // Gone with the test, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(out_fd >= 0 ? out_fd : null, 1);
    dup2(null, 2);
    // An inherited copy of a pipe's write end would keep its reader from ever seeing end of file.
    // Only keep_fd survives, under its old number.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keep_fd) close(fd);
    execvpe(args[0], args.data(), envp.data());
    // _exit leaves out the parent's exit handlers and buffered output, which the forked child has
    // copies of.
    _exit(127);
}

// Ends a process group started by spawn and reaps its leader.
void end_group(pid_t pid) {
    // Negating these values would hit the wrong target: 0 signals the caller's own group, and -1
    // would become process 1.
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    // The leader gets about a second (50 x 20 ms) to end by itself before SIGKILL.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            // The leader is gone, but other members of the group may have outlived SIGTERM.
            kill(-pid, SIGKILL);
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Builds the whole environment rather than adding to the test's: only PATH is taken over. With the
// home and config directories under home, the user's own settings there have no influence on the
// picture.
std::vector<std::string> base_environment(const std::string& display, const std::string& home) {
    std::vector<std::string> env = {"DISPLAY=" + display,
                                    "HOME=" + home,
                                    "XDG_RUNTIME_DIR=" + home,
                                    "XDG_CONFIG_HOME=" + home + "/.config",
                                    "LANG=C.UTF-8",
                                    "LC_ALL=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    return env;
}

struct Result {
    int status = -1;  // exit code; -1 when it did not end in time or failed to start
    std::string out;
};

// Runs a short command to its end (killed after timeout) and takes its stdout.
Result run(std::vector<std::string> argv, const std::vector<std::string>& env,
           std::chrono::milliseconds timeout = 10s) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = spawn(std::move(argv), env, fds[1]);
    // While the parent held this end open, read could not report end of file.
    close(fds[1]);
    Result r;
    const auto deadline = Clock::now() + timeout;
    char buffer[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        r.out.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    bool ended = false;
    // Output can end shortly before the process does, so it gets up to another second. If it is
    // still running then, the output collected so far is dropped too.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(10ms);
    }
    if (!ended) {
        end_group(pid);
        return {};
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The cast to uint8_t comes first because char may be signed: 0x80 would otherwise widen to
// 0xFFFFFF80. The bytes 00 00 01 02 give 258.
uint32_t big_endian(const std::string& b, size_t at) {
    auto u = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(b[at + k])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// Counts the zero bits below the mask: 0x00FF00 gives 8, and an empty mask gives 0.
int shift_of(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

}  // namespace

std::optional<Pixels> read_xwd(const std::string& b) {
    if (b.size() < 100) return std::nullopt;
    auto field = [&](int k) { return big_endian(b, 4 * static_cast<size_t>(k)); };
    const uint32_t header_size = field(0), version = field(1), format = field(2), width = field(4),
                   height = field(5), byte_order = field(7), bits_per_pixel = field(11),
                   bytes_per_line = field(12), visual = field(13), red = field(14),
                   green = field(15), blue = field(16), ncolours = field(19);
    // Version 7, ZPixmap, TrueColor or DirectColor.
    if (version != 7 || format != 2 || (visual != 4 && visual != 5) ||
        (bits_per_pixel != 24 && bits_per_pixel != 32) || width == 0 || height == 0)
        return std::nullopt;
    // The header size includes the window name that follows the fixed fields. After it come the
    // colour entries, 12 bytes each, and then the pixels.
    const size_t data = header_size + 12 * static_cast<size_t>(ncolours);
    if (b.size() < data + static_cast<size_t>(bytes_per_line) * height) return std::nullopt;
    Pixels p{static_cast<int>(width), static_cast<int>(height), {}};
    p.pixels.reserve(static_cast<size_t>(width) * height);
    const int bytes = static_cast<int>(bits_per_pixel / 8);
    // Scales a channel of another width to 0..255, rounded to nearest. With the ten-bit mask
    // 0x3FF00000, top is 1023 and a value of 512 becomes (130560 + 511) / 1023 = 128.
    auto channel = [](uint32_t v, uint32_t mask) {
        uint32_t c = (v & mask) >> shift_of(mask);
        uint32_t top = mask >> shift_of(mask);
        return top == 255 ? c : (c * 255 + top / 2) / top;
    };
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are bytes_per_line apart, which can be more than width * bytes when they are
            // padded.
            const size_t at = data + static_cast<size_t>(y) * bytes_per_line + x * bytes;
            uint32_t v = 0;
            for (int k = 0; k < bytes; ++k) {
                uint32_t byte = static_cast<uint8_t>(b[at + k]);
                // Byte order 0 puts the lowest byte first: 33 22 11 00 reads as 0x00112233.
                // Otherwise the first byte is the highest.
                v |= byte_order == 0 ? byte << (8 * k) : byte << (8 * (bytes - 1 - k));
            }
            p.pixels.push_back(channel(v, red) << 16 | channel(v, green) << 8 | channel(v, blue));
        }
    return p;
}

bool save_png(const std::string& path, const Pixels& picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (uint32_t v : picture.pixels) {
        rgb.push_back(static_cast<uint8_t>(v >> 16));
        rgb.push_back(static_cast<uint8_t>(v >> 8));
        rgb.push_back(static_cast<uint8_t>(v));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that the rows are packed without padding, as they were
    // filled above.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

std::string missing_commands(const std::vector<std::pair<std::string, std::string>>& needed) {
    std::string missing;
    const char* path = std::getenv("PATH");
    for (const auto& [command, package] : needed) {
        bool found = false;
        std::stringstream dirs(path ? path : "");
        // Empty PATH entries are skipped, and with PATH unset every command counts as missing.
        for (std::string dir; !found && std::getline(dirs, dir, ':');)
            found = !dir.empty() && access((dir + "/" + command).c_str(), X_OK) == 0;
        if (!found) missing += " " + command + " (Debian package " + package + ")";
    }
    return missing.empty() ? "" : "missing:" + missing + "; `make setup-test` installs them";
}

XServer::XServer() {
    // Xvfb picks a free display itself and writes its number to the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    std::vector<std::string> env;
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    // The write end is passed as keep_fd because the -displayfd argument names it by number.
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", "-noreset"},
                 env, -1, fds[1]);
    // With this copy closed, an Xvfb that dies early shows up as end of file instead of using up
    // the 20 seconds.
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + 20s;
    // The newline marks the number as complete: "1" followed by "2\n" is display 12, not display
    // 1.
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c[16];
        ssize_t n = read(fds[0], c, sizeof c);
        if (n <= 0) break;
        number.append(c, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb gave no display number";
        end_group(pid_);
        pid_ = -1;
        return;
    }
    display_ = std::atoi(number.c_str());
}

XServer::~XServer() { end_group(pid_); }

XTerminal::XTerminal(const XServer& x, const TerminalCommand& command, const std::string& program,
                     const std::string& cwd)
    : display_(x.display()) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/e2e_x_home_XXXXXX";
    home_ = mkdtemp(pattern);
    pid_file_ = home_ + "/program.pid";
    // The command must end where the terminal expects the program to run, since the shell call is
    // appended to it. The shell receives program as $0, and exec keeps the process id, so the
    // number written to the file is the program's own.
    std::vector<std::string> argv = command.argv;
    // The program writes its pid, so it can be ended even when the terminal
    // leaves it behind.
    for (std::string a : {std::string("sh"), std::string("-c"),
                          "echo $$ > " + pid_file_ + "; cd '" + cwd + "' && exec \"$0\"", program})
        argv.push_back(a);
    std::vector<std::string> env = base_environment(display_, home_);
    for (const std::string& e : command.env) env.push_back(e);
    pid_ = spawn(argv, env, -1);
    const auto deadline = Clock::now() + 30s;
    while (Clock::now() < deadline && window_ == 0) {
        Result r = run({"xdotool", "search", "--onlyvisible", "--class", command.window_class},
                       base_environment(display_, home_), 5s);
        // A search can list several windows, one id a line; strtoul stops after the first.
        if (r.status == 0) window_ = std::strtoul(r.out.c_str(), nullptr, 10);
        if (window_ == 0) std::this_thread::sleep_for(100ms);
        int status = 0;
        // This waitpid has reaped the terminal, so pid_ is cleared to keep the destructor from
        // signalling a number that may be in use again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            error_ = command.argv[0] + " ended at once";
            pid_ = -1;
            return;
        }
    }
    if (window_ == 0) {
        error_ = "no window of class " + command.window_class + " came up";
        return;
    }
    // xdotool's keys go to whichever window has the focus, and no window manager is started here
    // to hand it out.
    if (!xdotool({"windowfocus", "--sync", std::to_string(window_)}))
        error_ = "the window cannot take the focus";
}

XTerminal::~XTerminal() {
    std::string pid_text;
    std::ifstream(pid_file_) >> pid_text;
    end_group(pid_);
    // A missing or empty pid file reads as 0, and kill(0) would strike the test's own group.
    if (pid_t program = std::atoi(pid_text.c_str()); program > 1) kill(program, SIGKILL);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

bool XTerminal::xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return run(std::move(args), base_environment(display_, home_)).status == 0;
}

bool XTerminal::keys(const std::vector<std::string>& names) {
    std::vector<std::string> args = {"key", "--delay", "60"};
    args.insert(args.end(), names.begin(), names.end());
    return xdotool(args);
}

// At 60 ms a character, about 160 characters use up run's 10 second limit, after which xdotool is
// killed and this returns false.
bool XTerminal::type(const std::string& text) { return xdotool({"type", "--delay", "60", text}); }

// A failed capture is an empty picture, so callers have to tell it from a real one by its size.
Pixels XTerminal::capture() {
    Result r = run({"xwd", "-silent", "-nobdrs", "-id", std::to_string(window_)},
                   base_environment(display_, home_));
    if (r.status != 0) return {};
    return read_xwd(r.out).value_or(Pixels{});
}

// Waits first, if changed_from is given, for a picture that differs from it, then for one that
// stays the same for quiet. Both waits share limit; when it runs out, the latest capture is
// returned with no sign that it was still changing.
Pixels XTerminal::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                         const Pixels* changed_from) {
    const auto deadline = Clock::now() + limit;
    Pixels last = capture();
    while (changed_from && last == *changed_from && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        last = capture();
    }
    auto since = Clock::now();
    while (Clock::now() < deadline && Clock::now() - since < quiet) {
        std::this_thread::sleep_for(50ms);
        Pixels now = capture();
        if (!(now == last)) {
            // Each change restarts the quiet period: with quiet at 300 ms and a change seen at 200
            // ms, the wait lasts until at least 500 ms. Something that blinks faster than quiet
            // keeps it going to the limit.
            last = std::move(now);
            since = Clock::now();
        }
    }
    return last;
}

}  // namespace e2e
