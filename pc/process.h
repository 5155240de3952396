// Starting a program and waiting for it: the DOS service, and the Linux
// pieces behind it.  Companion programs are executables without ".exe",
// found beside the running program and then along PATH, never in the current
// directory: a program planted in a working directory must not run in place
// of ours.  Programs get an argument vector; no shell ever reads a command
// line of ours.
#pragma once

#include <string>
#include <vector>

#include "pc/pc.h"

namespace pc {

namespace dos {
// Starts the companion program `name` without arguments and waits for it.
ProcessResult run_program(const std::string& name);
// Starts the command interpreter, $SHELL or else /bin/sh, and waits for it;
// it finds the page's text on a cleared screen, from the top.
ProcessResult run_shell();
// The command interpreter run_shell starts.
std::string shell_path();
}  // namespace dos

// The directory of the running program's file; empty when it cannot be told.
std::string own_directory();

// The file of companion program `name`: in own_dir, else in the first
// directory of path_list (PATH's form) that holds it as a regular file.
// Directories that are not absolute ("", ".", "bin") are passed over, since
// they name the current directory.  Empty when not found, and for a name
// that is not a bare file name.
std::string find_program(const std::string& name, const std::string& own_dir,
                         const std::string& path_list);

// Where run_child looks: a name with a slash as it stands (when it is a
// regular file), a bare name by find_program from here and $PATH.
std::string locate_program(const std::string& name);

// Starts the program file `path` with argv and waits for it to end.  While
// it runs, the keyboard's interrupt and quit signals are the child's only.
// A start refused for lack of memory is PROCESS_NO_MEMORY, a file gone by
// the time it is started PROCESS_NOT_FOUND, any other refusal (not
// executable, not a program) PROCESS_FAILED.
ProcessResult start_and_wait(const std::string& path, const std::vector<std::string>& argv);

}  // namespace pc
