// Cold start of a returning player on the software renderer at 1280 x 720:
// from the application's launch to the first frame of an interactive main
// scene (fresh caches, save files copied into a new data folder), with the
// logo animation's own length and the scene transitions skipped (one long
// frame each). Against, in the same run, creating the renderer and decoding
// the 18 atlases alone. Also reports the process's peak memory.
// Goals: start-up under 1 s; peak memory under 200 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "View/LogoScene.h"
#include "View/MainGameScene.h"
#include "engine/Application.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullBackend.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void forgetCaches() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    ArmatureDataManager::getInstance()->clear();
    ReleasePool::getInstance()->clear();
}

template <class T>
bool runningIs() {
    Scene* s = Director::getInstance()->getRunningScene();
    if (!s || dynamic_cast<TransitionScene*>(s)) return false;
    for (Node* c : s->getChildren())
        if (dynamic_cast<T*>(c)) return true;
    return false;
}

double baseline() {
    forgetCaches();
    auto t0 = Clock::now();
    std::unique_ptr<Renderer> renderer = createOffscreenRenderer(1280, 720);
    for (const char* texture : CLoadingScene::kAtlasTextures) TextureCache::getInstance()->addImage(texture);
    double ms = msSince(t0);
    forgetCaches();
    return ms;
}

double coldStart(const std::string& dataDir) {
    forgetCaches();
    fs::remove_all(dataDir);
    FileUtils::getInstance()->setWritablePath(dataDir);
    Preferences::reset();
    Preferences::getInstance()->setIntegerForKey("xifp", 1);
    Preferences::getInstance()->setBoolForKey("isFirst_newPlayerPackage", true);
    Preferences::getInstance()->flush();
    Preferences::reset();
    CGameManager::getInstance()->reset();
    // The texture cache notices the previous run's director reset only at its
    // next delivery pass, dropping every request pending then; pass now.
    TextureCache::getInstance()->processCompletions();

    auto t0 = Clock::now();
    ::AppDelegate game;
    Application app(game, std::make_unique<NullBackend>(createOffscreenRenderer(1280, 720)));
    BackendConfig config;
    config.offscreen = true;
    if (!app.launch(config)) return -1;
    for (int frame = 0; frame < 10000 && !runningIs<CMainGameScene>(); ++frame) {
        // The logo and the transitions are skipped by one long frame each.
        Scene* s = Director::getInstance()->getRunningScene();
        bool waiting = dynamic_cast<TransitionScene*>(s) || runningIs<CLogoScene>();
        app.runFrame(waiting ? 3.0f : 1.0f / 60);
    }
    const bool reached = runningIs<CMainGameScene>();
    app.runFrame(1.0f / 60);  // the first frame the player can touch
    double ms = msSince(t0);
    app.finish();
    CGameManager::getInstance()->reset();
    return reached ? ms : -1;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_ColdStart(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FileUtils::getInstance()->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    const std::string dir = (fs::temp_directory_path() / ("verdalune-bench-" + std::to_string(getpid()))).string();
    baseline();  // warm the file cache for both
    double base = 0, start = 0;
    int n = 0;
    for (auto _ : state) {
        base += baseline();
        double ms = coldStart(dir);
        if (ms < 0) {
            state.SkipWithError("the main scene never came");
            break;
        }
        start += ms;
        ++n;
    }
    fs::remove_all(dir);
    if (n == 0) return;
    state.counters["baseline_ms"] = base / n;
    state.counters["startup_ms"] = start / n;
    state.counters["ratio"] = start / base;
    state.counters["peak_MB"] = peakMegabytes();
}

}  // namespace

BENCHMARK(BM_ColdStart)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
