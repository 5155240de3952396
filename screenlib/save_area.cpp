/*
 * Copies a rectangle of screen cells into memory row by row and later writes it back to the same
 * page and place. Both directions move the page's cursor from cell to cell, and neither puts it
 * back.
 */
#include <new>

#include "screenlib/screenlib.h"

namespace screenlib {

bool save_area(SavedArea& area, int page, int row, int col, int rows, int cols) {
    area.cells.reset(new (std::nothrow) pc::Cell[static_cast<size_t>(rows) * cols]);
    if (!area.cells) return false;
    area.page = page;
    area.row = row;
    area.col = col;
    area.rows = rows;
    area.cols = cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            pc::video::set_cursor(page, row + r, col + c);
            area.cells[r * cols + c] = pc::video::read_cell(page);
        }
    return true;
}

void restore_area(SavedArea& area) {
    if (!area.cells) return;
    for (int r = 0; r < area.rows; ++r)
        for (int c = 0; c < area.cols; ++c) {
            const pc::Cell& cell = area.cells[r * area.cols + c];
            pc::video::set_cursor(area.page, area.row + r, area.col + c);
            pc::video::write_cell(area.page, cell.ch, cell.attr, 1);
        }
    // Frees the cells, so a second restore returns at once.
    area.cells.reset();
}

}  // namespace screenlib
