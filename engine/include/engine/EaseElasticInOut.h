/*
 * Wraps an interval action in an elastic curve whose period is kept in the base class, 0.3 unless
 * create gets another.
 */
#pragma once
// Elastic swing at both ends.
#include "engine/EaseElastic.h"

namespace engine {

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseElasticInOut() = default;
};

}  // namespace engine
