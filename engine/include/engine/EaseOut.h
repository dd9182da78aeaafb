#pragma once
// Ends slow: t to the power 1/rate.
#include "engine/EaseRateAction.h"

namespace engine {

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseOut() = default;
};

}  // namespace engine
