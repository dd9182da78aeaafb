#pragma once
// Runs actions one after another. Each finished action is brought to its end
// state before the next starts, even when one frame spans several of them.
#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped. Returns null when no action is left.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // cumulative end time of each action
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
