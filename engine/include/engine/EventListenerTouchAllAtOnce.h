#pragma once
// All touches of an event together (for pinches), after the one-by-one
// listeners; touches swallowed by one of those are left out.
#include <functional>
#include <vector>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;
    static EventListenerTouchAllAtOnce* create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

    EventListenerTouchAllAtOnce* clone() const override;
    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

protected:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

}  // namespace engine
