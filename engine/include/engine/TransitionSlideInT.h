#pragma once
// The incoming scene slides in from above and covers the outgoing one.
#include "engine/TransitionScene.h"

namespace engine {

class TransitionSlideInT : public TransitionScene {
public:
    static TransitionSlideInT* create(float duration, Scene* inScene);

protected:
    TransitionSlideInT() = default;
    void apply(float progress) override;
};

}  // namespace engine
