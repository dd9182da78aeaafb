/*
 * Packs bytes into Base64 characters three at a time and unpacks them four characters at a time.
 * Both directions share kAlphabet, from which the decode table is computed at compile time, so
 * they cannot drift apart.
 */
#include "UtilTools/DataBase64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int16_t, 256> makeDecodeTable() {
    std::array<int16_t, 256> t{};
    // -1 marks bytes outside the alphabet, "=" included, which is what stops ParseData.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int16_t>(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();

}  // namespace

std::string DataBase64::SaveData(const unsigned char* bytes, size_t length) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes from the top; "Man" becomes
        // "TWFu".
        uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = length - i;
    if (rest > 0) {
        // The missing bytes count as zero bits, so "M" becomes "TQ==".
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (rest == 2) n |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DataBase64::SaveData(std::string_view bytes) {
    return SaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string DataBase64::ParseData(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int count = 0;
    for (char ch : text) {
        int v = kDecode[static_cast<unsigned char>(ch)];
        if (v < 0) break;  // "=" or anything outside the alphabet ends the text
        acc = (acc << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>((acc >> 16) & 0xFF);
            out += static_cast<char>((acc >> 8) & 0xFF);
            out += static_cast<char>(acc & 0xFF);
            acc = 0;
            count = 0;
        }
    }
    // Two characters carry 12 bits, of which the low 4 are filler: "TQ" is 19 * 64 + 16 = 1232,
    // and 1232 >> 4 = 77, "M". Three carry 18 bits with 2 of filler. A single leftover character
    // holds only 6 bits and yields nothing.
    if (count == 2) {
        out += static_cast<char>((acc >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((acc >> 10) & 0xFF);
        out += static_cast<char>((acc >> 2) & 0xFF);
    }
    return out;
}
