/*
 * Converts between key names and KeyCode values through one table whose index is the numeric code,
 * so table order and enum order have to agree.
 */
#include <array>
#include <cctype>

#include "engine/EventKeyboard.h"

namespace engine {

namespace {

// In the order of KeyCode.
constexpr std::array<const char*, 65> kNames = {
    "none",  "back",  "menu", "enter", "backspace", "tab", "space", "delete", "home", "end", "up", "down", "left",
    "right", "shift", "ctrl", "alt",   "f1",        "f2",  "f3",    "f4",     "f5",   "f6",  "f7", "f8",   "f9",
    "f10",   "f11",   "f12",  "0",     "1",         "2",   "3",     "4",      "5",    "6",   "7",  "8",    "9",
    "a",     "b",     "c",    "d",     "e",         "f",   "g",     "h",      "i",    "j",   "k",  "l",    "m",
    "n",     "o",     "p",    "q",     "r",         "s",   "t",     "u",      "v",    "w",   "x",  "y",    "z",
};
// Catches a changed key count, but not two names in the wrong order.
static_assert(kNames.size() == static_cast<size_t>(KeyCode::Z) + 1);

}  // namespace

KeyCode EventKeyboard::keyCodeFromName(const std::string& name) {
    std::string lower;
    // tolower needs an unsigned char value; a negative char would be undefined.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "escape" || lower == "esc") return KeyCode::Back;
    if (lower == "return") return KeyCode::Enter;
    // Starts past none, which the fallback covers; F10 becomes f10 and matches at index 26.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (lower == kNames[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string EventKeyboard::nameOfKeyCode(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "none";
}

}  // namespace engine
