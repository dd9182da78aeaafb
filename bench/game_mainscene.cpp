// Frame time of the main scene on the software renderer at 1280 x 720, with 24
// planted bushes in every stage (ripe, withered and care bubbles among them),
// the free-plot bubble, five bees, the dog, the waterwheel and the award box:
// whole frames (timers, actions, drawing). Against, in the same run, a frame
// that draws the map picture alone. Reports the median and 99th percentile and
// their ratios, and the process's peak memory.
// Goals: p99 under 4 ms; peak memory under 200 MB.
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
#include "frame_support.h"
#include "UtilTools/UtilTools.h"
#include "View/GameLayer.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "View/MainGameScene.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlBackend.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace engine;
namespace fs = std::filesystem;
using benchframe::peakMegabytes;
using benchframe::Samples;

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// 24 planted plots of all soils; bushes cycle through sprout, bud, seedling,
// ripe, withered and a care request, on a dozen different teas.
void writePlantation(const std::string& dir, int64_t now) {
    const int teas[] = {1, 2, 3, 5, 8, 10, 13, 15, 16, 110, 111, 115};
    std::string lands = "{\"chinese\":[", seeds = "[";
    for (int i = 0; i < 24; ++i) {
        const int tea = teas[i % 12];
        const int stage = i % 6;  // 5: a seedling with a care request
        const int grow = stage == 5 ? 2 : stage;
        const int status = stage == 3 ? 4 : stage == 4 ? 5 : stage == 5 ? 1 + i % 3 : 0;
        const double ago = (stage == 4 ? 1 : grow) * 3600.0 + 600;
        char row[512];
        std::snprintf(row, sizeof row, "%s{\"id\":%d,\"type\":%d,\"landstate\":1,\"landSeed\":\"%d_%d\",\"landLv\":1,\"landGold\":0}",
                      i ? "," : "", i, 2 + i % 4, i, tea);
        lands += row;
        std::snprintf(row, sizeof row,
                      "%s{\"key\":\"%d_%d\",\"name\":\"茶\",\"toBud\":1.0,\"toSeeding\":2.0,\"toPlant\":3.0,\"toPlantAgain\":3.0,"
                      "\"seasonCount\":1,\"teaNum\":10,\"income\":5,\"experience\":5,\"growState\":%d,\"nowSeason\":1,"
                      "\"picKey\":%d,\"timeChange\":%lld.0,\"status\":%d}",
                      i ? "," : "", i, tea, grow, tea, static_cast<long long>(now - static_cast<int64_t>(ago)), status);
        seeds += row;
    }
    writeText(dir + "/landdata.json", lands + "]}");
    writeText(dir + "/landseeddata.json", seeds + "]");
}




void BM_MainSceneFrame(benchmark::State& state) {
    benchframe::Game game("mainscene");
    UtilTools::setIntegerForKey("bifp", 1);
    UtilTools::setIntegerForKey("isAppearBox", 1);
    writePlantation(game.dir, Clock::now());
    game.start();
    auto* director = Director::getInstance();
    Renderer* renderer = game.renderer.get();

    const float frame = 1.0f / 60;
    // The baseline: the map picture alone, drawn through the same frame.
    Scene* picture = Scene::create();
    Sprite* bg = Sprite::create("game/gl/gl_bg.jpg");
    bg->setPosition(640, 360);
    picture->addChild(bg);
    director->runWithScene(picture);
    director->mainLoop(frame);
    Samples base;
    for (int i = 0; i < 300; ++i) base.time([&] { director->mainLoop(frame); });

    director->replaceScene(CMainGameScene::scene());
    director->mainLoop(frame);
    // Five bees: the spawner runs once a minute; these long frames step over the minutes.
    director->setRenderer(nullptr);
    for (int minute = 0; minute < 5; ++minute) {
        Clock::advance(60);
        director->mainLoop(60.0f);
    }
    director->setRenderer(renderer);
    CGameLayer* map = CGameManager::getInstance()->getGameLayer();
    const double bees = map ? static_cast<double>(map->bees().size()) : 0;
    for (int i = 0; i < 60; ++i) director->mainLoop(frame);  // uploads, settle

    Samples main;
    for (auto _ : state) {
        main.time([&] {
            Clock::advance(frame);
            director->mainLoop(frame);
        });
    }
    const double p50 = Samples::at(main.wall, 50), p99 = Samples::at(main.wall, 99);
    const double cpu50 = Samples::at(main.cpu, 50), cpu99 = Samples::at(main.cpu, 99);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["cpu_p50_ms"] = cpu50;
    state.counters["cpu_p99_ms"] = cpu99;
    state.counters["picture_p50_ms"] = Samples::at(base.wall, 50);
    state.counters["picture_cpu_p50_ms"] = Samples::at(base.cpu, 50);
    state.counters["ratio_p50"] = p50 / Samples::at(base.wall, 50);
    state.counters["ratio_cpu_p99"] = cpu99 / Samples::at(base.cpu, 99);
    state.counters["bees"] = bees;
    state.counters["peak_MB"] = peakMegabytes();

}

}  // namespace

// 1200 frames: 20 s of play, so every bush runs its once-a-second check 20 times.
BENCHMARK(BM_MainSceneFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
