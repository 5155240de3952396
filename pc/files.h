// Reading the files that come from outside the program (the configuration,
// the register files, the fonts): only regular files, and only up to a size.
#pragma once

#include <cstddef>
#include <string>

namespace pc {

// The small text files of the system hold a line or two.
constexpr size_t TEXT_FILE_LIMIT = 64 * 1024;
// A font file of many sizes is a few hundred kilobytes.
constexpr size_t FONT_FILE_LIMIT = 1024 * 1024;

// The whole of a regular file of at most limit bytes.  Anything else in its
// place (a named pipe, a device, a directory, a file larger than limit) is
// not read, and neither blocks nor is left open in a child: false, as for a
// file that is missing.
bool read_regular_file(const std::string& path, size_t limit, std::string* content);

}  // namespace pc
