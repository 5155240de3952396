// tabulon's configuration: whatever kestrel.cfg holds, tabulon takes it or
// ends with its report, and draws its screens in what it took without fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"
#include "tabulon/tabulon.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char dir[] = "/tmp/tabulon-config-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pc::headless::HeadlessHost host;
    pc::reset_machine();
    pc::set_host(&host);
    pc::take_last_words();
    screenlib::mouse_present = 0;
    tabulon::sound_on = 0;
    tabulon::level_index = 0;
    tabulon::main_menu_choice = 1;
    tabulon::reset_quiz_state();
    std::string content(reinterpret_cast<const char*>(data), size);
    if (!screenlib::write_text_file("kestrel.cfg", content)) std::abort();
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
