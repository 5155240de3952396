/*
 * Checks which timer divisor a note's letter, octave and sharp flag lead to, and how notes follow
 * each other in time. The speaker writes to a log instead of making sound; a note is entered when
 * it starts and gets its duration when the next note or sound_off ends it. Delays move the
 * recorded time on, so a test reads durations only after the sound is off.
 */
#include "screenlib/notes.h"

#include <gtest/gtest.h>

#include "pc/speaker.h"

namespace {

class NotesTest : public ::testing::Test {
protected:
    void SetUp() override { pc::speaker::set_recorder(&log); }
    // The speaker holds a pointer to log, a member that dies with the fixture. The tone is ended
    // while the log is still connected, and the pointer is taken back afterwards.
    void TearDown() override {
        pc::speaker::tone_off();
        pc::speaker::set_recorder(nullptr);
    }
    pc::speaker::SpeakerLog log;
};

// The letter is an int so that the table can also hold 0 and the characters on either side of the
// valid range, '@' before 'A' and 'H' after 'G'.
struct NoteCase {
    int letter, octave, sharp;
    int divisor;  // 0: not in the tables, result 1
};

TEST_F(NotesTest, DivisorOfEveryNote) {
    // Octaves 4, 5 and -1 fall back to octave 1: C in octave 5 gives 4515, as in octave 1. Octave
    // 3 is a real one but has C alone, so D, A and G there are refused instead of falling back.
    const NoteCase cases[] = {
        // Octave 0: C is the lowest, A and B the highest.
        {'A', 0, 0, 5400},
        {'B', 0, 0, 4810},
        {'C', 0, 0, 9080},
        {'D', 0, 0, 8090},
        {'E', 0, 0, 7200},
        {'F', 0, 0, 6800},
        {'G', 0, 0, 6050},
        {'A', 1, 0, 2701},
        {'B', 1, 0, 2405},
        {'C', 1, 0, 4515},
        {'D', 1, 0, 4001},
        {'E', 1, 0, 3610},
        {'F', 1, 0, 3409},
        {'G', 1, 0, 3036},
        {'A', 2, 0, 1354},
        {'B', 2, 0, 1206},
        {'C', 2, 0, 2285},
        {'D', 2, 0, 2030},
        {'E', 2, 0, 1805},
        {'F', 2, 0, 1705},
        {'G', 2, 0, 1520},
        {'C', 3, 0, 1138},
        {'A', 0, 1, 5080},
        {'C', 0, 1, 8560},
        {'D', 0, 1, 7620},
        {'F', 0, 1, 6408},
        {'G', 0, 1, 5708},
        {'A', 1, 1, 2550},
        {'C', 1, 1, 4276},
        {'D', 1, 1, 3810},
        {'F', 1, 1, 3208},
        {'G', 1, 1, 2860},
        {'A', 2, 1, 1276},
        {'C', 2, 1, 2143},
        {'D', 2, 1, 1909},
        {'F', 2, 1, 1604},
        {'G', 2, 1, 1432},
        // E sharp is F; B sharp is the C of the same octave number, the
        // lowest note of that octave; C sharp of octave 3 is its C.
        {'E', 0, 1, 6800},
        {'E', 2, 1, 1705},
        {'B', 0, 1, 9080},
        {'B', 1, 1, 4515},
        {'B', 2, 1, 2285},
        {'C', 3, 1, 1138},
        // Lower case, any sharp flag, octaves outside 0-3.
        {'c', 1, 0, 4515},
        {'g', 0, 0, 6050},
        {'a', 2, 5, 1276},
        {'C', 5, 0, 4515},
        {'C', -1, 0, 4515},
        {'A', 4, 0, 2701},
        // Outside the tables.
        {'D', 3, 0, 0},
        {'A', 3, 0, 0},
        {'G', 3, 1, 0},
        {'H', 1, 0, 0},
        {'@', 1, 0, 0},
        {'h', 1, 0, 0},
        {' ', 1, 0, 0},
        {0, 1, 0, 0},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << char(c.letter) << c.octave << " sharp " << c.sharp);
        // The check below expects exactly one entry, so the notes of earlier cases must go first.
        log.notes.clear();
        int result = screenlib::sound_note(c.letter, c.octave, c.sharp);
        if (c.divisor == 0) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(log.notes.empty());  // the speaker is not touched
            continue;
        }
        EXPECT_EQ(result, 0);
        ASSERT_EQ(log.notes.size(), 1u);
        EXPECT_EQ(log.notes[0].divisor, c.divisor);
        // The divisor splits a clock of 1193180 Hz: A in octave 1 has 2701, which gives about
        // 441.8 Hz.
        EXPECT_DOUBLE_EQ(log.notes[0].frequency_hz, 1193180.0 / c.divisor);
    }
}

TEST_F(NotesTest, AChimeAsTheCallersPlayIt) {
    // B/2 for 32000 loops, C/3 for 32000, speaker off: 160 ms each.
    screenlib::sound_note('B', 2, 0);
    // One loop counts as 5 microseconds, so 32000 loops make 160000. The second note starts at
    // that time and thereby ends the first, with no gap.
    pc::delay_loops(32000);
    screenlib::sound_note('C', 3, 0);
    pc::delay_loops(32000);
    screenlib::sound_off();
    ASSERT_EQ(log.notes.size(), 2u);
    EXPECT_EQ(log.notes[0].divisor, 1206);
    EXPECT_EQ(log.notes[0].start_us, 0);
    EXPECT_EQ(log.notes[0].duration_us, 160000);
    EXPECT_EQ(log.notes[1].divisor, 1138);
    EXPECT_EQ(log.notes[1].start_us, 160000);
    EXPECT_EQ(log.notes[1].duration_us, 160000);
    EXPECT_FALSE(pc::speaker::sounding());
}

TEST_F(NotesTest, ANoteOutsideTheTablesLeavesTheLastOneSounding) {
    screenlib::sound_note('E', 1, 0);
    pc::delay_loops(2000);
    // The refused note must not cut off the E, which sounds through both delays: 2 * 2000 loops of
    // 5 microseconds are 20000.
    EXPECT_EQ(screenlib::sound_note('H', 1, 0), 1);
    pc::delay_loops(2000);
    screenlib::sound_off();
    ASSERT_EQ(log.notes.size(), 1u);
    EXPECT_EQ(log.notes[0].duration_us, 20000);
}

}  // namespace
