/*
 * Carries a single callback for typed text under the TextInput listener type.
 */
#pragma once
// Typed text (UTF-8).
#include <functional>
#include <string>

#include "engine/EventListener.h"

namespace engine {

class Event;

class EventListenerTextInput : public EventListener {
public:
    using Callback = std::function<void(const std::string&, Event*)>;
    static EventListenerTextInput* create(Callback callback = {});

    Callback onTextInput;

    EventListenerTextInput* clone() const override;
    // The cast is needed: std::function converts to bool only explicitly, and a return statement
    // does not apply such a conversion.
    bool checkAvailable() const override { return static_cast<bool>(onTextInput); }

protected:
    EventListenerTextInput() : EventListener(Type::TextInput) {}
};

}  // namespace engine
