#pragma once
// Motion of scrolled content along one axis: finger drags with rubber-band
// overscroll, inertia after a flick, spring-back to the nearest edge, and
// eased scrolls to a target. Plain arithmetic driven by the caller's frame
// time, so list and page views stay deterministic under test.
#include <array>
#include <cstddef>

namespace engine::ui {

class ScrollAxis {
public:
    // Resting positions lie in [lo, hi]; `viewport` scales how far a drag can
    // pull past an edge.
    void setRange(float lo, float hi, float viewport);
    float lo() const { return lo_; }
    float hi() const { return hi_; }

    float position() const { return pos_; }
    float velocity() const { return vel_; }
    // Moves at once (clamped into the range) and stops any motion.
    void jumpTo(float position);

    void setBounce(bool on) { bounce_ = on; }
    bool bounce() const { return bounce_; }
    void setInertia(bool on) { inertia_ = on; }
    bool inertia() const { return inertia_; }

    // A finger went down: whatever moved stops where it is.
    void press(float time);
    // The finger moved by `delta` along the axis at `time` (seconds, any origin).
    void dragBy(float delta, float time);
    // The finger lifted at `time`: fling with the recent speed, or spring back.
    void release(float time);
    // Eased motion to `target` (clamped) over `duration` seconds; with 0 it
    // arrives on the next step.
    void scrollTo(float target, float duration);
    void stop();
    // Ends a drag leaving the content exactly where it is, even past an edge,
    // for callers that decide the next motion themselves.
    void hold();

    // Advances by dt seconds. Returns true when the motion came to rest in this step.
    bool step(float dt);

    bool dragging() const { return mode_ == Mode::Drag; }
    bool moving() const { return mode_ == Mode::Free || mode_ == Mode::Eased; }
    bool outOfRange() const { return pos_ < lo_ || pos_ > hi_; }

    // Tuning, exposed for tests and for views that want a different feel.
    static constexpr float kRubber = 0.55f;         // share of the viewport a pull approaches
    static constexpr float kFriction = 4.0f;        // 1/s: a flick of v travels about v/4
    static constexpr float kSpring = 16.0f;         // rad/s, critically damped spring-back
    static constexpr float kStopSpeed = 8.0f;       // units/s below which motion ends
    static constexpr float kMinFlingSpeed = 60.0f;  // slower releases do not fling
    static constexpr float kVelocityWindow = 0.1f;  // seconds of drag used for the release speed
    static constexpr float kMaxFlingSpeed = 6000.0f;

private:
    enum class Mode { Idle, Drag, Free, Eased };

    float edgeOf(float p) const { return p < lo_ ? lo_ : hi_; }
    float rubber(float over) const;
    float unrubber(float shown) const;
    float clampToRange(float p) const;
    void recordSample(float time);
    bool integrate(float h);

    float lo_ = 0, hi_ = 0, viewport_ = 1;
    float pos_ = 0, vel_ = 0;
    float raw_ = 0;  // where the finger would have put the content without resistance
    bool bounce_ = true, inertia_ = true;
    Mode mode_ = Mode::Idle;

    float easeFrom_ = 0, easeTo_ = 0, easeTime_ = 0, easeDuration_ = 0;

    struct Sample {
        float time, pos;
    };
    std::array<Sample, 16> samples_{};
    size_t sampleCount_ = 0, sampleHead_ = 0;
};

}  // namespace engine::ui
