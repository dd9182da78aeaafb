#pragma once
// The incoming scene shows through while the outgoing one fades away.
#include "engine/TransitionScene.h"

namespace engine {

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* inScene);

protected:
    TransitionCrossFade() = default;
    void drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                    Color3B parentColor) override;
};

}  // namespace engine
