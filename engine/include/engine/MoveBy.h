/*
 * An interval action that keeps its offset and a start position as state.
 */
#pragma once
// Moves the target by an offset.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    // An offset can be negated without knowing the start, so the reverse is again a MoveBy.
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    Vec2 delta_, start_;
};

}  // namespace engine
