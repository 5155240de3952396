// A host without a screen, for tests: input comes from a script, the clock is
// set by the test, and a program that waits with nothing left in the script
// gets ScriptExhausted (at once when it blocks, after a run of empty polls
// when it polls), so a test can never hang.  A mark in the script keeps the
// screen as it stands when the program reaches it, under a name, so a test
// looks at a moment by what it is rather than by counting events.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace pc::headless {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("headless host: the input script ran out") {}
};

constexpr int BOTH = 2;

struct Event {
    enum Kind { KEYS, CLICK, MOTION, CLOCK, IDLE, MARK } kind = IDLE;
    std::vector<uint8_t> bytes;  // KEYS: put into the queue at once
    int button = 0;              // CLICK: 0 left, 1 right, BOTH
    int dx = 0, dy = 0;          // MOTION (mickeys)
    TimeOfDay time;              // CLOCK
    std::string name;            // MARK
};

// The text page 0 and the cursor's display as they stood at a mark.
struct MarkedScreen {
    Page page;
    bool cursor_shown = true;
};

class HeadlessHost : public Host {
public:
    void wait_for_input(int timeout_ms) override;
    Date date() override { return date_; }
    TimeOfDay time_of_day() override { return time_; }
    bool can_show_colour() override { return colour_; }
    bool has_mouse() override { return mouse_; }
    long long free_memory_bytes() override { return free_memory_; }
    std::string current_directory() override { return directory_; }
    // Starts nothing: records the start, lets the test's stand-in for the
    // child act, and reports the outcome set for the name.
    ProcessResult run_child(const std::vector<std::string>& argv) override;

    // Script building.  Each event is delivered by one wait.
    HeadlessHost& keys(const std::string& text);  // plain characters
    HeadlessHost& key(uint8_t code);              // one plain byte
    HeadlessHost& extended(uint8_t scan);         // 0 then scan, one event
    HeadlessHost& click(int button);              // 0 left, 1 right
    HeadlessHost& both_buttons();                 // left and right in one wait
    HeadlessHost& move(int dx, int dy);
    HeadlessHost& clock(int hour, int minute, int second = 0);
    HeadlessHost& idle(int passes = 1);
    // Takes no wait: the screen is kept when the program next waits for an
    // event and the script has reached the mark.  A name is used once.
    HeadlessHost& mark(const std::string& name);

    // The screen at a mark; std::out_of_range names a mark never reached.
    const MarkedScreen& at_mark(const std::string& name) const;
    bool reached(const std::string& name) const { return marks_.count(name) > 0; }
    // Lets a test that runs one script a case use its names again.
    void forget_marks() { marks_.clear(); }

    void set_date(Date d) { date_ = d; }
    void set_time(TimeOfDay t) { time_ = t; }
    void set_colour(bool on) { colour_ = on; }
    void set_mouse(bool on) { mouse_ = on; }
    void set_free_memory(long long bytes) { free_memory_ = bytes; }
    void set_directory(std::string dir) { directory_ = std::move(dir); }

    // What starting `name` gives; PROCESS_RAN unless set.
    void set_outcome(const std::string& name, ProcessResult result) { outcomes_[name] = result; }
    // Every program asked for, by the name or path it was started with.
    std::vector<std::string> started;
    // Runs in place of a child that starts (argv as the child would get it).
    std::function<void(const std::vector<std::string>& argv)> child;

    // The events not yet delivered (marks not counted).
    size_t pending() const { return script_.size() - marks_waiting_; }
    int waits() const { return waits_; }

private:
    std::deque<Event> script_;
    Date date_{1992, 3, 7, 6};
    TimeOfDay time_{10, 30, 0, 0};
    bool colour_ = true;
    bool mouse_ = false;
    long long free_memory_ = 1 << 20;
    std::string directory_ = "/home/student";
    std::map<std::string, ProcessResult> outcomes_;
    std::map<std::string, MarkedScreen> marks_;
    size_t marks_waiting_ = 0;
    int waits_ = 0;
    int empty_polls_ = 0;
    static constexpr int MAX_EMPTY_POLLS = 2000;
};

// Helpers for tests that look at the screen.
std::string row_text(int row, int page = 0);  // 80 characters, CP437 bytes
std::string text_at(int row, int col, int len, int page = 0);
uint8_t attr_at(int row, int col, int page = 0);
uint8_t char_at(int row, int col, int page = 0);

}  // namespace pc::headless
