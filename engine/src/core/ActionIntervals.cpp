// The basic actions: base classes, movement, scale, fade, rotation, colour,
// jumps, blinking, delay.
#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Slack in seconds for rounding in the summed dt, so steps that add up to just under the duration
// do not cost one more frame.
constexpr double kDoneEpsilon = 1e-6;

template <class T>
T* made(T* action, float duration) {
    action->initWithDuration(duration);
    return autoreleased(action);
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (float(b) - float(a)) * t));
}

// Clamps before narrowing; a plain cast would turn 300 into 44 where this gives 255.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }
// Only target_ is cleared, which the update() methods test before touching the node.
// originalTarget_ still names the node afterwards.
void Action::stop() { target_ = nullptr; }

// A negative duration counts as 0, which makes the action finish on its first step.
bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kDoneEpsilon >= duration_; }

// Resetting the elapsed time here lets a stopped action be started again from the beginning.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Being done is tested before the division, so a zero duration gives t = 1 and never divides
    // by zero. A finished action gets exactly 1.0, which the t >= 1 branches in update() rely on.
    // With a duration of 2, an elapsed 0.5 gives 0.25 and an overshoot to 2.1 gives 1.
    float t = isDone() ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    // Set before update(), because a CallFunc callback may free this action and a later write
    // would touch freed memory.
    done_ = true;
    update(1.0f);
}

// ---- move

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->delta_ = delta;
    return made(a, duration);
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, Vec2() - delta_); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not in create(), so the move begins wherever the node is by then.
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Computed from start_ each time instead of added per frame, so rounding does not build up. A
    // position set by other code during the move is overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->end_ = position;
    return made(a, duration);
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    // The last update sets end_ itself, since start plus difference can miss it by a rounding
    // error.
    if (target_) target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

// ---- scale

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy();
    a->byX_ = sx;
    a->byY_ = sy;
    return made(a, duration);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
// The reverse uses reciprocals, so a factor of 4 becomes 0.25. A factor of 0 has no reciprocal and
// stays 0.
ScaleBy* ScaleBy::reverse() const {
    return create(duration_, byX_ != 0 ? 1.0f / byX_ : 0.0f, byY_ != 0 ? 1.0f / byY_ : 0.0f);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
// The factors apply to the starting scale, not to the current one: from 2 with a factor of 3 the
// goal is 6, and t = 0.5 sets 4.
void ScaleBy::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (startX_ * byX_ - startX_) * t);
    target_->setScaleY(startY_ + (startY_ * byY_ - startY_) * t);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->endX_ = sx;
    a->endY_ = sy;
    return made(a, duration);
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(t >= 1.0f ? endX_ : startX_ + (endX_ - startX_) * t);
    target_->setScaleY(t >= 1.0f ? endY_ : startY_ + (endY_ - startY_) * t);
}

// ---- fade

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->end_ = opacity;
    return made(a, duration);
}
FadeTo* FadeTo::clone() const { return create(duration_, end_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

// Only the end is fixed. FadeTo::startWithTarget reads the starting opacity, so a half-opaque node
// fades from there and not from 0.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->end_ = 255;
    return made(a, duration);
}
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->end_ = 0;
    return made(a, duration);
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// ---- rotate

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new RotateBy();
    a->delta_ = deltaDegrees;
    return made(a, duration);
}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->end_ = degrees;
    return made(a, duration);
}
RotateTo* RotateTo::clone() const { return create(duration_, end_); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Brings the difference into -180..180 to turn the short way round. From 350 to 10 the
    // difference is -340, which becomes +20; from 10 to 350 it is 340, which becomes -20.
    float d = std::fmod(end_ - start_, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    delta_ = d;
}
void RotateTo::update(float t) {
    // Turning from 350 by +20 approaches 370; the last update then sets 10, the same direction, so
    // the stored angle is the one asked for.
    if (target_) target_->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t);
}

// ---- colour

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->end_ = {r, g, b};
    return made(a, duration);
}
TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy();
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return made(a, duration);
}
TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
// Negating an int16_t yields an int, hence the casts back.
TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
// Each channel is worked out from start_ and clamped, so 200 + 100 stops at 255. Running reverse()
// from there subtracts the full 100 and ends at 155: a clamped tint is not undone exactly.
void TintBy::update(float t) {
    if (target_)
        target_->setColor(
            {clampByte(start_.r + dr_ * t), clampByte(start_.g + dg_ * t), clampByte(start_.b + db_ * t)});
}

// ---- jump

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->delta_ = delta;
    a->height_ = height;
    // With 0 jumps the arc in update() would stay flat, so at least one is made.
    a->jumps_ = std::max(1, jumps);
    return made(a, duration);
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// The height keeps its sign: the way back also hops upwards.
JumpBy* JumpBy::reverse() const { return create(duration_, Vec2() - delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
// The straight move along delta_ gets a parabola added for each jump. 4 * frac * (1 - frac) is 0
// at both ends of a jump and 1 in the middle: with 2 jumps, t = 0.25 gives frac = 0.5 and the full
// height. At t = 1 the hop is forced to 0, so rounding in fmod cannot leave the node above its
// landing point.
void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float hop = t >= 1.0f ? 0.0f : height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + hop));
}

// ---- blink

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    // At least one, because update() divides by this count.
    a->blinks_ = std::max(1, blinks);
    return made(a, duration);
}
Blink* Blink::clone() const { return create(duration_, blinks_); }
// A blink ends with the visibility it began with, so there is nothing to undo.
Blink* Blink::reverse() const { return clone(); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // The first half of each slice shows the opposite visibility, the second half the original.
    // With 2 blinks a slice is 0.5: the node is flipped up to t = 0.25, then back as it was until
    // 0.5.
    float slice = 1.0f / static_cast<float>(blinks_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2 ? originalVisible_ : !originalVisible_);
}
// A stop midway can fall in a flipped half, so the visibility is put back, before the base call
// clears target_.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// ---- delay

DelayTime* DelayTime::create(float duration) { return made(new DelayTime(), duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }
void DelayTime::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }
// The wait is just the elapsed time counted by ActionInterval::step; the target is left alone.
void DelayTime::update(float) {}

}  // namespace engine
