#include "pc/printer.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

#include "pc/library.h"

namespace pc::printer {

namespace {

PrinterLog* recorder = nullptr;

// The few functions of the printing library the printer uses, looked up at
// the first status or print-out.
struct Cups {
    decltype(&cupsSetServer) SetServer = nullptr;
    decltype(&cupsGetNamedDest) GetNamedDest = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsGetOption) GetOption = nullptr;
    decltype(&cupsCreateJob) CreateJob = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsCancelJob2) CancelJob2 = nullptr;
    bool loaded = false;
};

// The library's functions, or nullptr when it cannot be loaded: the printer
// then reads as not ready, and the last words say why.
const Cups* cups() {
    static Cups c;
    static int generation = -1;
    library::Library& l = library::printing;
    if (generation != l.generation) {
        generation = l.generation;
        c.loaded = library::bind(l, c.SetServer, "cupsSetServer") &&
                   library::bind(l, c.GetNamedDest, "cupsGetNamedDest") &&
                   library::bind(l, c.FreeDests, "cupsFreeDests") &&
                   library::bind(l, c.GetOption, "cupsGetOption") &&
                   library::bind(l, c.CreateJob, "cupsCreateJob") &&
                   library::bind(l, c.StartDocument, "cupsStartDocument") &&
                   library::bind(l, c.WriteRequestData, "cupsWriteRequestData") &&
                   library::bind(l, c.FinishDocument, "cupsFinishDocument") &&
                   library::bind(l, c.CancelJob2, "cupsCancelJob2");
    }
    if (!c.loaded) library::report_missing(l, "the printer was never ready.");
    return c.loaded ? &c : nullptr;
}

// IPP printer-state 5: the queue is stopped.
constexpr const char* stopped_state = "5";
constexpr const char* job_title = "PRN";

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cups()->FreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

// The user's default destination on the server CUPS_SERVER names.  The
// library keeps the server it found first; forgetting it makes a changed
// environment count, as it does for every other program started later.
Dest default_destination() {
    const Cups* c = cups();
    if (!c) return nullptr;
    c->SetServer(nullptr);
    return Dest(c->GetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
}

bool ready(const cups_dest_t& dest) {
    const Cups& c = *cups();
    const char* state = c.GetOption("printer-state", dest.num_options, dest.options);
    const char* accepting =
        c.GetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    if (state && std::strcmp(state, stopped_state) == 0) return false;
    if (accepting && std::strcmp(accepting, "false") == 0) return false;
    return true;
}

bool send_raw(const char* name, const std::string& bytes) {
    const Cups& c = *cups();
    int job = c.CreateJob(CUPS_HTTP_DEFAULT, name, job_title, 0, nullptr);
    if (job <= 0) return false;
    bool ok = c.StartDocument(CUPS_HTTP_DEFAULT, name, job, job_title, CUPS_FORMAT_RAW, 1) ==
              HTTP_STATUS_CONTINUE;
    if (ok && !bytes.empty())
        ok = c.WriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) ==
             HTTP_STATUS_CONTINUE;
    // The document is closed in any case, so the connection is left usable.
    ok = c.FinishDocument(CUPS_HTTP_DEFAULT, name) < IPP_STATUS_REDIRECTION_OTHER_SITE && ok;
    // Half a print-out is worse than none.
    if (!ok) c.CancelJob2(CUPS_HTTP_DEFAULT, name, job, 0);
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
