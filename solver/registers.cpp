/*
 * Holds the register bank, the digits setting and two titles, along with the prompts and the
 * hand-over file that read or change them. Registers count from 1 on the screen and the array from
 * 0, so a typed number is checked against the range and then lowered by 1. Prompts and answers
 * share one message row, and a successful save redraws the panel from the bank. The file functions
 * turn the bank into text and back, and a full parse decides both whether a file is written and
 * whether one is taken in.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"
#include "solver/solver.h"

namespace solver {

using namespace pc::literals;

double register_bank[REGISTER_COUNT] = {};
int result_digits = result_digits_at_start;
int digits_menu_choice = 0;

namespace {

const char* const panel_left = "┤ VELT    ├"_cp437;
const char* const panel_right = "┤ RANE    ├"_cp437;
const char* const panel_heading = "╢ REGISTERS ╟"_cp437;
const char* const panel_join_left = "╟"_cp437;
const char* const panel_join_right = "╢"_cp437;
const char* const register_format = "#%d = %2.3e"_cp437;
const char* const screen_title = "≡ VELTRANE ≡"_cp437;

const char* const recall_prompt = "Enter Register number to retrieve :"_cp437;
const char* const entry_prompt = "Default to Entry - Enter number :"_cp437;
const char* const save_prompt = "Register Number for save :"_cp437;
const char* const stored_format = "Number stored in register #%d."_cp437;
const char* const not_stored_text = "Number not stored - Save aborted."_cp437;
const char* const not_finite_text = "Domain or Overflow Error - Number not stored"_cp437;

// The items must run upward from 2 without a gap, because access_result_digits takes the choice
// number plus 1 as the digits.
const char* const digits_items[] = {
    " 2 "_cp437, " 3 "_cp437, " 4 "_cp437, " 5 "_cp437, " 6 "_cp437, " 7 "_cp437,
};
constexpr int digits_item_count = 6;
const char* const digits_title = "SELECT"_cp437;
const char* const digits_format = "Digits to the right of decimal changed to: %d"_cp437;

const char* const handoff_name = "handoff.dat";
const char* const handoff_write_error = "Error opening HANDOFF.DAT ?"_cp437;
const char* const handoff_read_error = "Error opening HANDOFF.DAT"_cp437;
const char* const dump_format = "%e  ";

constexpr int message_row = 23;
constexpr int message_col = 14;
// The recall prompt's 35 characters fill columns 14 to 48, so a field at 50 leaves one blank. The
// save prompt has 26, ends at 39, and its field stands at 41 for the same reason.
constexpr int recall_field_col = 50;
constexpr int save_field_col = 41;
// Each register has a slot of 20 columns; the last stays blank between them.
constexpr int register_slot = 20;
constexpr int register_text_width = register_slot - 1;
// The titles are single-line labels that fit inside the panel.
constexpr size_t title_most = 78;

std::string section_title;
std::string second_title;

void clear_message() { screenlib::clear_window(message_row, message_col, message_row, 78); }

// Mode 1 replaces the title, with null taken as empty and anything past 78 characters cut off;
// other modes only read it. The returned pointer belongs to the stored string, so setting that
// title again can make it invalid.
const char* access_title(std::string& title, int mode, const char* text) {
    if (mode == 1) title.assign(text ? text : "", 0, title_most);
    return title.c_str();
}

}  // namespace

void draw_register_panel(const char* left, const char* right, const char* title) {
    using screenlib::write_text;
    screenlib::draw_frame(0, 0, screenlib::text_colour, 3, 78, screenlib::FRAME_DOUBLE_SIDES, 0);
    write_text(4, 0, screenlib::text_colour, panel_join_left);
    write_text(4, 79, screenlib::text_colour, panel_join_right);
    write_text(0, 9, screenlib::section_colour, left);
    write_text(0, 56, screenlib::section_colour, right);
    write_text(0, 33, screenlib::section_colour, panel_heading);
    int len = static_cast<int>(std::strlen(title));
    // Centres the title on column 39: ten characters start at column 34. The lower bound keeps a
    // title of 80 or more characters from starting left of the screen.
    write_text(4, std::max(0, 39 - len / 2), screenlib::section_colour, title);
    for (int n = 1; n <= REGISTER_COUNT; ++n) {
        std::string text = screenlib::format(register_format, n, register_bank[n - 1]);
        // A shorter value must cover all of the longer one it replaces.
        if (text.size() < register_text_width) text.resize(register_text_width, ' ');
        // Three registers to a row: register 5 goes to row 2, column 30, since 4 / 3 is 1 and 4 %
        // 3 is 1.
        write_text(1 + (n - 1) / 3, 10 + register_slot * ((n - 1) % 3), screenlib::box_colour,
                   text.c_str());
    }
}

void redraw_register_panel() {
    // Mode 0 reads the title without touching it, so the null text is not used.
    draw_register_panel(panel_left, panel_right, access_section_title(0, nullptr));
}

void draw_formula_header() {
    screenlib::clear_window(1, 1, 23, 77);
    screenlib::draw_screen_header(screenlib::text_colour, screenlib::box_colour, screen_title);
    // Comes after the header so that nothing it drew in these columns of rows 0 to 3 is left where
    // the register panel goes.
    screenlib::clear_window(0, 0, 3, 78);
}

void recall_register_value(double* value) {
    clear_message();
    screenlib::write_text(message_row, message_col, screenlib::box_colour, recall_prompt);
    // Starting at 0, which is no register, means a field that delivers no number leads to the
    // direct entry below.
    int16_t number = 0;
    screenlib::edit_int(message_row, recall_field_col, screenlib::box_colour, 1, &number);
    if (number >= 1 && number <= REGISTER_COUNT) {
        *value = register_bank[number - 1];
    } else {
        clear_message();
        screenlib::write_text(message_row, message_col, screenlib::box_colour, entry_prompt);
        screenlib::edit_real(message_row, recall_field_col, screenlib::box_colour, value);
    }
    clear_message();
}

void save_to_register(double value) {
    screenlib::write_text(message_row, message_col, screenlib::text_colour, save_prompt);
    int16_t number = 0;
    screenlib::edit_int(message_row, save_field_col, screenlib::text_colour, 2, &number);
    if (number >= 1 && number <= REGISTER_COUNT) {
        clear_message();
        // The number is already in range here, so a refusal means a value that is not finite.
        // store_register has then shown its own box, and no second message is needed.
        if (!store_register(number, value)) return;
        std::string text = screenlib::format(stored_format, static_cast<int>(number));
        screenlib::write_text(message_row, message_col, screenlib::box_colour, text.c_str());
        redraw_register_panel();
    } else {
        // No clearing is needed: these 33 characters reach column 46 and so cover both the prompt
        // and the start of its field at 41.
        screenlib::write_text(message_row, message_col, screenlib::box_colour, not_stored_text);
    }
}

bool store_register(int number, double value) {
    if (number < 1 || number > REGISTER_COUNT) return false;
    if (!std::isfinite(value)) {
        screenlib::message_box(10, 17, screenlib::text_colour, screenlib::error_colour,
                               not_finite_text, 0);
        return false;
    }
    register_bank[number - 1] = value;
    return true;
}

// Mode 0 asks with the menu, mode 1 only reports, and any other mode becomes the setting itself,
// so 5 means five digits. The setting in force afterwards is returned in each case.
int access_result_digits(int mode) {
    if (mode == 0) {
        int choice = screenlib::menu_select(
            8, 32, screenlib::text_colour, screenlib::highlight_colour, screenlib::box_colour,
            digits_item_count, 2, digits_items, 0, digits_menu_choice, digits_title, 0, 1, 0);
        // F1 (and anything else that is not an item or Esc) leaves the setting as it was,
        // so the result lines always have a format for it.
        if (choice >= screenlib::MENU_ESC && choice <= digits_item_count) {
            digits_menu_choice = choice;
            // The first item is 2 digits, so item 3 gives 4.
            result_digits = choice + 1;
            std::string text = screenlib::format(digits_format, result_digits);
            screenlib::show_message(text.c_str(), screenlib::box_colour, 0);
        }
    } else if (mode != 1) {
        result_digits = mode;
    }
    return result_digits;
}

const char* access_section_title(int mode, const char* text) {
    return access_title(section_title, mode, text);
}

const char* access_second_title(int mode, const char* text) {
    return access_title(second_title, mode, text);
}

std::string register_dump(const double bank[REGISTER_COUNT]) {
    std::string text;
    // "%e" keeps seven significant digits, so a third is written as 3.333333e-01 and comes back
    // rounded. The two spaces after each field keep neighbouring numbers apart.
    for (int i = 0; i < REGISTER_COUNT; ++i) text += screenlib::format(dump_format, bank[i]);
    return text;
}

int parse_register_dump(const std::string& text, double bank[REGISTER_COUNT]) {
    // Numbers are collected here first, so a text that stops after five of them cannot leave the
    // bank half old and half new.
    double values[REGISTER_COUNT];
    int read = screenlib::scan_numbers(text, values, REGISTER_COUNT);
    // A file that does not hold the whole bank changes none of it.
    if (read == REGISTER_COUNT) std::copy(values, values + read, bank);
    return read;
}

bool write_register_dump(const std::string& name, const double bank[REGISTER_COUNT]) {
    std::string dump = register_dump(bank);
    // A file its own reader would refuse is not written: the old one stays.
    double check[REGISTER_COUNT];
    if (parse_register_dump(dump, check) != REGISTER_COUNT) return false;
    return screenlib::write_text_file(name, dump);
}

bool write_handoff_file() {
    bool written = write_register_dump(handoff_name, register_bank);
    // The user must see that the other program gets no registers.
    if (!written) screenlib::show_message(handoff_write_error, screenlib::alert_colour, 1);
    screenlib::clear_work_area(0);
    return written;
}

bool read_handoff_file() {
    std::string text;
    if (screenlib::read_text_file(handoff_name, &text) &&
        parse_register_dump(text, register_bank) == REGISTER_COUNT)
        return true;
    // Shown until a key: whatever screen comes next would cover it at once.
    screenlib::show_message(handoff_read_error, screenlib::error_colour, 1);
    return false;
}

}  // namespace solver
