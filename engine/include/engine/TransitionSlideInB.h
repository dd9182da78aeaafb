#pragma once
// The incoming scene slides in from below and covers the outgoing one.
#include "engine/TransitionScene.h"

namespace engine {

class TransitionSlideInB : public TransitionScene {
public:
    static TransitionSlideInB* create(float duration, Scene* inScene);

protected:
    TransitionSlideInB() = default;
    void apply(float progress) override;
};

}  // namespace engine
