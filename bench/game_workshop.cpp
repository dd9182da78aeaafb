// Frame time of the stir-fry workshop on the software renderer at 1280 x 720,
// with all three boilers frying (stirring hands, fires, tea pictures) and the
// idle bubbles' timer running: whole frames (timers, actions, particles,
// drawing) with the workshop open over the main scene. Against, in the same
// run, frames of the main scene alone. Reports the median and 99th percentile,
// what the workshop adds at each, and the process's peak memory.
// Goal: the workshop's frames p99 under 2 ms of CPU beyond the main scene's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "View/MainGameScene.h"
#include "View/ProcessingSupport.h"
#include "View/StirFriedLayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frame_support.h"

using namespace engine;
using benchframe::peakMegabytes;
using benchframe::Samples;

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Three boilers of levels 1, 4 and 7, each frying for another hour.
void writeBoilers(const std::string& dir, int64_t now) {
    std::string json = "[";
    const int levels[] = {1, 4, 7};
    for (int key = 1; key <= 3; ++key) {
        char row[320];
        std::snprintf(row, sizeof row,
                      "%s{\"key\":%d,\"name\":\"锅\",\"boilerLevel\":%d,\"stirFriedState\":2,\"stirFriedPlant\":%d,"
                      "\"startTime\":%lld.0,\"needTime\":3600.0,\"stirFriedTeaNum\":2}",
                      key > 1 ? "," : "", key, levels[key - 1], key, static_cast<long long>(now));
        json += row;
    }
    writeText(dir + "/boilerState.json", json + "]");
}


void BM_WorkshopFrame(benchmark::State& state) {
    benchframe::Game game("workshop");
    game.start();
    auto* director = Director::getInstance();
    writeBoilers(game.dir, Clock::now());

    const float frame = 1.0f / 60;
    director->runWithScene(CMainGameScene::scene());
    for (int i = 0; i < 60; ++i) director->mainLoop(frame);  // uploads, settle
    // The baseline: the main scene alone, as long as the workshop runs below.
    Samples base;
    for (int i = 0; i < static_cast<int>(state.max_iterations); ++i)
        base.time([&] {
            Clock::advance(frame);
            director->mainLoop(frame);
        });

    processing::openWorkshop();
    for (int i = 0; i < 60; ++i) director->mainLoop(frame);
    const double boilersFrying = CStirFriedLayer::getInstance() ? 3 : 0;

    Samples shop;
    for (auto _ : state) {
        shop.time([&] {
            Clock::advance(frame);
            director->mainLoop(frame);
        });
    }
    const double p50 = Samples::at(shop.wall, 50), p99 = Samples::at(shop.wall, 99);
    const double cpu50 = Samples::at(shop.cpu, 50), cpu99 = Samples::at(shop.cpu, 99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["cpu_p50_ms"] = cpu50;
    state.counters["cpu_p99_ms"] = cpu99;
    state.counters["main_p50_ms"] = Samples::at(base.wall, 50);
    state.counters["main_cpu_p99_ms"] = Samples::at(base.cpu, 99);
    state.counters["added_cpu_p50_ms"] = cpu50 - Samples::at(base.cpu, 50);
    state.counters["added_cpu_p99_ms"] = cpu99 - Samples::at(base.cpu, 99);
    state.counters["ratio_cpu_p99"] = cpu99 / Samples::at(base.cpu, 99);
    state.counters["boilers_frying"] = boilersFrying;
    state.counters["peak_MB"] = peakMegabytes();
}

}  // namespace

// 1200 frames: 20 s in the workshop, so each idle-bubble and finish check runs many times.
BENCHMARK(BM_WorkshopFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
