/*
 * An interval action that keeps an end and a start scale per axis, with the two-argument create
 * using one end value for both; unlike ScaleBy, it declares no reverse.
 */
#pragma once
// Scales the target to a scale.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }

protected:
    ScaleTo() = default;
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

}  // namespace engine
