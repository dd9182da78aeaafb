// Cost of one save transaction: three files committed together against three bare
// atomic replaces (write, fsync, rename, folder fsync) of the same bytes in the
// same run; and a plant, a harvest and a sale through the game's own model
// operations, each one transaction.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "Model/CBag.h"
#include "Model/CPlantation.h"
#include "Model/CSale.h"
#include "engine/FileTransaction.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr double kGoal = 1.5;  // a transaction of three files against three bare replaces
std::string g_dir;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/verdalune-bench-tx-XXXXXX";
    g_dir = mkdtemp(tmpl);
    auto* fu = engine::FileUtils::getInstance();
    fu->setWritablePath(g_dir);
    fu->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    engine::Log::setLevel(engine::LogLevel::Error);
    CDataRW::create();
    engine::ReleasePool::getInstance()->clear();
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The three files of a harvest, as the store wrote them.
void BM_ThreeFiles(benchmark::State& state) {
    setUp();
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"landseeddata.json", "bagplantdata.json", "userdata.json"})
        files.emplace_back(g_dir + "/" + name, readAll(g_dir + "/" + name));
    double txSeconds = 0, bareSeconds = 0;
    bool txFirst = true;
    auto transaction = [&] {
        const auto t0 = Clock::now();
        engine::FileTransaction tx;
        for (const auto& [path, bytes] : files) engine::FileUtils::writeFileAtomically(path, bytes);
        if (!tx.commit()) state.SkipWithError("the transaction did not commit");
        txSeconds += seconds(t0);
    };
    auto bare = [&] {
        const auto t0 = Clock::now();
        for (const auto& [path, bytes] : files) engine::FileUtils::writeFileAtomically(path, bytes);
        bareSeconds += seconds(t0);
    };
    for (auto _ : state) {
        // Alternate which goes first, so neither always meets a freshly flushed disk.
        if (txFirst)
            transaction(), bare();
        else
            bare(), transaction();
        txFirst = !txFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tx_us"] = txSeconds / n * 1e6;
    state.counters["bare3_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = txSeconds / bareSeconds;
    state.counters["goal_met"] = txSeconds / bareSeconds <= kGoal ? 1 : 0;
}
BENCHMARK(BM_ThreeFiles)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

constexpr int kPlot = 0;  // a free plot of the shipped plantation
constexpr int kSeed = 5;  // ripe ten minutes after planting
const double kNow = 1.78e9;
const double kRipe = kNow + 3600;

// The files the actions touch, as they were before the first one: put back
// before each run, so no file grows over the runs (a cleared bush leaves an
// emptied entry that the next planting on the plot appends anew).
std::vector<std::pair<std::string, std::string>> g_start;

void stock() {
    static bool done = false;
    if (done) return;
    done = true;
    CBag::addSeeds(bagseedmessage{"信阳毛尖", 0, 63, 5, kSeed, 0}, 1000000);
    CBag::addLeaves(bagplantmessage{"信阳毛尖", 0, 12, 5, kSeed, 0}, 1000000);
    for (const char* name :
         {"landdata.json", "landseeddata.json", "bagseeddata.json", "bagplantdata.json", "userdata.json"})
        g_start.emplace_back(g_dir + "/" + name, readAll(g_dir + "/" + name));
}

// Times `op` alone, each run from the same files; `before` sets the plot up.
void timed(benchmark::State& state, const std::function<bool()>& op, const std::function<bool()>& before) {
    setUp();
    stock();
    for (auto _ : state) {
        for (const auto& [path, bytes] : g_start) engine::FileUtils::writeFileAtomically(path, bytes);
        if (before && !before()) state.SkipWithError("could not set the plot up");
        const auto t0 = Clock::now();
        const bool ok = op();
        state.SetIterationTime(seconds(t0));
        if (!ok) state.SkipWithError("the action was refused");
        engine::ReleasePool::getInstance()->clear();
    }
}

std::string g_bush;
bool plantIt() {
    const CPlantation::Result r = CPlantation::plant(kPlot, kSeed, kNow);
    g_bush = r.bush.key;
    return r.ok;
}

// A seed from the bag onto a free plot: the bag, the plot, the new bush, the experience.
void BM_Plant(benchmark::State& state) { timed(state, plantIt, nullptr); }
BENCHMARK(BM_Plant)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A ripe bush picked: the bush withers, the leaves go to the bag, the experience.
void BM_Harvest(benchmark::State& state) {
    timed(
        state, [] { return CPlantation::harvest(g_bush, kRipe).ok; }, plantIt);
}
BENCHMARK(BM_Harvest)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One leaf sold in the warehouse: the bag row's count and the gold.
void BM_Sale(benchmark::State& state) {
    timed(
        state, [] { return CSale::sell(CBag::Kind::Leaf, kSeed, 1).ok; }, nullptr);
}
BENCHMARK(BM_Sale)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
