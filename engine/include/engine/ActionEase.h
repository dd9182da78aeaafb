#pragma once
// Base of the easings: runs an inner action with its progress reshaped by
// ease(). Every easing maps 0 to 0 and 1 to 1 exactly.
#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ActionInterval* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    // The reshaped progress for t in (0, 1).
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
