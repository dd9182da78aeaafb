#pragma once
// Base of the listeners registered with the event dispatcher.
#include "engine/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Acceleration, TextInput };

    Type getType() const { return type_; }
    // A disabled listener gets no events.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Paused while its node is not running or paused.
    bool isPaused() const { return paused_; }
    // Whether it was registered with a dispatcher (and not removed).
    bool isRegistered() const { return registered_; }
    // The node it is bound to, or null for a fixed-priority listener.
    Node* getAssociatedNode() const { return node_; }
    // 0 means scene-graph order.
    int getFixedPriority() const { return fixedPriority_; }
    virtual EventListener* clone() const = 0;
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    bool removed_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long order_ = 0;  // registration order, for stable ties
};

}  // namespace engine
