// Arbitrary bytes as save files and catalogues: every reader and writer must
// cope without crashing, a writer either leaves the file as it was or leaves a
// file that reads back, and the compact form reads back to itself.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "Data/JsonValue.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "fuzz_support.h"

namespace {

// Set once by LLVMFuzzerInitialize before the first input. The save and assets folders below it
// are reused by every input, so files written for one input stay there for the next.
std::string g_dir;

// Truncates first, so a short input leaves no tail of a longer earlier one. The temporary stream
// closes at the end of the statement, which puts the bytes in the file before a reader opens it.
// The folder has to exist already, as opening a stream creates none.
void put(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string get(const std::string& path) { return fuzzsupport::readBytes(path); }

// Gives the map writers two deliberately uneven items. Item 1 gets seed, production and user
// fields but no boiler state; item -7 gets seed and boiler fields only. Each writer therefore also
// meets an item whose own part was not set here. The second item also sits under map key -7 while
// its messages carry key 7, so the two cannot be mixed up unnoticed.
ItemMap someItems() {
    ItemMap m;
    ItemRef a(CItemProperty::create());
    a->setBagseedmessage({.name = "n", .num = 0, .price = 3, .level = -1, .key = 1, .lock = 0});
    a->setBagStirFriedProduction(
        {.key = 1, .name = "null", .level1 = 0, .level2 = 0, .level3 = 0, .level4 = 0, .level5 = 0, .isLock = -1});
    a->setUsermessage({.userlevel = 2,
                       .userex = -1,
                       .usergold = 0,
                       .TongScore = 1,
                       .YinScore = 1,
                       .JinScore = 1,
                       .BaiJinScore = 1,
                       .userdiamond = 1,
                       .VIPExp = 1});
    m[1] = a;
    ItemRef b(CItemProperty::create());
    b->setBagseedmessage({.name = "m", .num = 4, .price = 0, .level = 2, .key = 7, .lock = -1});
    b->setBoilerState({.key = 7,
                       .name = "x",
                       .boilerLevel = -1,
                       .stirFriedState = 1,
                       .stirFriedPlant = 2,
                       .startTime = 1.5,
                       .needTime = -1,
                       .stirFriedTeaNum = 3});
    m[-7] = b;
    return m;
}

// One file and the code that exercises it. The two flags decide where the input is stored and
// whether the result of run is checked: a catalogue is only read, and a save file with writes set
// to false is treated the same way.
struct Target {
    const char* file;  // save file, or catalogue under data/
    bool catalogue;
    std::function<bool()> run;  // the writer's result; readers only return true
    bool writes = true;
};

// The order is part of the input format, since the first byte modulo the 13 entries picks one:
// byte 20 gives 20 % 13 = 7, exams.json. Adding or moving an entry changes what stored inputs
// exercise.
const std::vector<Target>& targets() {
    static const std::vector<Target> t = {
        {"userdata.json", false,
         [] {
             // Reading comes before writing, so the reader meets the raw input and not a file the
             // writer has already replaced.
             CDataRW::readUserMessage(1);
             return CDataRW::writeUserMessage(someItems());
         }},
        {"landdata.json", false,
         [] {
             ItemList l;
             CDataRW::addLandDataToVector(l);
             CDataRW::readLandMessage(1);
             return CDataRW::writeLandMessage(1, "landSeed", std::string("k"), CDataRW::ValueKind::Text);
         }},
        {"landseeddata.json", false,
         [] {
             CDataRW::readLandSeedMessage("1");
             ItemTextMap m;
             ItemRef h(CItemProperty::create());
             h->setLandseedmessage({.key = "1", .name = "b", .toBud = 1.5, .timeChange = 2e9});
             m["1"] = h;
             m["zz"] = h;
             // The result is kept in a variable so that the delete below runs even when this write
             // fails; joining the two calls the other way round would skip it.
             bool ok = CDataRW::writeLandSeedDataToJson(m);
             return CDataRW::deletelandSeedData("zz") && ok;
         }},
        {"bagseeddata.json", false,
         [] {
             ItemMap m;
             CDataRW::readBagSeedDataToMap(m);
             CDataRW::readBagSeedMessage(1);
             return CDataRW::writeBagSeedDataToJson(someItems());
         }},
        {"bagStirFriedProduction.json", false,
         [] {
             ItemMap m;
             CDataRW::readBagStirFriedProductionDataToMap(m);
             return CDataRW::writeBagStirFriedProductionDataToJson(someItems());
         }},
        {"boilerState.json", false,
         [] {
             ItemMap m;
             CDataRW::readBoilerStateDataToMap(m);
             return CDataRW::writeBoilerStateDataToJson(someItems());
         }},
        {"bagOnLine.json", false,
         [] {
             CDataRW::readBagOnLine();
             return CDataRW::writeBagOnLine({1, 2, 3, 4});
         }},
        {"exams.json", false,
         [] {
             ItemMap m;
             CDataRW::readExamsDataToMap(m);
             ItemTextMap intro;
             CDataRW::readTeaexamintroDataToMap(intro);
             return true;
         },
         false},
        {"storedata.json", true,
         [] {
             ItemMap m;
             CDataRW::readStoreDataToMap(m);
             CDataRW::readStoreMessage(1);
             return true;
         }},
        {"leveldata.json", true,
         [] {
             CDataRW::readLeveMessage(1);
             return true;
         }},
        {"dailyAttendance.json", true,
         [] {
             ItemHashMap h;
             CDataRW::readDailyAttendanceData(h);
             return true;
         }},
        {"announcementContent.json", true,
         [] {
             CDataRW::readAnnouncementContent();
             return true;
         }},
        {"teaKnowledgeContent/c.json", true,
         [] {
             ItemMap m;
             CDataRW::readTeaKnowledgeContentDataToMap("c", m);
             CDataRW::readTeaKnowledgeContent("c", 1);
             return true;
         }},
    };
    return t;
}

// Text that does not parse in a dialect is skipped. Otherwise the compact output must parse as
// Reader, whichever dialect the input used, and must come out identical when written again.
// Comparing the two texts avoids needing an equality on values.
void checkCompactForm(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto dialect : {data::JsonDialect::Reader, data::JsonDialect::Writer}) {
        data::JsonParseResult r = data::parseJson(text, dialect);
        if (!r.ok) continue;
        std::string out = data::writeCompact(r.value);
        data::JsonParseResult back = data::parseJson(out, data::JsonDialect::Reader);
        if (!back.ok || data::writeCompact(back.value) != out) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fuzzsupport::makeFolder("fuzz");
    auto* fu = engine::FileUtils::getInstance();
    fu->setWritablePath(g_dir + "/save");
    fu->setSearchPaths({g_dir + "/assets"});
    // Made here because put only opens files. The deepest folder is named, which covers
    // assets/data for the other catalogues too.
    fu->createDirectory(g_dir + "/assets/data/teaKnowledgeContent");
    engine::Log::setLevel(engine::LogLevel::Error);
    return 0;
}

// The first byte picks the target and the rest becomes the file. An empty input has no byte to
// pick with and is dropped; a single byte is valid and stands for an empty file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    checkCompactForm(data + 1, size - 1);
    const Target& t = targets()[data[0] % targets().size()];
    std::string path = t.catalogue ? g_dir + "/assets/data/" + t.file : g_dir + "/save/" + t.file;
    put(path, data + 1, size - 1);
    {
        engine::Log::Capture quiet;
        bool written = t.run();
        // No game loop runs here to empty the pool, so it is cleared after each target; otherwise
        // pooled objects would pile up from one input to the next.
        engine::ReleasePool::getInstance()->clear();
        std::string after = get(path);
        if (!t.catalogue && t.writes && written && !data::parseJson(after, data::JsonDialect::Reader).ok) abort();
        // A writer that reports failure must have left the input byte for byte, even if that input
        // was never valid JSON.
        if (!t.catalogue && t.writes && !written &&
            after != std::string(reinterpret_cast<const char*>(data + 1), size - 1))
            abort();
    }
    return 0;
}
