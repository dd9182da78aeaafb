#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). It codes
// preference values only.
#include <cstddef>
#include <string>
#include <string_view>

class DataBase64 {
public:
    static std::string SaveData(const unsigned char* bytes, size_t length);
    static std::string SaveData(std::string_view bytes);
    // Decoding stops at the end, the first "=", or the first character outside
    // the alphabet; a trailing group of 2 or 3 characters yields 1 or 2 bytes.
    static std::string ParseData(std::string_view text);
};
