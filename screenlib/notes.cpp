#include "screenlib/notes.h"

#include "pc/speaker.h"

namespace screenlib {

// Within one octave number C is the lowest note and A and B the highest.
//                                              A     B     C     D     E     F     G
const std::array<uint16_t, NOTE_COUNT> natural_note_divisors = {
    5400, 4810, 9080, 8090, 7200, 6800, 6050,  // octave 0
    2701, 2405, 4515, 4001, 3610, 3409, 3036,  // octave 1
    1354, 1206, 2285, 2030, 1805, 1705, 1520,  // octave 2
    1138,                                      // octave 3: C only
};

// B sharp gives the C of the same octave number (the lowest note of that
// octave), E sharp gives F, and the C sharp of octave 3 is its C: the tunes
// were written against these values.
const std::array<uint16_t, NOTE_COUNT> sharp_note_divisors = {
    5080, 9080, 8560, 7620, 6800, 6408, 5708,  // octave 0
    2550, 4515, 4276, 3810, 3409, 3208, 2860,  // octave 1
    1276, 2285, 2143, 1909, 1705, 1604, 1432,  // octave 2
    1138,                                      // octave 3: C sharp only
};

namespace {

constexpr int letters_per_octave = 7;
constexpr int letter_c = 3;
constexpr int top_octave = 3;

}  // namespace

int sound_note(int letter, int octave, int sharp) {
    if (octave < 0 || octave > top_octave) octave = 1;
    int number = letter - 64;
    if (number > 32) number -= 32;  // lower case
    if (number < 1 || number > letters_per_octave) return 1;
    int note = number + letters_per_octave * octave;
    if (octave == top_octave) {
        if (number != letter_c) return 1;
        note = NOTE_COUNT;
    }
    const auto& table = sharp != 0 ? sharp_note_divisors : natural_note_divisors;
    pc::speaker::tone_on_divisor(table[note - 1]);
    return 0;
}

void sound_off() { pc::speaker::tone_off(); }

}  // namespace screenlib
