#pragma once
// Changes the target's colour to a colour.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    Color3B end_, start_;
};

}  // namespace engine
