/*
 * Shared helpers for the processing screens: they wire and fill widgets found by tag, show
 * notices, cut animations, format times and open the workshop, its shop and its warehouse. The
 * widget helpers accept a null root or a missing tag and then do nothing, so a layout lacking an
 * element still works. The workshop is a layer added to the UI layer, whereas the shop and the
 * warehouse are scenes pushed over the running one.
 */
#include "View/ProcessingSupport.h"

#include <algorithm>
#include <cstdio>

#include "UtilTools/MusicManager.h"
#include "View/GameManager.h"
#include "View/MainGameScene.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/StirFriedLayer.h"
#include "View/StirFriedShopScene.h"
#include "View/StirStoreScene.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionSlideInB.h"
#include "engine/TransitionSlideInT.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace processing {

// Returns the widget so the caller can go on using it, or null if it was not found. The callback
// is called without a test, so it must not be empty.
ui::Widget* bind(Node* root, int tag, std::function<void()> onTap) {
    ui::Widget* w = root ? ui::findWidgetByTag(root, tag) : nullptr;
    if (!w) return nullptr;
    w->setTouchEnabled(true);
    w->addTouchEventListener([onTap = std::move(onTap)](Ref*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::ENDED) return;
        MusicManager::playEffect(MusicManager::kClick);
        onTap();
    });
    return w;
}

// Handles both plain labels and digit atlases; a widget of another kind is left alone.
void setText(Node* root, int tag, const std::string& text) {
    ui::Widget* w = root ? ui::findWidgetByTag(root, tag) : nullptr;
    if (auto* t = dynamic_cast<ui::Text*>(w))
        t->setString(text);
    else if (auto* a = dynamic_cast<ui::TextAtlas*>(w))
        a->setString(text);
}

void setPicture(Node* root, int tag, const std::string& frame) {
    if (auto* image = root ? dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tag)) : nullptr)
        image->loadTexture(frame);
}

void setActive(ui::Widget* w, bool active) {
    if (!w) return;
    w->setBright(active);
    w->setTouchEnabled(active);
    if (auto* b = dynamic_cast<ui::Button*>(w)) b->setEnabled(active);
}

void setActive(Node* root, int tag, bool active) { setActive(root ? ui::findWidgetByTag(root, tag) : nullptr, active); }

void notice(Node* owner, const std::string& text, const Vec2& centre, float hold, float fade, float fontSize) {
    // With a null parent showTimedNotice would pick the UI layer by itself, so a missing owner has
    // to stop here.
    if (!owner) return;
    TimedNoticeParams p;
    p.parent = owner;
    p.barrierZ = 50;
    p.boxZ = 51;
    p.hasPosition = true;
    p.position = centre;
    p.fontSize = fontSize;
    p.color = Color3B{kInkR, kInkG, kInkB};
    p.hold = hold;
    p.fade = fade;
    showTimedNotice(text, p);
}

Animation* frames(const std::string& prefix, int count, float delay, int first, int take) {
    // The start is counted from 1 and the series wraps round before it is cut: 5 frames with first
    // 3 and take 4 play 3, 4, 5, 1. A first outside the series keeps the order, and a take of 0
    // keeps every frame.
    std::vector<SpriteFrame*> series = SpriteFrameCache::getInstance()->getFrameSeries(prefix, count);
    if (first > 1 && first <= static_cast<int>(series.size()))
        std::rotate(series.begin(), series.begin() + (first - 1), series.end());
    if (take > 0 && take < static_cast<int>(series.size())) series.resize(static_cast<size_t>(take));
    return Animation::create(series, delay, 1);
}

std::string clockText(double seconds) {
    // Fractions are dropped and negative times become 0. Hours do not roll over into days: 3725.9
    // gives 01:02:05 and 90000 gives 25:00:00.
    const long long s = std::max(0LL, static_cast<long long>(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    return buf;
}

std::string hoursMinutes(int minutes) {
    char buf[32];
    // 135 minutes give 02:15; a negative value gives 00:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d", std::max(0, minutes) / 60, std::max(0, minutes) % 60);
    return buf;
}

void openWorkshop() {
    Node* ui = CGameManager::getInstance()->getUILayer();
    // One workshop at a time: a second call while an instance exists does nothing.
    if (!ui || CStirFriedLayer::getInstance()) return;
    CStirFriedLayer* workshop = CStirFriedLayer::create();
    if (!workshop) {
        Log::error("%s : %s", "processing::openWorkshop", "the workshop could not be built");
        return;
    }
    // The scene's key handling is switched off only once the workshop exists, so a failed build
    // leaves it on.
    if (auto* main = dynamic_cast<CMainGameScene*>(ui->getParent())) main->setIsOnEventKeyboard(false);
    ui->addChild(workshop, CStirFriedLayer::kUILayerZ);
}

void tellShortage(bool gold, bool diamonds) {
    CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
    if (!role || (!gold && !diamonds)) return;
    // When both are short, gold is the one reported.
    role->showRefusal(gold ? CPlayer::Refusal::Gold : CPlayer::Refusal::Diamonds, true, true);
}

void pushShop() {
    // The current scene stays on the stack beneath the shop; if the shop cannot be built, nothing
    // is pushed.
    if (Scene* shop = CStirFriedShopScene::createScene())
        Director::getInstance()->pushScene(TransitionSlideInT::create(0.3f, shop));
    else
        Log::error("%s : %s", "processing::pushShop", "the processing shop could not be built");
}

void pushStore() {
    if (Scene* store = CStirStoreScene::createScene())
        Director::getInstance()->pushScene(TransitionSlideInB::create(0.3f, store));
    else
        Log::error("%s : %s", "processing::pushStore", "the processing warehouse could not be built");
}

}  // namespace processing
