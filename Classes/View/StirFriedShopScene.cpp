/*
 * Builds a two-tab shop page from a stored layout and fills the tools tab with touchable cells
 * priced in diamonds. Initialisation loads the layout, hooks up the back button and the tabs, then
 * fills the player labels, both grids and the scroll bar; the bar comes last because it is laid
 * out from the grid of the current tab. Touching a cell opens the buy dialog on this scene, and
 * the back key is ignored while that dialog has the key flag switched off. Leaving the scene also
 * refreshes the brushing panel of the workshop if it is open.
 */
#include "View/StirFriedShopScene.h"

#include "Data/CDataRW.h"
#include "Layouts/ShopLayout.h"
#include "UtilTools/MusicManager.h"
#include "View/BrushBoilerLayer.h"
#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "View/SceneFactory.h"
#include "View/StirFriedLayer.h"
#include "View/TradeSceneSupport.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"

using namespace engine;
using ui::TouchEventType;

namespace {

namespace tags = layout::shop::tag;

constexpr float kGridX = 27;
constexpr float kGridY = 30;
constexpr float kScrollBarX = 27;
constexpr float kScrollBarY = 20;

}  // namespace

// The bar is made here and held by a RefPtr, so it already exists when the grid callbacks and
// __onResources use it, before it has a parent.
CStirFriedShopScene::CStirFriedShopScene() : m_pSprite_gunDongTiao(ui::ImageView::create()) {}
CStirFriedShopScene::~CStirFriedShopScene() = default;

Scene* CStirFriedShopScene::createScene() { return sceneWith(CStirFriedShopScene::create()); }
CStirFriedShopScene* CStirFriedShopScene::create() { return initOrDelete(new CStirFriedShopScene()); }

bool CStirFriedShopScene::init() {
    if (!Layer::init()) return false;
    setName(kName);
    m_winSize = Director::getInstance()->getWinSize();
    return __onResources();
}

bool CStirFriedShopScene::__onResources() {
    m_pKeyboardListener = trade::listenToKeys(this, [this](KeyCode k, Event* e) { __onKeyboard(k, e); });
    ui::Widget* layout = trade::addCentredLayout(this, layout::shop::kFile,
                                                 Vec2(m_winSize.width / 2, m_winSize.height / 2), 1, kLayoutTag);
    if (!layout) return false;
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, tags::bg));
    m_pLayStirShop =
        m_pIv_bg ? dynamic_cast<ui::Layout*>(ui::findWidgetByTag(m_pIv_bg, tags::processingTabs)) : nullptr;
    // The casts give null when a widget is absent or of another type. The code below needs both,
    // so init then reports failure.
    if (!m_pIv_bg || !m_pLayStirShop) return false;
    if (ui::Widget* other = ui::findWidgetByTag(m_pIv_bg, tags::seedTabs)) other->removeFromParent();
    if (ui::Widget* back = ui::findWidgetByTag(m_pIv_bg, tags::back))
        back->addTouchEventListener([this](Ref*, TouchEventType t) {
            if (t != TouchEventType::ENDED) return;
            MusicManager::playEffect(MusicManager::kClick);
            // The back key passes the same flag, so both ways out share one record of a pop under
            // way.
            trade::popOnce(m_bPopping);
        });
    for (int tag : {tags::processingToolsTab, tags::processingTabs_decorationTab}) {
        ui::Widget* tab = ui::findWidgetByTag(m_pLayStirShop, tag);
        if (!tab) continue;
        tab->addTouchEventListener([this, tab](Ref*, TouchEventType t) {
            if (t == TouchEventType::ENDED) __onBtnsclick(tab);
        });
        // The tools tab starts chosen, to agree with the initial m_type and with the grid that
        // addTools puts in m_pCurPageView.
        if (tag == tags::processingToolsTab) trade::chooseTab(m_pSelectedBtn, tab);
    }
    m_pSprite_gunDongTiao->loadTexture("gunDongTiao.png");
    // With the anchor at the middle of the left edge, kScrollBarX is where the bar's left end
    // sits.
    m_pSprite_gunDongTiao->setAnchorPoint(Vec2(0, 0.5f));
    m_pSprite_gunDongTiao->setPosition(Vec2(kScrollBarX, kScrollBarY));
    m_pIv_bg->addChild(m_pSprite_gunDongTiao.get());

    getUserInfo();
    addTools();
    addDecorate();
    addScrollBar();
    return true;
}

void CStirFriedShopScene::onExit() {
    trade::stopListening(m_pKeyboardListener);
    Layer::onExit();
    // Tools just bought show in the brushing panel that sent the player here.
    if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance())
        if (auto* panel = workshop->getChildByTag<CBrushBoilerLayer>(CStirFriedLayer::kBrushLayerTag))
            panel->addTools();
}

// Gives null until the background is known. A tab value other than STIR_SHOP_TOOLS gives the
// decoration grid, so no range check is made here.
CPageViewSon* CStirFriedShopScene::getPageView(int tab) const {
    if (!m_pIv_bg) return nullptr;
    return m_pIv_bg->getChildByTag<CPageViewSon>(tab == STIR_SHOP_TOOLS ? kToolsGridTag : kDecorateGridTag);
}

void CStirFriedShopScene::addTools() {
    auto turned = [this](Ref* s, ui::PageViewEventType) {
        itemgrid::slideScrollBar(m_pSprite_gunDongTiao.get(), dynamic_cast<ui::PageView*>(s), kScrollBarX);
    };
    CPageViewSon* view = trade::addGrid(m_pIv_bg, kGridX, kGridY, true, kToolsGridTag, turned);
    if (!view) return;
    m_pCurPageView = view;
    ItemMap rows;
    CDataRW::readUpdateTools(rows);
    itemgrid::Placer grid(view);
    for (const auto& [key, row] : rows) {
        // The limit is tested on the grid's own count, and a row whose cell cannot be made is
        // skipped before grid.add.
        if (grid.placed() >= kMaxTools) break;
        const updateTools tool = row->getUpdateTools();
        CImageViewSon* cell =
            CImageViewSon::create(SHOW_DIAMOND_PRICE, key, itemtext::format("stirFriedTools%d.png", key), tool.name, 0,
                                  tool.buyDiamond, 0, "");
        if (!cell) continue;
        trade::fitName(cell);
        // Rows enter m_toolsMap after their cell exists, so the catalogue handed out by
        // getCatalogueMap matches the cells on show.
        m_toolsMap[key] = row;
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](Ref* s, TouchEventType t) { __onAddBuyLayer(s, t); });
        grid.add(cell);
    }
}

// The grid has to exist even without cells, because __onBtnsclick refuses to switch to a tab whose
// grid is null.
void CStirFriedShopScene::addDecorate() {
    trade::addGrid(m_pIv_bg, kGridX, kGridY, false, kDecorateGridTag, [this](Ref* s, ui::PageViewEventType) {
        itemgrid::slideScrollBar(m_pSprite_gunDongTiao.get(), dynamic_cast<ui::PageView*>(s), kScrollBarX);
    });
}

// Reads m_type to find the grid, so a tab change must call setType first.
void CStirFriedShopScene::addScrollBar() {
    itemgrid::layoutScrollBar(m_pSprite_gunDongTiao.get(), getPageView(m_type), kScrollBarX, kScrollBarY);
}

// Reads the stored user row again on each call, so calling it after a change is enough to bring
// the labels up to date.
void CStirFriedShopScene::getUserInfo() {
    const usermessage user = CDataRW::readUserMessage(1);
    trade::setLabel(m_pIv_bg, tags::level, itemtext::format("Lv.%d", user.userlevel));
    trade::setLabel(m_pIv_bg, tags::gold, itemtext::format("%d", user.usergold));
}

void CStirFriedShopScene::removeMessageBox() { trade::fadeOutNotice(this, kNoticeTag, kBarrierTag); }

// The next grid is looked up before anything changes, so a missing one leaves the tab, the type
// and the bar as they were.
void CStirFriedShopScene::__onBtnsclick(ui::Widget* tab) {
    const int type = tab->getTag() == tags::processingTabs_decorationTab ? STIR_SHOP_DECORATE : STIR_SHOP_TOOLS;
    CPageViewSon* next = getPageView(type);
    if (!next) return;
    MusicManager::playEffect(MusicManager::kClick);
    trade::chooseTab(m_pSelectedBtn, tab);
    setType(static_cast<StirFriedShopTpye>(type));
    trade::showGrid(m_pIv_bg, m_pCurPageView, next);
    addScrollBar();
}

void CStirFriedShopScene::__onAddBuyLayer(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* cell = dynamic_cast<CImageViewSon*>(sender);
    // A buy dialog already on the scene blocks a second one.
    if (!cell || getChildByTag(kBuyLayerTag)) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Switched off before the dialog opens, so that the back key does not pop the scene beneath
    // it. It is switched on again here just when opening fails; otherwise that is left to a later
    // call through CBuyParent.
    setIsKeyBoradListener(false);
    const int key = cell->getkey();
    if (!trade::openDialog(this, cell->getTouchBeganPosition(), Vec2(m_winSize.width / 2, m_winSize.height / 2),
                           kBarrierTag, kBuyLayerTag,
                           [key]() { return CBuyLayer::create(key, PARENT_STIR_FRIED_SHOP); }))
        setIsKeyBoradListener(true);
}

void CStirFriedShopScene::__onKeyboard(KeyCode key, Event*) {
    if (key != KeyCode::Back || !m_bIsKeyBoradListener) return;
    MusicManager::playEffect(MusicManager::kClick);
    trade::popOnce(m_bPopping);
}
