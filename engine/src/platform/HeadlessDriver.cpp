/*
 * Plays the game from code by calling a supplied frame function with a fixed time step and feeding
 * made-up touches, keys and text in between. Each gesture posts its input and then runs frames, so
 * the game handles it before the call returns. Once the frame function returns false the driver is
 * finished for good, and further frames and gestures return false without doing anything. Tapping
 * a node builds on this by looking the node up by path and tapping the middle of its box.
 */
#include "engine/HeadlessDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/NodePath.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {
constexpr int kTapFinger = 0;
// Distinct from the tap finger, so a pinch never reuses its id.
constexpr int kPinchFingers[2] = {1, 2};
// Half the starting distance: the fingers begin 200 units apart.
constexpr float kPinchHalfSpan = 100.0f;
}  // namespace

// A zero or negative step falls back to 1/60 s, which also keeps the divisions by frameTime_
// valid.
HeadlessDriver::HeadlessDriver(FrameFunc frame, float frameTime)
    : frameFunc_(std::move(frame)), frameTime_(frameTime > 0 ? frameTime : 1.0f / 60.0f) {}

bool HeadlessDriver::frame() {
    if (ended_) return false;
    // The clock moves before the frame function runs, so the game sees the time this frame stands
    // for.
    if (clockFollows_ && Clock::isManual()) Clock::advance(frameTime_);
    // Frames here are virtual: a picture requested in one frame is ready by
    // the next however busy the machine is, so runs repeat exactly.
    TextureCache* textures = TextureCache::getInstance();
    if (textures->pendingAsyncCount() > 0) textures->waitForDecodes();
    bool ok = frameFunc_(frameTime_);
    ++frames_;
    if (!ok) ended_ = true;
    return ok;
}

bool HeadlessDriver::runFrames(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i)
        if (!frame()) return false;
    // With a count of zero or less no frame runs, and the result just tells whether the game is
    // still going.
    return !ended_;
}

bool HeadlessDriver::runSeconds(double seconds) {
    // Rounded, not truncated: half a second at a float step of 1/60 divides to slightly under 30
    // and would lose a frame.
    return runFrames(static_cast<int64_t>(std::llround(std::max(0.0, seconds) / frameTime_)));
}

bool HeadlessDriver::tap(const Vec2& p) {
    if (ended_) return false;
    Input::touchBegan(kTapFinger, p);
    // Press and release fall in separate frames, so the game sees the finger held down. If it ends
    // on the press, no release is sent.
    if (!frame()) return false;
    Input::touchEnded(kTapFinger, p);
    return frame();
}

bool HeadlessDriver::drag(const Vec2& from, const Vec2& to, double seconds) {
    if (ended_) return false;
    Input::touchBegan(kTapFinger, from);
    if (!frame()) return false;
    // At least one step, so even a zero-second drag sends a move. The last step has t = 1 and
    // lands on the end point before the release there.
    int64_t steps = std::max<int64_t>(1, std::llround(std::max(0.0, seconds) / frameTime_));
    for (int64_t i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        Input::touchMoved(kTapFinger, from + (to - from) * t);
        if (!frame()) return false;
    }
    Input::touchEnded(kTapFinger, to);
    return frame();
}

// Spreads or closes two fingers level with the centre, scaling their distance linearly. With
// factor 2 the half span goes from 100 to 200, passing 150 midway; zero or a negative factor is
// refused.
bool HeadlessDriver::pinch(const Vec2& centre, float factor, double seconds) {
    if (ended_ || factor <= 0) return false;
    auto points = [&](float half) {
        return std::vector<Input::TouchPoint>{{kPinchFingers[0], centre - Vec2(half, 0)},
                                              {kPinchFingers[1], centre + Vec2(half, 0)}};
    };
    Input::touchesBegan(points(kPinchHalfSpan));
    if (!frame()) return false;
    int64_t steps = std::max<int64_t>(1, std::llround(std::max(0.0, seconds) / frameTime_));
    for (int64_t i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        Input::touchesMoved(points(kPinchHalfSpan * (1 + (factor - 1) * t)));
        if (!frame()) return false;
    }
    Input::touchesEnded(points(kPinchHalfSpan * factor));
    return frame();
}

bool HeadlessDriver::key(KeyCode key) {
    if (ended_) return false;
    Input::keyPressed(key);
    // Both events are posted before a single frame, unlike a tap, which holds for one.
    Input::keyReleased(key);
    return frame();
}

bool HeadlessDriver::shake() {
    if (ended_) return false;
    Input::acceleration(2.0, 0.0, 0.0);
    return frame();
}

bool HeadlessDriver::text(const std::string& utf8) {
    if (ended_) return false;
    Input::text(utf8);
    return frame();
}

Node* HeadlessDriver::findNode(const std::string& path, std::string* error) const {
    Scene* root = Director::getInstance()->getRunningScene();
    // While a transition plays, paths lead into the incoming scene.
    if (auto* t = dynamic_cast<TransitionScene*>(root)) root = t->getInScene();
    return NodePath::find(root, path, error);
}

bool HeadlessDriver::tapNode(const std::string& path, std::string* error) {
    std::string why;
    Node* node = findNode(path, &why);
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    if (!node) return fail(why);
    if (!node->isVisibleInTree()) return fail("node '" + path + "' is hidden");
    Rect box = node->getWorldBoundingBox();
    Vec2 centre(box.midX(), box.midY());
    Size win = Director::getInstance()->getWinSize();
    // Only the centre has to be on screen, because that is the point tapped; a node partly outside
    // can still pass.
    if (!Rect(0, 0, win.width, win.height).containsPoint(centre)) return fail("node '" + path + "' is off screen");
    // The frames run by the tap may destroy the node, so it is not used afterwards.
    if (!tap(centre)) return fail("the game has ended");
    return true;
}

}  // namespace engine
