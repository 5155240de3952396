// A program of the end-to-end tests' own.  It shows what the terminal host
// must get right (every CP437 glyph, every attribute, the keys and the mouse
// as a program sees them) and ends in each way a program can end.
//
// PROBE_MODE=toggle keeps the page still except for one cell that each key
// flips, for measuring what a one-cell change costs.  PROBE_MODE=graphics
// shows a picture in mode 16, and PROBE_MODE=diff draws a new frame of a
// patterned page on each key (probe_layout.h).
//
// Keys: q returns 0, x calls exit_program(3), c crashes, p stops outside the
// host (until a signal comes), h hides or shows the cursor.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "pc/graphics.h"
#include "pc/pc.h"
#include "pc/program.h"
#include "probe_layout.h"

namespace {

using namespace probe;

void put(int row, int col, const std::string& text, int attr = 0x07) {
    for (size_t i = 0; i < text.size(); ++i) {
        pc::video::set_cursor(0, row, col + static_cast<int>(i));
        pc::video::write_cell(0, static_cast<uint8_t>(text[i]), attr, 1);
    }
}

void clear_row(int row, int from, int to) {
    pc::video::set_cursor(0, row, from);
    pc::video::write_cell(0, ' ', 0x07, to - from);
}

void draw_page() {
    for (int g = 0; g < 256; ++g) {
        pc::video::set_cursor(0, GLYPH_ROW + g / 32, GLYPH_COL + g % 32);
        pc::video::write_cell(0, static_cast<uint8_t>(g), 0x07, 1);
    }
    for (int a = 0; a < 256; ++a) {
        pc::video::set_cursor(0, ATTR_ROW + (a >> 4), ATTR_COL + (a & 15));
        pc::video::write_cell(0, '#', a, 1);
    }
    put(READY_ROW, READY_COL, READY);
}

struct Counts {
    bool mouse = false;
    long left = 0, right = 0, dx = 0, dy = 0;
    long keys = 0;
    std::deque<int> last;
};

void show_mouse(const Counts& n) {
    clear_row(MOUSE_ROW, 0, ATTR_COL);
    if (!n.mouse) {
        put(MOUSE_ROW, 0, "mouse off");
        return;
    }
    put(MOUSE_ROW, 0,
        "mouse on L=" + std::to_string(n.left) + " R=" + std::to_string(n.right) +
            " dx=" + std::to_string(n.dx) + " dy=" + std::to_string(n.dy));
}

void show_keys(const Counts& n) {
    std::string text = "keys " + std::to_string(n.keys) + ":";
    for (int b : n.last) {
        text += ' ';
        text += std::to_string(b);
    }
    clear_row(KEYS_ROW, 0, ATTR_COL);
    put(KEYS_ROW, 0, text);
}

void place_cursor() { pc::video::set_cursor(0, CURSOR_ROW, CURSOR_COL); }

void show_picture() {
    namespace gfx = pc::gfx;
    gfx::set_video_mode(gfx::MODE_EGA);
    const gfx::ModeInfo& m = *gfx::current_mode();
    for (int i = 1; i < 16; ++i) {
        gfx::set_colour(i);
        gfx::move_to(i * 40, LINES_ROW * m.cell_height);
        gfx::line_to(639 - i * 40, m.height - 1);
    }
    gfx::set_colour(4);
    for (int y = BAND_TOP * m.cell_height; y < (BAND_BOTTOM + 1) * m.cell_height; ++y) {
        gfx::move_to(0, y);
        gfx::line_to(m.width - 1, y);
    }
    put(GRAPHICS_TEXT_ROW, GRAPHICS_TEXT_COL, GRAPHICS_TEXT, 0x0E);
    put(READY_ROW, READY_COL, READY, 0x0F);
}

int graphics_main() {
    draw_page();
    show_picture();
    for (;;) {
        switch (pc::keyboard::read_key_byte()) {
        case 'q': return 0;
        case 't': pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT); break;
        case 'g': show_picture(); break;
        default: break;
        }
    }
}

int diff_main() {
    for (int frame = 0;; ++frame) {
        for (int r = 0; r < pc::ROWS; ++r)
            for (int c = 0; c < pc::COLS; ++c) {
                DiffCell cell = diff_cell(r, c, frame);
                pc::video::set_cursor(0, r, c);
                pc::video::write_cell(0, cell.ch, cell.attr, 1);
            }
        place_cursor();
        if (pc::keyboard::read_key_byte() == 'q') return 0;
    }
}

int probe_main() {
    pc::add_last_words(std::string(LAST_WORDS) + "\n");
    const char* mode = std::getenv("PROBE_MODE");
    const bool toggle = mode && std::strcmp(mode, "toggle") == 0;
    if (mode && std::strcmp(mode, "graphics") == 0) return graphics_main();
    if (mode && std::strcmp(mode, "diff") == 0) return diff_main();

    draw_page();
    Counts n;
    n.mouse = pc::mouse::reset() != 0;
    if (!toggle) {
        show_keys(n);
        show_mouse(n);
    }
    put(TOGGLE_ROW, TOGGLE_COL, "0");
    place_cursor();

    bool extended = false;
    for (;;) {
        // The DOS way: poll the driver and the keyboard in turn.
        int left = pc::mouse::press_count(0), right = pc::mouse::press_count(1);
        int dx = 0, dy = 0;
        pc::mouse::motion(&dx, &dy);
        if (!toggle && (left || right || dx || dy)) {
            n.left += left;
            n.right += right;
            n.dx += dx;
            n.dy += dy;
            show_mouse(n);
            place_cursor();
        }
        if (!pc::keyboard::key_waiting()) continue;
        uint8_t b = pc::keyboard::read_key_byte();
        if (toggle) {
            pc::Cell c = pc::machine().pages[0].at(TOGGLE_ROW, TOGGLE_COL);
            put(TOGGLE_ROW, TOGGLE_COL, c.ch == '0' ? "1" : "0");
        } else {
            ++n.keys;
            n.last.push_back(b);
            if (static_cast<int>(n.last.size()) > KEYS_SHOWN) n.last.pop_front();
            show_keys(n);
        }
        place_cursor();
        // The byte after a 0 is a scan code, not a command.
        bool command = !extended;
        extended = !extended && b == 0;
        if (!command) continue;
        switch (b) {
        case 'q': return 0;
        case 'x': pc::exit_program(3);
        case 'c': std::raise(SIGSEGV); break;
        case 'h': pc::gfx::display_cursor(!pc::gfx::cursor_displayed()); break;
        case 'p':
            put(STATUS_ROW, 0, "paused");
            pc::host().present();
            for (;;) pause();
        default: break;
        }
    }
}

}  // namespace

const pc::ProgramTexts probe_texts = {"pc_probe", "The terminal host's test probe.", "  q  quit\n",
                                      "  (none)\n"};

int main(int argc, char** argv) { return pc::run_program(argc, argv, probe_texts, probe_main); }
