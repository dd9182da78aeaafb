// Frame statistics: percentiles over the whole run and over the last few
// seconds, the draw calls the director takes from the renderer, and the
// overlay drawn over the scene while it is switched on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/FrameStats.h"
#include "engine/LayerColor.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "render_support.h"

using namespace engine;
using render_test::pixelAt;

// Feeds known frame times and compares both summaries. total() works from a histogram that ends at
// 100 ms, recent() from stored times, so three frames of 150 ms give a total p99 of 100 but a
// recent p99 of 150. The total's maxMs is still 150, since it is not cut off with the percentiles.
TEST(FrameStats, PercentilesOfTheRunAndOfTheLastSeconds) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        double p50, p99, max;
    } cases[] = {
        {"one frame", {2.5}, 2.5, 2.5, 2.5},
        {"a hundred even frames", {}, 0.5, 0.99, 1.0},
        {"one slow frame in a hundred sits at p99", {}, 0.1, 0.1, 30},
        {"beyond the histogram", {150, 150, 150}, 100, 100, 150},
    };
    // Times run from 0.01 to 1.00, so the 50th smallest is 0.50 and the 99th is 0.99.
    for (int i = 1; i <= 100; ++i) cases[1].ms.push_back(i / 100.0);
    for (int i = 0; i < 99; ++i) cases[2].ms.push_back(0.1);
    // Sorted, the slow frame comes hundredth. p99 takes the 99th, still 0.1, and the 30 shows in
    // max.
    cases[2].ms.push_back(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStats s;
        for (double ms : c.ms) s.record(ms, 7);
        const FrameStats::Summary t = s.total(), r = s.recent();
        EXPECT_EQ(t.frames, c.ms.size());
        EXPECT_NEAR(t.p50Ms, c.p50, 1e-9);
        EXPECT_NEAR(t.p99Ms, c.p99, 1e-9);
        EXPECT_DOUBLE_EQ(t.maxMs, c.max);
        EXPECT_EQ(t.drawCallsMax, 7);
        // The recent window keeps exact times, beyond 100 ms too.
        EXPECT_NEAR(r.p99Ms, std::string(c.what) == "beyond the histogram" ? 150 : c.p99, 1e-5);
    }
}

TEST(FrameStats, RecentFramesForgetTheOldOnes) {
    FrameStats s;
    for (int i = 0; i < 1000; ++i) s.record(20, 100);
    // As many fast frames as the window holds, so no 20 ms frame may remain in recent().
    for (size_t i = 0; i < FrameStats::kRecentFrames; ++i) s.record(1, 5);
    const FrameStats::Summary r = s.recent(), t = s.total();
    EXPECT_EQ(r.frames, FrameStats::kRecentFrames);
    EXPECT_DOUBLE_EQ(r.p99Ms, 1);
    EXPECT_EQ(r.drawCallsMax, 5);
    EXPECT_EQ(t.frames, 1000 + FrameStats::kRecentFrames);
    // Sorted, 300 frames of 1 ms come before 1000 of 20 ms, so the middle of the 1300 is a 20 ms
    // frame.
    EXPECT_DOUBLE_EQ(t.p50Ms, 20);
    EXPECT_EQ(t.drawCallsMax, 100);
    // rfind from position 0 tests for a prefix. The text spells out 1000 + 300 frames, so changing
    // kRecentFrames means changing it too.
    EXPECT_EQ(FrameStats::describe(t).rfind(
                  "frames 1300, frame time p50 20.00 ms, p99 20.00 ms, max 20.00 ms, draw calls", 0),
              0u);
}

TEST(FrameStats, DirectorCountsFramesAndDrawCallsAndDrawsTheOverlayWhenShown) {
    Director* d = Director::getInstance();
    d->reset();
    std::unique_ptr<Renderer> r = createOffscreenRenderer(1280, 720);
    // The director gets a bare pointer; r keeps ownership and must outlive the mainLoop calls.
    d->setRenderer(r.get());
    Scene* scene = Scene::create();
    for (int i = 0; i < 3; ++i) scene->addChild(LayerColor::create({200, 200, 200, 255}, 100, 100));
    d->runWithScene(scene);
    for (int i = 0; i < 5; ++i) d->mainLoop(1.0f / 60);
    EXPECT_EQ(d->getFrameStats().frames(), 5u);
    EXPECT_EQ(d->getFrameStats().lastDrawCalls(), 3);

    // The overlay sits in the top-left corner, over the grey clear colour.
    d->setClearColor({128, 128, 128, 255});
    d->mainLoop(1.0f / 60);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    EXPECT_TRUE(pixelAt(px, w, 12, 12) == (Color4B{128, 128, 128, 255}));
    d->setStatsShown(true);
    d->mainLoop(1.0f / 60);
    ASSERT_TRUE(r->readPixels(px, w, h));
    EXPECT_LT(pixelAt(px, w, 12, 12).r, 60) << "dark box of the overlay";
    // The overlay's own draws are counted on top of the three layers.
    EXPECT_GT(d->getFrameStats().lastDrawCalls(), 3);

    d->reset();
    EXPECT_EQ(d->getFrameStats().frames(), 0u);
    EXPECT_FALSE(d->isStatsShown());
    ReleasePool::getInstance()->clear();
}
