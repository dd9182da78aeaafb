#pragma once
// One finger (or the mouse button) on the screen, in design coordinates.
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Moves the touch: the old location becomes the previous one.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

protected:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
