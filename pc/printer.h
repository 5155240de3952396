// The printer: the status of the first parallel port and the bytes of a
// print-out.  Here the printer is the default destination of the printing
// system; a print-out is one raw job, its bytes exactly as the program wrote
// them.
#pragma once

#include <string>
#include <vector>

namespace pc::printer {

// Status bits as the BIOS printer service reports them.  The programs look
// at IO_ERROR only.
constexpr int STATUS_NOT_BUSY = 0x80;
constexpr int STATUS_SELECTED = 0x10;
constexpr int STATUS_IO_ERROR = 0x08;
constexpr int STATUS_READY = STATUS_NOT_BUSY | STATUS_SELECTED;

// READY when there is a default destination that is not stopped and accepts
// jobs; IO_ERROR otherwise (no destination, no printing system, stopped or
// rejecting jobs).
int status();

// Sends bytes as one raw job to the default destination; false when the job
// could not be handed over whole.
bool print(const std::string& bytes);

// For tests: while a log is set, status() reports its status and print()
// appends to its jobs; nothing reaches the printing system.
struct PrinterLog {
    int status = STATUS_READY;
    bool accept = true;  // false: print() fails and records nothing
    std::vector<std::string> jobs;
};
void set_recorder(PrinterLog* log);

}  // namespace pc::printer
