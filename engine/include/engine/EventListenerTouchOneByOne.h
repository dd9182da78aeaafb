#pragma once
// Touches one at a time. A touch belongs to the listener whose onTouchBegan
// returned true for it; moved/ended/cancelled go only to its claimers. A
// swallowing claimer keeps the touch from every listener after it.
#include <functional>
#include <set>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool isClaiming(int touchId) const { return claimed_.count(touchId) != 0; }

    EventListenerTouchOneByOne* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int> claimed_;
};

}  // namespace engine
