/*
 * Turns raw platform input into engine events and passes them to the director's dispatcher.
 * Touches are the part with state: touchesBegan stores a Touch in a shared map under its id, and
 * later move, end and cancel calls find it there by that id. Keys, acceleration and text build an
 * event on the stack and keep nothing. The map has no lock, so these calls belong on one thread.
 */
#include "engine/Input.h"

#include <algorithm>
#include <map>

#include "engine/Director.h"
#include "engine/EventAcceleration.h"
#include "engine/EventDispatcher.h"
#include "engine/EventTextInput.h"
#include "engine/EventTouch.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

namespace engine {

namespace {

std::map<int, RefPtr<Touch>>& active() {
    static std::map<int, RefPtr<Touch>> touches;
    return touches;
}

void send(EventTouch::Code code, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    EventTouch event(code, touches);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Looks up the live touches of `points` (moved to the given places), dropping
// unknown ids; with `forget` they stop being tracked.
std::vector<RefPtr<Touch>> takeLive(const std::vector<Input::TouchPoint>& points, bool forget) {
    std::vector<RefPtr<Touch>> live;
    for (auto& [id, p] : points) {
        auto it = active().find(id);
        if (it == active().end()) continue;
        if (p != it->second->getLocation()) it->second->moveTo(p);
        live.push_back(it->second);
        // The copy in live keeps the touch alive after its map entry goes; a second point with the
        // same id in this batch then finds nothing.
        if (forget) active().erase(it);
    }
    return live;
}

std::vector<Touch*> raw(const std::vector<RefPtr<Touch>>& v) {
    std::vector<Touch*> out;
    out.reserve(v.size());
    for (auto& t : v) out.push_back(t.get());
    return out;
}

}  // namespace

void Input::touchesBegan(const std::vector<TouchPoint>& points) {
    std::vector<RefPtr<Touch>> began;
    for (auto& [id, p] : points) {
        if (active().count(id)) continue;  // already down
        RefPtr<Touch> t = Touch::create(id, p);
        // Tracked before the event goes out, so a listener asking activeTouchCount() already sees
        // the new touches.
        active()[id] = t;
        began.push_back(t);
    }
    send(EventTouch::Code::Began, raw(began));
}

void Input::touchesMoved(const std::vector<TouchPoint>& points) {
    send(EventTouch::Code::Moved, raw(takeLive(points, false)));
}

void Input::touchesEnded(const std::vector<TouchPoint>& points) {
    // The list from takeLive is a temporary that lasts until send returns, which keeps the raw
    // pointers valid although the map has dropped the touches.
    send(EventTouch::Code::Ended, raw(takeLive(points, true)));
}

void Input::touchesCancelled(const std::vector<TouchPoint>& points) {
    send(EventTouch::Code::Cancelled, raw(takeLive(points, true)));
}

void Input::cancelAllTouches() {
    // Collected first because touchesCancelled erases from the map this loop walks.
    std::vector<TouchPoint> points;
    for (auto& [id, t] : active()) points.emplace_back(id, t->getLocation());
    touchesCancelled(points);
}

size_t Input::activeTouchCount() { return active().size(); }

void Input::keyPressed(KeyCode key) {
    EventKeyboard event(key, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Input::keyReleased(KeyCode key) {
    EventKeyboard event(key, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Input::acceleration(double x, double y, double z) {
    Acceleration a{x, y, z, 0};
    EventAcceleration event(a);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Input::text(const std::string& utf8) {
    if (utf8.empty()) return;
    EventTextInput event(utf8);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Sends no event; a later move or end for a forgotten id is ignored.
void Input::reset() { active().clear(); }

}  // namespace engine
