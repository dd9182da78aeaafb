#pragma once
// The bobbing bubble that asks for an action: over a bush it shows the bush's
// status (care request, ripe, withered); on the land layer it points at the
// next free plot and opens the planting panel.
#include <cstdint>
#include <string>

#include "engine/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class CLand;

class CSeedPromptStatus : public engine::Sprite {
public:
    static CSeedPromptStatus* createWithSpriteFrameName(const std::string& name);
    static CSeedPromptStatus* createWithSpriteFrame(engine::SpriteFrame* frame);

    void runPropmtAction();
    // Moves the bubble; a running bob restarts from the new place (a bob would
    // otherwise keep pulling it back to where it started).
    void placeAt(const engine::Vec2& position);
    // Where the bob starts from, in the parent's space.
    const engine::Vec2& restingPosition() const { return m_base; }
    // Applies only while the listener is registered.
    void changePriority(int priority);
    // The tap on a bush bubble; the care requests are written with `newStatus`.
    void updateSeedInfoWithPromptStatusClicked(int16_t newStatus);
    // Showing is refused while no plot is free.
    void setVisible(bool visible) override;

    void onEnter() override;
    void onExit() override;

    // A touch belongs to the bubble on its picture or on its own plot; on a
    // bush that stands off every plot, on the bush too. Anywhere else it goes
    // to the plot under it.
    bool takesTouchAt(const engine::Vec2& worldPoint) const;
    // What the picture covers in world space while it bobs from its resting place.
    engine::Rect coverInWorld() const;
    // The same for another resting place (in the parent's space) and scale.
    engine::Rect coverInWorldAt(const engine::Vec2& resting, float scale) const;

protected:
    CSeedPromptStatus() = default;

private:
    bool __isContaintLocation(engine::Touch* touch) const;
    // The plot of the bush under the bubble, or the free plot it points at.
    CLand* __ownPlot() const;
    bool __onTouchBegan(engine::Touch* touch, engine::Event* event);
    void __onTouchMoved(engine::Touch* touch, engine::Event* event);
    void __onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool __isOverBush() const;

    engine::EventListenerTouchOneByOne* m_pListener = nullptr;  // owned by the dispatcher
    engine::Vec2 m_base;                                        // where the bob starts from
    bool m_hasBase = false;
};
