/*
 * Lines up widgets in a row or column on an inner layout and scrolls that layout behind the view's
 * clipped area. Inserting or removing an item, or changing direction, margin or gravity, runs
 * refreshView(), which sizes the inner layout, places the items and gives the scroll axis its
 * range. Touch hooks and the frame step then drive the axis, and applyPosition() copies its
 * position to the inner layout. The item list is matched against the inner layout's real children
 * before it is used, because widgets can leave on their own.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::ui {

ListView::ListView() = default;
ListView::~ListView() = default;

ListView* ListView::create() {
    auto* w = new ListView();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

bool ListView::init() {
    if (!ScrollableView::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    // Goes through Node directly: this class's own addChild() would send the inner layout into
    // itself, as inner_ is already set.
    Node::addChild(inner_, 0);
    // Content stops dead at either end but keeps gliding after a flick.
    axis_.setBounce(false);
    axis_.setInertia(true);
    refreshView();
    return true;
}

void ListView::setDirection(Direction direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    // Gravities ordered before TOP place items across a column, those from TOP on across a row.
    // One that does not fit the new direction is replaced by LEFT or TOP, so the enum order
    // matters here.
    if (direction == Direction::VERTICAL && gravity_ >= Gravity::TOP) gravity_ = Gravity::LEFT;
    if (direction == Direction::HORIZONTAL && gravity_ < Gravity::TOP) gravity_ = Gravity::TOP;
    laidOut_ = false;  // the old position means nothing along the new axis
    refreshView();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    refreshView();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, ssize_t(getItemCount())); }

// Takes only widgets without a parent and clamps the index, so -5 inserts at the front and 99
// appends. The clamp has to follow syncItems(), which may shorten the list.
void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) return;
    if (item->getParent()) {
        Log::error("ListView: the item already has a parent");
        return;
    }
    syncItems();
    index = std::clamp<ssize_t>(index, 0, ssize_t(items_.size()));
    // The empty size, anchor and scale are filled in by refreshView() below.
    items_.insert(items_.begin() + index, Placed{item, {}, {}, {}});
    // From here the item counts as present: syncItems() drops any entry whose parent is not the
    // inner layout.
    inner_->addChild(item, item->getLocalZOrder());
    refreshView();
}

void ListView::removeItem(ssize_t index) {
    syncItems();
    if (index < 0 || size_t(index) >= items_.size()) return;
    // Holds the widget through the removal, since its list entry is erased before the inner layout
    // lets go of it.
    RefPtr<Widget> item = items_[size_t(index)].item;
    items_.erase(items_.begin() + index);
    inner_->removeChild(item, true);
    refreshView();
}

void ListView::removeLastItem() { removeItem(ssize_t(getItemCount()) - 1); }

void ListView::removeAllItems() {
    syncItems();
    // Emptying the list first means nothing called during the removals sees half-removed items,
    // and the layout is redone once at the end.
    auto old = std::move(items_);
    items_.clear();
    for (auto& p : old) inner_->removeChild(p.item, true);
    refreshView();
}

// Items can leave behind the list's back (item->removeFromParent()); forget them.
void ListView::syncItems() const {
    std::erase_if(items_, [this](const Placed& p) { return p.item->getParent() != inner_.get(); });
}

Widget* ListView::getItem(ssize_t index) const {
    syncItems();
    return index >= 0 && size_t(index) < items_.size() ? items_[size_t(index)].item.get() : nullptr;
}

std::vector<Widget*> ListView::getItems() const {
    syncItems();
    std::vector<Widget*> out;
    out.reserve(items_.size());
    for (auto& p : items_) out.push_back(p.item.get());
    return out;
}

size_t ListView::getItemCount() const {
    syncItems();
    return items_.size();
}

ssize_t ListView::getIndex(const Widget* item) const {
    syncItems();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].item.get() == item) return ssize_t(i);
    return -1;
}

// Widgets become list items at the end of the list. Other nodes go straight onto the inner layout,
// where they scroll along but are never placed or counted.
void ListView::addChild(Node* child, int localZOrder) {
    if (!inner_) {  // during construction
        Node::addChild(child, localZOrder);
        return;
    }
    if (auto* w = dynamic_cast<Widget*>(child)) {
        // Must precede the insertion, which hands the widget's own z-order to the inner layout.
        w->setLocalZOrder(localZOrder);
        pushBackCustomItem(w);
        return;
    }
    inner_->addChild(child, localZOrder);
}

// Callers treat the items as children of the list although their parent is the inner layout, so
// such a child is looked up there. Listed widgets go through removeItem() so that the rest close
// the gap; other nodes leave without a new layout.
void ListView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_.get()) {
        if (auto* w = dynamic_cast<Widget*>(child); w && getIndex(w) >= 0) {
            removeItem(getIndex(w));
            return;
        }
        inner_->removeChild(child, cleanup);
        return;
    }
    Node::removeChild(child, cleanup);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    removeAllItems();
    // Clears the nodes that are not items as well, while the inner layout itself stays in place.
    inner_->removeAllChildrenWithCleanup(cleanup);
}

Size ListView::getInnerContainerSize() const { return inner_->getContentSize(); }
Vec2 ListView::getInnerContainerPosition() const { return inner_->getPosition(); }

// A row starts at the high end of the range and a column at the low end, because y grows upward.
// With a view 100 high and content 250 high the range is -150 to 0: at -150 the top of the content
// meets the top of the view, at 0 the bottoms meet.
float ListView::startPosition() const { return isHorizontal() ? axis_.hi() : axis_.lo(); }
float ListView::endPosition() const { return isHorizontal() ? axis_.lo() : axis_.hi(); }

void ListView::onSizeChanged() {
    Layout::onSizeChanged();
    if (inner_) refreshView();
}

// Compares each item with the size, anchor and scale that refreshView() last recorded. Position is
// not compared, so moving an item by hand does not trigger a new layout.
bool ListView::itemsChanged() const {
    for (const auto& p : items_) {
        const Widget* w = p.item.get();
        if (!(w->getContentSize() == p.size) || !(w->getAnchorPoint() == p.anchor) ||
            !(Vec2(w->getScaleX(), w->getScaleY()) == p.scale))
            return true;
    }
    return false;
}

// Measures the items, sizes the inner layout, places the items and then updates the axis. In a
// column 100 high with items of 40 and 80 and a margin of 10, the total is 130: the first item's
// bottom edge lands at 90, the second's at 0, and the range is -30 to 0.
void ListView::refreshView() {
    if (!inner_) return;
    syncItems();
    const Size view = getContentSize();
    const bool horizontal = isHorizontal();
    // Has to be read before setRange() below, which moves the start of a column whenever the
    // content height changes.
    float fromStart = laidOut_ ? axis_.position() - startPosition() : 0;
    const bool wasMoving = axis_.moving() || axis_.dragging();

    float total = 0;
    for (auto& p : items_) {
        Widget* w = p.item.get();
        p.size = w->getContentSize();
        p.anchor = w->getAnchorPoint();
        p.scale = Vec2(w->getScaleX(), w->getScaleY());
        // The absolute scale lets a mirrored item, with scale -1, take up its full size.
        total += horizontal ? p.size.width * std::fabs(p.scale.x) : p.size.height * std::fabs(p.scale.y);
    }
    if (items_.size() > 1) total += margin_ * float(items_.size() - 1);

    Size inner =
        horizontal ? Size(std::max(view.width, total), view.height) : Size(view.width, std::max(view.height, total));
    inner_->setContentSize(inner);

    // A column is filled from the top down, so the cursor begins at the full height and decreases.
    float cursor = horizontal ? 0 : inner.height;
    for (auto& p : items_) {
        float w = p.size.width * std::fabs(p.scale.x), h = p.size.height * std::fabs(p.scale.y);
        float ax = p.anchor.x * w, ay = p.anchor.y * h;  // anchor offset inside the item's box
        Vec2 pos;
        if (horizontal) {
            pos.x = cursor + ax;
            switch (gravity_) {
                case Gravity::BOTTOM:
                    pos.y = ay;
                    break;
                case Gravity::CENTER_VERTICAL:
                    pos.y = (inner.height - h) / 2 + ay;
                    break;
                default:
                    pos.y = inner.height - h + ay;
                    break;
            }
            cursor += w + margin_;
        } else {
            pos.y = cursor - h + ay;
            switch (gravity_) {
                case Gravity::RIGHT:
                    pos.x = inner.width - w + ax;
                    break;
                case Gravity::CENTER_HORIZONTAL:
                    pos.x = (inner.width - w) / 2 + ax;
                    break;
                default:
                    pos.x = ax;
                    break;
            }
            cursor -= h + margin_;
        }
        p.item->setPosition(pos);
    }

    // Zero or negative: how far the inner layout may shift before its far edge meets the view's.
    float span = horizontal ? view.width - inner.width : view.height - inner.height;
    axis_.setRange(span, 0, horizontal ? view.width : view.height);
    // Keep the same distance from the start of the list across changes.
    if (!wasMoving) axis_.jumpTo(startPosition() + fromStart);
    laidOut_ = true;
    applyPosition();
}

void ListView::applyPosition() {
    inner_->setPosition(isHorizontal() ? Vec2(axis_.position(), 0) : Vec2(0, axis_.position()));
}

void ListView::jumpToStart() {
    axis_.jumpTo(startPosition());
    applyPosition();
}

void ListView::jumpToEnd() {
    axis_.jumpTo(endPosition());
    applyPosition();
}

// Only starts the motion; onStep() moves the content in the following frames.
void ListView::scrollToStart(float seconds) { axis_.scrollTo(startPosition(), seconds); }
void ListView::scrollToEnd(float seconds) { axis_.scrollTo(endPosition(), seconds); }

void ListView::onPress() { axis_.press(clock()); }

void ListView::onDrag(float delta) {
    axis_.dragBy(delta, clock());
    applyPosition();
}

void ListView::onRelease(const Vec2&) { axis_.release(clock()); }

void ListView::onPressEnded() {
    // A tap that caught moving content lets it settle where it belongs.
    axis_.release(clock());
}

void ListView::onStep(float dt) {
    syncItems();
    // Comes before the axis step so that the step works with the current range.
    if (itemsChanged()) refreshView();
    // step() returns true only on arrival, so moving() is needed for the frames in between.
    if (axis_.step(dt) || axis_.moving()) applyPosition();
}

}  // namespace engine::ui
