/*
 * Shows one warehouse item with its price, quantity and lock, and sells the chosen amount. The
 * parent warehouse is found when the layer enters the stage; its kind and current tab decide which
 * loader fills the window and which model call makes the sale. The quantity runs from 1 to the
 * stock and repeats while a button is held. A lock change is written at once, while the warehouse
 * behind is refreshed on closing. The sold, closing and lock-moving flags keep a tap from starting
 * a step that clashes with one under way.
 */
#include "View/SellLayer.h"

#include <algorithm>
#include <climits>

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
#include "Model/CProcessingStore.h"
#include "Model/CSale.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/TradeSceneSupport.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr int kBgTag = 2;
constexpr int kPictureTag = 7;
constexpr int kCloseTag = 10;
constexpr int kPlusTag = 11;
constexpr int kMinusTag = 12;
constexpr int kSellTag = 13;
constexpr int kNumTag = 20;
constexpr int kTotalTag = 21;
constexpr int kNameTag = 51;
constexpr int kLevelTag = 52;
constexpr int kUnitPriceTag = 53;
constexpr int kOwnedTag = 54;
constexpr int kPlayerGoldTag = 55;
constexpr int kLockPictureTag = 61;
constexpr int kLockSwitchTag = 65;
constexpr int kLockedHintTag = 66;
constexpr int kUnitIconTag = 70;
constexpr int kTotalIconTag = 71;
// Tab numbers of the processing warehouse. The other warehouse uses 0 for plants and 1 for seeds,
// so a tab number means something only together with m_parentType.
constexpr int kToolsTab = 0;
constexpr int kTeaTab = 3;
constexpr float kCloseSeconds = 0.2f;
constexpr const char* kRepeatKey = "CSellLayer.repeat";
constexpr const char* kLockedPicture = "luck_small.png";
constexpr const char* kUnlockedPicture = "unLock_small.png";
constexpr const char* kExperienceIcon = "iv_StirHavestExp.png";

using itemtext::format;
using trade::setLabel;
using trade::setPicture;

void enable(ui::Widget* w, bool on) {
    if (w) w->setEnabled(on);
}

// The pointer is borrowed from the map, which keeps ownership; do not hold it past a change of
// that map.
const CItemProperty* rowOf(const ItemMap& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

namespace bagrow {

// Every tab but 1 counts as leaf, so callers that write must first check that the tab is 0 or 1,
// as __writeLock and __sell do.
CBag::Kind kindOf(int tab) { return tab == 1 ? CBag::Kind::Seed : CBag::Kind::Leaf; }

// Leaf rows are converted to the seed row's type, so the window handles both tabs with the same
// fields.
bagseedmessage of(int tab, const CItemProperty& item) {
    return tab == 1 ? item.getBagseedmessage() : CBag::fromLeaf(item.getBagplantmessage());
}

void put(int tab, CItemProperty& item, const bagseedmessage& row) {
    if (tab == 1)
        item.setBagseedmessage(row);
    else
        item.setBagplantmessage(CBag::toLeaf(row));
}

bagseedmessage read(int tab, int key) { return CBag::row(kindOf(tab), key); }

}  // namespace bagrow

CSellLayer::CSellLayer(int key, int productionLevel, StoreParentType parentType)
    : m_key(key), m_pruductionLevel(productionLevel), m_parentType(parentType) {}

CSellLayer::~CSellLayer() = default;

long long CSellLayer::getTotal() const {
    // Tea is valued for the whole quantity at once, not as m_num times the shown unit price.
    if (m_teaPrice > 0) return CProcessingStore::teaValue(m_teaPrice, m_num, m_pruductionLevel);
    // Widened before multiplying: 100000 pieces at 50000 make 5000000000, which does not fit in a
    // 32-bit int.
    return static_cast<long long>(m_num) * m_price;
}

CSellLayer* CSellLayer::create(int key) { return create(key, 0, STORE_PARENT_STORE); }

CSellLayer* CSellLayer::create(int key, int productionLevel, StoreParentType parentType) {
    return initOrDelete(new CSellLayer(key, productionLevel, parentType));
}

bool CSellLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    m_visibleOrigin = Director::getInstance()->getVisibleOrigin();
    return true;
}

// The window is built here and not in init because it needs its parent, which create() does not
// have yet. The flag keeps a second entry from adding the layout again.
void CSellLayer::onEnter() {
    Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    __initResources();
}

// Runs however the layer leaves, after a sale, a close or a failed build, so this is the one place
// that sets the parent's key flag back to true. It must happen while getParent() still answers.
void CSellLayer::onExit() {
    __stopRepeat();
    if (CSellParent* parent = __parent()) parent->setIsKeyBoradListener(true);
    trade::stopListening(m_pKeyboardListener);
    Layer::onExit();
}

CSellParent* CSellLayer::__parent() const { return dynamic_cast<CSellParent*>(getParent()); }

// Null when the window was opened from the other kind of warehouse, so callers use this both as a
// lookup and as a check of the kind.
CStoreSellParent* CSellLayer::__storeParent() const {
    return m_parentType == STORE_PARENT_STORE ? dynamic_cast<CStoreSellParent*>(getParent()) : nullptr;
}

CStirStoreSellParent* CSellLayer::__stirStoreParent() const {
    return m_parentType == STORE_PARENT_STIR_STORE ? dynamic_cast<CStirStoreSellParent*>(getParent()) : nullptr;
}

Node* CSellLayer::addMessageBox(Node* owner, const std::string& text) {
    if (!owner) return nullptr;
    ui::ImageView* box = ui::ImageView::create("messagebox_bg.png");
    const Size size = box->getContentSize();
    ui::Text* label = ui::Text::create(text, "", 30);
    label->setTextColor(Color3B{0, 0, 0});
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    box->addChild(label);
    const Size win = Director::getInstance()->getWinSize();
    // The window centre is converted into the owner's space, so the box sits mid-screen even when
    // the owner is moved or scaled.
    box->setPosition(owner->convertToNodeSpace(Vec2(win.width / 2, win.height / 2)));
    // A notice still on show is dropped first, so quick sales replace the text instead of stacking
    // boxes under one tag.
    owner->removeChildByTag(kNoticeTag);
    owner->addChild(box, kNoticeZ, kNoticeTag);
    return box;
}

// --- building ----------------------------------------------------------------

void CSellLayer::__initResources() {
    m_pKeyboardListener = trade::listenToKeys(this, [this](KeyCode key, Event* event) { __onKeyboard(key, event); });

    ui::Widget* layout = trade::addCentredLayout(this, kLayoutFile, Vec2(0, 0), 1, 1);
    if (!layout) {
        // Nothing to show: go at once rather than leave the barrier over the warehouse.
        m_bClosing = true;
        // Put off to an action because the layer is still inside its own onEnter; removing it from
        // the parent right here would cut that entry short.
        runAction(CallFunc::create([this]() {
            if (Node* parent = getParent()) parent->removeChildByTag(kBarrierTag);
            removeFromParent();
        }));
        return;
    }
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, kBgTag));
    // Without a background image under its tag the buttons are looked up from the layout's root,
    // so the window can still be closed.
    ui::Widget* root = m_pIv_bg ? static_cast<ui::Widget*>(m_pIv_bg) : layout;
    m_pPlus = ui::findWidgetByTag(root, kPlusTag);
    m_pMinus = ui::findWidgetByTag(root, kMinusTag);
    m_pSell = ui::findWidgetByTag(root, kSellTag);
    m_pLockSwitch = ui::findWidgetByTag(root, kLockSwitchTag);
    m_pLockPicture = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, kLockPictureTag));
    m_pLockedHint = ui::findWidgetByTag(root, kLockedHintTag);
    for (ui::Widget* button : {m_pPlus, m_pMinus})
        if (button) button->addTouchEventListener([this](Ref* s, TouchEventType t) { __onAddOrSubNum(s, t); });
    if (m_pSell) m_pSell->addTouchEventListener([this](Ref* s, TouchEventType t) { __onSellBtnClick(s, t); });
    if (ui::Widget* close = ui::findWidgetByTag(root, kCloseTag))
        close->addTouchEventListener([this](Ref* s, TouchEventType t) { __onRemoveSelf(s, t); });

    CSellParent* parent = __parent();
    // Without a suitable parent the tab is -1, which matches no loader and lets neither a sale nor
    // a lock be written.
    m_tab = parent ? parent->getType() : -1;
    if (m_parentType == STORE_PARENT_STORE)
        addStoreResources();
    else if (m_parentType == STORE_PARENT_STIR_STORE && m_tab == kToolsTab)
        addStirStoreTools();
    else if (m_parentType == STORE_PARENT_STIR_STORE && m_tab == kTeaTab)
        addStirStoreTea();

    // The layout holds the picture in its locked position, so an unlocked item starts one travel
    // to the right. Later toggles move by relative steps and rely on this start matching
    // m_bLocked.
    if (!m_bLocked && m_pLockPicture) {
        m_pLockPicture->loadTexture(kUnlockedPicture);
        m_pLockPicture->setPositionX(m_pLockPicture->getPositionX() + kLockTravel);
    }
    // Has to follow the loaders, since it reads the lock and the quantities they set.
    __applyLockState();
    if (m_pLockSwitch)
        m_pLockSwitch->addTouchEventListener([this](Ref* s, TouchEventType t) { __onLockImageView(s, t); });
}

void CSellLayer::__showNumbers() {
    // The whole stock is chosen at first: 12 pieces at a price of 5 open with 12 and a total of
    // 60.
    m_num = m_maxNum;
    setLabel(m_pIv_bg, kUnitPriceTag, format("%d", m_price));
    setLabel(m_pIv_bg, kOwnedTag, format("%d", m_maxNum));
    setLabel(m_pIv_bg, kPlayerGoldTag, format("%d", CPlayer::current().gold));
    setLabel(m_pIv_bg, kNumTag, format("%d", m_num));
    setLabel(m_pIv_bg, kTotalTag, std::to_string(getTotal()));
}

void CSellLayer::addStoreResources() {
    CStoreSellParent* store = __storeParent();
    if (!store) return;
    setPicture(m_pIv_bg, kPictureTag, format("%d.png", m_key));
    const int tab = store->getType();
    const CItemProperty* item = rowOf(tab == 0 ? store->getPlantMap() : store->getSeedMap(), m_key);
    // With no row the window still opens, but the stock is 0: both quantity buttons go off and
    // __sell turns down a quantity below 1.
    if (!item) {
        Log::error("%s : %s", "CSellLayer::addStoreResources",
                   format("item %d is not in the warehouse", m_key).c_str());
        m_maxNum = 0;
        __showNumbers();
        return;
    }
    const bagseedmessage row = bagrow::of(tab, *item);
    // Only the icons change here. What is really credited, and the wording of the notice, come
    // from the sale's result.
    if (tab == 0 && m_key == kExperiencePlantKey) {
        // This plant sells for experience.
        setPicture(m_pIv_bg, kUnitIconTag, kExperienceIcon);
        setPicture(m_pIv_bg, kTotalIconTag, kExperienceIcon);
    }
    m_maxNum = row.num;
    m_price = row.price;
    m_bLocked = row.lock == 1;
    // Kept so that __close can tell whether the lock ended up different from what the warehouse
    // behind still shows.
    m_bLockedAtOpen = m_bLocked;
    setLabel(m_pIv_bg, kNameTag, row.name);
    setLabel(m_pIv_bg, kLevelTag, format("Lv.%d", row.level));
    __showNumbers();
}

void CSellLayer::addStirStoreTools() {
    CStirStoreSellParent* store = __stirStoreParent();
    if (!store) return;
    setPicture(m_pIv_bg, kPictureTag, format("stirFriedTools%d.png", m_key));
    if (const CItemProperty* item = rowOf(store->getW_StirToolsMap(), m_key)) {
        const bagUpdateTools tool = item->getBagUpdateTools();
        m_maxNum = tool.num;
        m_price = tool.sellPrice;
        m_bLocked = tool.isLock == 1;
        m_bLockedAtOpen = m_bLocked;
        setLabel(m_pIv_bg, kNameTag, tool.name);
    }
    setLabel(m_pIv_bg, kLevelTag, "");
    __showNumbers();
    // Tools are only shown here, never sold or locked.
    if (m_pSell) m_pSell->setTouchEnabled(false);
    // __applyLockState runs later and may set the sell button enabled again; __onSellBtnClick
    // turns the tools tab away in any case.
    if (m_pLockSwitch) m_pLockSwitch->setTouchEnabled(false);
}

void CSellLayer::addStirStoreTea() {
    CStirStoreSellParent* store = __stirStoreParent();
    if (!store) return;
    if (auto* picture = m_pIv_bg ? dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pIv_bg, kPictureTag)) : nullptr) {
        picture->loadTexture(format("teaProduct%d.png", m_key));
        picture->setScale(0.8f);
        ui::ImageView* badge = ui::ImageView::create(format("iv_teaLevelTip%d.png", m_pruductionLevel));
        badge->setAnchorPoint(Vec2(0, 1));
        // Five units in from the picture's top left corner. As a child the badge shares the
        // picture's 0.8 scale.
        badge->setPosition(Vec2(5, picture->getContentSize().height - 5));
        picture->addChild(badge);
    }
    m_maxNum = 0;
    if (const CItemProperty* item = rowOf(store->getW_StirTeaMap(), m_key)) {
        const bagStirFriedProduction tea = item->getBagStirFriedProduction();
        const int counts[] = {tea.level1, tea.level2, tea.level3, tea.level4, tea.level5};
        // Quality 3 reads counts[2], the level3 stock. A quality outside 1 to 5 leaves the stock
        // at 0 and never reaches the array.
        if (m_pruductionLevel >= 1 && m_pruductionLevel <= 5) m_maxNum = counts[m_pruductionLevel - 1];
        setLabel(m_pIv_bg, kNameTag, tea.name);
    }
    // Worth its catalogue price times its quality's factor, as in the warehouse's total.
    m_teaPrice = store->teaPrice(m_key);
    // The value of a single piece, for the unit price label; getTotal goes back to m_teaPrice
    // whenever that is above 0.
    m_price = static_cast<int>(CProcessingStore::teaValue(m_teaPrice, 1, m_pruductionLevel));
    setLabel(m_pIv_bg, kLevelTag, format("Lv.%d", m_key));
    __showNumbers();
    if (m_pLockSwitch) m_pLockSwitch->setTouchEnabled(false);
}

// Locked: the hint shows and nothing can be chosen or sold. Unlocked: the
// quantity buttons follow the quantity.
void CSellLayer::__applyLockState() {
    if (m_pLockedHint) m_pLockedHint->setVisible(m_bLocked);
    if (m_bLocked) {
        enable(m_pPlus, false);
        enable(m_pMinus, false);
        enable(m_pSell, false);
        return;
    }
    enable(m_pSell, !m_bSold);
    __setQuantityButtons();
}

// With 1 in stock both buttons are off, and with 0 as well. At 3 of 5 both are on.
void CSellLayer::__setQuantityButtons() {
    enable(m_pMinus, m_num > 1);
    enable(m_pPlus, m_num < m_maxNum);
}

// --- quantity ----------------------------------------------------------------

bool CSellLayer::__stepNum(bool plus) {
    const int before = m_num;
    if (plus && m_num < m_maxNum) ++m_num;
    if (!plus && m_num > 1) --m_num;
    __setQuantityButtons();
    setLabel(m_pIv_bg, kNumTag, format("%d", m_num));
    setLabel(m_pIv_bg, kTotalTag, std::to_string(getTotal()));
    // The repeat ends by itself at either end; there is no wrap-around.
    return m_num != before && (plus ? m_num < m_maxNum : m_num > 1);
}

void CSellLayer::__onAddOrSubNum(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button || m_bLocked) return;
    switch (type) {
        case TouchEventType::BEGAN:
            MusicManager::playEffect(MusicManager::kClick);
            // Both buttons share one repeat key and m_pLastBtn, so a hold on the other button has
            // to end before this one begins.
            __stopRepeat();
            // The first step happens on touch-down, and the timer is set only if another can
            // follow. A short tap therefore changes the number by exactly one.
            if (!__stepNum(button == m_pPlus)) break;
            m_pLastBtn = button;
            schedule([this](float dt) { __onAddOrSub(dt); }, kRepeatInterval, Node::kRepeatForever, kRepeatDelay,
                     kRepeatKey);
            break;
        case TouchEventType::MOVED:
            // A finger that has slid off ends the repeat for good; sliding back does not resume
            // it, as only a new touch schedules.
            if (!trade::keepsRepeating(button, button == m_pPlus)) __stopRepeat();
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            __stopRepeat();
            break;
    }
}

void CSellLayer::__onAddOrSub(float) {
    if (m_pLastBtn && !__stepNum(m_pLastBtn == m_pPlus)) __stopRepeat();
}

// Clearing the button as well as the timer makes __onAddOrSub do nothing should it still be
// called.
void CSellLayer::__stopRepeat() {
    unschedule(kRepeatKey);
    m_pLastBtn = nullptr;
}

// --- locking -----------------------------------------------------------------

void CSellLayer::__onLockImageView(Ref*, TouchEventType type) {
    if (type != TouchEventType::BEGAN || !m_pLockPicture || m_bLockMoving || m_bSold || m_bClosing) return;
    MusicManager::playEffect(MusicManager::kClick);
    // A quantity button may be held by another finger; without this its repeat would go on
    // counting under the lock.
    __stopRepeat();
    m_bLocked = !m_bLocked;
    const bool locked = m_bLocked;
    // No second toggle while the picture is on its way. (A flag rather than
    // switching the widget's touch off: that would strand the touch it holds.)
    m_bLockMoving = true;
    ui::ImageView* picture = m_pLockPicture;
    // The move is relative, left to lock and right to unlock, so two toggles end where they began.
    // That holds only if each slide finishes, which m_bLockMoving ensures by refusing taps until
    // the callback has changed the picture.
    picture->runAction(Sequence::create({MoveBy::create(kLockSlide, Vec2(locked ? -kLockTravel : kLockTravel, 0)),
                                         CallFunc::create([this, picture, locked]() {
                                             picture->loadTexture(locked ? kLockedPicture : kUnlockedPicture);
                                             m_bLockMoving = false;
                                         })}));
    // The buttons and the file follow the new state at once, without waiting for the slide to end.
    __applyLockState();
    __writeLock();
}

// The lock goes into the bag file at once; the row is read from the file so
// that only its lock changes.
void CSellLayer::__writeLock() {
    // Only plants and seeds of the ordinary warehouse have a lock to store here; for the others
    // the call does nothing.
    if (m_parentType != STORE_PARENT_STORE || (m_tab != 0 && m_tab != 1)) return;
    if (!CBag::setLock(bagrow::kindOf(m_tab), m_key, m_bLocked).ok)
        Log::error("%s : %s", "CSellLayer::__writeLock",
                   format("the lock of item %d could not be saved", m_key).c_str());
}

// --- selling -----------------------------------------------------------------

void CSellLayer::__onSellBtnClick(Ref*, TouchEventType type) {
    // Acts as the finger goes down, like the quantity buttons.
    if (type != TouchEventType::BEGAN || m_bSold || m_bClosing || m_bLocked) return;
    const bool tea = m_parentType == STORE_PARENT_STIR_STORE && m_tab == kTeaTab;
    if (m_parentType != STORE_PARENT_STORE && !tea) return;
    MusicManager::playEffect(MusicManager::kClick);
    __stopRepeat();
    // A refused sale returns before m_bSold is set, so the window stays open and the player can
    // choose again or close it.
    if (!(tea ? __sellTea() : __sell())) return;
    // From here to the removal this flag blocks a second sale, a lock change and a close, so the
    // shrink below runs undisturbed.
    m_bSold = true;
    if (m_pSell) m_pSell->setTouchEnabled(false);
    runAction(Sequence::create({ScaleTo::create(kCloseSeconds, 0.0001f), RemoveSelf::create()}));
}

// The model sells what the bag file holds now (up to the chosen quantity) and
// credits it in the same transaction; a refusal writes nothing.
bool CSellLayer::__sell() {
    CStoreSellParent* store = __storeParent();
    if (!store || (m_tab != 0 && m_tab != 1) || m_num < 1) return false;
    const CSale::Result sale = CSale::sell(bagrow::kindOf(m_tab), m_key, m_num);
    if (!sale.ok) {
        // Only a refusal by the player record, such as a full purse, is passed to the panel; for
        // other refusals the window just stays as it is.
        if (sale.refusal == CSale::Refusal::Player)
            if (CRoleLayer* role = CGameManager::getInstance()->getRoleLayer())
                role->showRefusal(sale.player.refusal, true, true);
        return false;
    }
    const bool experience = sale.experience;
    const int amount = sale.amount;
    // May be lower than m_num, since the file can hold less than the window showed. The notice
    // names this figure, not the chosen one.
    const int taken = sale.sold;
    const std::string& name = sale.name;

    if (m_tab == 0)
        store->addPlant();
    else
        store->addVirSeed();
    // The warehouse is refreshed only after the sale has gone through, so it does not draw the old
    // stock again.
    store->IVscrollToPage();
    store->addTpAndGd();

    ChineseWord* words = ChineseWord::getInstance();
    const std::string text = experience ? words->getWord68() + format("%d", amount)
                                        : words->getWord10() + format("%d", taken) + words->getWord9() + name +
                                              words->getWord4() + format("%d", amount);
    // Placed on the parent because this layer is about to shrink and remove itself, and would take
    // the notice with it.
    if (Node* owner = getParent()) addMessageBox(owner, text);
    store->removeMessageBox();
    return true;
}

// The tea leaves the bag and the gold comes in together, or neither happens.
bool CSellLayer::__sellTea() {
    CStirStoreSellParent* store = __stirStoreParent();
    if (!store) return false;
    const CProcessingStore::Sale sale = CProcessingStore::sellTea(m_key, m_pruductionLevel, m_num);
    if (sale.refusal != CProcessingStore::Refusal::None) {
        Log::error("%s : %s", "CSellLayer::__sellTea", "the tea could not be sold; nothing changed");
        return false;
    }
    ChineseWord* words = ChineseWord::getInstance();
    // The parent warehouse shows this text itself. Its numbers come from the sale's result, so
    // they match what was really taken and paid.
    store->teaSold(words->getWord10() + format("%d", sale.sold) + words->getWord9() + sale.name + words->getWord4() +
                   format("%d", sale.gold));
    return true;
}

// --- closing -----------------------------------------------------------------

void CSellLayer::__onRemoveSelf(Ref*, TouchEventType type) {
    // Closing waits for the finger to lift on the button, unlike selling, which acts on
    // touch-down.
    if (type != TouchEventType::ENDED) return;
    __close();
}

void CSellLayer::__onKeyboard(KeyCode key, Event* event) {
    if (key != KeyCode::Back) return;
    // Stopped even when __close then declines, so one press of Back during the shrink cannot also
    // act on a screen underneath.
    if (event) event->stopPropagation();
    __close();
}

void CSellLayer::__close() {
    // After a sale the layer is already shrinking towards its own removal, and a second closing
    // animation would compete with that one.
    if (m_bClosing || m_bSold) return;
    m_bClosing = true;
    MusicManager::playEffect(MusicManager::kClick);
    __stopRepeat();
    // Compares the final state with the one at opening: locking and unlocking again needs no
    // refresh. The file is already up to date through __writeLock; only the warehouse's view is
    // behind.
    if (CStoreSellParent* store = __storeParent(); store && m_bLocked != m_bLockedAtOpen) {
        if (m_tab == 0)
            store->addPlant();
        else if (m_tab == 1)
            store->addVirSeed();
        store->addTpAndGd();
    }
    trade::shrinkAway(this, kCloseSeconds, kBarrierTag);
}
