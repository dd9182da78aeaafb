// List views: where items go, how a drag scrolls, and how a drag on an item
// becomes a scroll instead of a press.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;
using ui_test::EventLog;

namespace {

class ListTest : public ui_test::UiTest {
protected:
    // A 200 x 300 list at (100, 100): x 100..300, y 100..400.
    ListView* list(ListView::Direction d = ListView::Direction::VERTICAL) {
        ListView* l = add(ListView::create());
        l->setContentSize(Size(200, 300));
        l->setPosition(Vec2(100, 100));
        l->setDirection(d);
        return l;
    }
    // `n` cells of 80 x 50 (anchored at their middle, as image views are).
    void fill(ListView* l, int n) {
        for (int i = 0; i < n; ++i) {
            ImageView* cell = ImageView::create("cell.png");
            cell->setTag(i);
            l->pushBackCustomItem(cell);
        }
    }
    static Rect boxOf(Widget* w) { return w->getBoundingBox(); }
};

}  // namespace

TEST_F(ListTest, VerticalItemsRunDownFromTheTopWithMargins) {
    ListView* l = list();
    l->setItemsMargin(10);
    fill(l, 3);
    for (int i = 0; i < 3; ++i) {
        Rect box = boxOf(l->getItem(i));
        EXPECT_FLOAT_EQ(box.maxY(), 300 - float(i) * 60.0f) << i;  // inner container is the list's height
        EXPECT_FLOAT_EQ(box.minX(), 0) << i;
    }
    EXPECT_EQ(l->getInnerContainerSize(), Size(200, 300));

    // Longer than the list: the container grows and the top is shown.
    fill(l, 5);
    EXPECT_FLOAT_EQ(l->getInnerContainerSize().height, 8 * 50 + 7 * 10);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, 300 - 470);
    Rect first = l->getItem(0)->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(first.maxY(), 400);
}

TEST_F(ListTest, GravityPlacesItemsAcrossTheList) {
    const struct {
        ListView::Direction dir;
        ListView::Gravity gravity;
        float across;  // left (vertical) or bottom (horizontal) edge of the item
    } cases[] = {
        {ListView::Direction::VERTICAL, ListView::Gravity::LEFT, 0},
        {ListView::Direction::VERTICAL, ListView::Gravity::RIGHT, 120},
        {ListView::Direction::VERTICAL, ListView::Gravity::CENTER_HORIZONTAL, 60},
        {ListView::Direction::HORIZONTAL, ListView::Gravity::TOP, 250},
        {ListView::Direction::HORIZONTAL, ListView::Gravity::BOTTOM, 0},
        {ListView::Direction::HORIZONTAL, ListView::Gravity::CENTER_VERTICAL, 125},
    };
    for (const auto& c : cases) {
        ListView* l = list(c.dir);
        l->setGravity(c.gravity);
        l->setItemsMargin(4);
        fill(l, 2);
        Rect a = boxOf(l->getItem(0)), b = boxOf(l->getItem(1));
        if (c.dir == ListView::Direction::VERTICAL) {
            EXPECT_FLOAT_EQ(a.minX(), c.across) << int(c.gravity);
            EXPECT_FLOAT_EQ(a.minY() - b.maxY(), 4) << int(c.gravity);
        } else {
            EXPECT_FLOAT_EQ(a.minY(), c.across) << int(c.gravity);
            EXPECT_FLOAT_EQ(a.minX(), 0) << int(c.gravity);
            EXPECT_FLOAT_EQ(b.minX() - a.maxX(), 4) << int(c.gravity);
        }
        l->removeFromParent();
    }
}

TEST_F(ListTest, InsertRemoveAndFindItems) {
    ListView* l = list();
    fill(l, 3);  // tags 0 1 2
    ImageView* extra = ImageView::create("cell.png");
    extra->setTag(9);
    l->insertCustomItem(extra, 1);
    auto tags = [&] {
        std::vector<int> t;
        for (Widget* w : l->getItems()) t.push_back(w->getTag());
        return t;
    };
    EXPECT_EQ(tags(), (std::vector<int>{0, 9, 1, 2}));
    EXPECT_EQ(l->getIndex(extra), 1);
    EXPECT_FLOAT_EQ(boxOf(extra).maxY(), 250);

    l->removeItem(0);
    EXPECT_EQ(tags(), (std::vector<int>{9, 1, 2}));
    EXPECT_FLOAT_EQ(boxOf(extra).maxY(), 300);  // moved up into the gap
    l->removeItem(7);                           // out of range: nothing
    EXPECT_EQ(l->getItem(7), nullptr);
    EXPECT_EQ(l->getItem(-1), nullptr);
    l->insertCustomItem(ImageView::create("cell.png"), 99);  // past the end appends
    EXPECT_EQ(l->getItemCount(), 4u);

    // An item that removes itself is gone from the list too.
    l->getItem(1)->removeFromParent();
    EXPECT_EQ(tags(), (std::vector<int>{9, 2, -1}));
    l->removeLastItem();
    EXPECT_EQ(tags(), (std::vector<int>{9, 2}));
    l->removeAllItems();
    EXPECT_EQ(l->getItemCount(), 0u);
    EXPECT_EQ(l->getIndex(extra), -1);
}

TEST_F(ListTest, ItemsMoveWhenAnItemChangesSize) {
    ListView* l = list();
    fill(l, 2);
    l->getItem(0)->setContentSize(Size(80, 100));
    frames(1);
    EXPECT_FLOAT_EQ(boxOf(l->getItem(1)).maxY(), 200);
}

TEST_F(ListTest, DragScrollsAndStopsAtTheEndWithoutBounce) {
    ListView* l = list();
    l->setInertiaScrollEnabled(false);
    fill(l, 10);  // 500 high in a 300 high list: 200 to scroll
    float top = l->getInnerContainerPosition().y;
    driver_.drag({200, 200}, {200, 300}, 0.5);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, top + 100);
    driver_.drag({200, 200}, {200, 600}, 0.5);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, 0);  // bottom reached, no further
    driver_.drag({200, 350}, {200, 310}, 0.5);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, -40);
    driver_.drag({200, 350}, {200, 100}, 0.5);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, top);  // and not past the top
}

TEST_F(ListTest, BouncePullsPastTheEndAndSpringsBack) {
    ListView* l = list();
    l->setBounceEnabled(true);
    l->setInertiaScrollEnabled(false);
    fill(l, 10);
    float top = l->getInnerContainerPosition().y;
    Input::touchBegan(0, {200, 300});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::touchMoved(0, {200, 300 - 10.0f * float(i)});
        frames(1);
    }
    float pulled = l->getInnerContainerPosition().y;
    EXPECT_LT(pulled, top - 20);  // past the top, resisting
    EXPECT_GT(pulled, top - 100);
    Input::touchEnded(0, {200, 200});
    frames(60);
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, top);
    EXPECT_FALSE(l->isScrolling());
}

TEST_F(ListTest, FlickCarriesOnWithInertia) {
    for (bool inertia : {true, false}) {
        ListView* l = list();
        l->setInertiaScrollEnabled(inertia);
        fill(l, 40);
        float start = l->getInnerContainerPosition().y;
        driver_.drag({200, 150}, {200, 250}, 0.1);  // fast, 1000 units/s
        float released = l->getInnerContainerPosition().y;
        EXPECT_NEAR(released, start + 100, inertia ? 30 : 0.01f);  // one frame ran after the lift
        frames(120);
        if (inertia)
            EXPECT_GT(l->getInnerContainerPosition().y, released + 100);
        else
            EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, released);
        l->removeFromParent();
    }
}

TEST_F(ListTest, DragThatScrollsCancelsTheButtonUnderTheFinger) {
    ListView* l = list();
    for (int i = 0; i < 10; ++i) l->pushBackCustomItem(Button::create("btn.png"));
    Widget* b = l->getItem(3);
    EventLog log;
    log.attach(b);
    Vec2 on = b->getWorldBoundingBox().origin + Vec2(50, 20);

    driver_.drag(on, on + Vec2(0, 60), 0.3);
    EXPECT_EQ(log.str(false), "began canceled");
    EXPECT_FALSE(b->isHighlighted());

    // A finger that trembles less than the threshold still presses.
    frames(120);
    log.events.clear();
    on = b->getWorldBoundingBox().origin + Vec2(50, 20);
    float y = l->getInnerContainerPosition().y;
    driver_.drag(on, on + Vec2(3, 4), 0.1);
    EXPECT_EQ(log.str(false), "began ended");
    EXPECT_FLOAT_EQ(l->getInnerContainerPosition().y, y);

    // Sideways on a vertical list is no scroll either.
    log.events.clear();
    driver_.drag(on, on + Vec2(30, 0), 0.1);
    EXPECT_EQ(log.str(false), "began ended");
}

TEST_F(ListTest, ItemsScrolledOutOfViewCannotBeTapped) {
    ListView* l = list();
    l->setPosition(Vec2(100, 400));  // y 400..700
    fill(l, 10);
    Button* hidden = Button::create("btn.png");
    l->insertCustomItem(hidden, 9);  // far below the visible part
    EventLog log;
    log.attach(hidden);
    Vec2 at = hidden->getWorldBoundingBox().origin + Vec2(10, 10);
    ASSERT_LT(at.y, 400);  // below the list's bottom edge, still on screen
    ASSERT_GT(at.y, 0);
    driver_.tap(at);
    EXPECT_EQ(log.str(), "");
}

TEST_F(ListTest, AddedWidgetsBecomeItemsAndReachTheirNewPlace) {
    ListView* l = list(ListView::Direction::HORIZONTAL);
    l->addChild(ImageView::create("cell.png"));
    l->addChild(ImageView::create("cell.png"));
    ASSERT_EQ(l->getItemCount(), 2u);
    EXPECT_FLOAT_EQ(boxOf(l->getItem(1)).minX(), 80);
    l->removeChild(l->getItem(0));
    EXPECT_EQ(l->getItemCount(), 1u);
    EXPECT_FLOAT_EQ(boxOf(l->getItem(0)).minX(), 0);
}
