#pragma once
// Overshoots and settles with an elastic swing.
#include "engine/EaseElastic.h"

namespace engine {

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticOut() = default;
};

}  // namespace engine
