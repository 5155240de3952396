// The figures that decide whether the terminal host feels right, measured on
// pc_probe in a pseudo-terminal and printed as a table against their targets.
//
//   bench_figures [--probe PATH] [--strict]
//
// --strict makes a missed target the exit status.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "probe_layout.h"
#include "pty_harness.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

// Both counts are even, so each median is the mean of the two middle samples: the 10th and 11th of
// 20 starts.
constexpr int STARTS = 20;
constexpr int PRESSES = 200;
// The CPU time read from /proc comes in whole clock ticks. At the usual 100 ticks a second, one
// tick over 5 s is 0.2 %, fine enough for a 1 % target.
constexpr auto IDLE_TIME = 5000ms;

// One row of the table. A negative value means nothing was measured, and main counts it as missed.
struct Figure {
    std::string name;
    double value;
    std::string unit;
    double target;  // the value must stay below it
    int decimals;
};

// Sorts its own copy, so the caller's samples keep their order. {4, 1, 3, 2} gives (2 + 3) / 2 =
// 2.5, and an empty list gives -1.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Without a mode, PROBE_MODE is left out of the list instead of being set empty.
Options probe(const std::string& path, const char* mode = nullptr) {
    Options o;
    o.program = path;
    o.env = {"COLORTERM=truecolor"};
    if (mode) o.env.push_back(std::string("PROBE_MODE=") + mode);
    return o;
}

// Status 2 means the bench could not run, as for a usage error, and stays apart from the 1 of a
// missed target.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_figures: %s\n", what.c_str());
    std::exit(2);
}

void start(PtyProgram& p) {
    if (!p.wait_for_text(probe::READY, 5000ms))
        fail("the probe showed no first frame:\n" + p.screen_dump());
}

// Called once the samples are taken, so the time the probe needs to exit is in none of the
// figures.
void quit(PtyProgram& p) {
    p.type("q");
    p.wait_exit(2000ms);
}

// CPU seconds the process has used, from utime and stime.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it do not.
    auto close = stat.rfind(')');
    if (close == std::string::npos) fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    // Skips the parenthesis and the space after it, so the first field read is the state, field 3
    // in proc's own numbering. That is why the loop counts from 3 and finds utime at 14 and stime
    // at 15.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Gives -1 when the file cannot be read or has no VmRSS line. The kernel reports kB, so 6144
// becomes 6 MiB.
double rss_mib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            in >> kb;
            return kb / 1024;
        }
        // Drops the rest of the line, so the next key read is again the first word of a line.
        in.ignore(1 << 16, '\n');
    }
    return -1;
}

void first_frame(const std::string& path, std::vector<Figure>& out) {
    std::vector<double> times, rss;
    for (int i = 0; i < STARTS; ++i) {
        // The clock starts before the PtyProgram is built, so setting it up counts towards the
        // first frame.
        auto t0 = Clock::now();
        PtyProgram p(probe(path));
        start(p);
        times.push_back(elapsed_ms(t0));
        // Must come before quit, while the process still has its /proc entry.
        rss.push_back(rss_mib(p.pid()));
        quit(p);
    }
    out.push_back({"start to first full frame (median of " + std::to_string(STARTS) + ")",
                   median(times), "ms", 20, 1});
    out.push_back({"resident memory at first frame (VmRSS)", median(rss), "MiB", 8, 2});
}

void idle_cpu(const std::string& path, std::vector<Figure>& out) {
    PtyProgram p(probe(path));
    start(p);
    // Lets the output of the start die down, so its CPU time falls before the first reading.
    p.settle(50ms);
    double before = cpu_seconds(p.pid());
    auto t0 = Clock::now();
    // Keep reading, as a terminal would, while the probe waits for a key.
    while (Clock::now() - t0 < IDLE_TIME)
        p.pump(IDLE_TIME - std::chrono::duration_cast<milliseconds>(Clock::now() - t0));
    double used = cpu_seconds(p.pid()) - before;
    double wall = elapsed_ms(t0) / 1000;
    quit(p);
    out.push_back({"idle CPU in a key-wait loop (5 s, one core)", 100 * used / wall, "%", 1, 2});
}

void one_cell(const std::string& path, std::vector<Figure>& out) {
    PtyProgram p(probe(path, "toggle"));
    start(p);
    p.settle(50ms);
    std::vector<double> latency, bytes;
    for (int i = 0; i < PRESSES; ++i) {
        // The awaited text is the opposite of what the cell shows now, so the old content cannot
        // end the wait early.
        const std::string want =
            p.cell(probe::TOGGLE_ROW, probe::TOGGLE_COL).text == "0" ? "1" : "0";
        size_t had = p.output().size();
        auto t0 = Clock::now();
        p.type(i % 2 ? "b" : "a");
        if (!p.wait_until([&] { return p.cell(probe::TOGGLE_ROW, probe::TOGGLE_COL).text == want; },
                          1000ms))
            fail("the toggled cell did not change:\n" + p.screen_dump());
        // Taken before the settle below, which would otherwise add its 3 ms to every press.
        latency.push_back(elapsed_ms(t0));
        // Whatever follows the cell (cursor placement) belongs to the change.
        p.settle(3ms);
        bytes.push_back(static_cast<double>(p.output().size() - had));
    }
    quit(p);
    out.push_back({"key press to changed cell (median of " + std::to_string(PRESSES) + ")",
                   median(latency), "ms", 2, 2});
    out.push_back({"bytes sent for a one-cell change (median)", median(bytes), "bytes", 64, 0});
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = std::string(BENCH_BIN_DIR) + "/pc_probe";
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        // A --probe with no path after it falls through to the usage message.
        if (!std::strcmp(argv[i], "--probe") && i + 1 < argc) {
            path = argv[++i];
        } else if (!std::strcmp(argv[i], "--strict")) {
            strict = true;
        } else {
            std::fprintf(stderr, "usage: %s [--probe PATH] [--strict]\n", argv[0]);
            return 2;
        }
    }
    if (access(path.c_str(), X_OK) != 0) fail("no probe at " + path);

    std::vector<Figure> figures;
    idle_cpu(path, figures);
    one_cell(path, figures);
    first_frame(path, figures);

    bool all_met = true;
    std::printf("%-50s %12s %12s  %s\n", "figure", "measured", "target", "");
    for (const Figure& f : figures) {
        // A value equal to its target is a miss.
        bool met = f.value >= 0 && f.value < f.target;
        all_met = all_met && met;
        char measured[32], target[32];
        std::snprintf(measured, sizeof measured, "%.*f %s", f.decimals, f.value, f.unit.c_str());
        std::snprintf(target, sizeof target, "< %g %s", f.target, f.unit.c_str());
        std::printf("%-50s %12s %12s  %s\n", f.name.c_str(), measured, target,
                    met ? "met" : "MISSED");
    }
    return strict && !all_met ? 1 : 0;
}
