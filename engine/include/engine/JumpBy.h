#pragma once
// Moves the target by an offset in a number of hops of a height.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    Vec2 delta_, start_;
    float height_ = 0;
    int jumps_ = 1;
};

}  // namespace engine
