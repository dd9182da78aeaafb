#include "View/DayExamLayer.h"

#include "Model/CDayExam.h"

#include <cstdio>
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/ExamViewSupport.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::TouchEventType;
using examview::bind;
using examview::setText;

namespace {
constexpr const char* kLayout = "pictures/dayExamUI/dayExamUI_1.ExportJson";
constexpr int kTagStartPanel = 100;
constexpr int kTagExamPanel = 200;
constexpr int kTagResultPanel = 300;
constexpr int kTagFreeCount = 104;
constexpr int kTagStart = 106;
constexpr int kTagClose = 107;
constexpr int kTagFreeHint = 109;
constexpr int kTagPaidHint = 110;
constexpr int kTagFirstChoiceText = 201;
constexpr int kTagQuestion = 209;
constexpr int kTagFirstChoice = 211;
constexpr int kTagCountdown = 233;
constexpr int kTagSubmit = 235;
constexpr int kTagMultiple = 237;
constexpr int kTagRaisesLeft = 239;
constexpr int kTagTimes = 241;
constexpr int kTagScore = 243;
constexpr int kTagScoreGain = 245;
constexpr int kTagExpGain = 247;
constexpr int kTagGoldGain = 249;
constexpr int kTagMark = 251;
constexpr int kTagLeft = 254;
constexpr int kTagNumber = 255;
constexpr int kTagQuit = 256;
constexpr int kTagRank = 301;
constexpr int kTagResultScore = 303;
constexpr int kTagResultRight = 304;
constexpr int kTagResultWrong = 305;
constexpr int kTagResultExp = 306;
constexpr int kTagResultGold = 308;
constexpr int kTagResultTotal = 309;
constexpr int kTagResultClose = 310;
constexpr int kTagRanked = 321;
constexpr int kTagNotRanked = 322;
constexpr int kTagRanking = 323;
constexpr const char* kTickName = "tick";
// How the player's own row of the ranking is labelled.
constexpr const char* kPlayerShownName = "我";
constexpr float kJudgedSeconds = 1.0f;
const Color3B kInk{107, 43, 31};

void enable(Node* root, int tag, bool on) {
    if (ui::Widget* w = ui::findWidgetByTag(root, tag)) {
        w->setTouchEnabled(on);
        w->setBright(on);
    }
}

ui::Text* rankText(const std::string& text, const Vec2& anchor, const Vec2& at) {
    ui::Text* t = ui::Text::create(text, "", 20);
    t->setTextColor(kInk);
    t->setAnchorPoint(anchor);
    t->setPosition(at);
    return t;
}
}  // namespace

CDayExamLayer::CDayExamLayer() = default;
CDayExamLayer::~CDayExamLayer() = default;

CDayExamLayer* CDayExamLayer::create() { return initOrDelete(new CDayExamLayer()); }

bool CDayExamLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    m_exam = std::make_unique<CDayExam>();
    return __initResources();
}

bool CDayExamLayer::__initResources() {
    ui::Widget* root = ui::LayoutReader::load(kLayout);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(0, 0));
    addChild(root);
    m_pStart = ui::findWidgetByTag(root, kTagStartPanel);
    m_pExam = ui::findWidgetByTag(root, kTagExamPanel);
    m_pResult = ui::findWidgetByTag(root, kTagResultPanel);
    if (!m_pStart || !m_pExam || !m_pResult) return false;
    m_isFreeToday = CDayExam::isFreeToday();
    examview::show(m_pStart, kTagPaidHint, !m_isFreeToday);
    examview::show(m_pStart, kTagFreeHint, m_isFreeToday);
    setText(m_pStart, kTagFreeCount, m_isFreeToday ? "1" : "0");
    bind(m_pStart, kTagClose, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    bind(m_pStart, kTagStart, [this](Ref* s, TouchEventType t) { __onStart(s, t); });
    bind(m_pResult, kTagResultClose, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    return true;
}

void CDayExamLayer::__confirm(const std::string& text, std::function<void()> onOk) {
    if (getChildByTag(kConfirmBoxTag)) return;
    ConfirmBoxParams params;
    params.barrierTag = kConfirmBarrierTag;
    params.boxTag = kConfirmBoxTag;
    params.boxPosition = Vec2(0, 0);
    showConfirmBox(this, text, std::move(onOk), [this] { __onRemoveMessage(); }, params);
}

void CDayExamLayer::__closeConfirm() {
    ConfirmBoxParams params;
    params.barrierTag = kConfirmBarrierTag;
    params.boxTag = kConfirmBoxTag;
    removeConfirmBox(this, params);
}

void CDayExamLayer::__onRemoveMessage() {
    MusicManager::playEffect(MusicManager::kClick);
    __closeConfirm();
}

void CDayExamLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    removeFromParentAndCleanup(true);
}

void CDayExamLayer::__onStart(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    if (m_isFreeToday && CDayExam::useFreeAttempt()) {
        m_isFreeToday = false;
        __start();
        return;
    }
    __confirm(ChineseWord::getInstance()->getWord52(), [this] { __onStart2(); });
}

void CDayExamLayer::__onStart2() {
    RefPtr<CDayExamLayer> keep(this);
    __onRemoveMessage();  // the box and its barrier both go
    CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
    const bool paid = role ? role->headChangeStone(-CDayExam::kRetryPrice, true) : CDayExam::payAttempt();
    if (paid) __start();
}

void CDayExamLayer::__start() {
    enable(m_pStart, kTagStart, false);
    m_exam->draw();
    if (m_exam->questionCount() == 0) {
        Log::error("%s", "item is nullptr");
        showTimedNotice(ChineseWord::getInstance()->getWord69());
        removeFromParentAndCleanup(true);
        return;
    }
    for (int i = 0; i < 4; ++i)
        bind(m_pExam, kTagFirstChoice + i, [this](Ref* s, TouchEventType t) { __onSelectChoice(s, t); });
    bind(m_pExam, kTagSubmit, [this](Ref* s, TouchEventType t) { __onSubmit(s, t); });
    bind(m_pExam, kTagTimes, [this](Ref* s, TouchEventType t) { __onTimes(s, t); });
    bind(m_pExam, kTagQuit, [this](Ref* s, TouchEventType t) { __onReturn2(s, t); });
    setText(m_pExam, kTagMultiple, std::to_string(m_exam->getMultiple()));
    setText(m_pExam, kTagScore, std::to_string(m_exam->getScore()));
    setText(m_pExam, kTagRaisesLeft, std::to_string(CDayExam::kMaxMultiple - m_exam->getMultiple()));
    setText(m_pExam, kTagCountdown, std::to_string(m_exam->timeLeft()));
    __nextExam();

    // The panels part sideways, swap depth, and close up again.
    const float half = kSwapSeconds / 2;
    const float startShift = m_pStart->getContentSize().width / 2;
    const float examShift = m_pExam->getContentSize().width / 2;
    m_pExam->setVisible(true);
    m_pStart->runAction(Sequence::create({MoveBy::create(half, Vec2(-startShift, 0)),
                                          CallFunc::create([this] {
                                              m_pExam->setLocalZOrder(10);
                                              m_pStart->setLocalZOrder(0);
                                          }),
                                          MoveBy::create(half, Vec2(startShift, 0)),
                                          CallFunc::create([this] {
                                              m_pStart->setVisible(false);
                                              schedule([this](float dt) { __onLeftTime(dt); }, 1.0f, kClockKey);
                                          })}));
    m_pExam->runAction(Sequence::create(
        {MoveBy::create(half, Vec2(examShift, 0)), MoveBy::create(half, Vec2(-examShift, 0))}));
}

void CDayExamLayer::__nextExam() {
    if (!m_exam->question()) {
        Log::error("%s", "item is nullptr");
        return;
    }
    const trueExamData& q = *m_exam->question();
    setText(m_pExam, kTagQuestion, m_exam->questionText());
    const std::string answers[4] = {q.A, q.B, q.C, q.D};
    for (int i = 0; i < 4; ++i) setText(m_pExam, kTagFirstChoiceText + i, answers[i]);
    setText(m_pExam, kTagLeft, std::to_string(m_exam->questionCount() - 1 - m_exam->index()));
    setText(m_pExam, kTagNumber, std::to_string(m_exam->index() + 1));
}

void CDayExamLayer::__initScore() {
    const int m = m_exam->getMultiple();
    setText(m_pExam, kTagScore, std::to_string(m_exam->getScore()));
    setText(m_pExam, kTagMultiple, std::to_string(m));
    setText(m_pExam, kTagRaisesLeft, std::to_string(CDayExam::kMaxMultiple - m));
    setText(m_pExam, kTagScoreGain, std::to_string(m));
    setText(m_pExam, kTagExpGain, std::to_string(CDayExam::kExpPerRight * m));
    setText(m_pExam, kTagGoldGain, std::to_string(CDayExam::kGoldPerRight * m));
}

void CDayExamLayer::__onSelectChoice(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_judging) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* choice = dynamic_cast<Node*>(sender);
    if (!choice) return;
    const int picked = choice->getTag() - (kTagFirstChoice - 1);
    auto tick = [this](int t) {
        Node* c = ui::findWidgetByTag(m_pExam, kTagFirstChoice - 1 + t);
        return c ? c->getChildByName(kTickName) : nullptr;
    };
    if (m_selectedChoice)
        if (Node* mark = tick(m_selectedChoice)) mark->setVisible(false);
    if (m_selectedChoice == picked) {
        m_selectedChoice = 0;
        return;
    }
    if (Node* mark = tick(picked)) mark->setVisible(true);
    m_selectedChoice = picked;
}

void CDayExamLayer::__onTimes(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_judging) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Only a multiplier the player can pay for is offered.
    if (m_exam->raise()) __initScore();
}

void CDayExamLayer::__onSubmit(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    __submitOrTimeOver();
}

void CDayExamLayer::__onLeftTime(float) {
    if (m_exam->tick()) {
        __submitOrTimeOver();
        return;
    }
    setText(m_pExam, kTagCountdown, std::to_string(m_exam->timeLeft()));
}

void CDayExamLayer::__submitOrTimeOver() {
    if (m_judging) return;
    m_judging = true;
    enable(m_pExam, kTagSubmit, false);
    enable(m_pExam, kTagTimes, false);
    __result(m_exam->judge(m_selectedChoice));
    unschedule(kClockKey);
    runAction(Sequence::create({DelayTime::create(kJudgedSeconds), CallFunc::create([this] {
                                    if (!m_exam->advance()) {
                                        __showLastScore();
                                        return;
                                    }
                                    examview::show(m_pExam, kTagMark, false);
                                    if (m_selectedChoice)
                                        if (Node* c = ui::findWidgetByTag(m_pExam, kTagFirstChoice - 1 + m_selectedChoice))
                                            if (Node* mark = c->getChildByName(kTickName)) mark->setVisible(false);
                                    m_selectedChoice = 0;
                                    __initScore();
                                    __nextExam();
                                    setText(m_pExam, kTagCountdown, std::to_string(m_exam->timeLeft()));
                                    enable(m_pExam, kTagSubmit, true);
                                    enable(m_pExam, kTagTimes, true);
                                    m_judging = false;
                                    schedule([this](float dt) { __onLeftTime(dt); }, 1.0f, kClockKey);
                                })}));
}

void CDayExamLayer::__result(bool right) {
    if (auto* mark = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pExam, kTagMark))) {
        mark->loadTexture(right ? "iv_dayExamRight.png" : "iv_dayExamWrong.png");
        mark->setVisible(true);
    }
    setText(m_pExam, kTagScore, std::to_string(m_exam->getScore()));
}

void CDayExamLayer::__showLastScore() {
    const CDayExam::Ranked ranked = m_exam->finish();
    setText(m_pResult, kTagResultScore, std::to_string(m_exam->getScore()));
    setText(m_pResult, kTagResultRight, std::to_string(m_exam->getRightCount()));
    setText(m_pResult, kTagResultWrong, std::to_string(m_exam->getWrongCount()));
    setText(m_pResult, kTagResultExp, std::to_string(m_exam->getExpAward()));
    setText(m_pResult, kTagResultGold, std::to_string(m_exam->getGoldAward()));
    setText(m_pResult, kTagResultTotal, std::to_string(ranked.total));
    setText(m_pResult, kTagRank, std::to_string(ranked.rank));
    examview::show(m_pResult, kTagRanked, ranked.ranked);
    examview::show(m_pResult, kTagNotRanked, !ranked.ranked);
    if (auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(m_pResult, kTagRanking))) {
        list->removeAllItems();
        for (const auto& [key, item] : ranked.rows) {
            const bagDayExamRanking row = item->getBagDayExamRanking();
            ui::ImageView* bg = ui::ImageView::create("iv_playerRankBg.png");
            const Size size = bg->getContentSize();
            const float w = size.width, h = size.height;
            char rank[16];
            std::snprintf(rank, sizeof rank, "%2d", key);
            bg->addChild(rankText(rank, Vec2(0.5f, 0.5f), Vec2(w / 16, h / 2)));  // centred on the badge
            bg->addChild(rankText(row.name == CDayExam::kPlayerName ? kPlayerShownName : row.name, Vec2(0.5f, 0.5f),
                                  Vec2(0.43f * w, h / 2)));
            bg->addChild(rankText(std::to_string(row.totalScore), Vec2(1, 0.5f), Vec2(15 * w / 16, h / 2)));
            list->pushBackCustomItem(bg);
        }
    }
    m_pExam->setVisible(false);
    m_pResult->setVisible(true);
    m_pResult->setLocalZOrder(10);
}

void CDayExamLayer::__onReturn2(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    __confirm(ChineseWord::getInstance()->getWord53(), [this] { __onOKReturn(); });
}

void CDayExamLayer::__onOKReturn() {
    MusicManager::playEffect(MusicManager::kClick);
    removeFromParentAndCleanup(true);
}
