#pragma once
// Runs actions at the same time; lasts as long as the longest.
#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped. Returns null when no action is left.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
