/*
 * Builds the map with its background, buildings and plots, and reacts to taps, pans and pinches on
 * it. Two named timers bring in what appears by itself: one places the award box, the other lets
 * out a bee each minute and stores the day's count. Touches move and scale the whole layer, with
 * m_curScale and the pinch fields carrying the gesture from one event to the next. Windows and the
 * store go on the manager's UI layer instead, so they keep still while the map moves; that layer
 * must be registered before init for the store to be added.
 */
#include "View/GameLayer.h"

#include <algorithm>
#include <cmath>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CAwardBox.h"
#include "Model/CHoney.h"
#include "Model/Seed/PlantationSupport.h"
#include "UtilTools/MusicManager.h"
#include "View/BeeLayer.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/Notice.h"
#include "View/OpenBoxLayer.h"
#include "View/ProcessingSupport.h"
#include "View/SceneLinks.h"
#include "View/Store.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {

constexpr const char* kBeeTimer = "CGameLayer::__onOneMit";
// Shared by the first wait in __initResources and the 10 s wait in __onPreAppearBox.
constexpr const char* kBoxTimer = "CGameLayer::__onAppearBox";
// Marks the bee sprites so bees() can pick them out of the layer's children.
constexpr int kBeeTag = 7100;
constexpr const char* kDogName = "dog";
// The buildings are buttons named by their pictures.
constexpr const char* kBuildingNames[] = {"btn_honeycomb.png", "gl_fry.png", "gl_shop.png", "gl_store.png"};

Animation* frameAnimation(const std::string& prefix, int count, float delay, unsigned loops) {
    return Animation::create(SpriteFrameCache::getInstance()->getFrameSeries(prefix, count), delay, loops);
}

bool touchEnded(ui::TouchEventType type) { return type == ui::TouchEventType::ENDED; }

// Centres the window on the UI layer, and does nothing when the layer or the window is null.
void openOnUILayer(Node* window, int z, const Size& win) {
    Node* ui = CGameManager::getInstance()->getUILayer();
    if (!ui || !window) return;
    window->setPosition(Vec2(win.width / 2, win.height / 2));
    ui->addChild(window, z);
}

}  // namespace

CGameLayer* CGameLayer::create() {
    auto* layer = new CGameLayer();
    if (layer->init()) return autoreleased(layer);
    layer->release();
    return nullptr;
}

CGameLayer::~CGameLayer() {
    auto* manager = CGameManager::getInstance();
    // Clears the pointer only if it still names this layer, so a newer one registered in the
    // meantime is kept.
    if (manager->getGameLayer() == this) manager->setGameLayer(nullptr);
}

bool CGameLayer::init() {
    if (!Layer::init()) return false;
    // Zoom pivots on the middle of the window; the position is the map's
    // centre, so the pan bounds are symmetric around it.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size = getContentSize();
    setPosition(Vec2(size.width / 2, size.height / 2));
    return __initParams();
}

bool CGameLayer::__initParams() {
    m_winSize = Director::getInstance()->getWinSize();
    return __initResources();
}

bool CGameLayer::__initResources() {
    // Starts from the layer's real scale; from here on the pinch code keeps the two equal.
    m_curScale = getScale();
    m_pSpriteBg = Sprite::create("game/gl/gl_bg.jpg");
    if (!m_pSpriteBg) return false;
    m_pSpriteBg->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    m_bgSize = m_pSpriteBg->getContentSize();
    addChild(m_pSpriteBg, 0);

    if (Sprite* dog = Sprite::createWithSpriteFrameName("dogActRight1.png")) {
        // Along the road between the hive and the field, never over either.
        dog->setPosition(Vec2(0.33f * m_bgSize.width, 0.75f * m_bgSize.height));
        dog->setName(kDogName);
        m_pSpriteBg->addChild(dog);
        // One leg takes as long as its animation: 12 frames of 0.05 s played 6 times is 3.6 s. The
        // way back is the reverse of the same walk, so the dog does not drift over time.
        auto* walk = MoveBy::create(3.6f, Vec2(120, 0));
        auto* right = Spawn::create({Animate::create(frameAnimation("dogActRight", 12, 0.05f, 6)), walk});
        auto* left = Spawn::create({Animate::create(frameAnimation("dogActLeft", 12, 0.05f, 6)), walk->reverse()});
        dog->runAction(RepeatForever::create(Sequence::create({right, left})));
    }
    if (Sprite* wheel = Sprite::createWithSpriteFrameName("waterwheel1.png")) {
        wheel->setPosition(Vec2(480, 255));
        m_pSpriteBg->addChild(wheel);
        wheel->runAction(RepeatForever::create(Animate::create(frameAnimation("waterwheel", 5, 0.1f, 1))));
    }

    struct Building {
        const char* frame;
        Vec2 position;
        int z;
        void (CGameLayer::*handler)(Ref*, ui::TouchEventType);
    };
    const Building buildings[] = {
        {"btn_honeycomb.png", Vec2(324, 473), 0, &CGameLayer::__onHoneycombButtonClicked},
        {"gl_fry.png", Vec2(926, 568), 2, &CGameLayer::__onFryButtonClicked},
        {"gl_shop.png", Vec2(765, 649), 3, &CGameLayer::__onShopButtonClicked},
        {"gl_store.png", Vec2(1121, 498), 4, &CGameLayer::__onStoreButtonClicked},
    };
    for (const Building& b : buildings) {
        ui::Button* button = ui::Button::create(b.frame);
        if (!button) continue;
        // buildingBoxesInWorld finds the buttons by this name, so a new building must also be
        // listed in kBuildingNames.
        button->setName(b.frame);
        button->setPosition(b.position);
        // Copied because the callback outlives this table, which ends with the function.
        auto handler = b.handler;
        button->addTouchEventListener(
            [this, handler](Ref* sender, ui::TouchEventType type) { (this->*handler)(sender, type); });
        m_pSpriteBg->addChild(button, b.z);
    }

    auto* manager = CGameManager::getInstance();
    if (CLandLayer* land = CLandLayer::create()) {
        // No shift at 1280 x 720, the size the numbers are built around. A window of 960 x 640
        // gives -320 * 0.03125 = -10 across and 80 * 6 * 0.03125 = 15 up.
        const Vec2 shift(-(1280 - m_winSize.width) * 0.03125f, (720 - m_winSize.height) * 6 * 0.03125f);
        land->setPosition(land->getPosition() + shift);
        // A child of this layer, so the plots pan and zoom together with the background.
        addChild(land, 1);
        manager->setLandLayer(land);
    }
    if (CStore* store = CStore::create()) {
        store->setVisible(false);
        if (Node* ui = manager->getUILayer()) ui->addChild(store, 13);
        manager->setStore(store);
    }

    auto* gestures = EventListenerTouchAllAtOnce::create();
    gestures->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { __onTouchesBegan(t, e); };
    gestures->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { __onTouchesMoved(t, e); };
    gestures->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { __onTouchesEnded(t, e); };
    // A cancelled touch also has to end the pinch, or the next one would start from old finger
    // positions.
    gestures->onTouchesCancelled = gestures->onTouchesEnded;
    // Bound to this layer's life, but ahead of the plots and bubbles.
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(gestures, this);
    dispatcher->setPriority(gestures, -100);

    __initBee();

    // The first box: at once when one was on the map when the game last ran,
    // otherwise when what is left of its 10 s has passed.
    const double wait = CAwardBox::delayBeforeNext(Clock::now());
    // A wait of 0 or less places the box now; otherwise a single timer call does it later.
    if (wait <= 0)
        __onAppearBox2();
    else
        scheduleOnce([this](float dt) { __onAppearBox(dt); }, static_cast<float>(wait), kBoxTimer);
    return true;
}

std::vector<Rect> CGameLayer::buildingBoxesInWorld() const {
    // The boxes are in world coordinates, so they already include the current pan and zoom. A
    // building whose button was not made is left out, so the list can be shorter than the names.
    std::vector<Rect> boxes;
    if (!m_pSpriteBg) return boxes;
    for (const char* name : kBuildingNames)
        if (Node* building = m_pSpriteBg->getChildByName(name)) boxes.push_back(building->getWorldBoundingBox());
    return boxes;
}

// --- buttons ----------------------------------------------------------------

void CGameLayer::__onShopButtonClicked(Ref*, ui::TouchEventType type) {
    if (!touchEnded(type)) return;
    MusicManager::playEffect("music/19.ogg");
    if (CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer()) menu->updateState();
    scenelinks::pushShopScene(0);
}

void CGameLayer::__onStoreButtonClicked(Ref*, ui::TouchEventType type) {
    if (!touchEnded(type)) return;
    MusicManager::playEffect("music/19.ogg");
    if (CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer()) menu->updateState();
    scenelinks::pushStoreScene();
}

void CGameLayer::__onHoneycombButtonClicked(Ref*, ui::TouchEventType type) {
    if (!touchEnded(type)) return;
    MusicManager::playEffect("music/19.ogg");
    openOnUILayer(CBeeLayer::create(), CBeeLayer::kZOrder, m_winSize);
}

void CGameLayer::__onBoxButtonClicked(Ref*, ui::TouchEventType type) {
    if (!touchEnded(type)) return;
    MusicManager::playEffect("music/19.ogg");
    // One window per box: a second tap while it is open does nothing.
    Node* ui = CGameManager::getInstance()->getUILayer();
    // The open window is recognised by its name on the UI layer.
    if (ui && ui->getChildByName(COpenBoxLayer::kName)) return;
    openOnUILayer(COpenBoxLayer::create(), COpenBoxLayer::kZOrder, m_winSize);
}

void CGameLayer::__onFryButtonClicked(Ref*, ui::TouchEventType type) {
    if (!touchEnded(type)) return;
    MusicManager::playEffect("music/19.ogg");
    processing::openWorkshop();
}

// --- award box --------------------------------------------------------------

void CGameLayer::__onPreAppearBox() {
    scheduleOnce([this](float dt) { __onAppearBox(dt); }, 10.0f, kBoxTimer);
}

void CGameLayer::__onAppearBox(float) { __onAppearBox2(); }

void CGameLayer::__onAppearBox2() {
    // The tag allows one box on the map at a time, whichever of the two paths comes here.
    if (!m_pSpriteBg || m_pSpriteBg->getChildByTag(kBoxTag)) return;
    ui::Button* box = ui::Button::create("iv_awardBox1.png");
    if (!box) return;
    box->setPosition(Vec2(0.82f * m_bgSize.width, 0.32f * m_bgSize.height));
    box->setTag(kBoxTag);
    box->setName("awardBox");
    box->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { __onBoxButtonClicked(s, t); });
    m_pSpriteBg->addChild(box);
    // Reported only after the box is really on the map, so a failed button leaves the record
    // untouched.
    CAwardBox::placed();
}

// --- bees -------------------------------------------------------------------

void CGameLayer::__takeLevelRows(int level) {
    // Looks through the award table for the rows of one hive level and takes the daily limit from
    // them; if several match, the last one read decides.
    for (const auto& [key, row] : m_awardRows) {
        if (!row) continue;
        const onLineAwardData award = row->getOnLineAwardData();
        if (award.level != level) continue;
        m_beeLimit = award.upperLimite;
        ++m_awardRowCount;
    }
}

int CGameLayer::__beeGold(int level, int order) const {
    for (const auto& [key, row] : m_awardRows) {
        if (!row) continue;
        const onLineAwardData award = row->getOnLineAwardData();
        if (award.level == level && award.order == order) return award.gold;
    }
    // An order without a row is worth nothing, so its bee carries 0 gold.
    return 0;
}

void CGameLayer::__initBee() {
    const bagOnLine bees = CDataRW::readBagOnLine();
    m_honeycombLevel = bees.honeycombLevel;
    m_awardRows.clear();
    CDataRW::readOnLineAwardDataToMap(m_awardRows);
    // Must come before the test below, which needs m_beeLimit for this level.
    __takeLevelRows(m_honeycombLevel);
    // The stored count holds only for the day it was written. With a limit of 5, a stored 5 from
    // today starts no timer, while a 5 from yesterday counts as 0 and starts it.
    const int today = bees.dayDate == plantation::todayDayNumber() ? bees.order : 0;
    if (today < m_beeLimit) schedule([this](float dt) { __onOneMit(dt); }, 60.0f, kRepeatForever, 60.0f, kBeeTimer);
}

bool CGameLayer::isBeeTimerRunning() const { return isScheduled(kBeeTimer); }

void CGameLayer::__onOneMit(float) { __onOneMit2(); }

void CGameLayer::__onOneMit2() {
    bagOnLine bees = CDataRW::readBagOnLine();
    const int today = plantation::todayDayNumber();
    // Two counters run side by side: dayCount is stored and goes on after a restart, m_runBeeCount
    // begins at 0 with this layer and picks the reward. If 3 bees came earlier today and the game
    // was restarted, the next bee is number 4 for the limit but takes the gold of order 1.
    const int dayCount = bees.dayDate == today ? data::addSaturated(bees.order, 1) : 1;
    ++m_runBeeCount;
    bees.order = dayCount;
    bees.dayDate = today;
    // Stored before the bee is shown, so a bee counts for the day even if nobody taps it.
    CDataRW::writeBagOnLine(bees);

    int gold = 0;
    if (bees.honeycombLevel == m_honeycombLevel) {
        gold = __beeGold(m_honeycombLevel, m_runBeeCount);
    } else {
        // The hive level in storage has changed since the last bee, so the limit of the new level
        // is loaded before the gold is looked up.
        m_honeycombLevel = bees.honeycombLevel;
        __takeLevelRows(m_honeycombLevel);
        gold = __beeGold(m_honeycombLevel, m_runBeeCount);
    }

    ui::ImageView* target = ui::ImageView::create("iv_beeNULL.png");
    Sprite* bee = Sprite::createWithSpriteFrameName("act_bee1.png");
    if (target && bee) {
        // The gold travels in the tag of the touch target, where __onBeeClicked reads it; the bee
        // sprite's own tag is kBeeTag.
        target->setTag(gold);
        target->setTouchEnabled(true);
        target->setAnchorPoint(Vec2(0, 0));
        target->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { __onBeeClicked(s, t); });
        bee->addChild(target);
        // The generator is seeded once at start-up; reseeding from the clock would repeat draws within a second.
        const long r1 = Random::next();
        const long r2 = Random::next();
        // In a 1280 x 720 window the spans are 1080 and 620, which puts x at 100 to 1179 and y at
        // 0 to 619. The lower bound of 1 keeps the remainder defined in a very small window.
        const long spanX = std::max(1L, static_cast<long>(m_winSize.width) - 200);
        const long spanY = std::max(1L, static_cast<long>(m_winSize.height) - 100);
        bee->setPosition(Vec2(static_cast<float>(r1 % spanX + 100), static_cast<float>(r2 % spanY)));
        bee->setName("bee");
        addChild(bee, kBeeZOrder, kBeeTag);
        auto* fly = Animate::create(frameAnimation("act_bee", 16, 0.2f, 1));
        auto* up = MoveBy::create(0.8f, Vec2(0, 40));
        // Four moves of 0.8 s make 3.2 s, the same as 16 frames of 0.2 s, so wings and bobbing
        // stay in step and the bee ends where it began.
        auto* bob = Sequence::create({up, up->reverse(), up->clone(), up->reverse()});
        bee->runAction(RepeatForever::create(Spawn::create({fly, bob})));
    }

    // Ends the minute timer when either the reward rows or the day's limit is used up.
    if (m_runBeeCount >= m_awardRowCount || dayCount >= m_beeLimit) unschedule(kBeeTimer);
}

std::vector<Sprite*> CGameLayer::bees() const {
    std::vector<Sprite*> list;
    for (Node* child : getChildren())
        if (child->getTag() == kBeeTag && child->isVisible())
            if (auto* s = dynamic_cast<Sprite*>(child)) list.push_back(s);
    return list;
}

void CGameLayer::__onBeeClicked(Ref* sender, ui::TouchEventType type) {
    if (!touchEnded(type)) return;
    auto* target = dynamic_cast<ui::Widget*>(sender);
    Node* bee = target ? target->getParent() : nullptr;
    // A hidden bee has already been collected, so a further touch on it pays nothing.
    if (!bee || !bee->isVisible()) return;
    MusicManager::playEffect("music/18.ogg");
    // Read before the bee is hidden and removed, since the amount is kept only in this tag.
    const int gold = target->getTag();
    const Vec2 at = bee->getPosition() + Vec2(50, 0);

    Node* got = plantation::frameSprite("iv_get.png");
    Node* number = plantation::atlasNumber(gold);
    for (Node* n : {got, number}) {
        if (!n) continue;
        n->setPosition(at);
        addChild(n, kBeeZOrder + 1);
        // The label rises for 1.8 s; it stays solid for 1 s and fades for 0.8 s, so both parts end
        // together and it then removes itself.
        n->runAction(
            Sequence::create({Spawn::create({MoveBy::create(1.8f, Vec2(0, 100)),
                                             Sequence::create({DelayTime::create(1.0f), FadeOut::create(0.8f)})}),
                              RemoveSelf::create()}));
    }
    // Both labels are placed on the same point. This one is anchored at its right edge and the
    // number at its left, so they meet there side by side.
    if (got) {
        got->setScale(0.5f);
        got->setAnchorPoint(Vec2(1, 0.5f));
    }
    if (number) {
        number->setAnchorPoint(Vec2(0, 0.5f));
        number->setScale(1.4f);
    }

    // The widget is still inside its own touch handling: hide the bee now and let
    // it go at the next step instead of deleting it under the widget.
    target->setTouchEnabled(false);
    bee->setVisible(false);
    bee->stopAllActions();
    bee->runAction(RemoveSelf::create());

    CHoney::collectBee(gold);
}

// --- gestures ---------------------------------------------------------------

Vec2 CGameLayer::__clampToBounds(const Vec2& offset) const {
    // The offset may go as far as the picture overhangs a 1280 x 720 view on one side. A
    // background of 1600 x 900 at scale 1 allows 160 across and 90 up or down. The floor of 0 pins
    // a smaller picture to the centre and keeps the range valid for clamp.
    const float bx = std::max(0.0f, (m_curScale * m_bgSize.width - 1280) / 2);
    const float by = std::max(0.0f, (m_curScale * m_bgSize.height - 720) / 2);
    return Vec2(std::clamp(offset.x, -bx, bx), std::clamp(offset.y, -by, by));
}

Vec2 CGameLayer::getMapOffset() const {
    const Size size = getContentSize();
    // An offset of (0, 0) means the map is at the centre position that init gave it.
    return getPosition() - Vec2(size.width / 2, size.height / 2);
}

void CGameLayer::__setMapOffset(const Vec2& offset) {
    const Size size = getContentSize();
    setPosition(Vec2(size.width / 2, size.height / 2) + offset);
}

// Records the start of a pinch: the finger distance for the zoom, and the midpoint measured from
// the map's offset, so a midpoint at 500 with an offset of 20 is kept as 480.
void CGameLayer::__setPinchFrom(const Vec2& p1, const Vec2& p2) {
    m_pinchDistance = std::hypot(p1.x - p2.x, p1.y - p2.y);
    const Vec2 mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const Vec2 offset = getMapOffset();
    m_pinchOffsetX = mid.x - offset.x;
    m_pinchOffsetY = mid.y - offset.y;
    m_bIsPinch = true;
}

void CGameLayer::__onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    auto* manager = CGameManager::getInstance();
    // The first touch ends the effect state and sounds once, whatever it lands on, as the flag is
    // cleared right away.
    if (manager->getIsEffect()) {
        MusicManager::playEffect("music/5.ogg");
        manager->setIsEffect(false);
    }
    // One finger needs no preparation, since panning works from the movement of each event.
    if (touches.size() < 2) return;
    __setPinchFrom(touches[0]->getLocation(), touches[1]->getLocation());
}

void CGameLayer::__onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty()) return;
    if (touches.size() == 1) {
        __setMapOffset(__clampToBounds(getMapOffset() + touches[0]->getDelta()));
        // Once a single finger moves, the old pinch values are stale; when a second finger joins,
        // the pinch is measured afresh instead of jumping.
        m_bIsPinch = false;
        return;
    }
    const Vec2 p1 = touches[0]->getLocation();
    const Vec2 p2 = touches[1]->getLocation();
    // Two fingers without a recorded start only set one here; scaling begins with the next move.
    if (!m_bIsPinch) {
        __setPinchFrom(p1, p2);
        return;
    }
    const double d = std::hypot(p1.x - p2.x, p1.y - p2.y);
    const float before = m_curScale;
    // Two fingers on the same point give a distance of 0, which must not be divided by.
    if (m_pinchDistance > 0) {
        // Scales by the change since the last event: fingers going from 200 to 250 apart at scale
        // 1.0 give 1.25.
        const float candidate = static_cast<float>(d / m_pinchDistance * m_curScale);
        // Outside the range the scale simply stays; it is not pulled to the limit.
        if (candidate >= kMinScale && candidate <= kMaxScale) {
            setScale(candidate);
            m_curScale = candidate;
        }
    }
    // Updated even when the scale was refused, so the next step is again measured against the last
    // finger positions.
    m_pinchDistance = d;
    // Zoom about the fingers: the map point under their midpoint stays under it.
    const Size size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    const Vec2 mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    // The midpoint's distance from the map's centre at the old scale. With the centre at 640, the
    // midpoint at 840 and no offset it is 200; zooming by 1.25 makes it 250, so the new offset is
    // 840 - 640 - 250 = -50.
    const Vec2 anchorFromCentre = Vec2(m_pinchOffsetX, m_pinchOffsetY) - centre;
    // Is 1 when the scale did not change, and the map then simply follows the midpoint.
    const float ratio = m_curScale / before;
    const Vec2 candidate = mid - centre - Vec2(anchorFromCentre.x * ratio, anchorFromCentre.y * ratio);
    // The bounds use m_curScale, so the new scale has to be stored before this call.
    __setMapOffset(__clampToBounds(candidate));
    // Read back after the clamp, so the next step starts from where the map really is and not from
    // where the fingers wanted it.
    const Vec2 offset = getMapOffset();
    m_pinchOffsetX = mid.x - offset.x;
    m_pinchOffsetY = mid.y - offset.y;
}

// Any lifted finger ends the pinch, and the next move with two fingers records a new start.
void CGameLayer::__onTouchesEnded(const std::vector<Touch*>&, Event*) { m_bIsPinch = false; }
