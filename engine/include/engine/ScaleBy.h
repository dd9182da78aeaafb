/*
 * An interval action with a factor and a start scale per axis; the two-argument create repeats its
 * factor, so create(2, 3) means create(2, 3, 3).
 */
#pragma once
// Multiplies the target's scale.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }

protected:
    ScaleBy() = default;
    // A factor of 1 leaves a scale unchanged.
    float byX_ = 1, byY_ = 1, startX_ = 1, startY_ = 1;
};

}  // namespace engine
