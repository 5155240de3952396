/*
 * Keeps one global machine and carries out the text, keyboard, mouse and clock services on it. The
 * text services change the cells and cursor of a page, or hand the call to gfx::text_in_graphics
 * when a graphics mode is set. Input flows the other way: reading a key from an empty queue calls
 * the host's wait_for_input, which is expected to fill the queue through push before it returns.
 * Window positions are 1-based and are turned into 0-based page positions on the way to the
 * cursor. The last words are kept apart from the machine, in CP437 and as a converted copy for a
 * signal handler.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "pc/charset.h"
#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/pc.h"
#include "pc/teletype.h"

namespace pc {

namespace {

Machine the_machine;

// Stands in until a host is attached, so host() has an object to return. Waiting throws because no
// key could arrive and read_key_byte would loop for ever; the clock gives the default values of
// Date and TimeOfDay.
class NoHost : public Host {
public:
    void wait_for_input(int) override { throw std::logic_error("pc: no host to wait on"); }
    Date date() override { return {}; }
    TimeOfDay time_of_day() override { return {}; }
};

NoHost no_host;
Host* current_host = &no_host;
std::string last_words;

bool on_grid(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLS; }

// The cast to unsigned comes before the remainder, so a negative page still gives an index from 0
// to 7: page -1 becomes page 7, page 9 becomes page 1.
Page& page_ref(int page) { return the_machine.pages[static_cast<unsigned>(page) % PAGES]; }

// The low three bits of the background go to bits 4 to 6, over foreground 7: background 1 gives
// 0x17.
uint8_t blank_attr() { return static_cast<uint8_t>(((the_machine.background & 7) << 4) | 7); }

// Bounds are 0-based and inclusive. They are cut to the grid first; a rectangle wholly outside it
// ends with top > bottom or left > right, and the loops do nothing.
void blank_rect(Page& p, int top, int left, int bottom, int right, uint8_t attr) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, ROWS - 1);
    right = std::min(right, COLS - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) p.at(r, c) = Cell{' ', attr};
}

// Rows are copied from the top down, so each one is read before it is overwritten. The bounds are
// not cut here: callers must pass a rectangle inside the grid. With a single row there is nothing
// to copy and it is just blanked.
void scroll_rect_up(Page& p, int top, int left, int bottom, int right, uint8_t attr) {
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c) p.at(r, c) = p.at(r + 1, c);
    for (int c = left; c <= right; ++c) p.at(bottom, c) = Cell{' ', attr};
}

}  // namespace

Machine& machine() { return the_machine; }

// The last words are not part of Machine and outlive a reset. References from machine() stay
// valid, since the same object is assigned to.
void reset_machine() { the_machine = Machine{}; }

// The pointer is not owned: a host must live until another is set. Null goes back to no_host.
void set_host(Host* host) { current_host = host ? host : &no_host; }
Host& host() { return *current_host; }

// Takes the smaller of the system's available memory and what is left under the process's address
// space limit. Where neither is known the result is LLONG_MAX, which dos::free_memory cuts to
// 65535.
long long Host::free_memory_bytes() {
    long long avail = LLONG_MAX;
    std::ifstream info("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (info >> key >> kb) {
        if (key == "MemAvailable:") {
            avail = kb * 1024;
            break;
        }
        // Skips the unit after the number. Left in the stream, "kB" would be read as the next key
        // and the number after it would fail, ending the loop early.
        info.ignore(256, '\n');
    }
    rlimit lim{};
    if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
        // The first field of statm is the whole address space in pages, the same measure RLIMIT_AS
        // limits. If it cannot be read, nothing counts as used.
        long long used = 0;
        std::ifstream statm("/proc/self/statm");
        long long pages = 0;
        if (statm >> pages) used = pages * sysconf(_SC_PAGESIZE);
        avail = std::min(avail, static_cast<long long>(lim.rlim_cur) - used);
    }
    // A limit lowered below the present use would give a negative figure.
    return std::max(avail, 0LL);
}

std::string Host::current_directory() {
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return "";
    return buf;
}

// Leaving by an exception unwinds the callers, so their destructors run before the program ends.
[[noreturn]] void exit_program(int code) { throw ProgramExit{code}; }

namespace {

// Holds no terminating zero; signal_words_length says how much of it counts.
char signal_words[4096];
volatile unsigned long signal_words_length = 0;

void update_signal_words() {
    std::string shown = cp437_to_locale(last_words);
    // The length is zero while the bytes change and gets its value last, for a signal handler that
    // interrupts the copy. Text past the buffer's 4096 bytes is left out of this copy but stays in
    // last_words.
    signal_words_length = 0;
    unsigned long n = std::min<unsigned long>(shown.size(), sizeof signal_words);
    std::memcpy(signal_words, shown.data(), n);
    signal_words_length = n;
}

}  // namespace

void add_last_words(const std::string& text) {
    last_words += text;
    update_signal_words();
}

std::string take_last_words() {
    std::string words;
    words.swap(last_words);
    // Words already taken must not be shown a second time by a signal handler.
    signal_words_length = 0;
    return words;
}

void last_words_for_signal(const char** text, unsigned long* length) {
    *text = signal_words;
    *length = signal_words_length;
}

std::string cp437_to_utf8(const std::string& text) {
    std::string out;
    for (unsigned char b : text) {
        append_utf8(out, (b == '\n' || b == '\r' || b == '\t') ? b : cp437_to_unicode[b]);
    }
    return out;
}

std::string utf8_to_cp437(const std::string& text) {
    std::string out;
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        size_t len = 0;
        // Bytes 0x80 to 0xC1 and 0xF5 upwards cannot start a character; they keep len 0 and end as
        // one '?'.
        if (b >= 0xC2 && b < 0xE0)
            len = 2;
        else if (b >= 0xE0 && b < 0xF0)
            len = 3;
        else if (b >= 0xF0 && b < 0xF5)
            len = 4;
        // The mask keeps the lead byte's payload, 0x1F for two bytes. For C3 A9, 0xC3 gives 3,
        // then (3 << 6) | 0x29 is 0xE9, e acute, which the search below finds at CP437 byte 0x82.
        char32_t cp = len ? b & (0x7F >> len) : 0;
        size_t k = 1;
        for (; k < len && i + k < n; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no characters.
        bool whole = len != 0 && k == len &&
                     !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) &&
                     !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        char byte = '?';
        // The glyphs of the control codes count too: CP437 shows them.
        for (int c = 1; whole && c < 256; ++c) {
            // Codes 0x20 to 0x7E are plain ASCII, copied at the top of the loop, so they need no
            // search.
            bool not_ascii = c < 0x20 || c >= 0x7F;
            if (not_ascii && cp437_to_unicode[static_cast<size_t>(c)] == cp) {
                byte = static_cast<char>(c);
                break;
            }
        }
        out += byte;
        // A broken sequence gives one '?' and reading goes on at the byte that broke it.
        i += whole ? len : std::max<size_t>(k, 1);
    }
    return out;
}

namespace video {

// In a graphics mode the text services work on the mode's own grid of
// cells: there is one screen, whatever the page.
void set_cursor(int page, int row, int col) {
    if (gfx::in_graphics_mode()) return gfx::text_in_graphics::set_cursor(row, col);
    Page& p = page_ref(page);
    // The BIOS takes row and column in 8-bit registers.
    p.cursor_row = row & 0xFF;
    // Row -1 is stored as 255. Such a cursor is off the grid: read_cell then gives a blank and
    // write_cell writes nothing.
    p.cursor_col = col & 0xFF;
}

void get_cursor(int page, int* row, int* col) {
    if (gfx::in_graphics_mode()) return gfx::text_in_graphics::get_cursor(row, col);
    const Page& p = page_ref(page);
    *row = p.cursor_row;
    *col = p.cursor_col;
}

void scroll_blank(int top, int left, int bottom, int right, int attr, int page) {
    if (gfx::in_graphics_mode())
        return gfx::text_in_graphics::scroll_blank(top, left, bottom, right, attr);
    // Corners may come in either order; blank_rect needs them sorted.
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    blank_rect(page_ref(page), top, left, bottom, right, static_cast<uint8_t>(attr & 0xFF));
}

Cell read_cell(int page) {
    if (gfx::in_graphics_mode()) return gfx::text_in_graphics::read_cell();
    const Page& p = page_ref(page);
    if (!on_grid(p.cursor_row, p.cursor_col)) return Cell{' ', 0};
    return p.at(p.cursor_row, p.cursor_col);
}

void write_cell(int page, uint8_t ch, int attr, int count) {
    if (gfx::in_graphics_mode()) return gfx::text_in_graphics::write_cell(ch, attr, count);
    Page& p = page_ref(page);
    if (!on_grid(p.cursor_row, p.cursor_col) || count <= 0) return;
    // Repeated characters run on through the following rows; the end of the
    // page clips them.
    int index = p.cursor_row * COLS + p.cursor_col;
    // From row 24, column 78, a count of 10 starts at index 1998 and stops at 2000, so two cells
    // are written. The cursor stays where it was.
    int end = std::min(index + count, ROWS * COLS);
    for (; index < end; ++index) p.cells[index] = Cell{ch, static_cast<uint8_t>(attr & 0xFF)};
}

void teletype(uint8_t ch) {
    if (gfx::in_graphics_mode()) return gfx::text_in_graphics::teletype(ch);
    Page& p = page_ref(the_machine.active_page);
    // teletype_on_grid works out the new cursor and calls back to store a character or to scroll.
    // The new bottom row takes the attribute of the bottom right cell, read before the scroll
    // moves anything.
    GridPosition at = teletype_on_grid(
        {p.cursor_row, p.cursor_col}, ROWS, COLS, ch,
        [&](int row, int col, uint8_t c) { p.at(row, col).ch = c; },
        [&] { scroll_rect_up(p, 0, 0, ROWS - 1, COLS - 1, p.at(ROWS - 1, COLS - 1).attr); });
    p.cursor_row = at.row;
    p.cursor_col = at.col;
}

}  // namespace video

namespace gfx {

void clear_screen(ClearKind kind) {
    if (in_graphics_mode()) return text_in_graphics::clear(kind);
    Machine& m = the_machine;
    Page& p = page_ref(m.active_page);
    if (kind == CLEAR_SCREEN)
        blank_rect(p, 0, 0, ROWS - 1, COLS - 1, blank_attr());
    else
        blank_rect(p, m.window_top - 1, m.window_left - 1, m.window_bottom - 1, m.window_right - 1,
                   blank_attr());
    // The position counts from the window, so even after a full clear the cursor goes to the
    // window's corner.
    set_text_position(1, 1);
}

void set_text_window(int top, int left, int bottom, int right) {
    if (in_graphics_mode()) return text_in_graphics::set_window(top, left, bottom, right);
    Machine& m = the_machine;
    // Sorted first, then clamped: rows 30 to 10 become 10 to 25. output_text relies on these
    // bounds lying on the grid when it scrolls.
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    m.window_top = std::clamp(top, 1, ROWS);
    m.window_bottom = std::clamp(bottom, 1, ROWS);
    m.window_left = std::clamp(left, 1, COLS);
    m.window_right = std::clamp(right, 1, COLS);
    set_text_position(1, 1);
}

void set_text_position(int row, int col) {
    Machine& m = the_machine;
    // In a window starting at row 5, column 10, position (1, 1) is page row 4, column 9. The
    // position is not held inside the window.
    video::set_cursor(m.active_page, m.window_top - 1 + row - 1, m.window_left - 1 + col - 1);
}

void get_text_position(int* row, int* col) {
    Machine& m = the_machine;
    int cursor_row, cursor_col;
    video::get_cursor(m.active_page, &cursor_row, &cursor_col);
    *row = cursor_row - (m.window_top - 1) + 1;
    *col = cursor_col - (m.window_left - 1) + 1;
}

void set_text_colour(int attr) { the_machine.text_colour = attr & 0xFF; }
int text_colour() { return the_machine.text_colour; }
void set_background(long colour) { the_machine.background = colour; }

void display_cursor(bool on) { the_machine.cursor_shown = on; }
bool cursor_displayed() { return the_machine.cursor_shown; }

void set_active_page(int page) { the_machine.active_page = static_cast<unsigned>(page) % PAGES; }
void set_visible_page(int page) { the_machine.visible_page = static_cast<unsigned>(page) % PAGES; }
int active_page() { return the_machine.active_page; }
int visible_page() { return the_machine.visible_page; }

void output_text(const char* text) {
    if (in_graphics_mode()) return text_in_graphics::output_text(text);
    Machine& m = the_machine;
    Page& p = page_ref(m.active_page);
    // The same window, 0-based and still inclusive.
    GridWindow w{m.window_top - 1, m.window_left - 1, m.window_bottom - 1, m.window_right - 1};
    const auto attr = static_cast<uint8_t>(m.text_colour);
    // Unlike teletype, this replaces the attribute too, scrolls just the window and fills the new
    // row with the background colour.
    GridPosition at = write_in_window(
        {p.cursor_row, p.cursor_col}, w, text,
        [&](int row, int col, uint8_t c) {
            p.at(row, col) = Cell{c, attr};
        },
        [&] { scroll_rect_up(p, w.top, w.left, w.bottom, w.right, blank_attr()); });
    p.cursor_row = at.row;
    p.cursor_col = at.col;
}

}  // namespace gfx

namespace keyboard {

bool key_waiting() {
    if (the_machine.keys.empty()) host().wait_for_input(10);
    return !the_machine.keys.empty();
}

// A host may return without a key, after a mouse movement for instance, so the queue is tested
// again after each wait.
uint8_t read_key_byte() {
    while (the_machine.keys.empty()) host().wait_for_input(-1);
    uint8_t byte = the_machine.keys.front();
    the_machine.keys.pop_front();
    return byte;
}

void push(uint8_t byte) { the_machine.keys.push_back(byte); }

// The two bytes are queued together, and a reader needs two calls of read_key_byte to take them.
void push_extended(uint8_t scan) {
    the_machine.keys.push_back(0);
    the_machine.keys.push_back(scan);
}

}  // namespace keyboard

namespace mouse {

bool vector_present() { return host().has_mouse(); }

int reset() {
    MouseDriver& d = the_machine.mouse;
    d.installed = host().has_mouse();
    d.presses[0] = d.presses[1] = 0;
    d.motion_x = d.motion_y = 0;
    return d.installed ? 0xFFFF : 0;
}

void hide_pointer() {}

// Reading a count clears it; a button other than 0 or 1 reads as 0.
int press_count(int button) {
    MouseDriver& d = the_machine.mouse;
    if (button < 0 || button > 1) return 0;
    int n = d.presses[button];
    d.presses[button] = 0;
    return n;
}

void motion(int* dx, int* dy) {
    MouseDriver& d = the_machine.mouse;
    *dx = d.motion_x;
    *dy = d.motion_y;
    d.motion_x = d.motion_y = 0;
}

void add_press(int button) {
    if (button >= 0 && button <= 1) ++the_machine.mouse.presses[button];
}

void add_motion(int dx, int dy) {
    // The driver's counters are 16-bit.
    auto add16 = [](int a, int b) { return static_cast<int>(static_cast<int16_t>(a + b)); };
    // Sums wrap as 16-bit values do: 32767 plus 1 becomes -32768.
    the_machine.mouse.motion_x = add16(the_machine.mouse.motion_x, dx);
    the_machine.mouse.motion_y = add16(the_machine.mouse.motion_y, dy);
}

}  // namespace mouse

namespace dos {

Date get_date() { return host().date(); }
TimeOfDay get_time() { return host().time_of_day(); }

uint16_t free_memory() {
    long long bytes = host().free_memory_bytes();
    // Clamped before the cast, which alone would turn 65536 into 0.
    return static_cast<uint16_t>(std::clamp(bytes, 0LL, 65535LL));
}

std::string current_directory() { return utf8_to_cp437(host().current_directory()); }

}  // namespace dos

}  // namespace pc
