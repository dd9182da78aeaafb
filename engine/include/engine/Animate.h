#pragma once
// Shows an animation's frames on the target through Node::setDisplayFrame.
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/RefPtr.h"

namespace engine {

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, or -1.
    int getCurrentFrameIndex() const { return shown_; }

protected:
    Animate() = default;
    RefPtr<Animation> animation_;
    SpriteFrame* originalFrame_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
