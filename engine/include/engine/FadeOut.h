#pragma once
// Lowers the target's opacity to zero from where it is.
#include "engine/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
