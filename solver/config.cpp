/*
 * Loads the monitor type and six screen colours from a small text file, and rebuilds that file
 * from built-in defaults when its contents cannot be used. The first read always yields a
 * configuration or ends the program, while the later reread only reports failure and changes
 * nothing. Both go through the same parsing, acceptance test and colour masking. Mouse detection
 * stands apart and sets the library's mouse flag.
 */
#include <cstdio>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"
#include "solver/solver.h"

namespace solver {

using namespace pc::literals;

namespace {

const char* const config_name = "kestrel.cfg";
const char* const config_format = "%d %d %d %d %d %d %d \n";
const char* const cannot_open_text = "Can't open Kestrel.cfg ?"_cp437;
const char* const cannot_delete_text = "Error when trying to delete old Kestrel.cfg"_cp437;

constexpr int config_fields = 7;
constexpr int no_configuration = -1;
constexpr int colour_text_mode = 3;
constexpr int driver_answer = 0xFFFF;

[[noreturn]] void config_failure(const char* text, int code) {
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    screenlib::write_text(1, 1, 7, text);
    // The terminal is given back before the program ends; the reason must outlast it.
    pc::add_last_words(std::string(text) + "\n");
    pc::exit_program(code);
}

// The seven fields of a usable file: all seven, and a monitor type.
bool usable(const int fields[config_fields], int read) {
    // The count is tested first because fields[0] may be unset after a short read.
    return read == config_fields && fields[0] != no_configuration;
}

// The fields kestrel.cfg holds and how many were read; -1 when it cannot be read.
int read_config_fields(int fields[config_fields]) {
    std::string content;
    // -1 keeps an unreadable file apart from one that holds no numbers, which gives a count below
    // seven.
    if (!screenlib::read_text_file(config_name, &content)) return -1;
    return screenlib::scan_ints(content, fields, config_fields);
}

void take_colours(const int fields[config_fields], int* const colours[6]) {
    // The colours are attribute bytes; nothing larger may reach the screen routines.
    for (int i = 0; i < 6; ++i) *colours[i] = fields[i + 1] & 0xFF;
}

}  // namespace

int read_config(int* text, int* highlight, int* box, int* error, int* alert, int* section) {
    int* const colours[] = {text, highlight, box, error, alert, section};
    int fields[config_fields];
    int read = read_config_fields(fields);
    if (usable(fields, read)) {
        take_colours(fields, colours);
        return fields[0];
    }
    // Only a file that was read but came up short is removed. With no readable file there is
    // nothing to delete, and one with all seven fields but monitor type -1 is left for the write
    // below.
    if (read >= 0 && read < config_fields && std::remove(config_name) != 0)
        config_failure(cannot_delete_text, 1);
    // Setting the mode doubles as the test for colour: its result picks the scheme.
    const ColourScheme& scheme =
        pc::gfx::set_video_mode(colour_text_mode) ? colour_defaults : monochrome_defaults;
    const int values[] = {scheme.text,  scheme.highlight, scheme.box,
                          scheme.error, scheme.alert,     scheme.section};
    for (int i = 0; i < 6; ++i) *colours[i] = values[i];
    // The order must match the reader's: monitor type first, then the colours in the order of the
    // colours array.
    std::string line =
        screenlib::format(config_format, scheme.monitor_type, scheme.text, scheme.highlight,
                          scheme.box, scheme.error, scheme.alert, scheme.section);
    if (!screenlib::write_text_file(config_name, line)) config_failure(cannot_open_text, 0);
    return scheme.monitor_type;
}

bool reread_config(int* monitor, int* text, int* highlight, int* box, int* error, int* alert,
                   int* section) {
    int* const colours[] = {text, highlight, box, error, alert, section};
    int fields[config_fields];
    // Returning before any assignment leaves the caller's current settings whole.
    if (!usable(fields, read_config_fields(fields))) return false;
    *monitor = fields[0];
    take_colours(fields, colours);
    return true;
}

void detect_mouse() {
    // Without a mouse vector the driver is not called and mouse_present keeps its earlier value.
    if (!pc::mouse::vector_present()) return;
    screenlib::mouse_present = pc::mouse::reset() == driver_answer ? 1 : 0;
}

}  // namespace solver
