/*
 * Stores integers in the preferences, either as Base64 of their decimal text or plain, and reads
 * them back through one tolerant parser. Setters flush at once, and the plain getter converts a
 * coded value the first time it meets one.
 */
#include "UtilTools/UtilTools.h"

#include <cctype>
#include <climits>

#include "UtilTools/DataBase64.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

void UtilTools::setIntegerForKey(const std::string& key, int value) {
    if (key.empty() || key.size() >= 50) engine::Log::error("Assert failed: %s", "pKey'length should > 0 and < 50");
    auto* prefs = engine::Preferences::getInstance();
    // The value 1 is stored as "MQ==", the Base64 of the text "1".
    prefs->setStringForKey(key, DataBase64::SaveData(std::to_string(value)));
    prefs->flush();
}

int UtilTools::getIntegerForKey(const std::string& key) {
    return parseDecimal(DataBase64::ParseData(engine::Preferences::getInstance()->getStringForKey(key)));
}

void UtilTools::setPlainIntegerForKey(const std::string& key, int value) {
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey(key, value);
    prefs->flush();
}

int UtilTools::getPlainIntegerForKey(const std::string& key) {
    auto* prefs = engine::Preferences::getInstance();
    if (!prefs->hasKey(key)) return 0;
    const std::string text = prefs->getStringForKey(key);
    // Coded decimal text never reads as a number: its first character is a letter.
    constexpr int kNotPlain = INT_MIN;
    // INT_MIN serves as the default that signals unreadable text. The second test lets a stored
    // -2147483648 through as a real value.
    if (const int plain = prefs->getIntegerForKey(key, kNotPlain);
        plain != kNotPlain || text == std::to_string(kNotPlain))
        return plain;
    const int value = parseDecimal(DataBase64::ParseData(text));
    // Overwrites the coded text, so the next read returns from the plain branch.
    setPlainIntegerForKey(key, value);
    return value;
}

int UtilTools::parseDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Stopping here keeps v far from overflow: "99999999999" ends the loop at 9999999999 and
        // returns INT_MAX. The extra 1 lets -2147483648 parse exactly.
        if (v > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
