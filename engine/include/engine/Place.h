#pragma once
// Puts the target at a position.
#include "engine/ActionInstant.h"
#include "engine/Types.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Place() = default;
    Vec2 position_;
};

}  // namespace engine
