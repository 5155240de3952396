// The configuration file: whatever kestrel.cfg holds, reading it ends in a
// scheme of attribute bytes, or in one of its two stated failures.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "screenlib/text_file.h"
#include "solver/solver.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::work_in_new_dir("/tmp/config-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    fuzz::write_input("kestrel.cfg", data, size);
    int colours[6] = {-7, -7, -7, -7, -7, -7};
    try {
        solver::read_config(&colours[0], &colours[1], &colours[2], &colours[3], &colours[4],
                            &colours[5]);
    } catch (const pc::ProgramExit&) {
        return 0;
    }
    for (int c : colours)
        if (c < 0 || c > 255) __builtin_trap();
    std::string after;
    if (!screenlib::read_text_file("kestrel.cfg", &after)) __builtin_trap();
    int fields[7];
    if (screenlib::scan_ints(after, fields, 7) != 7) __builtin_trap();
    return 0;
}
