// Merge writers of the save files: read the file, merge the caller's records by
// key, replace the file in the compact form.
#include <map>
#include <span>

#include "Data/CDataRW.h"
#include "Data/StoreDetail.h"
#include "engine/Log.h"

using namespace data;

namespace {

// One member a merge may update: always, or unless the record holds the leave
// value (the number `leave`, or the text "null" for text members).
template <class R>
struct Update {
    // Points into the static field list of R, which also tells isLeaveValue whether the member is
    // a whole number, a real number or text.
    const Field<R>* field;
    // When set, `leave` is not looked at and the member is written on each merge.
    bool always = false;
    // Compared with number members only; text members are compared with "null" instead.
    double leave = 0;
};

template <class R>
constexpr Update<R> leave(const char* member, double value) {
    // For number members. Choose a value that can never be a real one: with 0 as the leave value a
    // merge cannot set an existing member to 0, with -1 it can.
    return {&fieldNamed<R>(member), false, value};
}
template <class R>
constexpr Update<R> leaveNull(const char* member) {
    // For text members. The 0 is only a filler, since isLeaveValue does not read it for text.
    return {&fieldNamed<R>(member), false, 0};
}
template <class R>
constexpr Update<R> always(const char* member) {
    return {&fieldNamed<R>(member), true, 0};
}

template <class R>
bool isLeaveValue(const Update<R>& u, const R& rec) {
    // A field with neither an integer nor a real member pointer is taken as text. Example: with
    // leave value -1, a record holding -1 keeps the stored number, while 0 is written over it.
    if (u.always) return false;
    if (u.field->i) return rec.*u.field->i == static_cast<int>(u.leave);
    if (u.field->d) return rec.*u.field->d == u.leave;
    return rec.*u.field->s == "null";
}

template <class R>
struct MergeRules {
    // The save file's plain name, which rewrite turns into a path.
    const char* file;
    // The member whose stored value is matched against the keys of the caller's map.
    const char* keyMember;
    // Only a view: the table it refers to has to outlive the rules, which the constexpr tables
    // below do.
    std::span<const Update<R>> updates;
    bool (*retire)(const R&) = nullptr;  // when it holds, the entry is emptied
    bool keyFromMap = true;              // a new entry's key member comes from the map key
};

// One overload per key type lets mergeEntries serve maps keyed by int and by text. A member of
// another JSON type is no match and leaves `key` alone, so the text "7" does not match the number
// 7.
bool keyMatches(const JsonValue& member, int& key) {
    if (!member.isInt32()) return false;
    key = static_cast<int>(member.asInt64());
    return true;
}

bool keyMatches(const JsonValue& member, std::string& key) {
    if (!member.isString()) return false;
    key = member.asString();
    return true;
}

// Loads the save file, lets `merge` change its entries and replaces the file;
// a merge that returns false leaves the file as it was.
template <class Merge>
bool rewrite(const char* file, Shape shape, const char* caller, Merge merge) {
    const std::string path = savePath(file);
    JsonValue doc;
    std::vector<JsonValue>* entries = nullptr;
    // The steps run strictly left to right and stop at the first failure. `entries` points into
    // `doc`, so what the merge changes is what storeDocument writes; if the merge returns false,
    // its changes are dropped with `doc`.
    if (!loadForWriting(path, shape, doc, entries, caller) || !merge(*entries) || !storeDocument(path, doc, caller)) {
        refuseAction();
        return false;
    }
    return true;
}

template <class R, class Key>
void mergeEntries(const MergeRules<R>& rules, const std::map<Key, ItemRef>& map, std::vector<JsonValue>& entries);

template <class R, class Key>
bool mergeWrite(const MergeRules<R>& rules, const std::map<Key, ItemRef>& map, const char* caller) {
    // The merge itself cannot refuse, so a false result comes from loading or storing. R is named
    // by the callers, which is what lets them pass the rules as a braced list.
    return rewrite(rules.file, Shape::Array, caller, [&](std::vector<JsonValue>& entries) {
        mergeEntries(rules, map, entries);
        return true;
    });
}

template <class R, class Key>
void mergeEntries(const MergeRules<R>& rules, const std::map<Key, ItemRef>& map, std::vector<JsonValue>& entries) {
    // Probing every entry's key leaves emptied entries holding the key as null.
    std::map<Key, size_t> firstWithKey;
    // emplace does not replace an existing key, so among duplicates the first entry is the one
    // updated and the later ones stay as they are. Positions are kept instead of pointers because
    // push_back below may move the entries.
    for (size_t i = 0; i < entries.size(); ++i) {
        JsonValue& e = entries[i];
        if (!e.isObject()) continue;
        Key key{};
        if (keyMatches(e.probe(rules.keyMember), key)) firstWithKey.emplace(std::move(key), i);
    }

    for (const auto& [key, holder] : map) {
        // A null holder is skipped and leaves its stored entry unchanged.
        if (!holder) continue;
        const R rec = HolderAccess<R>::get(*holder);
        auto found = firstWithKey.find(key);
        if (found != firstWithKey.end()) {
            JsonValue& e = entries[found->second];
            for (const auto& u : rules.updates)
                if (!isLeaveValue(u, rec)) writeField(e, *u.field, rec);
            // Judged by the caller's record, not by the merged entry, and after the updates.
            // Example: a bag item record with num 0 leaves the stored num alone, since 0 is its
            // leave value, and then all listed members are removed. Members that are not in the
            // field list survive.
            if (rules.retire && rules.retire(rec))
                for (const auto& f : RecordFields<R>::list) e.remove(f.name);
        } else {
            JsonValue e = JsonValue::makeObject();
            // A new entry has nothing stored to keep, so every listed field is written, including
            // values such as -1 or "null" that an update would skip.
            for (const auto& f : RecordFields<R>::list) writeField(e, f, rec);
            // Overwrites the key taken from the record with the one it was filed under in the map.
            // Without this rule the record must carry the right key itself, or the next merge will
            // not find the entry.
            if (rules.keyFromMap) e.set(rules.keyMember, jsonOf(key));
            entries.push_back(std::move(e));
        }
    }
}

template <class R>
bool numIsZero(const R& r) {
    // Used as a retire rule: an item whose count has reached 0 loses its entry's listed members.
    return r.num == 0;
}

// All five have to be exactly 0. A record with level1 at 0 and the others at -1 ("keep") is not
// retired; it only sets the stored level1 to 0.
bool allLevelsZero(const bagStirFriedProduction& r) {
    return r.level1 == 0 && r.level2 == 0 && r.level3 == 0 && r.level4 == 0 && r.level5 == 0;
}

// The leave value for lock is -1 because 0 has to be storable there. A num of 0 is never written
// to an existing entry; numIsZero handles it by emptying the entry.
template <class R>
constexpr Update<R> kBagItemUpdates[] = {leave<R>("level", 0), leave<R>("num", 0), leave<R>("price", 0),
                                         leave<R>("lock", -1)};

// instruction and type are copied on each merge, so the caller's record must hold their real
// values even when only the count changes.
constexpr Update<bagFertilizer> kFertilizerUpdates[] = {
    leave<bagFertilizer>("curtailTime", 0), leave<bagFertilizer>("price", 0), leave<bagFertilizer>("num", 0),
    always<bagFertilizer>("instruction"), always<bagFertilizer>("type")};

// All numbers use -1 as the leave value, so 0 can be stored in each of them. No retire rule goes
// with this table.
constexpr Update<boilerState> kBoilerUpdates[] = {leaveNull<boilerState>("name"),
                                                  leave<boilerState>("boilerLevel", -1),
                                                  leave<boilerState>("stirFriedState", -1),
                                                  leave<boilerState>("stirFriedPlant", -1),
                                                  leave<boilerState>("stirFriedTeaNum", -1),
                                                  leave<boilerState>("startTime", -1),
                                                  leave<boilerState>("needTime", -1)};

// The levels leave at -1, so a level can drop to 0 on its own; the entry is emptied only when
// allLevelsZero holds.
constexpr Update<bagStirFriedProduction> kStirFriedUpdates[] = {
    leaveNull<bagStirFriedProduction>("name"),   leave<bagStirFriedProduction>("level1", -1),
    leave<bagStirFriedProduction>("level2", -1), leave<bagStirFriedProduction>("level3", -1),
    leave<bagStirFriedProduction>("level4", -1), leave<bagStirFriedProduction>("level5", -1),
    leave<bagStirFriedProduction>("isLock", -1)};

// Here a num of 0 is first written and then removed again with the other members, because
// numIsZero retires the entry.
constexpr Update<bagTechnologyBook> kTechnologyBookUpdates[] = {
    leave<bagTechnologyBook>("level", -1), leaveNull<bagTechnologyBook>("name"),
    leave<bagTechnologyBook>("buyPrice", -1), leave<bagTechnologyBook>("num", -1)};

constexpr Update<bagUpdateTools> kUpdateToolsUpdates[] = {
    leaveNull<bagUpdateTools>("name"), leave<bagUpdateTools>("num", -1), leave<bagUpdateTools>("sellPrice", -1),
    leave<bagUpdateTools>("isLock", -1)};

// levelKey is among the updates, so a matched entry takes over the record's levelKey unless that
// is -1. The record and its map key should therefore agree.
constexpr Update<bagLevelPackage> kLevelPackageUpdates[] = {
    leave<bagLevelPackage>("levelKey", -1),       leave<bagLevelPackage>("fertilizerKey", -1),
    leaveNull<bagLevelPackage>("fertilizerName"), leave<bagLevelPackage>("fertilizerNum", -1),
    leave<bagLevelPackage>("goldNum", -1),        leave<bagLevelPackage>("expNum", -1),
    leave<bagLevelPackage>("isReceive", -1)};

constexpr Update<bagLaboraryData> kLaboraryUpdates[] = {
    leave<bagLaboraryData>("productKey", -1), leaveNull<bagLaboraryData>("productName"),
    leave<bagLaboraryData>("num", -1), leave<bagLaboraryData>("exchangeNum", -1),
    leave<bagLaboraryData>("productNum", -1)};

constexpr Update<bagTrueExamData> kTrueExamUpdates[] = {leave<bagTrueExamData>("key", -1),
                                                        leave<bagTrueExamData>("trueExamState", -1)};

constexpr Update<bagActivityData> kActivityUpdates[] = {
    leave<bagActivityData>("key", -1), leaveNull<bagActivityData>("name"), leave<bagActivityData>("isLookOver", -1)};

constexpr Update<bagDayExamRanking> kRankingUpdates[] = {leave<bagDayExamRanking>("key", -1),
                                                         leaveNull<bagDayExamRanking>("name"),
                                                         leave<bagDayExamRanking>("totalScore", -1)};

// 0 means "keep" for all of these, so a merge cannot set one of them back to 0 in an existing
// entry. deletelandSeedData clears the whole entry instead.
constexpr Update<landseedmessage> kLandSeedUpdates[] = {
    leave<landseedmessage>("toBud", 0),      leave<landseedmessage>("toSeeding", 0),
    leave<landseedmessage>("toPlant", 0),    leave<landseedmessage>("toPlantAgain", 0),
    leave<landseedmessage>("timeChange", 0), leave<landseedmessage>("growState", 0),
    leave<landseedmessage>("nowSeason", 0),  leave<landseedmessage>("picKey", 0),
    leave<landseedmessage>("status", 0)};

}  // namespace

bool CDataRW::writeBagSeedDataToJson(ItemMap map) {
    return mergeWrite<bagseedmessage>(
        {"bagseeddata.json", "key", kBagItemUpdates<bagseedmessage>, numIsZero<bagseedmessage>}, map,
        "CDataRW::writeBagSeedDataToJson");
}

bool CDataRW::writeBagPlantDataToJson(ItemMap map) {
    return mergeWrite<bagplantmessage>(
        {"bagplantdata.json", "key", kBagItemUpdates<bagplantmessage>, numIsZero<bagplantmessage>}, map,
        "CDataRW::writeBagPlantDataToJson");
}

bool CDataRW::writeBagFertilizerDataToJson(ItemMap map) {
    return mergeWrite<bagFertilizer>({"bagfertilizer.json", "key", kFertilizerUpdates, numIsZero<bagFertilizer>}, map,
                                     "CDataRW::writeBagFertilizerDataToJson");
}

// Without a retire rule an existing boiler entry is updated but never emptied.
bool CDataRW::writeBoilerStateDataToJson(ItemMap map) {
    return mergeWrite<boilerState>({"boilerState.json", "key", kBoilerUpdates}, map,
                                   "CDataRW::writeBoilerStateDataToJson");
}

bool CDataRW::writeBagStirFriedProductionDataToJson(ItemMap map) {
    return mergeWrite<bagStirFriedProduction>({"bagStirFriedProduction.json", "key", kStirFriedUpdates, allLevelsZero},
                                              map, "CDataRW::writeBagStirFriedProductionDataToJson");
}

bool CDataRW::writeBagTechnologyBookDataToJson(ItemMap map) {
    return mergeWrite<bagTechnologyBook>(
        {"bagTechnologyBook.json", "key", kTechnologyBookUpdates, numIsZero<bagTechnologyBook>}, map,
        "CDataRW::writeBagTechnologyBookDataToJson");
}

bool CDataRW::writeBagUpdateToolsDataToJson(ItemMap map) {
    return mergeWrite<bagUpdateTools>({"bagUpdateTools.json", "key", kUpdateToolsUpdates, numIsZero<bagUpdateTools>},
                                      map, "CDataRW::writeBagUpdateToolsDataToJson");
}

// With keyFromMap false a new entry takes its levelKey from the record, while the search for an
// existing one still goes by the map key. The four writers that follow work the same way.
bool CDataRW::writeBagLevelPackageDataToJson(ItemMap map) {
    return mergeWrite<bagLevelPackage>({"bagLevelPackage.json", "levelKey", kLevelPackageUpdates, nullptr, false}, map,
                                       "CDataRW::writeBagLevelPackageDataToJson");
}

bool CDataRW::writeBagLaboraryDataToJson(ItemMap map) {
    return mergeWrite<bagLaboraryData>({"bagLaboraryData.json", "productKey", kLaboraryUpdates, nullptr, false}, map,
                                       "CDataRW::writeBagLaboraryDataToJson");
}

bool CDataRW::writeBagTrueExamDataToJson(ItemMap map) {
    return mergeWrite<bagTrueExamData>({"bagTrueExamData.json", "key", kTrueExamUpdates, nullptr, false}, map,
                                       "CDataRW::writeBagTrueExamDataToJson");
}

bool CDataRW::writeBagActivityDataToJson(ItemMap map) {
    return mergeWrite<bagActivityData>({"bagActivityData.json", "key", kActivityUpdates, nullptr, false}, map,
                                       "CDataRW::writeBagActivityDataToJson");
}

bool CDataRW::writeBagDayExamRankingToJson(ItemMap map) {
    return mergeWrite<bagDayExamRanking>({"bagDayExamRanking.json", "key", kRankingUpdates, nullptr, false}, map,
                                         "CDataRW::writeBagDayExamRankingToJson");
}

// The map is keyed by text, so mergeEntries picks the string overload of keyMatches and numeric
// keys in the file do not match.
bool CDataRW::writeLandSeedDataToJson(ItemTextMap map) {
    return mergeWrite<landseedmessage>({"landseeddata.json", "key", kLandSeedUpdates}, map,
                                       "CDataRW::writeLandSeedDataToJson");
}

// Empties each entry with this key, duplicates included, but leaves the empty objects in the
// array. A later merge with the same key finds no match and appends a new entry. An unknown key
// changes no entry and still counts as success.
bool CDataRW::deletelandSeedData(const std::string& key) {
    return rewrite("landseeddata.json", Shape::Array, "CDataRW::deletelandSeedData", [&](auto& entries) {
        for (JsonValue& e : entries) {
            if (!e.isObject()) continue;
            const JsonValue& k = e.probe("key");
            if (k.isString() && k.asString() == key) e.clearMembers();
        }
        return true;
    });
}

bool CDataRW::writeUserMessage(ItemMap map) {
    return rewrite("userdata.json", Shape::Chinese, "CDataRW::writeUserMessage", [&](auto& entries) {
        // The pointers stay valid because nothing is added to or removed from `entries` while they
        // are in use. A list is used rather than a map so that duplicates of one player are all
        // updated.
        std::vector<std::pair<int, JsonValue*>> players;
        for (JsonValue& e : entries) {
            if (!e.isObject()) continue;
            int id = 0;
            if (keyMatches(e.probe("userid"), id)) players.emplace_back(id, &e);
        }
        for (const auto& [userid, holder] : map) {
            if (!holder) continue;
            // The loop below reads each listed field through its integer pointer, so every member
            // in the field list of usermessage has to be an int.
            const usermessage rec = holder->getUsermessage();
            bool matched = false;
            for (auto& [id, entry] : players) {
                if (id != userid) continue;
                matched = true;
                // A negative field means "keep what is stored".
                for (const auto& f : RecordFields<usermessage>::list)
                    if (rec.*f.i >= 0) writeField(*entry, f, rec);
            }
            if (!matched) {
                // Paying or charging a player who is not there must not pass for done.
                engine::Log::error("CDataRW::writeUserMessage : userdata.json has no player %d; nothing is written",
                                   userid);
                // One unknown player drops the whole call. With players 1 and 2 in the map and
                // only 1 in the file, player 1 is not changed on disk either, because rewrite
                // stores only after a true result.
                return false;
            }
        }
        return true;
    });
}

// The tag and the type held by the variant have to agree before a value is built. The update
// itself sets one named member on each entry with this id.
bool CDataRW::writeLandMessage(int id, const std::string& member, const LandValue& value, ValueKind kind) {
    const char* caller = "CDataRW::writeLandMessage";
    JsonValue newValue;
    bool known = true;
    if (kind == ValueKind::Integer && std::holds_alternative<int>(value)) {
        newValue = JsonValue::makeInt(std::get<int>(value));
    } else if (kind == ValueKind::Float && std::holds_alternative<float>(value)) {
        // Widening keeps the float's exact value, so 0.1f is handed on as about 0.100000001490116
        // and not as 0.1.
        newValue = JsonValue::makeReal(static_cast<double>(std::get<float>(value)));
    } else if (kind == ValueKind::Text && std::holds_alternative<std::string>(value)) {
        newValue = JsonValue::makeString(std::get<std::string>(value));
    } else {
        // The call goes on without a new value, so a missing plot is still reported. For an
        // existing plot it returns true with the member unchanged; None and Other end up here
        // without a warning.
        known = false;
        if (kind == ValueKind::Integer || kind == ValueKind::Float || kind == ValueKind::Text)
            engine::Log::warning("%s : the value for \"%s\" does not hold the kind it is tagged with; nothing changed",
                                 caller, member.c_str());
    }
    return rewrite("landdata.json", Shape::Chinese, caller, [&](auto& entries) {
        bool matched = false;
        for (JsonValue& e : entries) {
            if (!e.isObject()) continue;
            int entryId = 0;
            if (keyMatches(e.probe("id"), entryId) && entryId == id) {
                matched = true;
                if (known) e.set(member, newValue);
            }
        }
        if (!matched) {
            engine::Log::error("%s : landdata.json has no plot %d; nothing is written", caller, id);
            return false;
        }
        return true;
    });
}

bool CDataRW::writeBagOnLine(bagOnLine record) {
    const char* caller = "CDataRW::writeBagOnLine";
    return rewrite("bagOnLine.json", Shape::Array, caller, [&](auto& entries) {
        // An empty array gets an object to fill, so front() below has an element to refer to.
        if (entries.empty()) entries.push_back(JsonValue::makeObject());
        JsonValue& first = entries.front();
        // A null in first place is replaced, while any other non-object is kept and makes the call
        // fail.
        if (first.isNull()) first = JsonValue::makeObject();
        if (!first.isObject()) {
            engine::Log::warning(
                "%s : the first entry of bagOnLine.json is not an object; it is kept and not rewritten", caller);
            return false;
        }
        // Writes all fields without a leave value, so the record must be complete. Read it with
        // readBagOnLine, change it and pass it back whole; members outside the field list stay.
        for (const auto& f : RecordFields<bagOnLine>::list) writeField(first, f, record);
        return true;
    });
}
