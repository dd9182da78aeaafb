// Readers of the read-only tables under data/ in the assets.
#include "Data/CDataRW.h"
#include "Data/StoreDetail.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using namespace data;

namespace {

// A catalogue that is not found still gets a path under the first asset root,
// so the reader's log line names the file that is missing.
std::string assetPath(const char* name) {
    // The lookup gives an empty path for a file it cannot find, and that is what triggers the
    // fallback below.
    auto* fu = engine::FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(name);
    // The front element is taken only after the list is known not to be empty; with no search
    // paths the result stays empty. Root and name are joined without a separator, so the root has
    // to bring its own trailing slash.
    if (path.empty() && !fu->getSearchPaths().empty()) path = fu->getSearchPaths().front() + name;
    return path;
}

// Chapter codes come from a catalogue and become part of a path: only a plain
// name may stand there, so the book can never open a file outside its folder.
bool isPlainFileName(const std::string& name) {
    // The names "." and ".." contain no separator, so the character test below would let them
    // through; they are turned down here, together with the empty name.
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set, where a plain literal would end before it.
    // An embedded NUL has to be refused because knowledgePath passes the joined path on as a C
    // string, which would end there and lose ".json". Example: "tea1" passes, "a/b" does not.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Writes `path` only when it returns true, so a caller must not use the path after a refusal.
bool knowledgePath(const std::string& name, const char* caller, std::string& path) {
    if (!isPlainFileName(name)) {
        engine::Log::warning("%s : refused chapter code \"%s\": it would leave data/teaKnowledgeContent", caller,
                             name.c_str());
        return false;
    }
    path = assetPath(("data/teaKnowledgeContent/" + name + ".json").c_str());
    return true;
}

}  // namespace

storemessage CDataRW::readStoreMessage(int key) {
    return readOneByInt<storemessage>(assetPath("data/storedata.json"), Shape::Chinese, "key", key);
}

bool CDataRW::readStoreDataToMap(ItemMap& map) {
    readTable<storemessage>(assetPath("data/storedata.json"), Shape::Chinese, "key", map);
    return true;
}

plantmessage CDataRW::readPlantMessage(int key) {
    return readOneByInt<plantmessage>(assetPath("data/plantdata.json"), Shape::Array, "key", key);
}

bool CDataRW::readPlantDataToMap(ItemMap& map) {
    readTable<plantmessage>(assetPath("data/plantdata.json"), Shape::Array, "key", map);
    return true;
}

// Returns the "ex" of the first entry that has this level and a 32-bit integer there. A matching
// entry without one does not end the search: with level 3 stored first with the text "x" and again
// with 120, the result is 120. The result 0 also stands for an unreadable table or an unknown
// level.
int CDataRW::readLeveMessage(int level) {
    JsonValue doc;
    const std::vector<JsonValue>* entries = nullptr;
    // `entries` refers to data held by `doc`, so `doc` has to live as long as the loop below.
    if (!loadForReading(assetPath("data/leveldata.json"), Shape::Chinese, doc, entries) || !entries) return 0;
    for (const JsonValue& e : *entries) {
        // The object test comes first, so stray values in the array are skipped before a member is
        // looked up.
        if (!e.isObject() || !intMemberEquals(e, "level", level)) continue;
        const JsonValue* ex = e.find("ex");
        if (ex && ex->isInt32()) return static_cast<int>(ex->asInt64());
    }
    return 0;
}

landBenefit CDataRW::readLandBenefitMessage(int id) {
    return readOneByInt<landBenefit>(assetPath("data/landBenefit.json"), Shape::Array, "id", id);
}

bool CDataRW::readUpdateLandDataToMap(ItemMap& map) {
    readTable<updateLandData>(assetPath("data/updateLandData.json"), Shape::Array, "key", map);
    return true;
}

// Starts from a record named "null", while readStoreFertilizerToMap starts from the plain default
// record. Code that tests for a missing name has to know which of the two readers supplied the
// record.
storeFettilizer CDataRW::readStoreFertilizerMessage(int key) {
    storeFettilizer init{};
    init.name = "null";
    return readOneByInt(assetPath("data/storefertilizer.json"), Shape::Chinese, "key", key, init);
}

bool CDataRW::readStoreFertilizerToMap(ItemMap& map) {
    readTable<storeFettilizer>(assetPath("data/storefertilizer.json"), Shape::Chinese, "key", map);
    return true;
}

boilerStyle CDataRW::readBoilerStyleMessage(int key) {
    return readOneByInt<boilerStyle>(assetPath("data/boilerStyle.json"), Shape::Array, "key", key);
}

bool CDataRW::readBoilerStyle(ItemMap& map) {
    readTable<boilerStyle>(assetPath("data/boilerStyle.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readTechnologyBook(ItemMap& map) {
    readTable<technologyBook>(assetPath("data/technologyBook.json"), Shape::Array, "key", map);
    return true;
}

updateTools CDataRW::readUpdateToolsMessage(int key) {
    return readOneByInt<updateTools>(assetPath("data/updateTools.json"), Shape::Array, "key", key);
}

bool CDataRW::readUpdateTools(ItemMap& map) {
    readTable<updateTools>(assetPath("data/updateTools.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readTeaKnowledgeSummaryDataToMap(ItemMap& map) {
    readTable<teaKnowledgeSummary>(assetPath("data/teaKnowledgeSummary.json"), Shape::Array, "key", map);
    return true;
}

// A refused chapter code gives a value-initialised record and opens no file.
teaKnowledgeContent CDataRW::readTeaKnowledgeContent(const std::string& name, int pageKey) {
    std::string path;
    if (!knowledgePath(name, "CDataRW::readTeaKnowledgeContent", path)) return {};
    return readOneByInt<teaKnowledgeContent>(path, Shape::Array, "pageKey", pageKey);
}

bool CDataRW::readTeaKnowledgeContentDataToMap(const std::string& name, ItemMap& map) {
    std::string path;
    // A refused code still returns true and leaves the map as it was, so callers have to judge by
    // the map's content and not by the result.
    if (!knowledgePath(name, "CDataRW::readTeaKnowledgeContentDataToMap", path)) return true;
    // The extra test asks only whether a "content" member is there, whatever its value, so an
    // entry that has one holding null passes too.
    readTable<teaKnowledgeContent>(path, Shape::Array, "pageKey", map, teaKnowledgeContent{},
                                   [](const JsonValue& e) { return e.find("content") != nullptr; });
    return true;
}

bool CDataRW::readLaboraryDataToMap(ItemMap& map) {
    readTable<laboraryData>(assetPath("data/laboraryData.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readTrueExamDataToMap(ItemMap& map) {
    readTable<trueExamData>(assetPath("data/trueExamData.json"), Shape::Array, "key", map);
    return true;
}

// Reads the same table and key member as readTrueExamDataToMap, but into a list.
bool CDataRW::readTrueExamDataToVector(ItemList& list) {
    readTable<trueExamData>(assetPath("data/trueExamData.json"), Shape::Array, "key", list);
    return true;
}

ChineseWordData CDataRW::readChineseWordData(int key) {
    return readOneByInt<ChineseWordData>(assetPath("data/ChineseWordData.json"), Shape::Array, "key", key);
}

bool CDataRW::readOnLineAwardDataToMap(ItemHashMap& map) {
    readTable<onLineAwardData>(assetPath("data/onLineAwardData.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readBoxAwardDataToMap(ItemHashMap& map) {
    readTable<boxAwardData>(assetPath("data/boxAwardData.json"), Shape::Array, "key", map);
    return true;
}

bool CDataRW::readVIPLevelDataToMap(ItemHashMap& map) {
    readTable<VIPLevelData>(assetPath("data/VIPLevelData.json"), Shape::Array, "key", map);
    return true;
}

VIPAwardData CDataRW::readVIPAwardData(int key) {
    return readOneByInt<VIPAwardData>(assetPath("data/VIPAwardData.json"), Shape::Array, "key", key);
}

// Passes on the result of readTable, as readDailyAttendanceData does, whereas the other table
// readers here return true regardless.
bool CDataRW::readVIPPrivilegeData(ItemHashMap& map) {
    return readTable<VIPPrivilegeData>(assetPath("data/VIPPrivilegeData.json"), Shape::Array, "key", map);
}

bool CDataRW::readDailyAttendanceData(ItemHashMap& map) {
    return readTable<dailyAttendance>(assetPath("data/dailyAttendance.json"), Shape::Array, "key", map);
}

// Takes the first entry without looking at a key. A table that cannot be loaded, is empty or
// starts with something other than an object gives the value-initialised record.
announcementContent CDataRW::readAnnouncementContent() {
    announcementContent rec{};
    JsonValue doc;
    const std::vector<JsonValue>* entries = nullptr;
    // The order of the tests matters: the pointer is checked before empty(), and empty() before
    // front().
    if (!loadForReading(assetPath("data/announcementContent.json"), Shape::Array, doc, entries) || !entries ||
        entries->empty() || !entries->front().isObject())
        return rec;
    fillRecord(rec, entries->front(), {"announcementContent.json", 0});
    return rec;
}
