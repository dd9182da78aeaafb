#pragma once
// Integers kept in the preference store as the Base64 text of their decimal
// form, and the plain ones that older versions kept that way.
#include <string>

class UtilTools {
public:
    // Stores and flushes at once. Keys are 1 to 49 characters; another length
    // is reported in the log and the value is stored anyway.
    static void setIntegerForKey(const std::string& key, int value);
    // 0 when the key is absent or its text is not a number. Digits beyond the
    // 32-bit range saturate rather than wrap.
    static int getIntegerForKey(const std::string& key);

    // A plain integer preference, stored and flushed at once.
    static void setPlainIntegerForKey(const std::string& key, int value);
    // 0 when absent. A value an older version kept coded is decoded once and
    // stored plain, so existing saves keep it.
    static int getPlainIntegerForKey(const std::string& key);

    // Decimal text to int: optional sign, leading digits, saturating; no digits gives 0.
    static int parseDecimal(const std::string& text);
};
