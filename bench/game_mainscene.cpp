// Frame times of the game's heavy screen states on the CPU renderer at
// 1280 x 720, side by side in one run. Every state starts from the same main
// scene: 24 planted bushes in every stage (ripe, withered and care bubbles
// among them), the free-plot bubble, five bees, the dog, the waterwheel and
// the award box. Each row first measures that scene idle (the baseline), then
// plays its own script to open the state (a dialog, the full warehouse grid)
// and measures whole frames there (timers, actions, drawing). Reported: wall
// p50 and p99 and their ratios to the idle baseline of the same row, the
// process's CPU time across all threads (the renderer draws in bands on up
// to four threads), draw calls and peak memory.
// Goals: idle p99 under 4 ms; with a dialog open p99 at most 1.5 x idle and
// under 2 ms on 2 cores (`taskset -c 0,1`); peak memory under 200 MB.
//
// A new screen state is one line in kStates: a name, the script that opens it
// from the main scene (the commands of docs/program.md; end with an
// `expect-node` so a script that stops reaching its screen fails the row
// instead of measuring the map), and, when it needs them, the saves to write.
// VERDALUNE_BENCH_SHOTS=DIR saves a picture of every state as it is measured.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "UtilTools/UtilTools.h"
#include "View/GameLayer.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "View/MainGameScene.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/ScriptRunner.h"
#include "engine/SdlBackend.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frame_support.h"

using namespace engine;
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
        std::snprintf(row, sizeof row,
                      "%s{\"id\":%d,\"type\":%d,\"landstate\":1,\"landSeed\":\"%d_%d\",\"landLv\":1,\"landGold\":0}",
                      i ? "," : "", i, 2 + i % 4, i, tea);
        lands += row;
        std::snprintf(
            row, sizeof row,
            "%s{\"key\":\"%d_%d\",\"name\":\"茶\",\"toBud\":1.0,\"toSeeding\":2.0,\"toPlant\":3.0,\"toPlantAgain\":3.0,"
            "\"seasonCount\":1,\"teaNum\":10,\"income\":5,\"experience\":5,\"growState\":%d,\"nowSeason\":1,"
            "\"picKey\":%d,\"timeChange\":%lld.0,\"status\":%d}",
            i ? "," : "", i, tea, grow, tea, static_cast<long long>(now - static_cast<int64_t>(ago)), status);
        seeds += row;
    }
    writeText(dir + "/landdata.json", lands + "]}");
    writeText(dir + "/landseeddata.json", seeds + "]");
}

// Every leaf kind of the catalogue in the bag: the warehouse's grid at its fullest.
void fullBags(const std::string& dir) {
    std::ifstream in(std::string(VERDALUNE_SOURCE_ASSETS) + "/data/plantdata.json");
    std::stringstream catalogue;
    catalogue << in.rdbuf();
    std::string bag = "[";
    const std::string text = catalogue.str();
    int rows = 0;
    for (size_t at = text.find("\"key\":"); at != std::string::npos; at = text.find("\"key\":", at + 1)) {
        const int key = std::atoi(text.c_str() + at + 6);
        char row[160];
        std::snprintf(row, sizeof row,
                      "%s{\"key\":%d,\"name\":\"茶叶%d\",\"num\":%d,\"price\":%d,\"level\":1,\"lock\":%d}",
                      rows ? "," : "", key, key, 10 + key % 90, 5 + key, key % 4 == 0 ? 1 : 0);
        bag += row;
        ++rows;
    }
    writeText(dir + "/bagplantdata.json", bag + "]");
}

struct ScreenState {
    const char* name;
    const char* script;  // from the settled main scene; "" stays there
    void (*saves)(const std::string& dir) = nullptr;
};

// Each line a row of the benchmark (see the top of the file).
const ScreenState kStates[] = {
    {"idle", ""},
    {"exit_dialog", "key back\nwait 0.5\nexpect-node yes visible"},
    {"settings_dialog",
     "tap-node btn_itemChose\nwait 1.5\ntap-node btn_setting\nwait 0.5\nexpect-node musicbt visible"},
    {"announcement_dialog",
     "tap-node btn_itemChose\nwait 1.5\ntap-node btn_Announcement\nwait 0.5\nexpect-node close visible"},
    {"warehouse_full_grid", "tap-node gl_store.png\nwait 1\nexpect-node warehouse/1/100 visible", fullBags},
    {"warehouse_sell_dialog", "tap-node gl_store.png\nwait 1\ntap 358 390\nwait 0.5\nexpect-node warehouse/3 visible",
     fullBags},
    {"shop_buy_dialog", "tap 790 600\nwait 1\ntap 163 310\nwait 0.5"},
    {"vip_window", "tap-node btn_enterVIP.png\nwait 0.5"},
    {"activity_attendance", "tap-node btn_enterActivity.png\nwait 0.5\ntap-node 54\nwait 0.5"},
    {"workshop", "tap-node gl_fry.png\nwait 3.6\nexpect-node workshop/boiler2 visible"},
};

void BM_ScreenState(benchmark::State& state, const ScreenState& screen) {
    benchframe::Game game(screen.name);
    UtilTools::setIntegerForKey("bifp", 1);
    UtilTools::setIntegerForKey("isAppearBox", 1);
    writePlantation(game.dir, Clock::now());
    if (screen.saves) screen.saves(game.dir);
    game.start();
    auto* director = Director::getInstance();
    Renderer* renderer = game.renderer.get();

    const float frame = 1.0f / 60;
    director->runWithScene(CMainGameScene::scene());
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

    auto step = [&] {
        Clock::advance(frame);
        director->mainLoop(frame);
    };
    Samples idle;
    for (int i = 0; i < 300; ++i) idle.time(step);

    ScriptRunner script;
    HeadlessDriver driver([&](float dt) {
        director->mainLoop(dt);
        return true;
    });
    std::ostringstream out;
    if (!script.parse(screen.script, screen.name) || !script.run(driver, out)) {
        state.SkipWithError(script.error().c_str());
    } else {
        for (int i = 0; i < 60; ++i) step();  // the state's own uploads and pop-in
        // VERDALUNE_BENCH_SHOTS=DIR saves each state's picture, to see that a
        // row measures the screen it names.
        if (const char* shots = std::getenv("VERDALUNE_BENCH_SHOTS")) {
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            if (renderer->readPixels(px, w, h)) savePng(std::string(shots) + "/" + screen.name + ".png", px, w, h);
        }
        Samples open;
        for (auto _ : state) open.time(step);
        const double p50 = Samples::at(open.wall, 50), p99 = Samples::at(open.wall, 99);
        const double idle50 = Samples::at(idle.wall, 50), idle99 = Samples::at(idle.wall, 99);
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["idle_p50_ms"] = idle50;
        state.counters["idle_p99_ms"] = idle99;
        state.counters["ratio_p50"] = p50 / idle50;
        state.counters["ratio_p99"] = p99 / idle99;
        state.counters["cpu_p50_ms"] = Samples::at(open.process, 50);
        state.counters["cpu_p99_ms"] = Samples::at(open.process, 99);
        state.counters["idle_cpu_p50_ms"] = Samples::at(idle.process, 50);
        state.counters["main_thread_cpu_p50_ms"] = Samples::at(open.cpu, 50);
        state.counters["draw_calls"] = director->getFrameStats().lastDrawCalls();
        state.counters["bees"] = bees;
        state.counters["peak_MB"] = peakMegabytes();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // 1200 frames a state: 20 s of play, so every bush runs its once-a-second check 20 times.
    for (const ScreenState& screen : kStates)
        benchmark::RegisterBenchmark(screen.name, [&screen](benchmark::State& st) { BM_ScreenState(st, screen); })
            ->Iterations(1200)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
