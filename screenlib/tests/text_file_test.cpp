/*
 * Tests the writing and reading of small text files in a temporary directory of their own, and the
 * parsing of numbers from text. A write must be all or nothing: after success the file has the new
 * content whole, after a failure or a signal the old file or a complete new one is there, and no
 * temporary file stays beside it. The tests provoke this with umasks, links, a size limit and
 * signals, then list the directory. They change state of the whole process, such as the umask and
 * the working directory, so each has to put it back.
 */
#include "screenlib/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Lists the current directory, subdirectories included. The order is whatever the system gives, so
// a test that expects more than one name sorts first. Each name is copied because readdir may
// reuse its entry.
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
    // Tests change the mode of the directory, so it is opened up again before anything is deleted.
    // unlink does not remove subdirectories; a test that makes one has to empty and remove it
    // itself, or the final rmdir fails. The directory is left before it is removed by its path.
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
    // The second text is shorter, 1 byte against 7, so a tail of the old content would show.
    ASSERT_TRUE(screenlib::write_text_file("a.cfg", "9"));
    EXPECT_EQ(slurp("a.cfg"), "9");
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"a.cfg"});
}

// The temporary files beside name.
std::vector<std::string> temporaries(const std::string& name) {
    std::vector<std::string> found;
    // The dot after the name keeps the file itself out: veltrane.reg does not match, but
    // veltrane.reg with a dot and more behind it does.
    for (const std::string& n : directory_entries())
        if (n.rfind(name + ".", 0) == 0) found.push_back(n);
    return found;
}

// Follows links, so for a link this is the mode of the file it leads to. A failure gives 07777, a
// value none of the tests expects.
mode_t mode_of(const char* name) {
    struct stat st;
    return stat(name, &st) == 0 ? st.st_mode & 07777 : 07777;
}

// lstat looks at the link itself, so a link that leads nowhere is still found.
bool is_link(const char* name) {
    struct stat st;
    return lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
}

std::string link_text(const char* name) {
    char buf[4096];
    ssize_t n = readlink(name, buf, sizeof buf);
    // readlink adds no terminating zero, so the length has to come from its result.
    return n < 0 ? std::string{} : std::string(buf, static_cast<size_t>(n));
}

// A new file gets what any program's gets: 0666 less the umask.
TEST_F(TextFileTest, NewFileGetsWhatTheUmaskLeaves) {
    struct Case {
        mode_t mask, mode;
    };
    for (Case c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}, Case{002, 0664}}) {
        // A file that exists keeps its own bits, so the one from the last case has to go before
        // the umask can count.
        unlink("m.dat");
        mode_t old = umask(c.mask);
        ASSERT_TRUE(screenlib::write_text_file("m.dat", "x"));
        umask(old);
        EXPECT_EQ(mode_of("m.dat"), c.mode) << "umask " << c.mask;
    }
}

TEST_F(TextFileTest, FileWrittenOverKeepsItsPermissionBits) {
    mode_t old = umask(022);
    // With umask 022 a freshly made file could not have 0664 or 0666, so these show that the bits
    // are copied from the old file. 0444 must succeed as well, although its owner may not open
    // such a file for writing.
    for (mode_t mode : {0600, 0640, 0664, 0444, 0666, 0604}) {
        put("veltrane.reg", "old");
        ASSERT_EQ(chmod("veltrane.reg", mode), 0);
        EXPECT_TRUE(screenlib::write_text_file("veltrane.reg", "new"));
        EXPECT_EQ(slurp("veltrane.reg"), "new");
        EXPECT_EQ(mode_of("veltrane.reg"), mode) << std::oct << mode;
    }
    umask(old);
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"veltrane.reg"});
}

// The group stays where the writer may keep it; where it may not (a group
// the writer is not in) the write still succeeds, in the writer's own group.
TEST_F(TextFileTest, FileWrittenOverKeepsItsGroupWhereItMay) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file a group of its own";
    const gid_t other = 65534;
    put("kestrel.cfg", "old");
    ASSERT_EQ(chown("kestrel.cfg", 0, other), 0);
    ASSERT_EQ(chmod("kestrel.cfg", 0640), 0);
    ASSERT_TRUE(screenlib::write_text_file("kestrel.cfg", "by root"));
    struct stat st;
    ASSERT_EQ(stat("kestrel.cfg", &st), 0);
    EXPECT_EQ(st.st_gid, other);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Now a group the writer is not in: root's own, written by nobody.
    ASSERT_EQ(chown("kestrel.cfg", 0, 0), 0);
    // The writer needs write permission on the directory to put a new file there.
    ASSERT_EQ(chmod(".", 0777), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups are dropped before the user, because after setuid the process no longer has
        // the right to change them. It happens in a child so that the test itself stays root. Exit
        // code 2 means the change of user failed, 1 that the write did, so the parent can tell
        // them apart.
        if (setgroups(0, nullptr) != 0 || setgid(other) != 0 || setuid(65534) != 0) _exit(2);
        _exit(screenlib::write_text_file("kestrel.cfg", "by nobody") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp("kestrel.cfg"), "by nobody");
    ASSERT_EQ(stat("kestrel.cfg", &st), 0);
    EXPECT_EQ(st.st_gid, other);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"kestrel.cfg"});
}

// A link to a shared file stays a link, relative or absolute, alone or in a
// chain; the shared file takes the content, keeps its bits, and nothing is
// left beside either.
TEST_F(TextFileTest, LinkStaysALinkAndTheFileItLeadsToIsWritten) {
    ASSERT_EQ(mkdir("shared", 0755), 0);
    const std::string absolute = tmp.path + "/shared/kestrel.cfg";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, leads to
    };
    // The chain tests that a relative link is resolved from its own directory. shared/two leads to
    // kestrel.cfg, which means shared/kestrel.cfg; taken from the current directory it would be
    // the first link again, and the chain would be a loop.
    const Case cases[] = {
        {"relative", {{"kestrel.cfg", "shared/kestrel.cfg"}}},
        {"absolute", {{"kestrel.cfg", absolute}}},
        {"chain", {{"kestrel.cfg", "one"}, {"one", "shared/two"}, {"shared/two", "kestrel.cfg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("shared/kestrel.cfg", "old");
        ASSERT_EQ(chmod("shared/kestrel.cfg", 0660), 0);
        for (const auto& [name, to] : c.links) ASSERT_EQ(symlink(to.c_str(), name.c_str()), 0);
        EXPECT_TRUE(screenlib::write_text_file("kestrel.cfg", "1 4 48 3 12 132 10 \n"));
        for (const auto& [name, to] : c.links) {
            EXPECT_TRUE(is_link(name.c_str())) << name;
            EXPECT_EQ(link_text(name.c_str()), to) << name;
        }
        EXPECT_EQ(slurp("shared/kestrel.cfg"), "1 4 48 3 12 132 10 \n");
        EXPECT_EQ(mode_of("shared/kestrel.cfg"), 0660u);
        EXPECT_TRUE(temporaries("kestrel.cfg").empty());
        // directory_entries reads the current directory, hence the step into shared and back.
        ASSERT_EQ(chdir("shared"), 0);
        std::vector<std::string> beside = directory_entries();
        ASSERT_EQ(chdir(".."), 0);
        std::sort(beside.begin(), beside.end());
        std::vector<std::string> want = {"kestrel.cfg"};
        if (std::string(c.what) == "chain") want.push_back("two");
        EXPECT_EQ(beside, want);
        // The next case makes kestrel.cfg again, and symlink fails where the name exists.
        for (const auto& [name, to] : c.links) unlink(name.c_str());
    }
    unlink("shared/kestrel.cfg");
    rmdir("shared");
}

// A link that leads nowhere yet: the file it names is made, whole, where its
// directory is; where that directory is missing too the write fails and the
// link stays as it was.  A loop of links fails as well.
TEST_F(TextFileTest, DanglingLinkGetsTheFileItNames) {
    ASSERT_EQ(mkdir("shared", 0755), 0);
    mode_t old = umask(002);
    ASSERT_EQ(symlink("shared/veltrane.reg", "veltrane.reg"), 0);
    EXPECT_TRUE(screenlib::write_text_file("veltrane.reg", "registers"));
    EXPECT_TRUE(is_link("veltrane.reg"));
    EXPECT_EQ(slurp("shared/veltrane.reg"), "registers");
    // A file made through a link follows the umask like any new one: 0666 less 002 is 0664.
    EXPECT_EQ(mode_of("shared/veltrane.reg"), 0664u);
    umask(old);
    unlink("shared/veltrane.reg");
    rmdir("shared");
    unlink("veltrane.reg");

    ASSERT_EQ(symlink("nowhere/veltrane.reg", "veltrane.reg"), 0);
    EXPECT_FALSE(screenlib::write_text_file("veltrane.reg", "registers"));
    EXPECT_EQ(link_text("veltrane.reg"), "nowhere/veltrane.reg");
    unlink("veltrane.reg");

    ASSERT_EQ(symlink("loop.b", "handoff.dat"), 0);
    ASSERT_EQ(symlink("handoff.dat", "loop.b"), 0);
    EXPECT_FALSE(screenlib::write_text_file("handoff.dat", "registers"));
    EXPECT_EQ(link_text("handoff.dat"), "loop.b");
    EXPECT_EQ(link_text("loop.b"), "handoff.dat");
    std::vector<std::string> names = directory_entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"handoff.dat", "loop.b"}));
}

TEST_F(TextFileTest, ReadOnlyDirectoryKeepsTheOldFile) {
    put("handoff.dat", "old contents");
    {
        // The guard has to end before the checks, so it gets a block of its own. Where it does not
        // hold, as for root, who may write whatever the mode bits say, the test is skipped.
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
    // Exceeding the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead. Only the soft limit is lowered below, so it can be
    // raised again without privileges.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = screenlib::write_text_file("veltrane.reg", std::string(1000, 'x'));
    // Limit and handler are restored before the checks, since the limit holds for every file this
    // process writes.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(slurp("veltrane.reg"), "old contents");
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"veltrane.reg"});
}

// _exit runs no destructors and no atexit functions, so the removal of the temporary file cannot
// depend on them.
extern "C" void end_at_once(int) { _exit(3); }

// A process that writes a large file over and over is stopped, signalled and
// let go: the signal must end it with no temporary file left, whether it ends
// the process by default or through a handler that exits at once (as the
// terminal's does).  Stops that find no temporary file are repeated until
// enough have caught a write under way.
TEST_F(TextFileTest, ASignalDuringAWriteLeavesNoTemporaryFile) {
    // At 4 MiB a write takes long enough for a stop to land in the middle of it.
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
                // The default is set explicitly because a child inherits its parent's signal
                // settings.
                signal(c.signal, c.handled ? end_at_once : SIG_DFL);
                close(ready[0]);
                (void)!write(ready[1], "r", 1);
                close(ready[1]);
                for (;;) screenlib::write_text_file("veltrane.reg", content);
            }
            // With the parent's write end closed, read returns 0 if the child dies early, instead
            // of blocking for ever.
            close(ready[1]);
            char byte;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            // The delay runs from 2 to 8 ms and differs between attempts, so stops land at
            // different points of a write; attempt 9 waits 2000 + 1000 * 2 = 4000 microseconds.
            usleep(static_cast<useconds_t>(2000 + 1000 * (attempt % 7)));
            // SIGSTOP cannot be caught. WUNTRACED makes waitpid return once the child is frozen,
            // so the directory cannot change while it is searched for a temporary file.
            kill(child, SIGSTOP);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
            ASSERT_TRUE(WIFSTOPPED(status));
            if (!temporaries("veltrane.reg").empty()) ++caught;
            // A signal sent to a stopped process waits until it runs again, so it strikes at the
            // very point just examined.
            kill(child, c.signal);
            kill(child, SIGCONT);
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(c.handled ? WIFEXITED(status) : WIFSIGNALED(status));
            EXPECT_EQ(temporaries("veltrane.reg"), std::vector<std::string>{})
                << "signal " << c.signal << (c.handled ? " with a handler" : "");
            // A leftover would be taken for a write under way in the next attempt and spoil the
            // count.
            for (const std::string& n : temporaries("veltrane.reg")) unlink(n.c_str());
        }
        EXPECT_EQ(caught, 3) << "signal " << c.signal << ": no write was caught under way";
        // The file is missing if no write was ever completed. If it is there, it must be whole.
        if (access("veltrane.reg", F_OK) == 0) {
            EXPECT_EQ(slurp("veltrane.reg"), content);
        }
    }
}

TEST_F(TextFileTest, ReadsWholeFileAndReportsAMissingOne) {
    // The length is given because the text has a zero byte in it, which must survive, as must the
    // carriage return.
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
    // Reading ends at the first field that is not wholly a finite number, and later fields are not
    // tried: 1 2.5.3 4 gives just 1. inf, nan and 1e999, which is too large for a double, end it
    // too. The count limits how many are stored: 1 2 3 4 with a count of 2 gives 1 and 2.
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
        // out has 10 places and the largest count is 9, so out[n] exists even when every place
        // asked for is filled.
        EXPECT_EQ(out[n], -99.0) << "nothing stored past the last number read: " << c.text;
    }
}

TEST(ScanInts, EachFieldGivesItsLeadingInteger) {
    struct Case {
        const char* text;
        int count;
        std::vector<int> values;
    };
    // Unlike scan_numbers this takes the integer at the start of a field and skips the rest of it:
    // 1.5 and 1e2 both give 1, 0x10 gives 0, and the scan goes on with the next field. A field
    // with no leading integer, or one too large for an int, ends it: 3 99999999999 2 gives just 3.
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
