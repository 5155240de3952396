#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "veltrane/veltrane.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

void show_credits(int mode) {
    clear_work_area(0);
    // The graphics title comes with the graphics modes; until then every
    // layout shows the text form.
    (void)mode;
    write_centred_on_page(6, error_colour, 0, "- VELTRANE (tm) -");
    pc::gfx::display_cursor(false);
    pc::keyboard::read_key_byte();
    pc::gfx::display_cursor(true);
    clear_work_area(0);
    pc::gfx::set_video_mode(-1);
    draw_main_frame(main_title);
}

int veltrane_main() {
    solver::detect_mouse();
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    solver::access_result_digits(3);
    monitor_type = solver::read_config(&text_colour, &highlight_colour, &box_colour,
                                       &error_colour, &alert_colour, &section_colour);
    if (pc::gfx::register_fonts("*.FON") < 0) {
        show_message("'FON' files not found - default to text mode - press enter.", text_colour,
                     1);
        graphics_mode = 0;
    } else {
        pc::gfx::set_video_mode(-1);
        graphics_mode = 0;
    }
    main_menu_choice = 1;
    current_directory = pc::dos::current_directory();
    pc::gfx::set_video_mode(-1);
    idle_hook = update_menu_clock;
    return run_main_menu();
}

}  // namespace veltrane
