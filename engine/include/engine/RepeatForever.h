#pragma once
// Runs an action again and again until stopped; time left over at the end of
// one run goes to the next.
#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RepeatForever() = default;
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
