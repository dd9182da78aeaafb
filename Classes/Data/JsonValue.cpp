/*
 * Turns JSON text into a tree of JsonValue nodes and the tree back into text, keeping apart
 * integers and reals as they were written. parseJson runs a RapidJSON reader whose events drive
 * JsonBuilder; numbers arrive as raw text and numberFromText picks their type. The builder parks
 * unfinished children on shared stacks and moves them into their container when it closes. In the
 * other direction writeCompact walks the tree recursively and hands reals to appendReal, whose
 * text reads back as a real. Object lookups are linear scans over the members, so a repeated name
 * is legal and its order matters.
 */
#include "Data/JsonValue.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace data {

JsonValue JsonValue::makeBool(bool b) {
    JsonValue v;
    v.type_ = Type::Bool;
    v.b_ = b;
    return v;
}
JsonValue JsonValue::makeInt(int64_t i) {
    JsonValue v;
    v.type_ = Type::Int;
    v.i_ = i;
    return v;
}
JsonValue JsonValue::makeUInt(uint64_t u) {
    JsonValue v;
    v.type_ = Type::UInt;
    v.u_ = u;
    return v;
}
// With writtenAsInteger set, the type is Real but isWrittenReal() is false. That is the case of an
// integer literal too large for 64 bits, such as 18446744073709551616.
JsonValue JsonValue::makeReal(double d, bool writtenAsInteger) {
    JsonValue v;
    v.type_ = Type::Real;
    v.d_ = d;
    v.realFromInteger_ = writtenAsInteger;
    return v;
}
JsonValue JsonValue::makeString(std::string s) {
    JsonValue v;
    v.type_ = Type::String;
    v.s_ = std::move(s);
    return v;
}
JsonValue JsonValue::makeArray() {
    JsonValue v;
    v.type_ = Type::Array;
    return v;
}
JsonValue JsonValue::makeObject() {
    JsonValue v;
    v.type_ = Type::Object;
    return v;
}

// A UInt is refused whatever its size. The parser makes one only above the int64 maximum, so no
// parsed value in range is lost. A literal 1.0 is a Real and is refused too.
bool JsonValue::isInt32() const {
    return type_ == Type::Int && i_ >= std::numeric_limits<int32_t>::min() && i_ <= std::numeric_limits<int32_t>::max();
}

const JsonValue* JsonValue::find(std::string_view name) const {
    for (const auto& m : members_)
        if (m.name == name) return &m.value;
    return nullptr;
}

JsonValue* JsonValue::find(std::string_view name) {
    return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->find(name));
}

// A replaced member keeps its position. The returned reference points into members_, so adding or
// removing a member afterwards can invalidate it; the same goes for probe and find.
JsonValue& JsonValue::set(std::string_view name, JsonValue v) {
    if (JsonValue* existing = find(name)) {
        *existing = std::move(v);
        return *existing;
    }
    members_.push_back({std::string(name), std::move(v)});
    return members_.back().value;
}

// An existing member is returned untouched, even when its value is null.
JsonValue& JsonValue::probe(std::string_view name) {
    if (JsonValue* existing = find(name)) return *existing;
    members_.push_back({std::string(name), JsonValue()});
    return members_.back().value;
}

// The type stays as it was, so a cleared object is still written as {}.
void JsonValue::clearMembers() { members_.clear(); }

// Drops every member of that name, while find and set see only the first; otherwise a hidden
// duplicate would surface after the removal.
void JsonValue::remove(std::string_view name) {
    std::erase_if(members_, [&](const Member& m) { return m.name == name; });
}

namespace {

// Deep enough for any save or catalogue; keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 256;

enum class NumberError { None, TooBig };

// Converts a number token already checked against the JSON grammar.
JsonValue numberFromText(std::string_view t, NumberError& err) {
    const bool integral = t.find_first_of(".eE") == std::string_view::npos;
    const char* b = t.data();
    const char* e = b + t.size();
    if (integral) {
        // A negative integer below the int64 minimum leaves this branch without a result and falls
        // through to the double conversion.
        if (t.front() == '-') {
            int64_t i = 0;
            if (std::from_chars(b, e, i).ec == std::errc()) return JsonValue::makeInt(i);
        } else {
            uint64_t u = 0;
            if (std::from_chars(b, e, u).ec == std::errc()) {
                if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                    return JsonValue::makeInt(static_cast<int64_t>(u));
                return JsonValue::makeUInt(u);
            }
        }
    }
    double d = 0;
    auto r = std::from_chars(b, e, d);
    // from_chars gives this one code both for values too large and for values too close to zero,
    // and leaves d unchanged, so the text itself has to settle which it was.
    if (r.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal exponent of the first significant digit.
        size_t mantEnd = t.find_first_of("eE");
        std::string_view mant = t.substr(0, mantEnd);
        long exp10 = 0;
        if (mantEnd != std::string_view::npos) {
            std::string_view ex = t.substr(mantEnd + 1);
            // from_chars does not accept a leading plus sign.
            if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
            long v = 0;
            auto er = std::from_chars(ex.data(), ex.data() + ex.size(), v);
            exp10 = er.ec == std::errc::result_out_of_range ? (ex.front() == '-' ? -100000 : 100000) : v;
        }
        size_t dot = mant.find('.');
        size_t firstSig = mant.find_first_of("123456789");
        if (firstSig == std::string_view::npos) return JsonValue::makeReal(t.front() == '-' ? -0.0 : 0.0, integral);
        long pos;  // decimal exponent of the first significant digit
        size_t intEnd = dot == std::string_view::npos ? mant.size() : dot;
        // A minus sign shifts firstSig and intEnd alike and cancels out. 123.4 has intEnd 3 and
        // firstSig 0, giving 2; 0.001 has intEnd 1 and firstSig 4, giving -3.
        if (firstSig < intEnd)
            pos = static_cast<long>(intEnd - firstSig) - 1;
        else
            pos = -static_cast<long>(firstSig - intEnd);
        // An out-of-range value is far from 1 in either direction, so the sign decides: 123.4e400
        // sums to 402 and is an error, 0.001e-400 sums to -403 and becomes a zero with the
        // literal's sign.
        if (exp10 + pos > 0) {
            err = NumberError::TooBig;
            return {};
        }
        d = t.front() == '-' ? -0.0 : 0.0;
    }
    return JsonValue::makeReal(d, integral);
}

}  // namespace

// Builds values from the parser's events.
class JsonBuilder {
public:
    explicit JsonBuilder(JsonDialect d) : dialect_(d) {}

    bool Null() { return add(JsonValue()); }
    bool Bool(bool b) { return add(JsonValue::makeBool(b)); }
    // With kParseNumbersAsStringsFlag numbers go to RawNumber instead. These five complete the
    // handler interface, and a call to one would stop the parse.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* str, rapidjson::SizeType len, bool) {
        NumberError err = NumberError::None;
        JsonValue v = numberFromText(std::string_view(str, len), err);
        if (err != NumberError::None) {
            // Returning false makes the reader report only a general termination code, so the flag
            // carries the real reason to parseJson.
            tooBig_ = true;
            return false;
        }
        return add(std::move(v));
    }
    bool String(const char* str, rapidjson::SizeType len, bool) {
        return add(JsonValue::makeString(std::string(str, len)));
    }
    bool StartObject() { return open(false); }
    bool Key(const char* str, rapidjson::SizeType len, bool) {
        // Pushes the name with a null placeholder that add() fills once the value is complete.
        // Members of a nested object lie above this entry and are erased before add() runs, so
        // back() is this key again.
        members_.push_back({std::string(str, len), JsonValue()});
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        Frame f = frames_.back();
        // The frame goes first, so that the closing add() sees the parent container rather than
        // this one.
        frames_.pop_back();
        JsonValue obj = JsonValue::makeObject();
        auto first = members_.begin() + static_cast<std::ptrdiff_t>(f.base);
        // For {"a":1,"a":2} the Writer keeps one member with value 2, at the place of the first.
        // The Reader keeps both, and find returns 1.
        if (dialect_ == JsonDialect::Writer) {
            for (auto it = first; it != members_.end(); ++it) obj.set(it->name, std::move(it->value));
        } else {
            obj.members_.reserve(members_.size() - f.base);
            obj.members_.insert(obj.members_.end(), std::make_move_iterator(first),
                                std::make_move_iterator(members_.end()));
        }
        members_.erase(first, members_.end());
        return add(std::move(obj));
    }
    bool StartArray() { return open(true); }
    bool EndArray(rapidjson::SizeType) {
        Frame f = frames_.back();
        frames_.pop_back();
        JsonValue arr = JsonValue::makeArray();
        // In [1,[2,3]] the inner frame has base 1. Its end moves 2 and 3 out, leaves 1 on the
        // stack, and add() then pushes the inner array beside it.
        auto first = items_.begin() + static_cast<std::ptrdiff_t>(f.base);
        arr.items_.reserve(items_.size() - f.base);
        arr.items_.insert(arr.items_.end(), std::make_move_iterator(first), std::make_move_iterator(items_.end()));
        items_.erase(first, items_.end());
        return add(std::move(arr));
    }

    JsonValue takeRoot() { return std::move(root_); }
    bool tooBig() const { return tooBig_; }
    bool tooDeep() const { return tooDeep_; }

private:
    // Values of the containers being read wait on shared stacks until their end,
    // so each container is allocated once at its final size.
    struct Frame {
        bool array;
        // Height of the matching stack when the container opened; its own children run from here
        // to the top.
        size_t base;
    };

    bool open(bool array) {
        // Tested before the push, so 256 open containers are accepted and the next one stops the
        // parse. The reader is iterative; the limit bounds the recursion in appendValue and in
        // destroying nested values.
        if (static_cast<int>(frames_.size()) >= kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        frames_.push_back({array, array ? items_.size() : members_.size()});
        return true;
    }
    bool add(JsonValue v) {
        if (frames_.empty())
            root_ = std::move(v);
        else if (frames_.back().array)
            items_.push_back(std::move(v));
        else
            members_.back().value = std::move(v);
        return true;
    }

    JsonDialect dialect_;
    std::vector<Frame> frames_;
    std::vector<JsonValue> items_;
    std::vector<JsonValue::Member> members_;
    JsonValue root_;
    bool tooBig_ = false;
    bool tooDeep_ = false;
};

namespace {

void appendEscaped(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the control
        // character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Null:
            out += "null";
            break;
        case JsonValue::Type::Bool:
            out += v.asBool() ? "true" : "false";
            break;
        case JsonValue::Type::Int:
            out += std::to_string(v.asInt64());
            break;
        case JsonValue::Type::UInt:
            out += std::to_string(v.asUInt64());
            break;
        case JsonValue::Type::Real:
            appendReal(out, v.asReal());
            break;
        case JsonValue::Type::String:
            appendEscaped(out, v.asString());
            break;
        case JsonValue::Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : v.items()) {
                if (!first) out += ',';
                first = false;
                appendValue(out, item);
            }
            out += ']';
            break;
        }
        case JsonValue::Type::Object: {
            const auto& ms = v.members();
            // Sorts pointers because v is const and its members keep their own order. The sort is
            // stable, so repeated names are written in the order they were added.
            std::vector<const JsonValue::Member*> order;
            order.reserve(ms.size());
            for (const auto& m : ms) order.push_back(&m);
            // std::string compares as unsigned bytes, which is the order the saves use.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto* a, const auto* b) { return a->name < b->name; });
            out += '{';
            bool first = true;
            for (const auto* m : order) {
                if (!first) out += ',';
                first = false;
                appendEscaped(out, m->name);
                out += ':';
                appendValue(out, m->value);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

void JsonValue::addMember(std::string name, JsonValue v) { members_.push_back({std::move(name), std::move(v)}); }

JsonParseResult parseJson(std::string_view text, JsonDialect dialect) {
    JsonParseResult result;
    JsonBuilder builder(dialect);
    rapidjson::Reader reader;
    rapidjson::MemoryStream is(text.data(), text.size());
    // Parse flags are template arguments, hence one Parse call per dialect. Without the comment
    // flag, a comment is a syntax error for the Reader.
    constexpr unsigned base = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult pr = dialect == JsonDialect::Writer
                                    ? reader.Parse<base | rapidjson::kParseCommentsFlag>(is, builder)
                                    : reader.Parse<base>(is, builder);
    if (pr.IsError()) {
        result.offset = pr.Offset();
        // The builder's flags come first because pr.Code() cannot tell its two reasons for
        // stopping apart. On failure value stays null.
        if (builder.tooBig())
            result.error = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
        else if (builder.tooDeep())
            result.error = "The document is nested too deeply.";
        else
            result.error = rapidjson::GetParseError_En(pr.Code());
        return result;
    }
    result.ok = true;
    result.value = builder.takeRoot();
    return result;
}

void appendReal(std::string& out, double d) {
    if (!std::isfinite(d)) {
        // No JSON number stands for these; null reads back as a missing value.
        out += "null";
        return;
    }
    char buf[40];
    // Sixteen digits do not tell all doubles apart: 0.1 + 0.2 is written as 0.3.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 16);
    std::string_view txt(buf, static_cast<size_t>(r.ptr - buf));
    double back = 0;
    // The size test keeps tiny values, whose read-back may also be reported as out of range, from
    // being replaced by the largest number.
    if (std::from_chars(txt.data(), txt.data() + txt.size(), back).ec == std::errc::result_out_of_range &&
        std::abs(d) > 1) {
        // The largest doubles round up past the range at 16 digits; keep the file readable.
        out += d < 0 ? "-1.797693134862315e+308" : "1.797693134862315e+308";
        return;
    }
    out.append(txt);
    // Without the suffix 5 would be read back as an Int; it is written as 5.0. A text such as
    // 1e+20 already counts as a real.
    if (txt.find_first_of(".e") == std::string_view::npos) out += ".0";
}

std::string writeCompact(const JsonValue& v) {
    std::string out;
    appendValue(out, v);
    out += '\n';
    return out;
}

}  // namespace data
