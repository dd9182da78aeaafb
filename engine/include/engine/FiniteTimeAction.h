/*
 * Adds a stored duration to Action and narrows clone and reverse to its own type.
 */
#pragma once
// An action with a known duration.
#include "engine/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // Null unless a subclass overrides it, so check before use.
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;
    float duration_ = 0;
};

}  // namespace engine
