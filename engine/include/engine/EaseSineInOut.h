#pragma once
// Slow at both ends, on a quarter sine.
#include "engine/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineInOut() = default;
};

}  // namespace engine
