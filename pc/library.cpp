#include "pc/library.h"

#include <dlfcn.h>

#include "pc/pc.h"

namespace pc::library {

Library sound{"libSDL2-2.0.so.0", "the sound library"};
Library printing{"libcups.so.2", "the printing library"};
Library art{"libchafa.so.0", "the character-art library"};

namespace {

// Each library is named once in the last words, however often it was wanted.
bool reported(Library& library) {
    static std::mutex lock;
    static std::string named;
    std::lock_guard<std::mutex> guard(lock);
    const std::string key =
        std::string(library.soname) + "@" + std::to_string(library.generation) + "\n";
    if (named.find(key) != std::string::npos) return true;
    named += key;
    return false;
}

}  // namespace

void* open(Library& library) {
    std::lock_guard<std::mutex> guard(library.lock);
    if (!library.tried) {
        library.tried = true;
        // Its own symbols stay its own: nothing else in the program binds to them.
        library.handle = dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
    }
    return library.handle;
}

void* symbol(void* handle, const char* name) { return dlsym(handle, name); }

void report_missing(Library& library, const std::string& consequence) {
    if (reported(library)) return;
    std::string words = "Note: ";
    words += library.what;
    words += " (";
    words += library.soname;
    words += ") could not be loaded; " + consequence + "\n";
    add_last_words(words);
}

void reset_for_test(Library& library, const char* soname) {
    std::lock_guard<std::mutex> guard(library.lock);
    library.soname = soname;
    library.tried = false;
    library.handle = nullptr;
    ++library.generation;
}

}  // namespace pc::library
