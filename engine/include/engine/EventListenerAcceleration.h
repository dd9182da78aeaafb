/*
 * A listener that tags itself with the acceleration type and keeps one callback, taking both the
 * reading and the event that carried it.
 */
#pragma once
// Accelerometer readings.
#include <functional>

#include "engine/EventAcceleration.h"
#include "engine/EventListener.h"

namespace engine {

class EventListenerAcceleration : public EventListener {
public:
    using Callback = std::function<void(const Acceleration&, Event*)>;
    static EventListenerAcceleration* create(Callback callback);

    Callback onAcceleration;

    EventListenerAcceleration* clone() const override;
    // Converts the std::function to bool, so this is false while no callback is set.
    bool checkAvailable() const override { return static_cast<bool>(onAcceleration); }

protected:
    EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

}  // namespace engine
