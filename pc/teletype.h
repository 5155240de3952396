// How written text moves the cursor over a grid of cells.  The text pages and
// the text of the graphics modes move it alike; they differ only in how a
// cell is put and how a region scrolls, which the caller gives.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pc {

struct GridPosition {
    int row = 0;
    int col = 0;
};

// A rectangle of the grid, 0-based and inclusive.
struct GridWindow {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The video BIOS's teletype output of one character on a rows x cols grid:
// carriage return, line feed and backspace move the cursor and the bell does
// nothing; any other character takes the cursor's cell (put(row, col, ch))
// and the cursor moves on, wrapping at the end of a row.  Past the last row
// the whole grid scrolls up a row (scroll_up()).  The new cursor position.
template <class Put, class ScrollUp>
GridPosition teletype_on_grid(GridPosition at, int rows, int cols, uint8_t ch, Put put,
                              ScrollUp scroll_up) {
    int row = std::clamp(at.row, 0, rows - 1);
    int col = std::clamp(at.col, 0, cols - 1);
    switch (ch) {
    case '\r': col = 0; break;
    case '\n': ++row; break;
    case '\b':
        if (col > 0) --col;
        break;
    case '\a': break;
    default:
        put(row, col, ch);
        if (++col >= cols) {
            col = 0;
            ++row;
        }
    }
    if (row >= rows) {
        scroll_up();
        row = rows - 1;
    }
    return {row, col};
}

// The graphics library's text output in its text window: a cursor outside
// the window is first brought inside it; '\n' and the window's right edge
// begin a line at its left, and below its bottom the window scrolls up
// (scroll_up()).  Every other byte is put (put(row, col, ch)).  The new
// cursor position.
template <class Put, class ScrollUp>
GridPosition write_in_window(GridPosition at, GridWindow w, const char* text, Put put,
                             ScrollUp scroll_up) {
    int row = at.row, col = at.col;
    auto new_line = [&] {
        col = w.left;
        if (++row > w.bottom) {
            scroll_up();
            row = w.bottom;
        }
    };
    for (const char* s = text; *s; ++s) {
        if (*s == '\n') {
            new_line();
            continue;
        }
        if (row < w.top || row > w.bottom || col < w.left) {
            row = std::clamp(row, w.top, w.bottom);
            col = std::max(col, w.left);
        }
        if (col > w.right) new_line();
        put(row, col, static_cast<uint8_t>(*s));
        ++col;
    }
    return {row, col};
}

}  // namespace pc
