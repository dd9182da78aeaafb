/*
 * Common touch handling for scrolling views: it follows one touch, decides when that touch becomes
 * a drag, and passes the result to hooks that the list and page views fill in. Touches reach it
 * directly or through interceptTouchEvent() from a child widget, and both ways lead to press(),
 * move() and lift(). A press ends in onRelease() if it became a drag and in onPressEnded() if not.
 * A map shared by the views gives each touch's drag to a single view.
 */
#include "engine/ui/ScrollableView.h"

#include <cmath>
#include <map>

namespace engine::ui {

namespace {
// Which view owns the drag of each touch, so nested views never both scroll.
std::map<int, ScrollableView*>& dragOwners() {
    static std::map<int, ScrollableView*> owners;
    return owners;
}
}  // namespace

ScrollableView::ScrollableView() = default;

// The owner map holds raw pointers, so a view must take its entry out before it goes.
ScrollableView::~ScrollableView() { dropDrag(); }

bool ScrollableView::init() {
    if (!Layout::init()) return false;
    setTouchEnabled(true);
    setClippingEnabled(true);
    // Both the clock and any motion after a release depend on update() being called each frame.
    scheduleUpdate();
    return true;
}

void ScrollableView::update(float dt) {
    // The view's own time, the sum of its frame steps. Drag samples are stamped with it, so it
    // advances before onStep() runs.
    clock_ += dt;
    onStep(dt);
}

void ScrollableView::dropDrag() {
    if (dragging_) {
        auto& owners = dragOwners();
        auto it = owners.find(tracked_);
        if (it != owners.end() && it->second == this) owners.erase(it);
    }
    dragging_ = false;
    tracked_ = -1;
}

void ScrollableView::press(Touch* touch) {
    // A second finger is ignored while one is tracked; -1 means none.
    if (tracked_ >= 0 || !isTouchEnabled() || !isEnabled()) return;
    tracked_ = touch->getId();
    dragging_ = false;
    applied_ = 0;
    touchBegan_ = touchMoved_ = touch->getLocation();
    onPress();
}

void ScrollableView::move(Touch* touch, Widget* sender) {
    if (touch->getId() != tracked_) return;
    touchMoved_ = touch->getLocation();
    Vec2 total = touchMoved_ - touchBegan_;
    float along = isHorizontal() ? total.x : total.y;
    float across = isHorizontal() ? total.y : total.x;
    if (!dragging_) {
        // Waits until the finger has gone far enough, and at least as far along the scroll
        // direction as across it: 12 along and 15 across is left to others.
        if (std::fabs(along) < kDragThreshold || std::fabs(along) < std::fabs(across)) return;
        auto& owners = dragOwners();
        if (owners.count(tracked_)) return;  // an enclosing or inner view has it
        owners[tracked_] = this;
        dragging_ = true;
        // The child under the finger gives up its touch, so that a drag starting on a button does
        // not also press it.
        if (sender && sender != this) sender->cancelTouch();
    }
    // The first step passes on the whole distance from the press point, so the
    // content stays under the finger.
    float delta = along - applied_;
    // Distances of 12 and then 20 from the press point pass on 12 and then 8.
    applied_ = along;
    onDrag(delta);
}

void ScrollableView::lift(Touch* touch) {
    if (touch->getId() != tracked_) return;
    touchEnded_ = touch->getLocation();
    bool wasDragging = dragging_;
    // The touch state is cleared before the hooks run, hence the saved flag.
    dropDrag();
    if (wasDragging)
        onRelease(touchEnded_);
    else
        onPressEnded();
}

void ScrollableView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Hooks can run game callbacks that remove the view; the reference keeps it alive until the
    // handler returns.
    RefPtr<Widget> keep(this);
    switch (type) {
        case TouchEventType::BEGAN:
            press(touch);
            break;
        case TouchEventType::MOVED:
            move(touch, sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            lift(touch);
            break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

bool ScrollableView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    press(touch);
    return true;
}

void ScrollableView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Widget> keep(this);
    Layout::onTouchMoved(touch, event);
    move(touch, this);
}

void ScrollableView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Widget> keep(this);
    Layout::onTouchEnded(touch, event);
    lift(touch);
}

void ScrollableView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Widget> keep(this);
    Layout::onTouchCancelled(touch, event);
    lift(touch);
}

void ScrollableView::onExit() {
    if (dragging_) {
        Vec2 at = touchMoved_;
        dropDrag();
        // Leaving the scene in mid-drag counts as lifting the finger at its last known point, so
        // the subclass can finish the drag.
        onRelease(at);
    }
    tracked_ = -1;
    Layout::onExit();
}

}  // namespace engine::ui
