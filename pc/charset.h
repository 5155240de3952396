// Code page 437 where the user's character set is not UTF-8 (LANG=C, a
// Latin-1 locale...): each character in the locale's own encoding where it
// has one, else a fixed stand-in.  The terminal host draws boxes, blocks and
// shades through the terminal's line-drawing set instead, where it has one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pc {

struct Cp437StandIn {
    // Printable ASCII shown where nothing better can be.
    char ascii;
    // The VT100 line-drawing character of a box, block or shade character
    // (as terminfo's acsc names it), 0 for the others.
    char line_drawing;
};
extern const std::array<Cp437StandIn, 256> cp437_stand_in;

// Whether a character set name (nl_langinfo(CODESET)) is UTF-8.
bool codeset_is_utf8(std::string_view codeset);
// The character set of the locale's LC_CTYPE.
std::string locale_codeset();

// The bytes of every CP437 code in a character set: its own encoding of the
// character, or the ASCII stand-in where it has none.
std::array<std::string, 256> cp437_in_codeset(const std::string& codeset);

// CP437 text as the user's terminal shows it: in the locale's character set
// (UTF-8 mostly).  CR, LF and TAB stay as they are; other control codes
// become their glyphs.
std::string cp437_to_locale(const std::string& text);

}  // namespace pc
