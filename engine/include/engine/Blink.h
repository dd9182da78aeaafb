#pragma once
// Toggles the target's visibility a number of times; restores it when stopped.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink() = default;
    int blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
