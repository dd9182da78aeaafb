/*
 * An instant action built around a stored callable; whatever the callable captures stays alive for
 * as long as this action holds it.
 */
#pragma once
// Calls a function once.
#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    CallFunc() = default;
    std::function<void()> function_;
};

}  // namespace engine
