#pragma once
// Slow at both ends, exponentially.
#include "engine/ActionEase.h"

namespace engine {

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    EaseExponentialInOut* clone() const override;
    // The return type promises only some ActionEase, so callers must not assume the reversed
    // action is again an EaseExponentialInOut.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseExponentialInOut() = default;
};

}  // namespace engine
