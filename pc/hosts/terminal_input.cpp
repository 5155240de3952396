// Terminal input to DOS keys.  Terminals spell the same key several ways
// (xterm's normal and application cursor keys, the VT220 tilde keys, the
// Linux console's function keys, rxvt's Home and End), so all of them are
// accepted here rather than trusting one terminfo entry.
#include <charconv>

#include "pc/cp437.h"
#include "pc/hosts/terminal.h"
#include "pc/keys.h"

namespace pc::terminal {

namespace {

// Scan codes of a key alone, with Shift, with Ctrl and with Alt, as the BIOS
// reports them; 0 where it reports nothing.
struct Scans {
    uint8_t plain, shift, ctrl, alt;
};

// clang-format off
enum NamedKey {
    UP, DOWN, LEFT, RIGHT, HOME, END, PGUP, PGDN, INS, DEL,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    NO_KEY
};
// clang-format on

using namespace key;

// Function key n (0 for F1) with each shift key.
constexpr Scans function_key(int n) {
    return {static_cast<uint8_t>(SCAN_F1 + n), static_cast<uint8_t>(SCAN_SHIFT_F1 + n),
            static_cast<uint8_t>(SCAN_CTRL_F1 + n), static_cast<uint8_t>(SCAN_ALT_F1 + n)};
}

// In the order of NamedKey.
// clang-format off
constexpr Scans scans[] = {
    {SCAN_UP, SCAN_UP, 0, 0},
    {SCAN_DOWN, SCAN_DOWN, 0, 0},
    {SCAN_LEFT, SCAN_LEFT, SCAN_CTRL_LEFT, 0},
    {SCAN_RIGHT, SCAN_RIGHT, SCAN_CTRL_RIGHT, 0},
    {SCAN_HOME, SCAN_HOME, SCAN_CTRL_HOME, 0},
    {SCAN_END, SCAN_END, SCAN_CTRL_END, 0},
    {SCAN_PAGE_UP, SCAN_PAGE_UP, SCAN_CTRL_PAGE_UP, 0},
    {SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_CTRL_PAGE_DOWN, 0},
    {SCAN_INSERT, SCAN_INSERT, 0, 0},
    {SCAN_DELETE, SCAN_DELETE, 0, 0},
    function_key(0), function_key(1), function_key(2), function_key(3), function_key(4),
    function_key(5), function_key(6), function_key(7), function_key(8), function_key(9),
};
// clang-format on
static_assert(std::size(scans) == NO_KEY);

// Scan codes of the letter keys, for Alt+letter.
constexpr uint8_t letter_scans[26] = {
    SCAN_ALT_A, SCAN_ALT_B, SCAN_ALT_C, SCAN_ALT_D, SCAN_ALT_E, SCAN_ALT_F, SCAN_ALT_G,
    SCAN_ALT_H, SCAN_ALT_I, SCAN_ALT_J, SCAN_ALT_K, SCAN_ALT_L, SCAN_ALT_M, SCAN_ALT_N,
    SCAN_ALT_O, SCAN_ALT_P, SCAN_ALT_Q, SCAN_ALT_R, SCAN_ALT_S, SCAN_ALT_T, SCAN_ALT_U,
    SCAN_ALT_V, SCAN_ALT_W, SCAN_ALT_X, SCAN_ALT_Y, SCAN_ALT_Z,
};

// Long enough for the longest device attributes reply.
constexpr int MAX_SEQUENCE = 96;
// The terminal's strings we may get (a kitty graphics reply, a colour or a
// status answer) are short; a string this long is no answer to us.
constexpr size_t MAX_STRING = 1024;
// Cell numbers of mouse reports, 0-based; more than any terminal has.
constexpr int LARGEST_CELL = 0x7FFF;

struct Decoder {
    std::string_view s;
    bool complete;
    std::vector<InputEvent>& out;

    void key(uint8_t code) { out.push_back({InputEvent::KEY, code, 0, 0, 0}); }
    void extended(uint8_t scan) {
        if (scan) out.push_back({InputEvent::EXTENDED, scan, 0, 0, 0});
    }

    // The modifier parameter of xterm's sequences: 1 + Shift 1, Alt 2, Ctrl 4.
    void named_key(NamedKey k, int modifier) {
        if (k == NO_KEY) return;
        int m = modifier > 1 ? modifier - 1 : 0;
        const Scans& sc = scans[k];
        if (m & 2)
            extended(sc.alt);
        else if (m & 4)
            extended(sc.ctrl);
        else if (m & 1)
            extended(sc.shift);
        else
            extended(sc.plain);
    }

    void mouse(int cb, int col, int row, bool release) {
        if (cb & (64 | 128)) return;  // wheel and extra buttons
        // A cell no terminal has is no report (and would overflow the mickeys).
        if (col < 0 || row < 0 || col > LARGEST_CELL || row > LARGEST_CELL) return;
        if (cb & 32) {
            out.push_back({InputEvent::MOTION, 0, 0, col, row});
            return;
        }
        int b = cb & 3;
        if (release || b == 3 || b == 1) return;  // releases and the middle button
        out.push_back({InputEvent::PRESS, 0, b == 0 ? 0 : 1, col, row});
    }

    // Bytes used, or 0 when the sequence is cut off and more may come.
    size_t one() {
        auto b = static_cast<uint8_t>(s[0]);
        if (b == 0x1B) return escape();
        if (b < 0x80) {
            if (b == 0x7F)
                key(BACKSPACE);  // the Backspace key of most terminals
            else if (b != 0)
                key(b);
            return 1;
        }
        return utf8();
    }

    size_t utf8() {
        auto b = static_cast<uint8_t>(s[0]);
        size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (len == 0) return 1;
        if (s.size() < len) return complete ? s.size() : 0;
        char32_t cp = b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<uint8_t>(s[k]);
            if ((c & 0xC0) != 0x80) return k;
            cp = (cp << 6) | (c & 0x3F);
        }
        // A character the code page has is typed as its code; the control
        // glyphs stay out, since their codes are the control keys.
        for (int code = 0x80; code < 256; ++code)
            if (cp437_to_unicode[code] == cp) {
                key(static_cast<uint8_t>(code));
                break;
            }
        return len;
    }

    size_t escape() {
        if (s.size() < 2) {
            if (!complete) return 0;
            key(ESC);
            return 1;
        }
        auto c = static_cast<uint8_t>(s[1]);
        if (c == '[') return csi();
        if (c == 'O') return ss3();
        // The introducer alone, with nothing after it, is Alt and a key
        // (Alt+Shift+P is Esc P).
        if (string_introducer(c) && (s.size() > 2 || !complete)) {
            size_t used = control_string();
            if (used != NOT_A_STRING) return used;
        }
        if (c == 0x1B) {
            // Esc Esc [ ... is Alt with a key in some terminals; otherwise the
            // first Esc is a key of its own.
            if (s.size() < 3 && !complete) return 0;
            if (s.size() >= 3 && s[2] == '[') return alt_csi();
            key(ESC);
            return 1;
        }
        if (c >= 'a' && c <= 'z') {
            extended(letter_scans[c - 'a']);
        } else if (c >= 'A' && c <= 'Z') {
            extended(letter_scans[c - 'A']);
        } else if (c >= '1' && c <= '9') {
            extended(static_cast<uint8_t>(SCAN_ALT_1 + c - '1'));
        } else if (c == '0') {
            extended(SCAN_ALT_0);
        } else if (c == '-') {
            extended(SCAN_ALT_MINUS);
        } else if (c == '=') {
            extended(SCAN_ALT_EQUALS);
        } else if (c >= 0x80) {
            // Esc, then typing that was not meant with it.
            key(ESC);
            return 1;
        }
        // Any other Alt combination has no code: dropped.
        return 2;
    }

    size_t alt_csi() {
        std::vector<InputEvent> inner;
        Decoder d{s.substr(1), complete, inner};
        size_t used = d.csi();
        if (used == 0) return 0;
        // Only Alt with a function key has a code of its own.
        for (const auto& e : inner)
            if (e.kind == InputEvent::EXTENDED && e.code >= SCAN_F1 && e.code <= SCAN_F10)
                extended(static_cast<uint8_t>(e.code - SCAN_F1 + SCAN_ALT_F1));
        return used + 1;
    }

    void reply(InputEvent::Kind kind, uint8_t code, int col = 0, int row = 0) {
        out.push_back({kind, code, 0, col, row});
    }

    // Esc ] operating system command, Esc P device control string, Esc X
    // start of string, Esc ^ privacy message, Esc _ application program
    // command: answers of the terminal (colours, status, graphics), never
    // typing.
    static bool string_introducer(uint8_t c) {
        return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_';
    }

    // s begins with a string's introducer.  It ends at ST (Esc \), an
    // operating system command also at BEL.  Any other Esc inside belongs to
    // it: a multiplexer passes a string through with its Escs doubled.  A
    // terminal sends its answer at once, ended; one still open when the
    // input has gone quiet was typed (Alt+Shift+P, then Enter), and is read
    // as keys.
    static constexpr size_t NOT_A_STRING = static_cast<size_t>(-1);
    size_t control_string() {
        const bool osc = s[1] == ']';
        size_t end = 2;
        size_t terminator = 0;
        for (; end < s.size(); ++end) {
            if (osc && s[end] == '\a') {
                terminator = 1;
                break;
            }
            if (s[end] == 0x1B && end + 1 < s.size() && s[end + 1] == '\\') {
                terminator = 2;
                break;
            }
        }
        if (terminator == 0) {
            if (s.size() >= MAX_STRING) return s.size();
            return complete ? NOT_A_STRING : 0;
        }
        if (s[1] == '_') graphics_reply(s.substr(2, end - 2));
        return end + terminator;
    }

    // The kitty graphics protocol's replies come as "Gi=<id>;OK" or
    // "Gi=<id>;<error>".
    void graphics_reply(std::string_view body) {
        if (body.empty() || body[0] != 'G') return;
        size_t semicolon = body.find(';');
        bool ok =
            semicolon != std::string_view::npos && body.substr(semicolon + 1).substr(0, 2) == "OK";
        reply(InputEvent::GRAPHICS_REPLY, ok ? 1 : 0);
    }

    static int number(std::string_view text, int fallback) {
        int v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        return r.ec == std::errc() && r.ptr != text.data() ? v : fallback;
    }

    static std::vector<int> numbers(std::string_view params) {
        std::vector<int> v;
        size_t i = 0;
        while (i <= params.size()) {
            size_t end = params.find(';', i);
            if (end == std::string_view::npos) end = params.size();
            v.push_back(number(params.substr(i, end - i), -1));
            i = end + 1;
        }
        return v;
    }

    static NamedKey tilde_key(int n) {
        struct Entry {
            int number;
            NamedKey key;
        };
        // VT220 numbers, with rxvt's 7 and 8 for Home and End.
        static constexpr Entry table[] = {{1, HOME}, {7, HOME}, {2, INS},  {3, DEL}, {4, END},
                                          {8, END},  {5, PGUP}, {6, PGDN}, {11, F1}, {12, F2},
                                          {13, F3},  {14, F4},  {15, F5},  {17, F6}, {18, F7},
                                          {19, F8},  {20, F9},  {21, F10}};
        for (const auto& entry : table)
            if (entry.number == n) return entry.key;
        return NO_KEY;
    }

    static NamedKey letter_key(char final) {
        static constexpr char letters[] = "ABCDHFPQRS";
        static constexpr NamedKey keys[] = {UP, DOWN, RIGHT, LEFT, HOME, END, F1, F2, F3, F4};
        for (int i = 0; letters[i]; ++i)
            if (letters[i] == final) return keys[i];
        return NO_KEY;
    }

    // s begins with Esc [.
    size_t csi() {
        std::string_view seq = s;
        size_t n = seq.size();
        if (n < 3) return complete ? n : 0;
        if (seq[2] == '[') {
            // The Linux console's F1-F5: Esc [ [ A .. E.
            if (n < 4) return complete ? n : 0;
            if (seq[3] >= 'A' && seq[3] <= 'E')
                named_key(static_cast<NamedKey>(F1 + seq[3] - 'A'), 1);
            return 4;
        }
        if (seq[2] == 'M') {
            // X10 mouse report: button, column and row, each plus 32.
            if (n < 6) return complete ? n : 0;
            mouse(static_cast<uint8_t>(seq[3]) - 32, static_cast<uint8_t>(seq[4]) - 33,
                  static_cast<uint8_t>(seq[5]) - 33, false);
            return 6;
        }
        size_t j = 2;
        while (j < n && seq[j] >= 0x30 && seq[j] <= 0x3F) ++j;
        size_t params_end = j;
        while (j < n && seq[j] >= 0x20 && seq[j] <= 0x2F) ++j;
        if (j >= n) {
            if (!complete && j < MAX_SEQUENCE) return 0;
            return n;
        }
        auto final = static_cast<uint8_t>(seq[j]);
        if (final < 0x40 || final > 0x7E) return j;  // broken: drop what came before
        std::string_view params = seq.substr(2, params_end - 2);
        bool plain = params_end == j;  // no intermediate bytes
        if (!params.empty() && params[0] == '?') {
            // Primary device attributes: the class, then what the terminal
            // has; 4 is sixel graphics.
            if (plain && final == 'c') {
                auto v = numbers(params.substr(1));
                bool sixel = false;
                for (size_t k = 1; k < v.size(); ++k) sixel = sixel || v[k] == 4;
                reply(InputEvent::ATTRIBUTES, sixel ? 1 : 0);
            }
            return j + 1;
        }
        if (!params.empty() && params[0] == '<') {
            auto v = numbers(params.substr(1));
            if (plain && v.size() == 3 && (final == 'M' || final == 'm') && v[0] >= 0)
                mouse(v[0], v[1] - 1, v[2] - 1, final == 'm');
            return j + 1;
        }
        if (!plain || (!params.empty() && (params[0] < '0' || params[0] > ';'))) return j + 1;
        auto v = numbers(params);
        int modifier = v.size() >= 2 ? v[1] : 1;
        switch (final) {
        case '~': named_key(tilde_key(v[0]), modifier); break;
        case 'Z': extended(SCAN_SHIFT_TAB); break;
        case 't':
            // The size of a cell: 6 ; height ; width.
            if (v.size() == 3 && v[0] == 6 && v[1] > 0 && v[2] > 0)
                reply(InputEvent::CELL_SIZE, 0, v[2], v[1]);
            break;
        case 'M':
            if (v.size() == 3) mouse(v[0] - 32, v[1] - 1, v[2] - 1, false);  // rxvt's report
            break;
        default: named_key(letter_key(static_cast<char>(final)), modifier);
        }
        return j + 1;
    }

    size_t ss3() {
        size_t n = s.size();
        if (n < 3) {
            if (!complete) return 0;
            extended(SCAN_ALT_O);
            return n;
        }
        size_t j = 2;
        while (j < n && s[j] >= '0' && s[j] <= '9') ++j;
        if (j >= n) return complete || n >= MAX_SEQUENCE ? n : 0;
        int modifier = number(s.substr(2, j - 2), 1);
        char final = s[j];
        if (final < 0x40 || final > 0x7E) {
            extended(SCAN_ALT_O);
            return 2;
        }
        static constexpr char keypad[] = "*+,-./0123456789";
        if (final == 'M')
            key(ENTER);  // keypad Enter in application mode
        else if (final == 'X')
            key('=');
        else if (final >= 'j' && final <= 'y')
            key(static_cast<uint8_t>(keypad[final - 'j']));
        else
            named_key(letter_key(final), modifier);
        return j + 1;
    }
};

}  // namespace

size_t decode_input(std::string_view in, bool complete, std::vector<InputEvent>& out) {
    size_t i = 0;
    while (i < in.size()) {
        Decoder d{in.substr(i), complete, out};
        size_t used = d.one();
        if (used == 0) break;
        i += used;
    }
    return i;
}

std::string key_bytes(const std::vector<InputEvent>& events) {
    std::string bytes;
    for (const auto& e : events) {
        if (e.kind == InputEvent::EXTENDED) bytes += static_cast<char>(key::EXTENDED);
        if (e.kind == InputEvent::KEY || e.kind == InputEvent::EXTENDED)
            bytes += static_cast<char>(e.code);
    }
    return bytes;
}

void MouseTracker::feed(const InputEvent& event, bool deliver) {
    if (event.kind != InputEvent::PRESS && event.kind != InputEvent::MOTION) return;
    if (event.kind == InputEvent::PRESS) {
        // A click only counts; where it happened becomes the pointer's place
        // without moving anything.
        if (deliver) mouse::add_press(event.button);
    } else if (known_ && deliver) {
        int dx = (event.col - col_) * mouse::MICKEYS_PER_COLUMN;
        int dy = (event.row - row_) * mouse::MICKEYS_PER_ROW;
        if (dx || dy) mouse::add_motion(dx, dy);
    }
    known_ = true;
    col_ = event.col;
    row_ = event.row;
}

}  // namespace pc::terminal
