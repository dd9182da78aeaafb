/*
 * Checks the manual and system modes of the game clock, then the seeded random generator. The
 * clock cases rely on the fixture to start at kStartTime, while the generator case seeds the
 * shared state itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "support/HeadlessFixture.h"

using engine::Clock;
using engine::Random;

class ClockTest : public HeadlessFixture {};

TEST_F(ClockTest, ManualTimeStaysPutUntilMovedAndAddsUpFractions) {
    EXPECT_EQ(Clock::now(), kStartTime);
    Clock::advance(3600);
    EXPECT_EQ(Clock::now(), kStartTime + 3600);
    // Each step is less than a second, so the clock moves only if fractions carry over between
    // calls.
    for (int i = 0; i < 60; ++i) Clock::advance(1.0 / 60);
    EXPECT_EQ(Clock::now(), kStartTime + 3601);
    // 3601 - 7200.5 is 3599.5 seconds before the start, which rounds down to 3600 before it.
    Clock::advance(-7200.5);
    EXPECT_EQ(Clock::now(), kStartTime - 3600);  // floor of x.5 below
}

TEST_F(ClockTest, FramesMoveTheManualClockWithThem) {
    runSeconds(2.0);
    EXPECT_EQ(Clock::now(), kStartTime + 2);
}

TEST_F(ClockTest, LocalCalendarTimeFollowsTheClock) {
    // 2023-11-14 22:13:20 UTC (the fixture runs in UTC).
    std::tm t = Clock::localTime();
    EXPECT_EQ(t.tm_year, 123);
    EXPECT_EQ(t.tm_mon, 10);
    EXPECT_EQ(t.tm_mday, 14);
    EXPECT_EQ(t.tm_hour, 22);
    Clock::advance(2 * 3600);
    t = Clock::localTime();
    EXPECT_EQ(t.tm_mday, 15);
    EXPECT_EQ(t.tm_hour, 0);
}

TEST_F(ClockTest, SystemTimeCanBeOffsetToo) {
    Clock::useSystemTime();
    int64_t before = Clock::now();
    Clock::advance(86400);
    int64_t after = Clock::now();
    EXPECT_GE(after - before, 86400);
    // The two spare seconds allow for real time passing between the reads.
    EXPECT_LE(after - before, 86402);
}

TEST(RandomTest, IsTheC48BitGeneratorAndRepeatsForASeed) {
    Random::seed(1234);
    long a[5];
    for (auto& v : a) v = Random::next();
    // The five values are stored before this call, so the comparison holds even if both generators
    // share one state.
    srand48(1234);
    for (long v : a) EXPECT_EQ(v, lrand48());
    Random::seed(1234);
    EXPECT_EQ(Random::next(), a[0]);
    for (int i = 0; i < 1000; ++i) {
        long r = Random::nextBelow(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
    }
    EXPECT_EQ(Random::nextBelow(0), 0);
}
