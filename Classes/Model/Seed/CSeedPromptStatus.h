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

class CSeedPromptStatus : public engine::Sprite {
public:
    static CSeedPromptStatus* createWithSpriteFrameName(const std::string& name);
    static CSeedPromptStatus* createWithSpriteFrame(engine::SpriteFrame* frame);

    void runPropmtAction();
    // Moves the bubble; a running bob restarts from the new place (a bob would
    // otherwise keep pulling it back to where it started).
    void placeAt(const engine::Vec2& position);
    // Applies only while the listener is registered.
    void changePriority(int priority);
    // The tap on a bush bubble; the care requests are written with `newStatus`.
    void updateSeedInfoWithPromptStatusClicked(int16_t newStatus);
    // Showing is refused while no plot is free.
    void setVisible(bool visible) override;

    void onEnter() override;
    void onExit() override;

    // Hit area in world space: it reaches well below the bubble, over the bush.
    engine::Rect hitAreaInWorld() const;

protected:
    CSeedPromptStatus() = default;

private:
    engine::Rect __getAtlasRect() const;
    bool __isContaintLocation(engine::Touch* touch) const;
    bool __onTouchBegan(engine::Touch* touch, engine::Event* event);
    void __onTouchMoved(engine::Touch* touch, engine::Event* event);
    void __onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool __isOverBush() const;

    engine::EventListenerTouchOneByOne* m_pListener = nullptr;  // owned by the dispatcher
};
