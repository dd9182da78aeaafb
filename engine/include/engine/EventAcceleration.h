#pragma once
// Accelerometer reading in units of g.
#include "engine/Event.h"

namespace engine {

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

class EventAcceleration : public Event {
public:
    // The reading is copied into the event, so the caller's struct may change or go away once
    // construction is done.
    explicit EventAcceleration(const Acceleration& acc) : Event(Type::Acceleration), acc_(acc) {}
    const Acceleration& getAcceleration() const { return acc_; }

private:
    Acceleration acc_;
};

}  // namespace engine
