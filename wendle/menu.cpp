/*
 * Finds the best graphics mode that can be set, then loops between the menu and what was chosen
 * there: a figure, the speed menu or a blank screen. The probe settles one row of graphics_choices
 * for the whole run, and that row gives both the mode and the drawing function. figure_speed is
 * the state the speed menu shares with the figures. Without a graphics mode only the text blanker
 * runs.
 */
#include <algorithm>
#include <string>

#include "pc/graphics.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "wendle/wendle.h"

namespace wendle {

using namespace screenlib;

namespace {

// The probe's order, best first, and how each family draws.
struct GraphicsChoice {
    GraphicsKind kind;
    int video_mode;
    void (*draw)(int kind);
};
// The rows must follow the order of GraphicsKind, without gaps from GRAPHICS_VGA on, because
// wendle_main finds its row by subtraction.
const GraphicsChoice graphics_choices[] = {
    {GRAPHICS_VGA, pc::gfx::MODE_VGA, [](int kind) { draw_figures_vga_ega(kind, 1); }},
    {GRAPHICS_EGA, pc::gfx::MODE_EGA, [](int kind) { draw_figures_vga_ega(kind, 0); }},
    {GRAPHICS_CGA, pc::gfx::MODE_CGA, draw_figures_cga},
    {GRAPHICS_HERCULES, pc::gfx::MODE_HERCULES, draw_figures_hercules},
};

const char* const figure_menu[] = {
    "Big Wendle",           "Little Wendle", "Alternating Wendles",
    "Random Large Wendles", "Mixed Wendles", "Disorder",
    "Change Wendle Speed",  "Just blank me", "Exit to Veltrane",
};
// Item numbers count from 1 and the figure items equal the FIGURE_ kinds, so an answer up to
// LAST_FIGURE_ITEM goes to the drawing function unconverted.
constexpr int FIGURE_ITEMS = 9, LAST_FIGURE_ITEM = FIGURE_DISORDER, SPEED_ITEM = 7, BLANK_ITEM = 8,
              EXIT_ITEM = 9;

const char* const speed_menu[] = {"Freezem", "Slug", "Slomoe", "Medium", "Fast", "Zoom", "Exit"};
constexpr int SPEED_ITEMS = 7;

// By figure_speed.
const char* const speed_labels[] = {"Freezem Wendles", "Slug Wendles", "Slomoe Wendles",
                                    "Medium Wendles",  "Fast Wendles", "Zoom Wendles"};

const char* const blanker_texts[] = {
    "Graphics not supported on this monitor",
    "Or this monitor isn't currently supported by VT.",
    "To use GENERIC screen blanker press any key",
    "Then, press any key to return to Veltrane",
};

constexpr int MENU_NORMAL = 11, MENU_HIGHLIGHT = 27, MENU_FRAME = 14;
constexpr int FRAME_ATTR = 9, VERSION_ATTR = 12, CREDIT_ATTR = 15, LABEL_ATTR = 120;
constexpr int MOUSE_DRIVER_ANSWER = 0xFFFF;

void clear_screen() { pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN); }

// The whole key: the scan code of an extended key must not reach the menu,
// which would take it for a letter or an arrow.
void read_whole_key() {
    if (pc::keyboard::read_key_byte() == pc::key::EXTENDED) pc::keyboard::read_key_byte();
}

// The reset is tried only when a mouse vector is present; without one, mouse_present keeps the
// value it had.
void detect_mouse() {
    if (!pc::mouse::vector_present()) return;
    mouse_present = pc::mouse::reset() == MOUSE_DRIVER_ANSWER ? 1 : 0;
}

void text_blanker() {
    clear_screen();
    int row = 11;
    for (const char* t : blanker_texts) {
        write_centred_on_page(row, LABEL_ATTR, 0, t);
        row += 2;
    }
    read_whole_key();
    clear_screen();
    wait_key_or_click();
}

void draw_menu_screen() {
    clear_screen();
    draw_frame(4, 20, FRAME_ATTR, 12, 33, FRAME_BLOCK, 0);
    write_text(4, 32, VERSION_ATTR, " Version 1.10 ");
    write_centred_on_page(22, CREDIT_ATTR, 0, "Part of VELTRANE (tm)");
    write_text(22, 5, LABEL_ATTR,
               speed_labels[std::clamp(figure_speed, 0, static_cast<int>(SPEED_ZOOM))]);
}

void run_figures(const GraphicsChoice& g, int kind) {
    pc::gfx::set_video_mode(g.video_mode);
    g.draw(kind);
    pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    clear_screen();
    // The drawing function only asks whether a key is waiting and returns with it unread. Taking
    // it here keeps it from answering the menu that opens next.
    read_whole_key();
}

void change_speed() {
    int choice = menu_select(13, 32, MENU_NORMAL, MENU_HIGHLIGHT, MENU_FRAME, SPEED_ITEMS, 1,
                             speed_menu, 0, 1, "", 0, 1, 0);
    // Items count from 1 and speeds from 0: item 6, Zoom, gives speed 5. Item 7, Exit, is outside
    // the range and leaves the speed alone.
    if (choice >= 1 && choice <= SPEED_ZOOM + 1) figure_speed = choice - 1;
}

void blank_screen() {
    clear_screen();
    pc::gfx::display_cursor(false);
    read_whole_key();
}

}  // namespace

void idle_hook() {}

// A successful try leaves its mode switched on, so wendle_main goes back to the default mode
// before it shows the menu.
GraphicsKind probe_graphics() {
    for (const GraphicsChoice& g : graphics_choices)
        if (pc::gfx::set_video_mode(g.video_mode)) return g.kind;
    return GRAPHICS_NONE;
}

int wendle_main() {
    int selection = 1;
    screenlib::idle_hook = wendle::idle_hook;
    detect_mouse();
    GraphicsKind graphics = probe_graphics();
    if (graphics == GRAPHICS_NONE) {
        text_blanker();
        return 0;
    }
    const GraphicsChoice& mode = graphics_choices[graphics - GRAPHICS_VGA];
    pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    clear_screen();

    // MENU_ESC ends the loop, and Exit is turned into it. The answer is also the item the menu
    // opens on next, so help, which is no item, becomes 1.
    while (selection != MENU_ESC) {
        draw_menu_screen();
        selection = menu_select(6, 24, MENU_NORMAL, MENU_HIGHLIGHT, MENU_FRAME, FIGURE_ITEMS, 1,
                                figure_menu, 0, selection, " WENDLE (tm) ", 0, 0, 0);
        if (selection >= FIGURE_BIG && selection <= LAST_FIGURE_ITEM)
            run_figures(mode, selection);
        else if (selection == SPEED_ITEM)
            change_speed();
        else if (selection == BLANK_ITEM)
            blank_screen();
        else if (selection == EXIT_ITEM)
            selection = MENU_ESC;
        else if (selection == MENU_HELP)
            selection = 1;
    }
    clear_screen();
    const char* farewell = "Hope you enjoyed WENDLE !!";
    printf_at_cursor("%s", farewell);
    pc::add_last_words(std::string(farewell) + "\n");
    return 0;
}

}  // namespace wendle
