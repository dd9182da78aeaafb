/*
 * Builds the activity window from a layout: a list of buttons, a panel for each activity, level
 * packages, daily attendance and the way into the tea exam. Each list button carries its activity
 * key in its tag, and __btnActivity turns that back into a panel. The game manager's isAbleReceive
 * flag is shared by the package states, the list badge and the main screen's enter button, and
 * several methods rewrite it, so the order in which they run matters. Claims go through
 * CLevelPackages and CAttendance, after which the affected parts are refreshed.
 */
#include "View/ActivityLayer.h"

#include <iterator>
#include <string>

#include "Data/CDataRW.h"
#include "Layouts/ActivityLayout.h"
#include "Layouts/BarrierLayout.h"
#include "Model/CActivities.h"
#include "Model/CPlayer.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "View/RewardWindow.h"
#include "View/SceneFactory.h"
#include "View/SceneLinks.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

namespace tags = layout::activity::tag;

// The activity that is already selected when the window opens.
constexpr int kStartKey = 2;
// The activity whose badge also reports packages waiting to be received.
constexpr int kPackagesKey = 3;
const Color3B kInk{107, 43, 31};
const Color3B kGrey{100, 100, 100};
// Activity k (1..6) shows panel k * 100; the first is the introduction.
constexpr int kPanels[] = {tags::panel100, tags::panel200, tags::panel300,
                           tags::panel400, tags::panel500, tags::panel600};
// The attendance days' cells, day 1 first.
constexpr int kDays[] = {tags::day1, tags::day2, tags::day3, tags::day4, tags::day5, tags::day6, tags::day7};
// The attendance loop indexes kDays by day number, so a change in the number of days must fail to
// compile here and not read past the array.
static_assert(std::size(kDays) == CAttendance::kDays);
// Key 4 gives kPanels[3], which is panel400. A key outside 1 to 6 gives null, which callers take
// as having no panel to show.
ui::Widget* panelOf(Node* bg, int key) {
    return key >= 1 && key <= static_cast<int>(std::size(kPanels)) ? ui::findWidgetByTag(bg, kPanels[key - 1])
                                                                   : nullptr;
}

void click() { MusicManager::playEffect(MusicManager::kClick); }

const char* badgeFrame(CActivityList::Badge badge) {
    switch (badge) {
        case CActivityList::Badge::AbleReceive:
            return "iv_ableReceive.png";
        case CActivityList::Badge::New:
            return "iv_symbolNew.png";
        case CActivityList::Badge::None:
            break;
    }
    // No badge is drawn as an empty picture, so the image node stays in place for a later change.
    return "null_small.png";
}

// Does nothing for a null button or one without a badge child, so callers may pass the result of a
// lookup directly.
void setBadge(Node* button, const char* frame) {
    if (!button) return;
    if (auto* badge = dynamic_cast<ui::ImageView*>(button->getChildByTag(CActivityLayer::kBadgeTag)))
        badge->loadTexture(frame);
}

ui::Text* makeText(const std::string& s, float size, const Color3B& color) {
    ui::Text* t = ui::Text::create(s, "", size);
    t->setTextColor(color);
    return t;
}
}  // namespace

CActivityLayer* CActivityLayer::create() { return initOrDelete(new CActivityLayer()); }

bool CActivityLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return __initResources();
}

// Returns false only when the layout or its background is absent. The other parts check for their
// own widgets and are skipped one by one.
bool CActivityLayer::__initResources() {
    ui::Widget* root = rewardwindow::loadCentred(this, layout::activity::kFile);
    if (!root) return false;
    m_pBackground = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::bg));
    if (!m_pBackground) {
        Log::error("%s : %s", "CActivityLayer::__initResources", "the layout has no background 4");
        return false;
    }
    rewardwindow::bind(m_pBackground, tags::close, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    // Has to precede __initListView, which reads the flag to choose the packages badge.
    CGameManager::getInstance()->setIsAbleReceive(CLevelPackages::anyOpen());
    __initListView();
    __initDailyAttendance();
    __initTeaExam();
    __initBtnEnterActivity();
    return true;
}

// Makes a button with a badge for each shown row and opens the start activity. If no row has the
// start key, nothing is selected and the panels stay as the layout has them.
void CActivityLayer::__initListView() {
    auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(m_pBackground, tags::activityList));
    const bool able = CGameManager::getInstance()->getIsAbleReceive();
    for (const bagActivityData& row : CActivityList::shownRows()) {
        ui::Button* button =
            ui::Button::create("btn_activityNormal.png", "btn_activityNormal.png", "btn_activityDisabled.png");
        if (!button) continue;
        button->setTitleText(row.name);
        button->setTitleColor(kInk);
        button->setTitleFontSize(35);
        // __btnActivity subtracts the same base to get the key back.
        button->setTag(row.key + kActivityTagBase);
        const Size size = button->getContentSize();
        const char* frame = row.isLookOver ? "null_small.png" : "iv_symbolNew.png";
        if (row.key == kStartKey) {
            // Opening the window already shows this activity, so it counts as looked over without
            // a tap.
            CActivityList::lookOver(row.key);
            frame = "null_small.png";
            // The selected button is drawn disabled and ignores touches until another one is
            // chosen.
            button->setBright(false);
            button->setTouchEnabled(false);
            m_pSelected = button;
            // The introduction panel gives way to the start activity's panel.
            if (ui::Widget* intro = ui::findWidgetByTag(m_pBackground, tags::panel100)) intro->setVisible(false);
            if ((m_pCurPanel = panelOf(m_pBackground, kStartKey))) {
                m_pCurPanel->setVisible(true);
                m_pCurPanel->setLocalZOrder(10);
            }
        } else if (row.key == kPackagesKey && able) {
            // A package waiting to be received outranks the looked-over state, so this badge
            // returns even on a row seen before.
            frame = "iv_ableReceive.png";
        }
        // Created even when the picture is empty, because setBadge only swaps the texture of an
        // existing child.
        ui::ImageView* badge = ui::ImageView::create(frame);
        badge->setAnchorPoint(Vec2(1, 1));
        badge->setPosition(Vec2(size.width, size.height));
        button->addChild(badge, 1, kBadgeTag);
        button->addTouchEventListener([this](Ref* s, TouchEventType t) { __btnActivity(s, t); });
        if (list) list->pushBackCustomItem(button);
        m_activityButtons[row.key] = button;
    }
    __initLevelPackage();
}

ui::Button* CActivityLayer::packageButton(int level) const {
    // Uses find because operator[] would insert a null entry for an unknown level and cannot be
    // used in a const method.
    auto it = m_packageButtons.find(level);
    return it == m_packageButtons.end() ? nullptr : it->second;
}

ui::Button* CActivityLayer::activityButton(int key) const {
    auto it = m_activityButtons.find(key);
    return it == m_activityButtons.end() ? nullptr : it->second;
}

void CActivityLayer::__btnActivity(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (type != TouchEventType::ENDED || !button) return;
    click();
    // The earlier button is released before the new one is locked, so one button at most is
    // disabled by selection. It may be null if no start row was shown.
    if (m_pSelected) {
        m_pSelected->setBright(true);
        m_pSelected->setTouchEnabled(true);
    }
    button->setBright(false);
    button->setTouchEnabled(false);
    m_pSelected = button;
    const int key = button->getTag() - kActivityTagBase;
    // The old panel is hidden first. A key without a panel then leaves m_pCurPanel null and no
    // activity panel in front.
    if (m_pCurPanel) {
        m_pCurPanel->setLocalZOrder(0);
        m_pCurPanel->setVisible(false);
    }
    if ((m_pCurPanel = panelOf(m_pBackground, key))) {
        m_pCurPanel->setLocalZOrder(10);
        m_pCurPanel->setVisible(true);
    }
    CActivityList::lookOver(key);
    // The packages badge stays while something can still be received. The flag is read before
    // __initBtnEnterActivity, which may store it anew.
    if (key != kPackagesKey || !CGameManager::getInstance()->getIsAbleReceive()) setBadge(button, "null_small.png");
    __initBtnEnterActivity();
}

// Lays out one strip for each package row, with its rewards and a receive button. Titles, colours
// and touch state are left to __initReLevelPackage, which also runs after claims.
void CActivityLayer::__initLevelPackage() {
    auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(m_pBackground, tags::packageList));
    if (!list) return;
    list->setItemsMargin(64);
    list->pushBackCustomItem(ui::ImageView::create("iv_bulkheadNull.png"));
    auto* words = ChineseWord::getInstance();
    for (const bagLevelPackage& row : CLevelPackages::rows()) {
        ui::ImageView* item = ui::ImageView::create("iv_bulkhead.png");
        const float w = item->getContentSize().width;
        ui::Button* receive = ui::Button::create("btn_receive.png");
        // __ReceivePackage reads the level back from this tag.
        receive->setTag(row.levelKey + kPackageTagBase);
        receive->setTitleFontSize(30);
        receive->setAnchorPoint(Vec2(1, 0));
        receive->setPosition(Vec2(w, 0));
        receive->addTouchEventListener([this](Ref* s, TouchEventType t) { __ReceivePackage(s, t); });
        item->addChild(receive, 1);

        auto place = [item](Node* n, Vec2 anchor, Vec2 at) {
            // A picture that could not be created is left out, and the rest of the strip is still
            // built.
            if (!n) return;
            n->setAnchorPoint(anchor);
            n->setPosition(at);
            item->addChild(n);
        };
        // Offsets are fractions of the strip's width. At w = 960 the pictures stand at x 80, 280
        // and 520 and their amounts at 160, 320 and 600.
        place(ui::ImageView::create("fertilizer" + std::to_string(row.fertilizerKey) + ".png"), Vec2(0.5f, 0),
              Vec2(w / 12, 10));
        place(makeText(words->getWord12() + std::to_string(row.fertilizerNum), 25, kInk), Vec2(0.5f, 0.5f),
              Vec2(4 * w / 24, 20));
        place(ui::ImageView::create("iv_activityGold.png"), Vec2(0.5f, 0), Vec2(7 * w / 24, 0));
        // Anchored at its left edge, unlike the other two amounts, so a longer gold number grows
        // to the right.
        place(makeText(words->getWord12() + std::to_string(row.goldNum), 25, kInk), Vec2(0, 0.5f),
              Vec2(8 * w / 24, 20));
        place(ui::ImageView::create("iv_levelExp.png"), Vec2(0.5f, 0), Vec2(13 * w / 24, 0));
        // The row's own experience, not a fixed 1.
        place(makeText(words->getWord12() + std::to_string(row.expNum), 25, kInk), Vec2(0.5f, 0.5f),
              Vec2(15 * w / 24, 20));
        list->pushBackCustomItem(item);
        m_packageButtons[row.levelKey] = receive;
    }
    __initReLevelPackage();
}

// Derives each button's look from the stored rows and the player's current level, so it can be
// called again whenever either changes. It also recomputes isAbleReceive.
void CActivityLayer::__initReLevelPackage() {
    m_packages.clear();
    auto* words = ChineseWord::getInstance();
    const int level = CPlayer::current().level;
    bool able = false;
    for (const bagLevelPackage& row : CLevelPackages::rows()) {
        m_packages[row.levelKey] = row;
        ui::Button* button = packageButton(row.levelKey);
        // A row without a button is still kept in m_packages but does not count as receivable.
        if (!button) continue;
        switch (CLevelPackages::stateOf(row, level)) {
            case CLevelPackages::State::Taken:
                button->setTitleText(words->getWord51());
                button->setTitleColor(kGrey);
                button->setTouchEnabled(false);
                break;
            // Shows the same title as an open package; only the grey colour and the ignored
            // touches tell them apart.
            case CLevelPackages::State::Locked:
                button->setTitleText(std::to_string(row.levelKey) + words->getWord50());
                button->setTitleColor(kGrey);
                button->setTouchEnabled(false);
                break;
            case CLevelPackages::State::Open:
                able = true;
                button->setTitleText(std::to_string(row.levelKey) + words->getWord50());
                button->setTitleColor(Color3B(255, 255, 255));
                button->setTouchEnabled(true);
                break;
        }
    }
    CGameManager::getInstance()->setIsAbleReceive(able);
}

void CActivityLayer::__ReceivePackage(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (type != TouchEventType::ENDED || !button) return;
    click();
    const int level = button->getTag() - kPackageTagBase;
    // receive both gives the package and reports a refusal, so nothing is shown as received before
    // it succeeds. After a refusal the buttons are refreshed to match the stored state.
    if (CLevelPackages::receive(level) != CLevelPackages::Refusal::None) {
        Log::warning("%s : the level-%d package could not be given", "CActivityLayer::__ReceivePackage", level);
        __initReLevelPackage();
        return;
    }
    ui::Widget* barrier = ui::LayoutReader::load(layout::barrier::kFile);
    ui::ImageView* done = ui::ImageView::create("iv_successReceive.png");
    // Either node may be null and is then skipped. Both remove themselves after one second.
    for (Node* n : {static_cast<Node*>(barrier), static_cast<Node*>(done)}) {
        if (!n) continue;
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(n, 2);
        n->runAction(Sequence::create({DelayTime::create(1.0f), RemoveSelf::create()}));
    }
    __initReLevelPackage();
    __initBtnEnterActivity();
    // Tested after both refreshes, since each may rewrite the flag. The list badge is cleared once
    // no package is left to receive.
    if (!CGameManager::getInstance()->getIsAbleReceive()) setBadge(activityButton(kPackagesKey), "null_small.png");
}

// Fills the seven day cells from the award table and takes today's number and state from
// CAttendance. The cells are filled only here; receiving an award does not redraw them.
void CActivityLayer::__initDailyAttendance() {
    ui::Widget* panel = ui::findWidgetByTag(m_pBackground, tags::panel400);
    if (!panel) return;
    const CAttendance::Status status = CAttendance::status();
    m_bIsReceivedToday = status.receivedToday;
    m_whichDay = status.whichDay;
    ItemHashMap awards;
    CDataRW::readDailyAttendanceData(awards);
    auto* words = ChineseWord::getInstance();
    for (int k = 1; k <= CAttendance::kDays; ++k) {
        auto it = awards.find(k);
        ui::Widget* cell = ui::findWidgetByTag(panel, kDays[k - 1]);
        // A day without an award row, data or a cell is skipped, and the others are still filled.
        if (it == awards.end() || !it->second || !cell) continue;
        const dailyAttendance row = it->second->getDailyAttendance();
        // Dims the other days, so today's cell stands out in its own colour.
        if (k != m_whichDay) cell->setColor(Color3B(150, 150, 150));
        const Size size = cell->getContentSize();
        // A type that is neither gold nor experience gets the stone picture.
        const char* picture = row.awardType == CAttendance::kGold         ? "price.png"
                              : row.awardType == CAttendance::kExperience ? "iv_levelExp2.png"
                                                                          : "iv_roleStone.png";
        ui::ImageView* icon = ui::ImageView::create(picture);
        // In a cell 200 high the picture is placed at y 90 and the amount at y 30.
        icon->setPosition(Vec2(size.width / 2, 0.45f * size.height));
        cell->addChild(icon);
        ui::Text* amount = makeText(words->getWord12() + std::to_string(row.awardNum), 30, kInk);
        amount->setPosition(Vec2(size.width / 2, 0.15f * size.height));
        cell->addChild(amount);
    }
    rewardwindow::bind(panel, tags::receiveDaily, [this](Ref* s, TouchEventType t) { __onReceiveDaily(s, t); });
}

void CActivityLayer::__onReceiveDaily(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    auto* words = ChineseWord::getInstance();
    const CAttendance::Result r = CAttendance::receive();
    std::string text;
    // Tested ahead of ok() because this refusal gets a notice of its own, while the others are
    // only logged and end the method.
    if (r.refusal == CAttendance::Refusal::AlreadyTaken) {
        Log::info("not receive!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        text = words->getWord64();
    } else if (!r.ok()) {
        Log::warning("%s : today's attendance award could not be given", "CActivityLayer::__onReceiveDaily");
        return;
    } else {
        m_bIsReceivedToday = true;
        // A type that is neither experience nor diamonds falls back to getWord17.
        const std::string what = r.award.awardType == CAttendance::kExperience ? words->getWord67()
                                 : r.award.awardType == CAttendance::kDiamonds ? words->getWord22()
                                                                               : words->getWord17();
        text = words->getWord54() + what + std::to_string(r.award.awardNum);
    }
    rewardwindow::notice(this, text, true);
}

void CActivityLayer::__initTeaExam() {
    ui::Widget* panel = ui::findWidgetByTag(m_pBackground, tags::panel600);
    if (!panel) return;
    if (auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(panel, tags::examText)))
        text->setString(CDataRW::readChineseWordData(5).content);
    rewardwindow::bind(panel, tags::joinExam, [this](Ref* s, TouchEventType t) { __onJoinExam(s, t); });
}

void CActivityLayer::__onJoinExam(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    Node* ui = CGameManager::getInstance()->getUILayer();
    Node* test = scenelinks::createScreenLayer(scenelinks::ScreenLayer::TeaTest);
    // Both nodes are needed before anything changes. If either is null a notice appears and this
    // window stays open.
    if (!ui || !test) {
        showTimedNotice(ChineseWord::getInstance()->getWord69());
        return;
    }
    test->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    // Attached to the UI layer and not to this one, which is removed on the next line.
    ui->addChild(test, 23);
    // Must stay last, because removal can free this layer, and m_winSize was still needed above.
    removeFromParentAndCleanup(true);
}

void CActivityLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    removeFromParentAndCleanup(true);
}

// Refreshes the badge on the UI layer's button that opens the activities. It runs after building,
// after choosing an activity and after a claim, as these can change what enterBadge reports.
void CActivityLayer::__initBtnEnterActivity() {
    Node* ui = CGameManager::getInstance()->getUILayer();
    Node* button = ui ? ui->getChildByTag(kEnterButtonTag) : nullptr;
    // Returns before touching the flag, so isAbleReceive keeps its earlier value when there is no
    // such button or badge.
    if (!button || !button->getChildByTag(kBadgeTag)) return;
    const CActivityList::Badge badge = CActivityList::enterBadge();
    CGameManager::getInstance()->setIsAbleReceive(badge == CActivityList::Badge::AbleReceive);
    setBadge(button, badgeFrame(badge));
}
