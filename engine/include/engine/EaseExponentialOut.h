#pragma once
// Ends slow, exponentially.
#include "engine/ActionEase.h"

namespace engine {

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    // Returns the concrete type, so a copy needs no cast, whereas reverse gives back only the
    // general ActionEase.
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseExponentialOut() = default;
};

}  // namespace engine
