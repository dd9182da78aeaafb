#pragma once
// Overshoots a little, then settles.
#include "engine/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackOut() = default;
};

}  // namespace engine
