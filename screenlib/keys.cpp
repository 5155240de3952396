#include "pc/keys.h"

#include "pc/pc.h"
#include "screenlib/screenlib.h"

namespace screenlib {

int read_key() {
    if (mouse_present != 1) return pc::keyboard::read_key_byte();
    pc::mouse::hide_pointer();
    pc::mouse::press_count(0);  // earlier left clicks do not count
    int result = -1;
    for (;;) {
        bool event = false;
        bool left = pc::mouse::press_count(0) > 0;
        bool right = pc::mouse::press_count(1) > 0;
        event = left || right;
        // Left alone is Enter and both buttons together are Esc; right alone leaves -1. A key
        // waiting in the same pass replaces the click.
        if (left) result = right ? KEY_ESC : KEY_ENTER;
        if (pc::keyboard::key_waiting()) {
            result = pc::keyboard::read_key_byte();
            event = true;
        }
        if (event) return result;
    }
}

namespace {

// whole: the event is taken whole, an extended key with its scan code and a
// click with both buttons' counts, so nothing of it is left for the next read.
void wait_for_key_or_click(bool whole) {
    bool mouse = mouse_present == 1;
    if (mouse) {
        pc::mouse::hide_pointer();
        pc::mouse::press_count(0);
    }
    pc::gfx::display_cursor(false);
    for (;;) {
        if (mouse) {
            bool left = pc::mouse::press_count(0) > 0;
            if (left && !whole) break;
            if (pc::mouse::press_count(1) > 0 || left) break;
        }
        if (pc::keyboard::key_waiting()) {
            if (pc::keyboard::read_key_byte() == pc::key::EXTENDED && whole)
                pc::keyboard::read_key_byte();
            break;
        }
    }
    pc::gfx::display_cursor(true);
}

}  // namespace

void wait_key_or_click() { wait_for_key_or_click(false); }
void wait_whole_key_or_click() { wait_for_key_or_click(true); }

}  // namespace screenlib
