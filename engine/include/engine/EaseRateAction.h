#pragma once
// Base of the power-curve easings: progress raised to a rate.
#include "engine/ActionEase.h"

namespace engine {

class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    EaseRateAction() = default;
    float rate_ = 2.0f;
};

}  // namespace engine
