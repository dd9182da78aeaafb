/*
 * Keeps typed key-value settings in memory, backed by one text file in the writable folder.
 * Reading, changing or flushing values loads the file on first use; changes only mark the store
 * dirty, and nothing is saved until flush rewrites the whole file. A damaged file is moved aside
 * and replaced by the last good copy or, failing that, by the entries that could still be read,
 * and the outcome is held for one call to takeRecovery. Getters convert between the stored types
 * where they can and otherwise give the caller's default.
 */
#include "engine/Preferences.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

// File format, one entry a line after the header line:
//   TYPE <TAB> KEY <TAB> VALUE      TYPE is i, b, d or s
// Keys and strings escape backslash, tab, newline and carriage return.

namespace {

// The first line must equal this exactly, or parse counts a fault.
constexpr const char* kHeader = "verdalune-preferences 1";

// Raw tabs and newlines would split fields and entries. Carriage returns are escaped because parse
// strips one from the end of each line, which would shorten a string ending in one.
std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Refuses an unknown escape or a lone backslash at the end. On failure out may already hold part
// of the text, so callers must not use it.
bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

std::string formatDouble(double d) {
    char buf[64];
    // 17 significant digits are enough for a double to read back as exactly the same value; 0.1 is
    // written as 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// Returns the pointer by reference so that reset can clear it and the next getInstance builds a
// new object.
Preferences*& instanceSlot() {
    static Preferences* p = nullptr;
    return p;
}

}  // namespace

Preferences* Preferences::getInstance() {
    auto& p = instanceSlot();
    if (!p) p = new Preferences();
    return p;
}

// Does not call flush, so save pending changes first. Pointers from getInstance become invalid,
// and the next instance reads the file again.
void Preferences::reset() {
    auto& p = instanceSlot();
    delete p;
    p = nullptr;
}

// Plain concatenation works because setWritablePath stores the folder with its trailing slash.
std::string Preferences::filePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

namespace {

constexpr size_t kMaxPreferenceBytes = 1024 * 1024;

// Kept outside the object, so the report survives a reset.
Preferences::Recovery s_recovery;

}  // namespace

// Fills `out` with every readable entry; returns the number of faults (a wrong
// header, an empty file and each unreadable line count), the first in `why`.
int Preferences::parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
    out.clear();
    int faults = 0;
    auto fault = [&](std::string w) {
        // Counts each fault but keeps only the first reason.
        if (faults++ == 0) why = std::move(w);
    };
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++lineNo;
        // Accepts files whose lines end in carriage return and newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!headerSeen) {
            headerSeen = true;
            if (line == kHeader) continue;
            // There is no continue here: a first line that is not the header is still tried as an
            // entry, so a file that lost only its header keeps its values.
            fault("has no preference header");
        }
        if (line.empty()) continue;
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        std::string key, raw;
        // The type must be exactly one character, so the first tab has to be at index 1. In
        // "i<TAB>coins<TAB>25" the tabs are at 1 and 7, and the key is the five characters between
        // them.
        if (t1 != 1 || t2 == std::string::npos || !unescape(line.substr(t1 + 1, t2 - t1 - 1), key)) {
            fault("line " + std::to_string(lineNo) + " cannot be read");
            continue;
        }
        std::string value = line.substr(t2 + 1);
        char type = line[0];
        char* end = nullptr;
        // strtoll only sets errno on overflow and never clears it, so an old error would otherwise
        // look like a bad number.
        errno = 0;
        bool ok = true;
        switch (type) {
            case 'i': {
                long long v = std::strtoll(value.c_str(), &end, 10);
                // The number must use up the whole field, so "12x" is refused, as is anything
                // outside 32 bits. When a key appears twice, the later line wins.
                ok = end && *end == '\0' && !value.empty() && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
                if (ok) out[key] = static_cast<int>(v);
                break;
            }
            case 'b':
                ok = value == "0" || value == "1";
                if (ok) out[key] = value == "1";
                break;
            case 'd': {
                double v = std::strtod(value.c_str(), &end);
                // Infinity and NaN parse as numbers but are rejected here.
                ok = end && *end == '\0' && !value.empty() && std::isfinite(v);
                if (ok) out[key] = v;
                break;
            }
            case 's': {
                std::string str;
                ok = unescape(value, str);
                if (ok) out[key] = std::move(str);
                break;
            }
            default:
                ok = false;
        }
        if (!ok) fault("line " + std::to_string(lineNo) + " cannot be read");
    }
    // Reached without a single line only when the text is empty.
    if (!headerSeen) fault("is empty");
    return faults;
}

Preferences::Recovery Preferences::takeRecovery() {
    Recovery r = std::move(s_recovery);
    // Cleared explicitly so that the same recovery is reported only once.
    s_recovery = {};
    return r;
}

void Preferences::load() {
    if (loaded_) return;
    // Set before any work, so the file is tried once per object even when loading fails.
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    std::string text, why;
    bool missing = false;
    const bool readable = FileUtils::readWholeFile(path, kMaxPreferenceBytes, text, why, &missing);
    if (missing) return;  // none yet
    // parse leaves the readable entries in values_ even when it finds faults, and the recovery
    // below can fall back on them.
    if (readable && parse(text, values_, why) == 0) return;

    // Damaged: keep it for the player, and carry on from the last good copy.
    Recovery r;
    r.why = why;
    // Must come before anything is written to path, or the damaged original would be lost.
    r.movedTo = FileUtils::moveAside(path);
    // The entries already read stay in use, but dirty_ is not set, so flush leaves the damaged
    // file alone until a value changes. No recovery is recorded.
    if (r.movedTo.empty()) {
        Log::error("%s %s and cannot be moved aside (%s)", path.c_str(), why.c_str(), std::strerror(errno));
        return;
    }
    std::string prevText, prevWhy;
    std::map<std::string, Value> previous;
    const std::string prevPath = path + FileUtils::kPreviousSuffix;
    // The previous copy is accepted only without any fault. It then replaces the partly read
    // entries altogether; the two are not merged.
    if (FileUtils::readWholeFile(prevPath, kMaxPreferenceBytes, prevText, prevWhy) &&
        parse(prevText, previous, prevWhy) == 0) {
        values_ = std::move(previous);
        r.fromPrevious = true;
        // The same text goes back as it was read, so dirty_ stays unset.
        FileUtils::writeFileAtomically(path, prevText);
    } else if (!values_.empty()) {
        dirty_ = true;  // what could be read is written back whole at the next flush
    }
    Log::error("%s %s; it was moved aside as %s and %s", path.c_str(), why.c_str(), r.movedTo.c_str(),
               r.fromPrevious
                   ? "the previous good copy was restored"
                   : (values_.empty() ? "the preferences start empty" : "the entries that could be read were kept"));
    s_recovery = std::move(r);
}

// The pointer leads into the map, so use it before the entry is changed or erased.
const Preferences::Value* Preferences::find(const std::string& key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Preferences::set(const std::string& key, Value v) {
    load();
    auto it = values_.find(key);
    // Setting an equal value causes no write. The comparison includes the type, so replacing int 1
    // with true counts as a change.
    if (it != values_.end() && it->second == v) return;
    values_[key] = std::move(v);
    dirty_ = true;
}

int Preferences::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int>(v)) return *i;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(v)) {
        // A NaN would pass through the clamp, and converting it to int is undefined.
        if (!std::isfinite(*d)) return defaultValue;
        // Clamped first, then cut toward zero: 3.9 gives 3 and 1e12 gives 2147483647.
        return static_cast<int>(std::clamp(*d, double(INT32_MIN), double(INT32_MAX)));
    }
    const std::string& s = std::get<std::string>(*v);
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(s.c_str(), &end, 10);
    // Text counts only if all of it is an integer in range; "12 apples" gives the default.
    if (s.empty() || *end != '\0' || errno != 0 || n < INT32_MIN || n > INT32_MAX) return defaultValue;
    return static_cast<int>(n);
}

bool Preferences::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* i = std::get_if<int>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0;
    const std::string& s = std::get<std::string>(*v);
    // Any other stored text means false, not the default, which applies only when the key is
    // absent.
    return s == "true" || s == "1";
}

double Preferences::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* i = std::get_if<int>(v)) return *i;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    const std::string& s = std::get<std::string>(*v);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // Trailing characters after the number give the default, as for integers.
    return (s.empty() || *end != '\0') ? defaultValue : d;
}

std::string Preferences::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* i = std::get_if<int>(v)) return std::to_string(*i);
    // Uses the words that getBoolForKey accepts, so a flag survives being read as a string and
    // stored again.
    if (auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    return formatDouble(std::get<double>(*v));
}

// The argument's type picks the stored alternative, which in turn decides the type letter written
// by flush.
void Preferences::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void Preferences::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void Preferences::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void Preferences::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool Preferences::hasKey(const std::string& key) { return find(key) != nullptr; }

void Preferences::deleteValueForKey(const std::string& key) {
    load();
    // Removing an absent key leaves the store unmarked, so it causes no write.
    if (values_.erase(key)) dirty_ = true;
}

// Returns true when there is nothing to save. On failure dirty_ stays set, so a later call tries
// again.
bool Preferences::flush() {
    load();
    if (!dirty_) return true;
    if (FileUtils::getInstance()->getWritablePath().empty()) {
        Log::error("preferences not saved: no writable directory");
        return false;
    }
    std::string out = std::string(kHeader) + "\n";
    // The map is ordered by key, so the same values always give the same file.
    for (auto& [key, v] : values_) {
        char type = 's';
        std::string text;
        if (auto* i = std::get_if<int>(&v)) {
            type = 'i';
            text = std::to_string(*i);
        } else if (auto* b = std::get_if<bool>(&v)) {
            type = 'b';
            text.assign(1, *b ? '1' : '0');
        } else if (auto* d = std::get_if<double>(&v)) {
            type = 'd';
            text = formatDouble(*d);
        } else
            text = escape(std::get<std::string>(v));
        out += type;
        out += '\t';
        out += escape(key);
        out += '\t';
        out += text;
        out += '\n';
    }
    // Asking for the previous version here is what provides the copy that load falls back on.
    if (!FileUtils::writeFileAtomically(filePath(), out, true)) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
