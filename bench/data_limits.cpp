// The warehouse on the largest bag the store reads: 1,000 kinds (the table
// limit), each with the longest name it reads, against the shipped bag, in
// the same run: the time to open it (build the scene and draw its
// first frame) and a frame once it is open, on the software renderer.
// Goal: opening under 250 ms and every frame under 33 ms at the limits, so the
// screen stays responsive on any file that passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Data/CDataRW.h"
#include "Data/StoreDetail.h"
#include "View/StoreScene.h"
#include "engine/Director.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "frame_support.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The longest name the store reads (64 bytes) in three-byte characters.
constexpr int kNameChars = static_cast<int>(data::kMaxNameBytes / 3);

// With `padded`, each entry also carries a member no reader uses, filling the
// file to the size limit.
std::string largestBag(bool padded) {
    std::string name;
    for (int i = 0; i < kNameChars; ++i) name += "龙";
    const size_t entries = data::kMaxTableEntries;
    std::string pad;
    if (padded) pad = ",\"pad\":\"" + std::string(data::kMaxFileBytes / entries - 140, 'p') + "\"";
    std::string rows = "[";
    for (size_t k = 1; k <= entries; ++k)
        rows += (k > 1 ? "," : "") + std::string("{\"key\":") + std::to_string(k) +
                ",\"level\":1,\"lock\":0,\"name\":\"" + name + "\",\"num\":5,\"price\":3" + pad + "}";
    return rows + "]\n";
}

void BM_OpenWarehouse(benchmark::State& state) {
    const int64_t bag = state.range(0);
    benchframe::Game game("limits");
    game.start();
    if (bag > 0) std::ofstream(game.dir + "/bagplantdata.json", std::ios::binary) << largestBag(bag == 2);
    state.counters["bag_bytes"] = static_cast<double>(fs::file_size(game.dir + "/bagplantdata.json"));

    auto* director = Director::getInstance();
    director->runWithScene(Scene::create());
    const float frame = 1.0f / 60;
    director->mainLoop(frame);

    double worstFrame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        director->replaceScene(CStoreScene::createScene());
        director->mainLoop(frame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) {
            auto f0 = std::chrono::steady_clock::now();
            director->mainLoop(frame);
            worstFrame = std::max(
                worstFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
        }
        director->replaceScene(Scene::create());
        director->mainLoop(frame);
        ReleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstFrame;
}

}  // namespace

// 0: the shipped bag; 1: the most kinds with the longest names; 2: the same
// filled to the size limit.
BENCHMARK(BM_OpenWarehouse)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
