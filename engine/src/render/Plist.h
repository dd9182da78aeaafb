#pragma once
// A small reader for XML property lists: the atlas and particle descriptions
// are written in this form.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::plist {

struct Entry;

struct Value {
    enum class Kind { String, Integer, Real, Bool, Dict, Array };
    Kind kind = Kind::String;
    std::string text;
    int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    std::vector<Entry> dict;  // document order
    std::vector<Value> array;

    const Value* find(const std::string& key) const;  // last entry wins
};

// A plain struct rather than std::pair: a pair of a type still being defined is
// rejected by some standard libraries.
struct Entry {
    std::string first;  // key
    Value second;
};

const char* kindName(Value::Kind kind);

// Parses a whole document; on failure returns nothing and puts a message
// (with the byte offset or the element at fault) in `error`.
std::optional<Value> parse(const std::string& xml, std::string& error);

// Typed lookups in a dictionary. Each sets `error` to a message naming the key
// when the key is missing or has another type, and returns nothing.
std::optional<std::string> getString(const Value& dict, const std::string& key, std::string& error);
std::optional<int64_t> getInteger(const Value& dict, const std::string& key, std::string& error);
// Accepts an integer or a real.
std::optional<double> getNumber(const Value& dict, const std::string& key, std::string& error);
std::optional<bool> getBool(const Value& dict, const std::string& key, std::string& error);
const Value* getDict(const Value& dict, const std::string& key, std::string& error);

// "{a,b,...}" with exactly `count` numbers.
bool parseNumberList(const std::string& text, int count, double* out);

}  // namespace engine::plist
