// Real terminal emulators for the end-to-end tests: an X server of the
// test's own (Xvfb on a display nobody uses), a terminal started in it with
// a program, keys typed through the X server (xdotool) and the window read
// back as pixels (xwd).  Everything started is killed when its owner goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A picture as 0xRRGGBB pixels, row by row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Pixels&) const = default;
};

// An XWD file (what xwd writes) as pixels; nullopt when it is not one this
// reader knows (ZPixmap of 24 or 32 bits a pixel, true colour).
std::optional<Pixels> read_xwd(const std::string& bytes);
// A PNG file of the pixels, for a person to look at; false when it fails.
bool save_png(const std::string& path, const Pixels& picture);

// The commands missing from PATH among those given as {command, Debian
// package}; an empty text when all are there.
std::string missing_commands(const std::vector<std::pair<std::string, std::string>>& needed);

// An X server of its own on a free display number.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    bool running() const { return display_ >= 0; }
    std::string display() const { return ":" + std::to_string(display_); }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    int display_ = -1;
    std::string error_;
};

struct TerminalCommand {
    std::vector<std::string> argv;  // the terminal and its options; the program goes after
    std::vector<std::string> env;   // NAME=value on top of DISPLAY, HOME, PATH and a UTF-8 locale
    std::string window_class;       // how its window is found
};

// A terminal running a program, in a folder, under the X server.
class XTerminal {
public:
    XTerminal(const XServer& x, const TerminalCommand& command, const std::string& program,
              const std::string& cwd);
    ~XTerminal();
    XTerminal(const XTerminal&) = delete;
    XTerminal& operator=(const XTerminal&) = delete;

    // Whether its window came up; error() says why not.
    bool ready() const { return window_ != 0; }
    const std::string& error() const { return error_; }

    // Key presses as X key names ("Down", "Return", "x"), then text typed.
    bool keys(const std::vector<std::string>& names);
    bool type(const std::string& text);

    // The window as it is now; empty when it cannot be read.
    Pixels capture();
    // Captures until the window has stayed the same for `quiet` (at most
    // `limit`); with `changed_from`, first until it differs from that.
    Pixels settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                  const Pixels* changed_from = nullptr);

private:
    bool xdotool(std::vector<std::string> args);

    std::string display_;
    std::string home_;
    pid_t pid_ = -1;
    std::string pid_file_;
    unsigned long window_ = 0;
    std::string error_;
};

}  // namespace e2e
