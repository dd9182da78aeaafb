/*
 * Builds the warehouse screen from the bag data each time it enters the stage, and lets the player
 * lock, sell or sell out what it shows. Each tab has its own grid, item map and running total, and
 * m_type says which of them the handlers work on. __fillGrid reads a tab's rows, makes the cells
 * and sums their value; addTpAndGd then brings the shown total and scroll bar into line, so it has
 * to follow a refill or a tab change. Lock switches adjust the map, the total and the saved row in
 * place, while a sell-all goes through CSale and then refills the grid.
 */
#include "View/StoreScene.h"

#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "Layouts/SellAllConfirmLayout.h"
#include "Model/CSale.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "View/SceneFactory.h"
#include "View/TradeSceneSupport.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr int kTabBarTag = layout::store::tag::storeTabs;
constexpr int kOtherTabBarTag = layout::store::tag::processingTabs;
constexpr int kPlantTabTag = layout::store::tag::leavesTab;
constexpr int kSeedTabTag = layout::store::tag::seedTab;
constexpr int kBackTag = layout::store::tag::back;
constexpr int kSellAllTag = layout::store::tag::sellAll;
constexpr int kConfirmPanelTag = layout::sell_all_confirm::tag::panel;
constexpr int kOkTag = layout::sell_all_confirm::tag::ok;
constexpr int kCancelTag = layout::sell_all_confirm::tag::cancel;
// Seconds for each half of the blink, so the hint fades out and back in within one second.
constexpr float kHintBlink = 0.5f;

// The plant that sells for experience is never part of a gold total.
bool countsInTotal(int tab, int key) { return !CSale::sellsForExperience(bagrow::kindOf(tab), key); }

// Whether a row counts in the total and goes with sell-all.
bool sellsForGold(int tab, const bagseedmessage& row) { return CSale::sellsForGold(bagrow::kindOf(tab), row); }

// Widened before multiplying, so a large stack can't overflow int: 50000 items at 50000 each give
// 2500000000.
long long valueOf(const bagseedmessage& row) { return static_cast<long long>(row.num) * row.price; }

}  // namespace

// The bar is made once and held by the RefPtr, so it outlives the layout that is thrown away on
// each entry.
CStoreScene::CStoreScene() : m_pScrollBar(ui::ImageView::create()) {}

CStoreScene::~CStoreScene() = default;

Scene* CStoreScene::createScene() { return sceneWith(CStoreScene::create()); }

CStoreScene* CStoreScene::create() { return initOrDelete(new CStoreScene()); }

// Only the name and window size are set here; the widgets wait for onEnter, which builds them
// again on every entry.
bool CStoreScene::init() {
    if (!Layer::init()) return false;
    setName(kName);
    m_winSize = Director::getInstance()->getWinSize();
    return true;
}

void CStoreScene::onEnter() {
    Layer::onEnter();
    if (!__initResources()) Log::error("%s : %s", "CStoreScene::onEnter", "the warehouse could not be built");
}

void CStoreScene::onExit() {
    trade::stopListening(m_pKeyboardListener);
    Layer::onExit();
}

bool CStoreScene::__initResources() {
    // A second entry starts from scratch rather than stacking a second copy.
    removeChildByTag(kLayoutTag);
    // Detached from the old background so that it has no parent when it is added to the new one
    // below.
    m_pScrollBar->removeFromParent();
    // These raw pointers lead into the layout just removed. Clearing them first means an early
    // return below can't leave them pointing at deleted widgets.
    m_pIv_bg = nullptr;
    m_pIvBtnStore = nullptr;
    m_pSelectedBtn = nullptr;
    m_pCurPageView = nullptr;
    m_type = STORE_PLANT;
    m_bIsKeyBoradListener = true;
    m_bPopping = false;

    // Registered only while the pointer is null, so a rebuild doesn't leave two listeners
    // answering the same key.
    if (!m_pKeyboardListener)
        m_pKeyboardListener =
            trade::listenToKeys(this, [this](KeyCode key, Event* event) { __onKeyboard(key, event); });

    ui::Widget* layout = trade::addCentredLayout(this, kLayoutFile, __centre(), 1, kLayoutTag);
    if (!layout) return false;
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, layout::store::tag::bg));
    m_pIvBtnStore = m_pIv_bg ? dynamic_cast<ui::Layout*>(ui::findWidgetByTag(m_pIv_bg, kTabBarTag)) : nullptr;
    if (!m_pIv_bg || !m_pIvBtnStore) {
        Log::error("%s : %s", "CStoreScene::__initResources", "the warehouse layout has no background or tab bar");
        return false;
    }
    // The layout can carry a second tab bar under its own tag; it is taken out so that only the
    // warehouse's tabs remain.
    if (ui::Widget* other = ui::findWidgetByTag(m_pIv_bg, kOtherTabBarTag)) other->removeFromParent();

    // Both grids must exist before addPlant and addVirSeed run, because __fillGrid finds them by
    // tag. The plant grid starts visible to match m_type.
    m_pCurPageView = __addGrid(kPlantGridTag, true);
    __addGrid(kSeedGridTag, false);

    // Both tabs share one handler, which tells them apart by tag. A tab missing from the layout is
    // skipped.
    for (int tag : {kPlantTabTag, kSeedTabTag}) {
        ui::Widget* tab = ui::findWidgetByTag(m_pIvBtnStore, tag);
        if (!tab) continue;
        tab->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBtnClick(s, t); });
        if (tag == kPlantTabTag) trade::chooseTab(m_pSelectedBtn, tab);
    }
    if (ui::Widget* back = ui::findWidgetByTag(m_pIv_bg, kBackTag))
        back->addTouchEventListener([this](Ref* s, TouchEventType t) { __onPopScene(s, t); });
    if (ui::Widget* sellAll = ui::findWidgetByTag(m_pIv_bg, kSellAllTag))
        sellAll->addTouchEventListener([this](Ref* s, TouchEventType t) { __onSellAll(s, t); });

    m_pScrollBar->loadTexture("gunDongTiao.png");
    m_pScrollBar->setAnchorPoint(Vec2(0, 0));
    m_pScrollBar->setPosition(Vec2(kScrollBarX, kScrollBarY));
    m_pIv_bg->addChild(m_pScrollBar.get(), 2, kScrollBarTag);

    // Both tabs are filled up front, so a later tab change only swaps grids. addTpAndGd comes last
    // because it needs the finished total and pages.
    addPlant();
    addVirSeed();
    addTpAndGd();
    return true;
}

// --- grids -------------------------------------------------------------------

CPageViewSon* CStoreScene::__addGrid(int tag, bool visible) {
    return trade::addGrid(m_pIv_bg, kGridX, kGridY, visible, tag,
                          [this](Ref* s, ui::PageViewEventType t) { __onPageViewEvent(s, t); });
}

// Null before the background is built or for an unknown tab; callers have to check.
CPageViewSon* CStoreScene::getPageView(int tab) const {
    if (!m_pIv_bg || (tab != STORE_PLANT && tab != STORE_SEED)) return nullptr;
    return m_pIv_bg->getChildByTag<CPageViewSon>(tab == STORE_PLANT ? kPlantGridTag : kSeedGridTag);
}

Vec2 CStoreScene::__centre() const { return Vec2(m_winSize.width / 2, m_winSize.height / 2); }

// Returned by reference so callers can change the total in place. Every value but STORE_SEED means
// the plant tab, as in __map.
long long& CStoreScene::__total(int tab) { return tab == STORE_SEED ? m_seedTotal : m_plantTotal; }

ItemMap& CStoreScene::__map(int tab) { return tab == STORE_SEED ? m_seedMap : m_plantMap; }

void CStoreScene::addPlant() { __fillGrid(STORE_PLANT); }

void CStoreScene::addVirSeed() { __fillGrid(STORE_SEED); }

// Rereads one tab from the bag data. The map is replaced and the total zeroed before the grid is
// looked up, so neither keeps old values when there is no grid.
void CStoreScene::__fillGrid(int tab) {
    ItemMap& map = __map(tab);
    map.clear();
    if (tab == STORE_PLANT)
        CDataRW::readBagPlantDataToMap(map);
    else
        CDataRW::readBagSeedDataToMap(map);
    long long& total = __total(tab);
    total = 0;

    CPageViewSon* view = getPageView(tab);
    if (!view) return;
    // Old pages have to go first, or a refill after a sale would leave the previous cells beside
    // the new ones.
    if (view->getPageCount() > 0) {
        view->scrollToPage(0);
        view->removeAllPages();
    }
    // Cells follow ascending key (the map's order).
    itemgrid::Placer grid(view);
    for (const auto& [key, item] : map) {
        const bagseedmessage row = bagrow::of(tab, *item);
        CImageViewSon* cell =
            CImageViewSon::create(tab == STORE_PLANT ? SHOW_BAG_PLANT : SHOW_BAG_SEED, key,
                                  itemtext::format("%d.png", key), row.name, row.level, row.price, row.num, "");
        // A row whose cell can't be made is left out of the total as well, since the sum is taken
        // further down.
        if (!cell) continue;
        trade::fitName(cell);
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](Ref* s, TouchEventType t) { __onAddSellLayer(s, t); });
        const bool locked = row.lock == 1;
        __addLockOverlay(cell, locked);
        // With 3 unlocked items at 20 and 5 locked ones at 10, the total becomes 60.
        if (sellsForGold(tab, row)) total += valueOf(row);
        grid.add(cell);
    }
    trade::setEmptyText(m_pIv_bg, view,
                        tab == STORE_PLANT ? "仓库里还没有茶叶。\n点成熟茶树上的气泡采摘，鲜叶就会放在这里。"
                                           : "没有种子了。\n去商店买一些，回到茶园种下吧。");
}

void CStoreScene::__addLockOverlay(ui::Widget* cell, bool locked) {
    trade::addLockOverlay(cell, locked, kLockImageTag, kLockBoxTag,
                          [this](Ref* s, ui::CheckBoxEventType t) { __onChechBoxEvent(s, t); });
}

// Shows the total of the current tab only, so m_type must be set before the call.
void CStoreScene::__showTotal() {
    if (auto* text = m_pIv_bg ? dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pIv_bg, kTotalTextTag)) : nullptr)
        text->setString(std::to_string(__total(m_type)));
}

void CStoreScene::addTpAndGd() {
    __showTotal();
    itemgrid::layoutScrollBar(m_pScrollBar.get(), m_pCurPageView, kScrollBarX, kScrollBarY);
}

void CStoreScene::IVscrollToPage() {
    if (m_pCurPageView) m_pCurPageView->scrollToPage(0);
}

void CStoreScene::removeMessageBox() { trade::fadeOutNotice(this, kNoticeTag, kBarrierTag); }

// The fade starts as soon as the notice is added. The barrier's tag goes along with it, so callers
// that put up a barrier leave it to this step.
void CStoreScene::__showNotice(const std::string& text) {
    CSellLayer::addMessageBox(this, text);
    removeMessageBox();
}

// --- handlers ----------------------------------------------------------------

void CStoreScene::__onChechBoxEvent(Ref* sender, ui::CheckBoxEventType type) {
    // The row is found through the box's parent cell and that cell's key, so the box must stay a
    // direct child of the cell.
    MusicManager::playEffect(MusicManager::kClick);
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    auto* cell = box ? dynamic_cast<CImageViewSon*>(box->getParent()) : nullptr;
    if (!cell) return;
    ItemMap& map = __map(m_type);
    auto it = map.find(cell->getkey());
    if (it == map.end()) return;
    bagseedmessage row = bagrow::of(m_type, *it->second);
    // An unticked box means locked: UNSELECTED sets the lock and shows the lock picture.
    const bool lock = type == ui::CheckBoxEventType::UNSELECTED;
    if (Node* image = cell->getChildByTag(kLockImageTag)) image->setVisible(lock);
    // Adjusts the total by this row alone instead of summing again: locking 3 items at 20 takes
    // off 60, unlocking adds it back. The test leaves the lock out, since the lock is what is
    // changing.
    if (countsInTotal(m_type, row.key)) __total(m_type) += lock ? -valueOf(row) : valueOf(row);
    // The map's copy is updated too, so the next toggle and the readers of getPlantMap and
    // getSeedMap see the new lock.
    row.lock = lock ? 1 : 0;
    bagrow::put(m_type, *it->second, row);

    // Only the lock changes in the file, whatever else it holds by now.
    if (bagrow::read(m_type, row.key).num != 0 && !CBag::setLock(bagrow::kindOf(m_type), row.key, lock).ok)
        Log::error("%s : %s", "CStoreScene::__onChechBoxEvent", "the lock could not be saved");
    __showTotal();
}

void CStoreScene::__onBtnClick(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* tapped = dynamic_cast<ui::Widget*>(sender);
    if (!tapped) return;
    const int tab = tapped->getTag() == kSeedTabTag ? STORE_SEED : STORE_PLANT;
    // Without a grid for the tab, nothing has changed yet: the chosen tab, the type and the
    // visible grid still agree.
    CPageViewSon* next = getPageView(tab);
    if (!next) return;
    MusicManager::playEffect(MusicManager::kClick);
    trade::chooseTab(m_pSelectedBtn, tapped);
    // The type and the current grid both have to be switched before addTpAndGd, which reads the
    // total by m_type and lays out the bar from m_pCurPageView.
    setType(static_cast<StoreTpye>(tab));
    trade::showGrid(m_pIv_bg, m_pCurPageView, next);
    addTpAndGd();
}

void CStoreScene::__onPageViewEvent(Ref* sender, ui::PageViewEventType) {
    itemgrid::slideScrollBar(m_pScrollBar.get(), dynamic_cast<ui::PageView*>(sender), kScrollBarX);
}

void CStoreScene::__onSellAll(Ref*, TouchEventType type) {
    // One confirmation at a time; further taps are ignored while it is open.
    if (type != TouchEventType::ENDED || getChildByTag(kConfirmTag)) return;
    // A zero total covers a tab with only locked rows as well as an empty one. The hint blinks and
    // no confirmation opens.
    if (__total(m_type) == 0) {
        ui::Widget* hint = ui::findWidgetByTag(m_pIv_bg, kHintTextTag);
        if (!hint) return;
        // A tap during the blink restarts it at full opacity instead of running two fades at once.
        hint->stopAllActions();
        hint->setOpacity(255);
        hint->runAction(Sequence::create(
            {Show::create(), FadeOut::create(kHintBlink), FadeIn::create(kHintBlink), Hide::create()}));
        return;
    }
    ui::Widget* confirm = trade::addCentredLayout(this, kConfirmFile, __centre(), 10, kConfirmTag);
    if (!confirm) return;
    ui::Widget* panel = ui::findWidgetByTag(confirm, kConfirmPanelTag);
    // If the layout has no panel under that tag, the buttons are searched for in the whole
    // confirmation.
    if (!panel) panel = confirm;
    if (ui::Widget* ok = ui::findWidgetByTag(panel, kOkTag))
        ok->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBtnOK(s, t); });
    if (ui::Widget* cancel = ui::findWidgetByTag(panel, kCancelTag))
        cancel->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBtnCancel(s, t); });
}

void CStoreScene::__onBtnCancel(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    removeChildByTag(kConfirmTag);
}

void CStoreScene::__onBtnOK(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // The barrier goes up before the confirmation is taken away, and stays for the notice after a
    // sale.
    trade::addBarrier(this, __centre(), kBarrierTag);
    // Must happen before the notice is shown: kConfirmTag and kNoticeTag are both 10, so a lookup
    // by tag could find the wrong node.
    removeChildByTag(kConfirmTag);

    long long credited = 0;
    if (!__sellAll(credited)) {
        // No notice follows a failed sale, so the barrier is removed by hand here.
        removeChildByTag(kBarrierTag);
        return;
    }
    __showNotice(ChineseWord::getInstance()->getWord11() + std::to_string(credited));
}

// Sells what the bag file holds now, not what the grid last showed: the rows
// are emptied in one write and the player is credited what they were worth.
// A credit the player panel refuses writes nothing.
bool CStoreScene::__sellAll(long long& credited) {
    // The grid is refilled whether or not the sale went through, so the screen follows the bag
    // data either way. The caller's amount is set only on success.
    const CSale::Result sale = CSale::sellAll(bagrow::kindOf(m_type));
    if (m_type == STORE_PLANT)
        addPlant();
    else
        addVirSeed();
    IVscrollToPage();
    addTpAndGd();
    if (sale.ok) credited = sale.amount;
    return sale.ok;
}

void CStoreScene::__onAddSellLayer(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* cell = dynamic_cast<CImageViewSon*>(sender);
    if (!cell || getChildByTag(kSellLayerTag)) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Back is switched off while the dialog is open, so it can't leave the warehouse underneath.
    // If the dialog doesn't open, it is switched on again at once.
    setIsKeyBoradListener(false);
    // Copied out of the cell, so the dialog's factory doesn't depend on a cell that a refill may
    // remove.
    const int key = cell->getkey();
    if (!trade::openDialog(this, cell->getTouchBeganPosition(), __centre(), kBarrierTag, kSellLayerTag,
                           [key]() { return CSellLayer::create(key); }))
        setIsKeyBoradListener(true);
}

void CStoreScene::__onPopScene(Ref*, TouchEventType type) {
    // The button and the Back key both end here and share m_bPopping as the guard against popping
    // twice.
    if (type == TouchEventType::ENDED) trade::popOnce(m_bPopping);
}

void CStoreScene::__onKeyboard(KeyCode key, Event*) {
    if (key != KeyCode::Back || !m_bIsKeyBoradListener) return;
    // Passes ENDED because the shared handler ignores every other touch phase.
    __onPopScene(this, TouchEventType::ENDED);
}
