/*
 * Runs the program around the quizzes: start-up, main menu, settings, help and ending.
 * tabulon_main resets the shared state, looks for the mouse, loads the colours and draws the
 * screen, then shows the menu again and again and calls the chosen action through a table of
 * functions. The settings actions change shared variables, and the status boxes are redrawn from
 * these on each pass. The configuration has to be loaded before the header is drawn, which uses
 * its colours. If it is incomplete or cannot be created, the program ends with a message.
 */
#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/process.h"
#include "screenlib/colour_dialogs.h"
#include "screenlib/format.h"
#include "screenlib/old_variants.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"
#include "screenlib/utilities.h"
#include "tabulon/tabulon.h"

namespace tabulon {

using namespace pc::literals;
using namespace screenlib;

// Each row gives the menu text, the name for the status box and the quiz_range that set_level puts
// in force. The ranges rise from 12 to 106, the highest atomic number in element_table.
const QuizLevel quiz_levels[LEVEL_COUNT] = {
    {"Level 1 - Beginner"_cp437, "Beginner"_cp437, 12},
    {"Level 2 - Easy"_cp437, "Easy"_cp437, 20},
    {"Legel 3 - Medium Easy"_cp437, "Medium Easy"_cp437, 38},
    {"Level 4 - Medium"_cp437, "Medium"_cp437, 57},
    {"Level 5 - Tough"_cp437, "Hard"_cp437, 71},
    {"Level 6 - Advanced"_cp437, "Advanced"_cp437, 89},
    {"Level 7 - Challenging"_cp437, "Challenging"_cp437, 106},
};

int sound_on = 1;
int quiz_range = 12;
// Counts from 0, while the level menu counts from 1. It belongs together with quiz_range, so the
// two must be changed as a pair, as set_level does.
int level_index = 0;
int main_menu_choice = 1;
int sound_menu_choice = 0;

namespace {

const char* const program_title = "Tabulon - Version 3.4 -"_cp437;
const char* const config_name = "kestrel.cfg";
// Seven numbers, in the order monitor type, text, highlight, box, error, alert, section.
// write_configuration and the values array in load_configuration must both keep this order, and
// config_fields its count.
const char* const config_format = "%d %d %d %d %d %d %d \n";
constexpr int config_fields = 7;

const char* const missing_format = "%d variable(s) missing ! \n"_cp437;
const char* const invalid_config = "Invalid kestrel - Delete it and rerun tabulon.exe"_cp437;
const char* const cannot_create = "Can't open kestrel.cfg ?"_cp437;
const char* const config_updated = "Kestrel.cfg updated."_cp437;
const char* const config_not_updated = "Missing kestrel.cfg - no modification made."_cp437;
const char* const colours_unchanged = "Colors unchanged."_cp437;
const char* const thanks = "THANKS for using TABULON !"_cp437;

const char* const level_prompt = "Difficultly Level :"_cp437;
const char* const sound_prompt = "Sound is "_cp437;
const char* const sound_states[] = {"off"_cp437, "on"_cp437};
const char* const main_menu_title = "Select"_cp437;

const char* const level_down_remark = "ARRGG !! Your dropping your level !"_cp437;
const char* const same_level_remark = "Same level - Lets move up !"_cp437;
const char* const level_up_remark = "Excellent - Your moving up - Go get em !"_cp437;

constexpr int MAIN_MENU_COUNT = 12;
constexpr int QUIT_ITEM = 12;
// The position of a text decides what it does: item 7, the sound switch, calls menu_actions[6]. A
// text moved or added here needs the same change there, and Quit has to stay last because it has
// no action.
const char* const quiz_menu[MAIN_MENU_COUNT] = {
    "Name from symbol"_cp437, "Symbol from name"_cp437,
    "Name to number"_cp437,   "Number to name"_cp437,
    "Name Info Search"_cp437, "Num Info search"_cp437,
    "Sound switch"_cp437,     "Set level"_cp437,
    "Change colors"_cp437,    "Help"_cp437,
    "Shell to Dos"_cp437,     "Quit"_cp437,
};

// By item - 1, up to the item before Quit.
void (*const menu_actions[MAIN_MENU_COUNT - 1])() = {
    quiz_name_from_symbol,
    quiz_symbol_from_name,
    quiz_number_from_name,
    quiz_name_from_number,
    search_by_name,
    search_by_number,
    set_sound,
    set_level,
    change_colours,
    show_quiz_help,
    shell_to_dos,
};

// Has to stand below quiz_levels: objects in one source file are initialised in order, and the
// texts are read from there.
const char* const level_menu[LEVEL_COUNT] = {
    quiz_levels[0].menu_text, quiz_levels[1].menu_text, quiz_levels[2].menu_text,
    quiz_levels[3].menu_text, quiz_levels[4].menu_text, quiz_levels[5].menu_text,
    quiz_levels[6].menu_text,
};

constexpr int SOUND_ON_ITEM = 1, SOUND_OFF_ITEM = 2;
const char* const sound_menu[] = {"Set sound on"_cp437, "Set sound off"_cp437};

struct HelpLine {
    int row;
    const char* text;
};
const HelpLine help_lines[] = {
    {6, "MOUSE - Left button                = the Enter key."_cp437},
    {7, "        Right button & Left Button = 'ESC' key"_cp437},
    {9, "SCORE - Is basic on the number correct and difficulty level."_cp437},
    {11, "DIFFICULTY LEVEL - Lower difficultly uses the lower part"_cp437},
    {12, "                   of the periodic table."_cp437},
    {14, "SOUND - Turns the sound off and on."_cp437},
};
constexpr int help_col = 10;
const char* const enjoy = "ENJOY !"_cp437;
const char* const help_footer = "This program is part of Veltrane Pack."_cp437;

const Tone level_down_tune[] = {{'C', 0, 0, 10000}, {'C', 0, 1, 10000}};
const Tone same_level_tune[] = {{'C', 0, 0, 60000}};
const Tone level_up_tune[] = {
    {'C', 1, 0, 22000}, {'F', 1, 0, 22000}, {'A', 1, 0, 22000}, {'C', 2, 0, 20000},
    {0, 0, 0, 40000},   {'A', 1, 0, 30000}, {'C', 2, 0, 80000},
};
const Tone sound_on_chime[] = {{'E', 1, 0, 32000}, {'C', 1, 0, 32000}};
const Tone help_chime[] = {{'G', 0, 0, 10000}, {'C', 1, 0, 10000}};

constexpr int mouse_driver_answer = 0xFFFF;

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// The vector is tested first, and && skips the reset when it is empty, since a DOS interrupt
// without a handler must not be called.
void detect_mouse() {
    mouse_present = 0;
    if (pc::mouse::vector_present() && pc::mouse::reset() == mouse_driver_answer) mouse_present = 1;
}

// The reason the program stops, at the top left, and kept for the terminal
// once it is given back.
[[noreturn]] void config_failure(const std::string& text) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    pc::gfx::set_text_position(1, 1);
    pc::video::set_cursor(0, 0, 0);
    print_at_cursor(text.c_str());
    pc::add_last_words(text + "\n");
    // config_failure is declared noreturn, so this call must not come back; load_configuration
    // relies on that and has no return after a failure.
    pc::exit_program(0);
}

bool write_configuration() {
    return write_text_file(
        config_name, format(config_format, monitor_type, text_colour, highlight_colour, box_colour,
                            error_colour, alert_colour, section_colour));
}

void draw_status_boxes() {
    draw_prompt_box(3, 22, text_colour, box_colour, level_prompt, 12);
    write_text(4, 22 + 2 + length(level_prompt), box_colour, quiz_levels[level_index].name);
    draw_prompt_box(3, 60, text_colour, box_colour, sound_prompt, 3);
    // The comparison gives 0 or 1 as the index, so a sound_on other than 1 shows as off and never
    // reaches past the array.
    write_text(4, 60 + 2 + length(sound_prompt), box_colour, sound_states[sound_on == 1]);
}

}  // namespace

void idle_hook() {}

void draw_quiz_header(int frame_attr, int title_attr, const char* title) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    draw_divided_frame(0, 0, frame_attr, 23, 78, FRAME_DOUBLE, 2, 0);
    // Centres the title in the 38 columns from column 1, so it must fit in 38 characters. The
    // program title has 23: (38 - 23) / 2 + 1 = 8.
    write_text(1, (38 - length(title)) / 2 + 1, title_attr, title);
    draw_frame(22, 0, frame_attr, 1, 78, FRAME_DOUBLE, 0);
    set_cursor(22, 0);
    // In code page 437, 204 and 185 are double-line tees. They replace the upper corners of the
    // bottom frame so that it joins the sides of the large one, and so must come after both
    // frames.
    write_chars(frame_attr, 1, 204);
    set_cursor(22, 79);
    write_chars(frame_attr, 1, 185);
}

void load_configuration() {
    std::string content;
    if (read_text_file(config_name, &content)) {
        int fields[config_fields];
        int n = scan_ints(content, fields, config_fields);
        // Must come before the copying, because fields beyond n have no value. With five numbers
        // read, the message reports 7 - 5 = 2 missing.
        if (n < config_fields)
            config_failure(format(missing_format, config_fields - n) + invalid_config);
        int* values[] = {&monitor_type, &text_colour,  &highlight_colour, &box_colour,
                         &error_colour, &alert_colour, &section_colour};
        for (int i = 0; i < config_fields; ++i) *values[i] = fields[i];
        return;
    }
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    int picked = pick_monitor(&text_colour, &highlight_colour, &box_colour, &error_colour,
                              &alert_colour, &section_colour, MenuEngine::no_idle);
    // The comparison binds more tightly than ?:, so item 2 and the help key both give 1 and any
    // other result 0.
    monitor_type = picked == 2 || picked == MENU_HELP ? 1 : 0;
    if (!write_configuration()) config_failure(cannot_create);
}

void set_level() {
    int c = menu_select_no_idle(10, 26, text_colour, highlight_colour, box_colour, LEVEL_COUNT, 1,
                                level_menu, 0, 1, "", 0, 0);
    if (sound_on == 1) {
        pc::gfx::display_cursor(false);
        // c counts from 1 and level_index from 0. At level 3 level_index is 2: c = 2 is a step
        // down, 3 the same level, 4 a step up. The test needs the old level, so level_index is
        // updated only afterwards.
        if (c <= level_index) {
            show_message(level_down_remark, text_colour, 0);
            play_tune(level_down_tune, 10);
        } else if (c == level_index + 1) {
            show_message(same_level_remark, box_colour, 0);
            play_tune(same_level_tune);
        } else {
            show_message(level_up_remark, box_colour, 0);
            play_tune(level_up_tune);
        }
        pc::gfx::display_cursor(true);
    }
    // A menu result outside the levels leaves both variables as they were and keeps the index
    // inside quiz_levels.
    if (c >= 1 && c <= LEVEL_COUNT) {
        quiz_range = quiz_levels[c - 1].quiz_range;
        level_index = c - 1;
    }
    reset_message_area();
}

void set_sound() {
    // The last result is passed back in on the next call. Results other than the two items leave
    // sound_on alone, and the chime follows the setting after the choice.
    sound_menu_choice = menu_select_no_idle(12, 31, text_colour, highlight_colour, box_colour, 2, 1,
                                            sound_menu, 0, sound_menu_choice, "", 0, 1);
    if (sound_menu_choice == SOUND_ON_ITEM) sound_on = 1;
    if (sound_menu_choice == SOUND_OFF_ITEM) sound_on = 0;
    if (sound_on == 1) play_tune(sound_on_chime);
}

void show_quiz_help() {
    clear_work_area(0);
    if (sound_on == 1) play_tune(help_chime);
    for (const HelpLine& line : help_lines) write_text(line.row, help_col, box_colour, line.text);
    write_text(4, 35, highlight_colour, enjoy);
    show_message(help_footer, text_colour, 0);
    wait_whole_key_or_click();
    clear_work_area(0);
    clear_window(23, 14, 23, 78);
}

void change_colours() {
    clear_work_area(0);
    if (!select_menu_colours(program_title, MenuEngine::no_idle)) {
        // Nothing is written to the file in this case. A failed write further down only brings a
        // message, unlike in load_configuration, where it ends the program.
        show_message(colours_unchanged, text_colour, 0);
    } else if (write_configuration()) {
        show_message(config_updated, box_colour, 0);
    } else {
        show_message(config_not_updated, section_colour, 0);
    }
}

void shell_to_dos() {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    // Whatever became of the shell, the menu comes back.
    pc::dos::run_shell();
    // Only the header is redrawn here; the loop in tabulon_main brings back the status boxes and
    // the menu.
    draw_quiz_header(text_colour, box_colour, program_title);
}

int tabulon_main() {
    main_menu_choice = 1;
    quiz_range = quiz_levels[0].quiz_range;
    level_index = 0;
    sound_on = 1;
    sound_menu_choice = 0;
    reset_quiz_state();
    // The plain name on the right is the empty function of this namespace, which is found before
    // the one a using-directive brings in.
    screenlib::idle_hook = idle_hook;
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    // Comes before load_configuration, which may already open the monitor menu.
    detect_mouse();
    load_configuration();
    draw_quiz_header(text_colour, box_colour, program_title);
    clear_window(23, 1, 23, 78);
    reset_message_area();
    seed_random(static_cast<unsigned>(pc::dos::get_time().second));

    while (main_menu_choice != 0) {
        draw_status_boxes();
        main_menu_choice =
            menu_select_no_idle(8, 29, text_colour, highlight_colour, box_colour, MAIN_MENU_COUNT,
                                1, quiz_menu, 0, main_menu_choice, main_menu_title, 0, 0);
        // Cleared before each action, so the counts of one mode do not run into the next.
        mode_tries = 0;
        mode_misses = 0;
        // A copy, because main_menu_choice also controls the loop: setting it to 0 ends the
        // program, while the item number is still needed to pick the action.
        int choice = main_menu_choice;
        if (choice == MENU_ESC || choice == QUIT_ITEM)
            main_menu_choice = 0;
        else if (choice >= 1 && choice < QUIT_ITEM)
            menu_actions[choice - 1]();
    }

    show_final_score();
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    write_text(0, 1, 15, thanks);
    // Text positions count from 1 here and from 0 in write_text, so 3 + 1 is the row write_text
    // calls 3, below the thanks.
    pc::gfx::set_text_position(3 + 1, 1);
    pc::add_last_words(std::string(thanks) + "\n");
    return 0;
}

}  // namespace tabulon
