/*
 * Steps through a table of tones, holding each for its own delay, and ends with the sound off.
 */
#include "pc/speaker.h"
#include "screenlib/notes.h"
#include "tabulon/tabulon.h"

namespace tabulon {

void play_tones(const Tone* tones, int count, int repeat) {
    for (int r = 0; r < repeat; ++r) {
        for (int i = 0; i < count; ++i) {
            const Tone& t = tones[i];
            // A zero letter is a rest, which still takes its loops.
            if (t.letter == 0)
                screenlib::sound_off();
            else
                screenlib::sound_note(t.letter, t.octave, t.sharp);
            pc::delay_loops(t.loops);
        }
    }
    // Reached even when count or repeat is zero or negative.
    screenlib::sound_off();
}

}  // namespace tabulon
