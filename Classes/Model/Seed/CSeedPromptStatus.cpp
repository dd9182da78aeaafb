/*
 * Runs a bobbing sprite that takes taps, with its role decided by its parent. Under a CSeed a tap
 * tends or advances that bush; otherwise it chooses the land layer's prompt plot and opens the
 * store. onEnter registers a swallowing touch listener and onExit removes it, so m_pListener is
 * set only between the two. Hit tests measure from the resting place m_base and not from the
 * moving position, so runPropmtAction or placeAt has to record it before the picture can be hit
 * where it is drawn.
 */
#include "Model/Seed/CSeedPromptStatus.h"

#include "Data/CDataRW.h"
#include "Model/Seed/CSeed.h"
#include "Model/Seed/PlantationSupport.h"
#include "UtilTools/MusicManager.h"
#include "View/Fertilizer.h"
#include "View/GameManager.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/Store.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// Replaces scene-graph order for bush bubbles, which then hear touches ahead of the scene. That is
// why __onTouchBegan has to check for open panels itself.
constexpr int kBushBubblePriority = -100;
constexpr int kBobTag = 0x0b0b;
// Used for the bob and for the hit rectangle in coverInWorldAt, so the two stay in step.
constexpr float kBobHeight = 10;

void menuUpdateState() {
    if (CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer()) menu->updateState();
}

}  // namespace

CSeedPromptStatus* CSeedPromptStatus::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

CSeedPromptStatus* CSeedPromptStatus::createWithSpriteFrame(SpriteFrame* frame) {
    auto* bubble = new CSeedPromptStatus();
    if (bubble->initWithSpriteFrame(frame)) return autoreleased(bubble);
    bubble->release();
    return nullptr;
}

void CSeedPromptStatus::runPropmtAction() {
    stopActionByTag(kBobTag);
    // Stopping a bob halfway leaves the sprite up to 10 units high. Without the return to m_base
    // that height would become the new base, and the bubble would creep upwards with repeated
    // calls.
    if (m_hasBase) setPosition(m_base);
    m_base = getPosition();
    m_hasBase = true;
    // The reversed move takes the same time, so one full bob lasts 1.54 s.
    auto* up = MoveBy::create(0.77f, Vec2(0, kBobHeight));
    Action* bob = RepeatForever::create(Sequence::create({up, up->reverse()}));
    bob->setTag(kBobTag);
    runAction(bob);
}

void CSeedPromptStatus::placeAt(const Vec2& position) {
    // Read before the stop below, which removes the action this test looks for.
    const bool bobbing = getActionByTag(kBobTag) != nullptr;
    stopActionByTag(kBobTag);
    setPosition(position);
    m_base = position;
    m_hasBase = true;
    if (bobbing) runPropmtAction();
}

void CSeedPromptStatus::changePriority(int priority) {
    if (m_pListener && m_pListener->isRegistered())
        Director::getInstance()->getEventDispatcher()->setPriority(m_pListener, priority);
}

// Also false for a bubble without a parent, which is then treated as the free-plot kind.
bool CSeedPromptStatus::__isOverBush() const { return dynamic_cast<CSeed*>(getParent()) != nullptr; }

void CSeedPromptStatus::setVisible(bool visible) {
    // The free-plot bubble only shows while there is a free plot to point at.
    if (visible && !__isOverBush()) {
        // Without a land layer the request to show stands. Hiding is not filtered at all.
        CLandLayer* land = CGameManager::getInstance()->getLandLayer();
        if (land && !land->isCanShowPromptStatus()) visible = false;
    }
    Sprite::setVisible(visible);
}

void CSeedPromptStatus::onEnter() {
    Sprite::onEnter();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return __onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { __onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { __onTouchEnded(t, e); };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // The role is read once, on entering. The free-plot bubble keeps its scene-graph order unless
    // changePriority is called.
    if (__isOverBush()) dispatcher->setPriority(listener, kBushBubblePriority);
    m_pListener = listener;
}

void CSeedPromptStatus::onExit() {
    if (m_pListener) {
        // The callbacks capture this, so the listener must go when the bubble leaves the scene.
        // Clearing the pointer also turns a later changePriority into a no-op.
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_pListener);
        m_pListener = nullptr;
    }
    Sprite::onExit();
}

CLand* CSeedPromptStatus::__ownPlot() const {
    if (Node* seed = getParent(); seed && __isOverBush()) return dynamic_cast<CLand*>(seed->getParent());
    CLandLayer* land = CGameManager::getInstance()->getLandLayer();
    return land ? land->getPromptLand() : nullptr;
}

// The picture wins first, even where it overlaps another plot. Next, a plot under the point
// settles the matter: the bubble's own plot accepts and any other refuses. The bush's bounding box
// counts only for a point that lies on no plot.
bool CSeedPromptStatus::takesTouchAt(const Vec2& worldPoint) const {
    if (coverInWorld().containsPoint(worldPoint)) return true;
    CLandLayer* land = CGameManager::getInstance()->getLandLayer();
    CLand* own = __ownPlot();
    if (!land || !own) return false;
    if (CLand* under = land->hitLand(worldPoint)) return under == own;
    return __isOverBush() && getParent()->getWorldBoundingBox().containsPoint(worldPoint);
}

bool CSeedPromptStatus::__isContaintLocation(Touch* touch) const { return takesTouchAt(touch->getLocation()); }

Rect CSeedPromptStatus::coverInWorld() const { return coverInWorldAt(m_base, getScale()); }

Rect CSeedPromptStatus::coverInWorldAt(const Vec2& resting, float scale) const {
    const Size size(getContentSize().width * scale, getContentSize().height * scale);
    const Vec2 low = resting - Vec2(getAnchorPoint().x * size.width, getAnchorPoint().y * size.height);
    // The height includes the whole bob, so a tap lands at any phase of it. An 80 x 60 picture
    // with a centred anchor resting at (100, 100) covers x 60 to 140 and y 70 to 140.
    const Vec2 high = low + Vec2(size.width, size.height + kBobHeight);
    Node* parent = getParent();
    const Vec2 a = parent ? parent->convertToWorldSpace(low) : low;
    const Vec2 b = parent ? parent->convertToWorldSpace(high) : high;
    // Minimum and absolute difference keep the size positive if a negative scale above swaps the
    // two corners.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Returning true claims the touch and, as the listener swallows, keeps it from later listeners.
// Each refusal therefore comes before the click sound.
bool CSeedPromptStatus::__onTouchBegan(Touch* touch, Event*) {
    auto* manager = CGameManager::getInstance();
    CStore* store = manager->getStore();
    if (store && store->isVisible()) return false;
    CFertilizer* fertilizer = manager->getFertilizer();
    if (fertilizer && fertilizer->isVisible()) return false;
    if (!isVisibleInTree()) return false;
    if (!__isContaintLocation(touch)) return false;
    if (plantation::uiTakesTouchAt(touch->getLocation())) return false;
    // Only the bubble that takes the touch clicks, not every bubble on the map.
    MusicManager::playEffect("music/19.ogg");
    return true;
}

void CSeedPromptStatus::__onTouchMoved(Touch*, Event*) {}

void CSeedPromptStatus::__onTouchEnded(Touch* touch, Event*) {
    // A drag that leaves the bubble is not a tap.
    if (!__isContaintLocation(touch)) return;
    // The tap may clear the bush and with it this bubble.
    RefPtr<CSeedPromptStatus> keep(this);
    auto* manager = CGameManager::getInstance();
    if (__isOverBush()) {
        MusicManager::playEffect("music/7.ogg");
        menuUpdateState();
        updateSeedInfoWithPromptStatusClicked(-1);
        return;
    }
    CStore* store = manager->getStore();
    if (store && store->isVisible()) return;
    // The panel plants on the plot this bubble points at, whatever was touched before.
    CLandLayer* land = manager->getLandLayer();
    if (land && land->getPromptLand()) land->choosePlot(land->getPromptLand());
    if (store) store->setVisible(true);
    if (land && land->getCurPromptStatus()) land->getCurPromptStatus()->setVisible(false);
    if (CMenuLayer* menu = manager->getMenuLayer()) menu->hideState();
}

// Leaves the bubble in place when tending fails, so it can be tapped again. A bush that becomes
// ripe keeps the bubble with a new picture, while another outcome removes it.
void CSeedPromptStatus::updateSeedInfoWithPromptStatusClicked(int16_t newStatus) {
    auto* seed = dynamic_cast<CSeed*>(getParent());
    if (!seed) return;
    RefPtr<CSeedPromptStatus> keep(this);
    const int status = seed->getSeedInfo().status;
    if (status < CSeed::kStatusRipe) {
        // Experience only once the request is really resolved and stored.
        const CPlantation::Result r =
            CPlantation::tend(seed->getSeedInfo().key, newStatus, static_cast<double>(Clock::now()));
        if (!r.ok) return;
        if (r.bush.status == CSeed::kStatusRipe) {
            seed->showStored(r.bush);
            setSpriteFrame(CSeed::statusFrameName(CSeed::kStatusRipe));
            return;
        }
        // The bush drops its pointer before the node goes, so it does not keep one to a removed
        // bubble. The local seed is needed from here on, because getParent() no longer leads to
        // the bush.
        seed->setPromptStatus(nullptr);
        removeFromParent();
        seed->showStored(r.bush);
        return;
    }
    if (status == CSeed::kStatusRipe || status == CSeed::kStatusWithered) {
        menuUpdateState();
        seed->updateSeedInfoWithPropmStatusClicked();
    }
}
