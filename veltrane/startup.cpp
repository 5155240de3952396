#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "veltrane/veltrane.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

namespace {

constexpr int LAYOUT_EGA = 1;
constexpr int LAYOUT_VGA = 2;

// One text of the title; by layout - 1 where the layouts differ.
struct TitleText {
    const char* text;
    const char* font[2];
    int colour;
    int x[2], y[2];  // for a text after the previous one: from where that one ended
    bool after_previous;
};

const TitleText title_texts[] = {
    {"VELTRANE", {"t'roman'h60w35b", "t'roman'h80w35b"}, 14, {40, 40}, {60, 60}, false},
    {"(tm)", {"t'tms rmn'h15w10b", "t'tms rmn'h15w10b"}, 14, {5, 5}, {40, 40}, true},
    {"≡ Version 3.72ß ≡"_cp437, {"t'tms rmn'", "t'tms rmn'"}, 10, {250, 220}, {150, 175}, false},
    {"The worlds that exist go far beyond",
     {"t'tms rmn'", "t'tms rmn'h50w30b"},
     4,
     {90, 90},
     {250, 350},
     false},
    {"our limited perceptions of reality.",
     {"t'tms rmn'", "t'tms rmn'h50w30b"},
     4,
     {114, 114},
     {275, 400},
     false},
};

// Inside rows of the frame, which is drawn with text characters: the whole
// text grid of mode 16, and 37 of mode 18's 40 rows.
constexpr int frame_rows[2] = {23, 35};

// The title in a graphics layout, the mode set already, and the video mode
// that shows it.
struct TitleMode {
    int layout;
    int video_mode;
};
constexpr TitleMode title_modes[] = {{LAYOUT_VGA, pc::gfx::MODE_VGA},
                                     {LAYOUT_EGA, pc::gfx::MODE_EGA}};

}  // namespace

void draw_graphics_title(int layout) {
    int i = layout == LAYOUT_VGA ? 1 : 0;
    pc::gfx::display_cursor(false);
    draw_frame(0, 0, 10, frame_rows[i], 78, 4, 0);
    for (const TitleText& t : title_texts) {
        pc::gfx::set_colour(t.colour);
        int x = t.x[i], y = t.y[i];
        if (t.after_previous) {
            int end_x = 0, end_y = 0;
            pc::gfx::current_position(&end_x, &end_y);
            x += end_x;
            y += end_y;
        }
        pc::gfx::move_to(x, y);
        pc::gfx::set_font(t.font[i]);
        pc::gfx::output_graphics_text(t.text);
    }
    wait_key_or_click();
}

void show_credits(int mode) {
    clear_work_area(0);
    if (mode == 0) {
        write_centred_on_page(6, error_colour, 0, "- VELTRANE (tm) -");
        pc::gfx::display_cursor(false);
        pc::keyboard::read_key_byte();
        pc::gfx::display_cursor(true);
    }
    for (const TitleMode& t : title_modes)
        if (mode == t.layout) {
            pc::gfx::set_video_mode(t.video_mode);
            draw_graphics_title(t.layout);
        }
    clear_work_area(0);
    pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    draw_main_frame(main_title);
}

int veltrane_main() {
    solver::detect_mouse();
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    solver::access_result_digits(3);
    monitor_type = solver::read_config(&text_colour, &highlight_colour, &box_colour, &error_colour,
                                       &alert_colour, &section_colour);
    graphics_mode = 0;
    if (pc::gfx::register_fonts("*.FON") < 0) {
        show_message("'FON' files not found - default to text mode - press enter.", text_colour, 1);
    } else {
        // The best layout the adapter can show.
        for (const TitleMode& t : title_modes)
            if (pc::gfx::set_video_mode(t.video_mode)) {
                draw_graphics_title(t.layout);
                graphics_mode = t.layout;
                break;
            }
        if (graphics_mode == 0) pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    }
    main_menu_choice = 1;
    current_directory = pc::dos::current_directory();
    pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
    idle_hook = update_menu_clock;
    return run_main_menu();
}

}  // namespace veltrane
