/*
 * Runs the formal exam screen, from the introduction and the rules through the questions to the
 * result and the form. CTrueExam keeps the questions, states and time, while this layer shows them
 * and passes on the player's choices. A new exam goes from the rules through a paid confirmation,
 * whereas init takes up one that is running or waiting to be marked. Each question passes through
 * CurResult, which judges the ticked choice, before the next is shown. Running out of time and
 * handing in by hand both end in DirectHandIn, which acts once per layer.
 */
#include "View/TrueExamLayer.h"

#include "Data/CDataRW.h"
#include "Layouts/TrueExamLayout.h"
#include "Model/CTrueExam.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/ExamViewSupport.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/TeaTestLayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace engine;
using engine::ui::TouchEventType;
using examview::bind;
using examview::setText;

namespace {

namespace tags = layout::true_exam::tag;

// The form's fields, all of which must be filled in.
constexpr int kFields[] = {tags::field33, tags::field34, tags::field35, tags::field36,
                           tags::field37, tags::field38, tags::field39};
// Question keys start at 1, so the grid buttons take the tags from 201 up to 200 plus the question
// count; other children of the exam panel must keep off that range.
constexpr int kTagFirstGrid = 200;
constexpr int kGridPerRow = 33;
constexpr float kGridFontSize = 15;
constexpr float kNoticeSeconds = 3.0f;
constexpr int kGradesZ = 23;
// Choice n (1..4): its mark and its answer text.
constexpr int kChoices[] = {tags::choice1, tags::choice2, tags::choice3, tags::choice4};
// Entry i is the text beside mark i of kChoices, so the two arrays must keep the same order.
constexpr int kAnswers[] = {tags::answer1, tags::answer2, tags::answer3, tags::answer4};
// Indexed by the number CTrueExam::state returns, so the order of the pictures must follow the
// state values.
constexpr const char* kGridPictures[5] = {"btn_trueExamCur.png", "btn_trueExamNor.png", "btn_trueExamPass.png",
                                          "btn_trueExamRig.png", "btn_trueExamWro.png"};

// Pads to two digits for the clock: 7 gives 07 and 12 stays 12, while a number above 99 keeps all
// its digits.
std::string twoDigits(int v) { return v > 9 ? std::to_string(v) : "0" + std::to_string(v); }
}  // namespace

CTrueExamLayer::CTrueExamLayer() = default;
// Defined here, where CTrueExam is a complete type, which a unique_ptr needs in order to delete
// it.
CTrueExamLayer::~CTrueExamLayer() = default;

CTrueExamLayer* CTrueExamLayer::create() { return initOrDelete(new CTrueExamLayer()); }

bool CTrueExamLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    m_exam = std::make_unique<CTrueExam>();
    return __initResouces();
}

// Gives null before the exam panel is known, before the grid is built, or for a key outside the
// grid, so callers test the result.
ui::Button* CTrueExamLayer::gridButton(int key) const {
    return m_pExam ? dynamic_cast<ui::Button*>(m_pExam->getChildByTag(kTagFirstGrid + key)) : nullptr;
}

// Visibility and z-order are set together: the handlers show a panel at 10 and hide it at 0. A tag
// missing from the layout is passed over.
void CTrueExamLayer::__panel(int tag, bool visible, int z) {
    ui::Widget* panel = ui::findWidgetByTag(m_pMain, tag);
    if (!panel) return;
    panel->setVisible(visible);
    panel->setLocalZOrder(z);
}

// Chooses the opening state. A running exam is resumed, one whose time has passed is marked at
// once, and otherwise the introduction is shown. The layer fails only when the layout or one of
// its two main panels is missing.
bool CTrueExamLayer::__initResouces() {
    ui::Widget* root = ui::LayoutReader::load(layout::true_exam::kFile);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(0, 0));
    addChild(root);
    m_pMain = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::main));
    m_pExam = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::examPanel));
    if (!m_pMain || !m_pExam) return false;
    // Bound before the button is moved, because the lookup starts at m_pMain and the button leaves
    // that panel just below.
    bind(m_pMain, tags::close, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    // The question sheet lies over the main panel while answering; the close
    // button stays above both so the player can always step out.
    if (ui::Widget* close = ui::findWidgetByTag(m_pMain, tags::close)) {
        // Holds the button while it has no parent; without this reference, detaching it could
        // destroy it.
        RefPtr<ui::Widget> keep(close);
        // The position is relative to m_pMain, so it goes through world space into root's space
        // and the button stays where it was on the screen.
        const Vec2 at = root->convertToNodeSpace(m_pMain->convertToWorldSpace(close->getPosition()));
        close->removeFromParentAndCleanup(false);
        close->setPosition(at);
        root->addChild(close, 20, tags::close);
    }

    const std::int64_t now = Clock::now();
    // The running test comes first, so the pending branch is reached only when the exam is no
    // longer running.
    if (CTrueExam::isRunning(now)) {
        __panel(tags::intro, false, 0);
        __panel(tags::rules, true, 10);
        examview::notice(this, ChineseWord::getInstance()->getWord41(), kNoticeSeconds);
        __initTrueExamContent();
    } else if (CTrueExam::isPending()) {
        // The time ran out while the screen was closed: mark what was answered.
        __panel(tags::intro, false, 0);
        __initTrueExamContent();
        // Loading the content checks the clock and may already have handed the exam in; then this
        // call returns at once on m_handedIn.
        DirectHandIn();
    } else {
        __initLayer10();
    }
    return true;
}

// Only the opening without an exam under way needs this, since the other two branches hide the
// introduction.
void CTrueExamLayer::__initLayer10() {
    ui::Widget* intro = ui::findWidgetByTag(m_pMain, tags::intro);
    setText(intro, tags::introText, CDataRW::readChineseWordData(1).content);
    bind(intro, tags::back, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    bind(intro, tags::toRules, [this](Ref* s, TouchEventType t) { __onTrueExam(s, t); });
    bind(intro, tags::certificateSample, [this](Ref* s, TouchEventType t) { __onCertificate(s, t); });
}

// One handler both opens and closes the sample, with its z-order as the state: 0 means put away,
// anything else means open. The layout therefore has to start it at 0, or the first touch would
// hide it instead.
void CTrueExamLayer::__onCertificate(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    ui::Widget* sample = ui::findWidgetByTag(m_pMain, tags::certificatePanel);
    if (!sample) return;
    if (sample->getLocalZOrder() != 0) {
        sample->setVisible(false);
        sample->setLocalZOrder(0);
        return;
    }
    // The text is read and set on the first opening only; later openings reuse it.
    if (m_isFirstCertificate) {
        m_isFirstCertificate = false;
        if (auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(sample, tags::certificateText))) {
            text->setFontSize(30);
            text->setString(CDataRW::readChineseWordData(3).content);
        }
    }
    sample->setVisible(true);
    sample->setLocalZOrder(10);
    // The sample lies over the thumbnail; a touch on it puts it away again.
    sample->setTouchEnabled(true);
    sample->addTouchEventListener([this](Ref* s, TouchEventType t) { __onCertificate(s, t); });
}

// Moves from the introduction to the rules. The start button is bound here but stays deaf until
// the box is ticked, which __onRead handles.
void CTrueExamLayer::__onTrueExam(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    __panel(tags::intro, false, 0);
    __panel(tags::rules, true, 10);
    ui::Widget* rules = ui::findWidgetByTag(m_pMain, tags::rules);
    setText(rules, tags::rulesText, CDataRW::readChineseWordData(2).content);
    bind(rules, tags::startExam, [this](Ref* s, TouchEventType t) { __onStartExam(s, t); });
    if (ui::Widget* start = ui::findWidgetByTag(rules, tags::startExam)) start->setTouchEnabled(false);
    if (auto* box = dynamic_cast<ui::CheckBox*>(ui::findWidgetByTag(rules, tags::readRules))) {
        box->setTouchEnabled(true);
        box->addEventListener(
            [this](Ref*, ui::CheckBoxEventType e) { __onRead(e == ui::CheckBoxEventType::SELECTED); });
    }
}

// Unticking the box blocks the start button again, so the box must be ticked at the moment of
// starting.
void CTrueExamLayer::__onRead(bool ticked) {
    MusicManager::playEffect(MusicManager::kClick);
    if (ui::Widget* start = ui::findWidgetByTag(m_pMain, tags::startExam)) start->setTouchEnabled(ticked);
}

void CTrueExamLayer::__onStartExam(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // A box that is already up is found by its tag, so repeated taps do not stack a second one.
    if (getChildByTag(kConfirmBoxTag)) return;
    ChineseWord* words = ChineseWord::getInstance();
    ConfirmBoxParams params;
    // __onStartExamCancel fills in the same two tags to find the box again, so a change here must
    // be made there too.
    params.barrierTag = kConfirmBarrierTag;
    params.boxTag = kConfirmBoxTag;
    params.boxPosition = Vec2(0, 0);
    showConfirmBox(
        this, words->getWord16() + std::to_string(CTrueExam::kPrice) + words->getWord22(),
        [this] { __onStartExamOK(); }, [this] { __onStartExamCancel(); }, params);
}

// Only takes the box down; the rules panel beneath is untouched, so the player can press start
// again.
void CTrueExamLayer::__onStartExamCancel() {
    MusicManager::playEffect(MusicManager::kClick);
    ConfirmBoxParams params;
    params.barrierTag = kConfirmBarrierTag;
    params.boxTag = kConfirmBoxTag;
    removeConfirmBox(this, params);
}

void CTrueExamLayer::__onStartExamOK() {
    // Keeps the layer alive until this method ends, while the box whose button led here is being
    // removed.
    RefPtr<CTrueExamLayer> keep(this);
    __onStartExamCancel();  // the box and its barrier both go
    CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
    std::function<bool(int)> pay;
    // The exam hands over a positive price and the role layer expects a change, hence the minus
    // sign: a price of 50 is passed on as -50. Without a role layer, pay stays empty.
    if (role) pay = [role](int diamonds) { return role->headChangeStone(-diamonds, true); };
    // When the start is refused the method leaves with the rules still showing and no exam content
    // loaded.
    if (!CTrueExam::start(Clock::now(), pay)) return;
    __initTrueExamContent();
}

// Adds one small button per question to the exam panel. The flag stops a second call from adding
// another set under the same tags.
void CTrueExamLayer::__buildGrid() {
    if (m_gridBuilt) return;
    m_gridBuilt = true;
    for (int key = 1; key <= CTrueExam::kQuestionCount; ++key) {
        ui::Button* button = ui::Button::create(kGridPictures[CTrueExam::STATE_UNSEEN]);
        button->setTitleText(std::to_string(key));
        button->setTitleColor(Color3B(0, 0, 0));
        button->setTitleFontSize(kGridFontSize);
        // The buttons only display progress; a question cannot be chosen by touching them.
        button->setTouchEnabled(false);
        const Size size = button->getContentSize();
        // Counting from key - 1 puts keys 1 to 33 in row 0 and key 34 at the start of row 1. With
        // pictures 20 wide and 20 high, key 3 lies at (152, 160) and key 34 at (100, 135).
        const int row = (key - 1) / kGridPerRow;
        const int col = (key - 1) % kGridPerRow;
        button->setPosition(
            Vec2(100 + static_cast<float>(col) * (size.width + 6), 160 - static_cast<float>(row) * (size.height + 5)));
        m_pExam->addChild(button, 1, kTagFirstGrid + key);
    }
}

// The state is used directly as an index into the five pictures, so it has to lie between 0 and 4.
void CTrueExamLayer::__showGridState(int key) {
    if (ui::Button* button = gridButton(key)) button->loadTextureNormal(kGridPictures[m_exam->state(key)]);
}

// Serves a new exam and a resumed one alike. The loading must come first, because the grid states,
// the count of right answers and the current question are all read from m_exam.
void CTrueExamLayer::__initTrueExamContent() {
    m_exam->load();
    __buildGrid();
    for (int key = 1; key <= CTrueExam::kQuestionCount; ++key) __showGridState(key);
    bind(m_pExam, tags::nextQuestion, [this](Ref* s, TouchEventType t) { __onNextExam(s, t); });
    bind(m_pExam, tags::examPanel_handIn, [this](Ref* s, TouchEventType t) { __onHandIn(s, t); });
    for (int i = 0; i < 4; ++i)
        bind(m_pExam, kChoices[i], [this](Ref* s, TouchEventType t) { __onSelectedChoices(s, t); });
    setText(m_pExam, tags::examPanel_rightCount, std::to_string(m_exam->getRightCount()));
    ChangeNextExam();
    Log::info("%s : %s %d, %d right", "CTrueExamLayer", "question", m_exam->getCurExamKey(), m_exam->getRightCount());
    // Sets the clock text at once instead of a second later, and hands the exam in straight away
    // if no time is left.
    __onLeftTime(0);
    // After such a hand-in the result is already showing; going on would start the clock again and
    // raise the question sheet over it.
    if (m_handedIn) return;
    schedule([this](float dt) { __onLeftTime(dt); }, 1.0f, kClockKey);
    m_pExam->setLocalZOrder(10);
}

// Puts the current question and its four answers on the sheet. If there is none to show, or its
// data is missing, the sheet stays as it was.
void CTrueExamLayer::ChangeNextExam() {
    if (!m_exam->showCurrent()) return;
    const int key = m_exam->getCurExamKey();
    const trueExamData* q = m_exam->question(key);
    if (!q) return;
    setText(m_pExam, tags::question, q->examContent);
    const std::string answers[4] = {q->A, q->B, q->C, q->D};
    for (int i = 0; i < 4; ++i) setText(m_pExam, kAnswers[i], answers[i]);
    // Redrawn after showCurrent, so the grid shows the state that call left behind.
    __showGridState(key);
}

// Only moves the tick; the answer is judged later in CurResult, so the player may change it freely
// until then. With 2 ticked, touching 3 moves the tick to 3, and touching 3 again clears it and
// leaves 0, meaning no choice.
void CTrueExamLayer::__onSelectedChoices(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* choice = dynamic_cast<Node*>(sender);
    if (!choice) return;
    const int picked = examview::choiceOf(kChoices, choice->getTag());
    auto tick = [this](int t) {
        // Choices count from 1 and the array from 0, so t must be 1 to 4; callers test for 0 or
        // pass the mark just touched.
        Node* c = m_pExam->getChildByTag(kChoices[t - 1]);
        return c ? c->getChildByName(layout::true_exam::name::tick) : nullptr;
    };
    if (m_selectedChoice == picked) {
        if (Node* mark = tick(picked)) mark->setVisible(false);
        m_selectedChoice = 0;
        return;
    }
    if (m_selectedChoice)
        if (Node* mark = tick(m_selectedChoice)) mark->setVisible(false);
    if (Node* mark = tick(picked)) mark->setVisible(true);
    m_selectedChoice = picked;
}

// Judges the shown question with the current choice, 0 when nothing is ticked, then refreshes its
// grid button and the count of right answers.
void CTrueExamLayer::CurResult() {
    const int key = m_exam->getCurExamKey();
    m_exam->judge(m_selectedChoice);
    __showGridState(key);
    setText(m_pExam, tags::examPanel_rightCount, std::to_string(m_exam->getRightCount()));
    if (m_selectedChoice)
        if (Node* c = m_pExam->getChildByTag(kChoices[m_selectedChoice - 1]))
            if (Node* mark = c->getChildByName(layout::true_exam::name::tick)) mark->setVisible(false);
    // Cleared last, because the lines above need the number to find the tick; leaving it set would
    // carry the choice over to the next question.
    m_selectedChoice = 0;
}

void CTrueExamLayer::__onNextExam(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // The judging has to come before advance, while the current question is still the one the tick
    // belongs to.
    CurResult();
    if (m_exam->advance()) {
        ChangeNextExam();
        return;
    }
    const Size size = m_pExam->getContentSize();
    examview::notice(m_pExam, ChineseWord::getInstance()->getWord42(), kNoticeSeconds, {}, 10, 10,
                     Vec2(size.width / 2, 0.65f * size.height));
    // With no further question the button goes deaf, so the same question is not judged again by
    // another press.
    if (auto* next = dynamic_cast<ui::Widget*>(sender)) next->setTouchEnabled(false);
}

// The time left is worked out from the clock at each call and the elapsed time passed in is
// ignored, so late or missed ticks do not make the display drift.
void CTrueExamLayer::__onLeftTime(float) {
    const int left = m_exam->leftTime(Clock::now());
    if (left > 0) {
        // With 125 left this shows 02:05.
        setText(m_pExam, tags::clock, twoDigits(left / 60) + ":" + twoDigits(left % 60));
        return;
    }
    DirectHandIn();
}

// With no open question the exam is handed in directly; otherwise the player is asked first.
void CTrueExamLayer::__onHandIn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    if (m_exam->openCount() == 0) {
        DirectHandIn();
        return;
    }
    __panel(tags::rules, false, 0);
    __panel(tags::main_handIn, true, 10);
    // The question sheet drops to 0 so that it does not cover the panel raised to 10. The clock
    // keeps running meanwhile and can still end the exam.
    m_pExam->setLocalZOrder(0);
    ui::Widget* panel = ui::findWidgetByTag(m_pMain, tags::main_handIn);
    bind(panel, tags::goOn, [this](Ref* s, TouchEventType t) { __onGoOnExam(s, t); });
    bind(panel, tags::handInNow, [this](Ref* s, TouchEventType t) { __onDirectHandIn(s, t); });
}

// Lowers the question panel's rival and raises the sheet again, with the ticked choice and the
// clock untouched.
void CTrueExamLayer::__onGoOnExam(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    __panel(tags::main_handIn, false, 0);
    m_pExam->setLocalZOrder(10);
}

void CTrueExamLayer::__onDirectHandIn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    DirectHandIn();
}

// The single end of the exam, reached from the clock, the hand-in buttons and the opening of an
// expired exam. It shows the result panel when a certificate was earned, otherwise a notice after
// which the layer removes itself.
void CTrueExamLayer::DirectHandIn() {
    if (m_handedIn) return;
    // Set before anything else, so another call that arrives while the result is showing does not
    // mark the exam twice.
    m_handedIn = true;
    unschedule(kClockKey);
    // The answer ticked on the question shown counts.
    if (m_selectedChoice) CurResult();
    const CTrueExam::Outcome out = m_exam->handIn(0);
    __panel(tags::intro, false, 0);
    // The time can run out while the question about handing in is open, so that panel is put away
    // as well.
    __panel(tags::main_handIn, false, 0);
    if (out.certificate) {
        __panel(tags::rules, false, 0);
        __panel(tags::result, true, 10);
        setText(m_pMain, tags::result_rightCount, std::to_string(out.right));
        m_pExam->setLocalZOrder(0);
        bind(m_pMain, tags::fillIn, [this](Ref* s, TouchEventType t) { __onFillIn(s, t); });
        return;
    }
    ChineseWord* words = ChineseWord::getInstance();
    const std::string text =
        words->getWord39() + std::to_string(out.right) + words->getWord40() + "." + words->getWord36();
    // The layer is removed by the notice's callback, not here, so the text stays readable.
    examview::notice(
        this, text, kNoticeSeconds, [this] { removeFromParentAndCleanup(true); }, 20, 21);
}

void CTrueExamLayer::__onFillIn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    __panel(tags::result, false, 0);
    __panel(tags::form, true, 10);
    bind(m_pMain, tags::submitForm, [this](Ref* s, TouchEventType t) { __onSubmit(s, t); });
}

// Each field must exist and hold some text; a field missing from the layout counts as unfilled. An
// incomplete form brings up a notice and stays open for another try.
void CTrueExamLayer::__onSubmit(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    bool complete = true;
    for (int tag : kFields) {
        auto* field = dynamic_cast<ui::TextField*>(ui::findWidgetByTag(m_pMain, tag));
        if (!field || field->getString().empty()) complete = false;
    }
    const Size size = m_pExam->getContentSize();
    const Vec2 at(size.width / 2, 0.65f * size.height);
    ChineseWord* words = ChineseWord::getInstance();
    if (!complete) {
        examview::notice(m_pMain, words->getWord45(), kNoticeSeconds, {}, 10, 10, at);
        return;
    }
    Preferences::getInstance()->setBoolForKey(CTrueExam::kFilledInKey, true);
    // Written out before the notice appears, so the flag does not depend on the layer closing
    // normally.
    Preferences::getInstance()->flush();
    examview::notice(
        m_pMain, words->getWord46(), kNoticeSeconds, [this] { removeFromParentAndCleanup(true); }, 10, 10, at);
}

// Leaving does not hand in a running exam: the exam is neither ended nor marked here, and init
// decides at the next opening whether to resume or mark it.
void CTrueExamLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Goes back to the grades; if that screen cannot be made, this one is still removed, so the
    // player is not held here.
    if (CTeaTestLayer* grades = CTeaTestLayer::create())
        examview::replaceScreen(this, grades, kGradesZ);
    else
        removeFromParentAndCleanup(true);
}
