/*
 * Lets the user type text, integers and real numbers into fields on the text screen. Each editor
 * loops: it places the cursor, reads a key through next_key, then changes the cell on the screen
 * and its copy in a buffer together, until Enter or Esc (or F1 in a real field) ends it. Cells
 * count from 1, so cell n is element n - 1 of the buffer. The numeric editors convert the buffer
 * at the end and store a value even after Esc, so callers have to look at the result code. The
 * popups draw a box with a prompt around one of these editors.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"

namespace screenlib {

using namespace pc::literals;

namespace {

const char* const text_popup_no_memory = "NO Mem avail."_cp437;
const char* const real_popup_no_memory = "No mem avail."_cp437;

constexpr int INT_FIELD_WIDEST = 6;
// The longest values set the widths: "-32768" has 6 characters and "-2147483648" has 11. This one
// also sizes the buffer that edit_integer uses for both types.
constexpr int LONG_FIELD_WIDEST = 11;
constexpr int REAL_FIELD_CELLS = 12;
constexpr int REAL_FIELD_LAST = REAL_FIELD_CELLS + 1;  // the cell the exponent may spill into

// The frame's side line stands in the last column: no field writes on it or
// past it, whatever width its caller asks for.
constexpr int last_field_col = pc::COLS - 2;
// With 80 columns, a field at column 70 may use 70 to 78, nine cells. The result is never below 1,
// since the editors take it that cell 1 exists.
int cells_left_of_frame(int col) { return std::max(1, last_field_col - col + 1); }

struct FieldKey {
    bool extended = false;
    int code = 0;
};

// An extended key arrives as two codes, and both have to be read here. Left behind, the second
// would pass for a typed character: the 75 of the left arrow is 'K'.
FieldKey next_key() {
    int code = read_key();
    if (code != KEY_EXTENDED) return {false, code};
    return {true, read_key()};
}

bool is_back(const FieldKey& k) {
    return k.extended ? k.code == SCAN_LEFT : k.code == KEY_BACKSPACE;
}
bool is_right(const FieldKey& k) { return k.extended && k.code == SCAN_RIGHT; }
bool is_plain(const FieldKey& k, int code) { return !k.extended && k.code == code; }

// One run of cells on a row; cell n (from 1) is (row, col + n - 1).
struct Field {
    int row, col, attr, page;
    // Writing moves the cursor, so the editors place it anew before each key.
    void put(int n, char ch) const {
        pc::video::set_cursor(page, row, col + n - 1);
        pc::video::write_cell(page, static_cast<uint8_t>(ch), attr, 1);
    }
    void place_cursor(int n) const { pc::video::set_cursor(page, row, col + n - 1); }
};

// keep_last: the cursor stops on the last cell, which then takes each further
// character in place of the one it held.
int edit_text_field(const Field& f, int maxlen, char* buf, bool keep_last) {
    // Returns the length after Enter, -1 for Enter on an empty field and 0 for Esc. buf needs room
    // for maxlen characters and the final NUL.
    maxlen = std::min(maxlen, cells_left_of_frame(f.col));
    int n = 1;
    // With keep_last n stops at maxlen, so n alone cannot tell whether the last cell is filled.
    // With maxlen 3, "abc" leaves n at 3 and the count is 2 + 1 = 3; a further "d" makes it "abd".
    bool last_held = false;
    auto blank = [&](int cell) {
        f.put(cell, ' ');
        buf[cell - 1] = ' ';
        if (cell == maxlen) last_held = false;
    };
    for (;;) {
        f.place_cursor(n);
        FieldKey k = next_key();
        int count = n - 1 + (last_held ? 1 : 0);
        if (!k.extended && k.code >= 32 && k.code <= 126) {
            if (n > maxlen) continue;
            f.put(n, static_cast<char>(k.code));
            buf[n - 1] = static_cast<char>(k.code);
            if (keep_last && n == maxlen)
                last_held = true;
            else
                ++n;
        } else if (is_back(k)) {
            if (n > 1) {
                blank(n);
                --n;
            }
            blank(n);
        } else if (is_right(k)) {
            // The cell passed over is written as a space, since buf is not cleared beforehand and
            // would otherwise keep whatever the caller had there.
            if (n < maxlen) {
                blank(n);
                ++n;
            }
        } else if (is_plain(k, KEY_ENTER)) {
            buf[count] = '\0';
            return count == 0 ? -1 : count;
        } else if (is_plain(k, KEY_ESC)) {
            buf[count] = '\0';
            return 0;
        }
    }
}

// The C library's atoi read of the field in N-bit two's complement.  The
// digits are few enough for the true magnitude, which tells an overflow that
// wraps back to a positive value.
template <class Int>
bool integer_of_text(const char* text, int len, Int* value) {
    using UInt = std::make_unsigned_t<Int>;
    // Reading stops at the first character that is not a digit, so "12 5" gives 12, and a text
    // without digits gives 0 and counts as fitting.
    int i = 0;
    while (i < len && text[i] == ' ') ++i;
    bool negative = false;
    if (i < len && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    for (; i < len && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
    // The value keeps only the low bits of the type. In 16 bits 70000 becomes 4464, which looks
    // valid, so the test below compares the magnitude with the limit instead. A negative number
    // may be one larger, which lets -32768 through.
    uint64_t bits = negative ? uint64_t{0} - magnitude : magnitude;
    *value = static_cast<Int>(static_cast<UInt>(bits));
    uint64_t limit = static_cast<uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
    return magnitude <= limit;
}

template <class Int>
int edit_integer(int row, int col, int attr, int maxlen, int widest, Int* value) {
    // Besides limiting the digits, this keeps n within the text array.
    if (maxlen > widest) maxlen = widest;
    maxlen = std::min(maxlen, cells_left_of_frame(col));
    if (maxlen < 1) maxlen = 1;
    pc::gfx::display_cursor(true);
    Field f{row, col, attr, 0};
    char text[LONG_FIELD_WIDEST + 1];
    std::memset(text, ' ', sizeof text);
    int n = 1;
    bool escaped = false;
    auto blank = [&](int cell) {
        f.put(cell, ' ');
        text[cell - 1] = ' ';
    };
    for (;;) {
        f.place_cursor(n);
        FieldKey k = next_key();
        bool digit = !k.extended && k.code >= '0' && k.code <= '9';
        // A minus is taken only in the first cell, and not in a field of one cell, where no digit
        // could follow it.
        bool sign = is_plain(k, '-') && n == 1 && maxlen != 1;
        if (digit || sign) {
            f.put(n, static_cast<char>(k.code));
            text[n - 1] = static_cast<char>(k.code);
            // On the last cell the cursor stays put, so each further digit replaces the one
            // before.
            if (n < maxlen) ++n;
        } else if (is_back(k)) {
            if (n > 1) {
                blank(n);
                --n;
            } else {
                blank(1);
            }
        } else if (is_right(k)) {
            if (n < maxlen) {
                blank(n);
                ++n;
            }
        } else if (is_plain(k, KEY_ENTER)) {
            break;
        } else if (is_plain(k, KEY_ESC)) {
            escaped = true;
            break;
        }
    }
    // The text runs up to the cursor's cell, which belongs to it.
    bool fits = integer_of_text(text, n, value);
    if (escaped) return INPUT_ESC;
    return fits ? INPUT_OK : INPUT_OVERFLOW;
}

}  // namespace

namespace {
bool is_exponent_mark(int c) { return c == 'E' || c == 'e'; }
}  // namespace

bool is_real_char(int c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || is_exponent_mark(c);
}

// Decides whether c may go into cell n, given the len characters to the left of it.
bool real_accepts(const char* text, int len, int n, char c, int plain_cells) {
    int mark = -1;
    bool point = false;
    for (int i = 0; i < len; ++i) {
        if (text[i] == '.') point = true;
        if (mark < 0 && is_exponent_mark(text[i])) mark = i;
    }
    // Only a minus of the exponent stops another one: the mantissa's own
    // leading minus, typed or deleted, does not count.
    int exponent_minus = 0;
    if (mark >= 0)
        for (int i = mark + 1; i < len; ++i) exponent_minus += text[i] == '-';
    if (c == '-' && n > 1 && mark < 0) return false;
    if (c == '.' && point) return false;
    if (is_exponent_mark(c) && mark >= 0) return false;
    if (c == '-' && mark >= 0 && exponent_minus > 0) return false;
    // The last cell is kept for the exponent: with 12 plain cells, cell 13 takes a character only
    // if an E already stands before it.
    if (n > plain_cells && mark < 0) return false;
    return true;
}

int edit_text(int row, int col, int attr, int maxlen, char* buf) {
    return edit_text_field(Field{row, col, attr, 0}, maxlen, buf, false);
}

int edit_text_on_page(int row, int col, int attr, int maxlen, int page, char* buf) {
    return edit_text_field(Field{row, col, attr, page}, maxlen, buf, true);
}

int edit_int(int row, int col, int attr, int maxlen, int16_t* value) {
    return edit_integer(row, col, attr, maxlen, INT_FIELD_WIDEST, value);
}

int edit_long(int row, int col, int attr, int maxlen, int32_t* value) {
    return edit_integer(row, col, attr, maxlen, LONG_FIELD_WIDEST, value);
}

int edit_real(int row, int col, int attr, double* value) {
    pc::gfx::display_cursor(true);
    Field f{row, col, attr, 0};
    // Near the frame the field is shorter: its last cell, which the exponent
    // may spill into, stays left of the frame.
    int last = std::min(REAL_FIELD_LAST, cells_left_of_frame(col));
    // At column 70 nine cells are left of the frame, so last is 9 and plain_cells 8.
    int plain_cells = std::max(1, last - 1);
    f.put(1, ' ');
    char text[REAL_FIELD_LAST + 1] = {};
    int n = 1;
    bool last_held = false;  // the 13th cell holds a character of the exponent
    int ending;
    for (;;) {
        f.place_cursor(n);
        FieldKey k = next_key();
        if (!k.extended && is_real_char(k.code)) {
            char c = static_cast<char>(k.code);
            // Only the n - 1 characters before the cursor are passed, so a character about to be
            // replaced in the last cell does not count against the new one.
            if (!real_accepts(text, n - 1, n, c, plain_cells)) continue;
            f.put(n, c);
            text[n - 1] = c;
            if (n < last)
                ++n;
            else
                last_held = true;
        } else if (is_back(k)) {
            // The text array needs no blanking here, as only the part before the cursor is read at
            // the end.
            if (n > 1) {
                f.put(n, ' ');
                if (n == last) last_held = false;
                --n;
            }
            f.put(n, ' ');
        } else if (k.extended && k.code == SCAN_F1) {
            ending = INPUT_HELP;
            break;
        } else if (is_plain(k, KEY_ENTER)) {
            ending = INPUT_OK;
            break;
        } else if (is_plain(k, KEY_ESC)) {
            ending = INPUT_ESC;
            break;
        }
    }
    int len = n - 1 + (last_held ? 1 : 0);
    text[len] = '\0';
    // Programs keep the "C" numeric locale, so the point is the decimal mark.
    *value = std::strtod(text, nullptr);
    // INPUT_EMPTY is for Enter alone; Esc and F1 keep their own codes on an empty field. In each
    // case *value has already been set, to 0 when nothing was typed.
    if (ending == INPUT_OK && len == 0) return INPUT_EMPTY;
    return ending;
}

int prompt_text_popup(int row, int col, int frame_attr, int text_attr, const char* prompt,
                      int width, char* buf, int page, int save) {
    static SavedArea under_box;
    int len = static_cast<int>(std::strlen(prompt));
    // For a prompt of 5 and a width of 10 the box runs from col to col + 18, and the saved area of
    // 21 columns from col - 1 to col + 19, one more on each side. Unless save is 1, nothing is
    // saved and the box stays on the screen.
    if (save == 1 && !save_area(under_box, page, row, col - 1, 3, len + width + 6))
        fatal_no_memory(text_popup_no_memory);
    clear_window(row, col, row + 2, col + len + width + 3);
    draw_frame(row, col, frame_attr, 1, len + width + 3, 1, 0);
    write_text(row + 1, col + 2, text_attr, prompt);
    int result = edit_text_on_page(row + 1, col + len + 3, text_attr, width, page, buf);
    if (save == 1) restore_area(under_box);
    return result;
}

int prompt_real_popup(int row, int col, int frame_attr, int text_attr, const char* prompt,
                      double* value, int save) {
    static SavedArea under_box;
    int len = static_cast<int>(std::strlen(prompt));
    if (save == 1 && !save_area(under_box, 0, row, col - 1, 3, len + 17))
        fatal_no_memory(real_popup_no_memory);
    clear_window(row, col, row + 2, col + len + 14);
    draw_frame(row, col, frame_attr, 1, len + 14, 1, 0);
    write_text(row + 1, col + 2, text_attr, prompt);
    // The code from edit_real is passed on unchanged, so F1 reaches the caller as INPUT_HELP,
    // after the box has been removed if save is 1.
    int result = edit_real(row + 1, col + len + 3, text_attr, value);
    if (save == 1) restore_area(under_box);
    return result;
}

}  // namespace screenlib
