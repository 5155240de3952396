#include "pc/printer.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

namespace pc::printer {

namespace {

PrinterLog* recorder = nullptr;

// IPP printer-state 5: the queue is stopped.
constexpr const char* stopped_state = "5";
constexpr const char* job_title = "PRN";

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

// The user's default destination on the server CUPS_SERVER names.  The
// library keeps the server it found first; forgetting it makes a changed
// environment count, as it does for every other program started later.
Dest default_destination() {
    cupsSetServer(nullptr);
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
}

bool ready(const cups_dest_t& dest) {
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    if (state && std::strcmp(state, stopped_state) == 0) return false;
    if (accepting && std::strcmp(accepting, "false") == 0) return false;
    return true;
}

bool send_raw(const char* name, const std::string& bytes) {
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name, job_title, 0, nullptr);
    if (job <= 0) return false;
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, name, job, job_title, CUPS_FORMAT_RAW, 1) ==
              HTTP_STATUS_CONTINUE;
    if (ok && !bytes.empty())
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) ==
             HTTP_STATUS_CONTINUE;
    // The document is closed in any case, so the connection is left usable.
    ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, name) < IPP_STATUS_REDIRECTION_OTHER_SITE && ok;
    // Half a print-out is worse than none.
    if (!ok) cupsCancelJob2(CUPS_HTTP_DEFAULT, name, job, 0);
    return ok;
}

}  // namespace

void set_recorder(PrinterLog* log) { recorder = log; }

int status() {
    if (recorder) return recorder->status;
    Dest dest = default_destination();
    return dest && ready(*dest) ? STATUS_READY : STATUS_IO_ERROR;
}

bool print(const std::string& bytes) {
    if (recorder) {
        if (!recorder->accept) return false;
        recorder->jobs.push_back(bytes);
        return true;
    }
    Dest dest = default_destination();
    return dest && ready(*dest) && send_raw(dest->name, bytes);
}

}  // namespace pc::printer
