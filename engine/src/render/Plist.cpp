/*
 * Turns an XML property list into a tree of Value objects and answers typed lookups in it. parse
 * loads the text with pugixml and gives the first element inside the plist root to parseElement,
 * which recurses into arrays and, through parseDict, into dictionaries. Failures travel up as a
 * false or empty result with a message in `error`, written where the fault was found. The tree
 * holds its own copies of the strings, so it outlives the XML document.
 */
#include "render/Plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine::plist {
namespace {

// Declared ahead because parseDict and parseElement call each other.
bool parseElement(const pugi::xml_node& node, Value& out, std::string& error);

// Gives a place such as "/plist/dict/integer (byte 120)". The walk to the root ends at the
// document node, which is not an element, and the names are then joined in reverse.
std::string where(const pugi::xml_node& node) {
    // Built by appending (not "literal" + string) to keep gcc 12's -Wrestrict
    // false alarm out of optimised builds.
    std::vector<std::string> names;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) names.emplace_back(n.name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += '/';
        path += *it;
    }
    path += " (byte ";
    path += std::to_string(node.offset_debug());
    path += ')';
    return path;
}

// Expects keys and values in turn. Comments and other non-element nodes are skipped, and repeated
// keys are all stored in document order, leaving the choice to Value::find.
bool parseDict(const pugi::xml_node& node, Value& out, std::string& error) {
    out.kind = Value::Kind::Dict;
    std::string key;
    // Kept apart from the string because an empty <key/> is a key too, and key.empty() could not
    // tell it from no key at all.
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            if (haveKey) {
                error = "key \"" + key + "\" has no value at " + where(child);
                return false;
            }
            key = child.text().get();
            haveKey = true;
            continue;
        }
        if (!haveKey) {
            error = "value without a key at " + where(child);
            return false;
        }
        Value v;
        if (!parseElement(child, v, error)) return false;
        out.dict.push_back({std::move(key), std::move(v)});
        key.clear();
        haveKey = false;
    }
    if (haveKey) {
        error = "key \"" + key + "\" has no value at " + where(node);
        return false;
    }
    return true;
}

bool parseElement(const pugi::xml_node& node, Value& out, std::string& error) {
    const std::string name = node.name();
    // pugixml returns an empty string, not null, for an element without text, so an empty number
    // fails the `end == text` tests below.
    const char* text = node.text().get();
    if (name == "dict") return parseDict(node, out, error);
    if (name == "array") {
        out.kind = Value::Kind::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!parseElement(child, v, error)) return false;
            out.array.push_back(std::move(v));
        }
        return true;
    }
    if (name == "string") {
        out.kind = Value::Kind::String;
        out.text = text;
        return true;
    }
    if (name == "integer") {
        out.kind = Value::Kind::Integer;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it, so an older ERANGE would reject a
        // good number.
        errno = 0;
        out.integer = std::strtoll(text, &end, 10);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        // The whole text must be a number apart from surrounding blanks: " 12 " passes, while
        // "12a" and "0x10" stop at the letter and are refused.
        if (end == text || *end != '\0' || errno == ERANGE) {
            error = "bad integer \"" + std::string(text) + "\" at " + where(node);
            return false;
        }
        return true;
    }
    if (name == "real") {
        out.kind = Value::Kind::Real;
        char* end = nullptr;
        // Overflow is not reported here, and "inf" and "nan" are accepted; a caller that needs
        // finite values checks for itself, as ParticleSystem::readConfig does.
        out.real = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        if (end == text || *end != '\0') {
            error = "bad real \"" + std::string(text) + "\" at " + where(node);
            return false;
        }
        return true;
    }
    if (name == "true" || name == "false") {
        out.kind = Value::Kind::Bool;
        out.boolean = name == "true";
        return true;
    }
    error = "unknown element <" + name + "> at " + where(node);
    return false;
}

// The shared check behind the getters. The pointer it returns leads into `dict`, so it is valid
// only while that dictionary lives unchanged.
const Value* typed(const Value& dict, const std::string& key, Value::Kind kind, std::string& error) {
    const Value* v = dict.find(key);
    if (!v) {
        error = "missing key \"" + key + "\"";
        return nullptr;
    }
    if (v->kind != kind) {
        error = "key \"" + key + "\" should be " + kindName(kind) + ", not " + kindName(v->kind);
        return nullptr;
    }
    return v;
}

}  // namespace

// Searches backwards, so of two equal keys the later one is found. A value parsed as another kind
// has no entries and gives null.
const Value* Value::find(const std::string& key) const {
    for (auto it = dict.rbegin(); it != dict.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

const char* kindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::String:
            return "a string";
        case Value::Kind::Integer:
            return "an integer";
        case Value::Kind::Real:
            return "a real";
        case Value::Kind::Bool:
            return "a bool";
        case Value::Kind::Dict:
            return "a dictionary";
        case Value::Kind::Array:
            return "an array";
    }
    return "?";
}

std::optional<Value> parse(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at byte " + std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> root element";
        return std::nullopt;
    }
    // Only the first element is read; comments before it are passed over and further elements
    // after it are ignored.
    pugi::xml_node top = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!top) {
        error = "empty <plist>";
        return std::nullopt;
    }
    Value v;
    if (!parseElement(top, v, error)) return std::nullopt;
    return v;
}

std::optional<std::string> getString(const Value& dict, const std::string& key, std::string& error) {
    const Value* v = typed(dict, key, Value::Kind::String, error);
    if (!v) return std::nullopt;
    return v->text;
}

std::optional<int64_t> getInteger(const Value& dict, const std::string& key, std::string& error) {
    const Value* v = typed(dict, key, Value::Kind::Integer, error);
    if (!v) return std::nullopt;
    return v->integer;
}

std::optional<double> getNumber(const Value& dict, const std::string& key, std::string& error) {
    const Value* v = dict.find(key);
    // Whole numbers are often written as <integer>, so that kind is tried first. A missing key
    // falls through to typed, which writes the message.
    if (v && v->kind == Value::Kind::Integer) return static_cast<double>(v->integer);
    v = typed(dict, key, Value::Kind::Real, error);
    if (!v) return std::nullopt;
    return v->real;
}

std::optional<bool> getBool(const Value& dict, const std::string& key, std::string& error) {
    const Value* v = typed(dict, key, Value::Kind::Bool, error);
    if (!v) return std::nullopt;
    return v->boolean;
}

const Value* getDict(const Value& dict, const std::string& key, std::string& error) {
    return typed(dict, key, Value::Kind::Dict, error);
}

// For count 4, "{1, 0.5, 0, 1}" passes; three or five numbers fail, as does text after the brace.
// `out` may be partly filled when the result is false.
bool parseNumberList(const std::string& text, int count, double* out) {
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    if (*p++ != '{') return false;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtod(p, &end);
        if (end == p) return false;
        p = end;
        while (*p == ' ') ++p;
        // A comma must follow each number but the last, which needs the closing brace; this is
        // what enforces the exact count.
        if (*p != (i + 1 < count ? ',' : '}')) return false;
        ++p;
    }
    while (*p == ' ') ++p;
    return *p == '\0';
}

}  // namespace engine::plist
