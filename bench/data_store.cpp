// Cost of every reader and writer of the data store on the shipped default
// files, and of merge writes on a bush file of growing size, each measured
// against a bare replace (write, flush, rename) of the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ReleasePool.h"

using Clock = std::chrono::steady_clock;

namespace {

// Empty until setUp() has run, so a path built from it must come after that call. All the
// benchmarks here share this one folder, and what one writer leaves in it is what later benchmarks
// find.
std::string g_saveDir;

// Binary mode keeps the byte count exact, so the bare replace writes as much as the store did. A
// file that cannot be opened yields an empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Called at the start of each benchmark body but does its work only once per process. The folder
// is therefore not restored to the shipped defaults between benchmarks.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    // mkdtemp fills in the X's in place, so this has to be a writable array and not a pointer to a
    // literal. The result points into this array and is copied into g_saveDir before the array
    // goes out of scope.
    char tmpl[] = "/tmp/verdalune-bench-XXXXXX";
    g_saveDir = mkdtemp(tmpl);
    auto* fu = engine::FileUtils::getInstance();
    fu->setWritablePath(g_saveDir);
    fu->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    // Raised before the store is created, to keep messages below Error out of the output and the
    // timings.
    engine::Log::setLevel(engine::LogLevel::Error);
    CDataRW::create();
    // Drains what creating the store left in the pool, so that the first measured iteration does
    // not pay for releasing it.
    engine::ReleasePool::getInstance()->clear();
}

// Wraps one plain record in a new CItemProperty, the form the store's containers hold. R is
// deduced from both the setter and the record, so the two must agree on the type; this is why
// callers spell out the record type.
template <class R>
ItemRef hold(void (CItemProperty::*set)(const R&), const R& rec) {
    ItemRef h(CItemProperty::create());
    ((*h).*set)(rec);
    return h;
}

// Runs `op` each iteration; for writers also times a bare replace of the
// written file's bytes right after, and reports the ratio of the two.
void measure(benchmark::State& state, const std::function<void()>& op, const char* writtenFile) {
    // Must come before the path below is built, since that reads g_saveDir.
    setUp();
    double opSeconds = 0, bareSeconds = 0;
    // A null writtenFile marks a reader: the path stays empty and the bare replace is skipped
    // throughout.
    const std::string path = writtenFile ? g_saveDir + "/" + writtenFile : "";
    for (auto _ : state) {
        // Timed by hand as well as by the library, because the ratio needs the operation and the
        // bare replace on the same clock. The second reading is taken before PauseTiming(), which
        // keeps the cost of pausing out of opSeconds.
        auto t0 = Clock::now();
        op();
        auto t1 = Clock::now();
        opSeconds += std::chrono::duration<double>(t1 - t0).count();
        if (writtenFile) {
            // Keeps the read-back and the bare replace out of the library's own time column.
            state.PauseTiming();
            // Read after the operation, so these are the bytes it has just left. Writing the same
            // bytes back leaves the contents unchanged for the next iteration. The bare clock
            // starts only after this read, so reading is not charged to the replace.
            std::string bytes = readAll(path);
            auto b0 = Clock::now();
            engine::FileUtils::writeFileAtomically(path, bytes);
            bareSeconds += std::chrono::duration<double>(Clock::now() - b0).count();
            state.ResumeTiming();
        }
        // No main loop runs here to empty the pool, so without this the released objects would
        // pile up over the iterations. It lies outside the hand-timed span but inside the
        // library's, so the time column includes it while us_per_op does not.
        engine::ReleasePool::getInstance()->clear();
    }
    const double n = static_cast<double>(state.iterations());
    // Seconds in total to microseconds per call: 0.002 s over 100 iterations gives 20.
    state.counters["us_per_op"] = opSeconds / n * 1e6;
    if (writtenFile) {
        state.counters["bare_us"] = bareSeconds / n * 1e6;
        // Both totals cover the same number of iterations, so their quotient is also the ratio of
        // the averages: 0.03 s against 0.02 s gives 1.5.
        state.counters["ratio_to_bare"] = opSeconds / bareSeconds;
    }
}

// One row of the tables below. The two names are bare pointers that copies of the row carry into
// the registered benchmarks, so they must be string literals or live as long.
struct Op {
    const char* name;
    std::function<void()> run;
    // File name relative to g_saveDir that the operation replaces; null for a reader.
    const char* writes = nullptr;
};

// Readers that return a value go through DoNotOptimize, so the compiler cannot drop the result.
// Those that fill a container get a new one on each call, so none starts with entries of the
// previous iteration, and building and destroying it counts towards the figure.
std::vector<Op> readers() {
    return {
        {"readUserMessage", [] { benchmark::DoNotOptimize(CDataRW::readUserMessage(1)); }},
        {"readLandMessage", [] { benchmark::DoNotOptimize(CDataRW::readLandMessage(1)); }},
        {"addLandDataToVector",
         [] {
             ItemList l;
             CDataRW::addLandDataToVector(l);
         }},
        {"readLandSeedMessage", [] { benchmark::DoNotOptimize(CDataRW::readLandSeedMessage("1")); }},
        {"readBagSeedMessage", [] { benchmark::DoNotOptimize(CDataRW::readBagSeedMessage(1)); }},
        {"readBagSeedDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagSeedDataToMap(m);
         }},
        {"readBagPlantMessage", [] { benchmark::DoNotOptimize(CDataRW::readBagPlantMessage(1)); }},
        {"readBagPlantDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagPlantDataToMap(m);
         }},
        {"readBagFertilizerMessage", [] { benchmark::DoNotOptimize(CDataRW::readBagFertilizerMessage(1)); }},
        {"readBagFertilizerDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagFertilizerDataToMap(m);
         }},
        {"readBoilerStateDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBoilerStateDataToMap(m);
         }},
        {"readBagStirFriedProductionMessage",
         [] { benchmark::DoNotOptimize(CDataRW::readBagStirFriedProductionMessage(1)); }},
        {"readBagStirFriedProductionDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagStirFriedProductionDataToMap(m);
         }},
        {"readBagTechnologyBookMessage", [] { benchmark::DoNotOptimize(CDataRW::readBagTechnologyBookMessage(1)); }},
        {"readBagUpdateToolsMessage", [] { benchmark::DoNotOptimize(CDataRW::readBagUpdateToolsMessage(1)); }},
        {"readBagUpdateToolsDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagUpdateToolsDataToMap(m);
         }},
        {"readBagLevelPackageDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagLevelPackageDataToMap(m);
         }},
        {"readBagLaboraryData", [] { benchmark::DoNotOptimize(CDataRW::readBagLaboraryData(1)); }},
        {"readBagTrueExamDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagTrueExamDataToMap(m);
         }},
        {"readBagActivityDataToMap",
         [] {
             ItemMap m;
             CDataRW::readBagActivityDataToMap(m);
         }},
        {"readBagDayExamRankingToMap",
         [] {
             ItemMap m;
             CDataRW::readBagDayExamRankingToMap(m);
         }},
        {"readBagOnLine", [] { benchmark::DoNotOptimize(CDataRW::readBagOnLine()); }},
        {"readExamsDataToMap",
         [] {
             ItemMap m;
             CDataRW::readExamsDataToMap(m);
         }},
        {"readTeaexamintroDataToMap",
         [] {
             ItemTextMap m;
             CDataRW::readTeaexamintroDataToMap(m);
         }},
        {"readStoreMessage", [] { benchmark::DoNotOptimize(CDataRW::readStoreMessage(1)); }},
        {"readStoreDataToMap",
         [] {
             ItemMap m;
             CDataRW::readStoreDataToMap(m);
         }},
        {"readPlantMessage", [] { benchmark::DoNotOptimize(CDataRW::readPlantMessage(1)); }},
        {"readPlantDataToMap",
         [] {
             ItemMap m;
             CDataRW::readPlantDataToMap(m);
         }},
        {"readLeveMessage", [] { benchmark::DoNotOptimize(CDataRW::readLeveMessage(10)); }},
        {"readLandBenefitMessage", [] { benchmark::DoNotOptimize(CDataRW::readLandBenefitMessage(1)); }},
        {"readUpdateLandDataToMap",
         [] {
             ItemMap m;
             CDataRW::readUpdateLandDataToMap(m);
         }},
        {"readStoreFertilizerMessage", [] { benchmark::DoNotOptimize(CDataRW::readStoreFertilizerMessage(1)); }},
        {"readStoreFertilizerToMap",
         [] {
             ItemMap m;
             CDataRW::readStoreFertilizerToMap(m);
         }},
        {"readBoilerStyleMessage", [] { benchmark::DoNotOptimize(CDataRW::readBoilerStyleMessage(1)); }},
        {"readBoilerStyle",
         [] {
             ItemMap m;
             CDataRW::readBoilerStyle(m);
         }},
        {"readTechnologyBook",
         [] {
             ItemMap m;
             CDataRW::readTechnologyBook(m);
         }},
        {"readUpdateToolsMessage", [] { benchmark::DoNotOptimize(CDataRW::readUpdateToolsMessage(1)); }},
        {"readUpdateTools",
         [] {
             ItemMap m;
             CDataRW::readUpdateTools(m);
         }},
        {"readTeaKnowledgeSummaryDataToMap",
         [] {
             ItemMap m;
             CDataRW::readTeaKnowledgeSummaryDataToMap(m);
         }},
        {"readTeaKnowledgeContentDataToMap",
         [] {
             // The content is looked up by a chapter's code, so the chapters are read first and
             // the figure covers both reads.
             ItemMap chapters;
             CDataRW::readTeaKnowledgeSummaryDataToMap(chapters);
             // begin() of an empty map must not be dereferenced. With no chapters, only the
             // summary read is measured.
             if (chapters.empty()) return;
             ItemMap m;
             CDataRW::readTeaKnowledgeContentDataToMap(chapters.begin()->second->getTeaKnowledgeSummary().code, m);
         }},
        {"readLaboraryDataToMap",
         [] {
             ItemMap m;
             CDataRW::readLaboraryDataToMap(m);
         }},
        {"readTrueExamDataToMap",
         [] {
             ItemMap m;
             CDataRW::readTrueExamDataToMap(m);
         }},
        {"readTrueExamDataToVector",
         [] {
             ItemList l;
             CDataRW::readTrueExamDataToVector(l);
         }},
        {"readChineseWordData", [] { benchmark::DoNotOptimize(CDataRW::readChineseWordData(1)); }},
        {"readOnLineAwardDataToMap",
         [] {
             ItemHashMap m;
             CDataRW::readOnLineAwardDataToMap(m);
         }},
        {"readBoxAwardDataToMap",
         [] {
             ItemHashMap m;
             CDataRW::readBoxAwardDataToMap(m);
         }},
        {"readVIPLevelDataToMap",
         [] {
             ItemHashMap m;
             CDataRW::readVIPLevelDataToMap(m);
         }},
        {"readVIPAwardData", [] { benchmark::DoNotOptimize(CDataRW::readVIPAwardData(1)); }},
        {"readVIPPrivilegeData",
         [] {
             ItemHashMap m;
             CDataRW::readVIPPrivilegeData(m);
         }},
        {"readDailyAttendanceData",
         [] {
             ItemHashMap m;
             CDataRW::readDailyAttendanceData(m);
         }},
        {"readAnnouncementContent", [] { benchmark::DoNotOptimize(CDataRW::readAnnouncementContent()); }},
    };
}

// Turns a writer that takes an ItemMap into an operation without arguments, which writes one
// record under key 1.
template <class R>
std::function<void()> mapWrite(bool (*writer)(ItemMap), void (CItemProperty::*set)(const R&), R rec) {
    // Captures by copy, because the closure runs long after this function and its parameters are
    // gone.
    return [=] {
        // Map and item are built anew on each call, and the writer takes the map by value, so the
        // building and the passing are part of the measured time.
        ItemMap m;
        m[1] = hold(set, rec);
        writer(m);
    };
}

// The third member of each row must name the file that its writer replaces: measure() reads that
// file back, and another name would compare the write with the wrong bytes.
std::vector<Op> writers() {
    using C = CItemProperty;
    return {
        {"writeUserMessage",
         mapWrite(CDataRW::writeUserMessage, &C::setUsermessage, usermessage{-1, 5, -1, -1, -1, -1, -1, -1, -1}),
         "userdata.json"},
        {"writeLandMessage", [] { CDataRW::writeLandMessage(1, "landstate", 1, CDataRW::ValueKind::Integer); },
         "landdata.json"},
        {"writeLandSeedDataToJson",
         [] {
             // Keyed by text, so it cannot go through mapWrite(), which builds an ItemMap with a
             // number as key.
             ItemTextMap m;
             landseedmessage b{};
             b.timeChange = 1.7e9;
             m["bench"] = hold(&C::setLandseedmessage, b);
             CDataRW::writeLandSeedDataToJson(m);
         },
         "landseeddata.json"},
        {"deletelandSeedData", [] { CDataRW::deletelandSeedData("none"); }, "landseeddata.json"},
        {"writeBagSeedDataToJson",
         mapWrite(CDataRW::writeBagSeedDataToJson, &C::setBagseedmessage, bagseedmessage{"", 3, 0, 0, 1, -1}),
         "bagseeddata.json"},
        {"writeBagPlantDataToJson",
         mapWrite(CDataRW::writeBagPlantDataToJson, &C::setBagplantmessage, bagplantmessage{"", 3, 0, 0, 1, -1}),
         "bagplantdata.json"},
        {"writeBagFertilizerDataToJson",
         mapWrite(CDataRW::writeBagFertilizerDataToJson, &C::setBagFertilizer, bagFertilizer{1, "", 0, 0, 2, "", 1}),
         "bagfertilizer.json"},
        {"writeBoilerStateDataToJson",
         mapWrite(CDataRW::writeBoilerStateDataToJson, &C::setBoilerState,
                  boilerState{1, "null", -1, 0, -1, 5.0, -1, -1}),
         "boilerState.json"},
        {"writeBagStirFriedProductionDataToJson",
         mapWrite(CDataRW::writeBagStirFriedProductionDataToJson, &C::setBagStirFriedProduction,
                  bagStirFriedProduction{1, "null", 1, -1, -1, -1, -1, -1}),
         "bagStirFriedProduction.json"},
        {"writeBagTechnologyBookDataToJson",
         mapWrite(CDataRW::writeBagTechnologyBookDataToJson, &C::setBagTechnologyBook,
                  bagTechnologyBook{1, -1, "null", -1, 2}),
         "bagTechnologyBook.json"},
        {"writeBagUpdateToolsDataToJson",
         mapWrite(CDataRW::writeBagUpdateToolsDataToJson, &C::setBagUpdateTools, bagUpdateTools{1, "null", 2, -1, -1}),
         "bagUpdateTools.json"},
        {"writeBagLevelPackageDataToJson",
         mapWrite(CDataRW::writeBagLevelPackageDataToJson, &C::setBagLevelPackage,
                  bagLevelPackage{1, -1, "null", -1, -1, -1, 1}),
         "bagLevelPackage.json"},
        {"writeBagLaboraryDataToJson",
         mapWrite(CDataRW::writeBagLaboraryDataToJson, &C::setBagLaboraryData, bagLaboraryData{1, "null", 1, -1, -1}),
         "bagLaboraryData.json"},
        {"writeBagTrueExamDataToJson",
         mapWrite(CDataRW::writeBagTrueExamDataToJson, &C::setBagTrueExamData, bagTrueExamData{1, 1}),
         "bagTrueExamData.json"},
        {"writeBagActivityDataToJson",
         mapWrite(CDataRW::writeBagActivityDataToJson, &C::setBagActivityData, bagActivityData{1, "null", 1}),
         "bagActivityData.json"},
        {"writeBagDayExamRankingToJson",
         mapWrite(CDataRW::writeBagDayExamRankingToJson, &C::setBagDayExamRanking, bagDayExamRanking{1, "null", 5}),
         "bagDayExamRanking.json"},
        {"writeBagOnLine",
         [] {
             // Takes a single record and no map, hence a lambda of its own.
             CDataRW::writeBagOnLine({1, 2, 3, 4});
         },
         "bagOnLine.json"},
    };
}

// A bush file of n entries, then one merge write that updates an entry in the middle.
void BM_LandSeedMerge(benchmark::State& state) {
    // Needed here although measure() calls it too, because the bush file is written into g_saveDir
    // before measure() starts.
    setUp();
    const int n = static_cast<int>(state.range(0));
    std::string file = "[";
    for (int i = 0; i < n; ++i) {
        // A comma goes before each entry but the first, which keeps the array valid JSON. The keys
        // are the texts "0" to n - 1.
        if (i) file += ',';
        file += "{\"experience\":2,\"growState\":1,\"income\":30,\"key\":\"" + std::to_string(i) +
                "\",\"name\":\"龙井\",\"nowSeason\":1,\"picKey\":101,\"seasonCount\":2,\"status\":0,"
                "\"teaNum\":4,\"timeChange\":1700000000.0,\"toBud\":2.0,\"toPlant\":6.0,\"toPlantAgain\":3.0,"
                "\"toSeeding\":4.0}";
    }
    file += "]\n";
    // Replaces whatever earlier benchmarks left in this file. The library may call this function
    // several times while it settles on an iteration count, and each call starts again from the
    // same n entries.
    engine::FileUtils::writeFileAtomically(g_saveDir + "/landseeddata.json", file);
    // Always a key that the loop above wrote: for n = 10 it is "5", among "0" to "9". The merge
    // thus meets an existing entry instead of adding one.
    const std::string key = std::to_string(n / 2);
    int tick = 0;
    measure(
        state,
        [&] {
            ItemTextMap m;
            landseedmessage b{};
            // Moves on by one with each call, so no write repeats the previous value: the file
            // starts at 1700000000 and the first merge brings 1700000001. The captures by
            // reference are sound because measure() runs the lambda before this function returns.
            b.timeChange = 1.7e9 + ++tick;
            m[key] = hold(&CItemProperty::setLandseedmessage, b);
            CDataRW::writeLandSeedDataToJson(m);
        },
        "landseeddata.json");
    state.counters["entries"] = n;
    // Size of the file as generated above, not as the merges leave it.
    state.counters["bytes"] = static_cast<double>(file.size());
}

// Returns a value only so that it can initialise a variable at namespace scope. The library runs
// benchmarks in the order of registration by default, so the readers come before the writers
// change the files, and the large bush files come last.
int registerAll() {
    // The lambda copies the row, because the vector is gone once this loop ends and the benchmarks
    // run later, from main.
    for (const auto& op : readers())
        benchmark::RegisterBenchmark(("read/" + std::string(op.name)).c_str(),
                                     [op](benchmark::State& s) { measure(s, op.run, nullptr); });
    for (const auto& op : writers())
        benchmark::RegisterBenchmark(("write/" + std::string(op.name)).c_str(),
                                     [op](benchmark::State& s) { measure(s, op.run, op.writes); });
    // The argument is the number of entries, read back through state.range(0); the spread shows
    // how the cost of a merge grows with the file.
    benchmark::RegisterBenchmark("merge/landseeddata", BM_LandSeedMerge)->Arg(10)->Arg(1000)->Arg(10000);
    return 0;
}
// Its initialisation registers the benchmarks before main starts. Only the tables are built at
// that point; the store and the folder wait for setUp() in the first benchmark that runs.
const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
