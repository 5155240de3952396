// What the graphics screens cost in a terminal, measured on the real
// programs in an 80 x 25 pseudo-terminal of 8 x 16 cells and printed as a
// table against their targets: the bytes of one highlight move in
// formulex's graphics menu and the bytes a second of wendle's saver sends,
// as sixel images, kitty pictures and character art, and the share of a
// core the saver takes as character art.
//
//   bench_graphics [--bin DIR] [--strict]
//
// --bin takes the programs from DIR (to measure another build); --strict
// makes a missed target the exit status.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/median.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

constexpr int MOVES = 20;
constexpr auto SAVER_TIME = 5000ms;

struct Figure {
    std::string name;
    double value;
    std::string unit;
    double target;  // the value must not exceed it; 0: no target
    int decimals;
};

enum class Terminal { SIXEL, KITTY, ART };
const char* name_of(Terminal t) {
    return t == Terminal::SIXEL ? "sixel" : t == Terminal::KITTY ? "kitty" : "character art";
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_graphics: %s\n", what.c_str());
    std::exit(2);
}

struct Scratch {
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) fail("no temporary directory");
        path = pattern;
        std::ofstream(path / "kestrel.cfg") << "1 14 48 3 12 132 10 \n";
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

Options program(const std::string& path, Terminal t, const Scratch& dir) {
    Options o;
    o.program = path;
    o.cwd = dir.path.string();
    o.env = {"COLORTERM=truecolor"};
    o.cell_width = 8;
    o.cell_height = 16;
    if (t == Terminal::SIXEL) o.device_attributes = "\033[?62;4c";
    if (t == Terminal::KITTY) o.env.push_back("KITTY_WINDOW_ID=1");
    return o;
}

// CPU seconds the process has used, from utime and stime.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');
    if (close == std::string::npos) fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Bytes for one move of the highlight in formulex's graphics menu: each
// press of Down or Up, and all it sends until the picture is still.
void highlight_moves(const std::string& bin, Terminal t, std::vector<Figure>& out) {
    Scratch dir;
    PtyProgram p(program(bin + "/formulex", t, dir));
    const char* picture = t == Terminal::SIXEL ? "\033P0;1;0q" : "\033_Ga=T";
    bool ready =
        t == Terminal::ART
            ? p.wait_for_text("Return to Veltrane main menu", 5000ms)
            : p.wait_until([&] { return p.output().find(picture) != std::string::npos; }, 5000ms);
    if (!ready) fail("formulex showed no menu:\n" + p.screen_dump());
    p.settle(300ms, 3000ms);
    std::vector<double> bytes;
    for (int i = 0; i < MOVES; ++i) {
        size_t had = p.output().size();
        p.press(i % 2 ? Key::Up : Key::Down);
        p.settle(150ms, 2000ms);
        bytes.push_back(static_cast<double>(p.output().size() - had));
    }
    p.press(Key::Escape);
    p.wait_exit(2000ms);
    out.push_back({std::string("formulex highlight move, ") + name_of(t) + " (median)",
                   median(bytes), "bytes", t == Terminal::ART ? 0.0 : 1500.0, 0});
}

// wendle's Big Wendle for a while, at the medium speed it starts with or
// at its fastest: bytes a second, and as character art the share of a core.
void saver(const std::string& bin, Terminal t, bool zoom, std::vector<Figure>& out) {
    Scratch dir;
    PtyProgram p(program(bin + "/wendle", t, dir));
    if (!p.wait_for_text("WENDLE (tm)", 5000ms)) fail("wendle showed no menu:\n" + p.screen_dump());
    p.settle(100ms);
    if (zoom) {
        for (int i = 0; i < 6; ++i) p.press(Key::Down);  // Change Wendle Speed
        p.settle(50ms);
        p.press(Key::Enter);
        p.settle(100ms);
        for (int i = 0; i < 5; ++i) p.press(Key::Down);  // Zoom
        p.settle(50ms);
        p.press(Key::Enter);
        if (!p.wait_for_text("Zoom Wendles", 2000ms)) fail("no Zoom:\n" + p.screen_dump());
        for (int i = 0; i < 6; ++i) p.press(Key::Up);
        p.settle(100ms);
    }
    p.press(Key::Enter);  // Big Wendle
    p.settle(50ms, 1000ms);
    size_t had = p.output().size();
    double before = cpu_seconds(p.pid());
    auto t0 = Clock::now();
    while (Clock::now() - t0 < SAVER_TIME)
        p.pump(SAVER_TIME - std::chrono::duration_cast<milliseconds>(Clock::now() - t0));
    double wall = elapsed_ms(t0) / 1000;
    double used = cpu_seconds(p.pid()) - before;
    double sent = static_cast<double>(p.output().size() - had);
    p.type("x");
    p.settle(100ms);
    p.press(Key::Escape);
    p.wait_exit(2000ms);
    const std::string speed = zoom ? "saver at Zoom, " : "saver at Medium, ";
    out.push_back({speed + name_of(t) + ", per second", sent / wall / 1000, "KB/s",
                   t == Terminal::ART ? 0.0 : 25.0, 1});
    if (t == Terminal::ART)
        out.push_back({speed + "character art, share of a core", 100 * used / wall, "%", 2, 2});
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin = BENCH_BIN_DIR;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bin") && i + 1 < argc) {
            bin = argv[++i];
        } else if (!std::strcmp(argv[i], "--strict")) {
            strict = true;
        } else {
            std::fprintf(stderr, "usage: %s [--bin DIR] [--strict]\n", argv[0]);
            return 2;
        }
    }
    for (const char* name : {"formulex", "wendle"})
        if (access((bin + "/" + name).c_str(), X_OK) != 0) fail("no " + bin + "/" + name);

    std::vector<Figure> figures;
    for (Terminal t : {Terminal::SIXEL, Terminal::KITTY, Terminal::ART})
        highlight_moves(bin, t, figures);
    for (bool zoom : {false, true})
        for (Terminal t : {Terminal::SIXEL, Terminal::KITTY, Terminal::ART})
            saver(bin, t, zoom, figures);

    bool all_met = true;
    std::printf("%-52s %14s %14s  %s\n", "figure (80 x 25 cells of 8 x 16)", "measured", "target",
                "");
    for (const Figure& f : figures) {
        bool met = f.target <= 0 || (f.value >= 0 && f.value <= f.target);
        all_met = all_met && met;
        char measured[32], target[32] = "";
        std::snprintf(measured, sizeof measured, "%.*f %s", f.decimals, f.value, f.unit.c_str());
        if (f.target > 0)
            std::snprintf(target, sizeof target, "<= %g %s", f.target, f.unit.c_str());
        std::printf("%-52s %14s %14s  %s\n", f.name.c_str(), measured, target,
                    f.target <= 0 ? ""
                    : met         ? "met"
                                  : "MISSED");
    }
    return strict && !all_met ? 1 : 0;
}
