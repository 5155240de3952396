#include "screenlib/text_file.h"

#include <fcntl.h>
#include <locale.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/files.h"

namespace screenlib {

namespace {

// Numbers in the files are written with a point whatever the user's locale.
locale_t c_locale() {
    // Made once, on the first call, and kept for the life of the program. newlocale gives 0 when
    // it fails, and scan_numbers then falls back to plain strtod.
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
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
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

// As the kernel follows links when it opens a path: a link's relative target
// is taken from the link's own directory, and a chain ends after as many
// links as the kernel would follow.
constexpr int link_limit = 40;

std::string directory_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

// Where a write of name goes: name itself, or the end of the chain of
// symbolic links that starts there when that end is a regular file or does
// not exist yet.  Anything else at the end (a device, a pipe) is read as no
// file, and name itself is replaced by a new one.
struct WriteTarget {
    std::string path;
    bool exists = false;
    struct stat st {};
};

// False for a chain too long or a link that cannot be read.
bool find_write_target(const std::string& name, WriteTarget* target) {
    std::string path = name;
    for (int links = 0; links <= link_limit; ++links) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) {
            // A dangling link: the file it names is made, where its directory is.
            target->path = path;
            target->exists = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target->exists = S_ISREG(st.st_mode);
            target->path = target->exists ? path : name;
            target->st = st;
            return true;
        }
        char buf[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return false;
        std::string link(buf, static_cast<size_t>(n));
        path = link[0] == '/' ? link : directory_of(path) + link;
    }
    errno = ELOOP;
    return false;
}

// What the new file takes over from the file it replaces: its permission
// bits and, where the user may keep it, its group.  A new file gets what any
// program's would.
bool take_over_attributes(int fd, const WriteTarget& target) {
    if (!target.exists) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // A group the user is not in: the file takes the user's own.
    if (::fchown(fd, static_cast<uid_t>(-1), target.st.st_gid) != 0 && errno != EPERM) return false;
    // After the change of group, which may clear the set-id bits.
    return ::fchmod(fd, target.st.st_mode & 07777) == 0;
}

}  // namespace

// A symbolic link stays one: the file it leads to is replaced, beside itself,
// so the rename stays within one directory and one file system.
bool write_text_file(const std::string& name, const std::string& content) {
    TerminatingSignalsHeld held;
    WriteTarget target;
    if (!find_write_target(name, &target)) return false;
    std::vector<char> temp(target.path.begin(), target.path.end());
    const char suffix[] = ".XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; it takes what the old one had.
    bool ok = take_over_attributes(fd, target);
    ok = ok && write_all(fd, content);
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.data(), target.path.c_str()) == 0;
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
        // "12abc" stops short of the field's end, and "inf" converts but is not finite; both end
        // the reading.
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
