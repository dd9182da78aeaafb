// Easing curves. The base clamps the ends so every curve starts at exactly 0
// and ends at exactly 1.
#include <cmath>
#include <numbers>

#include "engine/Actions.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, 7.5625 being 2.75 squared. Each shift of t centres an arc on its
// lowest point and the constant lifts it there: 0.75, 0.9375, then 0.984375. Neighbouring arcs
// meet at 1, for example at t = 2 / 2.75, where 0.25 + 0.75 = 1.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Normalised so that 0 maps to 0 and 1 to 1.
float expIn(float t) { return (std::pow(2.0f, 10.0f * t) - 1.0f) / 1023.0f; }

// Sets how far the back curves overshoot: this value gives about a tenth of the way, since t * t *
// (2.70158 * t - 1.70158) bottoms out near -0.1 at t = 0.42.
constexpr float kBack = 1.70158f;

// Runs the initialiser; on failure the half-made easing is destroyed.
template <class T, class Init>
T* made(T* ease, Init init) {
    if (!init(ease)) {
        // The easing has not been autoreleased yet, so it is deleted directly.
        delete ease;
        return nullptr;
    }
    return autoreleased(ease);
}

template <class T>
T* eased(T* ease, ActionInterval* inner) {
    return made(ease, [&](T* e) { return e->initWithAction(inner); });
}

template <class T>
T* easedRate(T* ease, ActionInterval* inner, float rate) {
    // The class is named in the call so that the version taking a rate is used whatever T itself
    // declares.
    return made(ease, [&](T* e) { return e->EaseRateAction::initWithAction(inner, rate); });
}

template <class T>
T* easedElastic(T* ease, ActionInterval* inner, float period) {
    return made(ease, [&](T* e) { return e->EaseElastic::initWithAction(inner, period); });
}

}  // namespace

// The easing takes over the inner duration, so both share the same 0 to 1 progress. A null action
// fails here, which makes create() return null.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    initWithDuration(action->getDuration());
    return true;
}

// The inner action is started but its own clock is not stepped; update() hands it the eased
// progress directly.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Nothing is passed on once the inner action has lost its target, as it does when stopped.
    if (!inner_->getTarget()) return;
    // The ends bypass the curve because some formulas miss them slightly: elastic-in with period
    // 0.3 would start near -0.0005. In between, back and elastic curves leave the 0 to 1 range, so
    // the inner action must accept such values.
    inner_->update(t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : ease(t));
}

// The rate is stored as given. EaseOut and the reverses of EaseIn and EaseOut divide by it, so it
// must not be zero.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // The elastic curves divide by the period, so zero or a negative value falls back to 0.3.
    period_ = period > 0 ? period : 0.3f;
    return ActionEase::initWithAction(action);
}

// A reverse() for an easing: the reversed inner action under the mirrored curve.
#define ENGINE_EASE_REVERSE(NAME, MIRROR, ...)                                        \
    ActionEase* NAME::reverse() const {                                               \
        ActionInterval* r = inner_->reverse();                                        \
        return r ? static_cast<ActionEase*>(MIRROR::create(r __VA_ARGS__)) : nullptr; \
    }

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return easedRate(new EaseIn(), action, rate); }
// The inner action is cloned as well, here and in the other easings, because it holds running
// state that two easings must not share.
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// The empty argument supplies the comma in create(r, 1.0f / rate_); without it the macro would
// paste the two arguments together. Rate 2 reverses to 0.5, and reversing again restores 2.
ENGINE_EASE_REVERSE(EaseIn, EaseIn, , 1.0f / rate_)
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return easedRate(new EaseOut(), action, rate); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ENGINE_EASE_REVERSE(EaseOut, EaseOut, , 1.0f / rate_)
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return easedRate(new EaseInOut(), action, rate); }
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
// The curve is symmetric about its middle, so the reverse keeps the rate.
ENGINE_EASE_REVERSE(EaseInOut, EaseInOut, , rate_)
float EaseInOut::ease(float t) const {
    // Doubling t lets each half run its own power curve, and they meet at 0.5. With rate 2, t =
    // 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return eased(new EaseSineIn(), action); }
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }
// The two sine curves are exact mirrors: 1 - cos over a quarter turn, played backwards and
// flipped, is sin.
ENGINE_EASE_REVERSE(EaseSineIn, EaseSineOut)
float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi / 2); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return eased(new EaseSineOut(), action); }
EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseSineOut, EaseSineIn)
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

// Half a cosine wave, slow at both ends: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return eased(new EaseSineInOut(), action); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseSineInOut, EaseSineInOut)
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.0f); }

// Stays near the start for long: halfway through, the value is only 31 / 1023, about 0.03.
EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return eased(new EaseExponentialIn(), action); }
EaseExponentialIn* EaseExponentialIn::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseExponentialIn, EaseExponentialOut)
float EaseExponentialIn::ease(float t) const { return expIn(t); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return eased(new EaseExponentialOut(), action);
}
EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }
// The out curve is built from expIn with both time and value flipped, so the pair mirror each
// other exactly.
ENGINE_EASE_REVERSE(EaseExponentialOut, EaseExponentialIn)
float EaseExponentialOut::ease(float t) const { return 1.0f - expIn(1.0f - t); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return eased(new EaseExponentialInOut(), action);
}
EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseExponentialInOut, EaseExponentialInOut)
float EaseExponentialInOut::ease(float t) const {
    // Each half is a full exponential curve at half height, the second one flipped; both give 0.5
    // in the middle.
    return t < 0.5f ? 0.5f * expIn(2 * t) : 1.0f - 0.5f * expIn(2 - 2 * t);
}

// Pulls back below 0 before moving forward, by an amount set by kBack.
EaseBackIn* EaseBackIn::create(ActionInterval* action) { return eased(new EaseBackIn(), action); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseBackIn, EaseBackOut)
float EaseBackIn::ease(float t) const { return t * t * ((kBack + 1) * t - kBack); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return eased(new EaseBackOut(), action); }
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseBackOut, EaseBackIn)
float EaseBackOut::ease(float t) const {
    // Moving t to the range -1 to 0 runs the same cubic from the far end, so the curve passes 1
    // and then settles back on it.
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return eased(new EaseBackInOut(), action); }
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseBackInOut, EaseBackInOut)
float EaseBackInOut::ease(float t) const {
    // Each half is scaled by 0.5, which would halve the overshoot too; the larger factor brings it
    // back to about a tenth.
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    // The second half also runs from -1 to 0. At its start the bracket is 1 and at its end 2, so
    // the result goes from 0.5 to 1.
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return easedElastic(new EaseElasticIn(), action, period);
}
EaseElasticIn* EaseElasticIn::clone() const { return create(inner_->clone(), period_); }
ENGINE_EASE_REVERSE(EaseElasticIn, EaseElasticOut, , period_)
float EaseElasticIn::ease(float t) const {
    // A quarter-period shift puts the sine at -1 when the shifted t is 0, so the curve ends on
    // exactly 1 for every period.
    float s = period_ / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return easedElastic(new EaseElasticOut(), action, period);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }
ENGINE_EASE_REVERSE(EaseElasticOut, EaseElasticIn, , period_)
float EaseElasticOut::ease(float t) const {
    // The same quarter-period shift makes the sine -1 at t = 0, which cancels the + 1 and starts
    // the curve at 0.
    float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return easedElastic(new EaseElasticInOut(), action, period);
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(inner_->clone(), period_); }
ENGINE_EASE_REVERSE(EaseElasticInOut, EaseElasticInOut, , period_)
float EaseElasticInOut::ease(float t) const {
    float s = period_ / 4;
    // Time now runs from -1 to 1: the swing grows up to the middle and dies away after it. At 0
    // both formulas give 0.5, so the halves join.
    t = 2 * t - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period_);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) * 0.5f + 1;
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return eased(new EaseBounceIn(), action); }
EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }
// Bounce-in is bounce-out with time and value flipped, so each is the other's reverse.
ENGINE_EASE_REVERSE(EaseBounceIn, EaseBounceOut)
float EaseBounceIn::ease(float t) const { return 1.0f - bounceOut(1.0f - t); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return eased(new EaseBounceOut(), action); }
EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseBounceOut, EaseBounceIn)
float EaseBounceOut::ease(float t) const { return bounceOut(t); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) { return eased(new EaseBounceInOut(), action); }
EaseBounceInOut* EaseBounceInOut::clone() const { return create(inner_->clone()); }
ENGINE_EASE_REVERSE(EaseBounceInOut, EaseBounceInOut)
float EaseBounceInOut::ease(float t) const {
    // The first half is bounce-in and the second bounce-out, each at half height: t = 0.25 gives
    // about 0.117 and t = 0.75 about 0.883.
    return t < 0.5f ? 0.5f * (1.0f - bounceOut(1.0f - 2 * t)) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

#undef ENGINE_EASE_REVERSE

}  // namespace engine
