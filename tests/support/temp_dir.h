// For tests that work on files: a directory of their own for each test,
// whole-file reads and writes, and a directory that refuses writes.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// The file byte for byte; empty when there is none.
inline std::string slurp(const char* name) {
    std::string s;
    if (std::FILE* f = std::fopen(name, "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) s += static_cast<char>(c);
        std::fclose(f);
    }
    return s;
}

inline void put(const char* name, const std::string& content) {
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

// The current directory made read-only for the life of the guard; root, whom
// permissions do not stop, works as nobody meanwhile.
struct ReadOnlyDirectory {
    ReadOnlyDirectory() {
        chmod(".", 0555);
        if (geteuid() == 0) as_nobody = seteuid(65534) == 0;
    }
    ~ReadOnlyDirectory() {
        if (as_nobody && seteuid(0) != 0) std::abort();
        chmod(".", 0700);
    }
    // False where nothing stops the writes (root without the right to change user).
    bool holds() const {
        int fd = open("probe", O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return true;
        close(fd);
        unlink("probe");
        return false;
    }
    bool as_nobody = false;
};

// Things that are not files, put where a program looks for one: a named pipe
// that no one writes to (opening it for reading blocks) and a link to a device
// that never ends.  Each must read as a file that cannot be read.
enum class NotAFile { PIPE, ENDLESS_DEVICE };
constexpr NotAFile not_files[] = {NotAFile::PIPE, NotAFile::ENDLESS_DEVICE};

inline const char* describe(NotAFile kind) {
    return kind == NotAFile::PIPE ? "a named pipe" : "a link to /dev/zero";
}

inline void put_not_a_file(const char* name, NotAFile kind) {
    unlink(name);
    if (kind == NotAFile::PIPE)
        ASSERT_EQ(mkfifo(name, 0644), 0) << name;
    else
        ASSERT_EQ(symlink("/dev/zero", name), 0) << name;
}

// A fresh directory, made the current one for a test.  A fatal failure here
// ends only the call, so a fixture calls through ASSERT_NO_FATAL_FAILURE where
// it must stop.
class TempDir {
public:
    // pattern: a path ending in XXXXXX, as mkdtemp takes it.
    void enter(const std::string& pattern) {
        std::string name = pattern;
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        path = name;
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(path.c_str()), 0);
    }
    // Back to the directory the test started in.
    void leave() { ASSERT_EQ(chdir(old_dir), 0); }
    // The directory and all left in it; what a test leaves behind is no failure.
    void remove() const {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;

private:
    char old_dir[4096] = {};
};

}  // namespace test_support
