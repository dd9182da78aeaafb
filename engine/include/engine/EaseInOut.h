#pragma once
// Slow at both ends (power rate).
#include "engine/EaseRateAction.h"

namespace engine {

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseInOut() = default;
};

}  // namespace engine
