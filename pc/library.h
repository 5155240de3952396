// Libraries that only some runs need (sound, printing, character art),
// opened the first time one of their functions is wanted rather than linked,
// so a run that never plays a note, prints or draws character art neither
// loads them nor pays for their start-up, and a machine without one of them
// still runs without it.
#pragma once

#include <mutex>
#include <string>

namespace pc::library {

struct Library {
    Library(const char* soname_, const char* what_) : soname(soname_), what(what_) {}
    const char* soname;  // "libcups.so.2"
    const char* what;    // "the printing library", for the notice when it is missing
    std::mutex lock;
    bool tried = false;
    void* handle = nullptr;
    int generation = 0;  // counts reset_for_test, so users look their functions up again
};

extern Library sound;     // SDL2
extern Library printing;  // CUPS
extern Library art;       // libchafa

// The library's handle, opened on the first call (from any thread);
// nullptr when it cannot be loaded.
void* open(Library& library);

void* symbol(void* handle, const char* name);

// The function `name` of the library, or nullptr when the library or the
// function is missing.  F is the function's type, from the library's header.
template <class F>
F* function(Library& library, const char* name) {
    void* handle = open(library);
    return handle ? reinterpret_cast<F*>(symbol(handle, name)) : nullptr;
}

// fn = the function `name`; false when it is missing.
template <class F>
bool bind(Library& library, F*& fn, const char* name) {
    fn = function<F>(library, name);
    return fn != nullptr;
}

// The one-line notice that a library could not be loaded and what goes
// without it, kept for the program's last words (main thread only).
void report_missing(Library& library, const std::string& consequence);

// For tests: forget the library and look for `soname` from the next use on.
void reset_for_test(Library& library, const char* soname);

}  // namespace pc::library
