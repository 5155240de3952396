// The one place that asks terminfo about the terminal.  <term.h> defines
// macros by the hundred (clear_screen among them), so it has a file of its
// own and comes after every other header.
#include <cstdlib>
#include <cstring>

#include "pc/hosts/terminal.h"

// clang-format off
#include <term.h>
// clang-format on

namespace pc::terminal {

namespace {

// A string capability without its padding ("$<5>"): we never need delays.
bool string_capability(const char* name, std::string* value) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') return false;
    std::string v;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        v += *p;
    }
    *value = v;
    return true;
}

bool flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

TerminalTraits query_terminfo(int fd) {
    TerminalTraits t;
    const char* term = std::getenv("TERM");
    bool xterm_like = term && std::strstr(term, "xterm");
    int err = 0;
    if (term && std::strcmp(term, "dumb") == 0) {
        t.cursor_addressing = false;
        return t;
    }
    if (term == nullptr || setupterm(term, fd, &err) != 0) {
        t.colours = xterm_like ? 8 : 0;
        t.mouse = xterm_like;
        return t;
    }
    std::string cup, sgr0;
    t.cursor_addressing = string_capability("cup", &cup);
    // The frame writer moves the cursor and sets attributes as ANSI
    // terminals do; a terminal that does either otherwise would show its
    // sequences as garbage.
    if (t.cursor_addressing) {
        // Row 4, column 9 from 0 is ANSI's CSI 5 ; 10 H.
        const char* moved = tiparm(cup.c_str(), 4, 9);
        t.ansi = moved && std::strcmp(moved, "\033[5;10H") == 0;
    }
    if (string_capability("sgr0", &sgr0))
        t.ansi = t.ansi && sgr0.find("\033[") != std::string::npos;
    t.xterm_kind = flag("XT");
    t.colours = tigetnum("colors");
    t.rgb = flag("RGB") || flag("Tc");
    std::string mouse_key;
    t.mouse = string_capability("kmous", &mouse_key) || xterm_like;
    string_capability("smcup", &t.enter_screen);
    string_capability("rmcup", &t.leave_screen);
    string_capability("acsc", &t.acsc);
    string_capability("smacs", &t.enter_acs);
    string_capability("rmacs", &t.exit_acs);
    string_capability("enacs", &t.enable_acs);
    string_capability("civis", &t.hide_cursor);
    string_capability("cnorm", &t.show_cursor);
    del_curterm(cur_term);
    return t;
}

}  // namespace pc::terminal
