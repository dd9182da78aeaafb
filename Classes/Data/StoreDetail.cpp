/*
 * Turns files into parsed JSON documents and back for the record templates. Both load paths parse
 * the text, check the shape and hand out a pointer to the entry list inside the caller's document.
 * Reading tolerates a wrong shape by returning no entries, while writing refuses it, so that a
 * later storeDocument cannot replace data that was not understood.
 */
#include "Data/StoreDetail.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace data {

std::string savePath(const char* name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

std::string catalogueText(const std::string& name) {
    return engine::FileUtils::getInstance()->getStringFromFile(name);
}

static bool hasShape(const JsonValue& doc, Shape shape) {
    if (shape == Shape::Array) return doc.isArray();
    if (!doc.isObject()) return false;
    const JsonValue* list = doc.find("chinese");
    return list && list->isArray();
}

// Call only after hasShape has passed; otherwise find may return null and the callers dereference
// it.
static JsonValue* entriesOf(JsonValue& doc, Shape shape) {
    return shape == Shape::Array ? &doc : doc.find("chinese");
}

// False means a parse failure; a wrong shape returns true with null entries.
static bool parseForReading(const std::string& text, Shape shape, JsonValue& doc,
                            const std::vector<JsonValue>*& entries) {
    entries = nullptr;
    JsonParseResult r = parseJson(text, JsonDialect::Reader);
    if (!r.ok) {
        engine::Log::warning("GetParseError %s\n", r.error.c_str());
        return false;
    }
    // Moved before entries is taken, so the pointer refers to the caller's document and not to the
    // local result.
    doc = std::move(r.value);
    if (hasShape(doc, shape)) entries = &entriesOf(doc, shape)->items();
    return true;
}

bool loadForReading(const std::string& path, Shape shape, JsonValue& doc,
                    const std::vector<JsonValue>*& entries) {
    std::string text;
    engine::FileUtils::getInstance()->readFile(path, text);
    return parseForReading(text, shape, doc, entries);
}

// The overload fixes the JSON kind, so each field is written in the form fillRecord accepts.
JsonValue jsonOf(int v) { return JsonValue::makeInt(v); }
JsonValue jsonOf(double v) { return JsonValue::makeReal(v); }
JsonValue jsonOf(const std::string& v) { return JsonValue::makeString(v); }

static std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool loadForWriting(const std::string& path, Shape shape, JsonValue& doc, std::vector<JsonValue>*& entries,
                    const char* caller) {
    entries = nullptr;
    auto* fu = engine::FileUtils::getInstance();
    std::string text;
    // Existence is checked apart from reading: treating an unreadable file as missing would start
    // an empty document that could overwrite it.
    bool present = fu->isFileExist(path);
    if (present && !fu->readFile(path, text)) {
        engine::Log::warning("%s : %s cannot be read; it is left as it is", caller, baseName(path).c_str());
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
    // Also covers a missing file, provided the caller passes a null doc. The Chinese shape becomes
    // {"chinese":[]}.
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
    // Borrowed from doc: reassigning doc, or adding a root member in the Chinese shape, can
    // invalidate it.
    entries = &entriesOf(doc, shape)->items();
    return true;
}

bool storeDocument(const std::string& path, const JsonValue& doc, const char* caller) {
    if (engine::FileUtils::writeFileAtomically(path, writeCompact(doc))) return true;
    engine::Log::error("%s : %s could not be replaced; the previous content stays", caller, baseName(path).c_str());
    return false;
}

}  // namespace data
