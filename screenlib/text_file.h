// The small text files of the system (kestrel.cfg, handoff.dat, veltrane.reg):
// written whole or not at all, read back only as far as they hold numbers.
#pragma once

#include <string>

namespace screenlib {

// Writes content to a temporary file beside name and renames it over name, so
// a failure never leaves half a file: on any failure the old file stays and
// the result is false.  What the user set stays: a file written over keeps
// its permission bits and, where the user may keep it, its group; a new file
// gets 0666 less the umask.  A symbolic link stays a link: the file it leads
// to (through a chain of links) is replaced beside itself, and a link that
// leads to no file yet gets that file, where its directory exists.
bool write_text_file(const std::string& name, const std::string& content);

// The whole file; false when it cannot be opened or read, and when it is not
// a regular file of at most pc::TEXT_FILE_LIMIT bytes (a pipe, a device).
bool read_text_file(const std::string& name, std::string* content);

// Up to count numbers separated by white space, read as "%lf" reads them (C
// locale).  Reading stops at the first field that is not wholly a number or is
// not finite; the result is how many were stored in out.
int scan_numbers(const std::string& text, double* out, int count);

// The same for whole numbers ("%d"): each field gives its leading integer
// (an optional sign and digits; "11.5" is 11), and a field that does not begin
// with one, or whose integer is beyond the range of int, ends the reading.
int scan_ints(const std::string& text, int* out, int count);

}  // namespace screenlib
