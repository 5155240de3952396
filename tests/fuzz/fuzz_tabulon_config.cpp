// tabulon's configuration: whatever kestrel.cfg holds, tabulon takes it or
// ends with its report, and draws its screens in what it took without fault.
#include <cstddef>
#include <cstdint>

#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "tabulon/tabulon.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::work_in_new_dir("/tmp/tabulon-config-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::headless::HeadlessHost& host = fuzz::fresh_machine();
    pc::take_last_words();
    screenlib::mouse_present = 0;
    tabulon::sound_on = 0;
    tabulon::level_index = 0;
    tabulon::main_menu_choice = 1;
    tabulon::reset_quiz_state();
    fuzz::write_input("kestrel.cfg", data, size);
    // The menu, the level menu and back, then the program's end and its last screen.
    for (int k : {13, 27, 27, 13, 13}) host.key(static_cast<uint8_t>(k));
    try {
        tabulon::tabulon_main();
    } catch (const pc::ProgramExit&) {
    } catch (const pc::headless::ScriptExhausted&) {
    }
    pc::take_last_words();
    return 0;
}
