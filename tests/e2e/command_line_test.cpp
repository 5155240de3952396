// Every program's command line: --help and --version on standard output with
// exit status 0, anything else one line on standard error and status 2, and
// in a terminal none of them touches the terminal's modes or screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "pty_harness.h"

extern char** environ;

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;
const char* const PROGRAMS[] = {"veltrane", "circlet", "tabulon", "formulex", "curvix", "wendle"};

struct Outcome {
    int status = -1;  // exit status, or -1 when it did not exit
    std::string out, err;
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// The program with pipes for standard output and error, not a terminal:
// `veltrane --help | less` must work.  With `out_file`, standard output goes
// to that file instead.
Outcome run(const std::string& program, const std::vector<std::string>& args,
            const char* out_file = nullptr) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out_file)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string path = BIN + "/" + program;
    std::vector<char*> argv{path.data()};
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Outcome r;
    if (spawned == 0) {
        // Small outputs: the pipes hold them whole, so one after the other.
        r.out = read_all(out[0]);
        r.err = read_all(err[0]);
        int st = 0;
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    }
    close(out[0]);
    close(err[0]);
    return r;
}

int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class CommandLine : public testing::TestWithParam<const char*> {};

// The longest line in columns; the help is ASCII, but a character beyond it
// would count as one column.
size_t widest_line(const std::string& text) {
    size_t widest = 0, width = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return std::max(widest, width);
}

// Of --help and --version the first decides; "--" ends the options.
TEST_P(CommandLine, HelpGivesUsageKeysAndFiles) {
    const std::string name = GetParam();
    const std::vector<std::vector<std::string>> helps = {
        {"--help"}, {"--help", "--version"}, {"--help", "--"}};
    for (const auto& args : helps) {
        SCOPED_TRACE(testing::PrintToString(args));
        Outcome r = run(name, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: " + name + " [--help | --version]\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("\nKeys:\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Esc"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nFiles in the current folder:\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\033'), std::string::npos) << "no terminal control in the help";
        // An 80-column terminal wraps a line of 80 when the cursor stays on it.
        EXPECT_LE(widest_line(r.out), 79u) << r.out;
    }
}

TEST_P(CommandLine, VersionIsOneLine) {
    const std::string name = GetParam();
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"--version", "--help"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        Outcome r = run(name, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind(name + " ", 0), 0u) << r.out;
        EXPECT_EQ(lines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
    }
}

// What cannot be written is a failure, however short the text.
TEST_P(CommandLine, AnswerThatCannotBeWrittenIsStatus1) {
    const std::string name = GetParam();
    for (const char* arg : {"--help", "--version"}) {
        Outcome r = run(name, {arg}, "/dev/full");
        EXPECT_EQ(r.status, 1) << arg;
    }
}

// "--" alone is the end of options and nothing else: the program starts, and
// without a terminal says so.
TEST_P(CommandLine, EndOfOptionsAloneStartsTheProgram) {
    const std::string name = GetParam();
    Outcome r = run(name, {"--"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("runs in a terminal"), std::string::npos) << r.err;
}

TEST_P(CommandLine, AnyOtherArgumentIsOneLineOnStandardErrorAndStatus2) {
    const std::string name = GetParam();
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"}, {"-h"},       {"file.txt"}, {"--help", "--bogus"}, {"--version", "extra"},
        {""},        {"--", "-x"}, {"--", "--"}, {"--help", "--", "x"}, {"--", "--version"}};
    for (const auto& args : refused) {
        Outcome r = run(name, args);
        std::string shown = args.back();
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(lines(r.err), 1) << shown << ": " << r.err;
        EXPECT_EQ(r.err.rfind(name + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("'" + shown + "'"), std::string::npos) << r.err;
    }
}

// In a terminal: the same answers, and the terminal as it was.
TEST_P(CommandLine, TerminalIsLeftAlone) {
    const std::string name = GetParam();
    for (const char* arg : {"--help", "--version", "--bogus"}) {
        Options o;
        o.program = BIN + "/" + name;
        o.args = {arg};
        PtyProgram p(o);
        auto status = p.wait_exit();
        ASSERT_TRUE(status.has_value()) << arg;
        EXPECT_EQ(status->shell_code(), std::strcmp(arg, "--bogus") == 0 ? 2 : 0) << arg;
        termios before = p.initial_modes(), after = p.tty_modes();
        EXPECT_EQ(after.c_lflag, before.c_lflag) << arg;
        EXPECT_EQ(after.c_iflag, before.c_iflag) << arg;
        EXPECT_EQ(after.c_oflag, before.c_oflag) << arg;
        EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0) << arg;
        EXPECT_EQ(p.output().find('\033'), std::string::npos) << arg << ": no escape sequence sent";
        EXPECT_FALSE(p.alt_screen()) << arg;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
