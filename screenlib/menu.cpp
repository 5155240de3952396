#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"

namespace screenlib {

using namespace pc::literals;

namespace {

const char* const no_memory_text = "No mem avail."_cp437;

// The marks either side of the title on the top border.
constexpr uint8_t title_left_mark = 16;
constexpr uint8_t title_right_mark = 17;

// Mouse travel, in mickeys, that counts as one arrow key.
constexpr int16_t horizontal_step = 40;
constexpr int16_t vertical_step = 20;

// Event codes after the key mapping.
constexpr int code_esc = 0;
constexpr int code_enter = -1;
constexpr int code_help = -2;

// One slot for the cells under the box: menus do not nest.
SavedArea menu_area;

struct Layout {
    int row, col, columns, count, item_width;
};

int item_row(const Layout& m, int item) { return m.row + 1 + (item - 1) / m.columns; }

int item_col(const Layout& m, int item) {
    return m.col + 2 + ((item - 1) % m.columns) * (m.item_width + 1);
}

// 1-based position of the item within its row.
int column_index(const Layout& m, int item) { return item - ((item - 1) / m.columns) * m.columns; }

void put_mark(int row, int col, int attr, uint8_t mark, int page) {
    pc::gfx::set_text_position(row + 1, col + 1);
    write_char_on_page(attr, mark, page);
}

bool is_hot_letter(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
           (code >= 'a' && code <= 'z');
}

// Waits for the next event of the menu: a key, a click, or enough mouse travel
// to count as an arrow.  Returns the raw code (scan code for extended keys).
int poll_event(int idle, int16_t& h, int16_t& v) {
    bool mouse = mouse_present == 1;
    for (;;) {
        bool seen = false;
        int code = 0;
        if (idle == 1 && idle_hook) idle_hook();
        if (mouse) {
            int dx = 0, dy = 0;
            pc::mouse::motion(&dx, &dy);
            h = static_cast<int16_t>(h + dx);
            v = static_cast<int16_t>(v + dy);
            if (h > horizontal_step) {
                code = SCAN_RIGHT;
                h = 0;
                seen = true;
            }
            if (v > vertical_step) {
                code = SCAN_DOWN;
                v = 0;
                seen = true;
            }
            if (h < -horizontal_step) {
                code = SCAN_LEFT;
                h = 0;
                seen = true;
            }
            if (v < -vertical_step) {
                code = SCAN_UP;
                v = 0;
                seen = true;
            }
        }
        if (pc::keyboard::key_waiting()) {
            code = pc::keyboard::read_key_byte();
            // The scan code is taken at once, so a click in the same pass cannot
            // leave it behind to be read as a plain character later.
            if (code == KEY_EXTENDED) code = pc::keyboard::read_key_byte();
            seen = true;
        }
        if (mouse && pc::mouse::press_count(0) > 0) {
            code = pc::mouse::press_count(1) > 0 ? KEY_ESC : KEY_ENTER;
            seen = true;
        }
        if (seen) return code;
    }
}

int map_code(int code) {
    switch (code) {
    case KEY_ESC: return code_esc;
    case KEY_ENTER: return code_enter;
    case SCAN_F1: return code_help;
    default: return code;
    }
}

int move_up(const Layout& m, int item, int full_rows) {
    if (item > m.columns) return item - m.columns;
    // Top row: wrap to the lowest item of the same column.
    if (item + m.columns * full_rows <= m.count) return item + m.columns * full_rows;
    return item + m.columns * (full_rows - 1);
}

int move_down(const Layout& m, int item) {
    if (item + m.columns <= m.count) return item + m.columns;
    return column_index(m, item);
}

int move_right(const Layout& m, int item) {
    if (m.columns <= 1) return item;
    if (column_index(m, item) < m.columns) return item + 1 <= m.count ? item + 1 : item;
    return item - (m.columns - 1);
}

int move_left(const Layout& m, int item) {
    if (m.columns <= 1) return item;
    if (column_index(m, item) > 1) return item - 1;
    return item + m.columns - 1 <= m.count ? item + m.columns - 1 : item;
}

}  // namespace

int menu_select(const MenuParams& p, const MenuOptions& options) {
    const int row = p.row, col = p.col, count = p.count, columns = p.columns, page = p.page;
    const int normal_attr = p.normal_attr, highlight_attr = p.highlight_attr;
    const int frame_attr = p.frame_attr, save = p.save;
    const char* const* items = p.items;
    const char* title = p.title;
    int hot_letters = p.hot_letters;
    const int idle = options.honour_idle ? p.idle : 0;
    // Nothing to choose from, or no columns to lay it out in.
    if (count < 1 || columns < 1 || !items) return MENU_ESC;
    if (hot_letters != 1) hot_letters = 0;
    if (!title) title = "";
    int title_len = static_cast<int>(std::strlen(title));
    pc::gfx::set_active_page(page);
    pc::gfx::display_cursor(false);

    int longest = 0;
    for (int k = 0; k < count; ++k)
        longest = std::max(longest, static_cast<int>(std::strlen(items[k])));
    if (col + columns * (longest + 2) > pc::COLS) fatal_library_error(LIBERR_MENU_TOO_WIDE);

    int width = columns * longest + columns + 2;
    if (title_len + 4 > width) fatal_library_error(LIBERR_TITLE_TOO_WIDE);

    int full_rows = count / columns;
    int rows = full_rows + (columns * full_rows < count ? 1 : 0);
    if (row + rows + 2 > options.row_limit) fatal_library_error(LIBERR_MENU_TOO_TALL);

    if (save == 1 && !save_area(menu_area, page, row, col, rows + 2, width + 2))
        fatal_no_memory(no_memory_text);

    clear_window_attr(row, col, row + rows, col + width, 0);
    draw_frame(row, col, frame_attr, rows, width, FRAME_DOUBLE, page);

    if (title_len > 0) {
        int a = (width - title_len) / 2;
        put_mark(row, col + a, frame_attr, title_left_mark, page);
        write_text_on_page(row, col + a + 1, frame_attr, page, title);
        put_mark(row, col + a + 1 + title_len, frame_attr, title_right_mark, page);
    }

    const Layout m{row, col, columns, count, longest};
    for (int n = 1; n <= count; ++n)
        write_text_on_page(item_row(m, n), item_col(m, n), normal_attr, page, items[n - 1]);

    // An initial past the last item would highlight a text that is not there.
    int current = p.initial > 0 ? std::min(p.initial, count) : 1;

    pc::gfx::set_visible_page(page);
    if (mouse_present == 1) pc::mouse::press_count(0);  // earlier clicks do not count
    int16_t h = 0, v = 0;

    int code = 0;
    int hot = 0;
    for (;;) {
        write_text_on_page(item_row(m, current), item_col(m, current), highlight_attr, page,
                           items[current - 1]);
        code = map_code(poll_event(idle, h, v));
        if (code <= 0) break;
        if (code != SCAN_UP && code != SCAN_DOWN && code != SCAN_RIGHT && code != SCAN_LEFT) {
            // Any other key chooses: its own code when it is a hot letter.
            if (hot_letters == 1 && is_hot_letter(code)) hot = code;
            code = code_enter;
            break;
        }
        write_text_on_page(item_row(m, current), item_col(m, current), normal_attr, page,
                           items[current - 1]);
        switch (code) {
        case SCAN_UP: current = move_up(m, current, full_rows); break;
        case SCAN_DOWN: current = move_down(m, current); break;
        case SCAN_RIGHT: current = move_right(m, current); break;
        default: current = move_left(m, current); break;
        }
    }

    if (save == 1) restore_area(menu_area);

    int result = hot != 0 ? hot : current;
    if (code == code_esc) result = MENU_ESC;
    if (code == code_help) result = MENU_HELP;

    if (options.cursor_back_on) pc::gfx::display_cursor(true);
    pc::gfx::set_text_position(1, 1);
    if (mouse_present == 1) pc::mouse::hide_pointer();
    return result;
}

int menu_select(const MenuParams& p) { return menu_select(p, MenuOptions{}); }

int menu_select(int row, int col, int normal_attr, int highlight_attr, int frame_attr, int count,
                int columns, const char* const* items, int hot_letters, int initial,
                const char* title, int page, int save, int idle) {
    return menu_select(MenuParams{row, col, normal_attr, highlight_attr, frame_attr, count, columns,
                                  items, hot_letters, initial, title, page, save, idle});
}

}  // namespace screenlib
