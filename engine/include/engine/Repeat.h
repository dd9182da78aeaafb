#pragma once
// Runs an action a number of times in a row.
#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    Repeat() = default;
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

}  // namespace engine
