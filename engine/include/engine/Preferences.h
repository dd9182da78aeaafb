#pragma once
// Typed key/value store kept in the writable directory. Missing keys read as
// 0, false, 0.0 or "". Changes are kept in memory until flush(), which
// replaces the file atomically; the application also flushes when the run ends.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    static Preferences* getInstance();
    // Drops the in-memory state; the next access reads the file of the current
    // writable directory again (for a changed writable path).
    static void reset();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes the file if anything changed since the last flush.
    bool flush();
    bool isDirty() const { return dirty_; }
    std::string filePath() const;

    static constexpr const char* kFileName = "preferences.txt";

    // A damaged, empty or unreadable file is moved aside as
    // preferences.txt.broken-DATE and the copy kept by the previous flush
    // (preferences.txt.prev) takes its place; without one, the entries that
    // could still be read are kept.
    struct Recovery {
        std::string movedTo;  // empty: nothing was recovered
        bool fromPrevious = false;
        std::string why;
    };
    // The last recovery not yet reported; taking it clears it.
    static Recovery takeRecovery();

private:
    using Value = std::variant<int, bool, double, std::string>;
    Preferences() = default;
    void load();
    static int parse(const std::string& text, std::map<std::string, Value>& out, std::string& why);
    const Value* find(const std::string& key);
    void set(const std::string& key, Value v);

    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace engine
