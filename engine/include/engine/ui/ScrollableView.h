#pragma once
// Common ground of list and page views: a clipping panel that follows a drag
// along one axis, whether the finger went down on the panel itself or on an
// item inside it. Once a drag passes a few units along the axis, the view
// takes it over and the item under the finger gets "canceled". Only one view
// takes a given drag.
#include "engine/Touch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollableView : public Layout {
public:
    // Design units along the axis before a press becomes a drag.
    static constexpr float kDragThreshold = 8;

    bool init() override;
    bool isDragging() const { return dragging_; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void update(float dt) override;

protected:
    ScrollableView();
    ~ScrollableView() override;

    virtual bool isHorizontal() const = 0;
    // Seconds of frame time since the view was made; timestamps drags.
    float clock() const { return clock_; }
    // A finger went down (moving content may stop under it).
    virtual void onPress() {}
    // The drag moved by `delta` along the axis.
    virtual void onDrag(float delta) = 0;
    // The finger that dragged lifted (or was taken away) at `point`.
    virtual void onRelease(const Vec2& point) = 0;
    // A press that never became a drag ended.
    virtual void onPressEnded() {}
    virtual void onStep(float dt) = 0;

private:
    void press(Touch* touch);
    void move(Touch* touch, Widget* sender);
    void lift(Touch* touch);
    void dropDrag();

    int tracked_ = -1;
    bool dragging_ = false;
    float applied_ = 0;  // drag distance already passed on
    float clock_ = 0;
};

}  // namespace engine::ui
