/*
 * Moves JSON documents between the store's files and its readers and writers. A load reads the
 * text, parses it, checks the top-level shape and hands out a pointer to the entry vector inside
 * the caller's document; a save replaces the whole file in one atomic write. For reading, a wrong
 * shape still counts as a successful load without entries, while loading for writing refuses it so
 * that the file is not overwritten. The entry pointer belongs to the document, which must outlive
 * it and stay unmoved.
 */
#include "Data/StoreDetail.h"

#include "engine/FileTransaction.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace data {

std::string savePath(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

std::string baseName(const std::string& path) {
    // With no slash the whole path is the name, and a path ending in a slash gives an empty text.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readStoreFile(const std::string& path, std::string& text, std::string& why, bool* missing) {
    return engine::FileUtils::readWholeFile(path, kMaxFileBytes, text, why, missing);
}

std::string describeJson(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return v.asBool() ? "true" : "false";
        case JsonValue::Type::Int:
            return "the integer " + std::to_string(v.asInt64());
        case JsonValue::Type::UInt:
            return "the integer " + std::to_string(v.asUInt64());
        case JsonValue::Type::Real: {
            std::string out = "the real ";
            appendReal(out, v.asReal());
            return out;
        }
        case JsonValue::Type::String: {
            std::string t = v.asString();
            // Keeps a log line short: a text of 50 bytes is shown as its first 40 and three dots,
            // one of exactly 40 in full.
            if (t.size() > 40) t = t.substr(0, 40) + "...";
            return "the text \"" + t + "\"";
        }
        case JsonValue::Type::Array:
            return "an array";
        case JsonValue::Type::Object:
            return "an object";
    }
    return "a value";
}

void logBadMember(const char* file, size_t entry, const char* member, const char* expected, const JsonValue& v) {
    engine::Log::warning("%s: entry %zu: %s: expected %s, found %s; it is not used", file, entry, member, expected,
                         describeJson(v).c_str());
}

// Must pass before entriesOf is used: for the Chinese shape that function returns what find gives,
// null for an absent member, and its callers dereference it at once.
static bool hasShape(const JsonValue& doc, Shape shape) {
    if (shape == Shape::Array) return doc.isArray();
    if (!doc.isObject()) return false;
    const JsonValue* list = doc.find("chinese");
    return list && list->isArray();
}

static JsonValue* entriesOf(JsonValue& doc, Shape shape) { return shape == Shape::Array ? &doc : doc.find("chinese"); }

static bool parseForReading(const std::string& text, Shape shape, JsonValue& doc,
                            const std::vector<JsonValue>*& entries) {
    entries = nullptr;
    JsonParseResult r = parseJson(text, JsonDialect::Reader);
    if (!r.ok) {
        engine::Log::warning("GetParseError %s\n", r.error.c_str());
        return false;
    }
    // The document moves into the caller's variable before the entry pointer is taken, so the
    // pointer refers to storage that outlives this function.
    doc = std::move(r.value);
    if (hasShape(doc, shape)) entries = &entriesOf(doc, shape)->items();
    return true;
}

bool loadForReading(const std::string& path, Shape shape, JsonValue& doc, const std::vector<JsonValue>*& entries) {
    entries = nullptr;
    std::string text, why;
    if (!readStoreFile(path, text, why)) {
        engine::Log::warning("%s %s; nothing is read from it", baseName(path).c_str(), why.c_str());
        return false;
    }
    if (!parseForReading(text, shape, doc, entries)) return false;
    if (!entries)
        engine::Log::warning("%s is not %s; nothing is read from it", baseName(path).c_str(),
                             shape == Shape::Array ? "an entry array" : "an object with a \"chinese\" array");
    // Also true when the shape was wrong, so a caller has to test entries before walking them.
    return true;
}

JsonValue jsonOf(int v) { return JsonValue::makeInt(v); }
JsonValue jsonOf(double v) { return JsonValue::makeReal(v); }
JsonValue jsonOf(const std::string& v) { return JsonValue::makeString(v); }

bool loadForWriting(const std::string& path, Shape shape, JsonValue& doc, std::vector<JsonValue>*& entries,
                    const char* caller) {
    entries = nullptr;
    std::string text, why;
    bool missing = false;
    bool present = readStoreFile(path, text, why, &missing);
    // Only an absent file may be started afresh; one that exists but cannot be read would
    // otherwise be replaced by an empty document.
    if (!present && !missing) {
        engine::Log::warning("%s : %s %s; it is left as it is", caller, baseName(path).c_str(), why.c_str());
        return false;
    }
    if (present) {
        JsonParseResult r = parseJson(text, JsonDialect::Writer);
        if (!r.ok) {
            engine::Log::warning("%s : %s does not parse (%s at byte %zu); it is kept for the player and not rewritten",
                                 caller, baseName(path).c_str(), r.error.c_str(), r.offset);
            return false;
        }
        doc = std::move(r.value);
    }
    // Null here means a file holding just null, or a missing file when the caller passed in a null
    // document. The Chinese shape then starts as {"chinese":[]}, the other as [].
    if (doc.isNull()) {
        doc = JsonValue::makeArray();
        if (shape == Shape::Chinese) {
            JsonValue root = JsonValue::makeObject();
            root.set("chinese", std::move(doc));
            doc = std::move(root);
        }
    }
    if (!hasShape(doc, shape)) {
        engine::Log::warning("%s : %s is not %s; it is kept for the player and not rewritten", caller,
                             baseName(path).c_str(),
                             shape == Shape::Array ? "an entry array" : "an object with a \"chinese\" array");
        return false;
    }
    entries = &entriesOf(doc, shape)->items();
    return true;
}

// Without an open transaction there is nothing to fail, so the call does nothing.
void refuseAction() {
    if (!engine::FileTransaction::active()) return;
    engine::FileTransaction inner;  // dropped without commit: the open action cannot commit
}

bool storeDocument(const std::string& path, const JsonValue& doc, const char* caller) {
    if (engine::FileUtils::writeFileAtomically(path, writeCompact(doc), true)) return true;
    engine::Log::error("%s : %s could not be replaced; the previous content stays", caller, baseName(path).c_str());
    return false;
}

}  // namespace data
