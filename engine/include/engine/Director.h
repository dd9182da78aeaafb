#pragma once
// Owns the scene stack and the frame: timers and actions, scene switches,
// drawing, and the end-of-frame release of autoreleased objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FrameStats.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    ShowAll,   // uniform fit, empty margins
    ExactFit,  // stretched to fill
};

class Director {
public:
    static Director* getInstance();

    // ---- scenes. Switches take effect during the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The covered scene exits (timers paused) and is entered again when popped.
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return running_.get(); }
    size_t getSceneStackSize() const { return stack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanup_; }
    // Whether a transition is playing; input is not dispatched meanwhile.
    bool isInTransition() const;

    // ---- the frame loop
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // Asks the application to finish; the scenes are torn down after this frame.
    void end();
    bool isEndRequested() const { return endRequested_; }
    // Stops frame time (scheduler and actions) but keeps drawing.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // One frame of `dt` seconds: scene switch, timers and actions, drawing,
    // release pool. Does nothing but drain the pool while the loop is stopped.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return totalFrames_; }

    // ---- frame statistics: how long each frame took to make and its draw
    // calls; shown over the scene (F3) while switched on.
    const FrameStats& getFrameStats() const { return stats_; }
    void setStatsShown(bool shown) { statsShown_ = shown; }
    bool isStatsShown() const { return statsShown_; }

    // ---- screen. The game sees the design size; the frame (window) is
    // letterboxed around it.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Design area inside the frame, in frame pixels (origin top-left).
    Rect getViewport() const;
    // Frame pixel (origin top-left, y down) to design point (origin bottom-left).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& point) const;

    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
    Renderer* getRenderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Tears down every scene, timer, action and listener and drains the
    // release pool; the director is as new (design 1280 x 720, show-all).
    void reset();
    // How many times reset() has run: tells work begun before a reset from work begun after.
    uint64_t getResetCount() const { return resets_; }

private:
    Director();
    ~Director();
    void applyNextScene();
    void purge();
    void drawScene();
    void transitionFinished(Scene* transition, Scene* inScene);
    bool isInStack(const Scene* scene) const;
    friend class TransitionScene;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Renderer* renderer_ = nullptr;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool sendCleanup_ = false;
    bool animating_ = true;
    bool paused_ = false;
    bool endRequested_ = false;
    double animationInterval_ = 1.0 / 60.0;
    uint64_t totalFrames_ = 0;
    uint64_t resets_ = 0;
    FrameStats stats_;
    bool statsShown_ = false;
    RefPtr<Node> statsOverlay_;
    Size designSize_{1280, 720};
    Size frameSize_{1280, 720};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace engine
