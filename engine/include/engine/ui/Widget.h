#pragma once
// Base of the UI widgets: a node that can take touches and reports them to one
// callback. A touch belongs to the widget it began on; it ends "ended" only
// when released inside the widget, otherwise "canceled". A widget is hit only
// where it is visible: hidden widgets (or ones under a hidden ancestor) and
// points outside a clipping ancestor never take a touch.
#include <functional>

#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Renderer;
}  // namespace engine

namespace engine::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    static Widget* create();
    bool init() override;

    // Off by default except where a subclass says otherwise (buttons, check
    // boxes, text fields, list and page views).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches; buttons also show their disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright = dimmed look (buttons show their disabled picture).
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed look while a touch that began here is over the widget.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Whether a claimed touch stops lower listeners (default true).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Whether touches are also shown to enclosing widgets, so a list or page
    // view can take over a drag that began on an item (default true).
    void setPropagateTouchEvents(bool on) { propagateTouches_ = on; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }

    // One callback; a second call replaces the first, an empty one removes it.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // World (design) positions of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Inside this widget's content rectangle, `worldPoint` in design space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Inside every clipping ancestor's clip rectangle.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible, running, enabled, touch-enabled and hit where it can be seen.
    bool canTakeTouchAt(const Vec2& worldPoint) const;

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // Called on enclosing widgets with the touches of a descendant `sender`;
    // the default passes them on upwards. Scroll views use it to take a drag over.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Ends the widget's current touch as canceled; later moves of that touch
    // are still shown to enclosing widgets, but not reported here.
    void cancelTouch();

    // Explicit sizes stick; otherwise image and text widgets follow their content.
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adaptToContent_; }

    // A widget leaving the stage mid-touch forgets that touch.
    void onExit() override;

    // Touch handlers, public so tests and custom containers can drive them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Widget();
    ~Widget() override;

    // Reported events, overridable to add behaviour (a check box toggles on release).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void fireTouchEvent(TouchEventType type);

    // Size follows content unless an explicit size was set.
    void setContentSizeFromContent(const Size& size);
    virtual void onSizeChanged() {}
    // Look changes (bright, enabled, highlighted).
    virtual void onLookChanged() {}
    // Draws a node that is not a child (a picture or text of the widget
    // itself) as if it were one, inside this widget's draw.
    static void drawPart(Node* part, Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color);

    // Kept current by containers that follow touches of their descendants too.
    Vec2 touchBegan_, touchMoved_, touchEnded_;

private:
    void propagate(TouchEventType type, Touch* touch);
    void finishTouch(Touch* touch, bool systemCancel);

    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    int touchId_ = -1;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool propagateTouches_ = true;
    bool touchCanceled_ = false;
    bool adaptToContent_ = true;
};

}  // namespace engine::ui
