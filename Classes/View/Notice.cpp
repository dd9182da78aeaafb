#include "View/Notice.h"

#include <vector>

#include "Layouts/BarrierLayout.h"
#include "View/GameManager.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RefPtr.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kBarrierLayout = layout::barrier::kFile;

ui::Widget* loadBarrier() {
    ui::Widget* barrier = ui::LayoutReader::load(kBarrierLayout);
    if (barrier) barrier->setAnchorPoint(Vec2(0.5f, 0.5f));
    return barrier;
}

Vec2 windowCentre() {
    Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}

MenuItemSprite* animatedItem(const std::string& normal, const std::string& selected, const std::string& loopPrefix,
                             int loopFrames, float delay, std::function<void()> handler) {
    Sprite* normalSprite = Sprite::createWithSpriteFrameName(normal);
    Sprite* selectedSprite = Sprite::createWithSpriteFrameName(selected);
    auto* item = MenuItemSprite::create(normalSprite, selectedSprite, [handler](Ref*) {
        if (handler) handler();
    });
    if (!item) return nullptr;
    if (Sprite* loop = Sprite::createWithSpriteFrameName(loopPrefix + "1.png")) {
        loop->setAnchorPoint(Vec2(0, 0));
        loop->setPosition(Vec2(20, 20));
        auto frames = SpriteFrameCache::getInstance()->getFrameSeries(loopPrefix, loopFrames);
        if (!frames.empty()) loop->runAction(RepeatForever::create(Animate::create(Animation::create(frames, delay))));
        item->addChild(loop);
    }
    return item;
}
}  // namespace

void fitTextInBox(ui::Text* label, const Size& box) {
    constexpr float kMargin = 28;  // clear of the box's rounded border
    constexpr float kSmallestFont = 18;
    const float width = box.width - 2 * kMargin;
    if (!label || width <= 0 || label->getContentSize().width <= width) return;
    label->setTextAreaSize(Size(width, 0));
    label->setTextHorizontalAlignment(TextHAlignment::Center);
    while (label->getContentSize().height > box.height - kMargin && label->getFontSize() > kSmallestFont)
        label->setFontSize(label->getFontSize() - 2);
}

Node* showTimedNotice(const std::string& text, const TimedNoticeParams& params) {
    Node* parent = params.parent ? params.parent : CGameManager::getInstance()->getUILayer();
    // With a scene pushed over the main scene (the shop, the warehouse) the UI
    // layer is off stage, and a notice there would never be seen.
    if (!parent || (!params.parent && !parent->isRunning())) parent = Director::getInstance()->getRunningScene();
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
    auto finish = [box, barrierRef, onComplete = params.onComplete]() {
        if (onComplete) {
            onComplete(box, barrierRef.get());
            return;
        }
        RefPtr<Node> keep(box);
        box->removeFromParentAndCleanup(true);
        if (barrierRef && barrierRef->getParent()) barrierRef->removeFromParentAndCleanup(true);
    };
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

    Sprite* box = Sprite::createWithSpriteFrameName("iv_actMessageBoxBg.png");
    if (!box) box = Sprite::create();
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    box->setPosition(params.boxPosition);
    Size size = box->getContentSize();

    Label* label = Label::createWithSystemFont(text, "", 30);
    label->setColor(Color3B{107, 43, 31});
    if (params.longText) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(50, 130));
    } else {
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(size.width / 2, 2 * size.height / 3));
    }
    box->addChild(label);

    auto* ok = animatedItem("btn_actOKNormal.png", "btn_actOKSelected.png", "btn_actOK", 6, 0.2f, onOk);
    auto* cancel = animatedItem("btn_actCancelNormal.png", "btn_actCancelSelected.png", "btn_actCancel", 10, 0.1f,
                                onCancel);
    std::vector<MenuItemSprite*> items;
    if (ok) {
        ok->setAnchorPoint(Vec2(0.5f, 0.5f));
        ok->setPosition(Vec2(size.width / 2 + 40, 50));
        items.push_back(ok);
    }
    if (cancel) {
        cancel->setAnchorPoint(Vec2(0.5f, 0.5f));
        cancel->setPosition(Vec2(size.width / 2 + 260, 50));
        items.push_back(cancel);
    }
    Menu* menu = Menu::createWithArray(items);
    menu->setPosition(Vec2(0, 0));
    box->addChild(menu);
    owner->addChild(box, 2, params.boxTag);
    return box;
}

void removeConfirmBox(Node* owner, const ConfirmBoxParams& params) {
    if (!owner) return;
    owner->removeChildByTag(params.barrierTag, true);
    owner->removeChildByTag(params.boxTag, true);
}
