#pragma once
// The outgoing scene breaks into tiles that vanish towards the top-right,
// bottom-left tiles first, uncovering the incoming scene.
#include "engine/TransitionScene.h"

namespace engine {

class TransitionFadeTR : public TransitionScene {
public:
    static TransitionFadeTR* create(float duration, Scene* inScene);
    static constexpr int kColumns = 12;
    static constexpr int kRows = 7;

protected:
    TransitionFadeTR() = default;
    void drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                    Color3B parentColor) override;
};

}  // namespace engine
