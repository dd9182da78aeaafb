/*
 * Runs the award box window as one layer holding a main panel, two question panels and a message
 * panel. The main panel's open and sell buttons just raise a question panel; the deal is made in
 * __onOpenBox2 or __onSellOK through CAwardBox. Once a deal succeeds, further deals are locked
 * out, the map's box is refreshed and the result is shown. After a sale the message panel's button
 * closes the window, while after an opening the layer removes itself on a timer.
 */
#include "View/OpenBoxLayer.h"

#include <iterator>
#include <string>

#include "Data/CDataRW.h"
#include "Layouts/BarrierLayout.h"
#include "Layouts/OpenBoxLayout.h"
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

namespace tags = layout::open_box::tag;

// The names under the award pictures, award 1 first.
constexpr int kAwardNames[] = {tags::awardName1, tags::awardName2, tags::awardName3, tags::awardName4};
constexpr int kAwardCount = static_cast<int>(std::size(kAwardNames));

void click() { MusicManager::playEffect(MusicManager::kClick); }

// Showing a panel also lifts it to z 2, above siblings with a lower order; hiding drops it back to
// 0.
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

// Finds the panels, fills in the texts and binds the buttons. A missing panel makes init fail,
// which lets the other methods use the four pointers without testing them.
bool COpenBoxLayer::__initResouces() {
    ui::Widget* root = rewardwindow::loadCentred(this, layout::open_box::kFile);
    if (!root) return false;
    m_pMainPanel = ui::findWidgetByTag(root, tags::main);
    m_pOpenPanel = ui::findWidgetByTag(root, tags::openPanel);
    m_pSellPanel = ui::findWidgetByTag(root, tags::sellPanel);
    m_pMessagePanel = ui::findWidgetByTag(root, tags::messagePanel);
    if (!m_pMainPanel || !m_pOpenPanel || !m_pSellPanel || !m_pMessagePanel) {
        Log::error("%s : %s", "COpenBoxLayer::__initResouces", "the layout lacks a panel");
        return false;
    }
    auto bind = [this](ui::Widget* in, int tag, void (COpenBoxLayer::*handler)(Ref*, TouchEventType)) {
        rewardwindow::bind(in, tag, [this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    };
    bind(m_pMainPanel, tags::close, &COpenBoxLayer::__onReturn);
    CDataRW::readBoxAwardDataToMap(m_awards);
    // The keys are expected to run from 1 without gaps, because the loop counts up to the map's
    // size rather than walking its entries. Award 1 goes to kAwardNames[0]. A fifth award would be
    // logged but has no label to go to.
    for (int k = 1; k <= static_cast<int>(m_awards.size()); ++k) {
        auto it = m_awards.find(k);
        if (it == m_awards.end() || !it->second) continue;
        const boxAwardData row = it->second->getBoxAwardData();
        Log::info("name is %s", row.name.c_str());
        if (k > kAwardCount) continue;
        if (auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pMainPanel, kAwardNames[k - 1])))
            text->setString(row.name);
    }
    bind(m_pMainPanel, tags::open, &COpenBoxLayer::__onOpenBox);
    bind(m_pMainPanel, tags::sell, &COpenBoxLayer::__onSellBox);

    // The picture's number is the box level plus 8, so level 1 loads boxKey9.png.
    if (auto* key = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pOpenPanel, tags::key)))
        key->loadTexture("boxKey" + std::to_string(m_boxLevel + 8) + ".png");
    // The key count is read once, while the window is built, and is not updated afterwards.
    if (auto* keys = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pOpenPanel, tags::keys)))
        keys->setString(std::to_string(CAwardBox::keys()));
    bind(m_pOpenPanel, tags::openNow, &COpenBoxLayer::__onOpenBox2);
    bind(m_pOpenPanel, tags::back, &COpenBoxLayer::__onReturn2);
    // No key, or an award that could not be given: opening would spend the key for nothing.
    rewardwindow::setUsable(ui::findWidgetByTag(m_pOpenPanel, tags::openNow), CAwardBox::canOpen());

    bind(m_pSellPanel, tags::sellOk, &COpenBoxLayer::__onSellOK);
    bind(m_pSellPanel, tags::sellCancel, &COpenBoxLayer::__onSellCancel);
    bind(m_pMessagePanel, tags::messageOk, &COpenBoxLayer::__onMessageRet);
    return true;
}

void COpenBoxLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    // Keep the removal last: it can destroy this layer, so no member may be touched after it.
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
    // No key is spent yet; this only raises the question panel, and __onReturn2 lowers it again.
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

// Locks the window after a successful deal. The two confirming handlers also test m_bIsDone, but
// the open and sell buttons of the main panel do not, so they depend on their touch being switched
// off here. The close button is left working.
void COpenBoxLayer::__disableActions() {
    m_bIsDone = true;
    for (auto [panel, tag] : {std::pair{m_pMainPanel, tags::open}, std::pair{m_pMainPanel, tags::sell},
                              std::pair{m_pOpenPanel, tags::openNow}, std::pair{m_pSellPanel, tags::sellOk}})
        if (ui::Widget* w = ui::findWidgetByTag(panel, tag)) w->setTouchEnabled(false);
}

// Called after an opening as well as after a sale, and sells nothing itself: it takes the box
// picture off the map and lets the map run __onPreAppearBox. Without a map it does nothing.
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
    // A refusal returns before anything is locked or redrawn, so the question panel stays up and
    // its buttons still answer.
    if (CAwardBox::sell() != CAwardBox::Refusal::None) {
        Log::warning("%s : the box was not sold", "COpenBoxLayer::__onSellOK");
        return;
    }
    __disableActions();
    __sellBox();
    // From here the player leaves through the message panel, whose button removes the layer.
    showPanel(m_pMessagePanel, true);
    if (ui::ImageView* gold = ui::ImageView::create("iv_getGold500.png")) {
        addChild(gold, 2);
        // The picture rises 200 units in 2 seconds and then removes itself. As a child of the
        // layer it also goes if the window is closed sooner.
        gold->runAction(Sequence::create({MoveBy::create(2.0f, Vec2(0, 200)), RemoveSelf::create()}));
    }
}

void COpenBoxLayer::__onOpenBox2(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bIsDone) return;
    click();
    boxAwardData award;
    // The roll is drawn first and handed to open, which reports the prize through award. Its name
    // is read further down only when there was no refusal.
    const CAwardBox::Refusal r = CAwardBox::open(CAwardBox::drawRoll(), &award);
    if (r != CAwardBox::Refusal::None) {
        Log::warning("%s : the box was not opened", "COpenBoxLayer::__onOpenBox2");
        return;
    }
    __disableActions();
    __sellBox();
    if (ui::Widget* barrier = ui::LayoutReader::load(layout::barrier::kFile)) {
        barrier->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(barrier, 1);
    }
    rewardwindow::notice(this, ChineseWord::getInstance()->getWord54() + award.name, false);
    // No tap is needed to leave after an opening: the layer goes after 2 seconds and takes the
    // barrier added above with it.
    runAction(Sequence::create({DelayTime::create(2.0f), RemoveSelf::create()}));
}
