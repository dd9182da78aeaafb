#pragma once
// Key presses. Desktop Escape and a device's back button both arrive as Back.
#include <string>

#include "engine/Event.h"

namespace engine {

enum class KeyCode {
    None,
    Back,
    Menu,
    Enter,
    Backspace,
    Tab,
    Space,
    Delete,
    Home,
    End,
    Up,
    Down,
    Left,
    Right,
    Shift,
    Ctrl,
    Alt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

    // Lower-case names ("back", "enter", "f11", "a", "0"); None for unknown.
    static KeyCode keyCodeFromName(const std::string& name);
    static std::string nameOfKeyCode(KeyCode key);

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
