/*
 * Plays a prepared script of input to a program that runs without a real screen or keyboard, and
 * lets the caller inspect the result. The builder calls queue events and return the host, so they
 * can be chained. Nothing queued takes effect until the program waits for input: each wait first
 * stores any screens marked at the front of the queue, then delivers one event. Child programs are
 * not started here; their results come from a table.
 */
#include "pc/hosts/headless.h"

namespace pc::headless {

void HeadlessHost::wait_for_input(int timeout_ms) {
    ++waits_;
    // Marks use up no wait: they capture page 0 as the program left it after the previous event,
    // and the next event follows in the same call.
    while (!script_.empty() && script_.front().kind == Event::MARK) {
        marks_[script_.front().name] = MarkedScreen{machine().pages[0], machine().cursor_shown};
        script_.pop_front();
        --marks_waiting_;
    }
    if (script_.empty()) {
        // A look for a key may find nothing; a program that keeps on waiting
        // with nothing left to come would never end.
        if (timeout_ms < 0 || ++empty_polls_ > MAX_EMPTY_POLLS) throw ScriptExhausted();
        // An endless wait throws at once; a timed one returns empty-handed until MAX_EMPTY_POLLS
        // in a row have been used up.
        return;
    }
    empty_polls_ = 0;
    Event e = std::move(script_.front());
    script_.pop_front();
    switch (e.kind) {
    case Event::KEYS:
        for (uint8_t b : e.bytes) keyboard::push(b);
        break;
    case Event::CLICK:
        if (e.button == BOTH) {
            mouse::add_press(0);
            mouse::add_press(1);
        } else {
            mouse::add_press(e.button);
        }
        break;
    case Event::MOTION: mouse::add_motion(e.dx, e.dy); break;
    case Event::CLOCK: time_ = e.time; break;
    case Event::IDLE:
    // The loop above has already taken any mark at the front, so none arrives here.
    case Event::MARK: break;
    }
}

// The name is recorded whatever the outcome. A program with no listed outcome counts as run, and
// only then is the child hook called.
ProcessResult HeadlessHost::run_child(const std::vector<std::string>& argv) {
    if (argv.empty()) return PROCESS_NOT_FOUND;
    started.push_back(argv[0]);
    auto it = outcomes_.find(argv[0]);
    ProcessResult result = it == outcomes_.end() ? PROCESS_RAN : it->second;
    if (result == PROCESS_RAN && child) child(argv);
    return result;
}

// Queues one event per character, so "ab" takes two waits.
HeadlessHost& HeadlessHost::keys(const std::string& text) {
    for (char c : text) key(static_cast<uint8_t>(c));
    return *this;
}

HeadlessHost& HeadlessHost::key(uint8_t code) {
    Event e;
    e.kind = Event::KEYS;
    e.bytes = {code};
    script_.push_back(std::move(e));
    return *this;
}

HeadlessHost& HeadlessHost::extended(uint8_t scan) {
    Event e;
    e.kind = Event::KEYS;
    // Both bytes share one event, so a single wait delivers the zero prefix and its scan code
    // together.
    e.bytes = {0, scan};
    script_.push_back(std::move(e));
    return *this;
}

HeadlessHost& HeadlessHost::click(int button) {
    Event e;
    e.kind = Event::CLICK;
    e.button = button;
    script_.push_back(std::move(e));
    return *this;
}

HeadlessHost& HeadlessHost::both_buttons() {
    // Both presses land in one wait, so one poll sees them together.
    Event e;
    e.kind = Event::CLICK;
    e.button = BOTH;
    script_.push_back(std::move(e));
    return *this;
}

HeadlessHost& HeadlessHost::move(int dx, int dy) {
    Event e;
    e.kind = Event::MOTION;
    e.dx = dx;
    e.dy = dy;
    script_.push_back(std::move(e));
    return *this;
}

HeadlessHost& HeadlessHost::clock(int hour, int minute, int second) {
    Event e;
    e.kind = Event::CLOCK;
    e.time = TimeOfDay{hour, minute, second, 0};
    script_.push_back(std::move(e));
    return *this;
}

HeadlessHost& HeadlessHost::idle(int passes) {
    for (int i = 0; i < passes; ++i) script_.push_back(Event{});
    return *this;
}

HeadlessHost& HeadlessHost::mark(const std::string& name) {
    // A name must be new among both the screens taken and the marks still queued, so a stored
    // screen is never overwritten.
    if (marks_.count(name)) throw std::logic_error("headless host: mark used twice: " + name);
    for (const Event& e : script_)
        if (e.kind == Event::MARK && e.name == name)
            throw std::logic_error("headless host: mark used twice: " + name);
    Event e;
    e.kind = Event::MARK;
    e.name = name;
    script_.push_back(std::move(e));
    ++marks_waiting_;
    return *this;
}

const MarkedScreen& HeadlessHost::at_mark(const std::string& name) const {
    auto it = marks_.find(name);
    if (it == marks_.end()) throw std::out_of_range("headless host: mark not reached: " + name);
    return it->second;
}

std::string row_text(int row, int page) { return text_at(row, 0, COLS, page); }

// Clipped at the right edge: from column COLS - 2 a length of 5 gives two characters. Trailing
// blanks are kept.
std::string text_at(int row, int col, int len, int page) {
    std::string s;
    const Page& p = machine().pages[page];
    for (int c = col; c < col + len && c < COLS; ++c) s += static_cast<char>(p.at(row, c).ch);
    return s;
}

uint8_t attr_at(int row, int col, int page) { return machine().pages[page].at(row, col).attr; }
uint8_t char_at(int row, int col, int page) { return machine().pages[page].at(row, col).ch; }

}  // namespace pc::headless
