/*
 * Delivers touch, key, acceleration and text events to registered listeners. For each event the
 * listeners of the matching type are sorted afresh: negative fixed priorities, then listeners tied
 * to nodes with the topmost drawn node first, then positive priorities. Callbacks may add or
 * remove listeners, so while dispatching_ is above zero additions wait in pending_ and removals
 * are only marked; applyPending settles both when the outermost dispatch ends. Touches go first to
 * one-by-one listeners, which can claim and swallow them, and what remains goes to the all-at-once
 * listeners.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/EventAcceleration.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTextInput.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/EventTextInput.h"
#include "engine/EventTouch.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Drawing order of every node of a tree: children with negative z before
// their parent, the others after.
void numberByDrawing(const Node* node, std::unordered_map<const Node*, int>& out, int& next) {
    // Follows the same order as Node::visit, so a higher number means drawn later and therefore on
    // top. The two must change together, or touches would reach nodes in another order than the
    // one seen. Hidden nodes are numbered too.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberByDrawing(children[i], out, next);
    out[node] = next++;
    for (; i < children.size(); ++i) numberByDrawing(children[i], out, next);
}

// A node counts as its own descendant here, since the walk starts at the node itself.
bool isDescendant(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& l : listeners_) {
        // Others may still hold references to these listeners, so they are told that they are no
        // longer registered and lose their node.
        l->registered_ = false;
        l->node_ = nullptr;
    }
}

// A listener carries its own node, priority and order, so one object can stand for one
// registration only; that is why a second one needs a clone.
static bool prepareForAdding(EventListener* listener) {
    if (!listener) {
        Log::error("event listener: null listener");
        return false;
    }
    if (listener->isRegistered()) {
        Log::error("event listener: already registered; add a clone() instead");
        return false;
    }
    if (!listener->checkAvailable()) {
        Log::error("event listener: no callback set");
        return false;
    }
    return true;
}

// The node is kept as a plain pointer and not retained; its destructor calls
// removeEventListenersForTarget, which clears it. order_ breaks ties, so of two listeners on one
// node the one added first is served first.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!prepareForAdding(listener)) return;
    if (!node) {
        Log::error("event listener: null node");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->paused_ = false;
    listener->registered_ = true;
    listener->removed_ = false;
    listener->order_ = nextOrder_++;
    (dispatching_ ? pending_ : listeners_).emplace_back(listener);
}

// Not tied to a node, so it keeps working across scenes until it is removed. Negative priorities
// are served before scene-graph listeners, positive ones after them.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!prepareForAdding(listener)) return;
    if (priority == 0) {
        Log::error("event listener: fixed priority 0 is reserved for scene-graph order");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    listener->registered_ = true;
    listener->removed_ = false;
    listener->order_ = nextOrder_++;
    (dispatching_ ? pending_ : listeners_).emplace_back(listener);
}

// Takes effect at the next dispatch, as the order is worked out each time. A listener tied to a
// node may leave scene-graph order with a nonzero value and return with 0; one without a node
// cannot use 0, because it has no drawing position.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->registered_) return;
    if (fixedPriority == 0 && !listener->node_) {
        Log::error("event listener: fixed priority 0 is reserved for scene-graph order");
        return;
    }
    listener->fixedPriority_ = fixedPriority;
}

// Works at once even in the middle of a dispatch: isDeliverable rejects the listener from now on,
// while its list entry stays until applyPending may erase it.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->removed_ = true;
    listener->node_ = nullptr;
    applyPending();
}

// Searches the waiting list as well, since a listener added during this dispatch may belong to the
// node. With recursive set, the test climbs from each listener's node towards the root, so the
// subtree must still be linked by its parent pointers.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto* list : {&listeners_, &pending_})
        for (auto& l : *list)
            if (l->registered_ && l->node_ && (l->node_ == node || (recursive && isDescendant(l->node_, node)))) {
                l->registered_ = false;
                l->removed_ = true;
                l->node_ = nullptr;
            }
    applyPending();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&listeners_, &pending_})
        for (auto& l : *list) {
            l->registered_ = false;
            l->removed_ = true;
            l->node_ = nullptr;
        }
    applyPending();
}

// Affects listeners registered at this moment; one added to the node later starts unpaused.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&listeners_, &pending_})
        for (auto& l : *list)
            if (l->node_ && (l->node_ == node || (recursive && isDescendant(l->node_, node)))) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&listeners_, &pending_})
        for (auto& l : *list)
            if (l->node_ && (l->node_ == node || (recursive && isDescendant(l->node_, node)))) l->paused_ = false;
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto* list : {&listeners_, &pending_})
        for (auto& l : *list)
            if (l->registered_) ++n;
    return n;
}

// dispatching_ is a depth, not a flag, because a callback may dispatch another event. The inner
// return leaves the lists alone and the outermost one tidies them.
void EventDispatcher::applyPending() {
    if (dispatching_) return;
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return l->removed_; });
    for (auto& l : pending_)
        if (!l->removed_) listeners_.push_back(std::move(l));
    pending_.clear();
}

// Asked right before each callback and not once per event, because an earlier listener may have
// removed, paused or disabled this one or taken its node out of the scene.
bool EventDispatcher::isDeliverable(const EventListener* l) const {
    return l->registered_ && l->enabled_ && !l->paused_ && (!l->node_ || l->node_->isRunning());
}

// Returns the listeners of one type in serving order. Paused and disabled ones are still included,
// as they may change before their turn comes.
std::vector<EventListener*> EventDispatcher::orderedListeners(int type) {
    std::vector<EventListener*> negative, graph, positive;
    for (auto& l : listeners_) {
        if (static_cast<int>(l->type_) != type || !l->registered_) continue;
        if (l->fixedPriority_ < 0)
            negative.push_back(l.get());
        else if (l->fixedPriority_ > 0)
            positive.push_back(l.get());
        else
            graph.push_back(l.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_ : a->order_ < b->order_;
    };
    std::sort(negative.begin(), negative.end(), byPriority);
    std::sort(positive.begin(), positive.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, int> drawIndex;
        int next = 0;
        // Without a running scene the index stays empty, and the step below drops the whole
        // scene-graph group; fixed priorities still work.
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberByDrawing(scene, drawIndex, next);
        // Nodes outside the running scene cannot be hit.
        std::erase_if(graph, [&](const EventListener* l) { return !drawIndex.count(l->node_); });
        std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            int da = drawIndex[a->node_], db = drawIndex[b->node_];
            // Highest drawing number first. A parent with one child at z -1 and one at z 0 is
            // numbered child 0, parent 1, child 2, so the front child is asked first and the back
            // child last.
            return da != db ? da > db : a->order_ < b->order_;
        });
    }
    negative.insert(negative.end(), graph.begin(), graph.end());
    negative.insert(negative.end(), positive.begin(), positive.end());
    return negative;
}

void EventDispatcher::dispatchEvent(Event* event) {
    // Events during a transition are dropped, not queued. The end of a touch can be lost this way,
    // leaving its claim behind, which is why dispatchTouch clears old claims when a touch begins.
    if (!event || !enabled_ || Director::getInstance()->isInTransition()) return;
    ++dispatching_;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouch(static_cast<EventTouch&>(*event));
            break;
        case Event::Type::Keyboard:
            dispatchSimple(*event, int(EventListener::Type::Keyboard));
            break;
        case Event::Type::Acceleration:
            dispatchSimple(*event, int(EventListener::Type::Acceleration));
            break;
        case Event::Type::TextInput:
            dispatchSimple(*event, int(EventListener::Type::TextInput));
            break;
    }
    --dispatching_;
    applyPending();
}

// Holds references to the listeners for the whole loop, so one removed by a callback stays
// allocated until the loop is done with it. Listeners are served in order until one stops the
// event.
void EventDispatcher::dispatchSimple(Event& event, int type) {
    std::vector<RefPtr<EventListener>> ordered;
    for (auto* l : orderedListeners(type)) ordered.emplace_back(l);
    for (auto& l : ordered) {
        if (!isDeliverable(l.get())) continue;
        event.setCurrentTarget(l->node_);
        switch (l->type_) {
            case EventListener::Type::Keyboard: {
                auto& k = static_cast<EventListenerKeyboard&>(*l);
                auto& e = static_cast<EventKeyboard&>(event);
                // The function is copied before the call, so a callback that replaces the
                // listener's own handler does not destroy the code it is running in.
                auto cb = e.isPressed() ? k.onKeyPressed : k.onKeyReleased;
                if (cb) cb(e.getKeyCode(), &event);
                break;
            }
            case EventListener::Type::Acceleration: {
                auto& a = static_cast<EventListenerAcceleration&>(*l);
                auto cb = a.onAcceleration;
                if (cb) cb(static_cast<EventAcceleration&>(event).getAcceleration(), &event);
                break;
            }
            case EventListener::Type::TextInput: {
                auto& t = static_cast<EventListenerTextInput&>(*l);
                auto cb = t.onTextInput;
                if (cb) cb(static_cast<EventTextInput&>(event).getText(), &event);
                break;
            }
            default:
                break;
        }
        if (event.isStopped()) break;
    }
}

// A touch belongs to the one-by-one listeners that returned true for its beginning; only they hear
// of its later moves and its end. Each touch of the event goes through that stage by itself, and
// the ones not swallowed are collected for a single call to each all-at-once listener.
void EventDispatcher::dispatchTouch(EventTouch& event) {
    using Code = EventTouch::Code;
    const Code code = event.getEventCode();
    std::vector<RefPtr<EventListener>> oneByOne, allAtOnce;
    for (auto* l : orderedListeners(int(EventListener::Type::TouchOneByOne))) oneByOne.emplace_back(l);
    for (auto* l : orderedListeners(int(EventListener::Type::TouchAllAtOnce))) allAtOnce.emplace_back(l);
    // Keep the touches alive whatever the callbacks do.
    std::vector<RefPtr<Touch>> held(event.getTouches().begin(), event.getTouches().end());

    std::vector<Touch*> remaining;
    for (auto& touchRef : held) {
        Touch* touch = touchRef.get();
        const int id = touch->getId();
        if (code == Code::Began)  // a stale claim on a reused id must not steal this touch
            for (auto& l : listeners_)
                if (l->type_ == EventListener::Type::TouchOneByOne)
                    static_cast<EventListenerTouchOneByOne&>(*l).claimed_.erase(id);
        bool swallowed = false;
        for (auto& base : oneByOne) {
            if (event.isStopped()) break;
            auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
            if (!isDeliverable(&l)) continue;
            event.setCurrentTarget(l.getAssociatedNode());
            if (code == Code::Began) {
                auto began = l.onTouchBegan;
                if (began && began(touch, &event)) {
                    l.claimed_.insert(id);
                    // Swallowing counts only together with a claim. A listener that claims without
                    // swallowing lets those behind it claim the same touch too.
                    swallowed = l.swallow_;
                }
            } else if (l.claimed_.count(id)) {
                // The claim is dropped before the callback runs, so if the callback dispatches
                // another event with this id, the listener does not get a second ending.
                if (code != Code::Moved) l.claimed_.erase(id);
                auto cb = code == Code::Moved   ? l.onTouchMoved
                          : code == Code::Ended ? l.onTouchEnded
                                                : l.onTouchCancelled;
                if (cb) cb(touch, &event);
                swallowed = l.swallow_;
            }
            if (swallowed) break;
        }
        // Covers the listeners the loop did not reach or skipped, for example because they were
        // paused or a touch was swallowed before them; their claims must not outlive the touch.
        if (code == Code::Ended || code == Code::Cancelled)
            for (auto& l : listeners_)
                if (l->type_ == EventListener::Type::TouchOneByOne)
                    static_cast<EventListenerTouchOneByOne&>(*l).claimed_.erase(id);
        if (!swallowed) remaining.push_back(touch);
        // Stopping the event also ends it for the touches still to come and for the all-at-once
        // listeners. It is checked after the claims of this touch are cleared.
        if (event.isStopped()) return;
    }

    // With two fingers down, if the first is swallowed by a button, the all-at-once listeners get
    // a list holding just the second; if both are swallowed they are not called.
    if (remaining.empty()) return;
    for (auto& base : allAtOnce) {
        auto& l = static_cast<EventListenerTouchAllAtOnce&>(*base);
        if (!isDeliverable(&l)) continue;
        event.setCurrentTarget(l.getAssociatedNode());
        auto cb = code == Code::Began   ? l.onTouchesBegan
                  : code == Code::Moved ? l.onTouchesMoved
                  : code == Code::Ended ? l.onTouchesEnded
                                        : l.onTouchesCancelled;
        if (cb) cb(remaining, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
