#pragma once
// Shared machinery of the data store's readers and writers. Only CDataRW uses it.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Data/CItemProperty.h"
#include "Data/JsonValue.h"
#include "Data/Records.h"
#include "engine/Log.h"

namespace data {

// Which accessor pair of the holder carries record R.
template <class R>
struct HolderAccess;
#define VL_HOLDER_ACCESS(rec, Suffix)                                         \
    template <>                                                               \
    struct HolderAccess<rec> {                                                \
        static rec get(const CItemProperty& h) { return h.get##Suffix(); }    \
        static void set(CItemProperty& h, const rec& r) { h.set##Suffix(r); } \
    };
VL_HOLDER_MEMBERS(VL_HOLDER_ACCESS)
#undef VL_HOLDER_ACCESS

enum class Shape { Chinese, Array };

// Where a file lives: save files in the writable directory, catalogues under the asset roots.
std::string savePath(const char* name);

// Save files and catalogues above this size are refused like a file that does
// not parse: a real game's largest file is a few kilobytes.
constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;
// Table readers hand out at most this many entries (a real bag or catalogue
// holds a few hundred kinds at most), so every screen that lists a table stays
// quick on the largest file that passes the size limit.
constexpr size_t kMaxTableEntries = 1000;

// Longest text a member may hold: names and keys are shown in small cells and
// labels, other texts (instructions, questions, pages) in panels. A longer one
// is a fault, like a wrong type.
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxTextBytes = 4096;
inline size_t maxTextBytes(std::string_view member) {
    const bool nameLike = member == "key" || member == "landSeed" || member == "code" || member == "title" ||
                          (member.size() >= 4 && (member.ends_with("name") || member.ends_with("Name") ||
                                                  member.substr(0, member.size() - 1).ends_with("Name")));
    return nameLike ? kMaxNameBytes : kMaxTextBytes;
}

// Reads a whole file for the store (staged bytes of an open transaction
// included). False with a reason when it is missing, not a plain file,
// unreadable or above kMaxFileBytes; `missing` tells the first case apart.
bool readStoreFile(const std::string& path, std::string& text, std::string& why, bool* missing = nullptr);

// Reads and parses a file for a reader. Logs why it cannot be read or does not
// parse and returns false; `entries` is null when the document has the wrong shape.
bool loadForReading(const std::string& path, Shape shape, JsonValue& doc, const std::vector<JsonValue>*& entries);

std::string baseName(const std::string& path);
// "the integer 5", "the text \"5\"", "an array"... for log lines.
std::string describeJson(const JsonValue& v);
// Logs a member that is present but cannot fill its field.
void logBadMember(const char* file, size_t entry, const char* member, const char* expected, const JsonValue& v);

// Where an entry came from, for log lines about its members.
struct EntryOrigin {
    const char* file = "";
    size_t index = 0;
};

// Fills the fields whose members are present with the expected JSON type; a
// member of another type or out of range is logged and leaves its field alone.
// null stands for a missing value (the store writes it for a real that is not finite).
template <class R>
void fillRecord(R& rec, const JsonValue& entry, const EntryOrigin& from) {
    for (const auto& f : RecordFields<R>::list) {
        const JsonValue* m = entry.find(f.name);
        if (!m || m->isNull()) continue;
        if (f.i) {
            if (m->isInt32())
                rec.*f.i = static_cast<int>(m->asInt64());
            else
                logBadMember(from.file, from.index, f.name, "an integer in the 32-bit range", *m);
        } else if (f.d) {
            if (m->isWrittenReal())
                rec.*f.d = m->asReal();
            else
                logBadMember(from.file, from.index, f.name, "a real written with a decimal point", *m);
        } else if (m->isString()) {
            if (m->asString().size() <= maxTextBytes(f.name))
                rec.*f.s = m->asString();
            else
                logBadMember(from.file, from.index, f.name,
                             maxTextBytes(f.name) == kMaxNameBytes ? "a text of at most 64 bytes"
                                                                   : "a text of at most 4096 bytes",
                             *m);
        } else {
            logBadMember(from.file, from.index, f.name, "a text", *m);
        }
    }
}

inline bool intMemberEquals(const JsonValue& entry, const char* name, int key) {
    const JsonValue* m = entry.find(name);
    return m && m->isInt32() && m->asInt64() == key;
}

inline bool textMemberEquals(const JsonValue& entry, const char* name, const std::string& key) {
    const JsonValue* m = entry.find(name);
    return m && m->isString() && m->asString() == key;
}

// Visits every object entry for which `match` holds, in file order, filling
// `rec` from each; the last match wins.
template <class R, class Match>
R readOne(const std::string& path, Shape shape, R rec, Match match) {
    JsonValue doc;
    const std::vector<JsonValue>* entries = nullptr;
    if (!loadForReading(path, shape, doc, entries) || !entries) return rec;
    const std::string file = baseName(path);
    for (size_t i = 0; i < entries->size(); ++i) {
        const JsonValue& e = (*entries)[i];
        if (e.isObject() && match(e)) fillRecord(rec, e, {file.c_str(), i});
    }
    return rec;
}

template <class R>
R readOneByInt(const std::string& path, Shape shape, const char* keyMember, int key, R init = R{}) {
    return readOne(path, shape, std::move(init),
                   [&](const JsonValue& e) { return intMemberEquals(e, keyMember, key); });
}

template <class Container>
struct KeyOf {
    using type = typename Container::key_type;
};
template <>
struct KeyOf<ItemList> {
    using type = int;
};

// Adds one holder per entry whose key member has the container's key type.
// Ordered maps keep the first entry of a key, hash maps the last, lists all.
// Returns false when the file did not parse.
template <class R, class Container, class Accept>
bool readTable(const std::string& path, Shape shape, const char* keyMember, Container& out, const R& init,
               Accept accept) {
    JsonValue doc;
    const std::vector<JsonValue>* entries = nullptr;
    if (!loadForReading(path, shape, doc, entries)) return false;
    if (!entries) return true;
    const std::string file = baseName(path);
    for (size_t i = 0; i < entries->size(); ++i) {
        const JsonValue& e = (*entries)[i];
        if (!e.isObject() || !accept(e)) continue;
        const JsonValue* k = e.find(keyMember);
        if (!k) continue;
        const bool keyUsable =
            std::is_same_v<typename KeyOf<Container>::type, std::string> ? k->isString() : k->isInt32();
        if (!keyUsable) {
            // null is how an emptied entry keeps its key; anything else is a fault.
            if (!k->isNull())
                logBadMember(file.c_str(), i, keyMember,
                             std::is_same_v<typename KeyOf<Container>::type, std::string>
                                 ? "a text"
                                 : "an integer in the 32-bit range",
                             *k);
            continue;
        }
        if (out.size() >= kMaxTableEntries) {
            engine::Log::warning("%s holds more than %zu entries; the rest are not read", file.c_str(),
                                 kMaxTableEntries);
            break;
        }
        R rec = init;
        fillRecord(rec, e, {file.c_str(), i});
        auto makeHolder = [&] {
            ItemRef h(CItemProperty::create());
            HolderAccess<R>::set(*h, rec);
            return h;
        };
        if constexpr (std::is_same_v<Container, ItemList>) {
            if (k->isInt32()) out.push_back(makeHolder());
        } else if constexpr (std::is_same_v<typename Container::key_type, std::string>) {
            if (k->isString() && !out.count(k->asString())) out.emplace(k->asString(), makeHolder());
        } else if (k->isInt32()) {
            int key = static_cast<int>(k->asInt64());
            if constexpr (std::is_same_v<Container, ItemHashMap>)
                out[key] = makeHolder();
            else if (!out.count(key))
                out.emplace(key, makeHolder());
        }
    }
    return true;
}

template <class R, class Container>
bool readTable(const std::string& path, Shape shape, const char* keyMember, Container& out, const R& init = R{}) {
    return readTable(path, shape, keyMember, out, init, [](const JsonValue&) { return true; });
}

// Replaces the save file with `doc` in the compact form, keeping the content
// it replaces as NAME.prev (the previous good version a broken file falls back to).
bool storeDocument(const std::string& path, const JsonValue& doc, const char* caller);

// A writer that refuses inside an open file transaction makes that transaction
// fail, so an action never lands half-done.
void refuseAction();

// Loads a save file for merging. A missing file (or one holding only null)
// starts from the empty shape; a file that does not parse or has another shape
// is logged and refused so the player's data stays as it is.
bool loadForWriting(const std::string& path, Shape shape, JsonValue& doc, std::vector<JsonValue>*& entries,
                    const char* caller);

JsonValue jsonOf(int v);
JsonValue jsonOf(double v);
JsonValue jsonOf(const std::string& v);

template <class R>
void writeField(JsonValue& entry, const Field<R>& f, const R& rec) {
    if (f.i)
        entry.set(f.name, jsonOf(rec.*f.i));
    else if (f.d)
        entry.set(f.name, jsonOf(rec.*f.d));
    else
        entry.set(f.name, jsonOf(rec.*f.s));
}

}  // namespace data
