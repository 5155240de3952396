// Notes on the PC speaker: a letter, an octave and a sharp flag give a timer
// divisor from two tables.  The caller times each note with pc::delay_loops.
#pragma once

#include <array>
#include <cstdint>

namespace screenlib {

// Note number = letter number (A 1 ... G 7) + 7 x octave, 1 to 22; octave 3
// has only its C, which takes number 22.  Entry note - 1 holds the divisor.
constexpr int NOTE_COUNT = 22;
extern const std::array<uint16_t, NOTE_COUNT> natural_note_divisors;
extern const std::array<uint16_t, NOTE_COUNT> sharp_note_divisors;

// Starts the speaker on the note and returns 0; returns 1, the speaker
// untouched, for a note outside the tables.  An octave outside 0-3 plays
// octave 1; letters count in either case.
int sound_note(int letter, int octave, int sharp);
void sound_off();

}  // namespace screenlib
