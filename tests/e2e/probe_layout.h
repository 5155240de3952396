// Where pc_probe puts things on its 80 x 25 page, shared by the probe, the
// end-to-end tests and the bench.
#pragma once

namespace probe {

// Every CP437 code, 32 to a row: code g at (GLYPH_ROW + g / 32, GLYPH_COL + g % 32),
// grey on black.
constexpr int GLYPH_ROW = 0, GLYPH_COL = 0;
// Every attribute byte a on a '#': at (ATTR_ROW + (a >> 4), ATTR_COL + (a & 15)).
constexpr int ATTR_ROW = 8, ATTR_COL = 64;
// "keys <count>:" and the last KEYS_SHOWN bytes read, in decimal.
constexpr int KEYS_ROW = 10;
constexpr int KEYS_SHOWN = 12;
// "mouse on L=<n> R=<n> dx=<n> dy=<n>", totals since the start ("mouse off"
// when no driver answers).
constexpr int MOUSE_ROW = 12;
// PROBE_MODE=toggle: each key flips this one cell between '0' and '1'.
constexpr int TOGGLE_ROW = 14, TOGGLE_COL = 10;
// "paused" once key 'p' has stopped the probe outside the host's waits.
constexpr int STATUS_ROW = 16;
// The machine's cursor; key 'h' hides or shows it.
constexpr int CURSOR_ROW = 20, CURSOR_COL = 5;
// Drawn last of all, bottom right: when it shows, the whole first frame is there.
constexpr int READY_ROW = 24, READY_COL = 69;  // ends in the last column
constexpr const char* READY = "probe ready";

// PROBE_MODE=graphics: the page above, then mode 16 with lines of every colour,
// a band of red and these texts written by the text routines (READY too, in
// its place); key t goes back to the text mode, g to the picture again.
constexpr int GRAPHICS_TEXT_ROW = 6, GRAPHICS_TEXT_COL = 20;
constexpr const char* GRAPHICS_TEXT = "text in mode 16";
// Cells of the red band, in the text grid of mode 16.
constexpr int BAND_TOP = 14, BAND_BOTTOM = 17;
// Light lines of mode 16 are drawn from this row down; above is for text.
constexpr int LINES_ROW = 8;
constexpr const char* LAST_WORDS = "Last words of the probe";

// PROBE_MODE=diff: every cell of the page holds diff_cell(row, col, frame),
// from frame 0 on, and each key draws the next frame.  A frame changes the
// letter of every DIFF_STEP-th column only; the cells between keep theirs,
// in colours that stand to the changed cells' by row: the same (row % 4 ==
// 0), reverse video (1), bright (2), or half the same and half bright on
// blue and blinking (3).
struct DiffCell {
    unsigned char ch;
    int attr;
};
constexpr int DIFF_STEP = 5;
constexpr DiffCell diff_cell(int row, int col, int frame) {
    constexpr int changed_attr = 0x07;
    int gap = col % DIFF_STEP;
    if (gap == 0)
        return {static_cast<unsigned char>('A' + (row + col / DIFF_STEP + frame) % 26),
                changed_attr};
    auto ch = static_cast<unsigned char>('a' + (row * 3 + col) % 26);
    switch (row % 4) {
    case 0: return {ch, changed_attr};
    case 1: return {ch, 0x70};
    case 2: return {ch, 0x0F};
    default: return {ch, gap <= 2 ? changed_attr : 0x9E};
    }
}

}  // namespace probe
