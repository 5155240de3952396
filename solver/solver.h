// The formula-solver framework shared by veltrane and circlet: the register
// bank and its panel, the hand-over file, the digits setting, the
// formula-screen protocol and the configuration file.
#pragma once

#include <string>

#include "screenlib/screenlib.h"

namespace solver {

// ---- Register bank, panel and hand-over file (registers.cpp) -------------

// Every global of the framework (registers, digits, titles, Tallyvox) as it
// stands at start; screenlib::reset_shared_state does the layer below.
void reset_shared_state();

constexpr int REGISTER_COUNT = 9;
// Registers 1 to 9 are elements 0 to 8.
extern double register_bank[REGISTER_COUNT];
extern int result_digits;
constexpr int result_digits_at_start = 3;
extern int digits_menu_choice;

void recall_register_value(double* value);
void save_to_register(double value);
// Every store into the bank goes through here.  A register holds only finite
// numbers, so every file that carries the bank reads back whole: infinity or
// NaN is refused with a box in error_colour, the register keeps its value and
// the result is false.
bool store_register(int number, double value);
void draw_register_panel(const char* left, const char* right, const char* title);
// The panel as every caller draws it, with the current section title.
void redraw_register_panel();
void draw_formula_header();
// False when the file could not be written (the user has been told); the
// registers must then not be read back from the old file.
bool write_handoff_file();
// False when the file could not be read whole; the bank then keeps every
// value it had.
bool read_handoff_file();
int access_result_digits(int mode);
const char* access_section_title(int mode, const char* text);
const char* access_second_title(int mode, const char* text);

// The text form of the bank in files: nine "%e  " fields on one line.
std::string register_dump(const double bank[REGISTER_COUNT]);
// Writes the bank's dump to name; false, with nothing written, when the file
// could not be written or its dump would not read back whole.
bool write_register_dump(const std::string& name, const double bank[REGISTER_COUNT]);
// Reads the bank from text, all nine registers or none: unless the text holds
// nine finite numbers the bank is left as it was.  Returns how many numbers
// were read (nine when the bank was filled).
int parse_register_dump(const std::string& text, double bank[REGISTER_COUNT]);

// ---- Configuration file and mouse probe (config.cpp) ---------------------

enum MonitorType { MONITOR_MONO = 0, MONITOR_COLOUR = 1 };

using screenlib::colour_defaults;
using screenlib::ColourScheme;
constexpr ColourScheme monochrome_defaults{0, 7, 112, 7, 15, 143, 7};

int read_config(int* text, int* highlight, int* box, int* error, int* alert, int* section);
// kestrel.cfg read again while the program runs, as another program of the
// suite may have rewritten it: a file read_config would use gives all seven
// values; anything else (missing, cut, damaged, monitor type -1) changes none
// of them and ends nothing, and the result is false.
bool reread_config(int* monitor, int* text, int* highlight, int* box, int* error, int* alert,
                   int* section);
void detect_mouse();

// ---- Formula-screen protocol (protocol.cpp) ------------------------------

enum PromptResult { PROMPT_OK = 0, PROMPT_ESC = 1, PROMPT_HELP = 2 };
enum AfterCalcChoice { AFTER_NEW_VALUES = 0, AFTER_EXIT = 1 };
using InfoText = const char* const*;

void show_info_hint(const char* topic);
int prompt_value(int row, int col, int label_attr, int value_attr, double* value, const char* label,
                 const char* unit);
int ask_another_calc(int attr);
void show_divide_by_zero();
void show_result_line(int row, int col, int attr, const char* label, double value,
                      const char* unit);
void show_int_line(int row, int col, int attr, const char* label, int n, const char* suffix);
int run_after_calc_menu(double result);
int show_info_box(int row, int col, int frame_attr, int text_attr, int title_attr, InfoText lines,
                  const char* topic);
void show_info_box_counted(int row, int col, int frame_attr, int text_attr, int title_attr,
                           const char** lines, const char* title, int count);
void show_printer_not_ready();

// Rows 5 to 21, where a formula screen asks and answers.
void clear_work_area_rows();
// The column just past what was typed into a prompt's field at (row, col).
int end_of_typed_text(int row, int col);

// A prompt whose empty field (and, with on_zero, a typed 0) takes a default
// instead of recalling a register; the default's text stands in the field.
int prompt_with_default(int row, int col, int label_attr, int value_attr, double* value,
                        const char* label, const char* unit, double default_value,
                        const char* default_text, bool on_zero);

// The text of a result line (label, value, unit) at a digits setting.
std::string format_result(const char* label, double value, const char* unit, int digits);
// The most characters format_result can give for the number alone.
int widest_result_number(int digits);

}  // namespace solver
