#pragma once
// A finite action spread over its duration: each step maps elapsed time to
// progress and calls update(t); the last step applies exactly t = 1.
#include "engine/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(elapsed_); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;
    double elapsed_ = 0;
};

}  // namespace engine
