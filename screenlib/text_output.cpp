/*
 * Draws text and frames on an 80 by 25 character screen, turning 0-based rows and columns into
 * calls on the video cells and the graphics library's 1-based text position. Strings pass through
 * write_run and frames through draw_outline and put_at, which cuts lines at the right edge. The
 * cursor is shared state: write_run leaves it behind the text, and print_at_cursor carries on from
 * there. The fatal errors rely on that, then store their message as last words and end the program
 * with code 1.
 */
#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"

namespace screenlib {

namespace {

struct FrameChars {
    uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// Indexed by style - 1, so callers must bring the style into 1 to 6 first.
constexpr FrameChars frame_styles[] = {
    {201, 187, 200, 188, 205, 186},  // FRAME_DOUBLE
    {218, 191, 192, 217, 196, 179},  // FRAME_SINGLE
    {214, 183, 211, 189, 196, 186},  // FRAME_DOUBLE_SIDES
    {213, 184, 212, 190, 205, 179},  // FRAME_DOUBLE_TOP
    {219, 219, 219, 219, 219, 219},  // FRAME_BLOCK
    {254, 254, 254, 254, 254, 254},  // FRAME_SQUARES
};

struct DividerChars {
    uint8_t left_end, horizontal, right_end, top_end, vertical, bottom_end;
};

// In the order of the first four frame_styles and indexed by the same style - 1. The last two
// frame styles have no entry, so draw_divided_frame accepts only 1 to 4.
constexpr DividerChars divider_styles[] = {
    {204, 205, 185, 203, 186, 202},
    {195, 196, 180, 194, 179, 193},
    {199, 196, 182, 210, 186, 208},
    {198, 205, 181, 209, 179, 207},
};

// Puts count characters at a 0-based position: the position goes through the
// graphics library's text position (the active page's cursor), the characters
// onto the given page, as the frames have always been drawn.  A line of a box
// that reaches past column 79 stops there instead of running on into the
// next row.
void put_at(int row, int col, uint8_t ch, int attr, int count, int page) {
    pc::gfx::set_text_position(row + 1, col + 1);
    // A line of 13 from column 70 is cut to 80 - 70 = 10 cells. For a column past 79 the count is
    // 0 or negative, so write_cell has to cope with such counts.
    pc::video::write_cell(page, ch, attr, std::min(count, pc::COLS - col));
}

// rows and width measure the inside, so the frame takes two more each way: 1 row and width 13 at
// (5, 10) end at (7, 24). Later drawing may overwrite parts of it.
void draw_outline(int top, int left, int attr, int rows, int width, const FrameChars& f, int page) {
    put_at(top, left, f.top_left, attr, 1, page);
    for (int r = top + 1; r <= top + rows; ++r) put_at(r, left, f.vertical, attr, 1, page);
    put_at(top + rows + 1, left, f.bottom_left, attr, 1, page);
    put_at(top + rows + 1, left + 1, f.horizontal, attr, width, page);
    put_at(top + rows + 1, left + width + 1, f.bottom_right, attr, 1, page);
    for (int r = top + rows; r >= top + 1; --r)
        put_at(r, left + width + 1, f.vertical, attr, 1, page);
    put_at(top, left + 1, f.horizontal, attr, width, page);
    put_at(top, left + width + 1, f.top_right, attr, 1, page);
}

// Moves the cursor for each character and does not check the right edge; keeping the text within
// the row is up to the caller. Empty text still moves the cursor, to start + 1.
void write_run(int row, int start, int attr, int page, const char* text) {
    int col = start;
    for (const char* s = text; *s; ++s) {
        pc::video::set_cursor(page, row, col);
        pc::video::write_cell(page, static_cast<uint8_t>(*s), attr, 1);
        ++col;
    }
    // The cursor rests one blank cell after the text.
    pc::video::set_cursor(page, row, col + 1);
}

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

void set_cursor(int row, int col) { pc::video::set_cursor(0, row, col); }

void clear_window(int top, int left, int bottom, int right) {
    pc::gfx::set_text_window(top + 1, left + 1, bottom + 1, right + 1);
    pc::gfx::clear_screen(pc::gfx::CLEAR_WINDOW);
    // The text window is shared, so it goes back to the full screen; otherwise later output would
    // be held to this rectangle.
    pc::gfx::set_text_window(1, 1, 25, 80);
}

void clear_window_attr(int top, int left, int bottom, int right, int) {
    clear_window(top, left, bottom, right);
}

// Covers the inside of the screen made by draw_screen_header: rows 3 to 21 lie between its divider
// on row 2 and the message frame on row 22, and columns 1 to 78 spare the sides.
void clear_work_area(int) { pc::video::scroll_blank(3, 1, 21, 78, 0, 0); }

void write_chars(int attr, int count, int ch) { write_chars_on_page(attr, count, ch, 0); }

// Writes at the page's current cursor, which the caller sets beforehand.
void write_chars_on_page(int attr, int count, int ch, int page) {
    pc::video::write_cell(page, static_cast<uint8_t>(ch), attr, count);
}

void write_char_on_page(int attr, int ch, int page) { write_chars_on_page(attr, 1, ch, page); }

// Where char is signed, values from 128 on arrive negative; convert them to uint8_t before
// comparing or indexing.
void read_cell(int page, char* ch, char* attr) {
    pc::Cell c = pc::video::read_cell(page);
    *ch = static_cast<char>(c.ch);
    *attr = static_cast<char>(c.attr);
}

void write_text(int row, int col, int attr, const char* text) {
    write_run(row, col, attr, 0, text);
}

// right is the last column allowed: from column 70 to 79 there is room for 10 characters. If right
// lies before col nothing is written, but the cursor still moves.
void write_clipped(int row, int col, int attr, std::string text, int right) {
    int room = std::max(0, right - col + 1);
    if (col >= 0 && static_cast<int>(text.size()) > room) text.resize(static_cast<size_t>(room));
    write_text(row, col, attr, text.c_str());
}

void write_centred(int row, int attr, const char* text) {
    write_run(row, 40 - length(text) / 2, attr, 0, text);
}

void write_text_on_page(int row, int col, int attr, int page, const char* text) {
    write_run(row, col, attr, page, text);
}

// Not quite the same centre as write_centred: 5 characters start at column 38 in both, but 6 start
// at 38 here and at 37 there.
void write_centred_on_page(int row, int attr, int page, const char* text) {
    if (page != 0 && page != 1) page = 0;
    write_run(row, (80 - length(text)) / 2 + 1, attr, page, text);
}

void print_at_cursor(const char* text) {
    for (const char* s = text; *s; ++s) {
        // The C library's text mode turns a line feed into CR LF.
        if (*s == '\n') pc::video::teletype('\r');
        pc::video::teletype(static_cast<uint8_t>(*s));
    }
}

void printf_at_cursor(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    print_at_cursor(s.c_str());
}

[[noreturn]] void fatal_library_error(int n) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    write_text(0, 0, 15, "HELMIX - Error #");
    std::string number = format("00%d", n);
    // Carries on at the cursor left by write_text: 16 characters from column 0 leave it at 17,
    // which makes the blank before the number.
    print_at_cursor(number.c_str());
    // The number must stay readable once the terminal is given back.
    pc::add_last_words("HELMIX - Error # " + number + "\n");
    pc::exit_program(1);
}

[[noreturn]] void fatal_no_memory(const char* message) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    pc::video::set_cursor(pc::gfx::active_page(), 0, 0);
    print_at_cursor(message);
    // Holds the message on the screen until a key is pressed, since the program ends right after.
    read_key();
    pc::add_last_words(std::string(message) + "\n");
    pc::exit_program(1);
}

void draw_frame(int top, int left, int attr, int rows, int width, int style, int page) {
    if (style < 1 || style > 6) style = 1;
    draw_outline(top, left, attr, rows, width, frame_styles[style - 1], page);
}

// hdiv and vdiv count from the frame's top and left lines, and 0 means no divider. They must stay
// below rows and width, which leaves at least one row or column beyond the divider. Only one may
// be given, as DividerChars has no character for a crossing. Both checks come before any drawing.
void draw_divided_frame(int top, int left, int attr, int rows, int width, int style, int hdiv,
                        int vdiv) {
    if (hdiv >= rows || vdiv >= width) fatal_library_error(LIBERR_DIVIDER_OUTSIDE);
    if (hdiv > 0 && vdiv > 0) fatal_library_error(LIBERR_TWO_DIVIDERS);
    pc::gfx::set_text_position(top + 1, left + 1);
    pc::gfx::set_text_colour(attr);
    if (style < 1 || style > 4) style = 1;
    draw_outline(top, left, attr, rows, width, frame_styles[style - 1], 0);
    const DividerChars& d = divider_styles[style - 1];
    if (hdiv > 0) {
        put_at(top + hdiv, left, d.left_end, attr, 1, 0);
        put_at(top + hdiv, left + 1, d.horizontal, attr, width, 0);
        put_at(top + hdiv, left + width + 1, d.right_end, attr, 1, 0);
    }
    if (vdiv > 0) {
        put_at(top, left + vdiv, d.top_end, attr, 1, 0);
        for (int r = top + 1; r <= top + rows; ++r) put_at(r, left + vdiv, d.vertical, attr, 1, 0);
        put_at(top + rows + 1, left + vdiv, d.bottom_end, attr, 1, 0);
    }
}

void draw_screen_header(int frame_attr, int title_attr, const char* title) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    // 23 rows and 78 columns inside make a frame of exactly 25 by 80.
    draw_divided_frame(0, 0, frame_attr, 23, 78, 1, 2, 0);
    // Centres the title in the left half, columns 2 to 39: a title of 10 starts at (38 - 10) / 2 +
    // 2 = 16.
    write_text(1, (38 - length(title)) / 2 + 2, title_attr, title);
    draw_frame(22, 0, frame_attr, 1, 78, 1, 0);
    // These replace the corners just drawn with the divider ends of style 1, so the message frame
    // joins the sides of the large one. They must come after draw_frame, which would overwrite
    // them.
    put_at(22, 0, 204, frame_attr, 1, 0);
    put_at(22, 79, 185, frame_attr, 1, 0);
    write_text(23, 2, frame_attr, "MESSAGES ->");
}

}  // namespace screenlib
