/*
 * Decides, when a drag is released, whether to turn one page or settle back, using a threshold set
 * by the scroll percent.
 */
#include "View/PageViewSon.h"

#include "View/SceneFactory.h"

CPageViewSon* CPageViewSon::create() { return initOrDelete(new CPageViewSon()); }

bool CPageViewSon::init() {
    if (!PageView::init()) return false;
    setTouchEnabled(true);
    setClippingEnabled(true);
    return true;
}

void CPageViewSon::handleReleaseLogic(const engine::Vec2&) {
    const ssize_t count = static_cast<ssize_t>(getPageCount());
    if (count == 0) return;
    const ssize_t index = getCurrentPageIndex();
    const float x = getCurrentPageOffset();
    // A zero or negative percent would make the threshold meaningless; fall back to half a page.
    const double percent = m_scrollPercent > 0 ? m_scrollPercent : 2.0;
    // A width of 600 with percent 4 gives 150: an offset of -150 already turns forward, -149
    // returns to the current page.
    const float threshold = static_cast<float>(getContentSize().width / percent);
    if (x <= -threshold) {
        // The last page has no successor, so the drag is undone by scrolling back the same
        // distance.
        if (index >= count - 1)
            scrollPages(-x);
        else
            scrollToPage(index + 1);
    } else if (x >= threshold) {
        if (index <= 0)
            scrollPages(-x);
        else
            scrollToPage(index - 1);
    } else {
        scrollToPage(index);
    }
}
