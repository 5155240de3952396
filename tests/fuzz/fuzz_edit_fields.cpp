// The edit fields: any run of keys must end the field within its cells, with
// a terminated text and a result of its kind.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "screenlib/screenlib.h"

using namespace pc::key;

// Plays one visit to one edit field: the first two bytes choose the field and its length limit,
// the rest become the keys typed into it. The field's result and text are then checked against
// their bounds, and a trap reports a breach. A script that runs dry is an accepted end, not a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static pc::headless::HeadlessHost host;
    pc::reset_machine();
    pc::set_host(&host);
    screenlib::reset_shared_state();
    int field = data[0] % 5;
    // The limit is 0 to 15, so the longest text and its terminator fit the 17 bytes of buf; bytes
    // 8 and 20 give field 3 with a limit of 4.
    int maxlen = data[1] % 16;
    for (size_t i = 2; i < size; ++i) host.key(data[i]);
    host.key(ENTER);
    try {
        switch (field) {
        case 0: {
            double v = 0;
            int r = screenlib::edit_real(5, 60, 7, &v);
            if (r < -2 || r > 1) __builtin_trap();
            break;
        }
        case 1: {
            int16_t v = 0;
            int r = screenlib::edit_int(5, 70, 7, maxlen, &v);
            if (r < -1 || r > 1) __builtin_trap();
            break;
        }
        case 2: {
            int32_t v = 0;
            int r = screenlib::edit_long(5, 70, 7, maxlen, &v);
            if (r < -1 || r > 1) __builtin_trap();
            break;
        }
        case 3:
        case 4: {
            char buf[17];
            // With no zero in the buffer beforehand, the strlen check depends on the terminator
            // the field itself writes.
            std::memset(buf, 'Z', sizeof buf);
            int n = field == 3 ? screenlib::edit_text(5, 70, 7, maxlen, buf)
                               : screenlib::edit_text_on_page(5, 70, 7, maxlen, 0, buf);
            if (n < -1 || n > maxlen || std::strlen(buf) > static_cast<size_t>(maxlen)) {
                __builtin_trap();
            }
            break;
        }
        }
    } catch (const pc::headless::ScriptExhausted&) {
        // The keys ran out inside a field that was still waiting: fine.
    }
    // The host is static, so keys the field left unread are drained here rather than carried into
    // the next input.
    while (host.pending()) {
        try {
            pc::keyboard::key_waiting();
            while (!pc::machine().keys.empty()) pc::keyboard::read_key_byte();
        } catch (const pc::headless::ScriptExhausted&) {
            break;
        }
    }
    return 0;
}
