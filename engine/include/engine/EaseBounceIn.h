/*
 * Wraps an interval action and supplies the bounce curve through ease, which as a const method
 * leaves the wrapper's state unchanged.
 */
#pragma once
// Bounces before it starts.
#include "engine/ActionEase.h"

namespace engine {

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceIn() = default;
};

}  // namespace engine
