/*
 * Wraps an interval action and bends its progress through ease().
 */
#pragma once
// Bounces as it lands.
#include "engine/ActionEase.h"

namespace engine {

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    // Typed as the base class, so callers cannot count on another EaseBounceOut.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceOut() = default;
};

}  // namespace engine
