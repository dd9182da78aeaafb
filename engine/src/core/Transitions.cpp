/*
 * Scenes that show the change from the running scene to a new one. The transition runs as a scene
 * of its own and holds both others without making them its children, so it passes enter, exit and
 * draw calls to them itself. onEnter starts a per-frame tick that moves the progress from 0 to 1,
 * and finish then closes the old scene and hands the new one to the director. Variants change the
 * look by overriding drawScenes, which decides how the scenes are painted, or apply, which moves
 * the incoming one.
 */
#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TransitionCrossFade.h"
#include "engine/TransitionFadeTR.h"
#include "engine/TransitionSlideInB.h"
#include "engine/TransitionSlideInT.h"

namespace engine {

namespace {

constexpr const char* kTickKey = "engine.transition";

// Shared by the create functions: a transition that refuses to initialise is deleted and the
// caller gets null.
template <class T>
T* made(T* t, float duration, Scene* inScene) {
    if (!t->initWithDuration(duration, inScene)) {
        delete t;
        return nullptr;
    }
    return autoreleased(t);
}

}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    return made(new TransitionScene(), duration, inScene);
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    // If another transition is running, the scene it brings in counts as the current one, so the
    // new transition leaves from that scene and not from the transition object.
    if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
    if (running == inScene) {
        Log::error("transition: the scene is already running");
        return false;
    }
    duration_ = std::max(0.0f, duration);
    in_ = inScene;
    // Null when no scene is running yet; the code below then shows the incoming scene alone.
    out_ = running;
    return true;
}

float TransitionScene::getProgress() const {
    // Keeps a zero duration out of the division: progress stays 0 until finish and is 1 after it.
    if (finished_ || duration_ <= 0) return finished_ ? 1.0f : 0.0f;
    return std::min(1.0f, elapsed_ / duration_);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // A transition can be entered again after an exit; the scenes must not be started twice.
    if (started_) return;
    started_ = true;
    inStart_ = in_->getPosition();
    if (out_) out_->onExitTransitionDidStart();
    // The incoming scene runs from here on while the outgoing one keeps running until finish, so
    // both animate during the change.
    in_->onEnter();
    // Puts the incoming scene in its starting place before it is first drawn.
    apply(0.0f);
    schedule([this](float dt) { tick(dt); }, 0.0f, kTickKey);
}

void TransitionScene::tick(float dt) {
    elapsed_ += dt;
    // The small allowance absorbs float rounding in the summed frame times, which could otherwise
    // cost one extra frame. A zero duration ends on the first tick.
    if (elapsed_ + 1e-6f >= duration_)
        finish();
    else
        apply(getProgress());
}

// Runs once, as finished_ is set before anything else can call back in. The order matters: the old
// scene exits, then the new one hears that the transition is over, and the director takes over
// last.
void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unschedule(kTickKey);
    elapsed_ = duration_;
    apply(1.0f);
    in_->setPosition(inStart_);
    // If the transition was never entered, neither scene received its opening callbacks, so the
    // closing ones are not due.
    if (!started_) return;
    Director* d = Director::getInstance();
    if (out_ && out_->isRunning()) {
        out_->onExit();
        // A scene still on the director's stack will come back and needs its timers and actions;
        // any other is cleaned up.
        if (!d->isInStack(out_.get())) out_->cleanup();
    }
    in_->onEnterTransitionDidFinish();
    d->transitionFinished(this, in_.get());
}

void TransitionScene::onExit() { Scene::onExit(); }

void TransitionScene::cleanup() { Scene::cleanup(); }

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                            Color3B parentColor) {
    // Replaces the node's usual drawing: the transition's own transform, opacity and children play
    // no part.
    if (!renderer) return;
    drawScenes(renderer, parentToWorld, parentOpacity, parentColor);
}

void TransitionScene::drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                                 Color3B parentColor) {
    if (out_ && !finished_) out_->visit(renderer, parentToWorld, parentOpacity, parentColor);
    in_->visit(renderer, parentToWorld, parentOpacity, parentColor);
}

// ---- cross-fade

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* inScene) {
    return made(new TransitionCrossFade(), duration, inScene);
}

void TransitionCrossFade::drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                                     Color3B parentColor) {
    // The new scene is drawn at full strength underneath and only the old one fades above it. At
    // progress 0.25 and parent opacity 255 the old scene gets 255 * 0.75, cut to 191.
    in_->visit(renderer, parentToWorld, parentOpacity, parentColor);
    if (out_ && !finished_) {
        auto fade = static_cast<uint8_t>(parentOpacity * (1.0f - getProgress()));
        out_->visit(renderer, parentToWorld, fade, parentColor);
    }
}

// ---- tiles vanishing towards the top-right

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* inScene) {
    return made(new TransitionFadeTR(), duration, inScene);
}

void TransitionFadeTR::drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                                  Color3B parentColor) {
    in_->visit(renderer, parentToWorld, parentOpacity, parentColor);
    if (!out_ || finished_) return;
    Size size = Director::getInstance()->getWinSize();
    float w = size.width / kColumns, h = size.height / kRows;
    float p = getProgress();
    // Tiles start in diagonal waves over the first half and each takes half the duration to
    // vanish: the bottom-left tile starts at 0 and is gone at 0.5, the top-right one starts at 0.5
    // and is gone at 1.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // Bottom-left tiles go first; each shrinks into its top-right corner.
            float start = 0.5f * float(col + row) / float(kColumns + kRows - 2);
            float local = std::clamp((p - start) / 0.5f, 0.0f, 1.0f);
            if (local >= 1.0f) continue;
            // The origin moves by as much as the size shrinks, so the top-right corner stays put:
            // a tile 40 wide at local 0.25 moves 10 to the right and is 30 wide.
            Rect tile(float(col) * w + w * local, float(row) * h + h * local, w * (1 - local), h * (1 - local));
            renderer->pushClip(parentToWorld.applyRect(tile));
            // Draws the whole outgoing scene once per remaining tile, with the clip letting
            // through just that tile, so the cost grows with the number of tiles.
            out_->visit(renderer, parentToWorld, parentOpacity, parentColor);
            renderer->popClip();
        }
}

// ---- slides

TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* inScene) {
    return made(new TransitionSlideInT(), duration, inScene);
}

namespace {
// Eased so the slide settles gently.
float slideEase(float p) { return 1.0f - (1.0f - p) * (1.0f - p); }
}  // namespace

// Slides in from one window height above. The offset is taken from inStart_ and not from the
// current position, so steps do not add up: at progress 0.5 the ease gives 0.75, leaving 150 of a
// height of 600.
void TransitionSlideInT::apply(float progress) {
    float h = Director::getInstance()->getWinSize().height;
    in_->setPosition(inStart_ + Vec2(0, h * (1.0f - slideEase(progress))));
}

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* inScene) {
    return made(new TransitionSlideInB(), duration, inScene);
}

// The mirror image: the offset is subtracted, so the scene rises from below.
void TransitionSlideInB::apply(float progress) {
    float h = Director::getInstance()->getWinSize().height;
    in_->setPosition(inStart_ - Vec2(0, h * (1.0f - slideEase(progress))));
}

}  // namespace engine
