// Input from the terminal.  Contract: the bytes the terminal sends (keys in
// every terminal's spelling, SGR mouse reports, the answers to our queries)
// become events; keys come out in the one DOS form, the answers as events of
// their own, never as keys.  Pure: testable without a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::terminal {

struct InputEvent {
    // The terminal's answers to our queries come in among the keys:
    // ATTRIBUTES (primary device attributes; code 1 when they list sixel
    // graphics), GRAPHICS_REPLY (kitty graphics; code 1 for OK) and CELL_SIZE
    // (col and row: a cell's width and height in pixels).
    enum Kind { KEY, EXTENDED, PRESS, MOTION, ATTRIBUTES, GRAPHICS_REPLY, CELL_SIZE } kind = KEY;
    uint8_t code = 0;      // KEY: the byte; EXTENDED: the scan code after 0
    int button = 0;        // PRESS: 0 left, 1 right
    int col = 0, row = 0;  // PRESS, MOTION: terminal cell, 0-based
    bool operator==(const InputEvent&) const = default;
};

// Decodes terminal input into DOS keys and mouse events, appending to out.
// Returns how many bytes were used.  A sequence cut off at the end is left
// for the next call, unless `complete` says no more bytes are coming soon:
// then a lone Esc is the Esc key and a broken sequence is dropped.
size_t decode_input(std::string_view in, bool complete, std::vector<InputEvent>& out);

// The DOS key bytes among the events (0 and the scan code for extended keys).
std::string key_bytes(const std::vector<InputEvent>& events);

// Turns pointer reports into the mouse driver's counts: presses as they are,
// moves as mickeys from the last cell the pointer was seen in.
class MouseTracker {
public:
    void feed(const InputEvent& event, bool deliver = true);
    void forget() { known_ = false; }

private:
    bool known_ = false;
    int col_ = 0, row_ = 0;
};

}  // namespace pc::terminal
