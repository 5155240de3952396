#include "pc/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <utility>

#include "pc/charset.h"

namespace pc {

namespace {

constexpr char default_shell[] = "/bin/sh";

bool regular_file(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ProcessResult exec_failure(int error, const std::string& path) {
    switch (error) {
    case ENOMEM:
    case E2BIG: return PROCESS_NO_MEMORY;
    case ENOENT:
    case ENOTDIR:
        // The file was there when it was looked up; if it still is, what is
        // missing is its interpreter, which is no missing program.
        return regular_file(path) ? PROCESS_FAILED : PROCESS_NOT_FOUND;
    default: return PROCESS_FAILED;
    }
}

// In the child between fork and exec: only async-signal-safe calls.  The
// parent's handlers must not run in it, and what the parent ignored before
// we took the keyboard's signals stays ignored.
[[noreturn]] void exec_child(const char* path, char* const* args, int report,
                             const struct sigaction& old_int, const struct sigaction& old_quit,
                             const sigset_t& old_mask) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig == SIGKILL || sig == SIGSTOP) continue;
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) != 0) continue;
        if (now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN) sigaction(sig, &dfl, nullptr);
    }
    for (auto [sig, old] : {std::pair{SIGINT, &old_int}, std::pair{SIGQUIT, &old_quit}}) {
        struct sigaction keep = dfl;
        if (old->sa_handler == SIG_IGN) keep.sa_handler = SIG_IGN;
        sigaction(sig, &keep, nullptr);
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    execv(path, args);
    int error = errno;
    ssize_t ignored = write(report, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// Set while the command interpreter is being started.
bool starting_shell = false;

// A DOS child found the screen as its parent left it, and the shell's banner
// relies on that: the text of the visible page, down to its last written row,
// stays in sight on the terminal the child gets.  The shell gets it as DOS
// showed it, on a cleared screen from the top, not under what the terminal's
// normal screen held; companion programs draw their own screens, so the
// user's earlier lines stay for when the suite ends.
void leave_page_text(bool whole_screen) {
    if (!isatty(STDOUT_FILENO)) return;
    const Machine& m = machine();
    const Page& page = m.pages[static_cast<unsigned>(m.visible_page) % PAGES];
    std::string text, rows;
    for (int r = 0; r < ROWS; ++r) {
        std::string row;
        for (int c = 0; c < COLS; ++c) row += static_cast<char>(page.at(r, c).ch);
        row.erase(row.find_last_not_of(' ') + 1);
        rows += row + "\n";
        if (row.empty()) continue;
        text += rows;
        rows.clear();
    }
    std::string out = cp437_to_locale(text);
    if (whole_screen) out.insert(0, "\033[H\033[2J");
    for (size_t done = 0; done < out.size();) {
        ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

// A job-control shell puts its jobs in the terminal's foreground; one that
// ends without giving it back would leave us in the background, stopped at
// the first change of the terminal's modes.
void take_foreground(pid_t group) {
    if (tcgetpgrp(STDIN_FILENO) == group) return;
    struct sigaction ignore {};
    struct sigaction old {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &old);
    tcsetpgrp(STDIN_FILENO, group);
    sigaction(SIGTTOU, &old, nullptr);
}

}  // namespace

std::string own_directory() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string find_program(const std::string& name, const std::string& own_dir,
                         const std::string& path_list) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return {};
    auto in = [&](const std::string& dir) -> std::string {
        if (dir.empty() || dir[0] != '/') return {};
        std::string file = dir.back() == '/' ? dir + name : dir + "/" + name;
        return regular_file(file) ? file : std::string{};
    };
    if (std::string file = in(own_dir); !file.empty()) return file;
    size_t start = 0;
    for (;;) {
        size_t colon = path_list.find(':', start);
        std::string dir = path_list.substr(start, colon - start);
        if (std::string file = in(dir); !file.empty()) return file;
        if (colon == std::string::npos) return {};
        start = colon + 1;
    }
}

std::string locate_program(const std::string& name) {
    if (name.find('/') != std::string::npos) return regular_file(name) ? name : std::string{};
    const char* path = std::getenv("PATH");
    return find_program(name, own_directory(), path ? path : "");
}

ProcessResult start_and_wait(const std::string& path, const std::vector<std::string>& argv) {
    std::vector<char*> args;
    try {
        args.reserve(argv.size() + 2);
        if (argv.empty()) args.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
    } catch (const std::bad_alloc&) {
        return PROCESS_NO_MEMORY;
    }

    // The exec's error comes back through this pipe; a successful exec closes
    // it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno == ENOMEM ? PROCESS_NO_MEMORY : PROCESS_FAILED;

    // As system() does: Ctrl+C and Ctrl+\ end the child, not us.
    struct sigaction ignore {};
    struct sigaction old_int {};
    struct sigaction old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    const pid_t group = getpgrp();
    const bool foreground = isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == group;
    // No handler of ours may run in the child before its exec.
    sigset_t all, old_mask;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old_mask);

    pid_t pid = fork();
    if (pid == 0) exec_child(path.c_str(), args.data(), report[1], old_int, old_quit, old_mask);
    int fork_error = errno;
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    close(report[1]);

    ProcessResult result = PROCESS_RAN;
    if (pid < 0) {
        result = fork_error == ENOMEM || fork_error == EAGAIN ? PROCESS_NO_MEMORY : PROCESS_FAILED;
    } else {
        int error = 0;
        ssize_t n;
        do {
            n = read(report[0], &error, sizeof error);
        } while (n < 0 && errno == EINTR);
        // The child's exit code and any signal that ended it are its own
        // affair; only a start that never happened is a failure.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (n == static_cast<ssize_t>(sizeof error)) result = exec_failure(error, path);
        if (foreground) take_foreground(group);
    }
    close(report[0]);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return result;
}

ProcessResult Host::run_child(const std::vector<std::string>& argv) {
    if (argv.empty()) return PROCESS_NOT_FOUND;
    std::string path = locate_program(argv[0]);
    if (path.empty()) return PROCESS_NOT_FOUND;
    suspend();
    leave_page_text(starting_shell);
    ProcessResult result = start_and_wait(path, argv);
    resume();
    return result;
}

namespace dos {

ProcessResult run_program(const std::string& name) { return host().run_child({name}); }

std::string shell_path() {
    const char* shell = std::getenv("SHELL");
    return shell && *shell ? shell : default_shell;
}

ProcessResult run_shell() {
    struct Starting {
        Starting() { starting_shell = true; }
        ~Starting() { starting_shell = false; }
    } starting;
    return host().run_child({shell_path()});
}

}  // namespace dos

}  // namespace pc
