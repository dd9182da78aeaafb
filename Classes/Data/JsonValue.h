#pragma once
// The save store's own JSON model. Numbers keep how they were written (an
// integer literal versus one with a fraction or exponent), which is the typing
// the saves rely on; objects keep their members so they can be written back in
// ascending byte order of their names.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Int, UInt, Real, String, Array, Object };
    struct Member;

    JsonValue() = default;
    static JsonValue makeBool(bool b);
    static JsonValue makeInt(int64_t i);
    static JsonValue makeUInt(uint64_t u);
    static JsonValue makeReal(double d, bool writtenAsInteger = false);
    static JsonValue makeString(std::string s);
    static JsonValue makeArray();
    static JsonValue makeObject();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    // An integer literal within the 32-bit signed range.
    bool isInt32() const;
    // A number literal written with a fraction part or an exponent.
    bool isWrittenReal() const { return type_ == Type::Real && !realFromInteger_; }

    bool asBool() const { return b_; }
    int64_t asInt64() const { return i_; }
    uint64_t asUInt64() const { return u_; }
    double asReal() const { return d_; }
    const std::string& asString() const { return s_; }

    // Arrays.
    std::vector<JsonValue>& items() { return items_; }
    const std::vector<JsonValue>& items() const { return items_; }

    // Objects. Members stay in the order they were added; `find` returns the
    // first member of that name, `set` replaces the first or appends.
    const std::vector<Member>& members() const { return members_; }
    const JsonValue* find(std::string_view name) const;
    JsonValue* find(std::string_view name);
    JsonValue& set(std::string_view name, JsonValue v);
    // Adds a null member when it is missing, as a merge's key probe does.
    JsonValue& probe(std::string_view name);
    void remove(std::string_view name);
    // Appends without looking for an earlier member of the same name.
    void addMember(std::string name, JsonValue v);
    void clearMembers();

private:
    friend class JsonBuilder;
    Type type_ = Type::Null;
    bool b_ = false;
    bool realFromInteger_ = false;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    std::string s_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

struct JsonValue::Member {
    std::string name;
    JsonValue value;
};

// How a document is read. Readers of saves and catalogues take standard JSON;
// the writers also skip comments (they are dropped on rewrite) and, where a
// name repeats within an object, keep its last value.
enum class JsonDialect { Reader, Writer };

struct JsonParseResult {
    bool ok = false;
    std::string error;  // the parser's own message
    size_t offset = 0;  // byte offset of the error
    JsonValue value;
};

JsonParseResult parseJson(std::string_view text, JsonDialect dialect);

// The compact save form: one line, no whitespace between tokens, members in
// ascending byte order of their names, ints in plain decimal, reals with 16
// significant digits keeping at least one digit after the point, UTF-8 text with
// only quotes, backslashes and control characters escaped; then one newline.
std::string writeCompact(const JsonValue& v);
void appendReal(std::string& out, double d);

}  // namespace data
