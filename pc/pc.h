// The stand-in PC: text pages, the graphics library's text services, the
// keyboard, the mouse driver, the clock and the few DOS services the programs
// use.  Everything above this layer is written as if the PC were there.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pc {

constexpr int ROWS = 25;
constexpr int COLS = 80;
constexpr int PAGES = 8;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

struct Page {
    std::array<Cell, ROWS * COLS> cells{};
    int cursor_row = 0;
    int cursor_col = 0;
    Cell& at(int row, int col) { return cells[row * COLS + col]; }
    const Cell& at(int row, int col) const { return cells[row * COLS + col]; }
};

struct Date {
    int year = 1992;
    int month = 1;
    int day = 1;
    int weekday = 0;  // 0 Sunday
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

struct MouseDriver {
    bool installed = false;
    int presses[2] = {0, 0};  // 0 left, 1 right
    int motion_x = 0;         // mickeys since the last reading
    int motion_y = 0;
};

class Host;
namespace gfx {
struct GraphicsState;  // pc/graphics.h
}

// How the start of a child program went.  Its exit code is not looked at: a
// child that ran, whatever way it ended, is PROCESS_RAN.
enum ProcessResult {
    PROCESS_RAN = 0,
    PROCESS_NOT_FOUND = 1,
    PROCESS_NO_MEMORY = 2,
    PROCESS_FAILED = 3,
};

// The whole state of the PC.  A test makes a fresh one with reset_machine().
struct Machine {
    std::array<Page, PAGES> pages{};
    int active_page = 0;
    int visible_page = 0;
    bool cursor_shown = true;
    // The graphics library's text window (1-based, inclusive), text position
    // (1-based within the window) and text-output colour.
    int window_top = 1, window_left = 1, window_bottom = ROWS, window_right = COLS;
    int text_colour = 7;
    long background = 0;
    std::deque<uint8_t> keys;
    MouseDriver mouse;
    int video_mode = 3;
    // Framebuffer, adapter and fonts of the graphics library, made when first used.
    std::shared_ptr<gfx::GraphicsState> graphics;
};

Machine& machine();
// Fresh machine state; the host stays attached.
void reset_machine();

// The host shows the machine and feeds it input.  The machine calls it only
// when it waits.
class Host {
public:
    virtual ~Host() = default;
    // Show the visible page, then wait up to timeout_ms (-1: until input) for
    // input, putting keys into machine().keys and counts into the mouse driver.
    virtual void wait_for_input(int timeout_ms) = 0;
    virtual Date date() = 0;
    virtual TimeOfDay time_of_day() = 0;
    // Whether the display shows colour (the colour text mode test).
    virtual bool can_show_colour() { return true; }
    // Whether a pointing device reports to us (the mouse driver is loaded).
    virtual bool has_mouse() { return false; }
    // Whether the display can show a graphics mode the adapter has.
    virtual bool can_show_mode(int /*mode*/) { return true; }
    // Present the visible page now, without waiting.
    virtual void present() {}
    // Bytes still available to the program (the default measures the process).
    virtual long long free_memory_bytes();
    virtual std::string current_directory();
    // Give the terminal to a child program, and take it back with a full
    // redraw when the child has ended.
    virtual void suspend() {}
    virtual void resume() {}
    // Starts argv[0] with argv and waits for it to end.  A bare name is a
    // companion program (pc/process.h says where it is looked for), a name
    // with a slash is used as it stands.  The default starts it for real,
    // between suspend() and resume().
    virtual ProcessResult run_child(const std::vector<std::string>& argv);
};

void set_host(Host* host);
Host& host();

// Ends the program: main's wrapper catches it, restores the terminal,
// prints the last words and returns the code.
struct ProgramExit {
    int code;
};
[[noreturn]] void exit_program(int code);

// Text that must stay visible after the program ends (written to the normal
// screen once the terminal is restored).  The text is CP437, like the screen.
void add_last_words(const std::string& text);
std::string take_last_words();
// The last words in the locale's character set (pc/charset.h) in a fixed
// buffer, for a signal handler that ends the program: reading them needs no
// allocation.
void last_words_for_signal(const char** text, unsigned long* length);

// CP437 bytes to UTF-8, for text that leaves the PC (files meant
// for people).  Control codes other than CR, LF and TAB become their glyphs.
std::string cp437_to_utf8(const std::string& text);
// UTF-8 from outside the PC (file names) to CP437: every character CP437 has
// becomes its byte, any other character, and any byte that is not UTF-8, '?'.
std::string utf8_to_cp437(const std::string& text);

namespace video {
// BIOS video services.
void set_cursor(int page, int row, int col);                                      // function 2
void get_cursor(int page, int* row, int* col);                                    // function 3
void scroll_blank(int top, int left, int bottom, int right, int attr, int page);  // 6/7, blank
Cell read_cell(int page);                                                         // function 8
void write_cell(int page, uint8_t ch, int attr, int count);                       // function 9
// Teletype output at the cursor of the active page (what DOS console output
// does): the cell keeps its attribute, CR, LF, BS and BEL are obeyed, the
// screen scrolls up at the bottom.
void teletype(uint8_t ch);
}  // namespace video

namespace gfx {
// The graphics library's text services.
enum ClearKind { CLEAR_SCREEN, CLEAR_WINDOW };
void clear_screen(ClearKind kind);
void set_text_window(int top, int left, int bottom, int right);
void set_text_position(int row, int col);
void get_text_position(int* row, int* col);
void set_text_colour(int attr);
int text_colour();
void set_background(long colour);
void display_cursor(bool on);
bool cursor_displayed();
void set_active_page(int page);
void set_visible_page(int page);
int active_page();
int visible_page();
// Text output at the text position in the text colour, within the window.
void output_text(const char* text);
// Video modes: the default text mode (-1, 3) and the graphics modes of
// pc/graphics.h; a positive result when the mode is set.
bool set_video_mode(int mode);
int video_mode();
// Registers the font files matching pattern; the number registered, or a
// negative result when there are none.
int register_fonts(const char* pattern);
}  // namespace gfx

namespace keyboard {
// Is a byte waiting?  Does not consume.  Lets the host show the screen and
// take input for a moment when nothing is waiting.
bool key_waiting();
// Next byte, waiting for it.  An extended key comes as 0, then its scan code.
uint8_t read_key_byte();
// For hosts: put bytes into the queue.
void push(uint8_t byte);
void push_extended(uint8_t scan);
}  // namespace keyboard

namespace mouse {
bool vector_present();          // interrupt 33h points at a driver
int reset();                    // function 0: 0xFFFF when installed, else 0
void hide_pointer();            // function 2
int press_count(int button);    // function 5: presses since the last reading
void motion(int* dx, int* dy);  // function 11: mickeys since the last reading
// For hosts.
void add_press(int button);
void add_motion(int dx, int dy);
constexpr int MICKEYS_PER_COLUMN = 8;
constexpr int MICKEYS_PER_ROW = 16;
}  // namespace mouse

namespace dos {
Date get_date();
TimeOfDay get_time();
// Bytes the program could still allocate, as the 16-bit figure of the PC.
uint16_t free_memory();
// The working directory in CP437, as DOS gives it; empty when the system
// cannot say (a path too long for its buffer, a folder that was removed).
std::string current_directory();
}  // namespace dos

}  // namespace pc
