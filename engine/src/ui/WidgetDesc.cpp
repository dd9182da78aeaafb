/*
 * Parses a JSON layout text into a tree of WidgetDesc values, or names the place of the first
 * error. parseLayoutDesc checks syntax, format and version, then passes the root to
 * Parser::widget, which reads the common members, lets typed read those of the widget's type and
 * recurses into the children. The member readers look up one key, leave the output untouched when
 * it is absent and call fail on a bad value. The Failure thrown from whatever depth is caught in
 * parseLayoutDesc, which writes it to the error string and returns null.
 */
#include "engine/ui/WidgetDesc.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace engine::ui {

namespace {

using Json = rapidjson::Value;

// Deeper trees than this are certainly a generator bug, and building them
// recursively could exhaust the stack.
constexpr int kMaxDepth = 64;

// Thrown by fail and caught in parseLayoutDesc, so it does not leave this source. place is a
// slash-separated path into the document, such as /root/children/2/size.
struct Failure {
    std::string place, message;
};

[[noreturn]] void fail(const std::string& place, std::string message) { throw Failure{place, std::move(message)}; }

// The order matters: an integer is also a number, so IsInt is asked first. A whole number too
// large for int is therefore reported as "a number".
const char* kindOf(const Json& v) {
    if (v.IsNull()) return "null";
    if (v.IsBool()) return "a boolean";
    if (v.IsInt()) return "an integer";
    if (v.IsNumber()) return "a number";
    if (v.IsString()) return "a string";
    if (v.IsArray()) return "an array";
    return "an object";
}

[[noreturn]] void expected(const std::string& place, const Json& v, const char* what) {
    fail(place, std::string("expected ") + what + ", found " + kindOf(v));
}

// Links a widget type to its name in layouts and to the extra members it understands.
struct TypeEntry {
    WidgetType type;
    const char* name;
    std::initializer_list<std::string_view> members;  // beyond the common ones
};

// Used for finding a type by name, for finding a name by type and for the unknown-member warnings.
// The member lists only steer those warnings; the reading is done in Parser::typed. A new type
// needs a row here, a larger array size and a case in typed, and a new member must be added in
// both places, or it is read and yet reported as ignored.
const std::array<TypeEntry, 10> kTypes = {{
    {WidgetType::Layout, "Layout", {"background", "clipping"}},
    {WidgetType::ImageView, "ImageView", {"image"}},
    {WidgetType::Button, "Button", {"normal", "pressed", "disabled", "title", "titleSize", "titleColor", "titleFont"}},
    {WidgetType::Text, "Text", {"text", "fontSize", "font", "area", "hAlign", "vAlign"}},
    {WidgetType::TextAtlas, "TextAtlas", {"text", "charMap", "itemWidth", "itemHeight", "startChar"}},
    {WidgetType::TextField, "TextField", {"placeholder", "text", "fontSize", "font", "maxLength"}},
    {WidgetType::CheckBox, "CheckBox", {"background", "backgroundSelected", "cross", "selected"}},
    {WidgetType::LoadingBar, "LoadingBar", {"image", "percent", "direction"}},
    {WidgetType::ListView,
     "ListView",
     {"direction", "itemMargin", "gravity", "bounce", "inertia", "clipping", "background"}},
    {WidgetType::PageView, "PageView", {"clipping", "background"}},
}};

// Has to list what Parser::widget reads itself, together with "type" and "children"; a key left
// out would draw a warning although it is used.
constexpr std::string_view kCommonMembers[] = {"type",  "name",   "tag",          "position", "anchor",
                                               "size",  "scale",  "rotation",     "visible",  "opacity",
                                               "color", "zOrder", "touchEnabled", "enabled",  "children"};

// Walks the JSON tree and fills the descriptions. The warnings list may be null, which turns the
// unknown-member check off. The source name is held by reference, so the string must outlive the
// parser; parseLayoutDesc uses the parser as a temporary within one statement.
class Parser {
public:
    Parser(std::vector<std::string>* warnings, const std::string& source) : warnings_(warnings), source_(source) {}

    void widget(const Json& v, const std::string& at, int depth, WidgetDesc& out) {
        if (!v.IsObject()) expected(at, v, "a widget object");
        // The root has depth 0, so 64 levels below it are accepted and the 65th fails. The check
        // runs before the node's children are visited, which bounds the recursion.
        if (depth > kMaxDepth) fail(at, "widgets nested deeper than " + std::to_string(kMaxDepth));
        out.pointer = at;
        const TypeEntry& entry = typeOf(v, at);
        out.type = entry.type;
        // Runs before the values are read, so the warnings list can hold entries even when the
        // parse fails later on.
        warnUnknown(v, at, entry);

        str(v, at, "name", out.name);
        integer(v, at, "tag", out.tag);
        // Assigned only when the member is present, so the default in WidgetDesc stands for a
        // layout that leaves it out. The same goes for the other pairs.
        if (auto p = pair(v, at, "position")) out.position = *p;
        if (auto p = pair(v, at, "anchor")) out.anchor = *p;
        if (auto p = pair(v, at, "size", true)) out.size = Size(p->x, p->y);
        if (auto p = pair(v, at, "scale")) out.scale = *p;
        real(v, at, "rotation", out.rotation);
        boolean(v, at, "visible", out.visible);
        byteValue(v, at, "opacity", out.opacity);
        color(v, at, "color", out.color);
        integer(v, at, "zOrder", out.zOrder);
        bool b;
        // Read through a local so that out.touchEnabled is written only when the layout states a
        // value.
        if (boolean(v, at, "touchEnabled", b)) out.touchEnabled = b;
        boolean(v, at, "enabled", out.enabled);

        typed(v, at, out);

        if (const Json* kids = member(v, "children")) {
            std::string kat = at + "/children";
            if (!kids->IsArray()) expected(kat, *kids, "an array of widgets");
            // Sized once before the loop, so each child is filled in place and the reference
            // passed down stays valid while its subtree is built. Children keep the order of the
            // array.
            out.children.resize(kids->Size());
            for (rapidjson::SizeType i = 0; i < kids->Size(); ++i)
                widget((*kids)[i], kat + "/" + std::to_string(i), depth + 1, out.children[i]);
        }
    }

private:
    std::vector<std::string>* warnings_;
    const std::string& source_;

    // Needs v to be an object, which widget and panelBackground check before they read members. A
    // null result means the key is absent; a JSON null is returned as a value and then fails the
    // reader's type check.
    static const Json* member(const Json& v, const char* key) {
        auto it = v.FindMember(key);
        return it == v.MemberEnd() ? nullptr : &it->value;
    }

    static const TypeEntry& typeOf(const Json& v, const std::string& at) {
        const Json* t = member(v, "type");
        if (!t) fail(at, "missing member \"type\"");
        if (!t->IsString()) expected(at + "/type", *t, "a widget type name");
        std::string_view name(t->GetString(), t->GetStringLength());
        // Names are compared exactly, including case, so "button" is not accepted for "Button".
        // The returned reference points into the static table and stays valid.
        for (const auto& e : kTypes)
            if (name == e.name) return e;
        fail(at + "/type", "unknown widget type \"" + std::string(name) + "\"");
    }

    void warnUnknown(const Json& v, const std::string& at, const TypeEntry& entry) {
        // Unknown members are reported but do not stop the parse. Without a list to write to, the
        // scan is skipped.
        if (!warnings_) return;
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string_view key(it->name.GetString(), it->name.GetStringLength());
            bool known = false;
            for (auto k : kCommonMembers) known = known || k == key;
            for (auto k : entry.members) known = known || k == key;
            if (!known)
                warnings_->push_back(source_ + ": " + at + "/" + std::string(key) + ": member not used by " +
                                     entry.name + ", ignored");
        }
    }

    static bool str(const Json& v, const std::string& at, const char* key, std::string& out) {
        const Json* m = member(v, key);
        if (!m) return false;
        if (!m->IsString()) expected(at + "/" + key, *m, "a string");
        // Takes the length from the parser, so a string holding an escaped NUL is copied whole.
        out.assign(m->GetString(), m->GetStringLength());
        return true;
    }

    static bool integer(const Json& v, const std::string& at, const char* key, int& out) {
        const Json* m = member(v, key);
        if (!m) return false;
        // Stricter than a numeric test: 3.0 is refused because it was written as a fraction, and
        // so is a whole number outside the range of int.
        if (!m->IsInt()) expected(at + "/" + key, *m, "an integer");
        out = m->GetInt();
        return true;
    }

    static bool boolean(const Json& v, const std::string& at, const char* key, bool& out) {
        const Json* m = member(v, key);
        if (!m) return false;
        if (!m->IsBool()) expected(at + "/" + key, *m, "true or false");
        out = m->GetBool();
        return true;
    }

    static float number(const Json& m, const std::string& at) {
        if (!m.IsNumber()) expected(at, m, "a number");
        double d = m.GetDouble();
        // The range is tested on the double, before the narrowing to float could round or overflow
        // it. Values up to ten million of either sign pass.
        if (!std::isfinite(d) || std::fabs(d) > 1e7) fail(at, "number out of range");
        return static_cast<float>(d);
    }

    // The default bounds equal the limit in number, so a call without bounds gets no narrower
    // range.
    static bool real(const Json& v, const std::string& at, const char* key, float& out, float lo = -1e7f,
                     float hi = 1e7f) {
        const Json* m = member(v, key);
        if (!m) return false;
        std::string mat = at + "/" + key;
        out = number(*m, mat);
        // The value has already been stored here, which does no harm: a failure discards the whole
        // tree.
        if (out < lo || out > hi) fail(mat, rangeText(lo, hi));
        return true;
    }

    static std::string rangeText(float lo, float hi) {
        auto fmt = [](float f) {
            std::string s = std::to_string(f);
            // to_string writes six decimals, so 512 arrives as "512.000000"; removing the zeros
            // leaves "512." and the next line drops the point. 0.5 comes out as "0.5".
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        };
        // An upper bound at the general limit means none was given, so only the lower one is
        // named.
        if (hi >= 1e7f) return "must be at least " + fmt(lo);
        return "must be between " + fmt(lo) + " and " + fmt(hi);
    }

    static std::optional<Vec2> pair(const Json& v, const std::string& at, const char* key, bool nonNegative = false) {
        const Json* m = member(v, key);
        if (!m) return std::nullopt;
        std::string mat = at + "/" + key;
        if (!m->IsArray() || m->Size() != 2) expected(mat, *m, "an array of two numbers");
        // Each number carries its own index in the path, so a bad height in "size" is reported at
        // /size/1 and not at the array.
        Vec2 p(number((*m)[0], mat + "/0"), number((*m)[1], mat + "/1"));
        if (nonNegative) {
            if (p.x < 0) fail(mat + "/0", "must not be negative");
            if (p.y < 0) fail(mat + "/1", "must not be negative");
        }
        return p;
    }

    static uint8_t byteOf(const Json& m, const std::string& at) {
        // IsInt comes first because GetInt may only be called on a value that holds an int.
        // Fractions such as 200.0 are refused along with values outside 0..255, so the cast cannot
        // wrap.
        if (!m.IsInt() || m.GetInt() < 0 || m.GetInt() > 255) expected(at, m, "an integer 0..255");
        return static_cast<uint8_t>(m.GetInt());
    }

    static bool byteValue(const Json& v, const std::string& at, const char* key, uint8_t& out) {
        const Json* m = member(v, key);
        if (!m) return false;
        out = byteOf(*m, at + "/" + key);
        return true;
    }

    static bool color(const Json& v, const std::string& at, const char* key, Color3B& out) {
        const Json* m = member(v, key);
        if (!m) return false;
        std::string mat = at + "/" + key;
        if (!m->IsArray() || m->Size() != 3) expected(mat, *m, "an array [r, g, b]");
        out = {byteOf((*m)[0], mat + "/0"), byteOf((*m)[1], mat + "/1"), byteOf((*m)[2], mat + "/2")};
        return true;
    }

    // A string member limited to a few words; returns the index of the word.
    static std::optional<size_t> choice(const Json& v, const std::string& at, const char* key,
                                        std::initializer_list<const char*> words) {
        std::string s;
        if (!str(v, at, key, s)) return std::nullopt;
        size_t i = 0;
        std::string list;
        for (const char* w : words) {
            // The position in the list is the result, and typed casts it to an enum. The order of
            // words at each call therefore has to follow the order of the enumerators.
            if (s == w) return i;
            // Builds the list for the error message while counting; i++ is zero for the first
            // word, which gets no leading comma. By the time the loop ends, the list names each
            // word.
            list += (i++ ? ", " : "") + std::string("\"") + w + "\"";
        }
        fail(at + "/" + key, "\"" + s + "\" is not one of " + list);
    }

    // Reads the members that belong to out.type, which widget must have set beforehand. The keys
    // used in each case correspond to that type's row in kTypes.
    static void typed(const Json& v, const std::string& at, WidgetDesc& out) {
        switch (out.type) {
            case WidgetType::Layout:
            case WidgetType::PageView:
                panelBackground(v, at, out);
                break;
            case WidgetType::ImageView:
                str(v, at, "image", out.image);
                break;
            case WidgetType::Button:
                str(v, at, "normal", out.normal);
                str(v, at, "pressed", out.pressed);
                str(v, at, "disabled", out.disabled);
                str(v, at, "title", out.title);
                // The last two arguments are the accepted range, so a size of 0 fails with "must
                // be between 1 and 512".
                real(v, at, "titleSize", out.titleSize, 1, 512);
                color(v, at, "titleColor", out.titleColor);
                str(v, at, "titleFont", out.titleFont);
                break;
            case WidgetType::Text:
                str(v, at, "text", out.text);
                real(v, at, "fontSize", out.fontSize, 1, 512);
                str(v, at, "font", out.font);
                if (auto p = pair(v, at, "area", true)) out.area = Size(p->x, p->y);
                if (auto i = choice(v, at, "hAlign", {"left", "center", "right"}))
                    out.hAlign = static_cast<TextHAlignment>(*i);
                if (auto i = choice(v, at, "vAlign", {"top", "center", "bottom"}))
                    out.vAlign = static_cast<TextVAlignment>(*i);
                break;
            case WidgetType::TextAtlas:
                str(v, at, "text", out.text);
                str(v, at, "charMap", out.charMap);
                integer(v, at, "itemWidth", out.itemWidth);
                integer(v, at, "itemHeight", out.itemHeight);
                // The cell size matters only once a character map is named. The test looks at the
                // resulting values, so it also covers a width or height that the layout left out.
                if (!out.charMap.empty()) {
                    if (out.itemWidth <= 0) fail(at + "/itemWidth", "must be a positive integer");
                    if (out.itemHeight <= 0) fail(at + "/itemHeight", "must be a positive integer");
                }
                // Exactly one byte from 0x20 to 0x7e passes. An empty string fails on its size,
                // and so does an accented letter, which takes two bytes in UTF-8.
                if (str(v, at, "startChar", out.startChar) &&
                    (out.startChar.size() != 1 || static_cast<unsigned char>(out.startChar[0]) < 0x20 ||
                     static_cast<unsigned char>(out.startChar[0]) > 0x7e))
                    fail(at + "/startChar", "must be one printable ASCII character");
                break;
            case WidgetType::TextField:
                str(v, at, "placeholder", out.placeholder);
                str(v, at, "text", out.text);
                real(v, at, "fontSize", out.fontSize, 1, 512);
                str(v, at, "font", out.font);
                integer(v, at, "maxLength", out.maxLength);
                if (out.maxLength < 0) fail(at + "/maxLength", "must not be negative");
                break;
            case WidgetType::CheckBox:
                str(v, at, "background", out.background);
                str(v, at, "backgroundSelected", out.backgroundSelected);
                str(v, at, "cross", out.cross);
                boolean(v, at, "selected", out.selected);
                break;
            case WidgetType::LoadingBar:
                str(v, at, "image", out.image);
                real(v, at, "percent", out.percent, 0, 100);
                if (auto i = choice(v, at, "direction", {"left", "right"}))
                    out.barDirection = static_cast<LoadingBarDirection>(*i);
                break;
            case WidgetType::ListView: {
                panelBackground(v, at, out);
                if (auto i = choice(v, at, "direction", {"vertical", "horizontal"}))
                    out.direction = static_cast<ScrollDirection>(*i);
                // Given no bounds of its own, so a negative margin is accepted.
                real(v, at, "itemMargin", out.itemMargin);
                boolean(v, at, "bounce", out.bounce);
                boolean(v, at, "inertia", out.inertia);
                // The direction has to be read first, because it decides which gravity words are
                // valid: "top" is an error in a vertical list.
                if (out.direction == ScrollDirection::Vertical) {
                    if (auto i = choice(v, at, "gravity", {"left", "right", "centerHorizontal"}))
                        out.gravity = static_cast<ListGravity>(*i);
                } else if (auto i = choice(v, at, "gravity", {"top", "bottom", "centerVertical"})) {
                    // The words for a horizontal list use the enum values after the three vertical
                    // ones: "top" becomes 3, "bottom" 4 and "centerVertical" 5.
                    out.gravity = static_cast<ListGravity>(3 + *i);
                }
                break;
            }
        }
    }

    // Shared by Layout, PageView and ListView, whose "background" is an object. The CheckBox
    // member of the same name is a plain string and is read in typed.
    static void panelBackground(const Json& v, const std::string& at, WidgetDesc& out) {
        bool clip;
        if (boolean(v, at, "clipping", clip)) out.clipping = clip;
        const Json* bg = member(v, "background");
        if (!bg) return;
        std::string bat = at + "/background";
        if (!bg->IsObject())
            expected(bat, *bg, "an object {\"color\": [r, g, b], \"opacity\": n} or {\"image\": NAME}");
        // True when the member is present, even as an empty string, so "image": "" next to a color
        // is still refused.
        bool hasImage = str(*bg, bat, "image", out.backgroundImage);
        Color3B c;
        if (color(*bg, bat, "color", c)) {
            if (hasImage) fail(bat, "give either \"color\" or \"image\", not both");
            out.backgroundColor = c;
        }
        // Read whether the background has a color, an image or neither.
        byteValue(*bg, bat, "opacity", out.backgroundOpacity);
    }
};

std::string placeOfOffset(const std::string& text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++col;  // count characters, not UTF-8 continuation bytes
        }
    }
    return "byte " + std::to_string(offset) + " (line " + std::to_string(line) + ", column " + std::to_string(col) +
           ")";
}

}  // namespace

const char* widgetTypeName(WidgetType type) {
    for (const auto& e : kTypes)
        if (e.type == type) return e.name;
    // Reached only for a value without a row in kTypes.
    return "?";
}

std::unique_ptr<WidgetDesc> parseLayoutDesc(const std::string& json, const std::string& sourceName, std::string& error,
                                            std::vector<std::string>* warnings) {
    // Clears what an earlier call left, so a message in error after return belongs to this text.
    error.clear();
    rapidjson::Document doc;
    // The iterative parser keeps its own stack, so deeply nested text cannot exhaust the call
    // stack before kMaxDepth is checked in widget. The encoding flag makes malformed UTF-8 a parse
    // error.
    doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        error = sourceName + ": " + placeOfOffset(json, doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return nullptr;
    }
    try {
        // Format and version are checked ahead of the root, so a file of another kind or version
        // is reported as that and not as a faulty widget.
        if (!doc.IsObject()) expected("/", doc, "an object {\"format\": ..., \"version\": ..., \"root\": ...}");
        auto fmt = doc.FindMember("format");
        if (fmt == doc.MemberEnd()) fail("/", "missing member \"format\"");
        if (!fmt->value.IsString() || std::string_view(fmt->value.GetString()) != "verdalune-layout")
            fail("/format", "expected \"verdalune-layout\"");
        auto ver = doc.FindMember("version");
        if (ver == doc.MemberEnd()) fail("/", "missing member \"version\"");
        if (!ver->value.IsInt()) expected("/version", ver->value, "an integer");
        if (ver->value.GetInt() != 1)
            fail("/version", "version " + std::to_string(ver->value.GetInt()) + " is not supported (1 is)");
        auto root = doc.FindMember("root");
        if (root == doc.MemberEnd()) fail("/", "missing member \"root\"");
        // Owned here while it is being filled, so a Failure thrown halfway frees the partial tree
        // and the caller gets null.
        auto desc = std::make_unique<WidgetDesc>();
        Parser(warnings, sourceName).widget(root->value, "/root", 0, *desc);
        return desc;
    } catch (const Failure& f) {
        // Reads, for example, as the source name followed by ": /root/size/1: must not be
        // negative". Only Failure is caught; other exceptions, such as one for lack of memory,
        // pass through to the caller.
        error = sourceName + ": " + f.place + ": " + f.message;
        return nullptr;
    }
}

}  // namespace engine::ui
