/*
 * Looks up elements by atomic number or by name and shows them in the element box. The number
 * search ends after one hit, while the name search repeats until an empty entry. Both turn the
 * input into an index of element_table for show_element_box, and both call reset_message_area on
 * the way out so that the menu gets an empty work area.
 */
#include <cstdint>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/screenlib.h"
#include "screenlib/utilities.h"
#include "tabulon/tabulon.h"

namespace tabulon {

using namespace pc::literals;
using namespace screenlib;

namespace {

const char* const number_title = "SEARCH FOR DATA BY NUMBER"_cp437;
const char* const number_hint = "Enter Atomic Number between 1-106."_cp437;
const char* const number_prompt = "NUMBER :"_cp437;
const char* const press_any_key_text = "Press any key"_cp437;

const char* const name_title = "SEARCH FOR DATA BY NAME"_cp437;
const char* const name_hint = "Press <Enter> to exit"_cp437;
const char* const name_prompt = "NAME  :"_cp437;
const char* const searching = "Searching....."_cp437;
const char* const found_it = "Found it - Press any key to continue."_cp437;
const char* const not_found = "Can't find your element...check spelling."_cp437;

// Sizes both the input field and the buffer, so the two can't drift apart.
constexpr int name_room = 15;

const Tone found_chime[] = {{'B', 2, 0, 32000}, {'C', 3, 0, 32000}};
const Tone not_found_tune[] = {{'C', 0, 1, 32000}, {'C', 0, 0, 32000}};

}  // namespace

// Goes through the table in order and returns the first name equal to the text once both are in
// uppercase. "iron" finds Iron; a part such as "iro" finds nothing.
int find_element_by_name(const char* text) {
    std::string wanted(text);
    uppercase_text(wanted.data());
    for (int i = 0; i < ELEMENT_COUNT; ++i) {
        std::string name(element_table[i].name);
        uppercase_text(name.data());
        if (name == wanted) return i;
    }
    return -1;
}

void search_by_number() {
    clear_work_area(0);
    write_text(6, 10, box_colour, number_title);
    write_text(8, 10, text_colour, number_hint);
    draw_prompt_box(12, 15, text_colour, box_colour, number_prompt, 3);
    int16_t number = 0;
    for (;;) {
        // Wipes the three digits of a rejected number. Column 25 follows from the box at 15, plus
        // 2, plus the 8 characters of the prompt.
        clear_window(13, 25, 13, 27);
        if (edit_int(13, 25, box_colour, 3, &number) == INPUT_ESC) {
            reset_message_area();
            return;
        }
        // Numbers outside the table go round again, which keeps number - 1 below a valid index.
        if (number >= 1 && number <= ELEMENT_COUNT) break;
    }
    // The chime plays even with the sound switched off.
    play_tune(found_chime);
    // Cleared first: the tail of a longer message would run on behind it.
    show_message(press_any_key_text, text_colour, 0);
    show_element_box(number - 1);
    reset_message_area();
}

void search_by_name() {
    for (;;) {
        clear_work_area(0);
        write_text(5, 12, text_colour, name_title);
        write_text(7, 12, box_colour, name_hint);
        draw_prompt_box(13, 12, text_colour, box_colour, name_prompt, name_room);
        char typed[name_room + 1] = {};
        // The menu before leaves the cursor off; typing needs it.
        pc::gfx::display_cursor(true);
        int n = edit_text(14, 21, box_colour, name_room, typed);
        if (n == 0 || n == INPUT_EMPTY) {
            reset_message_area();
            return;
        }
        // Replaced by the result as soon as the lookup returns.
        show_message(searching, error_colour, 0);
        int index = find_element_by_name(std::string(typed, static_cast<size_t>(n)).c_str());
        if (index >= 0) {
            show_message(found_it, text_colour, 0);
            if (sound_on == 1) play_tune(found_chime);
            show_element_box(index);
            // The element box has waited for a key by now, so its message can go before the next
            // name is asked.
            show_message("", text_colour, 0);
        } else {
            // Left on the line while the next name is typed, so it is read
            // even when no tune holds it there.
            show_message(not_found, box_colour, 0);
            if (sound_on == 1) play_tune(not_found_tune);
        }
    }
}

}  // namespace tabulon
