// Asynchronous texture loading: every request is answered exactly once, on
// the main thread, in a frame after the request, with the right picture,
// whatever order the worker threads finish in; and the same when a single
// core decodes the pictures on the main thread, frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "engine/TextureCache.h"
#include "render_support.h"

using namespace engine;

namespace {

// The parameter: decoded on the main thread (as on one core) or on workers.
class AsyncLoad : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        saved_ = TextureCache::getInstance()->isMainThreadDecoding();
        TextureCache::getInstance()->setMainThreadDecoding(GetParam());
    }
    void TearDown() override {
        TextureCache::getInstance()->unbindAllImageAsync();
        runUntilIdle();
        TextureCache::getInstance()->removeAllTextures();
        ReleasePool::getInstance()->clear();
        TextureCache::getInstance()->setMainThreadDecoding(saved_);
    }
    bool saved_ = false;
    // Frames (a millisecond apart, as decoding takes real time) until nothing
    // is pending; at most ten seconds, so that a lost request fails the test
    // instead of hanging it.
    void runUntilIdle() {
        for (int frames = 0; TextureCache::getInstance()->pendingAsyncCount() > 0 && frames < 10000; ++frames) {
            Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    render_test::ScratchAssets assets_;
};

TEST_P(AsyncLoad, EveryRequestAnsweredOnceOnTheMainThreadInALaterFrame) {
    // Sizes differ a lot so that decodes finish out of request order.
    const int sizes[] = {900, 8, 600, 16, 1200, 4, 300, 32, 700, 2};
    const int n = static_cast<int>(std::size(sizes));
    for (int i = 0; i < n; ++i)
        assets_.writeSolidPng("p" + std::to_string(i) + ".png", sizes[i], sizes[i] / 2 + 1,
                              {static_cast<uint8_t>(i * 20), 7, 9, 255});

    struct Answer {
        int count = 0;
        uint64_t frame = 0;
        Texture* texture = nullptr;
    };
    std::map<int, Answer> answers;
    std::vector<uint64_t> requestFrames;
    const auto mainThread = std::this_thread::get_id();
    bool offThread = false;
    for (int i = 0; i < n; ++i) {
        requestFrames.push_back(Director::getInstance()->getTotalFrames());
        TextureCache::getInstance()->addImageAsync("p" + std::to_string(i) + ".png", [&, i](Texture* t) {
            offThread = offThread || std::this_thread::get_id() != mainThread;
            Answer& a = answers[i];
            ++a.count;
            a.frame = Director::getInstance()->getTotalFrames();
            a.texture = t;
        });
        if (i == 4) Director::getInstance()->mainLoop(1.0f / 60);  // requests spread over frames
    }
    EXPECT_TRUE(answers.empty()) << "answered inside addImageAsync or in the frame of the request";
    runUntilIdle();

    EXPECT_FALSE(offThread);
    ASSERT_EQ(answers.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const Answer& a = answers[i];
        EXPECT_EQ(a.count, 1);
        EXPECT_GT(a.frame, requestFrames[static_cast<size_t>(i)]);
        ASSERT_NE(a.texture, nullptr);
        EXPECT_EQ(a.texture->getPixelsWide(), sizes[i]);
        EXPECT_EQ(a.texture->image().rgba[0], i * 20);
        // The loaded texture is the cached one a synchronous load returns.
        EXPECT_EQ(TextureCache::getInstance()->addImage("p" + std::to_string(i) + ".png"), a.texture);
        if (GetParam() && i > 0) {
            EXPECT_GE(a.frame, answers[i - 1].frame) << "on the main thread: in request order";
        }
    }
}

TEST_P(AsyncLoad, DuplicatesShareOneTextureAndFailuresAnswerNull) {
    assets_.writeSolidPng("same.png", 64, 64, {1, 2, 3, 255});
    assets_.write("broken.png", "this is not a picture");
    std::vector<Texture*> same;
    std::vector<std::string> failed;
    Log::Capture log;
    for (int i = 0; i < 3; ++i)
        TextureCache::getInstance()->addImageAsync("same.png", [&](Texture* t) { same.push_back(t); });
    TextureCache::getInstance()->addImageAsync("missing.png", [&](Texture* t) {
        if (!t) failed.emplace_back("missing");
    });
    TextureCache::getInstance()->addImageAsync("broken.png", [&](Texture* t) {
        if (!t) failed.emplace_back("broken");
    });
    runUntilIdle();
    ASSERT_EQ(same.size(), 3u);
    ASSERT_NE(same[0], nullptr);
    EXPECT_EQ(same[0], same[1]);
    EXPECT_EQ(same[1], same[2]);
    EXPECT_EQ(std::multiset<std::string>(failed.begin(), failed.end()),
              (std::multiset<std::string>{"missing", "broken"}));
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("broken.png"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("broken.png"), nullptr);
}

TEST_P(AsyncLoad, CachedTextureIsStillAnsweredInALaterFrame) {
    assets_.writeSolidPng("c.png", 4, 4, {9, 9, 9, 255});
    Texture* loaded = TextureCache::getInstance()->addImage("c.png");
    ASSERT_NE(loaded, nullptr);
    Texture* answered = nullptr;
    TextureCache::getInstance()->addImageAsync("c.png", [&](Texture* t) { answered = t; });
    EXPECT_EQ(answered, nullptr);
    Director::getInstance()->mainLoop(1.0f / 60);  // the frame of the request
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(answered, loaded);
}

TEST_P(AsyncLoad, UnboundRequestsAreNotCalledBack) {
    assets_.writeSolidPng("u.png", 300, 300, {5, 5, 5, 255});
    assets_.writeSolidPng("v.png", 3, 3, {6, 6, 6, 255});
    int u = 0, v = 0;
    TextureCache::getInstance()->addImageAsync("u.png", [&](Texture*) { ++u; });
    TextureCache::getInstance()->addImageAsync("v.png", [&](Texture*) { ++v; });
    TextureCache::getInstance()->unbindImageAsync("u.png");
    runUntilIdle();
    EXPECT_EQ(u, 0);
    EXPECT_EQ(v, 1);
    // The decode itself still lands in the cache.
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("u.png"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Decoding, AsyncLoad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "MainThread" : "Workers"; });

}  // namespace

namespace {

// Runs on virtual frame time must not depend on how fast the machine decodes:
// a picture asked for in one headless frame is delivered two frames later
// (decoded by the next frame, answered in a frame after that), every time.
TEST(AsyncLoadHeadless, VirtualFramesWaitForTheDecodeSoDeliveryIsTheNextFrame) {
    render_test::ScratchAssets assets;
    assets.writeSolidPng("big.png", 2048, 1536, {10, 200, 30, 255});
    const bool saved = TextureCache::getInstance()->isMainThreadDecoding();
    for (bool onMainThread : {false, true}) {  // one core behaves like several
        SCOPED_TRACE(onMainThread ? "main thread" : "workers");
        TextureCache::getInstance()->setMainThreadDecoding(onMainThread);
        HeadlessDriver driver([](float dt) {
            Director::getInstance()->mainLoop(dt);
            return true;
        });
        ASSERT_TRUE(driver.runFrames(1));
        Texture* delivered = nullptr;
        int calls = 0;
        TextureCache::getInstance()->addImageAsync("big.png", [&](Texture* t) {
            delivered = t;
            ++calls;
        });
        ASSERT_TRUE(driver.runFrames(1));
        EXPECT_EQ(calls, 0) << "never in the frame that finished the decode";
        ASSERT_TRUE(driver.runFrames(1));
        EXPECT_EQ(calls, 1) << "always in the frame after that";
        ASSERT_NE(delivered, nullptr);
        EXPECT_EQ(delivered->getPixelsWide(), 2048);
        TextureCache::getInstance()->removeAllTextures();
        ReleasePool::getInstance()->clear();
    }
    TextureCache::getInstance()->setMainThreadDecoding(saved);
}

}  // namespace

namespace {

// A reset drops the callbacks of the requests made before it (whoever asked
// is gone) but not of those made after it, however few frames the new run has.
TEST_P(AsyncLoad, RequestsMadeBeforeADirectorResetAreDroppedLaterOnesAnswered) {
    assets_.writeSolidPng("before.png", 200, 200, {1, 1, 1, 255});
    assets_.writeSolidPng("after.png", 20, 20, {2, 2, 2, 255});
    for (int i = 0; i < 5; ++i) Director::getInstance()->mainLoop(1.0f / 60);  // a run with some frames behind it
    int before = 0, after = 0;
    TextureCache::getInstance()->addImageAsync("before.png", [&](Texture*) { ++before; });
    Director::getInstance()->mainLoop(1.0f / 60);
    Director::getInstance()->reset();
    TextureCache::getInstance()->addImageAsync("after.png", [&](Texture* t) { after += t != nullptr; });
    runUntilIdle();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
}

}  // namespace
