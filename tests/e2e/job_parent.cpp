// The part of a job-control shell that the end-to-end tests need: it runs a
// program as its own foreground job, takes the terminal back when the job is
// stopped, says so, and on a line typed brings the job back as `fg` does.
//
//   job_parent PROGRAM [ARG...]
//
// It ends with the job's exit status, or 128 + the signal that ended it.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

constexpr char stopped_text[] = "[job stopped] Enter continues it\n";

void say(const char* text) {
    if (write(STDOUT_FILENO, text, std::strlen(text)) < 0) {
        // The tests read the screen; nothing else can be told.
    }
}

// Waits for a line typed at the terminal; false when the terminal is gone.
bool wait_for_line() {
    for (;;) {
        char c = 0;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n' || c == '\r') return true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: job_parent PROGRAM [ARG...]\n");
        return 2;
    }
    // A shell changes the terminal's foreground job from the background.
    signal(SIGTTOU, SIG_IGN);
    signal(SIGTTIN, SIG_IGN);

    pid_t job = fork();
    if (job < 0) {
        std::perror("job_parent: fork");
        return 126;
    }
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        signal(SIGTTIN, SIG_DFL);
        execv(argv[1], argv + 1);
        std::perror("job_parent: exec");
        _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);

    for (;;) {
        int status = 0;
        if (waitpid(job, &status, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            return 126;
        }
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        if (WIFSTOPPED(status)) {
            tcsetpgrp(STDIN_FILENO, getpgrp());
            say(stopped_text);
            if (!wait_for_line()) {
                kill(-job, SIGHUP);
                kill(-job, SIGCONT);
                continue;
            }
            tcsetpgrp(STDIN_FILENO, job);
            kill(-job, SIGCONT);
        }
    }
}
