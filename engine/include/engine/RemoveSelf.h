#pragma once
// Removes the target from its parent (with cleanup unless told otherwise).
#include "engine/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
    bool cleanup_ = true;
};

}  // namespace engine
