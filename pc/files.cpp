#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

bool regular_within(const struct stat& st, size_t limit) {
    return S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<size_t>(st.st_size) <= limit;
}

}  // namespace

bool read_regular_file(const std::string& path, size_t limit, std::string* content) {
    // Opening a device can itself do something; look before opening.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !regular_within(st, limit)) return false;
    // Without O_NONBLOCK a pipe put there since would hold the open for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    bool ok = ::fstat(fd, &st) == 0 && regular_within(st, limit);
    std::string text;
    char buf[4096];
    // The size may have changed since; a file that grows past the limit is refused.
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(n) > limit) {
            ok = false;
        } else {
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (ok) *content = std::move(text);
    return ok;
}

}  // namespace pc
