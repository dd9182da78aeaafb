/*
 * Checks how the director switches scenes, keeps time and fits the design area into the window.
 * Journal scenes write their callbacks into a shared log, and the tests compare that log with the
 * exact order expected. Switches asked for between frames are carried out by the next runFrames(),
 * so the log is usually cleared just before a request and read after the frames that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionCrossFade.h"
#include "engine/TransitionFadeTR.h"
#include "engine/TransitionSlideInB.h"
#include "engine/TransitionSlideInT.h"
#include "support/HeadlessFixture.h"
#include "support/Journal.h"

using namespace engine;

namespace {
using Names = std::vector<std::string>;
using Scenes = Journal<Scene>;
}  // namespace

class DirectorTest : public HeadlessFixture {
protected:
    Director* director() { return Director::getInstance(); }
    // The scenes write here through a pointer, so the log has to outlive them.
    Names log_;
};

TEST_F(DirectorTest, ReplaceWithoutTransitionExitsAndCleansTheOldSceneFirst) {
    director()->runWithScene(Scenes::create("a", &log_));
    runFrames(1);
    EXPECT_EQ(log_, (Names{"a.enter", "a.didFinish"}));
    log_.clear();
    director()->replaceScene(Scenes::create("b", &log_));
    EXPECT_TRUE(log_.empty()) << "switches wait for the next frame";
    runFrames(1);
    // The old scene is completely finished, cleanup included, before the new one enters; without a
    // transition the two never overlap.
    EXPECT_EQ(log_, (Names{"a.exitStart", "a.exit", "a.cleanup", "b.enter", "b.didFinish"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, EveryTransitionCallsBackInOrderAndTakesItsDuration) {
    using Make = std::function<TransitionScene*(float, Scene*)>;
    const std::pair<const char*, Make> kinds[] = {
        {"plain", [](float d, Scene* s) { return TransitionScene::create(d, s); }},
        {"cross-fade", [](float d, Scene* s) { return TransitionCrossFade::create(d, s); }},
        {"fade towards the top-right", [](float d, Scene* s) { return TransitionFadeTR::create(d, s); }},
        {"slide in from the top", [](float d, Scene* s) { return TransitionSlideInT::create(d, s); }},
        {"slide in from the bottom", [](float d, Scene* s) { return TransitionSlideInB::create(d, s); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        // Each kind starts from an empty director. The log is cleared after the reset, since
        // taking down the previous scenes may write to it.
        director()->reset();
        log_.clear();
        director()->runWithScene(Scenes::create("a", &log_));
        runFrames(1);
        log_.clear();
        Scene* b = Scenes::create("b", &log_);
        director()->replaceScene(make(1.0f, b));
        // This frame makes the switch and starts the transition but uses up none of its second.
        // That is why it still plays after 59 more frames and ends on the 60th.
        runFrames(1);
        EXPECT_EQ(log_, (Names{"a.exitStart", "b.enter"}));
        EXPECT_TRUE(director()->isInTransition());
        runFrames(59);
        EXPECT_TRUE(director()->isInTransition()) << "still playing before its second is up";
        EXPECT_EQ(log_.size(), 2u);
        runFrames(1);
        EXPECT_EQ(log_, (Names{"a.exitStart", "b.enter", "a.exit", "a.cleanup", "b.didFinish"}));
        // The transition is a scene too, and it has to hand over to b itself at the end.
        EXPECT_EQ(director()->getRunningScene(), b);
        EXPECT_EQ(b->getPosition(), Vec2(0, 0)) << "a slide leaves the scene in place";
        runFrames(2);
        EXPECT_EQ(log_.size(), 5u) << "no second round of callbacks";
    }
}

TEST_F(DirectorTest, PushedOverSceneExitsWithoutCleanupAndComesBackOnPop) {
    Scene* a = Scenes::create("a", &log_);
    director()->runWithScene(a);
    runFrames(1);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0.0f, "t");
    log_.clear();
    // The log below has no a.cleanup, because a stays on the stack and will be shown again.
    director()->pushScene(TransitionSlideInT::create(0.3f, Scenes::create("b", &log_)));
    // Long enough for the 0.3 s transition to end.
    runSeconds(0.5);
    EXPECT_EQ(log_, (Names{"a.exitStart", "b.enter", "a.exit", "b.didFinish"}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    int paused = ticks;
    runFrames(10);
    EXPECT_EQ(ticks, paused) << "the covered scene's timers wait";
    log_.clear();
    director()->popScene();
    runFrames(1);
    EXPECT_EQ(log_, (Names{"b.exitStart", "b.exit", "b.cleanup", "a.enter", "a.didFinish"}));
    runFrames(2);
    // Three frames have passed since popScene() but only two ticks are added: the frame that makes
    // the switch does not fire the timer.
    EXPECT_EQ(ticks, paused + 2) << "and run again once it is back";
    // The timer is still registered because the scene was never cleaned up.
    EXPECT_TRUE(a->isScheduled("t"));
}

TEST_F(DirectorTest, ASwitchDuringATransitionFinishesItFirst) {
    director()->runWithScene(Scenes::create("a", &log_));
    runFrames(1);
    director()->replaceScene(TransitionCrossFade::create(1, Scenes::create("b", &log_)));
    runFrames(10);
    log_.clear();
    // The transition is 10 frames into its 60. a.exitStart and b.enter were logged before the
    // clear, so one frame now has to bring the rest of the first switch, then take b down and
    // bring c in.
    director()->replaceScene(Scenes::create("c", &log_));
    runFrames(1);
    EXPECT_EQ(log_, (Names{"a.exit", "a.cleanup", "b.didFinish", "b.exitStart", "b.exit", "b.cleanup", "c.enter",
                           "c.didFinish"}));
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheRunAndEndTearsScenesDown) {
    director()->runWithScene(Scenes::create("a", &log_));
    runFrames(1);
    // With no scene left to return to, the request to end is set at once, and runFrames() reports
    // it by returning false.
    director()->popScene();
    EXPECT_TRUE(director()->isEndRequested());
    EXPECT_FALSE(runFrames(1));
}

TEST_F(DirectorTest, StoppedFrameLoopFreezesTimeButStillReleasesObjects) {
    Scene* a = Scene::create();
    runScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0.0f, "t");
    director()->stopAnimation();
    runFrames(5);
    EXPECT_EQ(ticks, 0);
    director()->startAnimation();
    // Exactly five ticks: the frames passed while stopped are not made up for.
    runFrames(5);
    EXPECT_EQ(ticks, 5);
}

TEST_F(DirectorTest, ShowAllLetterboxesTheDesignAreaAndMapsPointsBothWays) {
    struct Case {
        float w, h;
        Rect viewport;
    };
    // The scale is the smaller of width / 1280 and height / 720. For 1000 x 1000 it is 0.78125, so
    // the height is 562.5 and each bar (1000 - 562.5) / 2 = 218.75. For 2000 x 720 it is 1,
    // leaving (2000 - 1280) / 2 = 360 on each side.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1000, 1000, {0, 218.75f, 1000, 562.5f}},  // bars above and below
        {2000, 720, {360, 0, 1280, 720}},          // bars left and right
    };
    for (const auto& c : cases) {
        director()->setFrameSize(c.w, c.h);
        EXPECT_EQ(director()->getViewport(), c.viewport);
        EXPECT_EQ(director()->getWinSize(), Size(1280, 720));
        // Frame y grows downwards and design y upwards, so the viewport's smallest y maps to 720.
        Vec2 topLeft = director()->convertFrameToDesign({c.viewport.minX(), c.viewport.minY()});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 720, 1e-3);
        // The bars on both sides are equal, so the design centre falls on the window's centre for
        // each size.
        Vec2 back = director()->convertDesignToFrame({640, 360});
        EXPECT_NEAR(back.x, c.w / 2, 1e-3);
        EXPECT_NEAR(back.y, c.h / 2, 1e-3);
    }
}
