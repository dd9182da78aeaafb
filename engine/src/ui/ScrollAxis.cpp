#include "engine/ui/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void ScrollAxis::setRange(float lo, float hi, float viewport) {
    if (hi < lo) std::swap(lo, hi);
    lo_ = lo;
    hi_ = hi;
    viewport_ = std::max(viewport, 1.0f);
    if (mode_ == Mode::Eased) easeTo_ = clampToRange(easeTo_);
    if (mode_ == Mode::Idle && outOfRange()) {
        // Content shrank or grew under a resting view: ease back instead of jumping.
        if (bounce_)
            mode_ = Mode::Free;
        else
            pos_ = clampToRange(pos_);
    }
}

float ScrollAxis::clampToRange(float p) const { return std::clamp(p, lo_, hi_); }

// Pulling past an edge moves the content less and less: it approaches
// kRubber x viewport however far the finger goes.
float ScrollAxis::rubber(float over) const {
    float d = viewport_ * kRubber;
    float a = std::fabs(over);
    return std::copysign(a * d / (a + d), over);
}

float ScrollAxis::unrubber(float shown) const {
    float d = viewport_ * kRubber;
    float a = std::min(std::fabs(shown), d * 0.999f);
    return std::copysign(a * d / (d - a), shown);
}

void ScrollAxis::jumpTo(float position) {
    pos_ = raw_ = clampToRange(position);
    vel_ = 0;
    mode_ = Mode::Idle;
}

void ScrollAxis::stop() {
    vel_ = 0;
    mode_ = Mode::Idle;
    if (outOfRange()) pos_ = clampToRange(pos_);
}

void ScrollAxis::hold() {
    vel_ = 0;
    raw_ = pos_;
    mode_ = Mode::Idle;
}

void ScrollAxis::press(float time) {
    mode_ = Mode::Drag;
    vel_ = 0;
    raw_ = outOfRange() ? edgeOf(pos_) + unrubber(pos_ - edgeOf(pos_)) : pos_;
    sampleCount_ = 0;
    recordSample(time);
}

void ScrollAxis::dragBy(float delta, float time) {
    if (mode_ != Mode::Drag) press(time);
    raw_ += delta;
    if (raw_ >= lo_ && raw_ <= hi_)
        pos_ = raw_;
    else if (bounce_)
        pos_ = edgeOf(raw_) + rubber(raw_ - edgeOf(raw_));
    else
        pos_ = raw_ = clampToRange(raw_);
    recordSample(time);
}

void ScrollAxis::recordSample(float time) {
    samples_[sampleHead_] = {time, pos_};
    sampleHead_ = (sampleHead_ + 1) % samples_.size();
    sampleCount_ = std::min(sampleCount_ + 1, samples_.size());
}

void ScrollAxis::release(float time) {
    if (mode_ != Mode::Drag) return;
    vel_ = 0;
    if (inertia_ && sampleCount_ >= 2) {
        // Speed over the last moments of the drag; a finger that stopped before
        // lifting leaves no recent samples and so no fling.
        const Sample& last = samples_[(sampleHead_ + samples_.size() - 1) % samples_.size()];
        const Sample* first = nullptr;
        for (size_t k = 2; k <= sampleCount_; ++k) {
            const Sample& s = samples_[(sampleHead_ + samples_.size() - k) % samples_.size()];
            if (time - s.time > kVelocityWindow) break;
            first = &s;
        }
        if (first && time - last.time <= kVelocityWindow && last.time > first->time) {
            float v = (last.pos - first->pos) / (last.time - first->time);
            if (std::fabs(v) >= kMinFlingSpeed) vel_ = std::clamp(v, -kMaxFlingSpeed, kMaxFlingSpeed);
        }
    }
    mode_ = (vel_ != 0 || outOfRange()) ? Mode::Free : Mode::Idle;
}

void ScrollAxis::scrollTo(float target, float duration) {
    // Always an eased motion, even a zero-length one, so that step() reports
    // the arrival and callers can treat every settle alike.
    mode_ = Mode::Eased;
    vel_ = 0;
    easeFrom_ = pos_;
    easeTo_ = clampToRange(target);
    easeTime_ = 0;
    easeDuration_ = std::max(duration, 0.0f);
}

// One small step of free motion; true when it came to rest.
bool ScrollAxis::integrate(float h) {
    if (!outOfRange()) {
        vel_ *= std::exp(-kFriction * h);
        float next = pos_ + vel_ * h;
        if (next < lo_ || next > hi_) {
            if (!bounce_) {
                pos_ = clampToRange(next);
                vel_ = 0;
                return true;
            }
        }
        pos_ = next;
        if (!outOfRange() && std::fabs(vel_) < kStopSpeed) {
            vel_ = 0;
            return true;
        }
        return false;
    }
    if (!bounce_) {
        pos_ = clampToRange(pos_);
        vel_ = 0;
        return true;
    }
    float edge = edgeOf(pos_);
    float d = pos_ - edge;
    vel_ += (-kSpring * kSpring * d - 2 * kSpring * vel_) * h;
    pos_ += vel_ * h;
    float nd = pos_ - edge;
    if ((d > 0) != (nd > 0) || (std::fabs(nd) < 0.25f && std::fabs(vel_) < kStopSpeed)) {
        pos_ = edge;
        vel_ = 0;
        return true;
    }
    return false;
}

bool ScrollAxis::step(float dt) {
    if (dt <= 0) return false;
    if (mode_ == Mode::Eased) {
        easeTime_ += dt;
        if (easeTime_ >= easeDuration_) {
            pos_ = raw_ = easeTo_;
            mode_ = Mode::Idle;
            return true;
        }
        float t = easeTime_ / easeDuration_;        // easeDuration_ > 0 here
        float e = 1 - (1 - t) * (1 - t) * (1 - t);  // cubic ease-out
        pos_ = raw_ = easeFrom_ + (easeTo_ - easeFrom_) * e;
        return false;
    }
    if (mode_ != Mode::Free) return false;
    // Fixed sub-steps keep the spring stable and the result independent of frame rate.
    constexpr float kSub = 1.0f / 240.0f;
    while (dt > 0) {
        float h = std::min(dt, kSub);
        dt -= h;
        if (integrate(h)) {
            raw_ = pos_;
            mode_ = Mode::Idle;
            return true;
        }
    }
    raw_ = pos_;
    return false;
}

}  // namespace engine::ui
