// The configuration file: whatever kestrel.cfg holds, reading it ends in a
// scheme of attribute bytes, or in one of its two stated failures.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/hosts/headless.h"
#include "screenlib/text_file.h"
#include "solver/solver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // mkdtemp writes the directory's name over the X's, so the template must be a writable array.
    // The chdir makes the relative name kestrel.cfg in each run land in that directory.
    static char dir[] = "/tmp/config-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pc::headless::HeadlessHost host;
    pc::reset_machine();
    pc::set_host(&host);
    std::string content(reinterpret_cast<const char*>(data), size);
    if (!screenlib::write_text_file("kestrel.cfg", content)) std::abort();
    // -7 lies outside 0 to 255, so a colour that read_config returns without setting trips the
    // range check.
    int colours[6] = {-7, -7, -7, -7, -7, -7};
    try {
        solver::read_config(&colours[0], &colours[1], &colours[2], &colours[3], &colours[4],
                            &colours[5]);
    } catch (const pc::ProgramExit&) {
        // A failure reported this way is an accepted outcome, and the colours are not looked at.
        return 0;
    }
    for (int c : colours)
        if (c < 0 || c > 255) __builtin_trap();
    std::string after;
    if (!screenlib::read_text_file("kestrel.cfg", &after)) __builtin_trap();
    // One field more than the colours: the monitor type comes first on the line.
    int fields[7];
    if (screenlib::scan_ints(after, fields, 7) != 7) __builtin_trap();
    return 0;
}
