#pragma once
// Bounces at the start and the end.
#include "engine/ActionEase.h"

namespace engine {

class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    EaseBounceInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseBounceInOut() = default;
};

}  // namespace engine
