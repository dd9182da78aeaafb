#pragma once
// Plays a running game like a user would, frame by frame on virtual time:
// waits, taps, drags, pinches, keys, shakes, text. Shared by the script runner
// and the test fixture. Frames run through the function given (normally
// Application::runFrame, or Director::mainLoop when there is no application).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/EventKeyboard.h"
#include "engine/Types.h"

namespace engine {

class Node;

class HeadlessDriver {
public:
    // Runs one frame of dt; false when the run has ended.
    using FrameFunc = std::function<bool(float dt)>;

    explicit HeadlessDriver(FrameFunc frame, float frameTime = 1.0f / 60.0f);

    // Each frame moves the manual wall clock by the frame time when enabled.
    void setClockFollowsFrames(bool follow) { clockFollows_ = follow; }

    bool runFrames(int64_t frames);
    bool runSeconds(double seconds);
    // Touch down, one frame, touch up, one frame.
    bool tap(const Vec2& p);
    // Down at `from`, moves every frame over `seconds`, up at `to`.
    bool drag(const Vec2& from, const Vec2& to, double seconds);
    // Two fingers around `centre` moving apart (factor > 1) or together.
    bool pinch(const Vec2& centre, float factor, double seconds = 0.25);
    bool key(KeyCode key);
    // An accelerometer reading above 1 g on one axis.
    bool shake();
    bool text(const std::string& utf8);

    // Taps the centre of the node at `path` in the running scene; false with
    // the reason when it is missing, hidden or off screen.
    bool tapNode(const std::string& path, std::string* error = nullptr);
    Node* findNode(const std::string& path, std::string* error = nullptr) const;

    uint64_t framesRun() const { return frames_; }
    float frameTime() const { return frameTime_; }
    bool ended() const { return ended_; }

private:
    bool frame();
    FrameFunc frameFunc_;
    float frameTime_;
    double clockCarry_ = 0;
    uint64_t frames_ = 0;
    bool clockFollows_ = true;
    bool ended_ = false;
};

}  // namespace engine
