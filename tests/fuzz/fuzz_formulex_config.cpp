// formulex's configuration: whatever kestrel.cfg holds, formulex takes it or
// ends with its report, and draws its menu and a page in what it took
// without fault.
#include <cstddef>
#include <cstdint>

#include "formulex/formulex.h"
#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::work_in_new_dir("/tmp/formulex-config-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::headless::HeadlessHost& host = fuzz::fresh_machine();
    pc::take_last_words();
    // No fonts: the text display, which shows the colours of the file.
    pc::gfx::set_font_directory("");
    screenlib::mouse_present = 0;
    formulex::graphics_mode = 0;
    formulex::display_menu_choice = 1;
    fuzz::write_input("kestrel.cfg", data, size);
    // The first page, back to the menu, and out.
    for (int k : {13, 13, 27}) host.key(static_cast<uint8_t>(k));
    try {
        formulex::formulex_main();
    } catch (const pc::ProgramExit&) {
    } catch (const pc::headless::ScriptExhausted&) {
    }
    pc::take_last_words();
    return 0;
}
