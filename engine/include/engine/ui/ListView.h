#pragma once
// A scrolling list of widgets, one after another from the top (vertical) or
// from the left (horizontal), with a margin between items and a gravity
// across the list. Dragging scrolls it; with inertia a flick carries on, with
// bounce the list can be pulled past its ends and springs back. Items are
// placed whenever the list changes and again when an item's size changes.
#include <sys/types.h>

#include <vector>

#include "engine/RefPtr.h"
#include "engine/ui/ScrollAxis.h"
#include "engine/ui/ScrollableView.h"

namespace engine::ui {

class ListView : public ScrollableView {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    // LEFT, RIGHT, CENTER_HORIZONTAL for vertical lists; TOP, BOTTOM,
    // CENTER_VERTICAL for horizontal ones (the others fall back to LEFT / TOP).
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setBounceEnabled(bool on) { axis_.setBounce(on); }
    bool isBounceEnabled() const { return axis_.bounce(); }
    void setInertiaScrollEnabled(bool on) { axis_.setInertia(on); }
    bool isInertiaScrollEnabled() const { return axis_.inertia(); }

    void pushBackCustomItem(Widget* item);
    // At `index` (0 = first); an index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // Null for an index out of range.
    Widget* getItem(ssize_t index) const;
    std::vector<Widget*> getItems() const;
    size_t getItemCount() const;
    // -1 when the widget is not an item of this list.
    ssize_t getIndex(const Widget* item) const;

    // Widgets added as children become items; other nodes go on the
    // scrolled container as decoration.
    void addChild(Node* child, int localZOrder) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Places the items now (done automatically on every change).
    void refreshView();
    // The scrolled container holding the items, and its size and position.
    Layout* getInnerContainer() const { return inner_.get(); }
    Size getInnerContainerSize() const;
    Vec2 getInnerContainerPosition() const;

    // The start is the top of a vertical list, the left end of a horizontal one.
    void jumpToStart();
    void jumpToEnd();
    void scrollToStart(float seconds);
    void scrollToEnd(float seconds);
    bool isScrolling() const { return axis_.moving() || axis_.dragging(); }

protected:
    ListView();
    ~ListView() override;
    void onSizeChanged() override;
    bool isHorizontal() const override { return direction_ == Direction::HORIZONTAL; }
    void onPress() override;
    void onDrag(float delta) override;
    void onRelease(const Vec2& point) override;
    void onPressEnded() override;
    void onStep(float dt) override;

private:
    struct Placed {
        RefPtr<Widget> item;
        Size size;
        Vec2 scale, anchor;
    };
    void syncItems() const;
    bool itemsChanged() const;
    void applyPosition();
    // Resting position that shows the start (top or left) of the list.
    float startPosition() const;
    float endPosition() const;

    Direction direction_ = Direction::VERTICAL;
    Gravity gravity_ = Gravity::LEFT;
    float margin_ = 0;
    RefPtr<Layout> inner_;
    mutable std::vector<Placed> items_;
    ScrollAxis axis_;
    bool laidOut_ = false;
};

}  // namespace engine::ui
