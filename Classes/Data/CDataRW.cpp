/*
 * Brings the save files into a usable state at construction and then reads records out of them.
 * The constructor judges each file by presence, content and shape, copies a default in where there
 * is nothing to keep, and has a broken one moved aside and replaced. Completed repairs wait in
 * s_repairs until takeRepairs drains it. The readers are static: a call names one file, its shape
 * and its key member, and the templates of the data namespace turn entries into records. Creating
 * files is the constructor's job, so an object should be made before the readers are relied on.
 */
#include "Data/CDataRW.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "Data/StoreDetail.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using namespace data;

// The order carries meaning. shapeOf takes positions 0 to 2 as objects with a "chinese" array and
// the rest as plain arrays, and the constructor takes the last position as the formal-exam file. A
// new plain-array file therefore goes after position 2 and before the last one, with
// kSaveFileCount raised to match, and needs a default of the same name under data/.
const char* const CDataRW::kSaveFiles[kSaveFileCount] = {
    "landdata.json",
    "bagdata.json",
    "userdata.json",
    "bagseeddata.json",
    "bagplantdata.json",
    "landseeddata.json",
    "bagfertilizer.json",
    "exams.json",
    "teaexamintro.json",
    "boilerState.json",
    "bagStirFriedProduction.json",
    "bagTechnologyBook.json",
    "bagUpdateTools.json",
    "bagLevelPackage.json",
    "bagLaboraryData.json",
    "bagActivityData.json",
    "bagDayExamRanking.json",
    "bagOnLine.json",
    "bagTrueExamData.json",
};

CDataRW* CDataRW::create() { return engine::autoreleased(new CDataRW()); }

namespace {

// Filled by __repair and emptied by takeRepairs. It does not belong to an object, so the list
// outlives the CDataRW that found the damage.
std::vector<CDataRW::Repair> s_repairs;

Shape shapeOf(int index) { return index <= 2 ? Shape::Chinese : Shape::Array; }

// Missing and Empty both lead to a fresh default. Broken means there may be bytes worth keeping,
// so that file is moved aside first.
enum class Health { Missing, Empty, Good, Broken };

// The first check that fails decides: reading, then blank text, then parsing, then shape. A file
// of spaces and line ends is Empty, {} where a "chinese" array is due is Broken, and [] in an
// array file is Good. The reason is worded to follow the file name in a log line, and `text`
// receives the bytes only when the result is Good.
Health healthOf(const std::string& path, Shape shape, std::string& why, std::string* text = nullptr) {
    std::string bytes;
    bool missing = false;
    if (!readStoreFile(path, bytes, why, &missing)) return missing ? Health::Missing : Health::Broken;
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return Health::Empty;
    JsonParseResult r = parseJson(bytes, JsonDialect::Reader);
    if (!r.ok) {
        why = "does not parse (" + r.error + " at byte " + std::to_string(r.offset) + ")";
        return Health::Broken;
    }
    // The order of the tests matters: find is called only on an object, and its result is used
    // only once it is known not to be null.
    const bool shaped = shape == Shape::Array
                            ? r.value.isArray()
                            : r.value.isObject() && r.value.find("chinese") && r.value.find("chinese")->isArray();
    if (!shaped) {
        why = shape == Shape::Array ? "is not an entry array" : "is not an object with a \"chinese\" array";
        return Health::Broken;
    }
    if (text) *text = std::move(bytes);
    return Health::Good;
}

}  // namespace

std::vector<CDataRW::Repair> CDataRW::takeRepairs() {
    std::vector<Repair> out;
    // Swapping with an empty list hands the repairs over and clears the store in one step, so a
    // second call returns nothing unless another repair has happened in between.
    out.swap(s_repairs);
    return out;
}

void CDataRW::__repair(int index, const std::string& why) {
    const std::string& path = m_savePaths[index];
    Repair r;
    r.file = kSaveFiles[index];
    r.why = why;
    // The move comes first, since either replacement below is written to this same path and would
    // overwrite the bytes being kept.
    r.movedTo = engine::FileUtils::moveAside(path);
    if (r.movedTo.empty()) {
        engine::Log::error("CDataRW : %s %s and cannot be moved aside (%s); it is left as it is", r.file.c_str(),
                           why.c_str(), std::strerror(errno));
        // Nothing is queued on this path, so takeRepairs reports only files that were really
        // moved.
        return;
    }
    std::string previous, prevWhy;
    // The previous version has to pass the same health check as the file itself, so a damaged one
    // is not put back. If it fails the check or cannot be written, the default is tried instead.
    if (healthOf(path + engine::FileUtils::kPreviousSuffix, shapeOf(index), prevWhy, &previous) == Health::Good &&
        engine::FileUtils::writeFileAtomically(path, previous)) {
        r.fromPrevious = true;
    } else if (!__createCopy(std::string("data/") + kSaveFiles[index], kSaveFiles[index])) {
        engine::Log::error("CDataRW : %s could not be restored", r.file.c_str());
    }
    engine::Log::error("CDataRW : %s %s; it was moved aside as %s and replaced by %s", r.file.c_str(), why.c_str(),
                       r.movedTo.c_str(), r.fromPrevious ? "its previous good version" : "its default");
    s_repairs.push_back(std::move(r));
}

CDataRW::CDataRW() {
    // The paths are filled before any check, because __repair looks its path up in m_savePaths.
    for (int i = 0; i < kSaveFileCount; ++i) m_savePaths[i] = savePath(kSaveFiles[i]);
    constexpr int kExamFile = kSaveFileCount - 1;
    for (int i = 0; i < kSaveFileCount; ++i) {
        std::string why;
        switch (healthOf(m_savePaths[i], shapeOf(i), why)) {
            case Health::Good:
                break;
            case Health::Missing:
                // The exam file is left out because the test after the loop creates it when it
                // does not exist, whether or not an exam is pending.
                if (i != kExamFile) __createCopy(std::string("data/") + kSaveFiles[i], kSaveFiles[i]);
                break;
            case Health::Empty:
                // Nothing in it to keep: the same as a missing file.
                engine::Log::warning("CDataRW : %s is empty; it starts again from its default", kSaveFiles[i]);
                __createCopy(std::string("data/") + kSaveFiles[i], kSaveFiles[i]);
                break;
            case Health::Broken:
                __repair(i, why);
                break;
        }
    }
    // A formal exam not yet handed in keeps its answers across a restart, also
    // once its time is up: the exam screen still has to mark it. Each new exam
    // stores all of its questions fresh.
    const bool examPending = engine::Preferences::getInstance()->getDoubleForKey("startTrueExamTime") != 0;
    // With a start time of 0 the exam file is reset at each construction, even when the loop found
    // it Good. With any other value an existing file stays, including one the loop has just
    // replaced.
    if (!examPending || !__isExitFile(m_savePaths[kExamFile]))
        __createCopy(std::string("data/") + kSaveFiles[kExamFile], kSaveFiles[kExamFile]);
}

bool CDataRW::__isExitFile(const std::string& path) const {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

bool CDataRW::__createCopy(const std::string& source, const std::string& target) const {
    // Only the source is looked up among the assets. The target goes through savePath, the call
    // that also filled m_savePaths, so both name the same file.
    return __copyFile(engine::FileUtils::getInstance()->fullPathForFilename(source), savePath(target.c_str()));
}

// Parses the default and stores the resulting document instead of copying bytes, so a default that
// does not parse never becomes a save file. Both early returns leave the target untouched.
bool CDataRW::__copyFile(const std::string& sourcePath, const std::string& targetPath) const {
    std::string text;
    if (sourcePath.empty() || !engine::FileUtils::getInstance()->readFile(sourcePath, text)) {
        engine::Log::error("%s : default %s is missing; %s is not created", "CDataRW::__copyFile", sourcePath.c_str(),
                           targetPath.c_str());
        return false;
    }
    JsonParseResult r = parseJson(text, JsonDialect::Writer);
    if (!r.ok) {
        engine::Log::error("%s : default %s does not parse (%s at byte %zu); %s is not created", "CDataRW::__copyFile",
                           sourcePath.c_str(), r.error.c_str(), r.offset, targetPath.c_str());
        return false;
    }
    return storeDocument(targetPath, r.value, "CDataRW::__copyFile");
}

// --- save-file readers -------------------------------------------------------

namespace {

template <class R>
R withNullName() {
    // The text "null" is also what leaveNull in the writers takes as "keep what is stored", so a
    // bagUpdateTools record still carrying it does not overwrite a stored name when it is merged
    // back.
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
    usermessage u = readOneByInt<usermessage>(savePath("userdata.json"), Shape::Chinese, "userid", userid);
    // The writers keep a stored value wherever they are given a negative one, so
    // a value below 0 could never be raised again: it reads as 0.
    struct Counted {
        const char* member;
        int usermessage::*field;
    };
    // Example: with -50 gold stored, a gain of 20 would give -30, which writeUserMessage skips as
    // negative. Read as 0, the same gain gives 20 and is written. Only the returned record is
    // corrected here; the file keeps its value until the next write.
    static constexpr Counted kCounts[] = {{"userex", &usermessage::userex},
                                          {"usergold", &usermessage::usergold},
                                          {"userdiamond", &usermessage::userdiamond},
                                          {"VIPExp", &usermessage::VIPExp}};
    for (const Counted& c : kCounts) {
        if (u.*c.field >= 0) continue;
        engine::Log::warning("userdata.json: player %d: %s: %d is below 0; it reads as 0", userid, c.member,
                             u.*c.field);
        u.*c.field = 0;
    }
    return u;
}

landmessage CDataRW::readLandMessage(int id) {
    return readOneByInt<landmessage>(savePath("landdata.json"), Shape::Chinese, "id", id);
}

// Returns true whatever readTable reports, so the result does not tell an unreadable file from an
// empty one. readLandSeedDataToMap is the save-file table reader that passes the outcome on.
bool CDataRW::addLandDataToVector(ItemList& list) {
    readTable<landmessage>(savePath("landdata.json"), Shape::Chinese, "id", list);
    return true;
}

// These records are keyed by text, so the search goes through readOne with its own comparison
// instead of readOneByInt.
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

// Keyed by levelKey, the member writeBagLevelPackageDataToJson also merges by, so a map read here
// can be changed and written back.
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
    // std::exchange hands back the old flag and clears it, so the test accepts the first entry it
    // is asked about and turns down later ones.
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

// --- the new-player package mark ------------------------------------------------

namespace {
// Shared by the reader and the writer below, so the two cannot drift apart on the name.
constexpr const char* kPackageMember = "newPlayerPackage";
}

// A file that cannot be read, does not parse or is not an object gives false, the same answer as a
// mark that was never set.
bool CDataRW::readNewPlayerPackageGiven() {
    std::string text, why;
    if (!readStoreFile(savePath("bagdata.json"), text, why)) return false;
    JsonParseResult r = parseJson(text, JsonDialect::Reader);
    if (!r.ok || !r.value.isObject()) return false;
    const JsonValue* mark = r.value.find(kPackageMember);
    // Only the integer 1 counts; true or the text "1" reads as not given.
    return mark && mark->isInt32() && mark->asInt64() == 1;
}

bool CDataRW::writeNewPlayerPackageGiven() {
    const char* caller = "CDataRW::writeNewPlayerPackageGiven";
    const std::string path = savePath("bagdata.json");
    JsonValue doc;
    std::vector<JsonValue>* entries = nullptr;
    if (!loadForWriting(path, Shape::Chinese, doc, entries, caller)) {
        refuseAction();
        return false;
    }
    // The mark goes into the root object beside the "chinese" array, so the entries themselves are
    // not changed.
    doc.set(kPackageMember, JsonValue::makeInt(1));
    // Until this succeeds the mark is not stored, so a caller has to look at the result before
    // treating the package as recorded.
    if (!storeDocument(path, doc, caller)) {
        refuseAction();
        return false;
    }
    return true;
}
