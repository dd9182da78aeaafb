// Loading the game's 18 atlases: textures decoded on the worker threads
// (completions taken on the main thread frame by frame, as the loading scene
// does) against decoding them one after another on the main thread, in the
// same run. Both finish by reading the 18 frame lists. Goals: asynchronous at
// least 1.5 times faster on 2 or more cores; on one core, where the pictures
// decode on the main thread between frames, no slower than one after another.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ReleasePool.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

const char* kAtlases[18][2] = {
    {"pictures/seedStatusReminderPlist/seedStatusReminderPlist.png",
     "pictures/seedStatusReminderPlist/seedStatusReminderPlist.plist"},
    {"pictures/seedAndPlantPlist/seedAndPlant.png", "pictures/seedAndPlantPlist/seedAndPlant.plist"},
    {"pictures/FertilizerPlist/fertilizer.png", "pictures/FertilizerPlist/fertilizer.plist"},
    {"pictures/picAllPlist/picAllPlist.png", "pictures/picAllPlist/picAllPlist.plist"},
    {"game/house.png", "game/house.plist"},
    {"pictures/boilersPlist/boilerPlist.png", "pictures/boilersPlist/boilerPlist.plist"},
    {"pictures/booksPlist/booksPlist.png", "pictures/booksPlist/booksPlist.plist"},
    {"pictures/teaProductPlist/teaProductsPlist.png", "pictures/teaProductPlist/teaProductsPlist.plist"},
    {"pictures/SFActionPlist/SFActionPlist.png", "pictures/SFActionPlist/SFActionPlist.plist"},
    {"pictures/stirFriedToolsPlist/stirFriedToolsPlist.png", "pictures/stirFriedToolsPlist/stirFriedToolsPlist.plist"},
    {"pictures/updateEffectPlist/updateEffectPlist.png", "pictures/updateEffectPlist/updateEffectPlist.plist"},
    {"pictures/OKAndCancelPlist/OKAndCancelPlist.png", "pictures/OKAndCancelPlist/OKAndCancelPlist.plist"},
    {"pictures/upSucOrFaiPlist/upSucOrFaiPlist.png", "pictures/upSucOrFaiPlist/upSucOrFaiPlist.plist"},
    {"pictures/dogActionPlist/dogActionPlist.png", "pictures/dogActionPlist/dogActionPlist.plist"},
    {"pictures/landStatusPlist/landStatusPlist.png", "pictures/landStatusPlist/landStatusPlist.plist"},
    {"pictures/plantPlist/plantPlist.png", "pictures/plantPlist/plantPlist.plist"},
    {"pictures/beePlist/beePlist.png", "pictures/beePlist/beePlist.plist"},
    {"pictures/newPlayerGuidePlist/newPlayerGuide.png", "pictures/newPlayerGuidePlist/newPlayerGuide.plist"},
};

void forget() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    ReleasePool::getInstance()->clear();
}

void addFrameLists() {
    for (auto& a : kAtlases) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(a[1]);
}

double loadSequential() {
    forget();
    auto t0 = std::chrono::steady_clock::now();
    for (auto& a : kAtlases) TextureCache::getInstance()->addImage(a[0]);
    addFrameLists();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double loadAsync() {
    forget();
    auto t0 = std::chrono::steady_clock::now();
    int loaded = 0;
    for (auto& a : kAtlases) TextureCache::getInstance()->addImageAsync(a[0], [&](Texture*) { ++loaded; });
    // The main thread runs frames meanwhile, paced as the program's frame
    // loop paces them: each waits for its 1/60 s deadline, and a frame that
    // overran it (one that decoded a picture itself) does not wait.
    const auto interval =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto deadline = std::chrono::steady_clock::now();
    while (loaded < 18) {
        Director::getInstance()->mainLoop(1.0f / 60);
        deadline += interval;
        if (deadline < std::chrono::steady_clock::now()) deadline = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(deadline);
    }
    addFrameLists();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LoadAtlases(benchmark::State& state) {
    FileUtils::getInstance()->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    loadSequential();  // warm the file cache for both
    double seq = 0, async = 0;
    int n = 0;
    for (auto _ : state) {
        seq += loadSequential();
        async += loadAsync();
        ++n;
    }
    state.counters["sequential_ms"] = seq / n;
    state.counters["async_ms"] = async / n;
    state.counters["speedup"] = seq / async;
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    state.counters["cores"] = CPU_COUNT(&set);
    state.counters["main_thread_decoding"] = TextureCache::getInstance()->isMainThreadDecoding();
    forget();
}

}  // namespace

BENCHMARK(BM_LoadAtlases)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
