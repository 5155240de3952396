/*
 * Runs a program's main function with a terminal host installed and turns a return or an exception
 * into an exit code. Output meant for the user waits until the host is gone: last words are
 * fetched then, and an exception's text is kept in a string declared outside the host's scope.
 */
#include "pc/program.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "pc/hosts/terminal.h"
#include "pc/pc.h"

namespace pc {

namespace {

// "/usr/bin/demo" gives "demo"; a missing or empty argv[0] gives "program".
const char* program_name(int argc, char** argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "program";
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

// Last words are CP437 like every screen text; the normal screen wants UTF-8.
void print_last_words() {
    std::string words = take_last_words();
    if (words.empty()) return;
    std::string out = cp437_to_utf8(words);
    if (out.back() != '\n') out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int run_program(int argc, char** argv, int (*program_main)()) {
    // Wide characters from the user's locale; numbers always with a point.
    std::setlocale(LC_ALL, "");
    // Has to follow the LC_ALL call, which sets the numeric category too.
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
            // A failure here returns before any host is set, so there is nothing to undo.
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
        // Clears the global pointer before the block's end destroys the host it points to.
        set_host(nullptr);
    }
    print_last_words();
    if (!internal_error.empty())
        std::fprintf(stderr, "internal error: %s\n", internal_error.c_str());
    return code;
}

}  // namespace pc
