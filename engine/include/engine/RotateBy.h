#pragma once
// Rotates the target by an angle (degrees, clockwise).
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    float delta_ = 0, start_ = 0;
};

}  // namespace engine
