/*
 * An interval action that keeps a start and an end opacity as its state.
 */
#pragma once
// Changes the target's opacity to a value.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    // Null means there is no reverse, so callers must check; FadeIn and FadeOut override this.
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    uint8_t end_ = 255, start_ = 255;
};

}  // namespace engine
