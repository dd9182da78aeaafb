#include "Data/CDataRW.h"

#include <utility>

#include "Data/StoreDetail.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using namespace data;

const char* const CDataRW::kSaveFiles[kSaveFileCount] = {
    "landdata.json",          "bagdata.json",         "userdata.json",
    "bagseeddata.json",       "bagplantdata.json",    "landseeddata.json",
    "bagfertilizer.json",     "exams.json",           "teaexamintro.json",
    "boilerState.json",       "bagStirFriedProduction.json", "bagTechnologyBook.json",
    "bagUpdateTools.json",    "bagLevelPackage.json", "bagLaboraryData.json",
    "bagActivityData.json",   "bagDayExamRanking.json", "bagOnLine.json",
    "bagTrueExamData.json",
};

CDataRW* CDataRW::create() { return engine::autoreleased(new CDataRW()); }

CDataRW::CDataRW() {
    for (int i = 0; i < kSaveFileCount; ++i) m_savePaths[i] = savePath(kSaveFiles[i]);
    constexpr int kExamFile = kSaveFileCount - 1;
    for (int i = 0; i < kExamFile; ++i) {
        if (!__isExitFile(m_savePaths[i])) __createCopy(std::string("data/") + kSaveFiles[i], kSaveFiles[i]);
    }
    // An unfinished formal exam survives a restart only while its time is not up.
    double started = engine::Preferences::getInstance()->getDoubleForKey("startTrueExamTime");
    double elapsed = static_cast<double>(engine::Clock::now()) - started;
    bool examRunning = started != 0 && elapsed < kTrueExamSeconds;
    if (!examRunning || !__isExitFile(m_savePaths[kExamFile]))
        __createCopy(std::string("data/") + kSaveFiles[kExamFile], kSaveFiles[kExamFile]);
}

bool CDataRW::__isExitFile(const std::string& path) const {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

bool CDataRW::__createCopy(const std::string& source, const std::string& target) const {
    return __copyFile(engine::FileUtils::getInstance()->fullPathForFilename(source), savePath(target.c_str()));
}

bool CDataRW::__copyFile(const std::string& sourcePath, const std::string& targetPath) const {
    std::string text;
    if (sourcePath.empty() || !engine::FileUtils::getInstance()->readFile(sourcePath, text)) {
        engine::Log::error("%s : default %s is missing; %s is not created", "CDataRW::__copyFile",
                           sourcePath.c_str(), targetPath.c_str());
        return false;
    }
    JsonParseResult r = parseJson(text, JsonDialect::Writer);
    if (!r.ok) {
        engine::Log::error("%s : default %s does not parse (%s at byte %zu); %s is not created",
                           "CDataRW::__copyFile", sourcePath.c_str(), r.error.c_str(), r.offset,
                           targetPath.c_str());
        return false;
    }
    return storeDocument(targetPath, r.value, "CDataRW::__copyFile");
}

// --- save-file readers -------------------------------------------------------

namespace {

template <class R>
R withNullName() {
    R r{};
    r.name = "null";
    return r;
}

exams examsDefaults() {
    exams e{};
    e.content = e.A = e.B = e.C = e.D = "null";
    return e;
}

}  // namespace

usermessage CDataRW::readUserMessage(int userid) {
    return readOneByInt<usermessage>(savePath("userdata.json"), Shape::Chinese, "userid", userid);
}

landmessage CDataRW::readLandMessage(int id) {
    return readOneByInt<landmessage>(savePath("landdata.json"), Shape::Chinese, "id", id);
}

bool CDataRW::addLandDataToVector(ItemList& list) {
    readTable<landmessage>(savePath("landdata.json"), Shape::Chinese, "id", list);
    return true;
}

landseedmessage CDataRW::readLandSeedMessage(const std::string& key) {
    return readOne(savePath("landseeddata.json"), Shape::Array, landseedmessage{},
                   [&](const JsonValue& e) { return textMemberEquals(e, "key", key); });
}

bool CDataRW::readLandSeedDataToMap(ItemTextMap& map) {
    return readTable<landseedmessage>(savePath("landseeddata.json"), Shape::Array, "key", map);
}

bagseedmessage CDataRW::readBagSeedMessage(int key) {
    return readOneByInt<bagseedmessage>(savePath("bagseeddata.json"), Shape::Array, "key", key);
}

bool CDataRW::readBagSeedDataToMap(ItemMap& map) {
    readTable<bagseedmessage>(savePath("bagseeddata.json"), Shape::Array, "key", map);
    return true;
}

bagplantmessage CDataRW::readBagPlantMessage(int key) {
    return readOneByInt<bagplantmessage>(savePath("bagplantdata.json"), Shape::Array, "key", key);
}

bool CDataRW::readBagPlantDataToMap(ItemMap& map) {
    readTable<bagplantmessage>(savePath("bagplantdata.json"), Shape::Array, "key", map);
    return true;
}

bagFertilizer CDataRW::readBagFertilizerMessage(int key) {
    return readOneByInt(savePath("bagfertilizer.json"), Shape::Array, "key", key, withNullName<bagFertilizer>());
}

bool CDataRW::readBagFertilizerDataToMap(ItemMap& map) {
    readTable(savePath("bagfertilizer.json"), Shape::Array, "key", map, withNullName<bagFertilizer>());
    return true;
}

bool CDataRW::readBoilerStateDataToMap(ItemMap& map) {
    readTable<boilerState>(savePath("boilerState.json"), Shape::Array, "key", map);
    return true;
}

bagStirFriedProduction CDataRW::readBagStirFriedProductionMessage(int key) {
    return readOneByInt<bagStirFriedProduction>(savePath("bagStirFriedProduction.json"), Shape::Array, "key", key);
}

bool CDataRW::readBagStirFriedProductionDataToMap(ItemMap& map) {
    readTable<bagStirFriedProduction>(savePath("bagStirFriedProduction.json"), Shape::Array, "key", map);
    return true;
}

bagTechnologyBook CDataRW::readBagTechnologyBookMessage(int key) {
    return readOneByInt<bagTechnologyBook>(savePath("bagTechnologyBook.json"), Shape::Array, "key", key);
}

bagUpdateTools CDataRW::readBagUpdateToolsMessage(int key) {
    return readOneByInt(savePath("bagUpdateTools.json"), Shape::Array, "key", key, withNullName<bagUpdateTools>());
}

bool CDataRW::readBagUpdateToolsDataToMap(ItemMap& map) {
    readTable(savePath("bagUpdateTools.json"), Shape::Array, "key", map, withNullName<bagUpdateTools>());
    return true;
}

bool CDataRW::readBagLevelPackageDataToMap(ItemMap& map) {
    readTable<bagLevelPackage>(savePath("bagLevelPackage.json"), Shape::Array, "levelKey", map);
    return true;
}

bagLaboraryData CDataRW::readBagLaboraryData(int productKey) {
    return readOneByInt<bagLaboraryData>(savePath("bagLaboraryData.json"), Shape::Array, "productKey", productKey);
}

bool CDataRW::readBagTrueExamDataToMap(ItemMap& map) {
    readTable<bagTrueExamData>(savePath("bagTrueExamData.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readBagActivityDataToMap(ItemMap& map) {
    readTable<bagActivityData>(savePath("bagActivityData.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readBagDayExamRankingToMap(ItemMap& map) {
    readTable<bagDayExamRanking>(savePath("bagDayExamRanking.json"), Shape::Array, "key", map);
    return true;
}

bagOnLine CDataRW::readBagOnLine() {
    // The first entry only: it is the one writeBagOnLine rewrites, so honey
    // sold there is honey gone.
    bool first = true;
    return readOne(savePath("bagOnLine.json"), Shape::Array, bagOnLine{},
                   [&first](const JsonValue&) { return std::exchange(first, false); });
}

bool CDataRW::readExamsDataToMap(ItemMap& map) {
    readTable(savePath("exams.json"), Shape::Array, "num", map, examsDefaults());
    return true;
}

bool CDataRW::readTeaexamintroDataToMap(ItemTextMap& map) {
    readTable<teaexamintro>(savePath("teaexamintro.json"), Shape::Array, "title", map);
    return true;
}
