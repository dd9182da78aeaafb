/*
 * Builds two kinds of message box from a picture or layout, a text and an optional barrier drawn
 * beneath. A timed notice runs hold, fade and a finishing call as one action sequence on the box
 * itself, so it lasts as long as its box stays on stage. A confirm box has no timer: it waits for
 * a tap on OK or Cancel, and the caller's handler takes it down through removeConfirmBox, which
 * finds the pair by tag.
 */
#include "View/Notice.h"

#include <vector>

#include "Layouts/BarrierLayout.h"
#include "Layouts/SellAllConfirmLayout.h"
#include "UtilTools/MusicManager.h"
#include "View/GameManager.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kBarrierLayout = layout::barrier::kFile;
const char* const kConfirmLayout = layout::sell_all_confirm::kFile;
constexpr int kConfirmPanelTag = layout::sell_all_confirm::tag::panel;
constexpr int kConfirmOkTag = layout::sell_all_confirm::tag::ok;
constexpr int kConfirmCancelTag = layout::sell_all_confirm::tag::cancel;

ui::Widget* loadBarrier() {
    ui::Widget* barrier = ui::LayoutReader::load(kBarrierLayout);
    if (barrier) barrier->setAnchorPoint(Vec2(0.5f, 0.5f));
    return barrier;
}

Vec2 windowCentre() {
    Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}

// The panel of the standard confirm box (the warehouse's sell-all question), alone.
ui::Widget* confirmPanel() {
    ui::Widget* layout = ui::LayoutReader::load(kConfirmLayout);
    // A layout that fails to load and one that lacks the panel both give null here, and
    // showConfirmBox hands that null on to its caller.
    ui::Widget* panel = layout ? ui::findWidgetByTag(layout, kConfirmPanelTag) : nullptr;
    if (!panel) return nullptr;
    RefPtr<ui::Widget> keep(panel);
    panel->removeFromParent();
    return panel;
}

// The two buttons get their behaviour here. Press, move and cancel events are ignored, and the
// click sounds before the handler runs. An empty handler is allowed: the button then clicks and
// does nothing more.
void onTap(ui::Widget* button, std::function<void()> handler) {
    if (!button) return;
    button->addTouchEventListener([handler = std::move(handler)](Ref*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::ENDED) return;
        MusicManager::playEffect(MusicManager::kClick);
        if (handler) handler();
    });
}
}  // namespace

void fitTextInBox(ui::Text* label, const Size& box) {
    constexpr float kMargin = 28;  // clear of the box's rounded border
    constexpr float kSmallestFont = 18;
    // The margin counts on both sides: a box 400 wide and 120 high leaves 344 for the text, and
    // the wrapped text may be 92 high.
    const float width = box.width - 2 * kMargin;
    if (!label || width <= 0 || label->getContentSize().width <= width) return;
    label->setTextAreaSize(Size(width, 0));
    label->setTextHorizontalAlignment(TextHAlignment::Center);
    // The size is tested before each step of 2, so a 30 point text stops at 18 and an odd start
    // such as 19 can end at 17. Text still too tall at that point is left as it is.
    while (label->getContentSize().height > box.height - kMargin && label->getFontSize() > kSmallestFont)
        label->setFontSize(label->getFontSize() - 2);
}

Node* showTimedNotice(const std::string& text, const TimedNoticeParams& params) {
    Node* parent = params.parent ? params.parent : CGameManager::getInstance()->getUILayer();
    // With a scene pushed over the main scene (the shop, the warehouse) the UI
    // layer is off stage, and a notice there would never be seen.
    if (!parent || (!params.parent && !parent->isRunning())) parent = Director::getInstance()->getRunningScene();
    // Reached with null when no scene is running either; callers must expect a null box.
    if (!parent) return nullptr;
    Vec2 centre = params.hasPosition ? params.position : windowCentre();

    ui::Widget* barrier = nullptr;
    if (params.withBarrier) {
        barrier = loadBarrier();
        if (barrier) {
            barrier->setPosition(centre);
            parent->addChild(barrier, params.barrierZ);
        }
    }

    ui::ImageView* box = ui::ImageView::create("messagebox_bg.png");
    ui::Text* label = ui::Text::create(text, "", params.fontSize);
    label->setTextColor(params.color);
    Size boxSize = box->getContentSize();
    fitTextInBox(label, boxSize);
    label->setPosition(Vec2(boxSize.width / 2, boxSize.height / 2));
    box->addChild(label, 1, 1);
    box->setPosition(centre);
    if (params.boxTag != -1) box->setTag(params.boxTag);
    parent->addChild(box, params.boxZ);

    // The box keeps the barrier alive until it has removed it.
    RefPtr<Node> barrierRef(barrier);
    // A given onComplete replaces the whole default removal, so the box and the barrier stay on
    // stage unless it removes them.
    auto finish = [box, barrierRef, onComplete = params.onComplete]() {
        if (onComplete) {
            onComplete(box, barrierRef.get());
            return;
        }
        // The box is running the action that calls this, so a reference holds it through its own
        // removal.
        RefPtr<Node> keep(box);
        box->removeFromParentAndCleanup(true);
        if (barrierRef && barrierRef->getParent()) barrierRef->removeFromParentAndCleanup(true);
    };
    // Steps of zero length are left out. With hold 1.5 and fade 0.5 the finish comes after 2
    // seconds; with both at 0 the sequence is the finishing call alone. The fade runs on the box,
    // while the barrier stays until the finish.
    std::vector<FiniteTimeAction*> steps;
    if (params.hold > 0) steps.push_back(DelayTime::create(params.hold));
    if (params.fade > 0) steps.push_back(FadeOut::create(params.fade));
    steps.push_back(CallFunc::create(finish));
    box->runAction(Sequence::create(steps));
    return box;
}

Node* showConfirmBox(Node* owner, const std::string& text, std::function<void()> onOk, std::function<void()> onCancel,
                     const ConfirmBoxParams& params) {
    if (!owner) return nullptr;
    if (ui::Widget* barrier = loadBarrier()) {
        barrier->setPosition(params.boxPosition);
        owner->addChild(barrier, 1, params.barrierTag);
    }

    // Every question asked before an action looks the same: the paper panel with
    // its ribbon, the question centred above OK and Cancel.
    ui::Widget* box = confirmPanel();
    if (!box) return nullptr;
    box->setPosition(params.boxPosition);
    if (auto* question = dynamic_cast<ui::Text*>(ui::findWidgetByName(box, layout::sell_all_confirm::name::question)))
        question->setString(text);
    // Neither button removes the box by itself; that is left to the handlers passed in.
    onTap(ui::findWidgetByTag(box, kConfirmOkTag), std::move(onOk));
    onTap(ui::findWidgetByTag(box, kConfirmCancelTag), std::move(onCancel));
    owner->addChild(box, 2, params.boxTag);
    return box;
}

// Pass the same tags that showConfirmBox was given, since they are what identifies the two nodes.
// Other children of the owner must not use them.
void removeConfirmBox(Node* owner, const ConfirmBoxParams& params) {
    if (!owner) return;
    owner->removeChildByTag(params.barrierTag, true);
    owner->removeChildByTag(params.boxTag, true);
}
