#pragma once
// Pulls back a little, then goes.
#include "engine/ActionEase.h"

namespace engine {

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBackIn() = default;
};

}  // namespace engine
