// Cost of one save transaction: three files committed together against three bare
// atomic replaces (write, fsync, rename, folder fsync) of the same bytes in the
// same run, and the saves of a plant, a harvest and a sale, each as one
// transaction, in the order the game writes them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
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
        if (txFirst) transaction(), bare();
        else bare(), transaction();
        txFirst = !txFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tx_us"] = txSeconds / n * 1e6;
    state.counters["bare3_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = txSeconds / bareSeconds;
    state.counters["goal_met"] = txSeconds / bareSeconds <= kGoal ? 1 : 0;
}
BENCHMARK(BM_ThreeFiles)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

template <class R>
ItemRef hold(void (CItemProperty::*set)(const R&), const R& rec) {
    ItemRef h(CItemProperty::create());
    ((*h).*set)(rec);
    return h;
}

landseedmessage bush(const std::string& key, int growState, int status) {
    landseedmessage b{};
    b.key = key;
    b.name = "信阳毛尖";
    b.toBud = 0.05;
    b.toSeeding = 0.1;
    b.toPlant = 0.17;
    b.toPlantAgain = 0.17;
    b.seasonCount = 1;
    b.teaNum = 12;
    b.income = 12;
    b.experience = 17;
    b.growState = growState;
    b.nowSeason = 1;
    b.picKey = 5;
    b.timeChange = 1.78e9;
    b.status = status;
    return b;
}

// One player action: its writes in one transaction, as the game makes them.
void action(benchmark::State& state, const std::function<bool()>& writes) {
    setUp();
    for (auto _ : state) {
        engine::FileTransaction tx;
        if (!writes() || !tx.commit()) state.SkipWithError("the action's saves failed");
        engine::ReleasePool::getInstance()->clear();
    }
}

// A seed from the bag onto plot 5: the bag, the plot, the new bush, 2 experience.
void BM_Plant(benchmark::State& state) {
    action(state, [] {
        ItemMap bag;
        bag[5] = hold(&CItemProperty::setBagseedmessage, bagseedmessage{"", 98, 0, 0, 5, -1});
        ItemTextMap bushes;
        bushes["5_5"] = hold(&CItemProperty::setLandseedmessage, bush("5_5", 0, 0));
        return CDataRW::writeBagSeedDataToJson(bag) &&
               CDataRW::writeLandMessage(5, "landSeed", std::string("5_5"), CDataRW::ValueKind::Text) &&
               CDataRW::writeLandMessage(5, "landstate", 1, CDataRW::ValueKind::Integer) &&
               CDataRW::writeLandSeedDataToJson(bushes) && CPlayer::change(2, 0, 0).ok;
    });
}
BENCHMARK(BM_Plant)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A ripe bush picked: the bush withers, the leaves go to the bag, experience and gold.
void BM_Harvest(benchmark::State& state) {
    action(state, [] {
        ItemTextMap bushes;
        bushes["5_5"] = hold(&CItemProperty::setLandseedmessage, bush("5_5", 4, 5));
        ItemMap leaves;
        leaves[5] = hold(&CItemProperty::setBagplantmessage, bagplantmessage{"信阳毛尖", 12, 12, 0, 5, -1});
        return CDataRW::writeLandSeedDataToJson(bushes) && CDataRW::writeBagPlantDataToJson(leaves) &&
               CPlayer::change(17, 0, 0).ok;
    });
}
BENCHMARK(BM_Harvest)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Half a row of leaves sold: the bag row's count, the gold credited.
void BM_Sale(benchmark::State& state) {
    action(state, [] {
        ItemMap leaves;
        leaves[5] = hold(&CItemProperty::setBagplantmessage, bagplantmessage{"", 6, -1, -1, 5, -1});
        return CDataRW::writeBagPlantDataToJson(leaves) && CPlayer::change(0, 72, 0).ok;
    });
}
BENCHMARK(BM_Sale)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
