#pragma once
// Pages side by side, one page-width apart, showing one at a time. A drag
// moves them; when the finger lifts, handleReleaseLogic() decides where to
// settle (by default: past half a page width turns to the neighbour page,
// otherwise back). After every settle - a turn, a snap back, a programmatic
// scroll - the page-turn event fires, also when the page stayed the same.
#include <sys/types.h>

#include <functional>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/ui/ScrollAxis.h"
#include "engine/ui/ScrollableView.h"

namespace engine::ui {

enum class PageViewEventType { TURNING };

class PageView : public ScrollableView {
public:
    using EventCallback = std::function<void(Ref*, PageViewEventType)>;

    static PageView* create();
    bool init() override;

    // A page without a size gets the page view's size (and follows it).
    void addPage(Widget* page);
    void insertPage(Widget* page, ssize_t index);
    void removePage(Widget* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    std::vector<Widget*> getPages() const;
    Widget* getPage(ssize_t index) const;
    size_t getPageCount() const;

    // 0 with no pages.
    ssize_t getCurrentPageIndex() const { return current_; }
    // Jumps without animation and without an event.
    void setCurrentPageIndex(ssize_t index);
    // Makes `index` (clamped) current and slides to it; the event follows
    // when it arrives.
    void scrollToPage(ssize_t index);
    void scrollToPage(ssize_t index, float seconds);
    // Slides every page by `delta` along x (for a bounce back), keeping the
    // current page; the event follows when the motion ends.
    void scrollPages(float delta);
    // Left edge of the current page relative to the page view: 0 at rest,
    // negative while dragged towards the next page.
    float getCurrentPageOffset() const;
    bool isSettling() const { return settling_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Called when the finger lifts after a drag, with the lift point (world).
    virtual void handleReleaseLogic(const Vec2& touchPoint);

protected:
    PageView();
    ~PageView() override;
    void onSizeChanged() override;
    bool isHorizontal() const override { return true; }
    void onPress() override;
    void onDrag(float delta) override;
    void onRelease(const Vec2& point) override;
    void onPressEnded() override;
    void onStep(float dt) override;

    // Seconds a settle over `distance` takes: short hops are quicker.
    float settleSeconds(float distance) const;

private:
    struct Page {
        RefPtr<Widget> widget;
        bool autoSize;
    };
    void prunePages();
    void relayout();
    void placePages();

    std::vector<Page> pages_;
    ssize_t current_ = 0;
    ScrollAxis axis_;
    bool settling_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
