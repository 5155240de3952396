#include <algorithm>
#include <string>

#include "pc/cp437.h"
#include "pc/printer.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "screenlib/text_file.h"
#include "solver/solver.h"
#include "veltrane/utility.h"

namespace veltrane {

using namespace pc::literals;
using namespace screenlib;

namespace {

const char* const saved_text = "Registers saved to 'veltrane.reg'."_cp437;
const char* const write_error_text = "Error opening Veltrane.reg."_cp437;
const char* const none_saved_text = "No registers currently saved."_cp437;
const char* const retrieved_text = "Registers retrieved sucessfully."_cp437;
const char* const list_format = "#%d  %4.2e"_cp437;

const char* const not_ready_text = "Printer not ready."_cp437;
const char* const top_of_form_text = "Set printer to top of form - and press any key."_cp437;
const char* const printing_text = "Printing in Progress...Please Wait"_cp437;
const char* const printout_title = "<====> REGISTERS <====> "_cp437;
const char* const printout_title_format = "\n %s";
const char* const printout_line_format = "\n #%d :%2.4e";
const char* const printout_end = "\n\n";

// The list of registers read back: a frame with an inside of 9 rows by 14
// columns, register n on row 5 + n.
constexpr int list_top = 5, list_left = 4, list_width = 14;

}  // namespace

void write_register_file() {
    // The message comes only once the whole file is in place.
    if (solver::write_register_dump(register_file_name, solver::register_bank))
        show_message(saved_text, box_colour, 0);
    else
        show_message(write_error_text, alert_colour, 0);
    clear_work_area(0);
}

void read_register_file() {
    std::string text;
    // A file that does not hold the whole bank is as good as none: the bank
    // keeps every value and nothing is listed.
    if (!read_text_file(register_file_name, &text) ||
        solver::parse_register_dump(text, solver::register_bank) != solver::REGISTER_COUNT) {
        show_message(none_saved_text, error_colour, 0);
        return;
    }
    draw_frame(list_top, list_left, box_colour, solver::REGISTER_COUNT, list_width,
               FRAME_DOUBLE_TOP, 0);
    for (int n = 1; n <= solver::REGISTER_COUNT; ++n) {
        std::string line = format(list_format, n, solver::register_bank[n - 1]);
        // A shorter value must cover all of a longer one listed before.
        line.resize(std::max(line.size(), size_t{list_width}), ' ');
        write_text(list_top + n, list_left + 1, box_colour, line.c_str());
    }
    show_message(retrieved_text, box_colour, 0);
}

std::string register_printout(const double bank[solver::REGISTER_COUNT]) {
    std::string bytes = format(printout_title_format, printout_title);
    for (int n = 1; n <= solver::REGISTER_COUNT; ++n)
        bytes += format(printout_line_format, n, bank[n - 1]);
    return bytes + printout_end;
}

void print_registers() {
    if (pc::printer::status() & pc::printer::STATUS_IO_ERROR) {
        show_message(not_ready_text, error_colour, 1);
        return;
    }
    show_message(top_of_form_text, text_colour, 1);
    clear_window(23, 14, 23, 78);
    write_text(23, 14, box_colour, printing_text);
    // The printer can go away between the question and the job.
    if (!pc::printer::print(register_printout(solver::register_bank)))
        show_message(not_ready_text, error_colour, 1);
}

}  // namespace veltrane
