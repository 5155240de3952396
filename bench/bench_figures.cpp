// The programs' figures as shipped, each measured in a pseudo-terminal of
// 80 x 25 (xterm-256color, true colour) and printed in a table.  When dialog
// is installed, its menu runs in the same set-up in the same run, and every
// figure is printed beside dialog's as a ratio.
//
//   bench_figures [--bin DIR] [--runs N]
//
// DIR holds the programs (the build's bin/ by default; fonts are found from
// there as when installed).
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/median.h"
#include "e2e_support.h"
#include "pty_harness.h"
#include "veltrane/veltrane.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

constexpr auto IDLE_TIME = 10000ms;
constexpr int MOVES = 40;
constexpr const char* DIALOG = "/usr/bin/dialog";

std::string bin_dir = BENCH_BIN_DIR;
int runs = 10;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_figures: %s\n", what.c_str());
    std::exit(2);
}

// CPU seconds the process has used, from the scheduler's nanosecond count
// (utime and stime count 10 ms ticks, too coarse for a waiting program).
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (!(in >> ns)) fail("cannot read /proc/" + std::to_string(pid) + "/schedstat");
    return static_cast<double>(ns) / 1e9;
}

// Peak resident memory so far (VmHWM), in MiB.
double peak_mib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            in >> kb;
            return kb / 1024;
        }
        in.ignore(1 << 16, '\n');
    }
    return -1;
}

int shared_libraries(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> seen;
    std::string line;
    while (std::getline(in, line)) {
        auto slash = line.find('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
        std::string path = line.substr(slash);
        if (std::find(seen.begin(), seen.end(), path) == seen.end()) seen.push_back(path);
    }
    return static_cast<int>(seen.size());
}

bool blank(const PtyProgram& p) {
    for (char c : p.screen_text())
        if (c != ' ' && c != '\n') return false;
    return true;
}

// A program under measurement: how it starts, how its menu is reached, how
// the highlight moves and how it ends.
struct Subject {
    std::string name;
    Options options;
    std::function<void(PtyProgram&)> to_menu;
    std::function<void(PtyProgram&)> quit;
};

struct Figures {
    double first_frame_ms = -1, peak_mib = -1, bytes_per_move = -1, idle_percent = -1;
    int libraries = -1;
};

// From the start to the end of the first burst of output that shows
// something: the first frame is then complete.
double first_frame(const Subject& s) {
    auto t0 = Clock::now();
    PtyProgram p(s.options);
    auto last = t0;
    auto limit = t0 + 5000ms;
    for (;;) {
        if (Clock::now() > limit) fail(s.name + " showed no first frame:\n" + p.screen_dump());
        if (p.pump(30ms)) {
            last = Clock::now();
        } else if (!blank(p)) {
            break;
        }
    }
    s.quit(p);
    return std::chrono::duration<double, std::milli>(last - t0).count();
}

Figures measure(const Subject& s) {
    Figures f;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(first_frame(s));
    f.first_frame_ms = median(times);

    PtyProgram p(s.options);
    s.to_menu(p);
    p.settle(200ms);
    f.peak_mib = peak_mib(p.pid());
    f.libraries = shared_libraries(p.pid());

    // Down and Up in turn, so the highlight stays among the first items.
    std::vector<double> bytes;
    for (int i = 0; i < MOVES; ++i) {
        size_t had = p.output().size();
        p.press(i % 2 ? Key::Up : Key::Down);
        p.wait_until([&] { return p.output().size() > had; }, 1000ms);
        p.settle(30ms);
        bytes.push_back(static_cast<double>(p.output().size() - had));
    }
    f.bytes_per_move = median(bytes);

    p.settle(300ms);
    double before = cpu_seconds(p.pid());
    auto t0 = Clock::now();
    // Keep reading, as a terminal would, while the menu waits.
    while (Clock::now() - t0 < IDLE_TIME) p.pump(100ms);
    double used = cpu_seconds(p.pid()) - before;
    double wall = elapsed_ms(t0) / 1000;
    f.idle_percent = 100 * used / wall;
    s.quit(p);
    return f;
}

// The idle figure alone, for a program whose menu is not veltrane's.
double idle_only(const Subject& s) {
    PtyProgram p(s.options);
    s.to_menu(p);
    p.settle(300ms);
    double before = cpu_seconds(p.pid());
    auto t0 = Clock::now();
    while (Clock::now() - t0 < IDLE_TIME) p.pump(100ms);
    double used = cpu_seconds(p.pid()) - before;
    double percent = 100 * used / (elapsed_ms(t0) / 1000);
    s.quit(p);
    return percent;
}

Options in_terminal(const std::string& program, const fs::path& cwd) {
    Options o;
    o.program = program;
    o.cwd = cwd.string();
    o.env = {"COLORTERM=truecolor"};
    return o;
}

void wait_text(PtyProgram& p, const char* text, const std::string& who) {
    if (!p.wait_for_text(text, 5000ms))
        fail(who + ": no \"" + text + "\" on the screen:\n" + p.screen_dump());
}

Subject veltrane_subject(const fs::path& cwd) {
    Subject s{"veltrane", in_terminal(bin_dir + "/veltrane", cwd), {}, {}};
    s.to_menu = [](PtyProgram& p) {
        for (int tries = 0; tries < 5; ++tries) {
            if (p.wait_for_text("MAIN MENU", 1500ms)) return;
            p.press(Key::Enter);  // past the title
        }
        fail("veltrane: no main menu:\n" + p.screen_dump());
    };
    s.quit = [](PtyProgram& p) {
        p.send_signal(SIGTERM);
        p.wait_exit(2000ms);
    };
    return s;
}

Subject tabulon(const fs::path& cwd) {
    Subject s{"tabulon", in_terminal(bin_dir + "/tabulon", cwd), {}, {}};
    s.to_menu = [](PtyProgram& p) { wait_text(p, "Quit", "tabulon"); };
    s.quit = [](PtyProgram& p) {
        p.send_signal(SIGTERM);
        p.wait_exit(2000ms);
    };
    return s;
}

// dialog's menu of the same eighteen items, the same size as veltrane's.
Subject dialog(const fs::path& cwd) {
    Options o = in_terminal(DIALOG, cwd);
    o.args = {"--menu", "MAIN MENU", "25", "80", "18"};
    for (int i = 0; i < ::veltrane::MAIN_MENU_COUNT; ++i) {
        o.args.push_back(std::to_string(i + 1));
        o.args.push_back(::veltrane::main_menu_items[i]);
    }
    Subject s{"dialog", o, {}, {}};
    s.to_menu = [](PtyProgram& p) { wait_text(p, "Physics - Level 2", "dialog"); };
    s.quit = [](PtyProgram& p) {
        p.send_signal(SIGTERM);
        p.wait_exit(2000ms);
    };
    return s;
}

void row(const char* name, double value, const char* unit, int decimals, double dialog_value) {
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.*f %s", decimals, value, unit);
    std::printf("%-44s %14s", name, measured);
    if (dialog_value >= 0) {
        char theirs[32];
        std::snprintf(theirs, sizeof theirs, "%.*f %s", decimals, dialog_value, unit);
        std::printf(" %14s", theirs);
        if (dialog_value > 0)
            std::printf(" %8.2f", value / dialog_value);
        else
            std::printf(" %8s", value > 0 ? "inf" : "-");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bin") && i + 1 < argc) {
            bin_dir = argv[++i];
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--bin DIR] [--runs N]\n", argv[0]);
            return 2;
        }
    }
    if (access((bin_dir + "/veltrane").c_str(), X_OK) != 0) fail("no veltrane in " + bin_dir);
    TempDir work;
    // The colour configuration, as after a first run.
    std::ofstream(work.path / "kestrel.cfg") << "1 14 48 3 12 132 10 \n";

    const bool with_dialog = access(DIALOG, X_OK) == 0;
    Figures ours = measure(veltrane_subject(work.path));
    Figures theirs;
    if (with_dialog) theirs = measure(dialog(work.path));
    double tabulon_idle = idle_only(tabulon(work.path));

    std::printf("%-44s %14s", "figure (80 x 25 pty)", "veltrane");
    if (with_dialog) std::printf(" %14s %8s", "dialog", "ratio");
    std::printf("\n");
    auto d = [&](double v) { return with_dialog ? v : -1.0; };
    row("start to first frame (median)", ours.first_frame_ms, "ms", 1, d(theirs.first_frame_ms));
    row("peak memory through title and menu (VmHWM)", ours.peak_mib, "MiB", 2, d(theirs.peak_mib));
    row("shared libraries at the menu", ours.libraries, "", 0, d(theirs.libraries));
    row("bytes per highlight move (median)", ours.bytes_per_move, "bytes", 0,
        d(theirs.bytes_per_move));
    row("idle CPU on the menu, 10 s", ours.idle_percent, "%", 3, d(theirs.idle_percent));
    row("idle CPU on tabulon's menu, 10 s", tabulon_idle, "%", 3, d(theirs.idle_percent));
    if (!with_dialog) std::printf("(dialog is not installed: no figures beside it)\n");
    return 0;
}
