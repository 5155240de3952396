// The PC speaker and the busy-wait delays that time its notes.  A note is a
// square wave through the sound card when one answers and silence when none
// does; a delay given as a loop count becomes real time, slept, never spun.
#pragma once

#include <vector>

namespace pc {

namespace speaker {

// Input clock of the programmable interval timer: channel 2 divides it.
constexpr double TIMER_CLOCK_HZ = 1193180.0;

// Frequency of a channel-2 divisor (the timer counts 0 as 65536).
constexpr double divisor_frequency(int divisor) {
    int d = divisor & 0xFFFF;
    return TIMER_CLOCK_HZ / (d == 0 ? 65536 : d);
}

// Starts the speaker at the frequency of a timer divisor, or at a frequency
// in hertz (0 or less silences it).  The note sounds until tone_off or the
// next note.
void tone_on_divisor(int divisor);
void tone_on(double frequency_hz);
void tone_off();
bool sounding();

// For tests: notes and delays are recorded instead of played and slept.
struct Note {
    int divisor = 0;  // 0 when the note was given in hertz
    double frequency_hz = 0;
    long long start_us = 0;      // recorded time at which it started
    long long duration_us = -1;  // how long it sounded; -1 while it sounds
};
struct SpeakerLog {
    std::vector<Note> notes;
    long long delayed_us = 0;  // the recorded clock: the sum of all delays
};
// With a log set nothing plays and no real time passes; nullptr plays again.
void set_recorder(SpeakerLog* log);

}  // namespace speaker

// The programs time tunes, chimes and drawing with empty loops of fixed
// counts.  One loop is taken as 5 microseconds, an empty counting loop on a
// PC of the programs' day: a chime note of 32000 loops lasts 160 ms, the
// slowest figure speed (500000 loops a line) 2.5 s.
constexpr long long LOOPS_PER_MS = 200;
constexpr long long loops_to_us(long long count) { return count * 1000 / LOOPS_PER_MS; }

// Waits count loops in real time.  The visible page is shown first, so what
// was drawn before a tune is seen while it plays.
void delay_loops(long long count);

}  // namespace pc
