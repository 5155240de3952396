// Seeded random keys into each program of the suite, in a pseudo-terminal,
// under the sanitizers: every run must end by the program's own choice with
// the terminal given back, answer a resize at any moment, and leave no
// sanitizer report.  A program that ends is started again until the keys or
// the time are used up.  KEYSTREAM_SEED=n repeats another stream.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using e2e::Key;
using e2e::milliseconds;
using e2e::PtyProgram;

constexpr int KEYS_PER_PROGRAM = 3000;
// The stream stops here even with keys left, so the suite keeps its time.
constexpr auto TIME_PER_PROGRAM = std::chrono::seconds(50);
constexpr int KEYS_BETWEEN_PROBES = 100;
constexpr auto PROBE_ANSWER = milliseconds(5000);

unsigned stream_seed() {
    const char* s = std::getenv("KEYSTREAM_SEED");
    return s && *s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 1u;
}

// One key of the stream: what is sent and how a person would name it.
struct Stroke {
    std::string name;
    std::function<void(PtyProgram&)> send;
};

// The keys that move through the suite's screens and fields, weighted so the
// menus are walked and the fields typed into; Esc is rarer, since it ends
// most screens.
class KeyChooser {
public:
    explicit KeyChooser(unsigned seed) : random_(seed) {}

    Stroke next(bool mouse) {
        int pick = below(mouse ? 108 : 100);
        if (pick < 14) {
            char c = static_cast<char>(' ' + below(95));
            return typed(std::string(1, c), std::string("'") + c + "'");
        }
        if (pick < 30) {
            char c = static_cast<char>('0' + below(10));
            return typed(std::string(1, c), std::string(1, c));
        }
        if (pick < 34) return typed(".", "'.'");
        if (pick < 38) return typed("-", "'-'");
        if (pick < 41) return typed("E", "'E'");
        if (pick < 57) return pressed(Key::Enter, "Enter");
        if (pick < 62) return pressed(Key::Escape, "Esc");
        if (pick < 67) return pressed(Key::Backspace, "Backspace");
        if (pick < 83) {
            static const Key arrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};
            static const char* const names[] = {"Up", "Down", "Left", "Right"};
            int i = below(4);
            return pressed(arrows[i], names[i]);
        }
        if (pick < 95) {
            int n = below(10);
            return pressed(static_cast<Key>(static_cast<int>(Key::F1) + n),
                           "F" + std::to_string(n + 1));
        }
        if (pick < 100) {
            char c = static_cast<char>('a' + below(26));
            return {std::string("Alt+") + c, [c](PtyProgram& p) { p.press_alt(c); }};
        }
        int row = below(25), col = below(80);
        std::string where = std::to_string(row) + "," + std::to_string(col);
        if (pick < 105) {
            bool right = below(4) == 0;
            return {std::string(right ? "right" : "left") + " click at " + where,
                    [=](PtyProgram& p) {
                        p.click(row, col, right ? e2e::Button::Right : e2e::Button::Left);
                    }};
        }
        return {"pointer to " + where, [=](PtyProgram& p) { p.mouse_move(row, col); }};
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    static Stroke typed(std::string bytes, std::string name) {
        return {std::move(name), [bytes](PtyProgram& p) { p.type(bytes); }};
    }
    static Stroke pressed(Key key, std::string name) {
        return {std::move(name), [key](PtyProgram& p) { p.press(key); }};
    }
    std::mt19937 random_;
};

// A folder laid out as an installation with one program in it: the
// program's copy in bin/ (so none of the others is found beside it), the
// fonts in share/, a shell that ends at once, the sanitizers' reports in
// reports/ and the data files in run/.
struct Installation {
    explicit Installation(const std::string& program) {
        fs::create_directories(bin());
        fs::create_directories(reports());
        fs::create_directories(run());
        fs::copy_file(fs::path(E2E_BIN_DIR) / program, bin() / program);
        fs::create_directory_symlink(fs::absolute(fs::path(E2E_BIN_DIR) / ".." / "share"),
                                     dir.path / "share");
        std::ofstream(shell()) << "#!/bin/sh\nexit 0\n";
        fs::permissions(shell(), fs::perms::owner_all);
        // formulex will not start without it; the others keep it as they find it.
        std::ofstream(run() / "kestrel.cfg") << "1 14 48 3 12 132 10 \n";
    }
    fs::path bin() const { return dir.path / "bin"; }
    fs::path reports() const { return dir.path / "reports"; }
    fs::path run() const { return dir.path / "run"; }
    fs::path shell() const { return dir.path / "shell"; }

    // The sanitizers' reports so far, one after another.
    std::string report_text() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(reports()))
            all += entry.path().filename().string() + ":\n" + e2e::slurp(entry.path());
        return all;
    }

    e2e::TempDir dir;
};

std::string joined(const std::vector<std::string>& keys) {
    std::string s;
    for (const std::string& k : keys) s += (s.empty() ? "" : " ") + k;
    return s;
}

class KeyStream : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyStream, RandomKeysNeverCrashHangOrLeaveTheTerminalUnrestored) {
#ifndef KEYSTREAM_SANITIZED
    GTEST_SKIP() << "the key stream runs in the sanitizer build";
#endif
    const std::string program = GetParam();
    const unsigned seed = stream_seed();
    Installation inst(program);
    e2e::Options o;
    o.program = (inst.bin() / program).string();
    o.cwd = inst.run().string();
    const std::string reports = inst.reports().string();
    o.env = {"SHELL=" + inst.shell().string(), "PATH=/usr/bin:/bin",
             "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:log_path=" + reports + "/asan",
             "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=" + reports + "/ubsan"};

    // One seed gives each program a stream of its own.
    KeyChooser chooser(seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(program)));
    const auto start = e2e::Clock::now();
    int keys = 0, runs = 0;
    std::string failure;
    while (failure.empty() && keys < KEYS_PER_PROGRAM &&
           e2e::Clock::now() - start < TIME_PER_PROGRAM) {
        PtyProgram p(o);
        ++runs;
        std::vector<std::string> sent;
        auto fail = [&](const std::string& what) {
            std::ostringstream s;
            s << program << ", seed " << seed << ", run " << runs << ": " << what
              << "\nkeys of this run: " << joined(sent) << "\nscreen:\n"
              << p.screen_dump() << inst.report_text();
            failure = s.str();
        };
        // The answer to a resize is the screen drawn again.
        auto probe = [&] {
            if (!p.running()) return true;
            size_t before = p.output().size();
            const auto asked = e2e::Clock::now();
            // A size the terminal has already is no change: no SIGWINCH.
            p.resize(25, p.cols() == 80 ? 81 : 80);
            // The wait ends early, unanswered, when the program closes the
            // terminal on its way out; its end is judged below.
            bool answered = p.wait_until([&] { return p.output().size() > before || !p.running(); },
                                         PROBE_ANSWER) ||
                            e2e::Clock::now() - asked < PROBE_ANSWER;
            if (!answered) fail("no answer to a resize within 5 s");
            return answered;
        };
        p.settle(milliseconds(50), milliseconds(3000));
        while (p.running() && keys < KEYS_PER_PROGRAM &&
               e2e::Clock::now() - start < TIME_PER_PROGRAM) {
            Stroke k = chooser.next(p.mouse_reporting());
            sent.push_back(k.name);
            k.send(p);
            ++keys;
            p.settle(milliseconds(3), milliseconds(200));
            if (keys % KEYS_BETWEEN_PROBES == 0 && !probe()) break;
        }
        bool ended_here = false;
        if (failure.empty() && p.running()) {
            if (!probe()) break;
            sent.push_back("(end of the stream: SIGTERM)");
            p.send_signal(SIGTERM);
            ended_here = true;
        }
        if (!failure.empty()) break;
        auto status = p.wait_exit(milliseconds(5000));
        if (!status) {
            fail("still running 5 s after the end of its keys");
            break;
        }
        bool as_asked = status->exited || (ended_here && status->signal == SIGTERM);
        if (!as_asked || status->core_dumped)
            fail("ended by signal " + std::to_string(status->signal));
        else if (!inst.report_text().empty())
            fail("a sanitizer report");
        else if (p.alt_screen() || !p.cursor().visible || p.mouse_reporting() ||
                 (p.tty_modes().c_lflag & (ICANON | ECHO)) != (ICANON | ECHO))
            fail("the terminal was not given back");
    }
    EXPECT_EQ(failure, "");
    std::cout << program << ": " << keys << " keys in " << runs << " runs, seed " << seed << ", "
              << static_cast<int>(e2e::elapsed_ms(start) / 1000) << " s\n";
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, KeyStream,
                         ::testing::Values("veltrane", "circlet", "tabulon", "formulex", "curvix",
                                           "wendle"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
