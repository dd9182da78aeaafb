/*
 * Drives the frame loop and owns the scene stack, the scheduler, the action manager and the event
 * dispatcher. Scene calls change the stack at once but only note the coming scene in next_; the
 * running scene changes later in mainLoop, between the scheduler update and drawing, so a scene is
 * not swapped out under its own update. A transition runs as a scene of its own and handles the
 * callbacks of the scenes it carries until transitionFinished puts the incoming scene in its
 * place. The rest maps between frame pixels and design coordinates and tears everything down.
 */
#include "engine/Director.h"

#include <algorithm>
#include <chrono>

#include "core/StatsOverlay.h"
#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {
// The action manager runs before every other per-frame update.
constexpr int kActionManagerPriority = -0x7fffffff;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    // Actions advance only through the scheduler, so pausing the director, which skips the
    // scheduler update, halts them as well.
    scheduler_->scheduleUpdate(actionManager_.get(), kActionManagerPriority, false,
                               [this](float dt) { actionManager_->update(dt); });
}

Director::~Director() = default;

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        Log::error("runWithScene: null scene");
        return;
    }
    if (running_ || !stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    next_ = scene;
    sendCleanup_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("replaceScene: null scene");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The stack lets go of the old scene here, but running_ holds it until the switch, so a scene
    // may replace itself from its own code.
    stack_.back() = scene;
    next_ = scene;
    sendCleanup_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        Log::error("pushScene: null scene");
        return;
    }
    stack_.emplace_back(scene);
    next_ = scene;
    sendCleanup_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    // Popping the last scene asks the loop to end, as there is nothing left to show.
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    sendCleanup_ = true;
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    // Keeps the bottom scene only; running_ still holds the top one until the switch.
    stack_.resize(1);
    next_ = stack_.back();
    sendCleanup_ = true;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(running_.get()) != nullptr; }

namespace {

// Tells a scene that was covered by a push, and will come back, from one that is leaving for good.
bool contains(const std::vector<RefPtr<Scene>>& stack, const Scene* s) {
    return std::any_of(stack.begin(), stack.end(), [s](const RefPtr<Scene>& x) { return x.get() == s; });
}

}  // namespace

void Director::applyNextScene() {
    // A switch asked for while a transition plays first completes that transition.
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get()); t && !t->isFinished() && next_.get() != t)
        t->finish();

    // Taken out before any callback runs, so a switch requested from onExit or onEnter lands in
    // next_ and is applied in a later frame.
    RefPtr<Scene> next = std::move(next_);
    next_ = nullptr;
    if (!next || next == running_) return;
    // Keeps the outgoing scene alive through its exit callbacks and the assignment to running_.
    RefPtr<Scene> old = running_;
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());

    // A transition does the callbacks of the scenes it carries.
    if (old && !nextTransition) {
        if (oldTransition) {
            // The transition handed over to its incoming scene; if that is not
            // the scene coming now, it leaves too.
            Scene* in = oldTransition->getInScene();
            old->onExit();
            old->cleanup();
            if (in != next.get() && in->isRunning()) {
                in->onExitTransitionDidStart();
                in->onExit();
                // A scene still on the stack only exits; it keeps its state for when it is popped
                // back to.
                if (!contains(stack_, in)) in->cleanup();
            }
        } else {
            old->onExitTransitionDidStart();
            old->onExit();
            if (!contains(stack_, old.get())) old->cleanup();
        }
    } else if (old && nextTransition && oldTransition) {
        old->onExit();
        old->cleanup();
    }

    running_ = next;
    if (oldTransition && next.get() == oldTransition->getInScene()) return;  // already entered
    next->onEnter();
    // A plain scene has no transition to wait for, so both enter callbacks come at once.
    if (!nextTransition) next->onEnterTransitionDidFinish();
}

bool Director::isInStack(const Scene* scene) const { return contains(stack_, scene); }

// Puts the incoming scene where the transition stood, so a stack of menu and transition becomes
// menu and game, and a later pop finds a real scene. A switch already waiting in next_ wins over
// the incoming scene.
void Director::transitionFinished(Scene* transition, Scene* inScene) {
    for (auto& s : stack_)
        if (s.get() == transition) s = inScene;
    if (running_.get() == transition && !next_) next_ = inScene;
}

// ---- frame loop

void Director::startAnimation() { animating_ = true; }
void Director::stopAnimation() { animating_ = false; }

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values are ignored and the old interval stays.
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::end() { endRequested_ = true; }
void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::mainLoop(float dt) {
    if (animating_ && !endRequested_) {
        const auto start = std::chrono::steady_clock::now();
        // A paused director still switches scenes and draws; only scheduled updates stop.
        if (!paused_) scheduler_->update(dt);
        if (next_) applyNextScene();
        drawScene();
        ++totalFrames_;
        stats_.record(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                      renderer_ ? renderer_->drawCalls() : 0);
    }
    // Outside the condition, so the pool is also emptied while the loop is stopped or has ended.
    ReleasePool::getInstance()->clear();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(clearColor_);
    if (running_) running_->visit(renderer_, AffineTransform::identity());
    if (statsShown_) {
        if (!statsOverlay_) statsOverlay_ = StatsOverlay::create();
        // Twice a second: a figure changing every frame cannot be read.
        auto* overlay = static_cast<StatsOverlay*>(statsOverlay_.get());
        // A width of 0 means no figures have been laid out yet, so the first ones do not wait for
        // a multiple of 30 frames. They end with the previous frame, since mainLoop records this
        // one after drawing.
        if (overlay && (totalFrames_ % 30 == 0 || overlay->getContentSize().width == 0)) overlay->show(stats_);
        if (overlay) overlay->visit(renderer_, AffineTransform::identity());
    }
    renderer_->endFrame();
}

// ---- screen

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Both sizes must stay positive, because the viewport and the conversions divide by them.
    if (width <= 0 || height <= 0) {
        Log::error("design resolution must be positive");
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
}

void Director::setFrameSize(float width, float height) {
    if (width > 0 && height > 0) frameSize_ = {width, height};
}

// ExactFit stretches to the whole frame. Otherwise the smaller of the two scales is used and the
// rest is split into equal bars: a 1280x720 design in a 1920x1200 frame has scales 1.5 and 1.67,
// so it fills 1920x1080 with 60 pixels above and below.
Rect Director::getViewport() const {
    if (policy_ == ResolutionPolicy::ExactFit) return Rect(0, 0, frameSize_.width, frameSize_.height);
    float scale = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    float w = designSize_.width * scale, h = designSize_.height * scale;
    return Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

// Frame y grows downwards and design y upwards, hence the flip. In the 1920x1200 example, pixel
// (960, 60) becomes (640, 720). Points in the bars are not clamped: pixel y = 0 gives a design y
// of 760.
Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    Rect vp = getViewport();
    float x = (pixel.x - vp.minX()) / vp.size.width * designSize_.width;
    float yDown = (pixel.y - vp.minY()) / vp.size.height * designSize_.height;
    return {x, designSize_.height - yDown};
}

// The inverse of convertFrameToDesign: (640, 720) goes back to pixel (960, 60).
Vec2 Director::convertDesignToFrame(const Vec2& point) const {
    Rect vp = getViewport();
    return {vp.minX() + point.x / designSize_.width * vp.size.width,
            vp.minY() + (designSize_.height - point.y) / designSize_.height * vp.size.height};
}

// ---- teardown

void Director::purge() {
    RefPtr<Scene> s = running_;
    if (auto* t = dynamic_cast<TransitionScene*>(s.get())) {
        // Finishing first completes the handover; then the transition leaves, and its incoming
        // scene is the one left to exit below.
        if (!t->isFinished()) t->finish();
        t->onExit();
        t->cleanup();
        s = t->getInScene();
    }
    // Cleared after finish(), because transitionFinished may have queued the incoming scene.
    next_ = nullptr;
    if (s && s->isRunning()) {
        s->onExitTransitionDidStart();
        s->onExit();
        s->cleanup();
    }
    running_ = nullptr;
    for (auto& scene : stack_) scene->cleanup();
    stack_.clear();
    // Emptied once the director has dropped its scenes, so objects waiting in the pool go too.
    ReleasePool::getInstance()->clear();
}

void Director::reset() {
    ++resets_;
    // Goes first, so that the scenes' exit callbacks still find the dispatcher, actions and
    // scheduler in working order.
    purge();
    Input::reset();
    dispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll also dropped the action manager's update, so it is registered again as in the
    // constructor; without this no action would advance after a reset.
    scheduler_->scheduleUpdate(actionManager_.get(), kActionManagerPriority, false,
                               [this](float dt) { actionManager_->update(dt); });
    scheduler_->setTimeScale(1.0f);
    ReleasePool::getInstance()->clear();
    sendCleanup_ = false;
    animating_ = true;
    paused_ = false;
    endRequested_ = false;
    animationInterval_ = 1.0 / 60.0;
    totalFrames_ = 0;
    stats_.reset();
    statsShown_ = false;
    designSize_ = {1280, 720};
    frameSize_ = {1280, 720};
    policy_ = ResolutionPolicy::ShowAll;
    clearColor_ = {0, 0, 0, 255};
    renderer_ = nullptr;
}

}  // namespace engine
