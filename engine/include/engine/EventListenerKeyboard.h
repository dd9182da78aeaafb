/*
 * Pairs a press and a release callback under the Keyboard listener type, each handed the key code
 * and the event.
 */
#pragma once
// Key presses and releases (KeyCode::Back is the back key).
#include <functional>

#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard* clone() const override;
    // One callback is enough; with both empty the listener reports itself unavailable.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

protected:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
