/*
 * Runs pc::read_regular_file on real files in a temporary directory. A regular file whose size is
 * within the limit comes back whole; one over the limit, or something that is not a regular file,
 * gives false and leaves the caller's string as it was. The fixture enters the directory before
 * each test, so the tests use bare names.
 */
#include "pc/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

using test_support::NotAFile;
using test_support::put;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(tmp.enter("/tmp/files_test.XXXXXX")); }
    void TearDown() override {
        // The directory is left first, so that it is no longer the current one when it is removed.
        tmp.leave();
        tmp.remove();
    }
    test_support::TempDir tmp;
};

TEST_F(RegularFileTest, AFileWithinTheLimitIsReadWhole) {
    struct Case {
        std::string content;
        size_t limit;
    };
    // The limit is inclusive: the 7-byte and the 10000-byte contents sit exactly on theirs. An
    // empty file must still replace the old string.
    const Case cases[] = {{"", 10}, {"1 2 3 \n", 7}, {std::string(10000, 'x'), 10000}};
    for (const Case& c : cases) {
        put("data", c.content);
        std::string got = "old";
        ASSERT_TRUE(pc::read_regular_file("data", c.limit, &got)) << c.content.size();
        EXPECT_EQ(got, c.content);
    }
}

TEST_F(RegularFileTest, AFileOverTheLimitIsNotRead) {
    put("data", std::string(8193, 'x'));
    std::string got = "old";
    EXPECT_FALSE(pc::read_regular_file("data", 8192, &got));
    EXPECT_EQ(got, "old");
}

TEST_F(RegularFileTest, WhatIsNotARegularFileIsNotRead) {
    for (NotAFile kind : test_support::not_files) {
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("data", kind));
        std::string got = "old";
        EXPECT_FALSE(pc::read_regular_file("data", pc::TEXT_FILE_LIMIT, &got))
            << test_support::describe(kind);
        EXPECT_EQ(got, "old");
    }
    ASSERT_EQ(mkdir("folder", 0755), 0);
    std::string got;
    EXPECT_FALSE(pc::read_regular_file("folder", pc::TEXT_FILE_LIMIT, &got));
    EXPECT_FALSE(pc::read_regular_file("missing", pc::TEXT_FILE_LIMIT, &got));
}

TEST_F(RegularFileTest, ALinkToARegularFileIsRead) {
    put("data", "7 \n");
    // Links are followed: the type that counts is the target's.
    ASSERT_EQ(symlink("data", "link"), 0);
    std::string got;
    ASSERT_TRUE(pc::read_regular_file("link", pc::TEXT_FILE_LIMIT, &got));
    EXPECT_EQ(got, "7 \n");
}

}  // namespace
