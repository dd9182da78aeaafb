/*
 * Carries one phase, shared by a whole group of touches, to the listeners.
 */
#pragma once
#include <vector>

#include "engine/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };

    EventTouch(Code code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    Code getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    Code code_;
    // Plain pointers, neither retained nor freed here, so the touches must outlive the event.
    std::vector<Touch*> touches_;
};

}  // namespace engine
