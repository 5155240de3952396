#include "pc/speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using pc::speaker::Note;
using pc::speaker::SpeakerLog;

class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override { pc::speaker::set_recorder(&log); }
    void TearDown() override {
        pc::speaker::tone_off();
        pc::speaker::set_recorder(nullptr);
    }
    SpeakerLog log;
};

TEST(SpeakerFrequency, IsTheTimerClockOverTheDivisor) {
    struct Case {
        int divisor;
        double hz;
    };
    const Case cases[] = {
        {0x10000 + 13532, 88.1746970},  // only 16 bits reach the timer
        {4515, 264.2702104},
        {1138, 1048.4885764},
        {1, 1193180.0},
        {0, 18.2064819},  // the timer counts 0 as 65536
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pc::speaker::divisor_frequency(c.divisor), c.hz, 1e-6) << c.divisor;
}

TEST_F(SpeakerTest, RecordsNotesWithTheirDurations) {
    pc::speaker::tone_on_divisor(4515);
    pc::delay_loops(18000);
    pc::speaker::tone_on_divisor(1276);  // the next note ends the last
    pc::delay_loops(500);
    pc::speaker::tone_off();
    pc::delay_loops(1000);
    pc::speaker::tone_off();  // silent already: nothing more
    pc::speaker::tone_on(440);
    EXPECT_TRUE(pc::speaker::sounding());

    // 5 microseconds a loop.
    ASSERT_EQ(log.notes.size(), 3u);
    EXPECT_EQ(log.notes[0].divisor, 4515);
    EXPECT_DOUBLE_EQ(log.notes[0].frequency_hz, 1193180.0 / 4515);
    EXPECT_EQ(log.notes[0].start_us, 0);
    EXPECT_EQ(log.notes[0].duration_us, 90000);
    EXPECT_EQ(log.notes[1].divisor, 1276);
    EXPECT_EQ(log.notes[1].start_us, 90000);
    EXPECT_EQ(log.notes[1].duration_us, 2500);
    EXPECT_EQ(log.notes[2].divisor, 0);
    EXPECT_DOUBLE_EQ(log.notes[2].frequency_hz, 440.0);
    EXPECT_EQ(log.notes[2].start_us, 97500);
    EXPECT_EQ(log.notes[2].duration_us, -1);  // still sounding
    EXPECT_EQ(log.delayed_us, 97500);
}

TEST_F(SpeakerTest, ZeroHertzSilences) {
    pc::speaker::tone_on(0);
    EXPECT_FALSE(pc::speaker::sounding());
    EXPECT_TRUE(log.notes.empty());
}

TEST_F(SpeakerTest, RecordedDelaysTakeNoRealTime) {
    auto start = std::chrono::steady_clock::now();
    pc::delay_loops(1'000'000'000);  // an hour and more of loops
    pc::delay_loops(-5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(log.delayed_us, 5'000'000'000LL);
}

// Without a recorder a note goes to the sound card (the dummy one here, so
// the test is silent) and a delay is real time.
TEST(SpeakerPlaying, SleepsTheDelayAndNeverHangs) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto start = std::chrono::steady_clock::now();
    pc::speaker::tone_on_divisor(4515);
    pc::delay_loops(4000);  // 20 ms
    pc::speaker::tone_off();
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(20));
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_FALSE(pc::speaker::sounding());
}

}  // namespace
