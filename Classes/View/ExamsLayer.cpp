/*
 * Runs a quiz screen one question at a time on top of a CGradedQuiz, which holds the clock, the
 * score and the position. The one-second timer and the commit button both lead to __showResult,
 * which judges the ticked box, stops the timer and leaves a mark up for a second. Then
 * __goNextSubject either refills the same widgets and restarts the timer, or hands over to
 * __finish for the result notice and the change of screen. The ticked box is remembered by its
 * widget name, so the names in the layout tie the boxes to choices 1 to 4.
 */
#include "View/ExamsLayer.h"

#include "Layouts/ExamsLayout.h"
#include "Model/CGradedQuiz.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/ExamViewSupport.h"
#include "View/Notice.h"
#include "View/TeaTestLayer.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::TouchEventType;

namespace {
namespace names = layout::exams::name;
constexpr int kGradesZ = 17;
constexpr float kJudgedSeconds = 1.0f;
constexpr float kResultSeconds = 3.0f;
// The touch listener sits at this priority while a mark is on show, and __goNextSubject moves it
// back to kAnsweringPriority.
constexpr int kJudgingPriority = -10;
constexpr int kAnsweringPriority = 1;

// Accepts a null root, so callers can pass on a failed lookup and just get null back.
ui::Widget* named(Node* root, const std::string& name) { return root ? ui::findWidgetByName(root, name) : nullptr; }
// Does nothing when the name is missing or the widget is not a Text, so a label the layout lacks
// is skipped.
void setNamed(Node* root, const std::string& name, const std::string& text) {
    if (auto* t = dynamic_cast<ui::Text*>(named(root, name))) t->setString(text);
}
// Choice 1..4: its box and its answer text.
constexpr const char* kBoxes[] = {names::ck1, names::ck2, names::ck3, names::ck4};
constexpr const char* kAnswers[] = {names::lbl1, names::lbl2, names::lbl3, names::lbl4};
// The choice must be 1 to 4, as the index is not checked: boxName(1) reads kBoxes[0].
std::string boxName(int choice) { return kBoxes[choice - 1]; }
}  // namespace

CExamsLayer::CExamsLayer() = default;
CExamsLayer::~CExamsLayer() = default;

CExamsLayer* CExamsLayer::create(TeaArtTestStyle grade) {
    auto* layer = new CExamsLayer();
    if (layer->initWithStyle(grade)) return autoreleased(layer);
    // A failed init gives up the reference that new made, so the half-built layer does not outlive
    // the call.
    layer->release();
    return nullptr;
}

bool CExamsLayer::initWithStyle(TeaArtTestStyle grade) {
    if (!Layer::init()) return false;
    m_teaArtTest = grade;
    m_winSize = Director::getInstance()->getWinSize();
    // The order matters: __initResources reads the question, the clock and the score from the quiz
    // that __initData makes. The timer starts last, so a failed init leaves none running.
    if (!__initData() || !__initResources()) return false;
    __initParams();
    schedule([this](float dt) { __updateTimer(dt); }, 1.0f, kTimerKey);
    return true;
}

bool CExamsLayer::__initData() {
    m_quiz = std::make_unique<CGradedQuiz>(m_teaArtTest);
    int missing = 0;
    // load reports through missing which question it could not find, and that number goes into the
    // log.
    if (m_quiz->load(&missing)) return true;
    Log::error("%s : %s %d", "CExamsLayer::__initData", "the question table lacks question", missing);
    showTimedNotice(ChineseWord::getInstance()->getWord69());
    return false;
}

bool CExamsLayer::__initResources() {
    ui::Widget* root = ui::LayoutReader::load(layout::exams::kFile);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(0, 0));
    addChild(root, 0);
    m_pExamsBg = dynamic_cast<ui::ImageView*>(named(root, names::exams_bg));
    m_pReturnBg = dynamic_cast<ui::ImageView*>(named(root, names::iv_isReturnBg));
    // Both pictures are required because the close and cancel handlers use m_pReturnBg without a
    // check. The other widgets are optional, since bindNamed and setNamed skip what they cannot
    // find.
    if (!m_pExamsBg || !m_pReturnBg) return false;
    auto bindNamed = [](Node* on, const char* name, examview::Handler h) {
        if (auto* w = named(on, name)) {
            w->setTouchEnabled(true);
            w->addTouchEventListener(std::move(h));
        }
    };
    bindNamed(m_pReturnBg, names::btn_OK, [this](Ref* s, TouchEventType t) { __onBtnOKClick(s, t); });
    bindNamed(m_pReturnBg, names::btn_cancel, [this](Ref* s, TouchEventType t) { __onBtnCancelClick(s, t); });
    bindNamed(m_pReturnBg, names::btn_return, [this](Ref* s, TouchEventType t) { __onBtnReturn(s, t); });
    bindNamed(m_pExamsBg, names::close, [this](Ref* s, TouchEventType t) { __onCloseButtonCallBack(s, t); });
    for (int i = 1; i <= 4; ++i)
        bindNamed(m_pExamsBg, boxName(i).c_str(), [this](Ref* s, TouchEventType t) { __onCKButtonCallBack(s, t); });
    // The clock and the score live in the quiz, not in the texts.
    setNamed(m_pExamsBg, names::timer, examview::format("%02d", m_quiz->timeLeft()));
    setNamed(m_pExamsBg, names::now_score, examview::format("%d", m_quiz->score()));
    __changeContent();
    // Kept so that __showResult, __goNextSubject and __finish can switch the button off and on.
    m_pCommit = named(m_pExamsBg, names::commite);
    bindNamed(m_pExamsBg, names::commite, [this](Ref* s, TouchEventType t) { __onCommitButtonCallBack(s, t); });
    return true;
}

void CExamsLayer::__initParams() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_pListener = listener;
}

void CExamsLayer::onExit() {
    // The listener's callbacks capture this, so it has to go when the layer leaves. The null
    // pointer then makes __showResult and __goNextSubject skip their priority changes.
    if (m_pListener) Director::getInstance()->getEventDispatcher()->removeEventListener(m_pListener);
    m_pListener = nullptr;
    Layer::onExit();
}

// Returning true claims the touch, and as the listener swallows what it claims, the touch goes no
// further.
bool CExamsLayer::onTouchBegan(Touch*, Event*) { return true; }
void CExamsLayer::onTouchMoved(Touch*, Event*) {}
void CExamsLayer::onTouchEnded(Touch*, Event*) {}

void CExamsLayer::__changeContent() {
    const exams& q = m_quiz->question();
    // The quiz counts from 0 and the title from 1, so index 0 is shown as "1 . " and the question.
    setNamed(m_pExamsBg, names::title_lbl, std::to_string(m_quiz->index() + 1) + " . " + q.content);
    const std::string answers[4] = {q.A, q.B, q.C, q.D};
    for (int i = 0; i < 4; ++i) setNamed(m_pExamsBg, kAnswers[i], answers[i]);
}

// Makes the four boxes act as one choice. Ticking box 2 after box 1 makes box 1 touchable again
// and unticks it, then locks box 2, so a second tap cannot untick the chosen answer.
void CExamsLayer::__onCKButtonCallBack(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    if (!box) return;
    if (m_chosenCheckBox) m_chosenCheckBox->setTouchEnabled(true);
    // The box ticks itself once this handler returns.
    m_chosenCheckBox = box;
    box->setTouchEnabled(false);
    for (int i = 1; i <= 4; ++i) {
        auto* other = dynamic_cast<ui::CheckBox*>(named(m_pExamsBg, boxName(i)));
        if (other && other != box) other->setSelected(false);
    }
    // Stored as a name; __showResult turns it back into a number by comparing it with boxName(1)
    // to boxName(4).
    m_chosenAnswer = box->getName();
}

void CExamsLayer::__onCommitButtonCallBack(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // No box needs to be ticked: __showResult then judges choice 0.
    __showResult();
}

void CExamsLayer::__updateTimer(float) {
    // Time running out takes the same road as the commit button, with whatever box is ticked at
    // that moment.
    if (m_quiz->tick()) {
        __showResult();
        return;
    }
    setNamed(m_pExamsBg, names::timer, examview::format("%02d", m_quiz->timeLeft()));
}

void CExamsLayer::__showResult() {
    if (m_pListener) Director::getInstance()->getEventDispatcher()->setPriority(m_pListener, kJudgingPriority);
    if (m_pCommit) m_pCommit->setTouchEnabled(false);
    if (m_chosenCheckBox) m_chosenCheckBox->setTouchEnabled(true);
    m_chosenCheckBox = nullptr;
    // Stays 0 when no box was ticked, since the cleared name matches none of the four.
    int choice = 0;
    for (int i = 1; i <= 4; ++i)
        if (m_chosenAnswer == boxName(i)) choice = i;
    // judge has to come before __updateScore, which only prints the score the quiz holds.
    const bool right = m_quiz->judge(choice);
    if (right) __updateScore();
    if (auto* mark = named(m_pExamsBg, right ? names::right : names::wrong)) mark->setVisible(true);
    // Without this the clock would go on ticking during the pause and could judge the same
    // question again.
    unschedule(kTimerKey);
    runAction(Sequence::create({DelayTime::create(kJudgedSeconds), CallFunc::create([this] { __goNextSubject(); })}));
}

void CExamsLayer::__updateScore() { setNamed(m_pExamsBg, names::now_score, examview::format("%d", m_quiz->score())); }

// Undoes what __showResult locked, hides both marks and moves the quiz on. When advance returns
// false there are no more questions, and the timer is not started again.
void CExamsLayer::__goNextSubject() {
    if (m_pListener) Director::getInstance()->getEventDispatcher()->setPriority(m_pListener, kAnsweringPriority);
    if (m_pCommit) m_pCommit->setTouchEnabled(true);
    for (const char* mark : {names::right, names::wrong})
        if (auto* w = named(m_pExamsBg, mark)) w->setVisible(false);
    const bool more = m_quiz->advance();
    m_curSubject = m_quiz->index();
    setNamed(m_pExamsBg, names::timer, examview::format("%02d", m_quiz->timeLeft()));
    if (!more) {
        __finish();
        return;
    }
    __nextSubject();
    // The old timer was removed in __showResult, so the new question begins with a whole second.
    schedule([this](float dt) { __updateTimer(dt); }, 1.0f, kTimerKey);
}

void CExamsLayer::__nextSubject() {
    for (int i = 1; i <= 4; ++i)
        if (auto* box = dynamic_cast<ui::CheckBox*>(named(m_pExamsBg, boxName(i)))) {
            box->setSelected(false);
            box->setTouchEnabled(true);
        }
    // Left in place, the old name would be judged as the answer to the next question if nobody
    // ticked a box.
    m_chosenAnswer.clear();
    __changeContent();
}

void CExamsLayer::__finish() {
    // __goNextSubject has just switched the button on, so it is switched off again for the time of
    // the notice.
    if (m_pCommit) m_pCommit->setTouchEnabled(false);
    const CGradedQuiz::Result result = m_quiz->finish();
    examview::notice(this, ChineseWord::getInstance()->word(result.word), kResultSeconds, [this] {
        // Holds the layer through the swap, which may drop the last other reference. If the grades
        // screen cannot be made, the layer just removes itself.
        RefPtr<CExamsLayer> keep(this);
        if (CTeaTestLayer* grades = CTeaTestLayer::create())
            examview::replaceScreen(this, grades, kGradesZ);
        else
            removeFromParentAndCleanup(true);
    });
}

void CExamsLayer::__onCloseButtonCallBack(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // The question whether to leave is raised above the quiz by its z order, and
    // __onBtnCancelClick lowers it again. The question clock keeps running meanwhile.
    m_pReturnBg->setLocalZOrder(2);
}

void CExamsLayer::__onBtnOKClick(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Leaves without calling finish on the quiz, so no result notice is shown.
    removeFromParentAndCleanup(true);
}

void CExamsLayer::__onBtnCancelClick(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    m_pReturnBg->setLocalZOrder(0);
}

void CExamsLayer::__onBtnReturn(Ref* sender, TouchEventType type) { __onBtnCancelClick(sender, type); }
