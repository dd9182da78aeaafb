#pragma once
// Base of the events handed to listeners.
namespace engine {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard, Acceleration, TextInput };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // No further listener gets this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for unbound listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
