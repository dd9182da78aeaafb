/*
 * An interval action that only takes up time; its constructor is protected, so outside code
 * obtains one through create() or clone().
 */
#pragma once
// Waits.
#include "engine/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    DelayTime() = default;
};

}  // namespace engine
