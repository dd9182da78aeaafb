#pragma once
// Shared machinery of the data store's readers and writers. Only CDataRW uses it.
#include <string>
#include <type_traits>
#include <vector>

#include "Data/CItemProperty.h"
#include "Data/JsonValue.h"
#include "Data/Records.h"

namespace data {

// Which accessor pair of the holder carries record R.
template <class R>
struct HolderAccess;
#define VL_HOLDER_ACCESS(rec, Suffix)                                  \
    template <>                                                        \
    struct HolderAccess<rec> {                                         \
        static rec get(const CItemProperty& h) { return h.get##Suffix(); } \
        static void set(CItemProperty& h, const rec& r) { h.set##Suffix(r); } \
    };
VL_HOLDER_MEMBERS(VL_HOLDER_ACCESS)
#undef VL_HOLDER_ACCESS

enum class Shape { Chinese, Array };

// Where a file lives: save files in the writable directory, catalogues under the asset roots.
std::string savePath(const char* name);

// Reads and parses a file for a reader. Logs the parse error and returns false
// when it does not parse; `entries` is null when the document has the wrong shape.
bool loadForReading(const std::string& path, Shape shape, JsonValue& doc,
                    const std::vector<JsonValue>*& entries);
std::string catalogueText(const std::string& name);

// Fills the fields whose members are present with the expected JSON type.
template <class R>
void fillRecord(R& rec, const JsonValue& entry) {
    for (const auto& f : RecordFields<R>::list) {
        const JsonValue* m = entry.find(f.name);
        if (!m) continue;
        if (f.i) {
            if (m->isInt32()) rec.*f.i = static_cast<int>(m->asInt64());
        } else if (f.d) {
            if (m->isWrittenReal()) rec.*f.d = m->asReal();
        } else if (m->isString()) {
            rec.*f.s = m->asString();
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
    for (const JsonValue& e : *entries)
        if (e.isObject() && match(e)) fillRecord(rec, e);
    return rec;
}

template <class R>
R readOneByInt(const std::string& path, Shape shape, const char* keyMember, int key, R init = R{}) {
    return readOne(path, shape, std::move(init), [&](const JsonValue& e) { return intMemberEquals(e, keyMember, key); });
}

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
    for (const JsonValue& e : *entries) {
        if (!e.isObject() || !accept(e)) continue;
        const JsonValue* k = e.find(keyMember);
        if (!k) continue;
        R rec = init;
        fillRecord(rec, e);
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
            if constexpr (std::is_same_v<Container, ItemHashMap>) out[key] = makeHolder();
            else if (!out.count(key)) out.emplace(key, makeHolder());
        }
    }
    return true;
}

template <class R, class Container>
bool readTable(const std::string& path, Shape shape, const char* keyMember, Container& out, const R& init = R{}) {
    return readTable(path, shape, keyMember, out, init, [](const JsonValue&) { return true; });
}

// Replaces the save file with `doc` in the compact form.
bool storeDocument(const std::string& path, const JsonValue& doc, const char* caller);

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
    if (f.i) entry.set(f.name, jsonOf(rec.*f.i));
    else if (f.d) entry.set(f.name, jsonOf(rec.*f.d));
    else entry.set(f.name, jsonOf(rec.*f.s));
}

}  // namespace data
