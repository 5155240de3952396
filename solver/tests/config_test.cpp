/*
 * Runs read_config and detect_mouse on a headless host, with the fixture entering a temporary
 * directory before each test. A test puts a kestrel.cfg there or leaves it absent, calls read(),
 * and then checks the returned first number, the six colours and the bytes left on disk. Runs that
 * must end the program go through read_expecting_exit, and their message is looked for on the
 * screen and in the last words.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tests/fresh_suite.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::headless::attr_at;
using pc::headless::text_at;

// The first number is what read() returns; the other six are the colours in the order of Colours.
// The blank before the newline counts, since the file is compared byte for byte.
const char* const colour_line = "1 14 48 3 12 132 10 \n";
const char* const mono_line = "0 7 112 7 15 143 7 \n";

using test_support::put;
using test_support::ReadOnlyDirectory;
using test_support::slurp;

bool exists(const char* name) { return access(name, F_OK) == 0; }

// No test expects -5, so a colour that read_config leaves unwritten fails its check.
struct Colours {
    int text = -5, highlight = -5, box = -5, error = -5, alert = -5, section = -5;
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_afresh(host);
        tmp.enter("/tmp/config_test.XXXXXX");
    }
    void TearDown() override {
        // Deleting an entry needs write permission on the directory, so the mode is restored
        // before the unlink; rmdir in turn removes only an empty directory.
        chmod(".", 0700);
        unlink("kestrel.cfg");
        ASSERT_NO_FATAL_FAILURE(tmp.leave());
        rmdir(tmp.path.c_str());
        // The host is a member and dies with the fixture after TearDown, so the machine layer must
        // let go of it first.
        pc::set_host(nullptr);
        // This global outlives the fixture, and MouseProbe ends with it at 1.
        screenlib::mouse_present = 0;
    }
    int read() {
        return solver::read_config(&c.text, &c.highlight, &c.box, &c.error, &c.alert, &c.section);
    }
    // Runs read_config, which must end the program; the exit code.
    int read_expecting_exit() {
        // The program's end arrives as an exception, so the test process lives on and can look at
        // the screen. The -1 below is neither of the exit codes the tests expect.
        try {
            read();
        } catch (const pc::ProgramExit& e) {
            return e.code;
        }
        ADD_FAILURE() << "the program went on";
        return -1;
    }
    void expect_colours(int text, int highlight, int box, int error, int alert, int section) {
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.highlight, highlight);
        EXPECT_EQ(c.box, box);
        EXPECT_EQ(c.error, error);
        EXPECT_EQ(c.alert, alert);
        EXPECT_EQ(c.section, section);
    }

    pc::headless::HeadlessHost host;
    Colours c;
    test_support::TempDir tmp;
};

TEST_F(ConfigTest, MissingFileIsCreatedWithTheColourDefaults) {
    EXPECT_EQ(read(), 1);
    expect_colours(14, 48, 3, 12, 132, 10);
    EXPECT_EQ(slurp("kestrel.cfg"), colour_line);
}

TEST_F(ConfigTest, MissingFileOnAMonochromeDisplayGetsTheMonochromeDefaults) {
    host.set_colour(false);
    EXPECT_EQ(read(), 0);
    expect_colours(7, 112, 7, 15, 143, 7);
    EXPECT_EQ(slurp("kestrel.cfg"), mono_line);
}

TEST_F(ConfigTest, UnusableFileIsReplacedWithTheDefaults) {
    // Seven fields are needed, each starting with an integer: "1 14 48 3 12 132" is one short, and
    // ".5" has no digit before its point. The last two have seven integers but are refused for a
    // first field of -1, although -1 is accepted as a colour.
    const char* const contents[] = {
        "",
        "1 2 3 \n",
        "1 14 48 3 12 yellow 10 \n",
        "1 14 48 3 12 132",
        "1 14 48 3 12 132 .5\n",
        "-1 2 3 4 5 6 7 \n",
        "-1\r\n14\r\n48\r\n3\r\n12\r\n132\r\n10\r\n",
    };
    for (const char* content : contents) {
        put("kestrel.cfg", content);
        // Without the reset, the defaults read in the round before would satisfy the check.
        c = Colours{};
        EXPECT_EQ(read(), 1) << '"' << content << '"';
        expect_colours(14, 48, 3, 12, 132, 10);
        EXPECT_EQ(slurp("kestrel.cfg"), colour_line) << '"' << content << '"';
    }
}

// The undamaged colours 30, 79, 27, 78, 206 and 47 each differ from the default in their place, so
// a single one taken from a damaged file shows up.
TEST_F(ConfigTest, AFileDamagedInAnyFieldGivesNoneOfItsColours) {
    for (const test_support::DamagedFile& f : test_support::damaged_files(
             {"1", "30", "79", "27", "78", "206", "47"}, test_support::not_integers, " ")) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        put("kestrel.cfg", f.content);
        c = Colours{};
        EXPECT_EQ(read(), 1);
        expect_colours(14, 48, 3, 12, 132, 10);
        EXPECT_EQ(slurp("kestrel.cfg"), colour_line);
    }
}

TEST_F(ConfigTest, WhatIsNotAFileCountsAsMissingAndIsReplaced) {
    for (test_support::NotAFile kind : test_support::not_files) {
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("kestrel.cfg", kind));
        c = Colours{};
        EXPECT_EQ(read(), 1) << test_support::describe(kind);
        expect_colours(14, 48, 3, 12, 132, 10);
        struct stat st;
        // lstat looks at the name itself, so a symbolic link to a regular file would not pass as
        // one.
        ASSERT_EQ(lstat("kestrel.cfg", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << test_support::describe(kind);
        EXPECT_EQ(slurp("kestrel.cfg"), colour_line) << test_support::describe(kind);
    }
}

TEST_F(ConfigTest, ValidFileIsUsedAndLeftAsItIs) {
    struct Case {
        const char* content;
        int monitor;
        Colours want;
    };
    // The first number is returned as it stands, even 2, and numbers after the seventh are
    // ignored. For the low byte, 270 = 256 + 14 gives 14, -1 gives 255 and 388 = 256 + 132 gives
    // 132.
    const Case cases[] = {
        {"1 2 3 4 5 6 7 8 9", 1, {2, 3, 4, 5, 6, 7}},
        {"0\n15\n112\n7\n15\n143\n7\n", 0, {15, 112, 7, 15, 143, 7}},
        {"1\r\n30\r\n79\r\n27\r\n78\r\n206\r\n47\r\n", 1, {30, 79, 27, 78, 206, 47}},
        {"2 14 48 3 12 132 10 \r\n", 2, {14, 48, 3, 12, 132, 10}},
        // Attribute bytes: a value outside 0..255 keeps its low byte.
        {"1 270 -1 3 12 388 10", 1, {14, 255, 3, 12, 132, 10}},
        // The leading integer of each field counts: text stuck to a number,
        // or its fraction, costs no colour.
        {"1 30 79 27 78 132 10x\n", 1, {30, 79, 27, 78, 132, 10}},
        {"1 30 79 27 78 206 11.5\n", 1, {30, 79, 27, 78, 206, 11}},
        {"0 7 112 7.9 15 143 7 \n", 0, {7, 112, 7, 15, 143, 7}},
        {"1 14a 48b 3c 12d 132e 10f", 1, {14, 48, 3, 12, 132, 10}},
    };
    for (const Case& k : cases) {
        put("kestrel.cfg", k.content);
        c = Colours{};
        EXPECT_EQ(read(), k.monitor) << k.content;
        expect_colours(k.want.text, k.want.highlight, k.want.box, k.want.error, k.want.alert,
                       k.want.section);
        // A usable file is not rewritten in the standard form: its line ends and stray text stay.
        EXPECT_EQ(slurp("kestrel.cfg"), k.content);
    }
}

TEST_F(ConfigTest, CannotCreateEndsWithExitZero) {
    int code;
    {
        // Root is not bound by directory permissions, so the guard is asked whether it holds. Its
        // scope closes before the checks.
        ReadOnlyDirectory guard;
        if (!guard.holds()) GTEST_SKIP() << "the directory cannot be made read-only";
        code = read_expecting_exit();
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text_at(1, 1, 24), "Can't open Kestrel.cfg ?");
    EXPECT_EQ(attr_at(1, 1), 7);
    EXPECT_EQ(text_at(0, 0, 80), std::string(80, ' '));
    EXPECT_EQ(pc::take_last_words(), "Can't open Kestrel.cfg ?\n");
    EXPECT_FALSE(exists("kestrel.cfg"));
}

// A file refused for its first field ends like one that cannot be created, with code 0; a file
// that is too short ends with code 1 and the message about deleting.
TEST_F(ConfigTest, NoConfigurationInAReadOnlyDirectoryIsKept) {
    put("kestrel.cfg", "-1 2 3 4 5 6 7 \n");
    int code;
    {
        ReadOnlyDirectory guard;
        if (!guard.holds()) GTEST_SKIP() << "the directory cannot be made read-only";
        code = read_expecting_exit();
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text_at(1, 1, 24), "Can't open Kestrel.cfg ?");
    EXPECT_EQ(slurp("kestrel.cfg"), "-1 2 3 4 5 6 7 \n");
}

TEST_F(ConfigTest, ShortFileThatCannotBeDeletedEndsWithExitOne) {
    put("kestrel.cfg", "1 2 3 \n");
    int code;
    {
        ReadOnlyDirectory guard;
        if (!guard.holds()) GTEST_SKIP() << "the directory cannot be made read-only";
        code = read_expecting_exit();
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text_at(1, 1, 43), "Error when trying to delete old Kestrel.cfg");
    EXPECT_EQ(attr_at(1, 1), 7);
    EXPECT_EQ(pc::take_last_words(), "Error when trying to delete old Kestrel.cfg\n");
    EXPECT_EQ(slurp("kestrel.cfg"), "1 2 3 \n");
}

TEST_F(ConfigTest, MouseProbe) {
    for (bool driver : {false, true}) {
        pc::reset_machine();
        // Cleared in each round, so a 1 can only come from detect_mouse.
        screenlib::mouse_present = 0;
        host.set_mouse(driver);
        solver::detect_mouse();
        EXPECT_EQ(screenlib::mouse_present, driver ? 1 : 0);
    }
}

}  // namespace
