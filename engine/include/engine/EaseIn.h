#pragma once
// Starts slow: t to the power rate.
#include "engine/EaseRateAction.h"

namespace engine {

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseIn() = default;
};

}  // namespace engine
