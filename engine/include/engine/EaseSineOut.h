#pragma once
// Ends slow, on a quarter sine.
#include "engine/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineOut() = default;
};

}  // namespace engine
