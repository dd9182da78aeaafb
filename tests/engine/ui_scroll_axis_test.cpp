// Scroll motion along one axis: what a finger on a list feels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollAxis.h"

using engine::ui::ScrollAxis;

namespace {

// Drives a ScrollAxis with simulated finger moves and frame steps and checks where the content
// goes and when it rests. makeAxis() puts the content at -500 in a range of -1000..0, so positive
// drags head for the edge at 0. drag() presses and moves on a clock of its own and returns the
// time of the last move; tests pass that time to release(), where a later time means the finger
// was held still. settle() then steps the axis until it reports rest.
constexpr float kFrame = 1.0f / 60.0f;

// Runs frames until the axis rests (or a limit); returns the seconds it took.
float settle(ScrollAxis& axis, float limit = 10) {
    float t = 0;
    while (t < limit) {
        t += kFrame;
        // step() returns true on the frame that brings the axis to rest; the limit ends the loop
        // for an axis that never does.
        if (axis.step(kFrame)) break;
    }
    return t;
}

// A drag of `distance` at constant speed over `seconds`, one move per frame.
float drag(ScrollAxis& axis, float distance, float seconds, float start = 0) {
    // At least one move is made however short the drag: 0.05 s gives 3 moves, 0.02 s gives 1.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    axis.press(start);
    float t = start;
    for (int i = 0; i < frames; ++i) {
        t += kFrame;
        axis.dragBy(distance / float(frames), t);
    }
    return t;
}

ScrollAxis makeAxis(bool bounce, bool inertia) {
    ScrollAxis a;
    a.setRange(-1000, 0, 400);
    a.setBounce(bounce);
    a.setInertia(inertia);
    a.jumpTo(-500);
    return a;
}

}  // namespace

TEST(ScrollAxis, DragInsideTheRangeFollowsTheFingerExactly) {
    auto a = makeAxis(true, true);
    drag(a, 123.5f, 0.5f);
    // No resistance inside the range: -500 + 123.5 = -376.5.
    EXPECT_FLOAT_EQ(a.position(), -376.5f);
    EXPECT_TRUE(a.dragging());
}

TEST(ScrollAxis, PullPastAnEdgeResistsWithBounceAndStopsWithout) {
    auto bouncy = makeAxis(true, true);
    float t = drag(bouncy, 700, 1.0f);  // 200 past the top edge
    EXPECT_GT(bouncy.position(), 0);
    EXPECT_LT(bouncy.position(), 200 * 0.6f);
    EXPECT_LT(bouncy.position(), 400 * ScrollAxis::kRubber);
    bouncy.release(t + 0.5f);  // held still, then let go: springs back, no fling
    settle(bouncy);
    EXPECT_FLOAT_EQ(bouncy.position(), 0);

    auto stiff = makeAxis(false, true);
    drag(stiff, 700, 1.0f);
    EXPECT_FLOAT_EQ(stiff.position(), 0);
    drag(stiff, -5000, 1.0f);
    EXPECT_FLOAT_EQ(stiff.position(), -1000);
}

TEST(ScrollAxis, BackingOffAnOverscrollIsContinuous) {
    auto a = makeAxis(true, true);
    float t = drag(a, 600, 0.5f);
    float pulled = a.position();
    // The finger stood 100 past the edge (-500 + 600), so taking 200 back puts it 100 inside the
    // range.
    a.dragBy(-200, t + kFrame);  // the finger comes back past the edge into the range
    EXPECT_LT(a.position(), 0);
    EXPECT_GT(a.position(), -200);
    EXPECT_GT(pulled, 0);
}

TEST(ScrollAxis, FlickCarriesOnWithInertiaAndSlowsToRest) {
    auto a = makeAxis(true, true);
    float t = drag(a, 60, 0.05f);  // about 1200 units/s
    a.release(t);
    EXPECT_GT(a.velocity(), 900);
    EXPECT_TRUE(a.moving());
    float before = a.position();
    float took = settle(a);
    EXPECT_LT(took, 3.0f);
    EXPECT_GT(a.position(), before + 150);  // coasted on
    EXPECT_LE(a.position(), 0);
    EXPECT_FALSE(a.moving());

    auto noInertia = makeAxis(true, false);
    t = drag(noInertia, 60, 0.05f);
    noInertia.release(t);
    EXPECT_FALSE(noInertia.moving());
    EXPECT_FLOAT_EQ(noInertia.position(), -440);
}

TEST(ScrollAxis, FingerThatStoppedBeforeLiftingDoesNotFling) {
    auto a = makeAxis(true, true);
    float t = drag(a, 60, 0.05f);
    // The 0.3 s without a move make the earlier 1200 units/s count for nothing.
    a.release(t + 0.3f);
    EXPECT_FALSE(a.moving());
    EXPECT_FLOAT_EQ(a.position(), -440);
}

TEST(ScrollAxis, FlingIntoAnEdgeOvershootsThenReturnsOnlyWithBounce) {
    for (bool bounce : {true, false}) {
        auto a = makeAxis(bounce, true);
        a.jumpTo(-100);
        // One move of 40 in a 1/60 s frame is 2400 units/s, and the finger lifts at -60, short of
        // the edge.
        float t = drag(a, 40, 0.02f);  // fast towards the top edge
        a.release(t);
        // The peak is followed frame by frame because both cases end at 0, so the final position
        // can't show an overshoot.
        float maxSeen = a.position();
        for (int i = 0; i < 600 && a.moving(); ++i) {
            a.step(kFrame);
            maxSeen = std::max(maxSeen, a.position());
        }
        EXPECT_FALSE(a.moving()) << bounce;
        EXPECT_FLOAT_EQ(a.position(), 0) << bounce;
        if (bounce)
            EXPECT_GT(maxSeen, 1.0f);
        else
            EXPECT_FLOAT_EQ(maxSeen, 0);
    }
}

TEST(ScrollAxis, PressCatchesMovingContent) {
    auto a = makeAxis(true, true);
    float t = drag(a, 60, 0.05f);
    a.release(t);
    a.step(kFrame);
    float caught = a.position();
    a.press(t + kFrame);
    EXPECT_FALSE(a.moving());
    a.step(kFrame);
    EXPECT_FLOAT_EQ(a.position(), caught);
}

TEST(ScrollAxis, EasedScrollArrivesOnTimeAndReportsRestOnce) {
    auto a = makeAxis(true, true);
    a.scrollTo(-800, 0.3f);
    int rests = 0;
    float t = 0;
    // The 60 frames last one second, well past the 0.3 s, so a second report of rest would be
    // counted too.
    for (int i = 0; i < 60; ++i) {
        t += kFrame;
        if (a.step(kFrame)) {
            ++rests;
            EXPECT_NEAR(t, 0.3f, kFrame + 1e-4f);
        }
    }
    EXPECT_EQ(rests, 1);
    EXPECT_FLOAT_EQ(a.position(), -800);

    // Scrolling to where it already is still arrives.
    a.scrollTo(-800, 0.3f);
    EXPECT_NEAR(settle(a), 0.3f, kFrame + 1e-4f);
    a.scrollTo(5000, 0);  // clamped to the range, arrives on the next step
    EXPECT_TRUE(a.step(kFrame));
    EXPECT_FLOAT_EQ(a.position(), 0);
}

TEST(ScrollAxis, ShrinkingRangeEasesBackInsteadOfJumping) {
    auto a = makeAxis(true, true);
    a.jumpTo(-1000);
    a.setRange(-300, 0, 400);  // content got shorter
    EXPECT_FLOAT_EQ(a.position(), -1000);
    // The content now lies 700 outside the new range, so the axis moves without a finger; without
    // bounce it is put at -300 at once.
    EXPECT_TRUE(a.moving());
    settle(a);
    EXPECT_FLOAT_EQ(a.position(), -300);

    auto stiff = makeAxis(false, true);
    stiff.jumpTo(-1000);
    stiff.setRange(-300, 0, 400);
    EXPECT_FLOAT_EQ(stiff.position(), -300);
}

TEST(ScrollAxis, MotionDoesNotDependOnFrameRate) {
    float results[2];
    const float dts[2] = {1.0f / 30, 1.0f / 120};
    for (int k = 0; k < 2; ++k) {
        auto a = makeAxis(true, true);
        a.jumpTo(-100);
        // drag() uses kFrame in both runs, so the release is the same and only the steps after it
        // differ.
        float t = drag(a, 40, 0.02f);
        a.release(t);
        for (float s = 0; s < 0.5f; s += dts[k]) a.step(dts[k]);
        results[k] = a.position();
    }
    EXPECT_NEAR(results[0], results[1], 1.0f);
}
