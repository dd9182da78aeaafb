#pragma once
// Integers kept in the preference store as the Base64 text of their decimal form.
#include <string>

class UtilTools {
public:
    // Stores and flushes at once. Keys are 1 to 49 characters; another length
    // is reported in the log and the value is stored anyway.
    static void setIntegerForKey(const std::string& key, int value);
    // 0 when the key is absent or its text is not a number. Digits beyond the
    // 32-bit range saturate rather than wrap.
    static int getIntegerForKey(const std::string& key);

    // Decimal text to int: optional sign, leading digits, saturating; no digits gives 0.
    static int parseDecimal(const std::string& text);
};
