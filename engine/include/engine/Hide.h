/*
 * An instant action that overrides update() to take effect on its target.
 */
#pragma once
// Makes the target invisible.
#include "engine/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    // Returns the base type, so the result need not be a Hide.
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace engine
