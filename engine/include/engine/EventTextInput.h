#pragma once
// Text typed by the user (UTF-8); editing keys arrive as keyboard events.
#include <string>

#include "engine/Event.h"

namespace engine {

class EventTextInput : public Event {
public:
    explicit EventTextInput(std::string text) : Event(Type::TextInput), text_(std::move(text)) {}
    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
