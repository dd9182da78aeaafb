#pragma once
// Starts slow, on a quarter sine.
#include "engine/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseSineIn() = default;
};

}  // namespace engine
