#include "pc/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/hosts/headless.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;

// A directory of its own per test, gone afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pc_process_XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer and
        // not a constant.
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal instead of throwing, which in a
        // destructor would end the test run.
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

void put(const fs::path& file, const std::string& content, fs::perms mode) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement. A script still open for writing
    // could not be executed on Linux.
    std::ofstream(file) << content;
    fs::permissions(file, mode);
}

constexpr fs::perms executable = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
constexpr fs::perms plain = fs::perms::owner_read | fs::perms::owner_write;

// Gives an empty string for a file that is not there, so a script that never ran shows up as a
// failed comparison.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for one test and puts it back.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copies the old value before setenv can invalidate the pointer. The flag keeps a variable
        // that was set but empty apart from one that was unset.
        if (const char* old = std::getenv(name)) saved = old, had = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name, saved.c_str(), 1);
        else
            unsetenv(name);
    }
    const char* name;
    std::string saved;
    bool had = false;
};

// Works in a directory for one test and goes back.
struct ScopedCwd {
    // The old directory is read first because members are initialised before the body changes it.
    explicit ScopedCwd(const fs::path& dir) : old(fs::current_path()) { fs::current_path(dir); }
    ~ScopedCwd() { fs::current_path(old); }
    fs::path old;
};

// ------------------------------------------------------------------ lookup

TEST(FindProgram, BesideTheProgramThenAlongPathNeverTheCurrentDirectory) {
    TempDir t;
    const fs::path own = t.path / "own", first = t.path / "first", second = t.path / "second",
                   cwd = t.path / "cwd";
    put(own / "circlet", "", executable);
    put(first / "circlet", "", executable);
    put(second / "wendle", "", executable);
    fs::create_directories(first / "tabulon");  // a directory is no program
    put(second / "tabulon", "", executable);
    put(cwd / "planted", "", executable);
    put(cwd / "bin" / "planted", "", executable);
    ScopedCwd in_cwd(cwd);

    // An empty entry customarily means the current directory, and "." and "bin" are relative to
    // it. All three would reach a "planted" file, so finding none shows that they are skipped. The
    // slash ending the last entry must not be doubled in the result.
    const std::string path = ":.:bin:" + first.string() + ":" + second.string() + "/";
    struct Case {
        const char* name;
        std::string want;
    } cases[] = {
        {"circlet", (own / "circlet").string()},
        {"wendle", (second / "wendle").string()},
        {"tabulon", (second / "tabulon").string()},
        {"planted", ""},  // only in the current directory and below it
        {"missing", ""},
        {"./planted", ""},
        {"bin/planted", ""},
        {"", ""},
        {"..", ""},
    };
    // A name that is empty, is ".." or contains a slash gives an empty result, even where
    // ./planted and bin/planted exist.
    for (const Case& c : cases)
        EXPECT_EQ(pc::find_program(c.name, own.string(), path), c.want) << c.name;
    // Without a directory of its own the program still finds the rest.
    EXPECT_EQ(pc::find_program("circlet", "", path), (first / "circlet").string());
    EXPECT_EQ(pc::find_program("circlet", "relative", path), (first / "circlet").string());
}

TEST(FindProgram, OwnDirectoryIsThatOfTheTestBinary) {
    std::string own = pc::own_directory();
    ASSERT_FALSE(own.empty());
    // Ties the test to the binary's file name: renaming the pc_tests target means changing it here
    // too.
    EXPECT_TRUE(fs::exists(fs::path(own) / "pc_tests"));
}

// ------------------------------------------------------------------ starting

// The real start, as every host but the headless one does it.
struct RealHost : pc::headless::HeadlessHost {
    pc::ProcessResult run_child(const std::vector<std::string>& argv) override {
        // The qualified call goes past the headless override to the base class, which starts a
        // real process.
        return pc::Host::run_child(argv);
    }
    // One letter per call, so that a test can compare the order as well as the number of
    // handovers.
    void suspend() override { events += "s"; }
    void resume() override { events += "r"; }
    std::string events;
};

class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        pc::set_host(&host);
    }
    void TearDown() override { pc::set_host(nullptr); }
    fs::path bin() const { return dir.path / "bin"; }
    // A shell script in bin/ whose body may write to files in the current directory.
    void script(const char* name, const std::string& body) {
        put(bin() / name, "#!/bin/sh\n" + body + "\n", executable);
    }

    // The order of these members matters: in_dir needs dir.path when it is built, and being
    // destroyed first it leaves the directory before dir removes it.
    TempDir dir;
    ScopedCwd in_dir{dir.path};
    RealHost host;
};

TEST_F(StartTest, EachWayAStartEnds) {
    script("ok", "echo \"$0 $# $(pwd)\" > ran");
    script("exits", "exit 7");
    // The limit of 0 keeps the deliberate crash from leaving a core file.
    script("crashes", "ulimit -c 0; kill -SEGV $$");
    put(bin() / "not_executable", "#!/bin/sh\necho ran > ran\n", plain);
    // Neither a script nor an executable format, so the kernel refuses it. Handing it to a shell
    // instead, as execvp does, would count as a program that ran.
    put(bin() / "not_a_program", std::string("\x7f\x01\x02garbage", 10), executable);
    // Here exec reports "no such file" although the script exists, yet the result must be
    // PROCESS_FAILED and not PROCESS_NOT_FOUND.
    put(bin() / "no_interpreter", "#!/no/such/interpreter\n", executable);
    put(dir.path / "planted", "#!/bin/sh\necho ran > ran\n", executable);  // the current directory
    // With nothing but bin/ in PATH the scripts have to make do with commands built into the
    // shell.
    ScopedEnv path("PATH", bin().c_str());

    // PROCESS_RAN speaks of the start alone: exit code 7 and death by a signal both count as
    // having run. The terminal changes hands only once a file was found, so a failed start still
    // gives "sr" while an unknown name gives no events.
    struct Case {
        const char* name;
        pc::ProcessResult want;
        const char* events;  // the terminal handed over and taken back
    } cases[] = {
        {"ok", pc::PROCESS_RAN, "sr"},
        {"exits", pc::PROCESS_RAN, "sr"},
        {"crashes", pc::PROCESS_RAN, "sr"},
        {"not_executable", pc::PROCESS_FAILED, "sr"},
        {"not_a_program", pc::PROCESS_FAILED, "sr"},
        {"no_interpreter", pc::PROCESS_FAILED, "sr"},
        {"missing", pc::PROCESS_NOT_FOUND, ""},
        {"planted", pc::PROCESS_NOT_FOUND, ""},
    };
    for (const Case& c : cases) {
        host.events.clear();
        fs::remove(dir.path / "ran");
        EXPECT_EQ(pc::dos::run_program(c.name), c.want) << c.name;
        EXPECT_EQ(host.events, c.events) << c.name;
    }
    // The one that ran got its name alone and our current directory.
    script("ok", "echo \"$0 $# $(pwd)\" > ran");
    ASSERT_EQ(pc::dos::run_program("ok"), pc::PROCESS_RAN);
    // For a script $0 is the path the kernel passed to the interpreter, so the full path shows
    // which file was executed.
    EXPECT_EQ(slurp("ran"), (bin() / "ok").string() + " 0 " + dir.path.string() + "\n");
}

TEST_F(StartTest, TheChildFindsTheTextOfTheScreenOnItsTerminal) {
    // In the locale's character set: UTF-8, or ASCII stand-ins in the C
    // locale; the shell on a cleared screen, from its top.
    const struct {
        const char* locale;
        bool shell;
        const char* shown;
    } cases[] = {{"C.UTF-8", false, "-- Type EXIT --\r\n\r\n≡ x\r\n"},
                 {"C", false, "-- Type EXIT --\r\n\r\n= x\r\n"},
                 {"C.UTF-8", true, "\033[H\033[2J-- Type EXIT --\r\n\r\n≡ x\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.shell ? ", shell" : ""));
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr);
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        auto put_text = [](int row, const std::string& text) {
            for (size_t i = 0; i < text.size(); ++i) {
                pc::video::set_cursor(0, row, static_cast<int>(i));
                pc::video::write_cell(0, static_cast<uint8_t>(text[i]), 7, 1);
            }
        };
        put_text(0, "-- Type EXIT --");
        put_text(2, "\xF0 x");  // CP437 240, a glyph beyond ASCII
        script("ok", "true");
        ScopedEnv path("PATH", bin().c_str());
        ScopedEnv shell("SHELL", (bin() / "ok").c_str());
        std::fflush(stdout);
        int saved = dup(STDOUT_FILENO);
        dup2(terminal, STDOUT_FILENO);
        pc::ProcessResult result = c.shell ? pc::dos::run_shell() : pc::dos::run_program("ok");
        dup2(saved, STDOUT_FILENO);
        close(saved);
        close(terminal);
        std::setlocale(LC_CTYPE, "C");
        EXPECT_EQ(result, pc::PROCESS_RAN);
        std::string shown;
        char buffer[512];
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, 200) > 0 && (p.revents & POLLIN)) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, static_cast<size_t>(n));
        }
        close(master);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(StartTest, AnArgumentTooLongIsLackOfMemory) {
    script("ok", "true");
    // One argument string beyond the kernel's limit for a single one.
    std::vector<std::string> argv{"ok", std::string(256 * 1024, 'x')};
    // 256 KiB is twice the 128 KiB Linux allows one argument with 4 KiB pages, so the exec itself
    // fails.
    EXPECT_EQ(pc::start_and_wait((bin() / "ok").string(), argv), pc::PROCESS_NO_MEMORY);
}

TEST_F(StartTest, KeyboardSignalsReachTheChildNotUs) {
    // The child sends us the keyboard's signals and then takes one itself:
    // we must live through ours, and it must die of its own, unless we were
    // started with them ignored (a background job of a script) and it
    // inherits that, as from system().  Each case sets what it needs, since
    // the test itself may have been started either way.
    script("signals",
           "kill -INT $PPID; kill -QUIT $PPID; echo parent-survived > ran\n"
           "kill -INT $$\necho child-survived >> ran");
    ScopedEnv path("PATH", bin().c_str());
    using Handler = void (*)(int);
    const struct {
        const char* what;
        Handler found;
        const char* ran;
    } cases[] = {{"default", SIG_DFL, "parent-survived\n"},
                 {"ignored", SIG_IGN, "parent-survived\nchild-survived\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct sigaction set {};
        struct sigaction old_int {};
        struct sigaction old_quit {};
        set.sa_handler = c.found;
        sigemptyset(&set.sa_mask);
        sigaction(SIGINT, &set, &old_int);
        sigaction(SIGQUIT, &set, &old_quit);
        fs::remove(dir.path / "ran");
        pc::ProcessResult result = pc::dos::run_program("signals");
        struct sigaction now_int {};
        struct sigaction now_quit {};
        sigaction(SIGINT, nullptr, &now_int);
        sigaction(SIGQUIT, nullptr, &now_quit);
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
        EXPECT_EQ(result, pc::PROCESS_RAN);
        EXPECT_EQ(slurp("ran"), c.ran);
        // Ours are as they were before.
        EXPECT_EQ(now_int.sa_handler, c.found);
        EXPECT_EQ(now_quit.sa_handler, c.found);
    }
}

TEST_F(StartTest, ShellIsShellVariableElseBinSh) {
    script("fake_shell", "echo \"shell $0 $#\" > ran");
    const std::string fake = (bin() / "fake_shell").string();
    struct Case {
        const char* value;  // null: unset
        std::string want;
    } cases[] = {{fake.c_str(), fake}, {nullptr, "/bin/sh"}, {"", "/bin/sh"}};
    for (const Case& c : cases) {
        ScopedEnv shell("SHELL", c.value);
        EXPECT_EQ(pc::dos::shell_path(), c.want);
    }
    ScopedEnv shell("SHELL", fake.c_str());
    EXPECT_EQ(pc::dos::run_shell(), pc::PROCESS_RAN);
    EXPECT_EQ(slurp("ran"), "shell " + fake + " 0\n");
    // Declared after the other SHELL variable and so undone before it, which brings back the fake
    // shell first and then the original value.
    ScopedEnv gone("SHELL", (dir.path / "no_shell").c_str());
    EXPECT_EQ(pc::dos::run_shell(), pc::PROCESS_NOT_FOUND);
}

// ------------------------------------------------------------------ the test host

TEST(HeadlessStart, RecordsAndFakesWithoutStarting) {
    pc::headless::HeadlessHost host;
    pc::set_host(&host);
    std::vector<std::string> seen;
    host.child = [&](const std::vector<std::string>& argv) { seen = argv; };
    // A set outcome replaces the start: the name still lands in host.started, but the child
    // callback is not called.
    host.set_outcome("wendle", pc::PROCESS_NO_MEMORY);
    EXPECT_EQ(pc::dos::run_program("circlet"), pc::PROCESS_RAN);
    EXPECT_EQ(pc::dos::run_program("wendle"), pc::PROCESS_NO_MEMORY);
    EXPECT_EQ(host.started, (std::vector<std::string>{"circlet", "wendle"}));
    EXPECT_EQ(seen, std::vector<std::string>{"circlet"});  // the refused one did not run
    pc::set_host(nullptr);
}

}  // namespace
