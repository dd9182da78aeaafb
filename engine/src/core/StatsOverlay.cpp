/*
 * Builds a text label on a box and, on each show, fills it from the frame statistics, fits the box
 * to the text and places itself in the top-left corner of the design resolution.
 */
#include "core/StatsOverlay.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"

namespace engine {

namespace {
constexpr float kMargin = 8, kPadding = 8;
}

StatsOverlay* StatsOverlay::create() {
    auto* o = new StatsOverlay();
    if (!o->init()) {
        delete o;
        return nullptr;
    }
    return autoreleased(o);
}

// The box is added before the text, so with equal z it is drawn beneath. Its size of 10 by 10
// lasts until the first show.
bool StatsOverlay::init() {
    if (!Node::init()) return false;
    box_ = LayerColor::create({0, 0, 0, 170}, 10, 10);
    text_ = Label::create("", "", 18);
    if (!box_ || !text_) return false;
    text_->setAnchorPoint({0, 0});
    text_->setPosition(kPadding, kPadding);
    text_->setColor({255, 255, 255});
    addChild(box_);
    addChild(text_);
    return true;
}

void StatsOverlay::show(const FrameStats& stats) {
    const FrameStats::Summary s = stats.recent();
    char line[160];
    std::snprintf(line, sizeof line, "帧耗时 p50 %.2f ms · p99 %.2f ms · 最长 %.2f ms\n绘制调用 %d（最多 %d）", s.p50Ms,
                  s.p99Ms, s.maxMs, stats.lastDrawCalls(), s.drawCallsMax);
    text_->setString(line);
    // Measured after setString, since the box follows the new text: text of 300 by 40 gives a box
    // of 316 by 56, placed at y = 720 - 8 - 56 = 656 on a screen 720 high.
    const Size t = text_->getContentSize();
    const Size box{t.width + 2 * kPadding, t.height + 2 * kPadding};
    box_->setContentSize(box);
    setContentSize(box);
    setPosition(kMargin, Director::getInstance()->getDesignResolutionSize().height - kMargin - box.height);
}

}  // namespace engine
