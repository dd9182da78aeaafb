#pragma once
// What the whole-frame benchmarks share: the thread's and the process's CPU
// clocks, the peak memory, and frame samples with their percentiles.
#include <sys/resource.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/Renderer.h"
#include "engine/SdlBackend.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace benchframe {

inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Every thread of the process: the main thread and the renderer's band workers.
inline double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Wall time is what a player sees; the thread's own CPU time shows the same
// frames without the noise of other programs on a busy machine; the process's
// CPU time is what a frame costs the machine, the renderer's workers included.
struct Samples {
    std::vector<double> wall, cpu, process;
    template <class Frame>
    void time(Frame frame) {
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs(), p0 = processCpuMs();
        frame();
        cpu.push_back(threadCpuMs() - c0);
        process.push_back(processCpuMs() - p0);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    static double at(std::vector<double> v, int percent) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * percent / 100)];
    }
};

// A returning player's game in a fresh folder under the source assets, the
// wall clock frozen: the constructor prepares the folder and the preferences
// (write saves into `dir` before start()), start() loads the atlases and the
// saves on the software renderer, and the destructor puts everything back.
class Game {
public:
    explicit Game(const std::string& name)
        : dir((std::filesystem::temp_directory_path() / ("verdalune-" + name + "-" + std::to_string(getpid())))
                  .string()) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
        files->setWritablePath(dir);
        engine::Clock::set(1700000000);
        engine::Preferences::reset();
        auto* prefs = engine::Preferences::getInstance();
        prefs->setIntegerForKey("xifp", 1);
        prefs->setBoolForKey("isFirst_newPlayerPackage", true);
        CGameManager::getInstance()->reset();
    }
    void start() {
        renderer = engine::createOffscreenRenderer(1280, 720);
        engine::Director::getInstance()->setRenderer(renderer.get());
        for (const char* plist : CLoadingScene::kAtlasPlists)
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
        CDataRW::create();
    }
    ~Game() {
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setRenderer(nullptr);
        CGameManager::getInstance()->reset();
        engine::ReleasePool::getInstance()->clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Clock::useSystemTime();
        std::filesystem::remove_all(dir);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const std::string dir;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace benchframe
