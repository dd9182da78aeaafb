#pragma once
// Delivers events to listeners in this order: fixed-priority listeners with a
// priority below 0 (lowest first), then scene-graph listeners with the topmost
// node (last drawn) first, then fixed priorities above 0. Ties keep the order
// of registration. Listeners of nodes that are not running get nothing, and
// nothing is delivered while a scene transition plays.
#include <cstddef>
#include <vector>

#include "engine/RefPtr.h"

namespace engine {

class Event;
class EventAcceleration;
class EventKeyboard;
class EventListener;
class EventTextInput;
class EventTouch;
class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener lives as long as the node (removed when it is destroyed)
    // and is paused while the node is not running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Setting a priority on a scene-graph listener makes it a fixed-priority
    // listener that stays bound to its node; 0 puts a bound listener back
    // into scene-graph order.
    void setPriority(EventListener* listener, int fixedPriority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Turns all delivery off or on.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    size_t listenerCount() const;

private:
    struct Ordered;
    std::vector<EventListener*> orderedListeners(int type);
    void dispatchTouch(EventTouch& event);
    void dispatchSimple(Event& event, int type);
    bool isDeliverable(const EventListener* l) const;
    void applyPending();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> pending_;  // added while dispatching
    unsigned long nextOrder_ = 1;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
