#pragma once
// Runs an action on another node than the one it was given to.
#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Node* getForcedTarget() const;

protected:
    TargetedAction();
    ~TargetedAction() override;
    Node* forcedTarget_ = nullptr;  // retained
    RefPtr<FiniteTimeAction> action_;
};

}  // namespace engine
