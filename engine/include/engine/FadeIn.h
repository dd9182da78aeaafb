#pragma once
// Raises the target's opacity to full from where it is.
#include "engine/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

}  // namespace engine
