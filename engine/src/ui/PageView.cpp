/*
 * Shows full-width pages side by side and lets a drag settle on one of them. The axis position is
 * 0 for the first page and falls by one view width per page; placePages() turns it into a position
 * for each page, with no inner container between. A release picks the target page, the axis eases
 * there, and onStep() reports the arrival through the event callback. current_ names the target
 * from the moment a slide starts, not from its end.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::ui {

namespace {
constexpr float kFullSettleSeconds = 0.3f;
constexpr float kShortestSettleSeconds = 0.08f;
}  // namespace

PageView::PageView() = default;
PageView::~PageView() = default;

PageView* PageView::create() {
    auto* w = new PageView();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

bool PageView::init() {
    if (!ScrollableView::init()) return false;
    axis_.setBounce(true);
    // No gliding: the release logic chooses where the pages stop.
    axis_.setInertia(false);
    relayout();
    return true;
}

void PageView::addPage(Widget* page) { insertPage(page, ssize_t(pages_.size())); }

void PageView::insertPage(Widget* page, ssize_t index) {
    if (!page) return;
    if (page->getParent()) {
        Log::error("PageView: the page already has a parent");
        return;
    }
    prunePages();
    index = std::clamp<ssize_t>(index, 0, ssize_t(pages_.size()));
    const Size& s = page->getContentSize();
    // A page that comes without any size takes the view's size and follows it in onSizeChanged().
    bool autoSize = s.width <= 0 && s.height <= 0;
    if (autoSize) page->setContentSize(getContentSize());
    pages_.insert(pages_.begin() + index, Page{page, autoSize});
    addChild(page, page->getLocalZOrder());
    // A page inserted before the current one keeps the shown page shown.
    if (pages_.size() > 1 && index <= current_) ++current_;
    relayout();
}

void PageView::removePage(Widget* page) {
    prunePages();
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].widget.get() == page) return removePageAtIndex(ssize_t(i));
}

void PageView::removePageAtIndex(ssize_t index) {
    prunePages();
    if (index < 0 || size_t(index) >= pages_.size()) return;
    // Keeps the widget alive after its entry is erased, until removeChild() is done.
    RefPtr<Widget> page = pages_[size_t(index)].widget;
    pages_.erase(pages_.begin() + index);
    removeChild(page, true);
    // With page 2 showing, removing page 0 makes it page 1, still in view. Removing the current
    // page lets its successor take over the index, and relayout() clamps it if there was none.
    if (index < current_) --current_;
    relayout();
}

void PageView::removeAllPages() {
    auto old = std::move(pages_);
    pages_.clear();
    // A page that has moved to another parent in the meantime is left alone there.
    for (auto& p : old)
        if (p.widget->getParent() == this) removeChild(p.widget, true);
    current_ = 0;
    settling_ = false;
    relayout();
}

// Pages removed behind the view's back (page->removeFromParent()) are forgotten.
void PageView::prunePages() {
    size_t before = pages_.size();
    std::erase_if(pages_, [this](const Page& p) { return p.widget->getParent() != this; });
    if (pages_.size() != before) relayout();
}

// Skips pages that have left instead of pruning them, since a const call must not change the
// layout.
std::vector<Widget*> PageView::getPages() const {
    std::vector<Widget*> out;
    for (auto& p : pages_)
        if (p.widget->getParent() == this) out.push_back(p.widget.get());
    return out;
}

size_t PageView::getPageCount() const { return getPages().size(); }

Widget* PageView::getPage(ssize_t index) const {
    auto pages = getPages();
    return index >= 0 && size_t(index) < pages.size() ? pages[size_t(index)] : nullptr;
}

void PageView::onSizeChanged() {
    Layout::onSizeChanged();
    for (auto& p : pages_)
        if (p.autoSize) p.widget->setContentSize(getContentSize());
    relayout();
}

void PageView::relayout() {
    const float w = getContentSize().width;
    const size_t n = pages_.size();
    current_ = n == 0 ? 0 : std::clamp<ssize_t>(current_, 0, ssize_t(n) - 1);
    const bool wasMoving = axis_.moving() || axis_.dragging();
    // Three pages in a view 100 wide give a range of -200 to 0, with page 2 resting at -200.
    axis_.setRange(n == 0 ? 0 : -float(n - 1) * w, 0, w);
    // During a drag or slide only the range changes; the jump would cut the movement short.
    if (!wasMoving) axis_.jumpTo(-float(current_) * w);
    placePages();
}

void PageView::placePages() {
    const float w = getContentSize().width;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* p = pages_[i].widget.get();
        const Size& s = p->getContentSize();
        Vec2 a = p->getAnchorPoint();
        // The anchor term puts the page's left edge at its slot whatever its anchor. At axis
        // position -200 with a width of 100, page 2 starts at 0 and page 1 at -100.
        p->setPosition(Vec2(axis_.position() + float(i) * w + a.x * s.width * std::fabs(p->getScaleX()),
                            a.y * s.height * std::fabs(p->getScaleY())));
    }
}

// Zero when the current page is at rest, negative when the next page is being pulled in. With a
// width of 100 and page 1 current, a position of -130 gives -30.
float PageView::getCurrentPageOffset() const { return axis_.position() + float(current_) * getContentSize().width; }

void PageView::setCurrentPageIndex(ssize_t index) {
    prunePages();
    if (pages_.empty()) return;
    current_ = std::clamp<ssize_t>(index, 0, ssize_t(pages_.size()) - 1);
    // A jump is not a slide, so no TURNING event follows.
    settling_ = false;
    axis_.jumpTo(-float(current_) * getContentSize().width);
    placePages();
}

// Time in proportion to the distance, within both limits. In a view 400 wide, 200 takes 0.15 s, 40
// is raised from 0.03 to 0.08 s, and 800 is held at 0.3 s. Under half a unit it is 0, and the axis
// arrives on its next step.
float PageView::settleSeconds(float distance) const {
    float w = std::max(getContentSize().width, 1.0f);
    float d = std::fabs(distance);
    if (d < 0.5f) return 0;
    return std::clamp(kFullSettleSeconds * d / w, kShortestSettleSeconds, kFullSettleSeconds);
}

void PageView::scrollToPage(ssize_t index) {
    // Checked before the clamp, whose upper bound would otherwise be -1, below its lower bound.
    if (pages_.empty()) return;
    float target = -float(std::clamp<ssize_t>(index, 0, ssize_t(pages_.size()) - 1)) * getContentSize().width;
    scrollToPage(index, settleSeconds(target - axis_.position()));
}

void PageView::scrollToPage(ssize_t index, float seconds) {
    prunePages();
    if (pages_.empty()) return;
    current_ = std::clamp<ssize_t>(index, 0, ssize_t(pages_.size()) - 1);
    axis_.scrollTo(-float(current_) * getContentSize().width, seconds);
    settling_ = true;
}

// Slides by a distance and leaves current_ as it is; the release logic uses it to bring the first
// or last page back.
void PageView::scrollPages(float delta) {
    if (pages_.empty()) return;
    axis_.scrollTo(axis_.position() + delta, settleSeconds(delta));
    settling_ = true;
}

void PageView::handleReleaseLogic(const Vec2&) {
    if (pages_.empty()) return;
    const ssize_t n = ssize_t(pages_.size());
    const float x = getCurrentPageOffset();
    // Half a page decides. In a view 400 wide with page 1 current, a position of -650 gives x =
    // -250, past -200, so page 2 is next; at -550 x is -150 and page 1 comes back.
    const float threshold = getContentSize().width / 2;
    if (x <= -threshold) {
        if (current_ >= n - 1)
            scrollPages(-x);
        else
            scrollToPage(current_ + 1);
    } else if (x >= threshold) {
        if (current_ <= 0)
            scrollPages(-x);
        else
            scrollToPage(current_ - 1);
    } else {
        scrollToPage(current_);
    }
}

void PageView::onPress() {
    // A finger that catches the pages mid-slide holds them; the release decides anew.
    if (axis_.moving()) settling_ = false;
    axis_.press(clock());
}

void PageView::onDrag(float delta) {
    axis_.dragBy(delta, clock());
    placePages();
}

void PageView::onRelease(const Vec2& point) {
    axis_.hold();  // the release step alone decides where the pages go
    RefPtr<Widget> keep(this);
    prunePages();
    handleReleaseLogic(point);
    placePages();
}

void PageView::onPressEnded() {
    // A tap that stopped a slide: finish it where it was going.
    axis_.release(clock());
    // current_ already names the page the slide was heading for, so scrolling to it resumes the
    // slide that onPress() interrupted.
    if (!settling_ && getCurrentPageOffset() != 0) scrollToPage(current_);
}

void PageView::onStep(float dt) {
    bool arrived = axis_.step(dt);
    if (arrived || axis_.moving()) placePages();
    if (arrived && settling_) {
        // Cleared before the callback, so that a scroll the callback starts can set it again and
        // be reported in turn.
        settling_ = false;
        RefPtr<Widget> keep(this);
        if (eventCallback_) {
            EventCallback cb = eventCallback_;
            cb(this, PageViewEventType::TURNING);
        }
    }
}

}  // namespace engine::ui
