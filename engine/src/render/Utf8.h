#pragma once
// Walks UTF-8 text one code point at a time. Malformed bytes read as U+FFFD
// and advance by one byte, so any input terminates.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}
    bool done() const { return pos_ >= s_.size(); }
    size_t offset() const { return pos_; }

    char32_t next() {
        auto b = static_cast<unsigned char>(s_[pos_]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || pos_ + len > s_.size()) {
            ++pos_;
            return 0xFFFD;
        }
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (size_t i = 1; i < len; ++i) {
            auto cb = static_cast<unsigned char>(s_[pos_ + i]);
            if ((cb & 0xC0) != 0x80) {
                ++pos_;
                return 0xFFFD;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        pos_ += len;
        return c;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace engine::utf8
