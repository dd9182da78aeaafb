/*
 * Shows the tea boilers by their saved state and sends a touch on one to what that state allows:
 * unlocking, choosing a fry, brushing or collecting. The boiler map is a snapshot of the saved
 * data, so code that changes a boiler through CWorkshop reloads it before drawing; refresh does
 * both in that order. Two timers run beside the touches, one ending fries whose time is up and one
 * showing bubbles on idle boilers. Panels open either as tagged children of this layer or by name
 * on the UI layer, and the back key searches both places.
 */
#include "View/StirFriedLayer.h"

#include "Data/CDataRW.h"
#include "Layouts/StirFriedLayout.h"
#include "Layouts/UnlockBoilerLayout.h"
#include "Model/CWorkshop.h"
#include "UtilTools/MusicManager.h"
#include "View/BoilerUpdateLayer.h"
#include "View/BrushBoilerLayer.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/LaboraryLayer.h"
#include "View/MainGameScene.h"
#include "View/ProcessingSupport.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/StirFriedMaterialLayer.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;

namespace {

constexpr const char* kHarvestTimer = "CStirFriedLayer::__onIsHarvest";
constexpr const char* kBubbleTimer = "CStirFriedLayer::__onMessageShow";
constexpr const char* kFireParticle = "particle/fireParticle/fireParticle.plist";
constexpr const char* kFireTexture = "particle/fireParticle/fireParticle.png";
// The brushing panel and the unlock dialog come over the boilers' decorations.
constexpr int kPanelZ = 4;
namespace tags = layout::stir_fried::tag;
namespace unlock = layout::unlock_boiler::tag;
// The boilers' tags follow their keys.
constexpr int kBoilerTagBase = tags::boiler1 - 1;

// Cleared by the destructor, so it never names a workshop that is gone.
CStirFriedLayer* s_stirFriedLayer = nullptr;

// Heights of the pan's tea (f) and of the stirring hand (g) on a boiler of a level.
float teaHeight(int level) { return level == 6 ? 0.62f : level == 7 ? 0.6f : level > 7 ? 0.62f : 0.65f; }
// Both heights are fractions of the boiler picture's height, measured up from its position: at
// level 5 a picture 200 high puts the hand 156 above it. Level 7 and above share the last value.
float handHeight(int level) {
    if (level <= 3) return 0.86f;
    if (level <= 5) return 0.78f;
    if (level == 6) return 0.73f;
    return 0.74f;
}

double now() { return static_cast<double>(Clock::now()); }

}  // namespace

CStirFriedLayer* CStirFriedLayer::create() { return initOrDelete(new CStirFriedLayer()); }

CStirFriedLayer* CStirFriedLayer::getInstance() { return s_stirFriedLayer; }

CStirFriedLayer::~CStirFriedLayer() {
    // A newer workshop may already have registered itself, so the pointer is cleared only while it
    // still names this one.
    if (s_stirFriedLayer == this) s_stirFriedLayer = nullptr;
    if (m_pListener) Director::getInstance()->getEventDispatcher()->removeEventListener(m_pListener.get());
    m_boilerStateMap.clear();
}

void CStirFriedLayer::setListener(EventListenerTouchOneByOne* listener) { m_pListener = listener; }

bool CStirFriedLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    m_winSize = Director::getInstance()->getWinSize();
    ui::Widget* layout = ui::LayoutReader::load(layout::stir_fried::kFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(0, 0));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    m_pStirFriedLayerBg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, tags::bg));
    if (!m_pStirFriedLayerBg) return false;

    processing::bind(m_pStirFriedLayerBg, tags::back, [this] { __onReturn(); });
    processing::bind(m_pStirFriedLayerBg, tags::shop, [this] { __onGoShop(); });
    processing::bind(m_pStirFriedLayerBg, tags::store, [this] { __onGoStore(); });
    processing::bind(m_pStirFriedLayerBg, tags::brush, [this] { __onBrush(); });
    processing::bind(m_pStirFriedLayerBg, tags::upgrade, [this] { __onUpdata(); });
    processing::bind(m_pStirFriedLayerBg, tags::laboratory, [this] { __onGoLaborary(); });
    // Keys run from 1, and the layout's boiler tags must be consecutive in key order: key 2 is
    // bound to boiler1 + 1. The key is captured by value, so each boiler's handler keeps its own.
    for (int key = 1; key <= CWorkshop::kBoilerCount; ++key)
        processing::bind(m_pStirFriedLayerBg, key + kBoilerTagBase, [this, key] { __onBoilers(key); });

    writeBoilerStateMap();
    // Draws the boilers even when no fry has ended, because m_isFirstShow is still true. Without
    // this call the picture would wait for the timer's first tick.
    __onIsHarvest();
    schedule([this](float) { __onIsHarvest(); }, 1.0f, kHarvestTimer);
    schedule([this](float) { __onMessageShow(); }, 3.0f, kBubbleTimer);

    // Hears every touch first without claiming it, to close the brushing
    // panel when a touch lands outside it. The layout's full-window root
    // claims the touches, so nothing under the workshop gets them.
    RefPtr<EventListenerTouchOneByOne> listener(EventListenerTouchOneByOne::create());
    listener->onTouchBegan = [this](Touch* t, Event* e) { return __onTouchBegan(t, e); };
    listener->onTouchMoved = [](Touch*, Event*) {};
    listener->onTouchEnded = [](Touch*, Event*) {};
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), this);
    dispatcher->setPriority(listener.get(), -1);
    setListener(listener.get());

    m_pKeys = EventListenerKeyboard::create();
    m_pKeys->onKeyReleased = [this](KeyCode k, Event* e) { __onKey(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_pKeys.get(), this);

    // Registered last, so getInstance cannot hand out a workshop whose init failed.
    s_stirFriedLayer = this;
    return true;
}

// init has already cleared m_isFirstShow through its first harvest check, so the first entry
// reloads and redraws too, just like a return from another scene.
void CStirFriedLayer::onEnter() {
    Layer::onEnter();
    // Back from the processing shop or warehouse: their changes show at once.
    if (!m_isFirstShow) refresh();
}

// --- boilers -------------------------------------------------------------------

void CStirFriedLayer::writeBoilerStateMap() {
    m_boilerStateMap.clear();
    CDataRW::readBoilerStateDataToMap(m_boilerStateMap);
}

void CStirFriedLayer::refresh() {
    writeBoilerStateMap();
    onAddBoiler();
}

// Returns a copy, which stays valid when the map is reloaded. An unknown key gives a default
// boilerState and adds no entry to the map.
boilerState CStirFriedLayer::boilerOf(int key) const {
    auto it = m_boilerStateMap.find(key);
    return it == m_boilerStateMap.end() ? boilerState{} : it->second->getBoilerState();
}

ui::ImageView* CStirFriedLayer::boilerImage(int key) const {
    return m_pStirFriedLayerBg
               ? dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pStirFriedLayerBg, key + kBoilerTagBase))
               : nullptr;
}

// Draws from the map as it stands, so load it first. The decorations share one tag and are removed
// one by one until none is left, idle bubbles included; otherwise each redraw would stack new
// sprites on the old ones.
void CStirFriedLayer::onAddBoiler() {
    while (getChildByTag(kDecorationTag)) removeChildByTag(kDecorationTag, true);
    for (const auto& [key, item] : m_boilerStateMap) {
        const boilerState b = item->getBoilerState();
        ui::ImageView* image = boilerImage(key);
        if (!image) continue;
        const int level = b.boilerLevel;
        if (b.stirFriedState < CWorkshop::Locked || b.stirFriedState > CWorkshop::Finished) {
            Log::error("%s : %s", "CStirFriedLayer::onAddBoiler", "stirFriedState is invalid!");
            return;
        }
        if (b.stirFriedState == CWorkshop::Locked || level == 0) continue;
        image->loadTexture(itemtext::format("boiler%d.png", level));
        if (b.stirFriedState == CWorkshop::Idle) continue;
        const Vec2 at = image->getPosition();
        const Size size = image->getContentSize();
        // The tea lies at z-order 1, under the hand, the fire and the sign at 2. At level 6 a
        // picture 100 high standing at y 200 gets its tea at y 262.
        if (Sprite* tea = Sprite::createWithSpriteFrameName(itemtext::format("boilerTea%d.png", level))) {
            tea->setPosition(Vec2(at.x, at.y + size.height * teaHeight(level)));
            addChild(tea, 1, kDecorationTag);
        }
        if (b.stirFriedState == CWorkshop::Frying) {
            __drawFrying(key, b, image);
        } else if (Sprite* sign = Sprite::createWithSpriteFrameName("harvest1.png")) {
            sign->setPosition(Vec2(at.x, at.y + size.height));
            addChild(sign, 2, kDecorationTag);
            Animation* a = processing::frames("harvest", 5, 0.2f);
            sign->runAction(RepeatForever::create(Animate::create(a)));
        }
    }
}

void CStirFriedLayer::__drawFrying(int key, const boilerState& b, ui::ImageView* image) {
    const Vec2 at = image->getPosition();
    const Size size = image->getContentSize();
    if (Sprite* hand = Sprite::createWithSpriteFrameName("stirFriedAction1.png")) {
        // The sprite hangs by a point an eighth of its height above its bottom edge, so that
        // point, and not its middle, lands on the height given by handHeight.
        hand->setAnchorPoint(Vec2(0.5f, 0.125f));
        hand->setPosition(Vec2(at.x, at.y + size.height * handHeight(b.boilerLevel)));
        addChild(hand, 2, kDecorationTag);
        // The middle boiler stirs six frames apart from its neighbours.
        Animation* a = processing::frames("stirFriedAction", 13, 0.068f, key == 2 ? 7 : 1);
        hand->runAction(RepeatForever::create(Animate::create(a)));
    }
    // A batch draws its particles with a single texture, so the particle system must use the same
    // one as kFireTexture. The capacity matches the 200 particles set below; change the two
    // together.
    ParticleBatchNode* batch = ParticleBatchNode::create(kFireTexture, 200);
    ParticleSystem* fire = ParticleSystem::create(kFireParticle);
    if (!batch || !fire) return;
    fire->setTotalParticles(200);
    fire->setScaleX(0.5f);
    fire->setScaleY(0.2f);
    batch->addChild(fire);
    batch->setPosition(Vec2(at.x, at.y + 10));
    addChild(batch, 2, kDecorationTag);
}

// finishDue changes the states. The map and the picture are redone only when it reports a finished
// fry or nothing has been drawn yet; a tick with neither leaves them alone.
void CStirFriedLayer::__onIsHarvest() {
    const std::vector<int> done = CWorkshop::finishDue(now());
    if (!done.empty() || m_isFirstShow) {
        writeBoilerStateMap();
        onAddBoiler();
        m_isFirstShow = false;
    }
}

// Each tick looks at one boiler, and a boiler that is not idle uses up its turn without a bubble.
// With three boilers, the ticks at 3, 6 and 9 seconds try keys 1, 2 and 3; the key is then 4 and
// wraps to 1 on the tick at 12 seconds.
void CStirFriedLayer::__onMessageShow() {
    if (m_bubbleBoilerKey > CWorkshop::kBoilerCount) m_bubbleBoilerKey = 1;
    const boilerState b = boilerOf(m_bubbleBoilerKey);
    ui::ImageView* image = boilerImage(m_bubbleBoilerKey);
    if (image && b.stirFriedState == CWorkshop::Idle && b.boilerLevel != 0) {
        image->loadTexture(itemtext::format("boiler%d.png", b.boilerLevel));
        if (Sprite* bubble = Sprite::createWithSpriteFrameName("iv_bubble1.png")) {
            bubble->setAnchorPoint(Vec2(0.5f, 0));
            const Vec2 at = image->getPosition();
            bubble->setPosition(Vec2(at.x, at.y + image->getContentSize().height));
            addChild(bubble, 2, kDecorationTag);
            bubble->runAction(
                Sequence::create({Animate::create(processing::frames("iv_bubble", 3, 0.5f)), RemoveSelf::create()}));
        }
    }
    ++m_bubbleBoilerKey;
}

// --- touching a boiler ------------------------------------------------------------

void CStirFriedLayer::__onBoilers(int key) {
    // The layer takes 0.3 seconds to slide away, and a touch during that time must not open a
    // panel.
    if (m_bLeaving) return;
    setCurBoilerKey(key);
    // The state is read afresh, so the choice below does not rest on what was last drawn.
    writeBoilerStateMap();
    const boilerState b = boilerOf(key);
    switch (b.stirFriedState) {
        case CWorkshop::Locked:
            __openUnlock(key);
            break;
        case CWorkshop::Idle: {
            Node* ui = CGameManager::getInstance()->getUILayer();
            CStirFriedMaterialLayer* panel = CStirFriedMaterialLayer::create(key, 1);
            if (!ui || !panel) return;
            panel->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
            ui->addChild(panel, kMaterialZ);
            break;
        }
        case CWorkshop::Frying: {
            // Keeps at most one brushing panel open: touching another frying boiler replaces the
            // panel of the first.
            removeChildByTag(kBrushLayerTag);
            if (CBrushBoilerLayer* panel = CBrushBoilerLayer::create(key)) addChild(panel, kPanelZ, kBrushLayerTag);
            break;
        }
        case CWorkshop::Finished:
            __collect(key);
            break;
        default:
            Log::error("%s : %s", "CStirFriedLayer::__onBoilers", "stirFriedState is invalid!");
    }
}

void CStirFriedLayer::__collect(int key) {
    const CWorkshop::Collected c = CWorkshop::collect(key, Random::nextDouble());
    if (c.refusal != CWorkshop::Refusal::None) {
        Log::error("%s : %s", "CStirFriedLayer::__collect", CWorkshop::describe(c.refusal));
        return;
    }
    // The fly-up below has a tag of its own, so later redraws do not cut it short.
    refresh();
    ui::ImageView* image = boilerImage(key);
    if (!image) return;
    const Vec2 at = image->getPosition();
    // Starts 50 left of the boiler, which spreads the row around it: for an image at x 400 the tea
    // icon is at 350, the plus at 400, and the number begins at 430.
    const Vec2 from(at.x - 50, at.y + image->getContentSize().height * teaHeight(boilerOf(key).boilerLevel));
    Node* fly = Node::create();
    fly->setPosition(from);
    addChild(fly, 2, kFlyUpTag);
    if (Sprite* tea = Sprite::createWithSpriteFrameName("iv_StirHavestTea.png")) fly->addChild(tea);
    if (Sprite* plus = Sprite::createWithSpriteFrameName("iv_plusSymbol.png")) {
        plus->setPosition(Vec2(50, 0));
        fly->addChild(plus);
    }
    // The atlas maps characters from '0' on in cells of 24 by 32, so it has no place for the plus
    // sign, which is a sprite of its own.
    if (LabelAtlas* count =
            LabelAtlas::create(itemtext::format("%d", c.count), "fonts/GUI/labelatlasimg.png", 24, 32, '0')) {
        count->setScale(0.8f);
        count->setAnchorPoint(Vec2(0, 0.5f));
        count->setPosition(Vec2(80, 0));
        fly->addChild(count);
    }
    fly->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(0, 100)), RemoveSelf::create()}));
}

// --- unlocking ----------------------------------------------------------------------

void CStirFriedLayer::__openUnlock(int key) {
    if (getChildByTag(kDialogTag)) return;
    ui::Widget* dialog = ui::LayoutReader::load(layout::unlock_boiler::kFile);
    if (!dialog) return;
    ui::Widget* panel = ui::findWidgetByTag(dialog, unlock::panel);
    if (!panel) panel = dialog;
    // The dialog acts on the boiler it was opened for, whatever is touched later.
    processing::bind(panel, unlock::ok, [this, key] { __onUnlockBtnOK(key); });
    processing::bind(panel, unlock::cancel, [this] { __onUnlockBtnCancel(); });
    // This amount is only shown. unlock gets just the key, so what it charges is decided in
    // CWorkshop.
    m_unlockGold = CWorkshop::kUnlockGold;
    processing::setText(panel, unlock::price, itemtext::format("%d", m_unlockGold));
    addChild(dialog, kPanelZ, kDialogTag);
}

// Too little gold leaves the dialog open after the shortage message, so the player can try again
// or cancel. Success and the other refusals both redraw the boilers and close it.
void CStirFriedLayer::__onUnlockBtnOK(int key) {
    const CWorkshop::Refusal r = CWorkshop::unlock(key);
    if (r == CWorkshop::Refusal::Gold) {
        processing::tellShortage(true, false);
        Log::info("%s", "__onUnlockBtnOK gold is not engouh!!");
        return;
    }
    if (r != CWorkshop::Refusal::None)
        Log::error("%s : %s", "CStirFriedLayer::__onUnlockBtnOK", CWorkshop::describe(r));
    else
        Log::info("%s", "__onUnlockBtnOK gold is engouh!!");
    refresh();
    removeChildByTag(kDialogTag);
}

void CStirFriedLayer::__onUnlockBtnCancel() { removeChildByTag(kDialogTag); }

// --- buttons --------------------------------------------------------------------------

void CStirFriedLayer::__onGoShop() { processing::pushShop(); }
void CStirFriedLayer::__onGoStore() { processing::pushStore(); }

// The brush is on each frying boiler's own panel: this opens the panel of the
// boiler last touched when it fries, else of the first frying one.
void CStirFriedLayer::__onBrush() {
    writeBoilerStateMap();
    // Key 0 stands for no frying boiler, since real keys start at 1. If boiler 1 was last touched
    // but is idle and only boiler 3 fries, the loop ends with key 3; if none fries, the button
    // does nothing.
    int key = boilerOf(getCurBoilerKey()).stirFriedState == CWorkshop::Frying ? getCurBoilerKey() : 0;
    for (int k = 1; k <= CWorkshop::kBoilerCount && key == 0; ++k)
        if (boilerOf(k).stirFriedState == CWorkshop::Frying) key = k;
    if (key != 0) __onBoilers(key);
}

void CStirFriedLayer::__onUpdata() {
    // The upgrade screen opens for the boiler last touched, or for boiler 1 before any touch.
    if (getChildByTag(kUpgradeLayerTag)) return;
    if (CBoilerUpdateLayer* layer = CBoilerUpdateLayer::create(getCurBoilerKey())) addChild(layer, 4, kUpgradeLayerTag);
}

void CStirFriedLayer::__onGoLaborary() {
    Node* ui = CGameManager::getInstance()->getUILayer();
    if (!ui || ui->getChildByName(CLaboraryLayer::kName)) return;
    if (CLaboraryLayer* lab = CLaboraryLayer::create()) {
        lab->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
        ui->addChild(lab, kLaboratoryZ);
    }
}

void CStirFriedLayer::__onReturn() {
    if (m_bLeaving) return;
    // Stays set for good: a second press of back would otherwise start another slide and run the
    // closing steps twice.
    m_bLeaving = true;
    runAction(Sequence::create({MoveBy::create(0.3f, Vec2(-1280, 0)), CallFunc::create([this] {
                                    Node* ui = CGameManager::getInstance()->getUILayer();
                                    if (auto* main = ui ? dynamic_cast<CMainGameScene*>(ui->getParent()) : nullptr)
                                        main->setIsOnEventKeyboard(true);
                                    // From here on getInstance gives null, even if something still
                                    // holds a reference to this layer. The removal comes last
                                    // because it may destroy the layer.
                                    if (s_stirFriedLayer == this) s_stirFriedLayer = nullptr;
                                    removeFromParentAndCleanup(true);
                                })}));
}

// The back key closes what is on top: a panel of the workshop, else the workshop.
void CStirFriedLayer::__onKey(KeyCode key, Event* event) {
    if (key != KeyCode::Back) return;
    if (event) event->stopPropagation();
    Node* ui = CGameManager::getInstance()->getUILayer();
    if (ui) {
        // One press closes one thing. Panels on the UI layer come first since they lie over the
        // workshop, then its own dialog, brushing panel and upgrade screen, and only then the
        // workshop itself.
        for (const char* name : {CLaboraryLayer::kName, CStirFriedMaterialLayer::kName}) {
            if (Node* open = ui->getChildByName(name)) {
                MusicManager::playEffect(MusicManager::kClick);
                open->removeFromParentAndCleanup(true);
                return;
            }
        }
    }
    for (int tag : {kDialogTag, kBrushLayerTag, kUpgradeLayerTag}) {
        if (getChildByTag(tag)) {
            MusicManager::playEffect(MusicManager::kClick);
            while (getChildByTag(tag)) removeChildByTag(tag, true);
            return;
        }
    }
    MusicManager::playEffect(MusicManager::kClick);
    __onReturn();
}

// Returning false on every path leaves the touch to the widgets, so a touch that closes the panel
// can still reach a button outside it.
bool CStirFriedLayer::__onTouchBegan(Touch* touch, Event*) {
    // bg is null whenever there is no panel, so the test of bg below also guards the use of panel.
    auto* panel = getChildByTag<CBrushBoilerLayer>(kBrushLayerTag);
    Node* bg = panel ? panel->getBrushBoilerBg() : nullptr;
    // Touches on the panel's confirm box keep it open.
    if (!bg || panel->isConfirmOpen()) return false;
    // In the background's own coordinates the origin is its lower left corner. On one 400 by 300,
    // a touch at (-5, 100) closes the panel while one on the edge at (400, 300) does not.
    const Vec2 p = bg->convertToNodeSpace(touch->getLocation());
    const Size s = bg->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) panel->removeFromParentAndCleanup(true);
    return false;
}
