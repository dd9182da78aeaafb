/*
 * Drives one exam attempt from the start panel through the questions to the result panel, all
 * inside a single layer. CDayExam keeps the score, the questions and the time left, while this
 * layer passes it presses and one-second ticks and copies its state into labels found by tag. A
 * free or paid start draws the questions, binds the exam buttons and then starts the clock. A
 * press on submit and a run-out clock meet in __submitOrTimeOver, which judges the answer, pauses
 * and moves on. m_judging is the shared lock that keeps the answer and the multiplier fixed during
 * that pause.
 */
#include "View/DayExamLayer.h"

#include "Layouts/DayExamLayout.h"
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

namespace tags = layout::day_exam::tag;

// Choice n (1..4): its mark and its answer text.
constexpr int kChoices[] = {tags::choice1, tags::choice2, tags::choice3, tags::choice4};
constexpr int kAnswers[] = {tags::answer1, tags::answer2, tags::answer3, tags::answer4};
// How the player's own row of the ranking is labelled.
constexpr const char* kPlayerShownName = "我";
// Seconds the right or wrong mark stays up before the next question or the result appears.
constexpr float kJudgedSeconds = 1.0f;
const Color3B kInk{107, 43, 31};

// Touch and the bright state change together, so a button that ignores presses also shows it. A
// missing tag is skipped.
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

// The constructor and destructor are defined here because destroying the unique_ptr member needs
// the full CDayExam type, which the header only forward-declares.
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
    ui::Widget* root = ui::LayoutReader::load(layout::day_exam::kFile);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The layout is centred on the layer's origin, so (0, 0) is the middle of the picture.
    // __confirm relies on this when it places its box there.
    root->setPosition(Vec2(0, 0));
    addChild(root);
    m_pStart = ui::findWidgetByTag(root, tags::startPanel);
    m_pExam = ui::findWidgetByTag(root, tags::examPanel);
    m_pResult = ui::findWidgetByTag(root, tags::resultPanel);
    // The other methods use these three panels without checking them, so a layout that lacks one
    // must stop init here.
    if (!m_pStart || !m_pExam || !m_pResult) return false;
    m_isFreeToday = CDayExam::isFreeToday();
    examview::show(m_pStart, tags::paidHint, !m_isFreeToday);
    examview::show(m_pStart, tags::freeHint, m_isFreeToday);
    setText(m_pStart, tags::freeCount, m_isFreeToday ? "1" : "0");
    bind(m_pStart, tags::startPanel_close, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    bind(m_pStart, tags::start, [this](Ref* s, TouchEventType t) { __onStart(s, t); });
    bind(m_pResult, tags::resultPanel_close, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    return true;
}

// The tag check lets one box stand at a time: a second press on start or quit while it is open
// only plays the click.
void CDayExamLayer::__confirm(const std::string& text, std::function<void()> onOk) {
    if (getChildByTag(kConfirmBoxTag)) return;
    ConfirmBoxParams params;
    params.barrierTag = kConfirmBarrierTag;
    params.boxTag = kConfirmBoxTag;
    params.boxPosition = Vec2(0, 0);
    showConfirmBox(
        this, text, std::move(onOk), [this] { __onRemoveMessage(); }, params);
}

// The two tags must be the ones __confirm used, since they are all that identifies the box and its
// barrier here.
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
    // The flag is tested first, so useFreeAttempt() is called only while the attempt still counts
    // as free. If it refuses, control falls through to the paid question below.
    if (m_isFreeToday && CDayExam::useFreeAttempt()) {
        m_isFreeToday = false;
        __start();
        return;
    }
    __confirm(ChineseWord::getInstance()->getWord52(), [this] { __onStart2(); });
}

void CDayExamLayer::__onStart2() {
    // __start can take this layer off its parent when no questions were drawn. The reference keeps
    // the object alive until this method has returned.
    RefPtr<CDayExamLayer> keep(this);
    __onRemoveMessage();  // the box and its barrier both go
    CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
    // With a role layer the price goes through it as a negative change, otherwise through
    // payAttempt(). The exam starts only if the chosen path reports success.
    const bool paid = role ? role->headChangeStone(-CDayExam::kRetryPrice, true) : CDayExam::payAttempt();
    if (paid) __start();
}

void CDayExamLayer::__start() {
    // Disabled first, so another press cannot draw a new set of questions while the panels are
    // still moving.
    enable(m_pStart, tags::start, false);
    m_exam->draw();
    // With nothing to ask, the layer removes itself and returns at once, before the clock or the
    // panel actions are set up.
    if (m_exam->questionCount() == 0) {
        Log::error("%s", "item is nullptr");
        showTimedNotice(ChineseWord::getInstance()->getWord69());
        removeFromParentAndCleanup(true);
        return;
    }
    for (int i = 0; i < 4; ++i)
        bind(m_pExam, kChoices[i], [this](Ref* s, TouchEventType t) { __onSelectChoice(s, t); });
    bind(m_pExam, tags::submit, [this](Ref* s, TouchEventType t) { __onSubmit(s, t); });
    bind(m_pExam, tags::double_, [this](Ref* s, TouchEventType t) { __onTimes(s, t); });
    bind(m_pExam, tags::quit, [this](Ref* s, TouchEventType t) { __onReturn2(s, t); });
    setText(m_pExam, tags::multiple, std::to_string(m_exam->getMultiple()));
    setText(m_pExam, tags::score, std::to_string(m_exam->getScore()));
    setText(m_pExam, tags::raisesLeft, std::to_string(CDayExam::kMaxMultiple - m_exam->getMultiple()));
    setText(m_pExam, tags::countdown, std::to_string(m_exam->timeLeft()));
    __nextExam();

    // The panels part sideways, swap depth, and close up again.
    const float half = kSwapSeconds / 2;
    // Each panel moves by half its own width, the start panel to the left and the exam panel to
    // the right. With kSwapSeconds at 0.8 each leg takes 0.4 s, and equal opposite moves bring
    // both back to where they began.
    const float startShift = m_pStart->getContentSize().width / 2;
    const float examShift = m_pExam->getContentSize().width / 2;
    m_pExam->setVisible(true);
    m_pStart->runAction(Sequence::create({MoveBy::create(half, Vec2(-startShift, 0)), CallFunc::create([this] {
                                              // The depth changes at the turning point, when the
                                              // panels are furthest apart, so the exam panel
                                              // closes up on top.
                                              m_pExam->setLocalZOrder(10);
                                              m_pStart->setLocalZOrder(0);
                                          }),
                                          MoveBy::create(half, Vec2(startShift, 0)), CallFunc::create([this] {
                                              m_pStart->setVisible(false);
                                              // The clock starts only after the swap, so the
                                              // moving panels cost the player no time on the first
                                              // question.
                                              schedule([this](float dt) { __onLeftTime(dt); }, 1.0f, kClockKey);
                                          })}));
    m_pExam->runAction(
        Sequence::create({MoveBy::create(half, Vec2(examShift, 0)), MoveBy::create(half, Vec2(-examShift, 0))}));
}

// Fills the panel from the exam's current question, so advance() must have moved the index before
// this is called for a later one. Without a question the old texts stay.
void CDayExamLayer::__nextExam() {
    if (!m_exam->question()) {
        Log::error("%s", "item is nullptr");
        return;
    }
    const trueExamData& q = *m_exam->question();
    setText(m_pExam, tags::question, m_exam->questionText());
    const std::string answers[4] = {q.A, q.B, q.C, q.D};
    for (int i = 0; i < 4; ++i) setText(m_pExam, kAnswers[i], answers[i]);
    // The index counts from 0. With 20 questions, index 0 shows 19 left and number 1, and index 19
    // shows 0 left and number 20.
    setText(m_pExam, tags::left, std::to_string(m_exam->questionCount() - 1 - m_exam->index()));
    setText(m_pExam, tags::number, std::to_string(m_exam->index() + 1));
}

// Refreshes the labels that depend on the multiplier, after a raise and before each later
// question. The gains are for one right answer: at multiplier 3 they show 3 points and three times
// kExpPerRight and kGoldPerRight.
void CDayExamLayer::__initScore() {
    const int m = m_exam->getMultiple();
    setText(m_pExam, tags::score, std::to_string(m_exam->getScore()));
    setText(m_pExam, tags::multiple, std::to_string(m));
    setText(m_pExam, tags::raisesLeft, std::to_string(CDayExam::kMaxMultiple - m));
    setText(m_pExam, tags::scoreGain, std::to_string(m));
    setText(m_pExam, tags::expGain, std::to_string(CDayExam::kExpPerRight * m));
    setText(m_pExam, tags::goldGain, std::to_string(CDayExam::kGoldPerRight * m));
}

void CDayExamLayer::__onSelectChoice(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_judging) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* choice = dynamic_cast<Node*>(sender);
    if (!choice) return;
    // This handler is bound only to the four marks in kChoices, so the result is 1 to 4.
    const int picked = examview::choiceOf(kChoices, choice->getTag());
    // Choices count from 1 and the array from 0, so t must not be 0. That is why the earlier
    // choice is tested before its tick is looked up.
    auto tick = [this](int t) {
        Node* c = ui::findWidgetByTag(m_pExam, kChoices[t - 1]);
        return c ? c->getChildByName(layout::day_exam::name::tick) : nullptr;
    };
    if (m_selectedChoice)
        if (Node* mark = tick(m_selectedChoice)) mark->setVisible(false);
    // Pressing the chosen answer again takes it back. With 2 selected, pressing 2 leaves 0 (no
    // answer), while pressing 3 moves the tick to 3.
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

// Runs once a second while a question is open. When tick() reports the time is up, whatever is
// selected is handed in, as if submit had been pressed.
void CDayExamLayer::__onLeftTime(float) {
    if (m_exam->tick()) {
        __submitOrTimeOver();
        return;
    }
    setText(m_pExam, tags::countdown, std::to_string(m_exam->timeLeft()));
}

void CDayExamLayer::__submitOrTimeOver() {
    if (m_judging) return;
    // Set before judging, so a submit and a clock tick that come close together cannot judge the
    // same question twice.
    m_judging = true;
    enable(m_pExam, tags::submit, false);
    enable(m_pExam, tags::double_, false);
    // With no answer picked this passes 0, which matches none of the four choices.
    __result(m_exam->judge(m_selectedChoice));
    // Stops the countdown during the pause. It is scheduled again only once the next question is
    // on screen.
    unschedule(kClockKey);
    runAction(Sequence::create({DelayTime::create(kJudgedSeconds), CallFunc::create([this] {
                                    // After the last question m_judging stays true, so choices,
                                    // raises and submits remain blocked behind the result.
                                    if (!m_exam->advance()) {
                                        __showLastScore();
                                        return;
                                    }
                                    examview::show(m_pExam, tags::mark, false);
                                    // The old tick is found through m_selectedChoice, so it has to
                                    // be hidden before that is reset to 0.
                                    if (m_selectedChoice)
                                        if (Node* c = ui::findWidgetByTag(m_pExam, kChoices[m_selectedChoice - 1]))
                                            if (Node* mark = c->getChildByName(layout::day_exam::name::tick))
                                                mark->setVisible(false);
                                    m_selectedChoice = 0;
                                    __initScore();
                                    __nextExam();
                                    setText(m_pExam, tags::countdown, std::to_string(m_exam->timeLeft()));
                                    enable(m_pExam, tags::submit, true);
                                    enable(m_pExam, tags::double_, true);
                                    // Released last, when the new question, its countdown and the
                                    // buttons are all in place.
                                    m_judging = false;
                                    schedule([this](float dt) { __onLeftTime(dt); }, 1.0f, kClockKey);
                                })}));
}

void CDayExamLayer::__result(bool right) {
    if (auto* mark = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(m_pExam, tags::mark))) {
        mark->loadTexture(right ? "iv_dayExamRight.png" : "iv_dayExamWrong.png");
        mark->setVisible(true);
    }
    // Only the score is refreshed here. The other labels wait for __initScore after the pause.
    setText(m_pExam, tags::score, std::to_string(m_exam->getScore()));
}

// Closes the exam through finish(), whose return value gives the total, the rank and the ranking
// rows. The counts and awards of this attempt are read from m_exam afterwards.
void CDayExamLayer::__showLastScore() {
    const CDayExam::Ranked ranked = m_exam->finish();
    setText(m_pResult, tags::scoreEarned, std::to_string(m_exam->getScore()));
    setText(m_pResult, tags::rightCount, std::to_string(m_exam->getRightCount()));
    setText(m_pResult, tags::wrongCount, std::to_string(m_exam->getWrongCount()));
    setText(m_pResult, tags::expEarned, std::to_string(m_exam->getExpAward()));
    setText(m_pResult, tags::goldEarned, std::to_string(m_exam->getGoldAward()));
    setText(m_pResult, tags::totalScore, std::to_string(ranked.total));
    setText(m_pResult, tags::rank, std::to_string(ranked.rank));
    // Exactly one of the two texts shows, depending on whether the player made the ranking.
    examview::show(m_pResult, tags::ranked, ranked.ranked);
    examview::show(m_pResult, tags::notRanked, !ranked.ranked);
    if (auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(m_pResult, tags::ranking))) {
        list->removeAllItems();
        // The map key is printed as the row's rank, and rows are added in the order of the
        // container.
        for (const auto& [key, item] : ranked.rows) {
            const bagDayExamRanking row = item->getBagDayExamRanking();
            ui::ImageView* bg = ui::ImageView::create("iv_playerRankBg.png");
            const Size size = bg->getContentSize();
            // Positions are shares of the row's size. In a row 400 wide the rank is centred at 25,
            // the name at 172, and the score ends at 375.
            const float w = size.width, h = size.height;
            char rank[16];
            std::snprintf(rank, sizeof rank, "%2d", key);
            bg->addChild(rankText(rank, Vec2(0.5f, 0.5f), Vec2(w / 16, h / 2)));  // centred on the badge
            // The player's row carries the fixed name kPlayerName, which is swapped for the label
            // shown on screen.
            bg->addChild(rankText(row.name == CDayExam::kPlayerName ? kPlayerShownName : row.name, Vec2(0.5f, 0.5f),
                                  Vec2(0.43f * w, h / 2)));
            // Anchored at its right edge, so scores of different lengths line up on their last
            // digit.
            bg->addChild(rankText(std::to_string(row.totalScore), Vec2(1, 0.5f), Vec2(15 * w / 16, h / 2)));
            list->pushBackCustomItem(bg);
        }
    }
    m_pExam->setVisible(false);
    m_pResult->setVisible(true);
    m_pResult->setLocalZOrder(10);
}

// Quitting during the exam asks first, unlike __onReturn, which closes the start and result panels
// at once.
void CDayExamLayer::__onReturn2(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    __confirm(ChineseWord::getInstance()->getWord53(), [this] { __onOKReturn(); });
}

// The confirm box is not closed separately, because it hangs on this layer and leaves with it.
void CDayExamLayer::__onOKReturn() {
    MusicManager::playEffect(MusicManager::kClick);
    removeFromParentAndCleanup(true);
}
