/*
 * Helpers that load a layout centred on its owner, attach touch handlers by tag, switch a widget
 * on or off, and raise a two-second notice.
 */
#include "View/RewardWindow.h"

#include "View/Notice.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace rewardwindow {

ui::Widget* loadCentred(Node* owner, const char* layout) {
    ui::Widget* root = ui::LayoutReader::load(layout);
    if (!root) return nullptr;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    owner->addChild(root);
    return root;
}

// A null parent or an absent tag is passed over in silence, so the widget simply never answers.
void bind(ui::Widget* in, int tag, Handler handler) {
    if (!in) return;
    if (ui::Widget* w = ui::findWidgetByTag(in, tag)) w->addTouchEventListener(std::move(handler));
}

void setUsable(ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setBright(on);
    widget->setTouchEnabled(on);
}

void notice(Node* owner, const std::string& text, bool barrier, int boxZ,
            std::function<void(Node*, Node*)> onComplete) {
    TimedNoticeParams params;
    params.parent = owner;
    params.withBarrier = barrier;
    // Fixed, so a caller asking for the barrier needs a boxZ above 1 to keep the text in front.
    params.barrierZ = 1;
    params.boxZ = boxZ;
    params.hasPosition = true;
    params.position = Vec2(0, 0);
    params.hold = 2.0f;
    params.onComplete = std::move(onComplete);
    showTimedNotice(text, params);
}

}  // namespace rewardwindow
