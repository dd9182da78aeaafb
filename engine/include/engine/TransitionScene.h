#pragma once
// A scene that plays the change from the running scene to a new one over a
// duration. Order of callbacks: the outgoing scene gets onExitTransitionDidStart
// and the incoming one onEnter when it starts; when it ends the outgoing scene
// gets onExit (and cleanup when it left the stack), then the incoming one gets
// onEnterTransitionDidFinish and becomes the running scene.
#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* inScene);
    bool initWithDuration(float duration, Scene* inScene);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    // Jumps to the end (used when another switch is asked for meanwhile).
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

protected:
    TransitionScene() = default;
    // Per frame, with the progress 0..1: place the two scenes.
    virtual void apply(float progress) {}
    // Draws both scenes; the default draws the outgoing one under the incoming one.
    virtual void drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                            Color3B parentColor);
    void tick(float dt);

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    Vec2 inStart_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool started_ = false;
};

}  // namespace engine
