/*
 * Builds the field of plots, puts saved bushes on them and turns taps into planting, plot
 * extension or the fertilizer panel. CLandLayer finds the plot under a touch and passes it to that
 * CLand, which opens the matching panel through CGameManager; planting and clearing go through the
 * plot and then call back into the layer to move the free-plot bubble. m_pCurLand is the plot last
 * chosen, while m_pPromptLand is the one the bubble points at. CPlantation stores a bush before
 * its picture is attached to a plot. Each frame arrangeBubbles keeps the bubbles off buildings and
 * one another.
 */
#include "View/LandLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Data/CDataRW.h"
#include "Model/CPlantation.h"
#include "Model/Seed/CSeedPromptStatus.h"
#include "Model/Seed/PlantationSupport.h"
#include "UtilTools/MusicManager.h"
#include "View/Fertilizer.h"
#include "View/GameLayer.h"
#include "View/GameManager.h"
#include "View/MenuLayer.h"
#include "View/ModalDialog.h"
#include "View/RoleLayer.h"
#include "View/Store.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventAcceleration.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

std::string landFrameName(int type) { return "land" + std::to_string(type) + ".png"; }

CMenuLayer* menu() { return CGameManager::getInstance()->getMenuLayer(); }

void closeFertilizerPanel() {
    auto* manager = CGameManager::getInstance();
    if (CFertilizer* panel = manager->getFertilizer()) {
        // The manager forgets the panel before it is removed, so nobody can fetch a pointer to a
        // panel on its way out.
        manager->setFertilizer(nullptr);
        panel->removeFromParent();
        if (CMenuLayer* m = menu()) m->visibleState();
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// CLand

CLand* CLand::createWithSpriteFrameName(const std::string& name) {
    auto* land = new CLand();
    if (land->initWithSpriteFrameName(name)) return autoreleased(land);
    // A failed init still leaves the reference held from new, which has to be given up here.
    land->release();
    return nullptr;
}

void CLand::forgetSeed() {
    m_pSeed = nullptr;
    // The text "null" marks a plot without a bush, the same value __initLands gives a plot that
    // has no record.
    m_seedKey = "null";
}

void CLand::onBushCleared(CSeed* seed) {
    // Holds the plot until the end of the call, whatever removing the bush releases. The plot is
    // emptied first, so the bubble search below, which starts at this plot, sees its new state.
    RefPtr<CLand> keep(this);
    forgetSeed();
    m_status = kLandEmpty;
    if (seed) seed->removeFromParent();
    if (CLandLayer* layer = CGameManager::getInstance()->getLandLayer()) layer->changePromptStatusPostion(this);
}

// Needs the seed key set beforehand. A plot without a key, without a saved bush or without a
// picture for its stage is left with no bush node.
void CLand::initLandSeed() {
    if (!hasSeedKey()) return;
    CSeed::S_SeedInfo info;
    if (!CPlantation::readBush(m_seedKey, info)) {
        plantation::logLine("initLandSeed", "no bush saved under %s", m_seedKey.c_str());
        return;
    }
    // A bush that grew while the game was closed goes straight to its stage; it never goes back.
    const CPlantation::Result grown = CPlantation::advance(m_seedKey, static_cast<double>(Clock::now()));
    // If the advance is refused, the bush is shown in the state that was read above.
    if (grown.ok) info = grown.bush;
    CSeed* seed = CSeed::createWithSpriteFrameName(CSeed::bushFrameName(info.picKey, info.growState));
    if (!seed) return;
    seed->setSeedInfo(info);
    if (info.status > 0) seed->attachPromptStatus(info.status);
    // Anchored at the bottom middle, so the foot of the bush stands on the centre of the plot and
    // taller stages grow upward.
    seed->setAnchorPoint(Vec2(0.5f, 0));
    const Size size = getContentSize();
    seed->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(seed, 1);
    m_pSeed = seed;
}

bool CLand::addSeedToLand(CSeed* seed) {
    // Planting over a bush would orphan it; the caller keeps its seed.
    if (!seed || !isFree() || m_pSeed || hasSeedKey()) return false;
    // Stored first and shown second: a refusal returns false with neither the plot nor the seed
    // node altered.
    const CPlantation::Result r =
        CPlantation::plantBush(m_index, seed->getSeedInfo(), static_cast<double>(Clock::now()));
    if (!r.ok) return false;
    __adoptPlanted(seed, r.bush);
    return true;
}

bool CLand::plantFromBag(int seedKey) {
    if (!isFree() || m_pSeed || hasSeedKey()) return false;
    // The picture first: a bush the map could not show is not planted.
    CSeed* seed = CSeed::createWithSpriteFrameName(CSeed::bushFrameName(seedKey, CSeed::kPlanted));
    if (!seed) return false;
    // The seed has no parent until __adoptPlanted adds it, so this reference holds it through the
    // planting call; on a refusal the reference is simply dropped.
    RefPtr<CSeed> keep(seed);
    const CPlantation::Result r = CPlantation::plant(m_index, seedKey, static_cast<double>(Clock::now()));
    if (!r.ok) return false;
    __adoptPlanted(seed, r.bush);
    return true;
}

// Shared end of both planting ways, called after the bush is stored. It takes the info and key
// from the stored bush, not from what the seed node carried.
void CLand::__adoptPlanted(CSeed* seed, const CSeed::S_SeedInfo& stored) {
    const Size size = getContentSize();
    seed->setAnchorPoint(Vec2(0.5f, 0));
    seed->setPosition(Vec2(size.width / 2, size.height / 2));
    seed->setSeedInfo(stored);
    addChild(seed, 1);
    m_pSeed = seed;
    m_seedKey = stored.key;
    // Must be set before the layer is asked for free plots below, or this plot could be counted as
    // free still.
    m_status = kLandPlanted;
    __showPlantExperience();

    CLandLayer* layer = CGameManager::getInstance()->getLandLayer();
    stopPromptAction();
    if (layer) {
        CStore* store = CGameManager::getInstance()->getStore();
        // True once no free plot is left: there is nothing more to plant, so the store closes and
        // the menu returns.
        if (layer->isCanHideStoreUI()) {
            if (store) store->setVisible(false);
            if (CMenuLayer* m = menu()) m->visibleState();
        }
        layer->changePromptStatusPostion(this);
        // A panel still open plants next on the free plot the bubble went to: that one is marked now.
        if (store && store->isVisible() && layer->getPromptLand()) {
            layer->choosePlot(layer->getPromptLand());
            // The highlight stands in for the bubble while the store is open; the bubble comes
            // back when the store is closed.
            if (layer->getCurPromptStatus()) layer->getCurPromptStatus()->setVisible(false);
        }
    }
}

void CLand::__showPlantExperience() {
    if (Node* picture = plantation::frameSprite("iv_StirHavestExp.png")) {
        picture->setScale(0.8f);
        plantation::rewardRow(this, picture, 2, 0, 1.0f);
    }
}

void CLand::runPromptAction() {
    const size_t count = getNumberOfRunningActions();
    plantation::logLine("runPromptAction", "action count = %d", static_cast<int>(count));
    // A plot already marked, or with an action of its own running, is left alone, so repeated taps
    // do not stack highlights.
    if (count != 0 || getChildByTag(kHighlightTag)) return;
    Sprite* light = Sprite::createWithSpriteFrameName("HightLand.png");
    if (!light) return;
    // A child's position starts at its parent's lower left corner, so this anchor lays the light
    // exactly from that corner.
    light->setAnchorPoint(Vec2(0, 0));
    // It pulses but never fades away: the chosen plot stays marked while a panel is open.
    light->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.8f, 170), FadeTo::create(0.8f, 255)})));
    addChild(light, 0, kHighlightTag);
    // A fainter copy over every bush, so a plot behind a tall one is still seen marked.
    Node* layer = getParent();
    Sprite* over = layer ? Sprite::createWithSpriteFrameName("HightLand.png") : nullptr;
    if (!over) return;
    over->setPosition(getPosition());
    over->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.8f, 60), FadeTo::create(0.8f, 150)})));
    // One step below the bubbles, which are added at kPromptZOrder. It is a child of the layer,
    // not of the plot, so the pointer is kept for stopPromptAction to remove it.
    layer->addChild(over, CLandLayer::kPromptZOrder - 1, kHighlightTag);
    m_pHighlightOver = over;
}

// Undoes both halves of runPromptAction, the child light and the copy in the layer. Calling it on
// an unmarked plot is harmless, which clearHighlights relies on.
void CLand::stopPromptAction() {
    stopActionByTag(0);
    setColor(Color3B::white());
    while (getChildByTag(kHighlightTag)) removeChildByTag(kHighlightTag);
    if (m_pHighlightOver) {
        m_pHighlightOver->removeFromParent();
        m_pHighlightOver = nullptr;
    }
}

// Chooses by plot type first and by status second: an openable plot offers the extension dialog,
// an empty one opens the store, and one with a living bush opens the fertilizer panel.
void CLand::onTouchBeganCustom(Touch* touch, Event*) {
    auto* manager = CGameManager::getInstance();
    manager->setIsEffect(true);
    const Vec2 at = touch ? touch->getLocation() : Vec2();
    plantation::logLine("onTouchBeganCustom", "delegator method test x = %f, y = %f", at.x, at.y);
    plantation::logLine("onTouchBeganCustom", "index = %d, status = %d", static_cast<int>(m_index), m_status);

    if (m_type == kLandOpenable) {
        MusicManager::playEffect("music/19.ogg");
        // The dialog receives the plot's index so that it knows which plot is to be opened.
        if (CModalDialog* dialog = CModalDialog::create(CModalDialog::kLandExtension, m_index)) {
            const Size win = Director::getInstance()->getWinSize();
            dialog->setTag(CModalDialog::kLandExtension);
            dialog->setPosition(Vec2(win.width / 2, win.height / 2));
            if (Node* ui = plantation::uiLayer()) ui->addChild(dialog, 0);
        }
        if (CMenuLayer* m = menu()) m->hideState();
        return;
    }
    if (m_type == kLandClosed) return;

    if (m_status == kLandEmpty) {
        MusicManager::playEffect("music/6.ogg");
        runPromptAction();
        CStore* store = manager->getStore();
        if (!hasSeedKey() && store && !store->isVisible()) {
            store->setVisible(true);
            if (CMenuLayer* m = menu()) m->hideState();
        }
        return;
    }

    if (!m_pSeed) return;
    const CSeed::S_SeedInfo info = m_pSeed->getSeedInfo();
    if (info.growState == CSeed::kWithered) return;
    runPromptAction();
    // A bush with a pending prompt is marked but gets no fertilizer panel.
    if (info.status > 0) return;
    if (manager->getFertilizer()) {
        closeFertilizerPanel();
        return;
    }
    if (CMenuLayer* m = menu()) m->hideState();
    CFertilizer* panel = CFertilizer::create();
    if (!panel) return;
    if (CStore* store = manager->getStore()) store->setVisible(false);
    const Size win = Director::getInstance()->getWinSize();
    // The lower right corner of a 1280 by 720 area centred in the window: a 1600 by 900 window
    // gives (1440, 90), and one of exactly 1280 by 720 gives (1280, 0).
    panel->setPosition(Vec2((win.width + 1280) / 2, (win.height - 720) / 2));
    if (Node* ui = plantation::uiLayer()) ui->addChild(panel, 14);
    // Registered so that closeFertilizerPanel can find it on the next touch.
    manager->setFertilizer(panel);
}

// ---------------------------------------------------------------------------
// CLandLayer

CLandLayer* CLandLayer::create() {
    auto* layer = new CLandLayer();
    if (layer->init()) return autoreleased(layer);
    layer->release();
    return nullptr;
}

CLandLayer::~CLandLayer() {
    auto* manager = CGameManager::getInstance();
    // A newer layer may have registered itself already; its entry must not be wiped by the old one
    // going away.
    if (manager->getLandLayer() == this) manager->setLandLayer(nullptr);
}

bool CLandLayer::init() {
    if (!Layer::init()) return false;
    return __initParams() && __initResources();
}

bool CLandLayer::__initParams() {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([this](const Acceleration& a, Event* e) { __onAcceleration(a, e); }), this);
    auto* touches = EventListenerTouchOneByOne::create();
    // Touches the layer accepts still reach the listeners after it.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return __onTouchBegan(t, e); };
    touches->onTouchMoved = [](Touch*, Event*) {};
    touches->onTouchEnded = [](Touch*, Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

bool CLandLayer::__initResources() {
    // Starts the growth of the bushes the first save puts on the first plots.
    CPlantation::startFirstBushes(static_cast<double>(Clock::now()));
    // No plot may stay dead: a plot naming a bush that was never saved is free again.
    CPlantation::repair();
    // Has to follow the two steps above, because it builds the plots from the saved records they
    // may change.
    __initLands();
    // Bubbles come and go and bushes grow taller: they are kept apart every frame.
    schedule([this](float) { arrangeBubbles(); }, 0.0f, "CLandLayer::arrangeBubbles");
    return true;
}

// Common plots fill diagonal rows of three; the special ones form a fourth column, m = 3. A common
// plot 4 has k = 1 and m = 1, so the x shifts cancel and it lies 72 below plot 0. The first
// special plot lies 216 left of plot 0 and 108 below it.
Vec2 CLandLayer::__plotCentre(int index, const Size& win) {
    const int k = index < kCommonCount ? index / 3 : index - kCommonCount;
    const int m = index < kCommonCount ? index % 3 : 3;
    const float fk = static_cast<float>(k), fm = static_cast<float>(m);
    return Vec2(0.46f * win.width + 72.0f * fk - 72.0f * fm, 0.665f * win.height - 36.0f * fk - 36.0f * fm);
}

void CLandLayer::__initLands() {
    ItemList records;
    if (!CDataRW::addLandDataToVector(records)) {
        plantation::logLine("__initLands", "read land message error");
        return;
    }
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < kPlotCount; ++i) {
        landmessage record;
        // Stands when the save holds fewer records than there are plots, so the field is still
        // laid out in full.
        record.landSeed = "null";
        const size_t at = static_cast<size_t>(i);
        if (i < static_cast<int>(records.size()) && records[at]) record = records[at]->getLandMessage();
        CLand* land = CLand::createWithSpriteFrameName(landFrameName(record.type));
        // A type without a picture of its own is drawn as a closed plot, though the recorded type
        // is kept.
        if (!land) land = CLand::createWithSpriteFrameName(landFrameName(kLandClosed));
        if (!land) continue;
        const Vec2 centre = __plotCentre(i, win);
        const Size size = land->getContentSize();
        land->setPosition(centre);
        // The plot's box in this layer's coordinates, which hitLand compares with the touch.
        land->setAtlasRect(Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
        land->setIndex(static_cast<int16_t>(i));
        land->setStatus(record.landstate);
        land->setType(record.type);
        land->setSeedKey(record.landSeed);
        // Comes after setSeedKey, since the key is what it looks the bush up by.
        land->initLandSeed();
        // The index doubles as the drawing order, so later plots and their bushes cover earlier
        // ones.
        addChild(land, i);
        (i < kCommonCount ? m_landVectorCommon : m_landVectorSpecial).emplace_back(land);
    }
    // The bubble starts over the first free common plot. With none free it is not created here;
    // changePromptStatusPostion makes it once it is needed.
    for (auto& land : m_landVectorCommon) {
        if (!land->isFree()) continue;
        auto* bubble = CSeedPromptStatus::createWithSpriteFrameName(CSeed::statusFrameName(0));
        if (bubble) {
            bubble->setPosition(Vec2(land->getPositionX(), land->getPositionY() + land->getContentSize().height));
            bubble->runPropmtAction();
            addChild(bubble, kPromptZOrder);
            m_pCurPromptStatus = bubble;
            m_pCurLand = land.get();
            m_pPromptLand = land.get();
        }
        break;
    }
    plantation::logLine("__initLands", "totCount = %d,commonLandNums = %d", kPlotCount, kCommonCount);
}

void CLandLayer::onEnter() {
    Layer::onEnter();
    auto* prefs = Preferences::getInstance();
    const double now = static_cast<double>(Clock::now());
    if (now - prefs->getDoubleForKey("loe") > 10)
        plantation::logLine("onEnter", "count = %d", static_cast<int>(m_landVectorCommon.size()));
    prefs->setDoubleForKey("loe", now);
}

CLand* CLandLayer::landAt(int index) const {
    if (index >= 0 && index < static_cast<int>(m_landVectorCommon.size()))
        return m_landVectorCommon[static_cast<size_t>(index)].get();
    // Special plots are numbered on from the common ones, so index kCommonCount is entry 0 of
    // their list.
    const int special = index - kCommonCount;
    if (special >= 0 && special < static_cast<int>(m_landVectorSpecial.size()))
        return m_landVectorSpecial[static_cast<size_t>(special)].get();
    return nullptr;
}

CLand* CLandLayer::hitLand(const Vec2& worldPoint) const {
    // The plot boxes are in layer coordinates, so the touch has to be brought into them first.
    const Vec2 p = convertToNodeSpace(worldPoint);
    for (const auto* list : {&m_landVectorCommon, &m_landVectorSpecial}) {
        for (const auto& land : *list) {
            if (land->getType() == kLandClosed) return nullptr;
            const Rect r = land->getAtlasRect();
            if (!r.containsPoint(p)) continue;
            // The rectangles of neighbouring plots overlap; only the diamond itself counts.
            const float dx = std::fabs(p.x - r.midX()) / (r.size.width / 2);
            const float dy = std::fabs(p.y - r.midY()) / (r.size.height / 2);
            // In a box 144 by 72, a point 36 across and 18 up from the middle gives 0.5 + 0.5 = 1
            // and still counts; at 50 across the sum is about 1.19 and the point belongs to a
            // neighbour or to nothing.
            if (dx + dy <= 1.0f) return land.get();
        }
    }
    return nullptr;
}

// Closes open panels first, then hands the touch to the plot under it. A touch on a plot returns
// true; one beside the field returns false after sending the bubble on from the last chosen plot.
bool CLandLayer::__onTouchBegan(Touch* touch, Event* event) {
    auto* manager = CGameManager::getInstance();
    if (CStore* store = manager->getStore(); store && store->isVisible()) {
        store->setVisible(false);
        if (m_pCurPromptStatus) m_pCurPromptStatus->setVisible(true);
        if (CMenuLayer* m = menu()) m->visibleState();
    }
    closeFertilizerPanel();

    // Kept because the hit plot replaces m_pCurLand below; a tap on a plot that cannot be planted
    // yet puts this one back.
    m_pPreLand = m_pCurLand;
    CLand* hit = hitLand(touch->getLocation());
    // Must come before onTouchBeganCustom, which sets the new highlight; the other way round would
    // wipe it.
    clearHighlights();

    if (hit) {
        m_pCurLand = hit;
        hit->onTouchBeganCustom(touch, event);
        if (hit->getType() == kLandClosed || hit->getType() == kLandOpenable) m_pCurLand = m_pPreLand;
        return true;
    }
    changePromptStatusPostion(m_pPreLand);
    return false;
}

void CLandLayer::clearHighlights() {
    for (const auto* list : {&m_landVectorCommon, &m_landVectorSpecial})
        for (const auto& land : *list) land->stopPromptAction();
}

void CLandLayer::choosePlot(CLand* land) {
    if (!land) return;
    // Clearing first leaves one marked plot in the field.
    clearHighlights();
    m_pCurLand = land;
    land->runPromptAction();
}

void CLandLayer::onPlantingPanelClosed() {
    clearHighlights();
    if (m_pCurPromptStatus) m_pCurPromptStatus->setVisible(true);
}

namespace {

// Places to try for a crowded bubble, nearest first: up over its own bush
// costs least, sideways more, down over the plot in front most.
const std::vector<Vec2>& bubbleOffsets() {
    // Built once, on first use: 21 heights by 17 widths, 357 places. The unmoved place costs 0 and
    // comes first; 6 up costs 4.2, 6 sideways 6 and 6 down 9, so they are tried in that order.
    static const std::vector<Vec2> offsets = [] {
        std::vector<std::pair<float, Vec2>> scored;
        for (int dy = -60; dy <= 60; dy += 6)
            for (int dx = -48; dx <= 48; dx += 6)
                scored.emplace_back(std::fabs(float(dx)) + (dy > 0 ? 0.7f * float(dy) : 1.5f * float(-dy)),
                                    Vec2(float(dx), float(dy)));
        // A stable sort keeps places of equal cost in the order they were generated, so left is
        // tried before right and the layout does not vary between runs.
        std::stable_sort(scored.begin(), scored.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Vec2> out;
        out.reserve(scored.size());
        for (auto& s : scored) out.push_back(s.second);
        return out;
    }();
    return offsets;
}

// Bubbles are drawn small enough for one over every plot of a full field; one
// that finds no room near its bush gets smaller still rather than wander off.
constexpr float kBubbleScales[] = {0.8f, 0.7f, 0.6f};

}  // namespace

// Places bubbles one after another, each at the cheapest offset that avoids the buildings and the
// bubbles placed before it. Earlier entries in the list therefore have first choice. The pass ends
// early when the layout is unchanged.
void CLandLayer::arrangeBubbles() {
    const auto toLayer = [this](const Rect& world) {
        // Converts two opposite corners and orders them again, so the result has a positive size
        // even if the conversion flips an axis.
        const Vec2 a = convertToNodeSpace(world.origin);
        const Vec2 b = convertToNodeSpace(Vec2(world.maxX(), world.maxY()));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    };
    std::vector<Rect> taken;
    if (auto* game = dynamic_cast<CGameLayer*>(getParent()))
        for (const Rect& box : game->buildingBoxesInWorld()) taken.push_back(toLayer(box));

    // Where each bubble would rest on its own, in its parent's space.
    std::vector<std::pair<CSeedPromptStatus*, Vec2>> bubbles;
    // The free-plot bubble points down at the middle of its empty plot; it is placed
    // first, so no bush bubble takes the plot it asks to be planted.
    if (m_pCurPromptStatus && m_pCurPromptStatus->isVisible() && m_pPromptLand)
        bubbles.emplace_back(
            m_pCurPromptStatus,
            m_pPromptLand->getPosition() + Vec2(0, kBubbleScales[0] * m_pCurPromptStatus->getContentSize().height / 2));

    for (const auto* list : {&m_landVectorCommon, &m_landVectorSpecial}) {
        for (const auto& land : *list) {
            CSeed* seed = land->getSeed();
            CSeedPromptStatus* bubble = seed ? seed->getPromptStatus() : nullptr;
            // bubbleHome is read as a position in the seed's space, so a bubble hanging elsewhere
            // cannot be placed by it.
            if (!bubble || bubble->getParent() != seed) continue;
            bubbles.emplace_back(bubble, seed->bubbleHome(bubble->getContentSize().height));
        }
    }
    // Nothing moved since the last pass (a new bubble differs by its place or scale).
    const size_t buildings = taken.size();
    // Records the building boxes and, per bubble, its home, resting place and scale. Only the
    // first entries of taken are read, because placed bubbles are appended to it below and would
    // make the closing snapshot differ from the next frame's.
    const auto snapshot = [&] {
        std::vector<float> layout;
        for (size_t i = 0; i < buildings; ++i)
            layout.insert(layout.end(),
                          {taken[i].origin.x, taken[i].origin.y, taken[i].size.width, taken[i].size.height});
        for (const auto& [bubble, home] : bubbles) {
            const Vec2 a = bubble->getParent()->convertToWorldSpace(home);
            const Vec2 b = bubble->getParent()->convertToWorldSpace(bubble->restingPosition());
            layout.insert(layout.end(), {a.x, a.y, b.x, b.y, bubble->getScale()});
        }
        return layout;
    };
    if (snapshot() == m_bubbleLayout) return;

    for (auto& [bubble, home] : bubbles) {
        Node* parent = bubble->getParent();
        // Offsets are meant in this layer's units; the parent may be scaled.
        const Vec2 unit = parent->convertToNodeSpace(convertToWorldSpace(Vec2(1, 1))) -
                          parent->convertToNodeSpace(convertToWorldSpace(Vec2(0, 0)));
        const auto coverAt = [&, shown = bubble](const Vec2& at, float scale) {
            return toLayer(shown->coverInWorldAt(at, scale));
        };
        Vec2 chosen = home;
        // Fallback when no place is free at any scale: the bubble stays at home in the smallest
        // size and an overlap is accepted.
        float chosenScale = kBubbleScales[std::size(kBubbleScales) - 1];
        bool placed = false;
        // The places are all tried at one scale before the next smaller one, so a bubble moves
        // within the grid before it shrinks.
        for (float scale : kBubbleScales) {
            for (const Vec2& offset : bubbleOffsets()) {
                // Under a parent drawn at twice the layer's scale, unit is 0.5, so an offset of 12
                // becomes 6 in the parent's space and looks the same on screen.
                const Vec2 at = home + Vec2(offset.x * unit.x, offset.y * unit.y);
                const Rect r = coverAt(at, scale);
                bool free = true;
                for (const Rect& t : taken) free = free && !r.intersects(t);
                if (!free) continue;
                chosen = at;
                chosenScale = scale;
                placed = true;
                break;
            }
            if (placed) break;
        }
        // Claims the space, also for a fallback place, so later bubbles keep clear of it.
        taken.push_back(coverAt(chosen, chosenScale));
        // Small tolerances leave a bubble that is already in place untouched, instead of placing
        // it again over rounding differences.
        if (std::fabs(bubble->getScale() - chosenScale) > 1e-3f) bubble->setScale(chosenScale);
        if ((chosen - bubble->restingPosition()).length() > 0.01f) bubble->placeAt(chosen);
    }
    // Taken after the moves, so the next frame compares against the settled layout and returns
    // early if nothing changed.
    m_bubbleLayout = snapshot();
}

bool CLandLayer::isCanShowPromptStatus() const {
    for (const auto* list : {&m_landVectorCommon, &m_landVectorSpecial})
        for (const auto& land : *list)
            if (land->isFree()) return true;
    return false;
}

// The store may close when no plot in either list is free for planting.
bool CLandLayer::isCanHideStoreUI() const { return !isCanShowPromptStatus(); }

// Moves the free-plot bubble to the next free plot, counted from the given one, and creates the
// bubble if there is none yet. The plot found also becomes m_pCurLand.
void CLandLayer::changePromptStatusPostion(CLand* land) {
    if (!land) {
        plantation::logLine("changePromptStatusPostion", "changePromptStatusPostion ,  error");
        return;
    }
    if (!m_pCurPromptStatus) {
        if (!isCanShowPromptStatus()) return;
        auto* bubble = CSeedPromptStatus::createWithSpriteFrameName(CSeed::statusFrameName(0));
        if (!bubble) return;
        bubble->setPosition(Vec2(land->getPositionX(), land->getPositionY() + land->getContentSize().height));
        bubble->runPropmtAction();
        m_pCurLand = land;
        addChild(bubble, kPromptZOrder);
        m_pCurPromptStatus = bubble;
        // Then on to the next free plot, which need not be the given one.
    }
    if (!m_pCurPromptStatus->isVisible()) m_pCurPromptStatus->setVisible(true);

    const int index = land->getIndex();
    const bool common = index < kCommonCount;
    const auto& own = common ? m_landVectorCommon : m_landVectorSpecial;
    const auto& other = common ? m_landVectorSpecial : m_landVectorCommon;
    const int start = common ? index : index - kCommonCount;
    CLand* found = nullptr;
    // The given plot is tested first, then the rest of its list, then the other list, then the
    // start of its own. From common plot 4 that means common 4 upward, the special plots, and
    // common 0 to 3.
    for (int i = start; !found && i < static_cast<int>(own.size()); ++i)
        if (own[static_cast<size_t>(i)]->isFree()) found = own[static_cast<size_t>(i)].get();
    for (size_t i = 0; !found && i < other.size(); ++i)
        if (other[i]->isFree()) found = other[i].get();
    for (int i = 0; !found && i < start && i < static_cast<int>(own.size()); ++i)
        if (own[static_cast<size_t>(i)]->isFree()) found = own[static_cast<size_t>(i)].get();

    if (!found) {
        // Without a target the bubble is hidden, and arrangeBubbles leaves it out of its pass.
        m_pPromptLand = nullptr;
        m_pCurPromptStatus->setVisible(false);
        return;
    }
    m_pCurPromptStatus->placeAt(Vec2(found->getPositionX(), found->getPositionY() + found->getContentSize().height));
    m_pCurLand = found;
    m_pPromptLand = found;
    const int foundIndex = found->getIndex();
    // Higher indices get lower numbers, so plot 5 gives -5. Plot 0 would give 0 and takes -1
    // instead, the same as plot 1.
    m_pCurPromptStatus->changePriority(foundIndex == 0 ? -1 : -foundIndex);
}

// Brings a plot in line with its saved record, for example after its type changed. The bush node
// is not touched; initLandSeed is what builds one from the key.
void CLandLayer::updateLandInfoByIndex(int index) {
    CLand* land = landAt(index);
    if (!land) return;
    const landmessage record = CDataRW::readLandMessage(index);
    land->setSpriteFrame(landFrameName(record.type));
    land->setStatus(record.landstate);
    land->setType(record.type);
    land->setSeedKey(record.landSeed);
}

// The role layer, when there is one, applies the gain itself; otherwise the player data is changed
// directly. The first argument is not used.
void CLandLayer::addEx(int, int experience) {
    if (CRoleLayer* role = CGameManager::getInstance()->getRoleLayer())
        role->headChangeData(experience, 0, 0, true, true);
    else
        CPlayer::change(experience, 0, 0);
}

int CLandLayer::harvestAllRipe() {
    int harvested = 0;
    for (const auto* list : {&m_landVectorCommon, &m_landVectorSpecial}) {
        for (const auto& land : *list) {
            CSeed* seed = land->getSeed();
            // Skips plots that are not planted, have no bush node or are not ripe yet.
            if (land->getStatus() != kLandPlanted || !seed || seed->getSeedInfo().growState != CSeed::kRipe) continue;
            if (CMenuLayer* m = menu()) m->updateState();
            // A ripe bush whose harvest is refused is not counted, so the result can be lower than
            // the number of ripe bushes.
            if (seed->updateSeedInfoWithPropmStatusClicked()) ++harvested;
        }
    }
    return harvested;
}

void CLandLayer::__onAcceleration(const Acceleration& a, Event*) {
    // One axis above 1.0 is enough; a reading of exactly 1.0 does not harvest.
    if (a.x > 1.0 || a.y > 1.0 || a.z > 1.0) harvestAllRipe();
}
