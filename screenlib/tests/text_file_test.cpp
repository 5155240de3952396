#include "screenlib/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using test_support::put;
using test_support::ReadOnlyDirectory;
using test_support::slurp;

std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { tmp.enter("/tmp/text_file_test.XXXXXX"); }
    void TearDown() override {
        chmod(".", 0700);
        for (const std::string& n : directory_entries()) unlink(n.c_str());
        ASSERT_NO_FATAL_FAILURE(tmp.leave());
        rmdir(tmp.path.c_str());
    }
    test_support::TempDir tmp;
};

TEST_F(TextFileTest, WritesTheFileWholeAndLeavesNothingElse) {
    ASSERT_TRUE(screenlib::write_text_file("a.cfg", "1 2 3 \n"));
    EXPECT_EQ(slurp("a.cfg"), "1 2 3 \n");
    ASSERT_TRUE(screenlib::write_text_file("a.cfg", "9"));
    EXPECT_EQ(slurp("a.cfg"), "9");
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"a.cfg"});
}

TEST_F(TextFileTest, NewFileIsReadableByAllSubjectToUmask) {
    struct Case {
        mode_t mask, mode;
    };
    for (Case c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0644}}) {
        mode_t old = umask(c.mask);
        ASSERT_TRUE(screenlib::write_text_file("m.dat", "x"));
        umask(old);
        struct stat st;
        ASSERT_EQ(stat("m.dat", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode) << "umask " << c.mask;
    }
}

TEST_F(TextFileTest, ReadOnlyDirectoryKeepsTheOldFile) {
    put("handoff.dat", "old contents");
    {
        ReadOnlyDirectory guard;
        if (!guard.holds()) GTEST_SKIP() << "the directory cannot be made read-only";
        EXPECT_FALSE(screenlib::write_text_file("handoff.dat", "new contents"));
    }
    EXPECT_EQ(slurp("handoff.dat"), "old contents");
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"handoff.dat"});
}

TEST_F(TextFileTest, FailedWriteRemovesTheTemporaryAndKeepsTheOldFile) {
    put("veltrane.reg", "old contents");
    // Writes beyond 4 bytes fail as on a full disk.
    rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = screenlib::write_text_file("veltrane.reg", std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(slurp("veltrane.reg"), "old contents");
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"veltrane.reg"});
}

// The temporary files beside name.
std::vector<std::string> temporaries(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& n : directory_entries())
        if (n.rfind(name + ".", 0) == 0) found.push_back(n);
    return found;
}

extern "C" void end_at_once(int) { _exit(3); }

// A process that writes a large file over and over is stopped, signalled and
// let go: the signal must end it with no temporary file left, whether it ends
// the process by default or through a handler that exits at once (as the
// terminal's does).  Stops that find no temporary file are repeated until
// enough have caught a write under way.
TEST_F(TextFileTest, ASignalDuringAWriteLeavesNoTemporaryFile) {
    const std::string content(4 << 20, '7');
    struct Case {
        int signal;
        bool handled;
    };
    const Case cases[] = {{SIGTERM, false}, {SIGTERM, true}, {SIGHUP, true}, {SIGINT, true}};
    for (const Case& c : cases) {
        int caught = 0;
        for (int attempt = 0; attempt < 200 && caught < 3; ++attempt) {
            // The child says when its handler is in place, so a busy machine
            // cannot deliver the signal before it is.
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                signal(c.signal, c.handled ? end_at_once : SIG_DFL);
                close(ready[0]);
                (void)!write(ready[1], "r", 1);
                close(ready[1]);
                for (;;) screenlib::write_text_file("veltrane.reg", content);
            }
            close(ready[1]);
            char byte;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            usleep(static_cast<useconds_t>(2000 + 1000 * (attempt % 7)));
            kill(child, SIGSTOP);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
            ASSERT_TRUE(WIFSTOPPED(status));
            if (!temporaries("veltrane.reg").empty()) ++caught;
            kill(child, c.signal);
            kill(child, SIGCONT);
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(c.handled ? WIFEXITED(status) : WIFSIGNALED(status));
            EXPECT_EQ(temporaries("veltrane.reg"), std::vector<std::string>{})
                << "signal " << c.signal << (c.handled ? " with a handler" : "");
            for (const std::string& n : temporaries("veltrane.reg")) unlink(n.c_str());
        }
        EXPECT_EQ(caught, 3) << "signal " << c.signal << ": no write was caught under way";
        if (access("veltrane.reg", F_OK) == 0) {
            EXPECT_EQ(slurp("veltrane.reg"), content);
        }
    }
}

TEST_F(TextFileTest, ReadsWholeFileAndReportsAMissingOne) {
    put("r.txt", std::string("a\r\nb\0c", 6));
    std::string text = "kept";
    ASSERT_TRUE(screenlib::read_text_file("r.txt", &text));
    EXPECT_EQ(text, std::string("a\r\nb\0c", 6));
    text = "kept";
    EXPECT_FALSE(screenlib::read_text_file("missing.txt", &text));
    EXPECT_EQ(text, "kept");
}

TEST(ScanNumbers, CountsWhatCanBeRead) {
    struct Case {
        const char* text;
        int count;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"1.000000e+000  2.500000e+003  ", 9, {1.0, 2500.0}},
        {"1.5\r\n-2\r\n", 9, {1.5, -2.0}},
        {"\t+3.25e-2\v\f4", 9, {0.0325, 4.0}},
        {"1 2 3 4", 2, {1.0, 2.0}},
        {"1 2 x 4", 9, {1.0, 2.0}},
        {"1 2.5.3 4", 9, {1.0}},
        {"7 12abc 4", 9, {7.0}},
        {"1,5 2", 9, {}},
        {"1 inf 3", 9, {1.0}},
        {"nan 1", 9, {}},
        {"-INFINITY", 9, {}},
        {"1e999 1", 9, {}},
        {"", 9, {}},
        {"   \r\n", 9, {}},
        {"5 -", 9, {5.0}},
    };
    for (const Case& c : cases) {
        double out[10];
        for (double& v : out) v = -99.0;
        int n = screenlib::scan_numbers(c.text, out, c.count);
        ASSERT_EQ(n, static_cast<int>(c.values.size())) << '"' << c.text << '"';
        for (int i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(out[i], c.values[i]) << c.text;
        EXPECT_EQ(out[n], -99.0) << "nothing stored past the last number read: " << c.text;
    }
}

TEST(ScanInts, EachFieldGivesItsLeadingInteger) {
    struct Case {
        const char* text;
        int count;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"1 14 48 3 12 132 10 \n", 7, {1, 14, 48, 3, 12, 132, 10}},
        {"0\r\n7\r\n112\r\n", 7, {0, 7, 112}},
        {"1 2 3 4 5 6 7 8 9", 7, {1, 2, 3, 4, 5, 6, 7}},
        {"-1 +5", 7, {-1, 5}},
        {"4 1.5 6", 7, {4, 1, 6}},
        {"4 1e2 6", 7, {4, 1, 6}},
        {"1 14 48 3 12 132 10x", 7, {1, 14, 48, 3, 12, 132, 10}},
        {"0x10", 7, {0}},
        {"12abc", 7, {12}},
        {"-7- 3", 7, {-7, 3}},
        {"3 99999999999 2", 7, {3}},
        {"- 4", 7, {}},
        {"+-3", 7, {}},
        {"5 x7 8", 7, {5}},
        {"5 .5 8", 7, {5}},
        {"", 7, {}},
    };
    for (const Case& c : cases) {
        int out[10];
        for (int& v : out) v = -99;
        int n = screenlib::scan_ints(c.text, out, c.count);
        ASSERT_EQ(n, static_cast<int>(c.values.size())) << '"' << c.text << '"';
        for (int i = 0; i < n; ++i) EXPECT_EQ(out[i], c.values[i]) << c.text;
        EXPECT_EQ(out[n], -99) << c.text;
    }
}

}  // namespace
