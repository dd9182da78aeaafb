#pragma once
// Base of the elastic easings: a decaying swing of a period (default 0.3).
#include "engine/ActionEase.h"

namespace engine {

class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    EaseElastic() = default;
    float period_ = 0.3f;
};

}  // namespace engine
