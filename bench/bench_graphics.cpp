// What the graphics screens cost in a terminal, measured on the real
// programs in an 80 x 25 pseudo-terminal and printed as tables against their
// targets, at cells of 8 x 16 and 10 x 20 (pictures pixel for pixel) and
// 7 x 17 (pictures shrunk): the bytes of every highlight move in formulex's
// graphics menu, and for wendle's saver, every figure at every speed, the
// most bytes a second over any 5 seconds and the fewest pictures in a
// second, as sixel images and kitty pictures; as character art the share of
// a core the saver takes.
//
//   bench_graphics [--bin DIR] [--strict] [--cells WxH] [--menu | --saver] [--speed N]
//
// --bin takes the programs from DIR (to measure another build); --strict
// makes a missed target the exit status; --cells measures one cell size
// only (character art is measured with 8 x 16); --menu and --saver measure
// only the one; --speed measures the saver at one speed only (0 Freezem to
// 5 Zoom).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

constexpr int MENU_ITEMS = 12;
constexpr auto SAVER_TIME = 6000ms;
constexpr double WINDOW_S = 5;
// Bytes that come closer together than this belong to one picture.
constexpr double PICTURE_GAP_MS = 15;

enum class Terminal { SIXEL, KITTY, ART };
const char* name_of(Terminal t) {
    return t == Terminal::SIXEL ? "sixel" : t == Terminal::KITTY ? "kitty" : "character art";
}

struct Cells {
    int width, height;
    bool scaled;  // a 640 x 480 picture must be shrunk on 80 x 25 of them
};

const char* const figures[] = {"Big Wendle",           "Little Wendle", "Alternating Wendles",
                               "Random Large Wendles", "Mixed Wendles", "Disorder"};
const char* const speeds[] = {"Freezem", "Slug", "Slomoe", "Medium", "Fast", "Zoom"};
// The speeds at which the figure moves more than 5 times a second.
constexpr int FIRST_FAST_SPEED = 3;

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

Options program(const std::string& path, Terminal t, const Scratch& dir, const Cells& cells) {
    Options o;
    o.program = path;
    o.cwd = dir.path.string();
    o.env = {"COLORTERM=truecolor"};
    o.cell_width = cells.width;
    o.cell_height = cells.height;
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

struct MenuFigures {
    std::vector<double> bytes;  // each move, Down to the last item, then Up to the first
};

// Bytes for each move of the highlight in formulex's graphics menu: each
// press of Down or Up, and all it sends until the picture is still.
MenuFigures highlight_moves(const std::string& bin, Terminal t, const Cells& cells) {
    Scratch dir;
    PtyProgram p(program(bin + "/formulex", t, dir, cells));
    const char* picture = t == Terminal::SIXEL ? "\033P0;1;0q" : "\033_Ga=T";
    bool ready =
        t == Terminal::ART
            ? p.wait_for_text("Return to Veltrane main menu", 5000ms)
            : p.wait_until([&] { return p.output().find(picture) != std::string::npos; }, 5000ms);
    if (!ready) fail("formulex showed no menu:\n" + p.screen_dump());
    p.settle(300ms, 3000ms);
    MenuFigures f;
    for (int i = 0; i < 2 * (MENU_ITEMS - 1); ++i) {
        size_t had = p.output().size();
        p.press(i < MENU_ITEMS - 1 ? Key::Down : Key::Up);
        p.settle(150ms, 2000ms);
        f.bytes.push_back(static_cast<double>(p.output().size() - had));
    }
    p.press(Key::Escape);
    p.wait_exit(2000ms);
    return f;
}

struct SaverFigures {
    double kb_per_s = 0;       // the most over any WINDOW_S seconds
    double pictures_min = 0;   // the fewest pictures in a whole second after the first
    double pictures_mean = 0;  // pictures a second over the run
    double core_percent = 0;   // share of a core over the run
};

// Every figure of wendle at one speed, one after the other in one run.
std::vector<SaverFigures> saver(const std::string& bin, Terminal t, int speed, const Cells& cells) {
    Scratch dir;
    PtyProgram p(program(bin + "/wendle", t, dir, cells));
    if (!p.wait_for_text("WENDLE (tm)", 5000ms)) fail("wendle showed no menu:\n" + p.screen_dump());
    p.settle(100ms);
    for (int i = 0; i < 6; ++i) p.press(Key::Down);  // Change Wendle Speed
    p.settle(50ms);
    p.press(Key::Enter);
    p.settle(100ms);
    for (int i = 0; i < speed; ++i) p.press(Key::Down);
    p.settle(50ms);
    p.press(Key::Enter);
    if (!p.wait_for_text(std::string(speeds[speed]) + " Wendles", 2000ms))
        fail(std::string("no ") + speeds[speed] + ":\n" + p.screen_dump());
    for (int i = 0; i < 6; ++i) p.press(Key::Up);  // Big Wendle
    p.settle(100ms);
    std::vector<SaverFigures> out;
    for (int figure = 0; figure < 6; ++figure) {
        if (figure) p.press(Key::Down);
        p.settle(100ms);
        size_t had = p.output().size();
        double before = cpu_seconds(p.pid());
        auto t0 = Clock::now();
        p.press(Key::Enter);
        std::vector<std::pair<double, size_t>> arrivals;  // ms, bytes so far
        while (Clock::now() - t0 < SAVER_TIME) {
            if (p.pump(5ms)) arrivals.emplace_back(elapsed_ms(t0), p.output().size() - had);
        }
        double wall = elapsed_ms(t0) / 1000;
        SaverFigures f;
        f.core_percent = 100 * (cpu_seconds(p.pid()) - before) / wall;
        // Bytes over every window of WINDOW_S seconds that the run holds.
        for (size_t i = 0; i < arrivals.size(); ++i) {
            const double from = i ? arrivals[i - 1].first : 0;
            if (from + WINDOW_S * 1000 > wall * 1000) break;
            const size_t before_window = i ? arrivals[i - 1].second : 0;
            size_t j = i;
            while (j + 1 < arrivals.size() && arrivals[j + 1].first <= from + WINDOW_S * 1000) ++j;
            f.kb_per_s =
                std::max(f.kb_per_s,
                         static_cast<double>(arrivals[j].second - before_window) / WINDOW_S / 1000);
        }
        // Pictures: runs of arrivals with no gap of PICTURE_GAP_MS.
        std::vector<int> per_second(static_cast<size_t>(wall) + 1, 0);
        int pictures = 0;
        for (size_t i = 0; i < arrivals.size(); ++i)
            if (!i || arrivals[i].first - arrivals[i - 1].first > PICTURE_GAP_MS) {
                ++pictures;
                ++per_second[static_cast<size_t>(arrivals[i].first / 1000)];
            }
        f.pictures_mean = pictures / wall;
        f.pictures_min = 1e9;
        for (size_t s = 1; s + 1 < per_second.size(); ++s)
            f.pictures_min = std::min<double>(f.pictures_min, per_second[s]);
        out.push_back(f);
        p.type("x");
        p.settle(150ms, 3000ms);
    }
    p.press(Key::Escape);
    p.wait_exit(2000ms);
    return out;
}

bool all_met = true;
const char* verdict(bool met) {
    all_met = all_met && met;
    return met ? "" : " MISSED";
}

void measure_menu(const std::string& bin, const Cells& cells) {
    const double target = cells.scaled ? 3000 : 1500;
    std::printf("\nformulex highlight moves, cells of %d x %d%s: bytes a move (target <= %g)\n",
                cells.width, cells.height, cells.scaled ? " (scaled)" : "", target);
    for (Terminal t : {Terminal::SIXEL, Terminal::KITTY, Terminal::ART}) {
        MenuFigures f = highlight_moves(bin, t, cells);
        const double most = *std::max_element(f.bytes.begin(), f.bytes.end());
        int over = 0;
        for (double b : f.bytes) over += b > target;
        std::printf("  %-14s median %6.0f  most %6.0f  over target %2d of %zu%s\n   ", name_of(t),
                    median(f.bytes), most, over, f.bytes.size(),
                    t == Terminal::ART ? "" : verdict(most <= target));
        for (double b : f.bytes) std::printf(" %.0f", b);
        std::printf("\n");
    }
}

void measure_saver(const std::string& bin, const Cells& cells, bool art, int only_speed) {
    std::printf(
        "\nwendle's saver, cells of %d x %d%s: KB/s the most over any 5 s (target <= 25), "
        "pictures a second the fewest in a second / on average (target >= 5 from "
        "Medium on), the program's share of a core\n",
        cells.width, cells.height, cells.scaled ? " (scaled)" : "");
    std::printf("  %-8s %-21s %24s %24s %s\n", "speed", "figure", "sixel KB/s pict/s core",
                "kitty KB/s pict/s core", art ? "art % core" : "");
    for (int speed = 0; speed < 6; ++speed) {
        if (only_speed >= 0 && speed != only_speed) continue;
        std::vector<SaverFigures> sixel = saver(bin, Terminal::SIXEL, speed, cells);
        std::vector<SaverFigures> kitty = saver(bin, Terminal::KITTY, speed, cells);
        std::vector<SaverFigures> chars;
        if (art) chars = saver(bin, Terminal::ART, speed, cells);
        for (int figure = 0; figure < 6; ++figure) {
            std::string line;
            char buf[128];
            std::snprintf(buf, sizeof buf, "  %-8s %-21s", speeds[speed], figures[figure]);
            line = buf;
            for (const SaverFigures* f : {&sixel[figure], &kitty[figure]}) {
                const bool bytes_met = f->kb_per_s <= 25;
                const bool pictures_met = speed < FIRST_FAST_SPEED || f->pictures_min >= 5;
                std::snprintf(buf, sizeof buf, " %6.1f %3.0f/%3.0f %4.1f%%%s", f->kb_per_s,
                              f->pictures_min, f->pictures_mean, f->core_percent,
                              bytes_met && pictures_met ? "  " : " !");
                verdict(bytes_met && pictures_met);
                line += buf;
            }
            if (art) {
                std::snprintf(buf, sizeof buf, " %7.2f%s", chars[figure].core_percent,
                              verdict(chars[figure].core_percent <= 2));
                line += buf;
            }
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin = BENCH_BIN_DIR;
    bool strict = false, menu = true, saver_too = true;
    int only_speed = -1;
    std::vector<Cells> sizes = {{8, 16, false}, {10, 20, false}, {7, 17, true}};
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (!std::strcmp(argv[i], "--bin") && i + 1 < argc) {
            bin = argv[++i];
        } else if (!std::strcmp(argv[i], "--strict")) {
            strict = true;
        } else if (!std::strcmp(argv[i], "--menu")) {
            saver_too = false;
        } else if (!std::strcmp(argv[i], "--saver")) {
            menu = false;
        } else if (!std::strcmp(argv[i], "--speed") && i + 1 < argc) {
            only_speed = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--cells") && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            ++i;
            sizes = {{w, h, 640 > 80 * w || 350 > 24 * h}};  // even EGA shrunk
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--bin DIR] [--strict] [--cells WxH] [--menu | --saver] [--speed N]\n",
                argv[0]);
            return 2;
        }
    }
    for (const char* name : {"formulex", "wendle"})
        if (access((bin + "/" + name).c_str(), X_OK) != 0) fail("no " + bin + "/" + name);

    for (const Cells& cells : sizes) {
        if (menu) measure_menu(bin, cells);
        if (saver_too)
            measure_saver(bin, cells, cells.width == 8 && cells.height == 16, only_speed);
    }
    std::printf("\n%s\n", all_met ? "every target met" : "some targets MISSED");
    return strict && !all_met ? 1 : 0;
}
