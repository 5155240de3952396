// The programs' figures as shipped, each measured in a pseudo-terminal of
// 80 x 25 (xterm-256color, true colour) and printed in a table.  When dialog
// is installed, its menu runs in the same set-up in the same run, and every
// figure is printed beside dialog's as a ratio; the starts take turns, so a
// change of the machine's load reaches both alike.  A long session of
// scripted keys then shows whether veltrane's cost per key grows.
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
// The long session: cycles of ten keys, the first and the last hundred
// compared.
constexpr int SESSION_CYCLES = 1000;
constexpr int CYCLE_KEYS = 10;
constexpr int BLOCK_CYCLES = 100;
constexpr const char* DIALOG = "/usr/bin/dialog";

std::string bin_dir = BENCH_BIN_DIR;
int runs = 10;

// Status 2 means the bench could not run, as for a usage error, and stays apart from the 1 of a
// missed target.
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

// The figures at the menu; the first frame is measured apart.
Figures measure(const Subject& s) {
    Figures f;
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

// What a block of the long session cost.
struct Block {
    double cpu_ms_per_key = -1, bytes_per_key = -1, peak_mib = -1;
};

struct Session {
    Block first, last;
    double seconds = 0;
};

void wait_screen(PtyProgram& p, const char* shown, const char* gone, int cycle) {
    auto text = [&](const char* t) { return p.screen_text().find(t) != std::string::npos; };
    if (!p.wait_until([&] { return text(shown) && !text(gone); }, 5000ms))
        fail("veltrane, cycle " + std::to_string(cycle) + ": no \"" + shown + "\" alone:\n" +
             p.screen_dump());
}

// veltrane from its main menu, SESSION_CYCLES times: Physics - Level 1,
// Newton's second law, solve for the force with m = 20 and a = 3, eXit and
// Esc back to the main menu, ten keys in all.
Session long_session(const Subject& s) {
    PtyProgram p(s.options);
    s.to_menu(p);
    p.settle(300ms);
    auto t0 = Clock::now();
    Session session;
    double cpu_at = 0;
    size_t bytes_at = 0;
    for (int cycle = 0; cycle <= SESSION_CYCLES; ++cycle) {
        if (cycle == 0 || cycle == SESSION_CYCLES - BLOCK_CYCLES) {
            cpu_at = cpu_seconds(p.pid());
            bytes_at = p.output().size();
        }
        if (cycle == BLOCK_CYCLES || cycle == SESSION_CYCLES) {
            Block& b = cycle == BLOCK_CYCLES ? session.first : session.last;
            const double keys = BLOCK_CYCLES * CYCLE_KEYS;
            b.cpu_ms_per_key = 1000 * (cpu_seconds(p.pid()) - cpu_at) / keys;
            b.bytes_per_key = static_cast<double>(p.output().size() - bytes_at) / keys;
            b.peak_mib = peak_mib(p.pid());
        }
        if (cycle == SESSION_CYCLES) break;
        // Each screen is waited for until the one before it is gone, so the
        // program has taken every key of the cycle when the next one starts.
        p.type("\r\r\r20\r3\r");
        wait_screen(p, "Force        : 60.000 Newtons", "MAIN MENU", cycle);
        p.type("x");
        p.press(Key::Escape);
        wait_screen(p, "MAIN MENU", "Force", cycle);
    }
    session.seconds = elapsed_ms(t0) / 1000;
    s.quit(p);
    return session;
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

// A figure of the long session's first block beside its last one; the
// ratio is last over first, so above 1 is growth.
void growth_row(const char* name, double first, double last, const char* unit, int decimals) {
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.*f %s", decimals, first, unit);
    std::snprintf(b, sizeof b, "%.*f %s", decimals, last, unit);
    std::printf("%-44s %14s %14s", name, a, b);
    if (first > 0)
        std::printf(" %8.2f\n", last / first);
    else
        std::printf(" %8s\n", "-");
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
    const Subject velt = veltrane_subject(work.path), dlg = dialog(work.path);
    std::vector<double> our_times, their_times;
    for (int i = 0; i < runs; ++i) {
        our_times.push_back(first_frame(velt));
        if (with_dialog) their_times.push_back(first_frame(dlg));
    }
    Figures ours = measure(velt);
    ours.first_frame_ms = median(our_times);
    Figures theirs;
    if (with_dialog) {
        theirs = measure(dlg);
        theirs.first_frame_ms = median(their_times);
    }
    double tabulon_idle = idle_only(tabulon(work.path));
    Session session = long_session(velt);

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

    char title[64];
    std::snprintf(title, sizeof title, "veltrane, %d scripted keys (%.0f s)",
                  SESSION_CYCLES * CYCLE_KEYS, session.seconds);
    std::printf("\n%-44s %14s %14s %8s\n", title, "first 1000", "last 1000", "ratio");
    growth_row("CPU per key", session.first.cpu_ms_per_key, session.last.cpu_ms_per_key, "ms", 4);
    growth_row("bytes per key", session.first.bytes_per_key, session.last.bytes_per_key, "bytes",
               0);
    growth_row("peak memory at the block's end (VmHWM)", session.first.peak_mib,
               session.last.peak_mib, "MiB", 2);
    return 0;
}
