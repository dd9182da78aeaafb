/*
 * Fills one paged grid per tab, shows one grid at a time and opens a buy dialog for a tapped cell.
 * init runs __initResources, which loads the layout, wires the back button and tabs, then fills
 * the header, the grids and the scroll bar in a fixed order, because later steps read what earlier
 * ones stored in m_toolsLevel and m_seedMap. From then on a tab tap swaps the visible grid and a
 * page turn moves the bar. While the dialog is open, m_bIsKeyBoradListener is off, so the Back key
 * does not leave the shop underneath it.
 */
#include "View/ShopScene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "Data/CDataRW.h"
#include "Layouts/ShopLayout.h"
#include "Model/CTeaArtGrades.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "View/SceneFactory.h"
#include "View/TradeSceneSupport.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr int kUserId = 1;
namespace tag = layout::shop::tag;
constexpr int kBackButtonTag = tag::back;
constexpr int kLevelTextTag = tag::level;
constexpr int kGoldTextTag = tag::gold;
constexpr int kDiamondTextTag = tag::diamond;
constexpr int kTabBarTag = tag::seedTabs;
constexpr int kOtherTabBarTag = tag::processingTabs;
// In ShopTpye order.
constexpr int kTabTags[] = {tag::seedTab, tag::rareSeedTab, tag::toolsTab, tag::seedTabs_decorationTab};
constexpr int kTabCount = static_cast<int>(std::size(kTabTags));

// The position in kTabTags doubles as the ShopTpye value, so the tools tab's tag gives 2. An
// unknown tag gives -1, which getPageView turns into null.
int tabOf(int widgetTag) {
    const auto* at = std::find(std::begin(kTabTags), std::end(kTabTags), widgetTag);
    return at == std::end(kTabTags) ? -1 : static_cast<int>(at - std::begin(kTabTags));
}

using itemtext::format;

// A label that is absent or not a Text is skipped, so the header tolerates a layout without it.
void setText(ui::Widget* root, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Text*>(ui::findWidgetByTag(root, tag))) label->setString(text);
}

// The top-left text of a tool cell, by the tool's type.
std::string toolCode(const storeFettilizer& tool) {
    // Type 1 gets a minus sign and one decimal; types 2 and 3 are rounded to a whole number.
    switch (tool.type) {
        case 1:
            return itemtext::hours("-%0.1lf%s", tool.curtailTime, ChineseWord::getInstance()->getWord3());
        case 2:
        case 3:
            return itemtext::hours("%0.0lf%s", tool.curtailTime, "");
        default:
            return "";
    }
}

}  // namespace

CShopScene::CShopScene() : m_pSprite_gunDongTiao(ui::ImageView::create()) {}

CShopScene::~CShopScene() = default;

Scene* CShopScene::createScene() { return sceneWith(CShopScene::create()); }

CShopScene* CShopScene::create() { return initOrDelete(new CShopScene()); }

bool CShopScene::init() {
    if (!Layer::init()) return false;
    setName(kName);
    // Must be set before __initResources, which centres the layout by it.
    m_visibleSize = Director::getInstance()->getWinSize();
    return __initResources();
}

void CShopScene::setSprite_gunDongTiao(ui::ImageView* bar) { m_pSprite_gunDongTiao = bar; }

bool CShopScene::__initResources() {
    m_pKeyboardListener = trade::listenToKeys(this, [this](KeyCode key, Event* event) { __onKeyboard(key, event); });

    ui::Widget* layout = trade::addCentredLayout(
        this, kLayoutFile, Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2), 1, kLayoutTag);
    if (!layout) return false;
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, tag::bg));
    m_pLayShop = m_pIv_bg ? dynamic_cast<ui::Layout*>(ui::findWidgetByTag(m_pIv_bg, kTabBarTag)) : nullptr;
    if (!m_pIv_bg || !m_pLayShop) {
        Log::error("%s : %s", "CShopScene::__initResources", "the shop layout has no background or tab bar");
        return false;
    }
    // The layout holds a second tab bar that this scene does not use.
    if (ui::Widget* other = ui::findWidgetByTag(m_pIv_bg, kOtherTabBarTag)) other->removeFromParent();

    if (ui::Widget* back = ui::findWidgetByTag(m_pIv_bg, kBackButtonTag))
        back->addTouchEventListener([this](Ref* s, TouchEventType t) { __onPopScene(s, t); });
    for (int i = 0; i < kTabCount; ++i) {
        ui::Widget* tab = ui::findWidgetByTag(m_pLayShop, kTabTags[i]);
        if (!tab) continue;
        tab->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBtnsclick(s, t); });
        // Tab 0 matches the initial m_type and the one grid that is created visible; the three
        // have to agree.
        if (i == 0) trade::chooseTab(m_pSelectedBtn, tab);
    }

    m_pSprite_gunDongTiao->loadTexture("gunDongTiao.png");
    // Anchored at its left edge, the bar has its left end, not its middle, at kScrollBarX.
    m_pSprite_gunDongTiao->setAnchorPoint(Vec2(0, 0.5f));
    m_pSprite_gunDongTiao->setPosition(Vec2(kScrollBarX, kScrollBarY));
    m_pIv_bg->addChild(m_pSprite_gunDongTiao.get());

    // The order matters: getUserInfo sets the level that addVirSeed hands to its cells, addVirSeed
    // fills the m_seedMap that addTrueSeed looks up, and addScrollBar needs the current tab's grid
    // to exist.
    getUserInfo();
    addVirSeed();
    addTrueSeed();
    addTools();
    addDecorate();
    addScrollBar();
    return true;
}

void CShopScene::onExit() {
    // The key callback captures this, so it must not go on being called after the layer has left
    // the stage.
    trade::stopListening(m_pKeyboardListener);
    Layer::onExit();
}

// --- grids -------------------------------------------------------------------

CPageViewSon* CShopScene::__addGrid(int tab, bool visible) {
    // Every grid moves the scroll bar when its page turns; otherwise the bar
    // would stay on the first page's share while the player pages through.
    return trade::addGrid(m_pIv_bg, kGridX, kGridY, visible, (tab + 1) * kFirstGridTag,
                          [this](Ref* s, ui::PageViewEventType t) { __onPageViewEvent(s, t); });
}

// Seed and tool cells share one handler, which tells the items apart by the cell's key.
void CShopScene::__addCell(ui::Widget* cell) {
    cell->setTouchEnabled(true);
    cell->addTouchEventListener([this](Ref* s, TouchEventType t) { __onAddBuyLayer(s, t); });
}

void CShopScene::addVirSeed() {
    CPageViewSon* view = __addGrid(SHOP_VIRTUAL_SEED, true);
    if (!view) return;
    m_pCurPageView = view;
    ItemMap rows;
    CDataRW::readStoreDataToMap(rows);
    itemgrid::Placer grid(view);
    for (const auto& [key, row] : rows) {
        // Stored before the key filter, because addTrueSeed and getCatalogueMap need the rows that
        // get no cell on this tab. Key 100 is stored and shown here; key 110 is only stored.
        m_seedMap[key] = row;
        if (key >= kFirstTrueSeedKey) continue;
        const storemessage seed = row->getStoremessage();
        CImageViewSon* cell = CImageViewSon::create(SHOW_GOLD_PRICE, key, format("%d.png", key), seed.name, seed.level,
                                                    seed.price, m_toolsLevel, "");
        if (!cell) continue;
        __addCell(cell);
        grid.add(cell);
    }
}

void CShopScene::addTrueSeed() {
    CPageViewSon* view = __addGrid(SHOP_TRUE_SEED, false);
    if (!view) return;
    itemgrid::Placer grid(view);
    // Both ends are included, so this tab has at most 11 cells. A key missing from the catalogue
    // is logged and skipped, and the rest still appear.
    for (int key = kTrueSeedFrom; key <= kTrueSeedTo; ++key) {
        auto it = m_seedMap.find(key);
        if (it == m_seedMap.end()) {
            Log::error("%s : %s", "CShopScene::addTrueSeed", format("seed %d is not in the catalogue", key).c_str());
            continue;
        }
        const storemessage seed = it->second->getStoremessage();
        // The level goes in as text, such as "Lv.3" for level 3, and both numeric level arguments
        // stay 0, unlike on the virtual-seed tab.
        CImageViewSon* cell = CImageViewSon::create(SHOW_DIAMOND_PRICE_TAG, key, format("%d.png", key), seed.name, 0,
                                                    seed.price, 0, format("Lv.%d", seed.level));
        if (!cell) continue;
        __addCell(cell);
        grid.add(cell);
    }
}

void CShopScene::addTools() {
    CPageViewSon* view = __addGrid(SHOP_TOOLS, false);
    if (!view) return;
    ItemMap rows;
    CDataRW::readStoreFertilizerToMap(rows);
    itemgrid::Placer grid(view);
    for (const auto& [key, row] : rows) {
        // Kept so that getCatalogueMap can serve the tools tab after the local rows are gone.
        m_toolsMap[key] = row;
        const storeFettilizer tool = row->getStoreFettilizer();
        CImageViewSon* cell = CImageViewSon::create(SHOW_DIAMOND_PRICE_TAG, key, itemtext::toolPicture(tool.type, key),
                                                    tool.name, 0, tool.price, 0, toolCode(tool));
        if (!cell) continue;
        __addCell(cell);
        grid.add(cell);
    }
}

void CShopScene::addDecorate() {
    // The grid is created even though it gets no cells, since __onBtnsclick ignores a tab that has
    // no grid.
    trade::setEmptyText(m_pIv_bg, __addGrid(SHOP_DECORATE, false),
                        "还没有可以买的装饰品。\n先用种子和肥料把茶园打理好吧！");
}

CPageViewSon* CShopScene::getPageView(int tab) const {
    // The range check comes before the tag arithmetic, which must match __addGrid: tab 2 is found
    // under tag 300, while -1 would search for tag 0.
    if (!m_pIv_bg || tab < 0 || tab >= kTabCount) return nullptr;
    return m_pIv_bg->getChildByTag<CPageViewSon>((tab + 1) * kFirstGridTag);
}

const ItemMap& CShopScene::getCatalogueMap(int tab) const {
    // Both seed tabs share one map. Any other value falls through to m_decorateMap, so the
    // returned reference is valid for every tab number.
    switch (tab) {
        case SHOP_VIRTUAL_SEED:
        case SHOP_TRUE_SEED:
            return m_seedMap;
        case SHOP_TOOLS:
            return m_toolsMap;
        default:
            return m_decorateMap;
    }
}

void CShopScene::addScrollBar() {
    // Measures the grid of m_type, so setType has to run before this on a tab change.
    itemgrid::layoutScrollBar(m_pSprite_gunDongTiao.get(), getPageView(m_type), kScrollBarX, kScrollBarY);
}

// --- header ------------------------------------------------------------------

void CShopScene::getUserInfo() {
    const usermessage user = CDataRW::readUserMessage(kUserId);
    setText(m_pIv_bg, kLevelTextTag, format("Lv.%d", user.userlevel));
    setText(m_pIv_bg, kGoldTextTag, format("%d", user.usergold));
    setText(m_pIv_bg, kDiamondTextTag, format("%d", user.userdiamond));

    // The highest grade passed decides which seeds the player may buy;
    // without one the level stays as it was.
    ItemTextMap grades;
    CDataRW::readTeaexamintroDataToMap(grades);
    // The current level is passed in as the fallback; on the first call that is
    // kDefaultToolsLevel, 10. The seed cells are not rebuilt here.
    setToolsLevel(CTeaArtGrades::shopLevel(user, grades, getToolsLevel()));
}

void CShopScene::removeMessageBox() { trade::fadeOutNotice(this, kNoticeTag, kBarrierTag); }

// --- handlers ----------------------------------------------------------------

void CShopScene::__onBtnsclick(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* tapped = dynamic_cast<ui::Widget*>(sender);
    if (!tapped) return;
    const int tab = tabOf(tapped->getTag());
    CPageViewSon* next = getPageView(tab);
    // Leaving before the first change keeps the highlighted tab, m_type and the visible grid in
    // step.
    if (!next) return;
    MusicManager::playEffect(MusicManager::kClick);
    trade::chooseTab(m_pSelectedBtn, tapped);
    setType(static_cast<ShopTpye>(tab));
    trade::showGrid(m_pIv_bg, m_pCurPageView, next);
    addScrollBar();
}

// The sender is the grid that turned, so the bar follows it without consulting m_pCurPageView.
void CShopScene::__onPageViewEvent(Ref* sender, ui::PageViewEventType) {
    auto* view = dynamic_cast<ui::PageView*>(sender);
    itemgrid::slideScrollBar(m_pSprite_gunDongTiao.get(), view, kScrollBarX);
}

void CShopScene::__onAddBuyLayer(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* cell = dynamic_cast<CImageViewSon*>(sender);
    // A dialog already in place under kBuyLayerTag blocks a second one from another tap.
    if (!cell || getChildByTag(kBuyLayerTag)) return;
    MusicManager::playEffect(MusicManager::kClick);
    setIsKeyBoradListener(false);
    const int key = cell->getkey();
    // When no dialog opens, the keys are switched back on at once; otherwise Back would stay dead.
    // The key is captured by value, so the callback does not depend on the cell.
    if (!trade::openDialog(this, cell->getTouchBeganPosition(), Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2),
                           kBarrierTag, kBuyLayerTag, [key]() { return CBuyLayer::create(key, PARENT_SHOP); }))
        setIsKeyBoradListener(true);
}

void CShopScene::__onPopScene(Ref*, TouchEventType type) {
    // The back button and the Back key pass the same m_bPopping, so they share one guard against
    // popping twice.
    if (type == TouchEventType::ENDED) trade::popOnce(m_bPopping);
}

void CShopScene::__onKeyboard(KeyCode key, Event*) {
    if (key != KeyCode::Back || !m_bIsKeyBoradListener) return;
    // ENDED is passed because __onPopScene ignores every other touch type.
    __onPopScene(this, TouchEventType::ENDED);
}
