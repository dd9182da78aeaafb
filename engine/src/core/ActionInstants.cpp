// Zero-duration actions and frame animation.
#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->function_ = std::move(function);
    return autoreleased(a);
}
// The std::function is copied, so a clone has its own copy of state captured by value and shares
// what was captured by pointer or reference.
CallFunc* CallFunc::clone() const { return create(function_); }
// A call has no inverse to derive, so the reverse makes the same call.
CallFunc* CallFunc::reverse() const { return clone(); }
void CallFunc::update(float) {
    if (function_) {
        auto f = function_;  // the call may stop and free this action
        f();
    }
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
// Show and Hide reverse into each other, whatever the visibility was before either ran.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Flipping twice restores the start, so a toggle is its own reverse.
ActionInstant* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
Place* Place::clone() const { return create(position_); }
// The position before the move is not recorded, so the reverse sets the same place again.
ActionInstant* Place::reverse() const { return clone(); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
ActionInstant* RemoveSelf::reverse() const { return clone(); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

// ---- animation

Animation::~Animation() {
    // Gives back the one reference per entry that addSpriteFrame took, so a frame added twice is
    // released twice.
    for (auto* f : frames_) f->release();
}

Animation* Animation::create() { return autoreleased(new Animation()); }

// Out-of-range input is raised to the minimum, not refused: a negative delay becomes 0 and 0 loops
// become 1.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* a = new Animation();
    for (auto* f : frames) a->addSpriteFrame(f);
    a->delay_ = std::max(0.0f, delayPerUnit);
    a->loops_ = std::max(1u, loops);
    return autoreleased(a);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

// Covers all loops: 8 frames at 0.1 s with 3 loops last 2.4 s.
float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
}

// The duration is taken once, here. Frames added to the animation later are picked up by update()
// but do not lengthen the action.
Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->animation_ = animation;
    a->initWithDuration(animation->getDuration());
    return autoreleased(a);
}

// The clone plays the same Animation object, not a copy of it.
Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* r = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    r->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(r);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets a frame even when that is frame 0.
    shown_ = -1;
    originalFrame_ = target->getDisplayFrame();
    // Held until stop(), since the target may drop its own reference once another frame is
    // displayed.
    if (originalFrame_) originalFrame_->retain();
}

// The base stop() clears target_, so it must come after the original frame is put back. Clearing
// originalFrame_ keeps a second stop() from releasing it twice.
void Animate::stop() {
    if (target_ && animation_->getRestoreOriginalFrame() && originalFrame_) target_->setDisplayFrame(originalFrame_);
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!target_ || frames.empty()) return;
    size_t n = frames.size();
    size_t total = n * animation_->getLoops();
    // 4 frames in 2 loops make 8 steps: t = 0.7 gives floor(5.6) = 5, and 5 % 4 shows frame 1. At
    // t = 1 the step is held at 7, so the action ends on frame 3 and does not wrap to 0.
    size_t step =
        t >= 1.0f ? total - 1 : std::min(total - 1, static_cast<size_t>(std::floor(t * static_cast<float>(total))));
    int index = static_cast<int>(step % n);
    if (index != shown_) {
        shown_ = index;
        target_->setDisplayFrame(frames[static_cast<size_t>(index)]);
    }
}

}  // namespace engine
