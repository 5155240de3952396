// Terminal input: whatever bytes the terminal sends, in whatever pieces they
// arrive, decode to keys, mouse events and replies without fault; what waits
// for the rest of a sequence stays small, and once the input pauses every
// byte is taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/hosts/headless.h"
#include "pc/hosts/terminal.h"
#include "pc/pc.h"

namespace {

using pc::terminal::InputEvent;

// The longest sequence the decoder waits for is a kitty reply of under 1 KB.
constexpr size_t PENDING_LIMIT = 1024;

void check(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::EXTENDED:
        if (e.code == 0) __builtin_trap();
        break;
    case InputEvent::PRESS:
        if (e.button != 0 && e.button != 1) __builtin_trap();
        break;
    case InputEvent::KEY:
    case InputEvent::MOTION:
    case InputEvent::ATTRIBUTES:
    case InputEvent::GRAPHICS_REPLY:
    case InputEvent::CELL_SIZE: break;
    default: __builtin_trap();
    }
}

}  // namespace

// The first byte says how the rest arrives: pieces of 1 to 32 bytes, and
// whether the terminal pauses after each piece or only at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static pc::headless::HeadlessHost host;
    pc::reset_machine();
    pc::set_host(&host);
    const size_t piece = (data[0] & 0x1F) + 1u;
    const bool pause_each = data[0] & 0x80;
    std::string pending;
    std::vector<InputEvent> events;
    pc::terminal::MouseTracker tracker;
    auto take = [&](bool complete) {
        size_t before = events.size();
        size_t used = pc::terminal::decode_input(pending, complete, events);
        if (used > pending.size()) __builtin_trap();
        // Paused input is taken whole, in as many calls as it needs.
        if (complete && used == 0 && !pending.empty()) __builtin_trap();
        pending.erase(0, used);
        for (size_t i = before; i < events.size(); ++i) {
            check(events[i]);
            tracker.feed(events[i]);
        }
        if (pending.size() >= PENDING_LIMIT) __builtin_trap();
    };
    for (size_t at = 1; at < size; at += piece) {
        pending.append(reinterpret_cast<const char*>(data + at), std::min(piece, size - at));
        take(false);
        if (pause_each)
            while (!pending.empty()) take(true);
    }
    while (!pending.empty()) take(true);
    std::string keys = pc::terminal::key_bytes(events);
    if (keys.size() > 2 * events.size()) __builtin_trap();
    return 0;
}
