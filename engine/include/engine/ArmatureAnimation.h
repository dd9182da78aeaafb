#pragma once
// Plays the named movements of an armature and reports their events: start
// when a movement begins (delivered with the next frame, so a listener set
// right after play() hears it), loop-complete each time a looping movement
// wraps, complete once when a non-looping one ends (holding its last pose).
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Armature;
struct ArmatureData;
struct MovementData;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

    explicit ArmatureAnimation(Armature* armature);

    // `durationTo` (blend frames) is accepted for callers that pass one; the
    // new movement starts at once. `loop`: -1 the movement's own setting,
    // 0 play once, 1 loop. An unknown name is logged and changes nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const;
    // Frame within the current movement.
    float getCurrentFrame() const { return frame_; }
    int getMovementCount() const;
    void setSpeedScale(float scale) { speed_ = scale; }
    float getSpeedScale() const { return speed_; }

    void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }

    void update(float dt);
    const MovementData* currentMovement() const { return movement_; }

private:
    void fire(MovementEventType type);

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    MovementEventCallback callback_;
    float frame_ = 0;
    float speed_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
};

}  // namespace engine
