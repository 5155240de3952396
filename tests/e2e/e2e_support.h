// What the end-to-end tests share besides the harness: a folder of their own
// for each program run, and reading back the files a program wrote.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "e2e_run_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text without the terminal's answers to a device-attributes query
// ("^[[?1;2c") that the tty echoed: they show where a program ended before
// its start-up query was answered and so gave the terminal back with the
// answer still on its way.
inline std::string without_echoed_answers(std::string text) {
    const std::string start = "^[[?";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        size_t end = text.find_first_not_of("0123456789;", at + start.size());
        if (end != std::string::npos && text[end] == 'c')
            text.erase(at, end + 1 - at);
        else
            at += start.size();
    }
    return text;
}

}  // namespace e2e
