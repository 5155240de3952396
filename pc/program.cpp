#include "pc/program.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "pc/charset.h"
#include "pc/hosts/terminal.h"
#include "pc/pc.h"

namespace pc {

namespace {

const char* program_name(int argc, char** argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "program";
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

#ifndef SUITE_VERSION
#define SUITE_VERSION "unknown"
#endif

// The command line: -1 run the program, else an exit code after --help,
// --version or a refused argument.  Every argument is checked before any is
// acted on, so "--help --bogus" is refused as a whole; of --help and
// --version the first one given decides.  A lone "--" ends the options, as
// everywhere; what follows it is an argument, and none is taken.
int answer_command_line(int argc, char** argv, const ProgramTexts& t) {
    const char* first = nullptr;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!options_ended && std::strcmp(a, "--") == 0) {
            options_ended = true;
            continue;
        }
        if (!options_ended && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "--version") == 0)) {
            if (!first) first = a;
            continue;
        }
        if (!options_ended && a[0] == '-')
            std::fprintf(stderr, "%s: unknown option '%s'; try '%s --help'\n", t.name, a, t.name);
        else
            std::fprintf(stderr, "%s: takes no arguments, got '%s'; try '%s --help'\n", t.name, a,
                         t.name);
        return 2;
    }
    if (!first) return -1;
    if (std::strcmp(first, "--version") == 0) {
        std::printf("%s %s\n", t.name, SUITE_VERSION);
    } else {
        std::printf(
            "Usage: %s [--help | --version]\n\n%s\n\n"
            "Keys:\n%s\n"
            "Files in the current folder:\n%s\n"
            "It needs a terminal of at least 80 x 24 characters; see %s(1).\n",
            t.name, t.summary, t.keys, t.files, t.name);
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// Last words are CP437 like every screen text; the normal screen wants the
// locale's character set.
void print_last_words() {
    std::string words = take_last_words();
    if (words.empty()) return;
    std::string out = cp437_to_locale(words);
    if (out.back() != '\n') out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int run_program(int argc, char** argv, const ProgramTexts& texts, int (*program_main)()) {
    if (int answered = answer_command_line(argc, argv, texts); answered >= 0) return answered;
    // Wide characters from the user's locale; numbers always with a point.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    const char* name = program_name(argc, argv);
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr,
                     "%s: this program runs in a terminal; its standard input and output must "
                     "both be one.\n",
                     name);
        return 1;
    }

    int code = 0;
    std::string internal_error;
    {
        std::unique_ptr<terminal::TerminalHost> host;
        try {
            host = std::make_unique<terminal::TerminalHost>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
            return 1;
        }
        set_host(host.get());
        try {
            code = program_main();
        } catch (const ProgramExit& e) {
            code = e.code;
        } catch (const std::exception& e) {
            internal_error = e.what();
            code = 70;
        } catch (...) {
            internal_error = "unknown exception";
            code = 70;
        }
        host->restore();
        set_host(nullptr);
    }
    print_last_words();
    if (!internal_error.empty())
        std::fprintf(stderr, "internal error: %s\n", internal_error.c_str());
    return code;
}

}  // namespace pc
