#pragma once
// Winds up with an elastic swing, then goes.
#include "engine/EaseElastic.h"

namespace engine {

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticIn() = default;
};

}  // namespace engine
