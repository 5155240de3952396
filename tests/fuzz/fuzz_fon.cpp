// Font files: whatever bytes a .FON file holds, registering it, selecting its
// fonts in the ways the programs do and drawing every character with them
// must end without fault, and text drawn must stay on the screen.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "pc/pc.h"
#include "screenlib/text_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The programs' own selections, and each kind of option alone.
const char* const option_strings[] = {
    "t'roman'h60w35b",
    "t'tms rmn'h15w10b",
    "t'tms rmn'",
    "t'roman'h8w8b",
    "t'roman'h40w20b",
    "b",
    "h1w1b",
    "h100w80b",
    "v",
    "r",
    "f",
    "p",
    "n0",
    "n1",
    "n7",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::work_in_new_dir("/tmp/fon-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    pc::gfx::set_font_directory("");
    fuzz::write_input("FUZZ.FON", data, size);
    if (!pc::gfx::set_video_mode(pc::gfx::MODE_VGA)) std::abort();
    int registered = pc::gfx::register_fonts("*.FON");
    // Every character but the terminating zero, in one string.
    char all[256];
    for (int c = 1; c < 256; ++c) all[c - 1] = static_cast<char>(c);
    all[255] = '\0';
    std::vector<std::array<int, 3>> drawn;
    for (const char* options : option_strings) {
        int n = pc::gfx::set_font(options);
        if (registered < 0 && n >= 0) __builtin_trap();
        if (n < 0) continue;
        int width = pc::gfx::graphics_text_width(all);
        int height = pc::gfx::graphics_text_height();
        if (width < 0 || height < 0) __builtin_trap();
        // A selection that comes to one drawn already draws the same again.
        std::array<int, 3> selection{n, width, height};
        if (std::find(drawn.begin(), drawn.end(), selection) != drawn.end()) continue;
        drawn.push_back(selection);
        pc::gfx::set_colour(15);
        // Every character from the left edge on (off the right edge), then
        // a few from beyond the top left corner.
        pc::gfx::move_to(0, 200);
        pc::gfx::output_graphics_text(all);
        pc::gfx::move_to(-30, -30);
        pc::gfx::output_graphics_text("AgWy");
        if (pc::gfx::get_pixel(640, 0) != -1 || pc::gfx::get_pixel(0, 480) != -1) __builtin_trap();
    }
    pc::gfx::unregister_fonts();
    pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    unlink("FUZZ.FON");
    return 0;
}
