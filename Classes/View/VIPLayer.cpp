/*
 * Runs the VIP screen: membership state, level and progress, the daily award, the privileges of
 * each level and the purchase of a month or a year. CVIP holds the rules and the state; this layer
 * asks it, fills the widgets and keeps a few flags between taps. Two panels take turns, the main
 * one and the one for registering, and a purchase goes from there through a confirm box to
 * CVIP::buy. m_curVIPLevel links the parts: __initVIPLevel sets it, and the award and its button
 * are drawn from it, so it has to run before them, at opening and after each purchase.
 */
#include "View/VIPLayer.h"

#include <iterator>
#include <string>

#include "Data/CDataRW.h"
#include "Layouts/VipLayout.h"
#include "Model/CPlayer.h"
#include "Model/CVIP.h"
#include "UtilTools/MusicManager.h"
#include "View/BuyGDLayer.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "View/RewardWindow.h"
#include "View/SceneFactory.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

namespace tags = layout::vip::tag;

// The level list's pictures, level 1 first.
constexpr int kLevels[] = {tags::level1, tags::level2, tags::level3, tags::level4, tags::level5};
// Loops over kLevels run up to CVIP::kMaxLevel, so a shorter array would be read past its end. A
// changed maximum stops the build here until the pictures match.
static_assert(std::size(kLevels) == CVIP::kMaxLevel);
// Runs in step with kAwardTexts and with the two local arrays in __initVIPAward: index i is the
// same award in all four.
constexpr int kAwardPictures[] = {tags::award1, tags::award2, tags::award3};
constexpr int kAwardTexts[] = {tags::award1Text, tags::award2Text, tags::award3Text};

void click() { MusicManager::playEffect(MusicManager::kClick); }

// Level 3 gives "VIP3.png".
std::string vipFrame(int level) { return "VIP" + std::to_string(level) + ".png"; }
}  // namespace

CVIPLayer* CVIPLayer::create() { return initOrDelete(new CVIPLayer()); }

bool CVIPLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return __initResouces();
}

// Both panels are required, as later handlers use them without a null check. Other widgets may be
// missing and are checked where they are used.
bool CVIPLayer::__initResouces() {
    ui::Widget* root = rewardwindow::loadCentred(this, layout::vip::kFile);
    if (!root) return false;
    m_pMainPanel = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::main));
    m_pRegisterPanel = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::registerPanel));
    if (!m_pMainPanel || !m_pRegisterPanel) {
        Log::error("%s : %s", "CVIPLayer::__initResouces", "the layout lacks its panels 4 and 25");
        return false;
    }
    m_pLevelList = ui::findWidgetByTag(m_pMainPanel, tags::levels);
    // Wraps a member function as a listener and passes the sender on, since the month and year
    // buttons share one handler, as do the level pictures, and tell themselves apart by tag.
    auto bind = [this](ui::Widget* in, int tag, void (CVIPLayer::*handler)(Ref*, TouchEventType)) {
        rewardwindow::bind(in, tag, [this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    };
    bind(m_pMainPanel, tags::close, &CVIPLayer::__onReturn);
    bind(m_pRegisterPanel, tags::back, &CVIPLayer::__onReturn2);
    bind(m_pMainPanel, tags::registerButton, &CVIPLayer::__onRegisterVIP);
    bind(m_pMainPanel, tags::levelList, &CVIPLayer::__onShowVIPList);
    bind(m_pRegisterPanel, tags::month, &CVIPLayer::__onRegisterVIPMY);
    bind(m_pRegisterPanel, tags::year, &CVIPLayer::__onRegisterVIPMY);
    for (int i = 0; i < CVIP::kMaxLevel; ++i) bind(m_pMainPanel, kLevels[i], &CVIPLayer::__onAllVIPClick);
    // The order matters from here: __initVIPLevel sets m_curVIPLevel, which __initVIPAward and
    // __initAwardButton then read.
    __initVIPExp();
    __initVIPLevel();
    __initVIPAward();
    __initVIPPrivilege();
    bind(m_pMainPanel, tags::receiveAward, &CVIPLayer::__onReceiveAward);
    __initAwardButton();
    Log::info("m_curVIPLevel = %d", m_curVIPLevel);
    return true;
}

// Picks one of three messages: a running membership with its daily experience, one never bought,
// or one that has ended, with the experience still held.
void CVIPLayer::__initVIPExp() {
    auto* status = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pMainPanel, tags::status));
    const CVIP::Credit c = CVIP::credit();
    // Stored before the check of the text widget, so the flag is right even when the layout has no
    // status line.
    m_bIsRunning = c.running;
    if (!status) return;
    status->setFontSize(22);
    auto* words = ChineseWord::getInstance();
    if (c.running) {
        // A type other than kYear counts as a month, so the name and the daily experience in the
        // message agree.
        const int type = c.type == CVIP::kYear ? CVIP::kYear : CVIP::kMonth;
        status->setString(words->getWord61() + (type == CVIP::kMonth ? words->getWord57() : words->getWord58()) +
                          words->getWord62() + std::to_string(CVIP::dailyExp(type)) + words->getWord63());
    } else if (c.neverBought) {
        status->setString(words->getWord56());
    } else {
        status->setString(words->getWord59() + std::to_string(c.experience) + words->getWord60());
    }
}

void CVIPLayer::__initVIPLevel() {
    const CVIP::Level l = CVIP::levelFor(CVIP::experience());
    m_curVIPLevel = l.level;
    // Below level 1 the badge keeps the picture from the layout, so no frame named "VIP0.png" is
    // asked for.
    if (auto* badge = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pMainPanel, tags::badge)))
        if (l.level >= 1) badge->loadTexture(vipFrame(l.level));
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(ui::findWidgetByTag(m_pMainPanel, tags::vipExp)))
        bar->setPercent(static_cast<float>(l.percent));
}

void CVIPLayer::__initVIPAward() {
    // Without a level the first level's award is shown as what membership brings.
    const int level = m_curVIPLevel >= 1 ? m_curVIPLevel : 1;
    const VIPAwardData a = CDataRW::readVIPAwardData(level);
    // The first award has a fixed gold picture, the other two are named by their keys: keys 2 and
    // 15 give "fertilizer2.png" and "15.png".
    const std::string pictures[] = {"iv_activityGold.png", "fertilizer" + std::to_string(a.awardKey2) + ".png",
                                    std::to_string(a.awardKey3) + ".png"};
    const int amounts[] = {a.awardNum1, a.awardNum2, a.awardNum3};
    auto* words = ChineseWord::getInstance();
    for (int i = 0; i < 3; ++i) {
        if (auto* pic = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pMainPanel, kAwardPictures[i])))
            pic->loadTexture(pictures[i]);
        if (auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pMainPanel, kAwardTexts[i])))
            text->setString(words->getWord12() + std::to_string(amounts[i]));
    }
}

// Without a level the button takes no touches. Once the award is taken it is dimmed but can still
// be tapped, so that __onReceiveAward can tell the player it was already given.
void CVIPLayer::__initAwardButton() {
    ui::Widget* award = ui::findWidgetByTag(m_pMainPanel, tags::receiveAward);
    if (!award) return;
    m_bIsAwardTaken = m_curVIPLevel >= 1 && CVIP::awardTakenToday();
    const bool usable = m_curVIPLevel >= 1;
    award->setTouchEnabled(usable);
    award->setBright(usable && !m_bIsAwardTaken);
}

void CVIPLayer::__initVIPPrivilege() { __showPrivilege(1); }

// Shows the text of one level in the first item of the list. If the list, the level or its entry
// is missing, the text shown before stays.
void CVIPLayer::__showPrivilege(int level) {
    ItemHashMap privileges;
    CDataRW::readVIPPrivilegeData(privileges);
    auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(m_pMainPanel, tags::privileges));
    auto it = privileges.find(level);
    if (!list || it == privileges.end() || !it->second) return;
    if (auto* text = dynamic_cast<ui::Text*>(list->getItem(0)))
        text->setString(it->second->getpVIPPrivilegeData().content);
}

void CVIPLayer::__onShowVIPList(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    // The flag and the visibility change together; __onAllVIPClick relies on the flag to know
    // whether the pictures may react.
    m_bIsListOpen = !m_bIsListOpen;
    if (m_pLevelList) m_pLevelList->setVisible(m_bIsListOpen);
}

// Previews another level: the picture and the privileges change, while m_curVIPLevel and the award
// stay those of the player.
void CVIPLayer::__onAllVIPClick(Ref* sender, TouchEventType type) {
    auto* image = dynamic_cast<ui::Widget*>(sender);
    if (type != TouchEventType::ENDED || !image || !m_bIsListOpen) return;
    click();
    // The level is the position in kLevels plus one, so the third picture gives 3 and loads
    // "VIP3.png".
    int level = 0;
    for (int i = 0; i < CVIP::kMaxLevel; ++i)
        if (kLevels[i] == image->getTag()) level = i + 1;
    if (auto* picture = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pMainPanel, tags::levelPicture)))
        picture->loadTexture(vipFrame(level));
    __showPrivilege(level);
    m_bIsListOpen = false;
    if (m_pLevelList) m_pLevelList->setVisible(false);
}

// Swaps the panels and raises the register panel to order 2; __onReturn2 and a successful purchase
// undo both, putting the order back to 0.
void CVIPLayer::__onRegisterVIP(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_pRegisterPanel->setVisible(true);
    m_pRegisterPanel->setLocalZOrder(2);
    m_pMainPanel->setVisible(false);
}

void CVIPLayer::__onReturn2(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_pRegisterPanel->setVisible(false);
    m_pRegisterPanel->setLocalZOrder(0);
    m_pMainPanel->setVisible(true);
}

// Asks before buying and stores the outcome for __onRegisterVIPMY2, which learns from
// m_bIsAffordable and m_chosen what the OK button stands for. Having exactly the cost is enough:
// 300 diamonds pay for an offer of 300.
void CVIPLayer::__onRegisterVIPMY(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (type != TouchEventType::ENDED || !button) return;
    click();
    auto* words = ChineseWord::getInstance();
    const int diamonds = CPlayer::current().diamonds;
    const bool month = button->getTag() == tags::month;
    const int cost = CVIP::offer(month ? CVIP::kMonth : CVIP::kYear).cost;
    std::string text;
    if (diamonds >= cost) {
        text = month ? words->getWord65() : words->getWord66();
        m_bIsAffordable = true;
        m_chosen = button->getTag();
        Log::info("note is %s", text.c_str());
    } else {
        // The same box now says that diamonds are short, and its OK leads to the exchange window.
        // m_chosen is left alone, as no purchase follows.
        text = words->getWord43();
        m_bIsAffordable = false;
    }
    ConfirmBoxParams params;
    params.boxPosition = Vec2(0, 0);
    // The cancel callback holds its own copy of params, because it runs after this function has
    // returned.
    showConfirmBox(
        this, text, [this] { __onRegisterVIPMY2(); }, [this, params] { removeConfirmBox(this, params); }, params);
}

void CVIPLayer::__onRegisterVIPMY2() {
    click();
    ConfirmBoxParams params;
    params.boxPosition = Vec2(0, 0);
    removeConfirmBox(this, params);
    if (!m_bIsAffordable) {
        // The exchange window is added to the UI layer, not to this one, so without a UI layer it
        // isn't created at all.
        Node* ui = CGameManager::getInstance()->getUILayer();
        if (CBuyGDLayer* exchange = ui ? CBuyGDLayer::create(BUY_GD_DIAMOND) : nullptr) {
            exchange->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
            ui->addChild(exchange, CBuyGDLayer::kZOrder);
        }
        return;
    }
    // The diamonds were compared when the box opened; CVIP::buy gives the final answer and can
    // still refuse for lack of them, which is then shown as a notice.
    const CVIP::Refusal r = CVIP::buy(m_chosen == tags::year ? CVIP::kYear : CVIP::kMonth);
    m_bIsAffordable = false;
    if (r != CVIP::Refusal::None) {
        Log::warning("%s : the membership was not bought", "CVIPLayer::__onRegisterVIPMY2");
        if (r == CVIP::Refusal::Diamonds) showTimedNotice(ChineseWord::getInstance()->getWord43());
        return;
    }
    // A purchase can change the state, the level and with it the award, so these are redrawn in
    // the same order as at opening. The level must come before the award and its button.
    __initVIPExp();
    __initVIPLevel();
    __initVIPAward();
    __initAwardButton();
    m_pRegisterPanel->setVisible(false);
    m_pRegisterPanel->setLocalZOrder(0);
    m_pMainPanel->setVisible(true);
}

// The model decides whether the award is due, not the flag or the look of the button. On success
// it has filled a, from which the notice is built.
void CVIPLayer::__onReceiveAward(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    auto* words = ChineseWord::getInstance();
    VIPAwardData a;
    const CVIP::Refusal r = CVIP::receiveAward(&a);
    if (r == CVIP::Refusal::AlreadyTaken) {
        // Brings the flag in line with the model's answer.
        m_bIsAwardTaken = true;
        rewardwindow::notice(this, words->getWord64(), true);
        return;
    }
    if (r != CVIP::Refusal::None) {
        Log::warning("%s : the VIP award could not be given", "CVIPLayer::__onReceiveAward");
        return;
    }
    m_bIsAwardTaken = true;
    // Dimmed but not disabled, as in __initAwardButton, so a further tap gets the notice that the
    // award was taken.
    if (ui::Widget* award = ui::findWidgetByTag(m_pMainPanel, tags::receiveAward)) award->setBright(false);
    // Amounts and names are joined without a space: amounts 100, 2 and 1 give the opening words,
    // then ",100" and the first name, ",2" and the second, ",1" and the third.
    rewardwindow::notice(this,
                         words->getWord54() + "," + std::to_string(a.awardNum1) + a.awardName1 + "," +
                             std::to_string(a.awardNum2) + a.awardName2 + "," + std::to_string(a.awardNum3) +
                             a.awardName3,
                         true);
}

void CVIPLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    // Kept as the last step, since the layer may be gone once its parent lets go of it.
    removeFromParentAndCleanup(true);
}
