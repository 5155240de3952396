#include "screenlib/text_file.h"

#include <fcntl.h>
#include <locale.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/files.h"

namespace screenlib {

namespace {

// Numbers in the files are written with a point whatever the user's locale.
locale_t c_locale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next field of white-space separated text from *pos; false at the end.
bool next_field(const std::string& text, size_t* pos, std::string* field) {
    size_t i = *pos;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i == text.size()) return false;
    size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    field->assign(text, start, i - start);
    *pos = i;
    return true;
}

bool write_all(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A signal that ends the program between the temporary file and the rename
// would leave the temporary file behind: such signals wait until the file is
// renamed or removed.
class TerminatingSignalsHeld {
public:
    TerminatingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                        SIGXFSZ, SIGVTALRM, SIGPROF})
            sigaddset(&held, sig);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~TerminatingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
    TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

mode_t file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

}  // namespace

bool write_text_file(const std::string& name, const std::string& content) {
    std::vector<char> temp(name.begin(), name.end());
    const char suffix[] = ".XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    TerminatingSignalsHeld held;
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; the files are shared like any other.
    bool ok = ::fchmod(fd, file_mode()) == 0;
    ok = ok && write_all(fd, content);
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.data(), name.c_str()) == 0;
    if (!ok) ::unlink(temp.data());
    return ok;
}

bool read_text_file(const std::string& name, std::string* content) {
    return pc::read_regular_file(name, pc::TEXT_FILE_LIMIT, content);
}

int scan_numbers(const std::string& text, double* out, int count) {
    size_t pos = 0;
    std::string field;
    int read = 0;
    while (read < count && next_field(text, &pos, &field)) {
        char* end = nullptr;
        locale_t loc = c_locale();
        double v = loc ? strtod_l(field.c_str(), &end, loc) : std::strtod(field.c_str(), &end);
        if (end != field.c_str() + field.size() || !std::isfinite(v)) break;
        out[read++] = v;
    }
    return read;
}

int scan_ints(const std::string& text, int* out, int count) {
    size_t pos = 0;
    std::string field;
    int read = 0;
    while (read < count && next_field(text, &pos, &field)) {
        const char* first = field.c_str();
        const char* last = first + field.size();
        // "%d" takes a plus sign, which from_chars does not.
        if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
        // The leading integer of the field counts, as "%d" reads it ("10x" is
        // 10); a field that does not begin with one ends the reading.
        int v = 0;
        if (std::from_chars(first, last, v).ec != std::errc()) break;
        out[read++] = v;
    }
    return read;
}

}  // namespace screenlib
