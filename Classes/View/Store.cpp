/*
 * Runs a panel that lists the seeds in the bag, where the button of a row plants its seed on the
 * plot now chosen. Rows are built from the stored bag when the panel enters and again each time it
 * is shown. Planting goes through the plot; the row then reads its new count and leaves the panel
 * at zero. The vector m_listViewData and the list view hold the same rows and must change
 * together. When no row is left, a button leading to the shop takes their place.
 */
#include "View/Store.h"

#include <cstdio>

#include "Data/CDataRW.h"
#include "Model/CBag.h"
#include "Model/Seed/CSeedPromptStatus.h"
#include "UtilTools/MusicManager.h"
#include "View/GameManager.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/Notice.h"
#include "View/SceneFactory.h"
#include "View/SceneLinks.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr float kListWidth = 289;
constexpr float kListHeight = 630;
constexpr const char* kGrowSound = "music/3.ogg";
// Far outside the window; a hidden panel is moved here as well as made invisible.
const Vec2 kHiddenPosition{100000, 1};

// May be null, so callers test it before use.
CLandLayer* landLayer() { return CGameManager::getInstance()->getLandLayer(); }

// Every text of the panel is in the panel's font and brown.
ui::Text* panelText(const std::string& text, float size) {
    ui::Text* label = ui::Text::create(text, "fonts/Marker Felt.ttf", size);
    label->setTextColor(Color3B{107, 43, 31});
    return label;
}

}  // namespace

// --- one row -----------------------------------------------------------------

CStoreItem* CStoreItem::create() { return initOrDelete(new CStoreItem()); }

bool CStoreItem::init() { return ui::Layout::init(); }

// The texts and the picture are made from m_storeItemData, so setStoreItemData has to come first.
// Old children are dropped, so a second call rebuilds the row instead of doubling it.
void CStoreItem::addResources(SeedOrBoilerStyle) {
    removeAllChildren();
    m_pItemButton = ui::Button::create("storeui_item_bg.png", "storeui_item_bg.png");
    m_pItemButton->setName(kButtonName);
    const Size size = m_pItemButton->getContentSize();
    // The row takes the size of its background, since a layout has none of its own and the list
    // spaces its items by their size.
    setContentSize(size);
    m_pItemButton->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(m_pItemButton);

    const float w = size.width;
    const float h = size.height;
    ui::Text* name = panelText(m_storeItemData.name, 20);
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->setPosition(Vec2(w / 2, h - 20));
    m_pItemButton->addChild(name);

    m_pCountText = panelText(std::to_string(m_storeItemData.num), 18);
    m_pCountText->setPosition(Vec2(180, 80));
    m_pItemButton->addChild(m_pCountText, 0, kCountTag);

    m_pGrowButton = ui::Button::create("storeui_grow.png");
    m_pGrowButton->setPosition(Vec2(205, 35));
    m_pGrowButton->addTouchEventListener(
        [this](Ref* sender, TouchEventType type) { __onButtonSeedClicked(sender, type); });
    m_pItemButton->addChild(m_pGrowButton);

    char level[32];
    std::snprintf(level, sizeof level, "Lv.%d", m_storeItemData.level);
    ui::Text* levelText = panelText(level, 20);
    levelText->setAnchorPoint(Vec2(0, 0.5f));
    levelText->setPosition(Vec2(0.1f * w, h - name->getContentSize().height));
    m_pItemButton->addChild(levelText);

    // The picture is found by key: seed 101 uses 101.png.
    ui::ImageView* picture = ui::ImageView::create(std::to_string(m_storeItemData.key) + ".png");
    picture->setPosition(Vec2(w / 4, 5 * h / 12));
    m_pItemButton->addChild(picture);
}

void CStoreItem::__onButtonSeedClicked(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        Log::debug("%s : %s", "__onButtonSeedClicked", "grow button pressed");
        return;
    }
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(kGrowSound);
    CLandLayer* lands = landLayer();
    // Without a chosen plot the press makes its sound and changes nothing.
    if (lands && lands->getCurLand()) __updateStoreItemDataAndUI();
}

void CStoreItem::__updateStoreItemDataAndUI() {
    // Taking the row out of the panel may release it before this returns.
    RefPtr<CStoreItem> keep(this);
    if (m_storeItemData.num <= 0) return;
    CLandLayer* lands = landLayer();
    CLand* land = lands ? lands->getCurLand() : nullptr;
    // The model takes the seed from the bag only for a plot that can take it.
    if (!land || !land->isFree()) {
        showTimedNotice("请先点一块空地，再选种子");
        return;
    }
    if (!land->plantFromBag(m_storeItemData.key)) {
        Log::info("%s : %s", "__updateStoreItemDataAndUI", "nothing planted; the seed stays in the bag");
        showTimedNotice("没有种下，种子还在背包里");
        return;
    }
    // The count is read back from the bag rather than lowered by one, so the row shows what is
    // really left.
    m_storeItemData.num = CBag::count(CBag::Kind::Seed, m_storeItemData.key);
    if (m_pCountText) m_pCountText->setString(std::to_string(m_storeItemData.num));

    CStore* store = CGameManager::getInstance()->getStore();
    // The row goes first, because showGoShopButton decides by whether m_listViewData is empty.
    if (m_storeItemData.num <= 0 && store) store->removeRow(this);
    if (store) store->showGoShopButton();
}

// --- the panel -----------------------------------------------------------------

CStore* CStore::create() { return initOrDelete(new CStore()); }

CStore::~CStore() {
    // Cleared just when the manager still points to this panel, so destroying an old one does not
    // unregister its successor.
    if (CGameManager::getInstance()->getStore() == this) CGameManager::getInstance()->setStore(nullptr);
}

bool CStore::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    m_pStoreBg = ui::ImageView::create("storeui_bg.png");
    if (!m_pStoreBg) return false;
    m_pStoreBg->setTouchEnabled(true);
    const Size bg = m_pStoreBg->getContentSize();
    // Puts the panel in the lower right corner of a 1280 by 720 area centred in the window. In a
    // 1600 by 900 window its right edge is at (1600 + 1280) / 2 = 1440 and its bottom edge at (900
    // - 720) / 2 = 90.
    m_pStoreBg->setPosition(Vec2((win.width + 1280) / 2 - bg.width / 2, (win.height - 720) / 2 + bg.height / 2));
    addChild(m_pStoreBg);

    ui::ImageView* title = ui::ImageView::create("iv_titleSeed.png");
    title->setPosition(Vec2(bg.width / 2, bg.height - 40));
    m_pStoreBg->addChild(title);

    m_pListViewSelf = ui::ListView::create();
    m_pListViewSelf->setDirection(ui::ListView::Direction::VERTICAL);
    m_pListViewSelf->setContentSize(Size(kListWidth, kListHeight));
    m_pListViewSelf->setPosition(Vec2(24, 13));
    m_pListViewSelf->setItemsMargin(5);
    m_pListViewSelf->setBounceEnabled(true);
    // The rows' buttons take the touches; a drag that starts on one still scrolls the list.
    m_pListViewSelf->setTouchEnabled(false);
    m_pStoreBg->addChild(m_pListViewSelf);

    // The base method is called on purpose: a new node counts as visible, so the override would
    // tell the land layer that a panel had been closed.
    Layer::setVisible(false);
    setPosition(kHiddenPosition);
    return true;
}

void CStore::onEnter() {
    Layer::onEnter();
    __updateListViewData();
}

void CStore::setVisible(bool visible) {
    // Taken before the base call changes it, so hiding a panel that is already hidden does not
    // report a second closing.
    const bool wasShown = isVisible();
    Layer::setVisible(visible);
    if (!visible) {
        setPosition(kHiddenPosition);
        if (CLandLayer* lands = landLayer(); lands && wasShown) lands->onPlantingPanelClosed();
        return;
    }
    CLandLayer* lands = landLayer();
    // The prompt over the plots is hidden while the panel is open.
    if (lands && lands->getCurPromptStatus()) lands->getCurPromptStatus()->setVisible(false);
    setPosition(Vec2(0, 0));
    // The bag may have changed since the panel was made (the starting goods, a reward).
    __updateListViewData();
    // Must follow the reload, as it looks at the new rows.
    showGoShopButton();
}

// Can be called at any time: it adds the button when there are no rows and no button yet, removes
// it when rows are back, and otherwise does nothing.
void CStore::showGoShopButton() {
    if (m_listViewData.empty() && !m_pGoShopButton) {
        const Size bg = m_pStoreBg->getContentSize();
        m_pGoShopButton = ui::Button::create("btn_goShopNormal.png");
        m_pGoShopButton->setName("goShop");
        m_pGoShopButton->setPosition(Vec2(bg.width / 2, 2 * bg.height / 3));
        m_pGoShopButton->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { __onGoShopButtonClicked(sender, type); });
        m_pStoreBg->addChild(m_pGoShopButton, 1);

        // The sentence first, then the way out of it.
        const Size button = m_pGoShopButton->getContentSize();
        ui::Text* text = panelText(" 您的背包没有种子 ", 25);
        // Places the sentence above the button: for a button 60 high its centre is at 90, which is
        // 30 over the top edge.
        text->setPosition(Vec2(button.width / 2, button.height * 1.5f));
        m_pGoShopButton->addChild(text, 2);
    } else if (!m_listViewData.empty() && m_pGoShopButton) {
        m_pGoShopButton->removeFromParent();
        m_pGoShopButton = nullptr;
    }
}

void CStore::removeRow(CStoreItem* row) {
    // Both removals below drop a reference, so this one keeps the row alive until the end.
    RefPtr<CStoreItem> keep(row);
    for (auto it = m_listViewData.begin(); it != m_listViewData.end(); ++it) {
        if (it->get() != row) continue;
        m_listViewData.erase(it);
        break;
    }
    const ssize_t index = m_pListViewSelf->getIndex(row);
    // A row that is not in the list view gives a negative index and is left alone.
    if (index >= 0) m_pListViewSelf->removeItem(index);
}

void CStore::__initListViewData() {
    m_listViewData.clear();
    ItemMap bag;
    CDataRW::readBagSeedDataToMap(bag);
    for (const auto& [key, holder] : bag) {
        const bagseedmessage seed = holder->getBagseedmessage();
        // Seeds used up may still have a row in the bag; they get none here.
        if (seed.num <= 0) continue;
        CStoreItem* row = CStoreItem::create();
        if (!row) continue;
        row->setStoreItemData({seed.name, seed.num, seed.price, seed.level, seed.key});
        row->addResources(m_seedOrBoilerStyle);
        m_listViewData.emplace_back(row);
    }
    // The view is emptied and refilled from the vector, so that both hold the same rows in the
    // same order, by ascending key.
    m_pListViewSelf->removeAllItems();
    for (size_t i = 0; i < m_listViewData.size(); ++i)
        m_pListViewSelf->insertCustomItem(m_listViewData[i].get(), static_cast<ssize_t>(i));
}

void CStore::__updateListViewData() { __initListViewData(); }

void CStore::__onGoShopButtonClicked(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    if (CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer()) menu->visibleState();
    // Hiding through the override also tells the land layer that the panel has closed.
    setVisible(false);
    if (m_pGoShopButton) {
        m_pGoShopButton->removeFromParent();
        // Reset so that showGoShopButton can make a new button if the bag is still empty the next
        // time.
        m_pGoShopButton = nullptr;
    }
    CLandLayer* lands = landLayer();
    if (lands && lands->getCurLand()) lands->getCurLand()->stopPromptAction();
    // Pushed last, after the panel is hidden and the plot's prompt action has stopped.
    scenelinks::pushShopScene(0);
}
