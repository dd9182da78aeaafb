#pragma once
// Moves the target to a position.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    Vec2 end_, start_;
};

}  // namespace engine
