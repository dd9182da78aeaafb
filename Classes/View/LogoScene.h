#pragma once
// The logo animation; its first loop (or, for a returning player, a click or
// a key) hands over to the loading scene.
#include <string>

#include "engine/ArmatureAnimation.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
}

class CLogoScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static CLogoScene* create();
    bool init() override;

    static constexpr const char* kAnimationFile = "animation/logoAnimation/logoAnimation.ExportJson";
    static constexpr const char* kArmatureName = "logoAnimation";

private:
    CLogoScene() = default;
    void __onAnimationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    // Straight to the loading scene when there is no animation to wait for.
    void __goLoading();
    // A returning player's click or key skips the animation.
    void __addSkip();

    engine::Size m_winSize;
    bool m_bLeaving = false;
};
