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
constexpr int SCAN_SHIFT_TAB = 15;

// Alt with a letter: the scan code of the letter's key.
constexpr int SCAN_ALT_Q = 16;
constexpr int SCAN_ALT_W = 17;
constexpr int SCAN_ALT_E = 18;
constexpr int SCAN_ALT_R = 19;
constexpr int SCAN_ALT_T = 20;
constexpr int SCAN_ALT_Y = 21;
constexpr int SCAN_ALT_U = 22;
constexpr int SCAN_ALT_I = 23;
constexpr int SCAN_ALT_O = 24;
constexpr int SCAN_ALT_P = 25;
constexpr int SCAN_ALT_A = 30;
constexpr int SCAN_ALT_S = 31;
constexpr int SCAN_ALT_D = 32;
constexpr int SCAN_ALT_F = 33;
constexpr int SCAN_ALT_G = 34;
constexpr int SCAN_ALT_H = 35;
constexpr int SCAN_ALT_J = 36;
constexpr int SCAN_ALT_K = 37;
constexpr int SCAN_ALT_L = 38;
constexpr int SCAN_ALT_Z = 44;
constexpr int SCAN_ALT_X = 45;
constexpr int SCAN_ALT_C = 46;
constexpr int SCAN_ALT_V = 47;
constexpr int SCAN_ALT_B = 48;
constexpr int SCAN_ALT_N = 49;
constexpr int SCAN_ALT_M = 50;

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

// The function keys with a shift key: F1 to F10 are ten codes in a row each.
constexpr int SCAN_SHIFT_F1 = 84;
constexpr int SCAN_CTRL_F1 = 94;
constexpr int SCAN_ALT_F1 = 104;

constexpr int SCAN_CTRL_LEFT = 115;
constexpr int SCAN_CTRL_RIGHT = 116;
constexpr int SCAN_CTRL_END = 117;
constexpr int SCAN_CTRL_PAGE_DOWN = 118;
constexpr int SCAN_CTRL_HOME = 119;

// Alt with the top row: 1 to 9 are nine codes in a row, then 0, minus, equals.
constexpr int SCAN_ALT_1 = 120;
constexpr int SCAN_ALT_0 = 129;
constexpr int SCAN_ALT_MINUS = 130;
constexpr int SCAN_ALT_EQUALS = 131;
constexpr int SCAN_CTRL_PAGE_UP = 132;

}  // namespace pc::key
