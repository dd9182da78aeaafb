/*
 * Gives a scene node touch handling: it claims a touch, follows it by id and ends it as a press or
 * a cancel. The listener made in init drives onTouchBegan, onTouchMoved and finishTouch. These
 * keep touchId_ (-1 when no touch is held), touchCanceled_ and the highlight, tell widget
 * ancestors through propagate, and then raise the push, move, release or cancel event that reaches
 * the touch callback. Since cancelTouch may run during that propagation, touchCanceled_ is tested
 * after it.
 */
#include "engine/ui/Widget.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"

namespace engine::ui {

Widget::Widget() = default;
Widget::~Widget() = default;

Widget* Widget::create() {
    auto* w = new Widget();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    listener_->setEnabled(touchEnabled_);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (listener_) listener_->setEnabled(enabled);
    // A disabled listener never hears the end of the touch it holds; let go
    // of it now (quietly: the press simply no longer counts).
    if (!enabled && touchId_ >= 0) {
        // With the id back at -1, a late move or end of that touch fails the id check in
        // onTouchMoved and finishTouch.
        touchId_ = -1;
        touchCanceled_ = false;
        setHighlighted(false);
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onLookChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onLookChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onLookChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return listener_ && listener_->isSwallowTouches(); }

void Widget::setContentSize(const Size& size) {
    // A size set by hand ends adapting: setContentSizeFromContent then does nothing until
    // ignoreContentAdaptWithSize(true).
    adaptToContent_ = false;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { adaptToContent_ = ignore; }

void Widget::setContentSizeFromContent(const Size& size) {
    if (!adaptToContent_) return;
    // Calls the Node version directly, because this class's setContentSize would clear
    // adaptToContent_ and the next content change would be ignored.
    Node::setContentSize(size);
    onSizeChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in node space lets the plain rectangle check hold for a rotated or scaled widget
    // too.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Checks the whole ancestor chain, since a point inside the nearest clipping parent may still
    // be cut off by one further up.
    for (Node* n = getParent(); n; n = n->getParent())
        if (n->clipsChildren() && !n->clipRect().containsPoint(n->convertToNodeSpace(worldPoint))) return false;
    return true;
}

bool Widget::canTakeTouchAt(const Vec2& worldPoint) const {
    return touchEnabled_ && enabled_ && isRunning() && isVisibleInTree() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

// Hands the event up one widget at a time with the original sender kept. A widget whose
// propagateTouches_ is off ends the climb.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent(); parent && propagateTouches_)
        parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::cancelTouch() {
    // Does nothing without a held touch or on a second call, so one touch gets one cancel event
    // from here. touchId_ stays set: the widget holds the finger until finishTouch clears it, and
    // refuses a new touch until then.
    if (touchId_ < 0 || touchCanceled_) return;
    RefPtr<Widget> keep(this);
    touchCanceled_ = true;
    setHighlighted(false);
    cancelUpEvent();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    // A second finger is refused while one is held.
    if (touchId_ >= 0 || !canTakeTouchAt(p)) return false;
    // The handlers called below may drop the last outside reference; this one keeps the members
    // valid until return.
    RefPtr<Widget> keep(this);
    touchId_ = touch->getId();
    touchCanceled_ = false;
    touchBegan_ = touchMoved_ = p;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    if (!touchCanceled_) pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    touchMoved_ = touch->getLocation();
    propagate(TouchEventType::MOVED, touch);
    if (touchCanceled_) return;
    // Sliding off removes the highlight and sliding back restores it; whether it counts as a press
    // is decided on release.
    setHighlighted(hitTest(touchMoved_) && isClippingParentContainsPoint(touchMoved_));
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) { finishTouch(touch, false); }
void Widget::onTouchCancelled(Touch* touch, Event*) { finishTouch(touch, true); }

void Widget::finishTouch(Touch* touch, bool systemCancel) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    // Ancestors hear of the end before the id is cleared, so a cancelTouch call from them still
    // finds the touch held. It then sends the cancel event itself, and the check below prevents a
    // second one.
    propagate(systemCancel ? TouchEventType::CANCELED : TouchEventType::ENDED, touch);
    touchId_ = -1;
    if (touchCanceled_) return;
    setHighlighted(false);
    // Released inside, and still able to take it: a real press.
    if (!systemCancel && enabled_ && touchEnabled_ && isVisibleInTree() && hitTest(touchEnded_) &&
        isClippingParentContainsPoint(touchEnded_))
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onExit() {
    // Leaving the scene drops a held touch without raising a cancel event.
    touchId_ = -1;
    setHighlighted(false);
    Node::onExit();
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    TouchCallback cb = touchCallback_;  // the callback may replace itself
    cb(this, type);
}

void Widget::pushDownEvent() { fireTouchEvent(TouchEventType::BEGAN); }
void Widget::moveEvent() { fireTouchEvent(TouchEventType::MOVED); }
void Widget::releaseUpEvent() { fireTouchEvent(TouchEventType::ENDED); }
void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::CANCELED); }

void Widget::drawPart(Node* part, Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (part) part->visit(&renderer, world, opacity, color);
}

}  // namespace engine::ui
