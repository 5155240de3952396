// Colour in the terminal.  Contract: the PC's 16 colours (gfx::sixteen_colours,
// BIOS order) are shown in the depth the terminal has, chosen once from
// terminfo and $COLORTERM; every SGR sequence the host sends is made here.
// Pure functions: testable without a terminal.
#pragma once

#include <string>

#include "pc/graphics.h"

namespace pc::terminal {

using gfx::Rgb;

enum class ColourDepth { MONO, ANSI8, ANSI16, INDEXED256, TRUECOLOUR };

// BIOS colour 1 is blue where ANSI colour 1 is red: bits 0 and 2 trade places.
constexpr int ansi_of_bios(int colour) {
    return (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
}

// Colour value of an xterm 256-colour index.
Rgb xterm_256_rgb(int index);
// The 256-colour index nearest a PC colour, from the cube and the grey ramp
// only: indexes 0-15 follow the user's theme, so their values are unknown.
int nearest_256(int pc_colour);

// The depth to draw in, from terminfo's colour count, its RGB/Tc flags and
// $COLORTERM (which true-colour terminals set when terminfo can't say).
ColourDepth choose_depth(int terminfo_colours, bool terminfo_rgb, const char* colorterm);

// SGR parameters (no CSI, no 'm') selecting a PC colour, e.g. "38;2;170;0;0".
std::string colour_parameters(int pc_colour, bool background, ColourDepth depth);

// SGR sequence that changes the terminal from attribute `from` (-1: unknown)
// to attribute `to` (fg bits 0-3, bg bits 4-6, blink bit 7).
std::string attribute_change(int from, int to, ColourDepth depth);

}  // namespace pc::terminal
