/*
 * Builds the panel from its layout and keeps its texts and bar in step with the player record.
 * Changes asked of the panel go through CPlayer::change, and the state that comes back is drawn by
 * __show, which also notes the record's revision. Each frame update compares that revision with
 * the current one and re-reads the record when something else has changed it. A tap on the head
 * folds the three boxes away or brings them back, moving them between positions stored at start.
 * The two + buttons open the exchange window on the UI layer.
 */
#include "View/RoleLayer.h"

#include <cstdio>

#include "Data/CDataRW.h"
#include "Layouts/RoleLayout.h"
#include "Model/CPlayer.h"
#include "Model/Seed/PlantationSupport.h"
#include "UtilTools/MusicManager.h"
#include "View/BuyGDLayer.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kLayout = layout::role::kFile;
constexpr float kFoldStep = 0.2f;

// Gives null both for an absent tag and for a widget of another type, so a changed layout shows up
// as a null pointer rather than a bad cast.
template <class T>
T* widget(Node* root, int tag) {
    return dynamic_cast<T*>(ui::findWidgetByTag(root, tag));
}

// Width between the coin or diamond icon and the + button of its box.
constexpr float kGoldRoom = 112;
// Smaller than the gold room, so a diamond sum starts to shrink at a shorter width.
constexpr float kStoneRoom = 92;

// With a room, a sum too long for it shrinks to fit instead of running under the + button.
void setNumber(ui::Text* text, int value, float room = 0) {
    if (!text) return;
    text->setString(std::to_string(value));
    const float width = text->getContentSize().width;
    // A text 140 wide in a room of 112 is scaled to 0.8. One that fits is set back to 1, which
    // undoes the shrink of an earlier, longer sum.
    text->setScale(room > 0 && width > room ? room / width : 1.0f);
}

// Whole percent, rounded down: 1 of 3 gives 33. A requirement of 0 or less counts as full, which
// also avoids the division by zero.
int percentOf(int experience, int required) {
    if (required <= 0) return 100;
    return static_cast<int>(static_cast<double>(experience) / required * 100);
}

}  // namespace

CRoleLayer* CRoleLayer::create() {
    auto* layer = new CRoleLayer();
    if (layer->init()) return autoreleased(layer);
    layer->release();
    return nullptr;
}

// The manager's pointer is cleared only while it still names this panel; a panel registered since
// then keeps its place.
CRoleLayer::~CRoleLayer() {
    auto* manager = CGameManager::getInstance();
    if (manager->getRoleLayer() == this) manager->setRoleLayer(nullptr);
}

bool CRoleLayer::init() { return Layer::init() && __initParams(); }

bool CRoleLayer::__initParams() {
    namespace tag = layout::role::tag;
    m_winSize = Director::getInstance()->getWinSize();
    ui::Widget* root = ui::LayoutReader::load(kLayout);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0, 1));
    root->setPosition(Vec2(10, -10));
    addChild(root);

    m_pRolePhotoBg = widget<ui::Widget>(root, tag::head);
    m_pRoleExpBg = widget<ui::Widget>(root, tag::expBox);
    m_pRoleGoldBg = widget<ui::Widget>(root, tag::goldBox);
    m_pRoleStoneBg = widget<ui::Widget>(root, tag::stoneBox);
    m_pExpBar = widget<ui::LoadingBar>(m_pRoleExpBg, tag::expBar);
    m_pExpText = widget<ui::Text>(m_pRoleExpBg, tag::expText);
    m_pLevelText = widget<ui::Text>(m_pRoleExpBg, tag::levelText);
    m_pGoldText = widget<ui::Text>(m_pRoleGoldBg, tag::goldText);
    m_pBuyGold = widget<ui::Button>(m_pRoleGoldBg, tag::buyGold);
    m_pStoneText = widget<ui::Text>(m_pRoleStoneBg, tag::stoneText);
    m_pBuyDiamond = widget<ui::Button>(m_pRoleStoneBg, tag::buyStone);
    // The four boxes are required because the fold code uses them without null checks. The
    // buttons, texts and bar may be absent, and each use of them is guarded.
    if (!m_pRolePhotoBg || !m_pRoleExpBg || !m_pRoleGoldBg || !m_pRoleStoneBg) {
        Log::error("CRoleLayer : %s lacks one of the head, experience, gold or diamond boxes", kLayout);
        return false;
    }
    m_pRolePhotoBg->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { touchEvent(s, t); });
    if (m_pBuyGold) m_pBuyGold->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { __onBuyGold(s, t); });
    if (m_pBuyDiamond)
        m_pBuyDiamond->addTouchEventListener([this](Ref* s, ui::TouchEventType t) { __onBuyDiamond(s, t); });
    // Taken before any fold. The slides go to these absolute positions, not by offsets, so folding
    // again and again cannot make the boxes drift.
    m_expHome = m_pRoleExpBg->getPosition();
    m_goldHome = m_pRoleGoldBg->getPosition();
    m_stoneHome = m_pRoleStoneBg->getPosition();
    refresh();
    scheduleUpdate();
    return true;
}

void CRoleLayer::refresh() {
    const CPlayer::State s = CPlayer::current();
    __show(s, CPlayer::requiredFor(s.level));
}

void CRoleLayer::__showExperience(int experience, int required) {
    if (m_pExpText) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", experience, required);
        m_pExpText->setString(text);
    }
    if (m_pExpBar) m_pExpBar->setPercent(static_cast<float>(percentOf(experience, required)));
}

void CRoleLayer::__showShortage(int word) {
    TimedNoticeParams params;
    params.barrierZ = 31;
    params.boxZ = 33;
    params.color = Color3B{107, 43, 31};
    params.fontSize = 30;
    params.hold = 3.0f;
    showTimedNotice(ChineseWord::getInstance()->word(word), params);
}

// Either the whole change is accepted and shown, or nothing on the panel moves. The two flags
// decide only whether a refusal is told to the player.
bool CRoleLayer::headChangeData(int experience, int gold, int diamond, bool goldNotice, bool diamondNotice) {
    const CPlayer::Change c = CPlayer::change(experience, gold, diamond);
    if (!c.ok) {
        showRefusal(c.refusal, goldNotice, diamondNotice);
        return false;
    }
    __show(c.after, c.required);
    return true;
}

void CRoleLayer::showRefusal(CPlayer::Refusal refusal, bool goldNotice, bool diamondNotice) {
    // A shortage whose flag is false, and a refusal for another reason, pass without a notice; the
    // caller still learns of it from headChangeData's false.
    if (refusal == CPlayer::Refusal::Gold && goldNotice) __showShortage(43);
    if (refusal == CPlayer::Refusal::Diamonds && diamondNotice) __showShortage(44);
}

bool CRoleLayer::headChangeStone(int diamond, bool notice) { return headChangeData(0, 0, diamond, false, notice); }

void CRoleLayer::__show(const CPlayer::State& s, int required) {
    __showExperience(s.experience, required);
    setNumber(m_pLevelText, s.level);
    setNumber(m_pGoldText, s.gold, kGoldRoom);
    setNumber(m_pStoneText, s.diamonds, kStoneRoom);
    // Without this, update would see the panel's own change as a foreign one and read the record
    // again on the next frame.
    m_shownRevision = CPlayer::revision();
}

void CRoleLayer::update(float) {
    // Rules outside the panel change the player through the model; show what they stored.
    if (m_shownRevision != CPlayer::revision()) refresh();
}

void CRoleLayer::__setFoldButtonsEnabled(bool buy, bool head) {
    if (m_pBuyGold) m_pBuyGold->setEnabled(buy);
    if (m_pBuyDiamond) m_pBuyDiamond->setEnabled(buy);
    m_pRolePhotoBg->setEnabled(head);
}

void CRoleLayer::touchEvent(Ref*, ui::TouchEventType type) {
    // The head is disabled while the boxes slide, so a tap in mid-animation cannot start a second
    // sequence against the first.
    if (type != ui::TouchEventType::ENDED || !m_pRolePhotoBg->isEnabled()) return;
    if (!m_bIsFolded) {
        // The diamond box first joins the gold box, then both slide onto the experience box, and
        // only then are all three hidden. The + buttons stay disabled while folded; just the head
        // comes back, as it is the way to unfold.
        __setFoldButtonsEnabled(false, false);
        runAction(Sequence::create(
            {TargetedAction::create(m_pRoleStoneBg, MoveTo::create(kFoldStep, m_goldHome)),
             Spawn::create({TargetedAction::create(m_pRoleStoneBg, MoveTo::create(kFoldStep, m_expHome)),
                            TargetedAction::create(m_pRoleGoldBg, MoveTo::create(kFoldStep, m_expHome))}),
             CallFunc::create([this] {
                 m_pRoleExpBg->setVisible(false);
                 m_pRoleGoldBg->setVisible(false);
                 m_pRoleStoneBg->setVisible(false);
                 m_pRolePhotoBg->setEnabled(true);
             })}));
        // Set as the slide starts, so isFolded() tells where the boxes are heading, not whether
        // they have arrived.
        m_bIsFolded = true;
    } else {
        __setFoldButtonsEnabled(false, false);
        // Shown before they move, so the way back is seen: gold and diamonds go to the gold
        // position, then the diamonds go on alone to their own.
        m_pRoleExpBg->setVisible(true);
        m_pRoleGoldBg->setVisible(true);
        m_pRoleStoneBg->setVisible(true);
        runAction(Sequence::create(
            {Spawn::create({TargetedAction::create(m_pRoleGoldBg, MoveTo::create(kFoldStep, m_goldHome)),
                            TargetedAction::create(m_pRoleStoneBg, MoveTo::create(kFoldStep, m_goldHome))}),
             TargetedAction::create(m_pRoleStoneBg, MoveTo::create(kFoldStep, m_stoneHome)),
             CallFunc::create([this] { __setFoldButtonsEnabled(true, true); })}));
        m_bIsFolded = false;
    }
}

namespace {

// The UI layer is checked before the window is created, so no window is built without a parent to
// hold it.
void openExchange(BuyGDLayerGD form) {
    Layer* ui = CGameManager::getInstance()->getUILayer();
    CBuyGDLayer* window = ui ? CBuyGDLayer::create(form) : nullptr;
    if (!window) return;
    const Size win = Director::getInstance()->getWinSize();
    window->setPosition(Vec2(win.width / 2, win.height / 2));
    ui->addChild(window, CBuyGDLayer::kZOrder);
}

}  // namespace

void CRoleLayer::__onBuyGold(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    MusicManager::playEffect("music/19.ogg");
    openExchange(BUY_GD_GOLD);
}

void CRoleLayer::__onBuyDiamond(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    MusicManager::playEffect("music/19.ogg");
    openExchange(BUY_GD_DIAMOND);
}
