/*
 * Declares a parameterless instant action: create() takes no arguments and the constructor is
 * protected, so outside code obtains instances through create().
 */
#pragma once
// Flips the target's visibility.
#include "engine/ActionInstant.h"

namespace engine {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

}  // namespace engine
