#pragma once
// Frames of a frame-by-frame animation, a delay per frame and a loop count.
#include <vector>

#include "engine/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // Null frames are skipped. Frames are retained.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    static Animation* create();

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Frames x delay x loops.
    float getDuration() const;

protected:
    Animation() = default;
    ~Animation() override;
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
