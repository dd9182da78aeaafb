#pragma once
// Rotates the target to an angle (degrees, clockwise) the short way round.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    float end_ = 0, start_ = 0, delta_ = 0;
};

}  // namespace engine
