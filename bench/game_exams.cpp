// Frame time of the knowledge book open on a chapter's spread and of the formal
// exam's question sheet with its 100-button grid, on the software renderer at
// 1280 x 720: whole frames of a scene holding the screen. Against, in the same
// run, frames of the main scene alone (map, bushes, player panel, buttons).
// Reports the median and 99th percentile of each, and their ratios, with the
// rasteriser on this thread alone and with its usual band threads.
// Goal: each screen's p99 under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "Model/CTrueExam.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "View/MainGameScene.h"
#include "View/TeaKnowledgeLayer.h"
#include "View/TrueExamLayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall and thread CPU time of each frame; the CPU time shows the same frames
// without the noise of other programs on a busy machine.
struct Samples {
    std::vector<double> wall, cpu;
    template <class Frame>
    void time(Frame frame) {
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        frame();
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    static double at(std::vector<double> v, int percent) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * percent / 100)];
    }
};

constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;

Samples run(Director* director, int frames) {
    Samples s;
    for (int i = 0; i < frames; ++i)
        s.time([&] {
            Clock::advance(kFrame);
            director->mainLoop(kFrame);
        });
    return s;
}

// A scene holding the screen at the window centre, settled (notices gone, textures up).
void show(Director* director, Node* screen) {
    Scene* scene = Scene::create();
    screen->setPosition(640, 360);
    scene->addChild(screen);
    director->replaceScene(scene);
    for (int i = 0; i < 240; ++i) director->mainLoop(kFrame);
}

void report(benchmark::State& state, const char* name, const Samples& s, const Samples& main) {
    const std::string n = name;
    state.counters[n + "_p50_ms"] = Samples::at(s.wall, 50);
    state.counters[n + "_p99_ms"] = Samples::at(s.wall, 99);
    state.counters[n + "_cpu_p99_ms"] = Samples::at(s.cpu, 99);
    state.counters[n + "_ratio_cpu_p99"] = Samples::at(s.cpu, 99) / Samples::at(main.cpu, 99);
}

void BM_ExamScreens(benchmark::State& state) {
    const std::string dir = (fs::temp_directory_path() / ("verdalune-exams-" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto* files = FileUtils::getInstance();
    files->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    files->setWritablePath(dir);
    Clock::set(1700000000);
    Preferences::reset();
    auto* prefs = Preferences::getInstance();
    prefs->setIntegerForKey("xifp", 1);
    prefs->setBoolForKey("isFirst_newPlayerPackage", true);
    // An exam under way, so the sheet and its grid are built at once.
    prefs->setDoubleForKey(CTrueExam::kStartKey, static_cast<double>(Clock::now()));
    CGameManager::getInstance()->reset();

    // Arg 1: every band on this thread, so its CPU time is the whole frame's
    // cost; arg 0: the usual band threads.
    auto renderer = createOffscreenRenderer(1280, 720, static_cast<int>(state.range(0)));
    auto* director = Director::getInstance();
    director->setRenderer(renderer.get());
    for (const char* plist : CLoadingScene::kAtlasPlists)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    CDataRW::create();

    director->runWithScene(CMainGameScene::scene());
    for (int i = 0; i < 120; ++i) director->mainLoop(kFrame);

    Samples main, book, exam;
    for (auto _ : state) {
        director->replaceScene(CMainGameScene::scene());
        for (int i = 0; i < 60; ++i) director->mainLoop(kFrame);
        main = run(director, kFrames);

        CTeaKnowledgeLayer* knowledge = CTeaKnowledgeLayer::create();
        knowledge->openChapter(1);
        show(director, knowledge);
        book = run(director, kFrames);

        CTrueExamLayer* sheet = CTrueExamLayer::create();
        show(director, sheet);
        state.counters["grid_buttons"] = sheet->gridButton(100) && sheet->gridButton(1) ? 100 : 0;
        exam = run(director, kFrames);
    }
    state.counters["main_p50_ms"] = Samples::at(main.wall, 50);
    state.counters["main_p99_ms"] = Samples::at(main.wall, 99);
    state.counters["main_cpu_p99_ms"] = Samples::at(main.cpu, 99);
    report(state, "book", book, main);
    report(state, "exam", exam, main);

    director->reset();
    director->setRenderer(nullptr);
    CGameManager::getInstance()->reset();
    ReleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    Clock::useSystemTime();
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_ExamScreens)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
