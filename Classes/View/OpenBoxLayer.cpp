#include "View/OpenBoxLayer.h"

#include <string>

#include "Data/CDataRW.h"
#include "Model/CAwardBox.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameLayer.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "View/RewardWindow.h"
#include "View/SceneFactory.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {
constexpr int kMainTag = 4, kOpenTag = 101, kSellTag = 200, kMessageTag = 300;
constexpr int kOpenButton = 10, kSellButton = 11, kReturnTag = 12, kFirstNameText = 13;
constexpr int kKeyImage = 104, kKeyText = 106, kOpenNow = 107, kOpenBack = 108;
constexpr int kSellOK = 201, kSellCancel = 202, kMessageOK = 303;
const char* const kBarrierLayout = "pictures/barrierUI/NewUI_1.ExportJson";

void click() { MusicManager::playEffect(MusicManager::kClick); }

void showPanel(ui::Widget* panel, bool on) {
    if (!panel) return;
    panel->setVisible(on);
    panel->setLocalZOrder(on ? 2 : 0);
}
}  // namespace

COpenBoxLayer* COpenBoxLayer::create() { return initOrDelete(new COpenBoxLayer()); }

bool COpenBoxLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    return __initResouces();
}

bool COpenBoxLayer::__initResouces() {
    ui::Widget* root = rewardwindow::loadCentred(this, kLayout);
    if (!root) return false;
    m_pMainPanel = ui::findWidgetByTag(root, kMainTag);
    m_pOpenPanel = ui::findWidgetByTag(root, kOpenTag);
    m_pSellPanel = ui::findWidgetByTag(root, kSellTag);
    m_pMessagePanel = ui::findWidgetByTag(root, kMessageTag);
    if (!m_pMainPanel || !m_pOpenPanel || !m_pSellPanel || !m_pMessagePanel) {
        Log::error("%s : %s", "COpenBoxLayer::__initResouces", "the layout lacks a panel");
        return false;
    }
    auto bind = [this](ui::Widget* in, int tag, void (COpenBoxLayer::*handler)(Ref*, TouchEventType)) {
        rewardwindow::bind(in, tag, [this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    };
    bind(m_pMainPanel, kReturnTag, &COpenBoxLayer::__onReturn);
    CDataRW::readBoxAwardDataToMap(m_awards);
    for (int k = 1; k <= static_cast<int>(m_awards.size()); ++k) {
        auto it = m_awards.find(k);
        if (it == m_awards.end() || !it->second) continue;
        const boxAwardData row = it->second->getBoxAwardData();
        Log::info("name is %s", row.name.c_str());
        if (auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pMainPanel, k + 12))) text->setString(row.name);
    }
    bind(m_pMainPanel, kOpenButton, &COpenBoxLayer::__onOpenBox);
    bind(m_pMainPanel, kSellButton, &COpenBoxLayer::__onSellBox);

    if (auto* key = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pOpenPanel, kKeyImage)))
        key->loadTexture("boxKey" + std::to_string(m_boxLevel + 8) + ".png");
    if (auto* keys = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pOpenPanel, kKeyText)))
        keys->setString(std::to_string(CAwardBox::keys()));
    bind(m_pOpenPanel, kOpenNow, &COpenBoxLayer::__onOpenBox2);
    bind(m_pOpenPanel, kOpenBack, &COpenBoxLayer::__onReturn2);
    // No key, or an award that could not be given: opening would spend the key for nothing.
    rewardwindow::setUsable(ui::findWidgetByTag(m_pOpenPanel, kOpenNow), CAwardBox::canOpen());

    bind(m_pSellPanel, kSellOK, &COpenBoxLayer::__onSellOK);
    bind(m_pSellPanel, kSellCancel, &COpenBoxLayer::__onSellCancel);
    bind(m_pMessagePanel, kMessageOK, &COpenBoxLayer::__onMessageRet);
    return true;
}

void COpenBoxLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    removeFromParentAndCleanup(true);
}

void COpenBoxLayer::__onMessageRet(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    removeFromParentAndCleanup(true);
}

void COpenBoxLayer::__onOpenBox(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    showPanel(m_pOpenPanel, true);
}

void COpenBoxLayer::__onReturn2(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    showPanel(m_pOpenPanel, false);
}

void COpenBoxLayer::__onSellBox(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    showPanel(m_pSellPanel, true);
}

void COpenBoxLayer::__onSellCancel(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    showPanel(m_pSellPanel, false);
}

void COpenBoxLayer::__disableActions() {
    m_bIsDone = true;
    for (auto [panel, tag] : {std::pair{m_pMainPanel, kOpenButton}, std::pair{m_pMainPanel, kSellButton},
                              std::pair{m_pOpenPanel, kOpenNow}, std::pair{m_pSellPanel, kSellOK}})
        if (ui::Widget* w = ui::findWidgetByTag(panel, tag)) w->setTouchEnabled(false);
}

void COpenBoxLayer::__sellBox() {
    // The preferences were changed with the sale or the opening; here the map follows.
    CGameLayer* map = CGameManager::getInstance()->getGameLayer();
    if (!map) return;
    if (Node* bg = map->getSpriteBg()) bg->removeChildByTag(CGameLayer::kBoxTag, true);
    map->__onPreAppearBox();
}

void COpenBoxLayer::__onSellOK(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bIsDone) return;
    MusicManager::playEffect("music/2.ogg");
    if (CAwardBox::sell() != CAwardBox::Refusal::None) {
        Log::warning("%s : the box was not sold", "COpenBoxLayer::__onSellOK");
        return;
    }
    __disableActions();
    __sellBox();
    showPanel(m_pMessagePanel, true);
    if (ui::ImageView* gold = ui::ImageView::create("iv_getGold500.png")) {
        addChild(gold, 2);
        gold->runAction(Sequence::create({MoveBy::create(2.0f, Vec2(0, 200)), RemoveSelf::create()}));
    }
}

void COpenBoxLayer::__onOpenBox2(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bIsDone) return;
    click();
    boxAwardData award;
    const CAwardBox::Refusal r = CAwardBox::open(CAwardBox::drawRoll(), &award);
    if (r != CAwardBox::Refusal::None) {
        Log::warning("%s : the box was not opened", "COpenBoxLayer::__onOpenBox2");
        return;
    }
    __disableActions();
    __sellBox();
    if (ui::Widget* barrier = ui::LayoutReader::load(kBarrierLayout)) {
        barrier->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(barrier, 1);
    }
    rewardwindow::notice(this, ChineseWord::getInstance()->getWord54() + award.name, false);
    runAction(Sequence::create({DelayTime::create(2.0f), RemoveSelf::create()}));
}
