/*
 * Interval action that holds signed channel offsets beside a start colour of its own.
 */
#pragma once
// Adds to the target's colour channels.
#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    // Signed, so a channel can go down: -255 fits here but not in uint8_t.
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

}  // namespace engine
