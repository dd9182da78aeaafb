#pragma once
// Something a node does over frame time. Actions are run by the director's
// action manager (Node::runAction) and are single-use: clone() to run again.
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy in deferred-release state.
    virtual Action* clone() const = 0;
    // The opposite action in deferred-release state, or null when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt) {}
    // Applies progress `t` in [0, 1].
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace engine
