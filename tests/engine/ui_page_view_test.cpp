// Page views: pages side by side, drags that turn or snap back, the page-turn
// event after every settle, and a release step a subclass replaces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;
using ui_test::EventLog;

namespace {

// The game's kind of page view: a drag past width / percent turns the page.
class PercentPageView : public PageView {
public:
    // The percent is set before init runs. On success the view is handed to the autorelease pool,
    // so callers do not delete it; if init fails it is deleted here and null is returned.
    static PercentPageView* create(double percent) {
        auto* p = new PercentPageView();
        p->percent_ = percent;
        if (p->init()) return autoreleased(p);
        delete p;
        return nullptr;
    }
    // Ignores the release point and decides from how far the current page has moved. Every branch
    // starts a scroll, even when the page stays, because the page-turn event follows from the
    // settle.
    void handleReleaseLogic(const Vec2&) override {
        // Without pages, getPage(i) below would have nothing to return.
        if (getPageCount() == 0) return;
        const ssize_t i = getCurrentPageIndex(), n = ssize_t(getPageCount());
        // Zero when the page is at rest, negative when dragged left towards the next page,
        // positive when dragged right.
        const float x = getPage(i)->getPositionX();
        // The distance that turns a page. A larger percent means a shorter drag: 1226 / 8 =
        // 153.25, against 613 for 2.
        const float b = static_cast<float>(getContentSize().width / percent_);
        // On the last page there is nothing to turn to, so scrollPages(-x) undoes the drag: at x =
        // -400 the pages move by +400 and are back at 0. The first page does the same in the other
        // direction.
        if (x <= -b)
            i >= n - 1 ? scrollPages(-x) : scrollToPage(i + 1);
        else if (x >= b)
            i <= 0 ? scrollPages(-x) : scrollToPage(i - 1);
        else
            scrollToPage(i);
    }

private:
    double percent_ = 2.0;
};

class PageTest : public ui_test::UiTest {
protected:
    // Takes any kind of page view and returns it under its own type, so both PageView and its
    // subclass can use it. It adds the view, fills it with pages tagged from 100 upwards and
    // starts recording events.
    template <class V = PageView>
    V* pages(V* view, int count, Size size = Size(1226, 380)) {
        add(view);
        view->setContentSize(size);
        view->setPosition(Vec2(27, 30));
        for (int i = 0; i < count; ++i) {
            Layout* page = Layout::create();
            page->setTag(100 + i);
            view->addPage(page);
        }
        // Notes the index the view reports at the moment of the event. The listener holds plain
        // pointers to the fixture and the view, so it must not fire after either is gone.
        view->addEventListener([this, view](Ref* sender, PageViewEventType) {
            EXPECT_EQ(sender, view);
            turns.push_back(int(view->getCurrentPageIndex()));
        });
        return view;
    }
    // A horizontal drag of `dx` from the middle of the view, over 0.3 s, then time to settle.
    void swipe(PageView* v, float dx) {
        // Measured from the view's box in world coordinates, because the driver's touches are in
        // world coordinates too.
        Vec2 mid = v->getWorldBoundingBox().origin + Vec2(600, 190);
        driver_.drag(mid, mid + Vec2(dx, 0), 0.3);
        frames(40);
    }
    // One entry per page-turn event, in order. It is not cleared between steps, so tests compare
    // the whole history.
    std::vector<int> turns;
};

}  // namespace

TEST_F(PageTest, PagesTakeTheViewSizeAndLieSideBySide) {
    PageView* v = pages(PageView::create(), 3);
    ASSERT_EQ(v->getPageCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v->getPage(i)->getContentSize(), Size(1226, 380));
        EXPECT_FLOAT_EQ(v->getPage(i)->getPositionX(), 1226.0f * float(i));
    }
    EXPECT_EQ(v->getCurrentPageIndex(), 0);
    // Resizing the view lays out the existing pages again: page 2 moves to 2 x 600 = 1200.
    v->setContentSize(Size(600, 300));
    EXPECT_EQ(v->getPage(2)->getContentSize(), Size(600, 300));
    EXPECT_FLOAT_EQ(v->getPage(2)->getPositionX(), 1200);
}

TEST_F(PageTest, ScrollToPageSlidesThereAndThenReportsOnce) {
    PageView* v = pages(PageView::create(), 4);
    v->scrollToPage(2);
    // The index changes as soon as the slide starts, while the event waits until it ends.
    EXPECT_EQ(v->getCurrentPageIndex(), 2);
    EXPECT_TRUE(turns.empty());  // not before it arrives
    frames(40);
    EXPECT_EQ(turns, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(v->getPage(2)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(v->getCurrentPageOffset(), 0);

    v->scrollToPage(2);  // already there: still a settle, still reported
    frames(5);
    EXPECT_EQ(turns, (std::vector<int>{2, 2}));
    v->scrollToPage(99);  // clamped
    frames(40);
    EXPECT_EQ(v->getCurrentPageIndex(), 3);
    v->setCurrentPageIndex(0);  // a jump: no event
    frames(5);
    // The new 3 comes from the clamped scroll to 99; the jump back to page 0 added nothing.
    EXPECT_EQ(turns, (std::vector<int>{2, 2, 3}));
    EXPECT_FLOAT_EQ(v->getPage(0)->getPositionX(), 0);
}

// Half of 1226 is 613, so 500 snaps back while 650 and more turns. The steps are one sequence:
// each swipe starts on the page where the previous one settled.
TEST_F(PageTest, DefaultReleaseTurnsPastHalfAPageAndReportsEverySettle) {
    PageView* v = pages(PageView::create(), 3);
    const struct {
        const char* what;
        float dx;
        int page;
    } steps[] = {
        {"short drag snaps back", -500, 0},
        {"past half turns to the next", -700, 1},
        {"back past half", 650, 0},
        {"first page pulled right bounces", 900, 0},
        {"two turns", -700, 1},
        {"", -700, 2},
        {"last page pulled left bounces", -900, 2},
    };
    // Grows by one per swipe, so comparing it with turns also catches a missing or a doubled
    // event, bounces included.
    std::vector<int> expected;
    for (const auto& s : steps) {
        swipe(v, s.dx);
        expected.push_back(s.page);
        EXPECT_EQ(v->getCurrentPageIndex(), s.page) << s.what;
        EXPECT_FLOAT_EQ(v->getCurrentPageOffset(), 0) << s.what;
        EXPECT_EQ(turns, expected) << s.what;
    }
    // The touch points of the last drag stay readable after the settle. This depends on the -900
    // step being last.
    EXPECT_FLOAT_EQ(v->getTouchBeganPosition().x - v->getTouchEndPosition().x, 900);
}

TEST_F(PageTest, SubclassDecidesTheThreshold) {
    // 1226 / 8 = 153.25: the drag that far turns, a shorter one does not;
    // past either end it bounces back.
    const struct {
        float dx;
        int page;
    } cases[] = {{-150, 0}, {-153.5f, 1}, {-400, 1}, {150, 1}, {153.5f, 0}, {400, 0}};
    // Each case starts on the page the one before it left. -150 stays on 0, -153.5 turns to 1, and
    // -400 bounces there as it is the last page; 150 stays, 153.5 turns back to 0 and 400 bounces.
    PercentPageView* v = pages(PercentPageView::create(8.0), 2);
    for (auto c : cases) {
        swipe(v, c.dx);
        EXPECT_EQ(v->getCurrentPageIndex(), c.page) << c.dx;
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 1, 1, 0, 0}));  // every release settled and reported
}

TEST_F(PageTest, DragOnAButtonTurnsThePageAndCancelsTheButton) {
    PageView* v = pages(PageView::create(), 2);
    Button* b = Button::create("btn.png");
    // The same point in the page where swipe() puts the finger down, so the drag begins on the
    // button.
    b->setPosition(Vec2(600, 190));
    v->getPage(0)->addChild(b);
    EventLog log;
    log.attach(b);
    swipe(v, -700);
    EXPECT_EQ(log.str(false), "began canceled");
    EXPECT_EQ(v->getCurrentPageIndex(), 1);

    // A tap on a button of the shown page is a tap.
    v->scrollToPage(0);
    // The page has to finish sliding back before the button's world position is read for the tap.
    frames(40);
    log.events.clear();
    driver_.tap(b->getWorldBoundingBox().origin + Vec2(50, 20));
    EXPECT_EQ(log.str(), "began ended");
}

TEST_F(PageTest, PagesChangingWhileSlidingStayConsistent) {
    PageView* v = pages(PageView::create(), 3);
    v->scrollToPage(2);
    // Far too few frames for the slide to finish, so the pages are removed while it is running.
    // The slide must then end without an event.
    frames(3);
    v->removeAllPages();  // mid-slide
    frames(40);
    EXPECT_EQ(v->getPageCount(), 0u);
    EXPECT_EQ(v->getCurrentPageIndex(), 0);
    EXPECT_TRUE(turns.empty());
    swipe(v, -700);  // a drag over no pages does nothing
    EXPECT_TRUE(turns.empty());

    Layout* first = Layout::create();
    v->addPage(first);
    v->addPage(Layout::create());
    v->scrollToPage(1);
    frames(40);
    // Page 1 was showing. With page 0 gone it becomes index 0 and must sit at the view's origin,
    // not one width to the right.
    v->removePageAtIndex(0);
    EXPECT_EQ(v->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(v->getPage(0)->getPositionX(), 0);
    // Detached through the widget itself, not through the view, and the view's count must still
    // follow.
    v->getPage(0)->removeFromParent();  // behind the view's back
    EXPECT_EQ(v->getPageCount(), 0u);
}

TEST_F(PageTest, PressCatchesASlideAndTheLiftSettlesIt) {
    PageView* v = pages(PageView::create(), 3);
    v->scrollToPage(1);
    frames(5);
    float caught = v->getPage(0)->getPositionX();
    // Confirms the slide was really caught between its two ends; otherwise the checks below would
    // prove nothing.
    ASSERT_LT(caught, 0);
    ASSERT_GT(caught, -1226);
    Vec2 mid = v->getWorldBoundingBox().origin + Vec2(600, 190);
    Input::touchBegan(0, mid);
    // Frames pass with the finger down and still, and the page must not move.
    frames(5);
    EXPECT_FLOAT_EQ(v->getPage(0)->getPositionX(), caught);
    Input::touchEnded(0, mid);
    frames(40);
    EXPECT_EQ(v->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(v->getCurrentPageOffset(), 0);
    // The interrupted slide reports nothing itself; the only event comes from the settle after the
    // lift.
    EXPECT_EQ(turns, (std::vector<int>{1}));
}

TEST_F(PageTest, ListInsideAPageScrollsOnlyAlongItsOwnAxis) {
    PageView* v = pages(PageView::create(), 2);
    ListView* list = ListView::create();
    list->setContentSize(Size(300, 300));
    list->setPosition(Vec2(450, 40));
    // Twenty cells of 50 make 1000 units in a 300 high list, which leaves 700 to scroll, well
    // beyond the 120 dragged below.
    for (int i = 0; i < 20; ++i) list->pushBackCustomItem(ImageView::create("cell.png"));
    v->getPage(0)->addChild(list);
    float top = list->getInnerContainerPosition().y;
    Vec2 onList = list->getWorldBoundingBox().origin + Vec2(150, 100);

    driver_.drag(onList, onList + Vec2(0, 120), 0.4);  // up the list
    frames(40);
    EXPECT_GT(list->getInnerContainerPosition().y, top + 100);
    EXPECT_EQ(v->getCurrentPageIndex(), 0);
    EXPECT_TRUE(turns.empty());

    // Taken after the vertical drag has settled. The position is relative to the list, so turning
    // the page does not change it, and any difference later would mean the list had scrolled.
    float scrolled = list->getInnerContainerPosition().y;
    driver_.drag(onList, onList + Vec2(-700, 0), 0.3);  // across: the pages turn
    frames(40);
    EXPECT_EQ(v->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, scrolled);
}
