/*
 * Wraps an interval action and overrides ease with a curve that has no rate or period to set,
 * unlike EaseIn.
 */
#pragma once
// Starts slow, exponentially.
#include "engine/ActionEase.h"

namespace engine {

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseExponentialIn() = default;
};

}  // namespace engine
