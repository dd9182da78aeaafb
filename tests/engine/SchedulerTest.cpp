/*
 * Drives a Scheduler on its own, with no engine around it: time is whatever a test passes to
 * update(), and the address of a local int serves as the target. The cases cover when timers fire
 * and how often, how pausing and rescheduling treat elapsed time, the order of per-frame updates,
 * and work handed over from another thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Scheduler.h"

using namespace engine;

namespace {

constexpr unsigned kForever = Scheduler::kRepeatForever;
// Uneven frame times, 2.7 s in all.
const std::vector<float> kFrames = {0.3f, 0.3f, 0.5f, 0.1f, 0.9f, 0.2f, 0.4f};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first, so 2 means three calls in all.
    unsigned repeat;
    float delay;
    std::vector<int> firesInFrames;  // frame index of each call, in order
};

}  // namespace

TEST(SchedulerTimers, FireByIntervalDelayAndRepeatOverUnevenFrames) {
    // The frames end at 0.3, 0.6, 1.1, 1.2, 2.1, 2.3 and 2.7 s. A timer of 0.25 s is due at 1.25,
    // 1.5, 1.75 and 2.0, all inside frame 4, hence four calls there. With 0.5 s and repeat 2, the
    // third call at 1.5 is the last, although 2.0 falls in the same frame.
    const TimerCase cases[] = {
        {"every second", 1.0f, kForever, 0, {2, 4}},
        {"a long frame fires once per interval passed", 0.25f, kForever, 0, {0, 1, 2, 2, 4, 4, 4, 4, 5, 6}},
        {"three times in all", 0.5f, 2, 0, {1, 2, 4}},
        {"once after a delay", 0, 0, 0.7f, {2}},
        {"delay first, then the interval", 0.5f, kForever, 1.0f, {2, 4, 4, 6}},
        {"every frame after a delay", 0, kForever, 0.5f, {1, 2, 3, 4, 5, 6}},
        {"every frame, three times", 0, 2, 0, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        int target = 0;
        std::vector<int> fired;
        int frame = 0;
        // The frame number is captured by reference, so the callback records the frame being run
        // at that moment.
        s.schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false, "t");
        for (; frame < int(kFrames.size()); ++frame) s.update(kFrames[size_t(frame)]);
        EXPECT_EQ(fired, c.firesInFrames);
        bool finite = c.repeat != kForever;
        // A timer that has used up its repeats removes itself; an endless one stays.
        EXPECT_EQ(s.isScheduled("t", &target), !finite || fired.size() < c.repeat + 1u);
    }
}

TEST(SchedulerTimers, CatchUpCallsGetTheIntervalAsTheirTime) {
    Scheduler s;
    int target = 0;
    std::vector<float> dts;
    s.schedule([&](float dt) { dts.push_back(dt); }, &target, 0.25f, false, "t");
    s.update(1.0f);
    // A quarter is exact in binary, so the floats can be compared for equality. The callback gets
    // its interval, not the whole second that passed.
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(SchedulerTimers, SixtyFramesOfASixtiethMakeOneSecond) {
    Scheduler s;
    int target = 0, fires = 0;
    s.schedule([&](float) { ++fires; }, &target, 1.0f, false, "t");
    // Sixty rounded sixtieths need not add up to exactly 1, so the scheduler has to allow for a
    // tiny shortfall. The 59 further frames show that this allowance does not bring the second
    // call forward by a frame.
    for (int i = 0; i < 60; ++i) s.update(1.0f / 60.0f);
    EXPECT_EQ(fires, 1);
    for (int i = 0; i < 59; ++i) s.update(1.0f / 60.0f);
    EXPECT_EQ(fires, 1);
}

TEST(SchedulerTimers, UnschedulingFromInsideStopsTheCatchUp) {
    Scheduler s;
    int target = 0, fires = 0;
    s.schedule(
        [&](float) {
            // Ten calls are due in this one update, and the eight left after the second must be
            // dropped.
            if (++fires == 2) s.unschedule("t", &target);
        },
        &target, 0.1f, false, "t");
    s.update(1.0f);
    EXPECT_EQ(fires, 2);
    EXPECT_FALSE(s.isScheduled("t", &target));
}

TEST(SchedulerTimers, SchedulingAKeyAgainReplacesItsTiming) {
    Scheduler s;
    int target = 0, a = 0, b = 0;
    s.schedule([&](float) { ++a; }, &target, 1.0f, false, "t");
    s.update(0.9f);
    s.schedule([&](float) { ++b; }, &target, 0.5f, false, "t");
    // Had the 0.9 s been kept, the total of 1.3 s would fire the new 0.5 s timer here.
    s.update(0.4f);
    EXPECT_EQ(a + b, 0);  // the elapsed time started over
    s.update(0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s.timerCount(), 1u);
}

TEST(SchedulerTimers, PausedTargetsKeepTheirTimeAndResume) {
    Scheduler s;
    int target = 0, fires = 0;
    s.schedule([&](float) { ++fires; }, &target, 1.0f, false, "t");
    s.update(0.6f);
    s.pauseTarget(&target);
    // Time passing during the pause is not counted: 0.6 before and 0.4 after make up the second.
    s.update(5.0f);
    EXPECT_EQ(fires, 0);
    s.resumeTarget(&target);
    s.update(0.4f);
    EXPECT_EQ(fires, 1);
}

TEST(SchedulerTimers, TimersScheduledForAPausedTargetStartPaused) {
    Scheduler s;
    int target = 0, fires = 0;
    // The pause is remembered for a target that has no timers yet, and the one added next inherits
    // it.
    s.pauseTarget(&target);
    s.schedule([&](float) { ++fires; }, &target, 0.0f, false, "t");
    s.update(0.1f);
    EXPECT_EQ(fires, 0);
    s.resumeTarget(&target);
    s.update(0.1f);
    EXPECT_EQ(fires, 1);
}

TEST(SchedulerUpdates, RunByPriorityAndJoinNextFrameWhenAddedDuringUpdate) {
    Scheduler s;
    int a = 0, b = 0, c = 0;
    std::vector<char> order;
    s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back('a'); });
    // The entry for c is added while the updates are running. Its -10 would sort it before b, but
    // it has to wait for the next update. There b schedules c again, and c still runs just once.
    s.scheduleUpdate(&b, -5, false, [&](float) {
        order.push_back('b');
        s.scheduleUpdate(&c, -10, false, [&](float) { order.push_back('c'); });
    });
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
    order.clear();
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<char>{'c', 'b', 'a'}));
}

TEST(SchedulerUpdates, WorkFromAnotherThreadRunsOnTheNextUpdate) {
    Scheduler s;
    int ran = 0;
    std::thread worker([&] { s.performFunctionInMainThread([&] { ++ran; }); });
    // Joining first proves that the function was merely queued, as the worker is finished and ran
    // is still 0. It then runs inside update(), even when no time passes.
    worker.join();
    EXPECT_EQ(ran, 0);
    s.update(0.0f);
    EXPECT_EQ(ran, 1);
}
