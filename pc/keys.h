// The keys as the keyboard queue holds them: a plain key is its byte, an
// extended key is 0 and then its scan code.  Every layer names a key here.
#pragma once

namespace pc::key {

// Plain keys.
constexpr int EXTENDED = 0;  // the byte before a scan code
constexpr int CTRL_E = 5;
constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int ENTER = 13;
constexpr int CTRL_R = 18;
constexpr int ESC = 27;

// Scan codes, the byte after EXTENDED.
constexpr int SCAN_ALT_E = 18;
constexpr int SCAN_ALT_S = 31;
constexpr int SCAN_ALT_C = 46;
constexpr int SCAN_F1 = 59;
constexpr int SCAN_F2 = 60;
constexpr int SCAN_F3 = 61;
constexpr int SCAN_F4 = 62;
constexpr int SCAN_F5 = 63;
constexpr int SCAN_F6 = 64;
constexpr int SCAN_F7 = 65;
constexpr int SCAN_F8 = 66;
constexpr int SCAN_F9 = 67;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PAGE_UP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PAGE_DOWN = 81;
constexpr int SCAN_INSERT = 82;
constexpr int SCAN_DELETE = 83;

}  // namespace pc::key
