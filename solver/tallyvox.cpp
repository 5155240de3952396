/*
 * Runs a calculator worked by single keys on a value X, an operand Y and the shared registers. The
 * main loop calls edit_calc_entry, which either edits a number into X or hands back a command key;
 * the key is looked up in a table and run_command carries it out. A table row is either
 * arithmetic, whose result is checked before it replaces X, or an action that moves registers or
 * changes the display. X and the display mode are globals that outlive a visit, while the operand
 * starts again at 0. Whatever changes a value must also redraw its box or the register list, since
 * nothing refreshes them by itself.
 */
#include "solver/tallyvox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/constants.h"
#include "solver/solver.h"

namespace solver {

using namespace pc::literals;
using screenlib::box_colour;
using screenlib::text_colour;

double calc_x = 0.0;
int calc_display_fixed = 0;
// Mode 0 of the box functions shows these instead of its argument, so opening the calculator again
// brings back the values last seen.
double calc_shown_x = 0.0;
double calc_shown_y = 0.0;

namespace {

// The widest value the standard display shows in fixed form.
constexpr double fixed_limit = 9999999.0;

const char* const previous_op_label = "Previous Op>"_cp437;
const char* const no_previous_op = "None"_cp437;
const char* const exit_key = "esc"_cp437;
const char* const exit_text = "= Exit"_cp437;
const char* const domain_error_text = "Domain or Overflow Error"_cp437;
const char* const domain_hint = "Double check x and y values."_cp437;
const char* const list_title = "> Tallyvox * Command List <"_cp437;
const char* const registers_title = "> REGISTERS <"_cp437;
const char* const x_title = "> X Register <"_cp437;
const char* const y_title = "> Y Register <"_cp437;
const char* const picker_title = "Pick"_cp437;
// The order matters: pick_register returns the menu's item number as the register number.
const char* const picker_items[REGISTER_COUNT] = {
    "Reg 1 "_cp437, "Reg 2 "_cp437, "Reg 3 "_cp437, "Reg 4 "_cp437, "Reg 5 "_cp437,
    "Reg 6 "_cp437, "Reg 7 "_cp437, "Reg 8 "_cp437, "Reg 9 "_cp437,
};

constexpr int bright_white = 15;

// ---- The command list on the screen ---------------------------------------

// A key and its description, written one after the other so that the key
// letter reads as the first letter of the word.
struct ListEntry {
    int row;
    int key_col;
    const char* key;
    // Colours are held by pointer and read at drawing time, so the list follows a colour changed
    // after the table was built.
    const int* key_attr;
    int text_col;
    const char* text;
    const int* text_attr;
};

const int* const tc = &screenlib::text_colour;
const int* const bc = &screenlib::box_colour;
const int* const ec = &screenlib::error_colour;

// The text column must follow from the key's length where the two form one word: "Alt S" fills
// columns 4 to 8, so "ave x reg" goes on at 9.
const ListEntry command_list[] = {
    {4, 4, "Alt E"_cp437, tc, 10, " = 1 x 10^3"_cp437, bc},
    {4, 28, "F1"_cp437, tc, 30, " = X²"_cp437, bc},
    {4, 40, "F2"_cp437, tc, 42, " = √x"_cp437, bc},
    {5, 4, "Ctrl E"_cp437, tc, 10, " = 1 x 10^-3"_cp437, bc},
    {5, 28, "F3"_cp437, tc, 30, " = 1/x"_cp437, bc},
    {5, 40, "F4"_cp437, tc, 42, " = x*2π"_cp437, bc},
    {6, 4, "Alt S"_cp437, tc, 9, "ave x reg"_cp437, bc},
    {6, 28, "F5"_cp437, tc, 30, " = x/2π"_cp437, bc},
    {6, 40, "F6"_cp437, tc, 42, " = x^y"_cp437, bc},
    {7, 4, "G"_cp437, tc, 5, "et x from register"_cp437, bc},
    {7, 28, "F7"_cp437, tc, 30, " = x^3"_cp437, bc},
    {7, 40, "P"_cp437, tc, 41, "ie"_cp437, bc},
    {9, 4, "C"_cp437, tc, 5, "lear a register"_cp437, bc},
    {10, 4, "Alt C"_cp437, tc, 9, "lear all reg"_cp437, bc},
    {11, 4, "E"_cp437, tc, 5, "nter number into reg"_cp437, bc},
    {12, 4, "R"_cp437, tc, 5, "otate Hi/Low"_cp437, bc},
    {13, 4, "Ctrl R"_cp437, tc, 10, "otate low to hi"_cp437, bc},
    {14, 4, "L"_cp437, tc, 6, "= Speed of light (1986 best value)"_cp437, bc},
    {15, 4, "h"_cp437, tc, 6, "= Planks constant (6.6262E-34)"_cp437, bc},
    {17, 4, "/"_cp437, bc, 8, "Divide"_cp437, ec},
    {17, 23, "a"_cp437, bc, 27, "Add"_cp437, ec},
    {18, 4, "*"_cp437, bc, 8, "Multiply"_cp437, ec},
    {18, 23, "s"_cp437, bc, 27, "Subtract"_cp437, ec},
    {20, 4, "T"_cp437, bc, 5, "oggle Standard/Scientific Display"_cp437, ec},
};

void draw_command_list() {
    screenlib::draw_frame(3, 2, bright_white, 17, 47, screenlib::FRAME_DOUBLE_TOP, 0);
    screenlib::write_text(3, 9, bright_white, list_title);
    for (const ListEntry& e : command_list) {
        screenlib::write_text(e.row, e.key_col, *e.key_attr, e.key);
        screenlib::write_text(e.row, e.text_col, *e.text_attr, e.text);
    }
}

// ---- Commands ---------------------------------------------------------------

struct Visit {
    const TallyvoxVariant& variant;
    double y = 0.0;
};

// Only a changed outcome lets the result into X; the other three leave X as it was and differ in
// what the user is shown.
enum class Outcome { changed, unchanged, divide_by_zero, domain_error };

struct Arith {
    Outcome outcome;
    double x = 0.0;
};

constexpr Arith changed(double x) { return {Outcome::changed, x}; }
// For a command that has no result for this X but raises no error box, such as 1/x at 0.
constexpr Arith unchanged{Outcome::unchanged};

// X from X (and Y, when the command asks for it).
using ArithFn = Arith (*)(double x, double y);
// Register moves and the display; false when the user cancelled.
using ActionFn = bool (*)(Visit& v);

// Exactly one of arith and action is set in each row. run_command tests action first and otherwise
// calls arith without a null check, so a new row must supply one of them.
struct Command {
    int code;  // the plain byte, or the scan code of an extended key
    bool extended = false;
    bool either_case = false;  // code is a lower-case letter that also acts in capitals
    const char* name = "";
    ArithFn arith = nullptr;
    bool asks_y = false;
    ActionFn action = nullptr;
};

Arith power(double x, double y) {
    // A negative base has a real power only for whole exponents.
    if ((x == 0.0 && y <= 0.0) || (x < 0.0 && std::trunc(y) != y)) return {Outcome::domain_error};
    return changed(std::pow(x, y));
}

Arith quotient(double x, double y) {
    // Tested before dividing, so 0 / 0 is also reported as a division by zero and no NaN arises
    // from it.
    if (y == 0.0) return {Outcome::divide_by_zero};
    return changed(x / y);
}

void redraw_registers(const Visit& v) { v.variant.draw_register_list(); }

bool rotate_down(Visit& v) {
    // Register 2 moves to 1, 3 to 2 and so on, and the old register 1 goes round to 9.
    std::rotate(register_bank, register_bank + 1, register_bank + REGISTER_COUNT);
    redraw_registers(v);
    return true;
}

bool rotate_up(Visit& v) {
    // The opposite turn: register 9 moves to 1 and the others go up by one, so it undoes
    // rotate_down.
    std::rotate(register_bank, register_bank + REGISTER_COUNT - 1, register_bank + REGISTER_COUNT);
    redraw_registers(v);
    return true;
}

bool clear_register(Visit& v) {
    int n = v.variant.pick_register();
    if (n == 0 || !store_register(n, 0.0)) return false;
    redraw_registers(v);
    return true;
}

bool store_direct(Visit& v) {
    screenlib::clear_window(15, 53, 15, 72);
    double value = 0.0;
    int result = screenlib::edit_real(15, 56, box_colour, &value);
    // Esc in the field skips the picker and counts as a cancel, just like a picker that returns 0.
    int n = result == screenlib::INPUT_ESC ? 0 : v.variant.pick_register();
    // The typed value stood in the X box; X itself is untouched.
    show_calc_x(calc_x, 1);
    if (n == 0 || !store_register(n, value)) return false;
    redraw_registers(v);
    return true;
}

bool register_to_x(Visit& v) {
    int n = v.variant.pick_register();
    if (n == 0) return false;
    calc_x = register_bank[n - 1];
    show_calc_x(calc_x, 1);
    return true;
}

bool x_to_register(Visit& v) {
    int n = v.variant.pick_register();
    if (n == 0 || !store_register(n, calc_x)) return false;
    redraw_registers(v);
    return true;
}

bool clear_all(Visit& v) {
    // Writes the bank directly instead of through store_register; zero is finite, so the rule for
    // register contents still holds.
    std::fill(register_bank, register_bank + REGISTER_COUNT, 0.0);
    calc_x = 0.0;
    redraw_registers(v);
    show_calc_x(calc_x, 1);
    return true;
}

bool toggle_display(Visit& v) {
    // The mode is consulted only when a number is turned into text, so both boxes and the list
    // have to be drawn again for the change to show.
    calc_display_fixed = calc_display_fixed ? 0 : 1;
    show_calc_x(calc_x, 1);
    show_calc_y(v.y, 1);
    redraw_registers(v);
    return true;
}

// Plus, minus and the digits cannot be commands, because edit_calc_entry takes them as the start
// of a number; adding and subtracting are therefore on a and s. Rows without either_case act on
// the exact byte only, so h works and H does not.
const Command commands[] = {
    {.code = pc::key::CTRL_E,
     .name = "x/10^3"_cp437,
     .arith = [](double x, double) { return changed(x / 1000.0); }},
    {.code = pc::key::CTRL_R, .name = "Rotate regs reverse"_cp437, .action = rotate_up},
    {.code = 'r', .either_case = true, .name = "Rotate Regs"_cp437, .action = rotate_down},
    {.code = '*',
     .name = "x*y"_cp437,
     .arith = [](double x, double y) { return changed(x * y); },
     .asks_y = true},
    {.code = '/', .name = "x/y"_cp437, .arith = quotient, .asks_y = true},
    {.code = 'a',
     .name = "x+y"_cp437,
     .arith = [](double x, double y) { return changed(x + y); },
     .asks_y = true},
    {.code = 's',
     .name = "x-y"_cp437,
     .arith = [](double x, double y) { return changed(x - y); },
     .asks_y = true},
    {.code = 'c', .either_case = true, .name = "Clear reg"_cp437, .action = clear_register},
    {.code = 'e', .either_case = true, .name = "Store direct to reg"_cp437, .action = store_direct},
    {.code = 'g', .either_case = true, .name = "Reg -> x"_cp437, .action = register_to_x},
    {.code = 'l',
     .either_case = true,
     .name = "Lightspeed -> x"_cp437,
     .arith = [](double, double) { return changed(speed_of_light); }},
    {.code = 'p',
     .either_case = true,
     .name = "π -> x"_cp437,
     .arith = [](double, double) { return changed(pi); }},
    {.code = 'h',
     .name = "Planks Constant -> x"_cp437,
     .arith = [](double, double) { return changed(planck_constant); }},
    {.code = 't', .either_case = true, .name = "Toggle display"_cp437, .action = toggle_display},
    {.code = pc::key::SCAN_ALT_S,
     .extended = true,
     .name = "Store x -> reg"_cp437,
     .action = x_to_register},
    {.code = pc::key::SCAN_ALT_E,
     .extended = true,
     .name = "x*10^3"_cp437,
     .arith = [](double x, double) { return changed(x * 1000.0); }},
    {.code = pc::key::SCAN_ALT_C,
     .extended = true,
     .name = "Clear all regs"_cp437,
     .action = clear_all},
    {.code = pc::key::SCAN_F1,
     .extended = true,
     .name = "x^2"_cp437,
     .arith = [](double x, double) { return changed(x * x); }},
    {.code = pc::key::SCAN_F2,
     .extended = true,
     .name = "√x"_cp437,
     .arith = [](double x, double) { return x > 0.0 ? changed(std::sqrt(x)) : unchanged; }},
    {.code = pc::key::SCAN_F3,
     .extended = true,
     .name = "1/x"_cp437,
     .arith = [](double x, double) { return x != 0.0 ? changed(1.0 / x) : unchanged; }},
    {.code = pc::key::SCAN_F4,
     .extended = true,
     .name = "x*2*π"_cp437,
     .arith = [](double x, double) { return changed(2.0 * x * pi); }},
    {.code = pc::key::SCAN_F5,
     .extended = true,
     .name = "x/2*π"_cp437,
     .arith = [](double x, double) { return changed(x / (2.0 * pi)); }},
    {.code = pc::key::SCAN_F6,
     .extended = true,
     .name = "x^y"_cp437,
     .arith = power,
     .asks_y = true},
    {.code = pc::key::SCAN_F7,
     .extended = true,
     .name = "x^3"_cp437,
     .arith = [](double x, double) { return changed(std::pow(x, 3.0)); }},
};

int ascii_lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

const Command* find_command(int code, bool extended) {
    for (const Command& c : commands) {
        // Plain bytes and scan codes are separate number ranges that can overlap, so the kind of
        // key must match before the code means anything.
        if (c.extended != extended) continue;
        // Only the typed key is lowered: R (82) becomes r (114) and matches. The table's letter
        // must already be lower case.
        if (c.code == code || (c.either_case && ascii_lower(code) == c.code)) return &c;
    }
    return nullptr;
}

// Whatever key ends the field, its value is the operand.
double ask_y() {
    screenlib::clear_window(18, 53, 18, 72);
    double y = 0.0;
    screenlib::edit_real(18, 56, box_colour, &y);
    return y;
}

void show_name(const char* name) { screenlib::show_message(name, box_colour, 0); }

void run_command(const Command& c, Visit& v) {
    if (c.action) {
        // A cancelled or refused action blanks the operation name and keeps the label, which ends
        // at column 12.
        if (c.action(v))
            show_name(c.name);
        else
            screenlib::clear_window(23, 14, 23, 78);
        return;
    }
    if (c.asks_y) {
        // Y is asked for afresh each time and kept in the visit, so that toggle_display can show
        // it again later.
        v.y = ask_y();
        show_calc_y(v.y, 1);
    }
    // Commands that do not ask for Y are still handed the last one, and their functions ignore it.
    Arith r = c.arith(calc_x, v.y);
    // Catches overflow from any arithmetic command in one place: squaring 1e200 gives infinity,
    // which becomes a domain error and leaves X at 1e200.
    if (r.outcome == Outcome::changed && !std::isfinite(r.x)) r.outcome = Outcome::domain_error;
    switch (r.outcome) {
    case Outcome::changed:
        calc_x = r.x;
        show_calc_x(calc_x, 1);
        break;
    // The name is still shown after this box, unlike a domain error, which returns early so that
    // its hint stays in the name's place.
    case Outcome::divide_by_zero: show_divide_by_zero(); break;
    case Outcome::domain_error:
        show_domain_error();
        show_name(domain_hint);
        return;
    case Outcome::unchanged: break;
    }
    show_name(c.name);
}

// ---- The number typed at the X box ----------------------------------------

constexpr int entry_last = 13;  // the cell an exponent digit may spill into

}  // namespace

// ---- Display ------------------------------------------------------------------

namespace {

// Fixed form needs standard mode and a value within the limit on both sides. NaN fails the
// comparisons and so falls to the scientific form.
bool shows_fixed(double v) {
    return calc_display_fixed != 0 && v >= -fixed_limit && v <= fixed_limit;
}

}  // namespace

std::string calc_value_text(double v) {
    // In standard mode 12.5 reads 12.50000000, while 10000000 is past the limit and reads
    // 1.000000e+07.
    return shows_fixed(v) ? screenlib::format("%10.8lf", v) : screenlib::format("%e", v);
}

std::string calc_register_line(int n, double v) {
    return shows_fixed(v) ? screenlib::format("#%d = %lf", n, v)
                          : screenlib::format("#%d = %2.3e", n, v);
}

void draw_register_list(int row, int col) {
    // Must come before the frame: the window takes in the frame's left column and its bottom row
    // at row + 9. With row 4 the registers stand on rows 4 to 12 and the bottom edge on 13, just
    // above the X box.
    screenlib::clear_window(row, col, row + 9, col + 22);
    screenlib::draw_frame(row - 1, col, text_colour, 9, 24, screenlib::FRAME_BLOCK, 0);
    screenlib::write_text(row - 1, col + 7, text_colour, registers_title);
    for (int n = 1; n <= REGISTER_COUNT; ++n)
        screenlib::write_text(row + n - 1, col + 2, box_colour,
                              calc_register_line(n, register_bank[n - 1]).c_str());
}

namespace {

// The X box stands on rows 14-16, the Y box on rows 17-19.
void show_calc_box(int top, int clear_from, const char* title, double value, double* shown,
                   int mode) {
    if (mode == 1) {
        // Needed because the texts vary in length, and a shorter number would leave the tail of a
        // longer one standing.
        screenlib::clear_window(top + 1, clear_from, top + 1, 76);
        *shown = value;
    } else {
        screenlib::draw_frame(top, 52, text_colour, 1, 24, screenlib::FRAME_DOUBLE_TOP, 0);
        screenlib::write_text(top, 58, text_colour, title);
    }
    screenlib::write_text(top + 1, 56, box_colour, calc_value_text(*shown).c_str());
}

}  // namespace

void show_calc_x(double x, int mode) { show_calc_box(14, 54, x_title, x, &calc_shown_x, mode); }

void show_calc_y(double y, int mode) { show_calc_box(17, 53, y_title, y, &calc_shown_y, mode); }

void show_domain_error() {
    screenlib::message_box(10, 17, text_colour, screenlib::error_colour, domain_error_text, 0);
}

int pick_register(int row, int col) {
    for (;;) {
        int r =
            screenlib::menu_select(row, col, bright_white, screenlib::highlight_colour, box_colour,
                                   REGISTER_COUNT, 1, picker_items, 1, 1, picker_title, 0, 1, 0);
        if (r >= 1 && r <= REGISTER_COUNT) return r;
        // The menu may hand back the digit typed instead of an item number. The two cannot be
        // confused, as the characters 1 to 9 have the codes 49 to 57.
        if (r >= '1' && r <= '9') return r - '0';
        // Esc alone gives up; for any other result the loop shows the menu again.
        if (r == screenlib::MENU_ESC) return 0;
    }
}

// Waits for a key and returns CALC_COMMAND with *x untouched unless it is a digit or a sign.
// Otherwise it edits a number in place and sets *x however the entry ends, Esc included. With no
// characters left, strtod gives 0.
int edit_calc_entry(int row, int col, int attr, double* x, int* key) {
    pc::gfx::display_cursor(true);
    screenlib::set_cursor(row, col);
    // The first key comes from the keyboard alone: a click is no command.
    int first = pc::keyboard::read_key_byte();
    // A number cannot open with e or a decimal point: those keys go back to the caller, where e is
    // a command of its own.
    if (!((first >= '0' && first <= '9') || first == '-' || first == '+')) {
        *key = first;
        return CALC_COMMAND;
    }
    pc::video::write_cell(0, ' ', attr, 1);
    // Clears the X box's row by fixed position, so the entry belongs in that box, where
    // run_tallyvox_with places it at (15,56).
    screenlib::clear_window(15, 53, 15, 72);

    auto put = [&](int cell, char c) {
        // Cells count from 1, so cell 1 is at col itself.
        pc::video::set_cursor(0, row, col + cell - 1);
        pc::video::write_cell(0, static_cast<uint8_t>(c), attr, 1);
    };
    // Room for 13 characters and the closing zero.
    char text[entry_last + 1] = {};
    // The cell the next character goes to; the text so far is the n - 1 characters before it.
    int n = 1;
    bool last_held = false;  // the 13th cell holds a character of the exponent
    auto type = [&](char c) {
        if (!screenlib::real_accepts(text, n - 1, n, c)) return;
        put(n, c);
        text[n - 1] = c;
        // At the last cell n stops moving, so last_held has to tell a filled cell from an empty
        // one.
        if (n < entry_last)
            ++n;
        else
            last_held = true;
    };
    // A plus starts a number but is no part of it.
    if (first != '+') type(static_cast<char>(first));

    int ending;
    for (;;) {
        screenlib::set_cursor(row, col + n - 1);
        int code = screenlib::read_key();
        bool extended = code == pc::key::EXTENDED;
        // An extended key arrives as two codes. Both are read even when the key is not used here,
        // so the second is not mistaken for typing.
        if (extended) code = screenlib::read_key();
        bool back = extended ? code == pc::key::SCAN_LEFT : code == pc::key::BACKSPACE;
        if (!extended && screenlib::is_real_char(code)) {
            type(static_cast<char>(code));
        } else if (back) {
            if (n > 1) {
                // After "12" n is 3: cell 3 is blanked, n drops to 2 and the 2 is wiped below. The
                // array keeps the old character, which is either overwritten or cut off by the
                // length at the end.
                put(n, ' ');
                if (n == entry_last) last_held = false;
                --n;
            }
            put(n, ' ');
        } else if (extended && code == pc::key::SCAN_F1) {
            ending = screenlib::INPUT_HELP;
            break;
        } else if (!extended && code == pc::key::ENTER) {
            ending = screenlib::INPUT_OK;
            break;
        } else if (!extended && code == pc::key::ESC) {
            ending = screenlib::INPUT_ESC;
            break;
        }
    }
    // "12" leaves n at 3 and gives length 2; a full field has n at 13 with the last cell held and
    // gives 13.
    int len = n - 1 + (last_held ? 1 : 0);
    text[len] = '\0';
    *x = std::strtod(text, nullptr);
    // Only Enter reports an empty field; Esc and F1 keep their own result whatever was typed.
    if (ending == screenlib::INPUT_OK && len == 0) return screenlib::INPUT_EMPTY;
    return ending;
}

namespace {

int pick_standard() { return pick_register(4, 39); }
void list_standard() { draw_register_list(4, 52); }

}  // namespace

void run_tallyvox() { run_tallyvox_with(TallyvoxVariant{pick_standard, list_standard}); }

void run_tallyvox_with(const TallyvoxVariant& variant) {
    Visit visit{variant};
    screenlib::clear_window(3, 1, 21, 78);
    variant.draw_register_list();
    // Mode 0 draws the frames, so the 0.0 passed is not what appears; the last shown value is.
    show_calc_x(0.0, 0);
    show_calc_y(0.0, 0);
    screenlib::clear_window(3, 2, 21, 47);
    screenlib::clear_window(23, 1, 23, 78);
    screenlib::write_text(23, 1, screenlib::section_colour, previous_op_label);
    screenlib::write_text(23, 14, box_colour, no_previous_op);
    draw_command_list();
    screenlib::write_text(20, 60, text_colour, exit_key);
    screenlib::write_text(20, 63, box_colour, exit_text);

    for (;;) {
        int key = 0;
        // Any result other than a command means a number entry has ended, and X has its new value,
        // so the box is rewritten in the current display form.
        if (edit_calc_entry(15, 56, box_colour, &calc_x, &key) != CALC_COMMAND) {
            show_calc_x(calc_x, 1);
            continue;
        }
        bool extended = key == pc::key::EXTENDED;
        if (extended)
            key = pc::keyboard::read_key_byte();
        else if (key == pc::key::ESC)
            break;
        // A key with no row in the table does nothing, and the last operation's name stays up.
        if (const Command* c = find_command(key, extended)) run_command(*c, visit);
    }
    screenlib::clear_window(3, 1, 21, 78);
    screenlib::clear_window(23, 14, 23, 78);
}

}  // namespace solver
