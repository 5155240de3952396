// What the fuzzers of the programs' files share: a folder of their own to
// write the files in, and a fresh machine on the headless host for each input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "screenlib/text_file.h"

namespace fuzz {

// A new folder made from `pattern` (ending in XXXXXX) becomes the current one.
inline void work_in_new_dir(const char* pattern) {
    std::string dir = pattern;
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) std::abort();
}

// The machine reset on the one headless host every input is run on.  The
// host starts over too: a program that ends early leaves the rest of its
// script unread, and a script kept from input to input grows without end.
inline pc::headless::HeadlessHost& fresh_machine() {
    static pc::headless::HeadlessHost host;
    host = pc::headless::HeadlessHost{};
    pc::reset_machine();
    pc::set_host(&host);
    return host;
}

// The input as the file `name` in the current folder.
inline void write_input(const char* name, const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!screenlib::write_text_file(name, bytes)) std::abort();
}

}  // namespace fuzz
