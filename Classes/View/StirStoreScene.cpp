/*
 * Shows the owned tools and the finished tea in paged grids under four tabs, with the value of the
 * tab in view and a sell dialog for a touched cell. The page is built on each entry rather than in
 * init, so coming back to the scene reads the bag again. One tab index ties together the tab
 * widget, the grid's tag, the entry in m_totals and m_type. A lock change or a tea sale updates
 * the data and its total first, and addTpAndGd then brings the label and the scroll bar up to
 * date.
 */
#include "View/StirStoreScene.h"

#include <iterator>

#include "Data/CDataRW.h"
#include "Layouts/StoreLayout.h"
#include "Model/CProcessingStore.h"
#include "UtilTools/MusicManager.h"
#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "View/SceneFactory.h"
#include "View/TradeSceneSupport.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

namespace tags = layout::store::tag;

// The tabs, in the order of their grids.
constexpr int kTabs[] = {tags::processingToolsTab, tags::materialsTab, tags::decorationTab, tags::finishedTeaTab};
// Stops the build if a tab is added here without raising kTabCount, which also sizes m_totals and
// the range of grid tags.
static_assert(std::size(kTabs) == CStirStoreScene::kTabCount);
// An unknown tag gives -1, which getPageView turns into null, so __onBtnClick ignores that widget.
int tabIndex(int tag) {
    for (int i = 0; i < CStirStoreScene::kTabCount; ++i)
        if (kTabs[i] == tag) return i;
    return -1;
}
constexpr float kGridX = 27;
constexpr float kGridY = 120;
constexpr float kScrollBarX = 27;
constexpr float kScrollBarY = 105;
constexpr int kScrollBarZ = 2;
constexpr int kScrollBarTag = 2;

// The count is widened before the multiplication: 100000 tools at 30000 each make 3000000000, more
// than the 2147483647 a 32-bit int can hold.
long long toolValue(const bagUpdateTools& t) { return static_cast<long long>(t.num) * t.sellPrice; }

}  // namespace

// The bar is made once and held by a RefPtr, because it outlives the layouts that __initResources
// throws away.
CStirStoreScene::CStirStoreScene() : m_pScrollBar(ui::ImageView::create()) {}
CStirStoreScene::~CStirStoreScene() = default;

Scene* CStirStoreScene::createScene() { return sceneWith(CStirStoreScene::create()); }
CStirStoreScene* CStirStoreScene::create() { return initOrDelete(new CStirStoreScene()); }

bool CStirStoreScene::init() {
    if (!Layer::init()) return false;
    setName(kName);
    m_winSize = Director::getInstance()->getWinSize();
    // Coordinates are meant for a 1280 by 720 page. A 1920 by 1080 window gives 1.5 on both axes;
    // a window of another shape gets two different factors and is stretched.
    setScale(m_winSize.width / 1280, m_winSize.height / 720);
    return true;
}

// A failed build is logged and the scene stays up, so the other methods must cope with a null
// m_pIv_bg.
void CStirStoreScene::onEnter() {
    Layer::onEnter();
    if (!__initResources())
        Log::error("%s : %s", "CStirStoreScene::onEnter", "the processing warehouse could not be built");
}

void CStirStoreScene::onExit() {
    trade::stopListening(m_pKeyboardListener);
    Layer::onExit();
}

bool CStirStoreScene::__initResources() {
    removeChildByTag(kLayoutTag);
    // The bar hung in the old background. It must be without a parent before it can be added to
    // the new one below.
    m_pScrollBar->removeFromParent();
    // These raw pointers led into the layout just removed. Clearing them first means that an early
    // return below leaves null, which getPageView and addTpAndGd test for, and not a dangling
    // pointer.
    m_pIv_bg = nullptr;
    m_pIvBtnStirStore = nullptr;
    m_pSelectedBtn = nullptr;
    m_pCurPageView = nullptr;
    // Each entry starts on the tools tab, matching the tab chosen and the grid shown further down.
    m_type = STIR_STORE_TOOLS;
    m_bIsKeyBoradListener = true;
    m_bPopping = false;
    // A listener still held from an earlier entry is kept, so that one key press is not handled
    // twice.
    if (!m_pKeyboardListener)
        m_pKeyboardListener = trade::listenToKeys(this, [this](KeyCode k, Event* e) { __onKeyboard(k, e); });

    ui::Widget* layout = trade::addCentredLayout(this, layout::store::kFile,
                                                 Vec2(m_winSize.width / 2, m_winSize.height / 2), 1, kLayoutTag);
    if (!layout) return false;
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, tags::bg));
    m_pIvBtnStirStore =
        m_pIv_bg ? dynamic_cast<ui::Layout*>(ui::findWidgetByTag(m_pIv_bg, tags::processingTabs)) : nullptr;
    if (!m_pIv_bg || !m_pIvBtnStirStore) return false;
    if (ui::Widget* other = ui::findWidgetByTag(m_pIv_bg, tags::storeTabs)) other->removeFromParent();
    if (ui::Widget* back = ui::findWidgetByTag(m_pIv_bg, tags::back))
        back->addTouchEventListener([this](Ref*, TouchEventType t) {
            if (t == TouchEventType::ENDED) trade::popOnce(m_bPopping);
        });
    // Selling everything at once is not offered here: no button that does nothing.
    if (ui::Widget* sellAll = ui::findWidgetByTag(m_pIv_bg, tags::sellAll)) {
        sellAll->setVisible(false);
        sellAll->setTouchEnabled(false);
    }
    for (int i = 0; i < kTabCount; ++i) {
        ui::Widget* tab = ui::findWidgetByTag(m_pIvBtnStirStore, kTabs[i]);
        // A tab missing from the layout is skipped here, but its grid is still made by the next
        // loop.
        if (!tab) continue;
        tab->addTouchEventListener([this, tab](Ref*, TouchEventType t) {
            if (t == TouchEventType::ENDED) __onBtnClick(tab);
        });
        if (i == 0) trade::chooseTab(m_pSelectedBtn, tab);
    }
    // Grids get the tags 301 to 304 in tab order, so the tea grid, index 3, is 304. They must
    // exist before addTools and addTea, which find them through getPageView.
    for (int i = 0; i < kTabCount; ++i) {
        CPageViewSon* grid =
            trade::addGrid(m_pIv_bg, kGridX, kGridY, i == 0, kFirstGridTag + i, [this](Ref* s, ui::PageViewEventType) {
                itemgrid::slideScrollBar(m_pScrollBar.get(), dynamic_cast<ui::PageView*>(s), kScrollBarX);
            });
        if (i == 0) m_pCurPageView = grid;
    }
    m_pScrollBar->loadTexture("gunDongTiao.png");
    m_pScrollBar->setAnchorPoint(Vec2(0, 0));
    m_pScrollBar->setPosition(Vec2(kScrollBarX, kScrollBarY));
    m_pIv_bg->addChild(m_pScrollBar.get(), kScrollBarZ, kScrollBarTag);

    // Both fill methods set their entry in m_totals, so addTpAndGd has to follow them.
    addTools();
    addTea();
    addTpAndGd();
    return true;
}

// The range check matters because tabIndex can pass -1, and a tag outside the four grids could
// belong to another child.
CPageViewSon* CStirStoreScene::getPageView(int tab) const {
    if (!m_pIv_bg || tab < 0 || tab >= kTabCount) return nullptr;
    return m_pIv_bg->getChildByTag<CPageViewSon>(kFirstGridTag + tab);
}

// Cells follow ascending key, the maps' order, whatever gaps the keys have.
void CStirStoreScene::addTools() {
    // The map is emptied before the read, so tools no longer in the bag do not linger. The total
    // is worked out before the grid is looked up and is therefore right even without one.
    m_toolsMap.clear();
    CDataRW::readBagUpdateToolsDataToMap(m_toolsMap);
    m_totals[STIR_STORE_TOOLS] = CProcessingStore::toolsTotal(m_toolsMap);
    CPageViewSon* view = getPageView(STIR_STORE_TOOLS);
    if (!view) return;
    // On a refill the view goes back to the first page before its pages are removed, so it is not
    // left standing on a page that has gone.
    if (view->getPageCount() > 0) {
        view->scrollToPage(0);
        view->removeAllPages();
    }
    itemgrid::Placer grid(view);
    for (const auto& [key, item] : m_toolsMap) {
        const bagUpdateTools t = item->getBagUpdateTools();
        CImageViewSon* cell = CImageViewSon::create(SHOW_BAG_COUNT, key, itemtext::format("stirFriedTools%d.png", key),
                                                    t.name, 0, 0, t.num, "");
        if (!cell) continue;
        trade::fitName(cell);
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](Ref* s, TouchEventType type) { __onAddSellLayer(s, type); });
        __addLockOverlay(cell, t.isLock == 1);
        grid.add(cell);
    }
}

// One tea can fill several cells, one for each quality in stock. With 3 of quality 1 and none of
// quality 2, the first gets a cell showing 3 and the second gets no cell.
void CStirStoreScene::addTea() {
    m_teaMap.clear();
    CDataRW::readBagStirFriedProductionDataToMap(m_teaMap);
    m_storeMap.clear();
    // Prices are needed just when there is tea to value; with an empty bag m_storeMap stays empty
    // and teaPrice returns 0.
    if (!m_teaMap.empty()) CDataRW::readStoreDataToMap(m_storeMap);
    m_totals[STIR_STORE_TEA] = CProcessingStore::teaTotal(m_teaMap, m_storeMap);
    CPageViewSon* view = getPageView(STIR_STORE_TEA);
    if (!view) return;
    if (view->getPageCount() > 0) {
        view->scrollToPage(0);
        view->removeAllPages();
    }
    itemgrid::Placer grid(view);
    for (const auto& [key, item] : m_teaMap) {
        const bagStirFriedProduction row = item->getBagStirFriedProduction();
        for (int q = 1; q <= CProcessingStore::kQualityLevels; ++q) {
            const int count = CProcessingStore::countOf(row, q);
            if (count == 0) continue;
            CImageViewSon* cell = CImageViewSon::create(SHOW_BAG_TEA, key, itemtext::format("teaProduct%d.png", key),
                                                        row.name, q, 0, count, "");
            if (!cell) continue;
            trade::fitName(cell);
            // Cells of one tea share their key, so the quality is kept on the cell for
            // __onAddSellLayer to pass on.
            cell->setProductionLevel(q);
            cell->setTouchEnabled(true);
            cell->addTouchEventListener([this](Ref* s, TouchEventType type) { __onAddSellLayer(s, type); });
            grid.add(cell);
        }
    }
}

// Looks in the rows loaded by the last addTea; a key without a row is worth 0.
int CStirStoreScene::teaPrice(int key) const {
    auto it = m_storeMap.find(key);
    return it == m_storeMap.end() ? 0 : CProcessingStore::teaPrice(it->second->getStoremessage());
}

// The sale must already be in the stored bag when this is called, since addTea reads it anew. The
// total is then refreshed before the notice is put up and faded out.
void CStirStoreScene::teaSold(const std::string& notice) {
    addTea();
    if (CPageViewSon* view = getPageView(STIR_STORE_TEA)) view->scrollToPage(0);
    addTpAndGd();
    CSellLayer::addMessageBox(this, notice);
    trade::fadeOutNotice(this, kNoticeTag, kBarrierTag);
}

// Shows the entry of m_totals for m_type, so callers set both before calling. A missing background
// or label skips the text.
void CStirStoreScene::addTpAndGd() {
    if (auto* text = m_pIv_bg ? dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pIv_bg, tags::total)) : nullptr)
        text->setString(std::to_string(m_totals[m_type]));
    itemgrid::layoutScrollBar(m_pScrollBar.get(), m_pCurPageView, kScrollBarX, kScrollBarY);
}

void CStirStoreScene::__addLockOverlay(ui::Widget* cell, bool locked) {
    trade::addLockOverlay(cell, locked, kLockImageTag, kLockBoxTag,
                          [this](Ref* s, ui::CheckBoxEventType t) { __onChechBoxEvent(s, t); });
}

void CStirStoreScene::__onChechBoxEvent(Ref* sender, ui::CheckBoxEventType type) {
    MusicManager::playEffect(MusicManager::kClick);
    if (m_type != STIR_STORE_TOOLS) return;
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    // The switch must be a direct child of its cell, because the cell supplies the key of the
    // tool.
    auto* cell = box ? dynamic_cast<CImageViewSon*>(box->getParent()) : nullptr;
    if (!cell) return;
    auto it = m_toolsMap.find(cell->getkey());
    if (it == m_toolsMap.end()) return;
    // The switch works in reverse: unticking the box locks the tool and shows the lock image,
    // ticking it unlocks.
    const bool lock = type == ui::CheckBoxEventType::UNSELECTED;
    bagUpdateTools row = it->second->getBagUpdateTools();
    if (Node* image = cell->getChildByTag(kLockImageTag)) image->setVisible(lock);
    // The total moves just when the lock really changes, so a repeated event does not count twice.
    // Locking 4 tools worth 25 each takes 100 off, and unlocking puts 100 back.
    if ((row.isLock == 1) != lock) m_totals[STIR_STORE_TOOLS] += lock ? -toolValue(row) : toolValue(row);
    row.isLock = lock ? 1 : 0;
    it->second->setBagUpdateTools(row);
    // Only the lock changes in the file.
    bagUpdateTools stored = CDataRW::readBagUpdateToolsMessage(row.key);
    // The row is read afresh, so the stored count is written back unchanged even if the map's copy
    // is older. A row with a count of 0 is not written.
    if (stored.num != 0) {
        stored.isLock = row.isLock;
        ItemRef holder(CItemProperty::create());
        holder->setBagUpdateTools(stored);
        ItemMap one;
        one[row.key] = holder;
        if (!CDataRW::writeBagUpdateToolsDataToJson(one))
            Log::error("%s : %s", "CStirStoreScene::__onChechBoxEvent", "the lock could not be saved");
    }
    addTpAndGd();
}

void CStirStoreScene::__onBtnClick(ui::Widget* tab) {
    const int index = tabIndex(tab->getTag());
    CPageViewSon* next = getPageView(index);
    if (!next) return;
    MusicManager::playEffect(MusicManager::kClick);
    trade::chooseTab(m_pSelectedBtn, tab);
    // The cast is sound because a non-null grid means that index lies between 0 and 3. The type
    // must be set before addTpAndGd reads it.
    setType(static_cast<StirStoreTpye>(index));
    trade::showGrid(m_pIv_bg, m_pCurPageView, next);
    addTpAndGd();
}

void CStirStoreScene::__onAddSellLayer(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* cell = dynamic_cast<CImageViewSon*>(sender);
    if (!cell || getChildByTag(kSellLayerTag)) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Off before the dialog opens, so the back key cannot pop the scene beneath it, and on again
    // at once if no dialog could be opened.
    setIsKeyBoradListener(false);
    // Key and level are copied out of the cell, so the dialog's maker does not depend on the cell
    // itself.
    const int key = cell->getkey();
    const int level = cell->getProductionLevel();
    if (!trade::openDialog(this, cell->getTouchBeganPosition(), Vec2(m_winSize.width / 2, m_winSize.height / 2),
                           kBarrierTag, kSellLayerTag,
                           [key, level]() { return CSellLayer::create(key, level, STORE_PARENT_STIR_STORE); }))
        setIsKeyBoradListener(true);
}

void CStirStoreScene::__onKeyboard(KeyCode key, Event*) {
    if (key != KeyCode::Back || !m_bIsKeyBoradListener) return;
    trade::popOnce(m_bPopping);
}
