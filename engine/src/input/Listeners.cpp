/*
 * Creates touches and listeners through autoreleased and clones listeners. A clone receives the
 * callbacks and, for one-by-one touches, the swallow flag. Registration state is not copied, so a
 * clone can be added while its source is still registered.
 */
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTextInput.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace engine {

// Input stores the result in a RefPtr to hold it while the touch is down.
Touch* Touch::create(int id, const Vec2& location) { return autoreleased(new Touch(id, location)); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

// Claimed touches are not copied: a touch in progress stays with the listener that claimed it.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* c = create();
    c->onTouchBegan = onTouchBegan;
    c->onTouchMoved = onTouchMoved;
    c->onTouchEnded = onTouchEnded;
    c->onTouchCancelled = onTouchCancelled;
    c->swallow_ = swallow_;
    return c;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

// There is no swallow flag to copy, since these listeners come last and receive what is left.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    auto* c = create();
    c->onTouchesBegan = onTouchesBegan;
    c->onTouchesMoved = onTouchesMoved;
    c->onTouchesEnded = onTouchesEnded;
    c->onTouchesCancelled = onTouchesCancelled;
    return c;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return autoreleased(new EventListenerKeyboard()); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* c = create();
    c->onKeyPressed = onKeyPressed;
    c->onKeyReleased = onKeyReleased;
    return c;
}

EventListenerAcceleration* EventListenerAcceleration::create(Callback callback) {
    auto* l = new EventListenerAcceleration();
    // The parameter is already this function's own copy, so it can be moved.
    l->onAcceleration = std::move(callback);
    return autoreleased(l);
}

// Passing the member by value copies it, so the source keeps its callback.
EventListenerAcceleration* EventListenerAcceleration::clone() const { return create(onAcceleration); }

EventListenerTextInput* EventListenerTextInput::create(Callback callback) {
    auto* l = new EventListenerTextInput();
    l->onTextInput = std::move(callback);
    return autoreleased(l);
}

EventListenerTextInput* EventListenerTextInput::clone() const { return create(onTextInput); }

}  // namespace engine
