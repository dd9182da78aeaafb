// Frame time of a busy scene on the software renderer at 1280 x 720: 500
// sprites from the game's atlases (a tenth of them turned and scaled) and 50
// labels of Chinese and Latin text, against one full-screen picture drawn in
// the same run. Reports the median and 99th percentile per frame and their
// ratios to the full-screen draw. Goal: p99 under 4 ms. The renderer draws in
// bands on up to four threads: `taskset -c 0,1` shows a two-core machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/ReleasePool.h"
#include "engine/SdlBackend.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

const char* kAtlases[] = {
    "pictures/seedAndPlantPlist/seedAndPlant.plist",
    "pictures/landStatusPlist/landStatusPlist.plist",
    "pictures/plantPlist/plantPlist.plist",
    "pictures/picAllPlist/picAllPlist.plist",
    "pictures/beePlist/beePlist.plist",
    "pictures/seedStatusReminderPlist/seedStatusReminderPlist.plist",
};

const char* kTexts[] = {"龙井 ×12", "金币 3560", "碧螺春", "Lv.8", "收获", "铁观音 120g", "施肥 00:35", "商店"};

struct Lcg {
    uint32_t s = 12345;
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

struct Stats {
    double p50, p99;
};

template <class Frame>
Stats measure(int frames, Frame frame) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

// `maxSide`: sprites are the atlas frames whose longer side is at most this.
void BM_SceneFrame(benchmark::State& state) {
    const int maxSide = static_cast<int>(state.range(0));
    FileUtils::getInstance()->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    std::vector<SpriteFrame*> frames;
    for (const char* atlas : kAtlases) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    // Frame names are not known here; walk the atlases' own lists instead.
    std::vector<std::string> names;
    for (const char* atlas : kAtlases) {
        std::string text = FileUtils::getInstance()->getStringFromFile(atlas);
        for (size_t p = text.find("<key>"); p != std::string::npos; p = text.find("<key>", p + 1)) {
            size_t e = text.find("</key>", p);
            std::string key = text.substr(p + 5, e - p - 5);
            if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) names.push_back(key);
        }
    }
    for (const std::string& n : names)
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->findSpriteFrame(n))
            if (std::max(f->getRect().size.width, f->getRect().size.height) <= maxSide) frames.push_back(f);
    if (frames.empty()) {
        state.SkipWithError("no atlas frames found");
        return;
    }

    RefPtr<Node> scene = Node::create();
    Lcg rng;
    double area = 0;
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::createWithSpriteFrame(frames[i % frames.size()]);
        area += s->getContentSize().width * s->getContentSize().height;
        s->setPosition(rng.next() * 1280, rng.next() * 720);
        if (i % 10 == 0) {
            s->setRotation(rng.next() * 360);
            s->setScale(0.6f + rng.next() * 0.6f);
        }
        scene->addChild(s);
    }
    for (int i = 0; i < 50; ++i) {
        Label* l = Label::create(kTexts[i % std::size(kTexts)], "", 24 + (i % 3) * 3);
        l->setColor({107, 43, 31});
        l->setPosition(rng.next() * 1280, rng.next() * 720);
        scene->addChild(l);
    }

    Image full{1280, 720, std::vector<uint8_t>(1280 * 720 * 4, 255)};  // an opaque picture, like the map
    RefPtr<Node> blit = Node::create();
    Sprite* bg = Sprite::createWithTexture(Texture::create(std::move(full)));
    bg->setAnchorPoint({0, 0});
    blit->addChild(bg);
    ReleasePool::getInstance()->clear();

    auto renderer = createOffscreenRenderer(1280, 720);
    auto draw = [&](Node* root) {
        renderer->beginFrame({30, 60, 30, 255});
        root->visit(renderer.get(), AffineTransform::identity());
        renderer->endFrame();
    };
    draw(scene);  // uploads
    draw(blit);
    const Stats base = measure(300, [&] { draw(blit); });

    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        draw(scene);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2], p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["fullscreen_p50_ms"] = base.p50;
    state.counters["ratio_p50"] = p50 / base.p50;
    state.counters["ratio_p99"] = p99 / base.p99;
    state.counters["sprite_frames"] = double(frames.size());
    // Sprite area drawn per frame, in screens of 1280 x 720.
    state.counters["sprite_screens"] = area / (1280.0 * 720.0);

    scene = nullptr;
    blit = nullptr;
    ReleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
}

}  // namespace

BENCHMARK(BM_SceneFrame)->Arg(64)->Arg(100)->Arg(160)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
