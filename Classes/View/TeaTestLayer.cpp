/*
 * Builds the grade screen from a layout and turns saved scores into what each medal shows. init
 * loads the layout, binds the buttons and lets addResources hang a status picture, a quiz button
 * and, for a passed grade, a crown on each medal. The arrays indexed by grade must keep the order
 * of the TEA_ART_ constants, because a loop index also serves as a grade. The touch handlers swap
 * the medal panel and the detail panel by visibility and z-order together. A quiz or the formal
 * exam takes over through examview::replaceScreen, and only once its layer has been created.
 */
#include "View/TeaTestLayer.h"

#include "Data/CDataRW.h"
#include "Layouts/TeaTestLayout.h"
#include "Model/CTeaArtGrades.h"
#include "UtilTools/MusicManager.h"
#include "View/ExamViewSupport.h"
#include "View/ExamsLayer.h"
#include "View/SceneFactory.h"
#include "View/TrueExamLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;
using engine::ui::TouchEventType;
using examview::bind;
using examview::setText;

namespace {

namespace tags = layout::tea_test::tag;

// By grade: the medal and, inside it, where its crown goes.
constexpr int kMedals[CTeaArtGrades::kGradeCount] = {tags::gradeTong, tags::gradeYin, tags::gradeJin,
                                                     tags::gradeBaiJin};
// Looked up inside the medal of the same index, so entry g here must belong to entry g of kMedals.
constexpr int kCrownMarks[CTeaArtGrades::kGradeCount] = {tags::crownTong, tags::crownYin, tags::crownJin,
                                                         tags::crownBaiJin};
constexpr int kQuizZ = 101;
constexpr int kTrueExamZ = 23;
constexpr const char* kCrowns[CTeaArtGrades::kGradeCount] = {"iv_tongGuan.png", "iv_yinGuan.png", "iv_jinGuan.png",
                                                             "iv_baiJinGuan.png"};
}  // namespace

CTeaTestLayer* CTeaTestLayer::create() { return initOrDelete(new CTeaTestLayer()); }

bool CTeaTestLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return __initResources();
}

// Fails when the layout or either panel is missing, because the later handlers use both panel
// pointers without testing them. addResources comes last since it needs m_pIv_bg.
bool CTeaTestLayer::__initResources() {
    ui::Widget* root = ui::LayoutReader::load(layout::tea_test::kFile);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(0, 0));
    addChild(root);
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::grades));
    m_pIv_detialBg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::detail));
    if (!m_pIv_bg || !m_pIv_detialBg) return false;
    bind(m_pIv_bg, tags::close, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    bind(m_pIv_detialBg, tags::back, [this](Ref* s, TouchEventType t) { __onReturnDetail(s, t); });
    bind(m_pIv_bg, tags::formalExam, [this](Ref* s, TouchEventType t) { __onEnterTrueExam(s, t); });
    // The medals share one handler, which tells them apart by the tag of the sender.
    for (int g = 0; g < CTeaArtGrades::kGradeCount; ++g)
        bind(m_pIv_bg, kMedals[g], [this](Ref* s, TouchEventType t) { __onShowTestDetial(s, t); });
    addResources();
    return true;
}

// Must run once per layer: it adds children without looking for earlier ones, so a second call
// would stack a second set on each medal.
void CTeaTestLayer::addResources() {
    ItemTextMap table;
    CDataRW::readTeaexamintroDataToMap(table);
    // Without the intro table the medals stay bare, yet init still succeeds, so the screen opens
    // with its close and formal exam buttons bound.
    if (table.empty()) {
        Log::error("%s", "TeaExamintro is nullptr!");
        return;
    }
    const auto grades = CTeaArtGrades::grades(CDataRW::readUserMessage(1), table);
    // Indexed by grade like kMedals; swapping two entries would open the wrong quiz from a medal.
    const examview::Handler handlers[CTeaArtGrades::kGradeCount] = {
        [this](Ref* s, TouchEventType t) { __onGoTestTong(s, t); },
        [this](Ref* s, TouchEventType t) { __onGoTestYin(s, t); },
        [this](Ref* s, TouchEventType t) { __onGoTestJin(s, t); },
        [this](Ref* s, TouchEventType t) { __onGoTestBaiJin(s, t); },
    };
    for (int g = 0; g < CTeaArtGrades::kGradeCount; ++g) {
        ui::Widget* picture = ui::findWidgetByTag(m_pIv_bg, kMedals[g]);
        // A medal absent from the layout is skipped, and the other grades are still built.
        if (!picture) continue;
        const Size size = picture->getContentSize();
        const CTeaArtGrades::Grade& grade = grades[static_cast<size_t>(g)];
        const bool passed = grade.state == CTeaArtGrades::State::Passed;
        std::string status = "iv_notPass.png";
        // A passed grade with a best score of 85 picks iv_score85.png, and one with 100 or more
        // picks the perfect picture. A grade not passed keeps iv_notPass.png, whatever its score.
        if (passed) status = grade.best >= 100 ? "iv_perfectPass.png" : examview::format("iv_score%d.png", grade.best);
        ui::ImageView* statusPicture = ui::ImageView::create(status);
        statusPicture->setAnchorPoint(Vec2(0, 0.5f));
        // A little above the middle, so the quiz button below does not hide it.
        statusPicture->setPosition(Vec2(1.2f * size.width, 0.62f * size.height));
        statusPicture->setName(kStatusName);
        picture->addChild(statusPicture);

        // On a medal 100 wide and 200 high the button sits at (120, 40) and the status picture at
        // (120, 124), both to the right of the medal.
        const Vec2 goPos(1.2f * size.width, size.height / 5);
        ui::Widget* go = nullptr;
        // A closed grade gets a plain picture with no listener, so it cannot start a quiz.
        if (grade.state == CTeaArtGrades::State::Closed) {
            go = ui::ImageView::create("btn_goTestSelected.png");
        } else {
            auto* button = passed ? ui::Button::create("btn_goTestSelected.png", "btn_testAgainSelected.png")
                                  : ui::Button::create("btn_goTestNormal.png", "btn_goTestSelected.png");
            button->addTouchEventListener(handlers[g]);
            go = button;
        }
        go->setAnchorPoint(Vec2(0, 0.5f));
        go->setPosition(goPos);
        go->setName(kGoName);
        picture->addChild(go);

        if (passed) {
            ui::ImageView* crown = ui::ImageView::create(kCrowns[g]);
            crown->setName(kCrownName);
            crown->setAnchorPoint(Vec2(0, 0.5f));
            // The mark's position is used unconverted, which is right while the mark is a direct
            // child of the medal, as the crown becomes one too.
            if (Node* anchor = ui::findWidgetByTag(picture, kCrownMarks[g])) crown->setPosition(anchor->getPosition());
            picture->addChild(crown);
        }
    }
}

// The common end of the four quiz handlers. Touch phases other than ENDED are dropped, so a press
// alone starts nothing.
void CTeaTestLayer::__startQuiz(int grade, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    CExamsLayer* quiz = CExamsLayer::create(static_cast<TeaArtTestStyle>(grade));
    // A quiz that cannot run has told the player; the grades stay.
    if (quiz) examview::replaceScreen(this, quiz, kQuizZ);
}

void CTeaTestLayer::__onGoTestTong(Ref*, TouchEventType t) { __startQuiz(TEA_ART_TONG, t); }
void CTeaTestLayer::__onGoTestYin(Ref*, TouchEventType t) { __startQuiz(TEA_ART_YIN, t); }
void CTeaTestLayer::__onGoTestJin(Ref*, TouchEventType t) { __startQuiz(TEA_ART_JIN, t); }
void CTeaTestLayer::__onGoTestBaiJin(Ref*, TouchEventType t) { __startQuiz(TEA_ART_BAIJIN, t); }

// The panels are swapped before any data is read, so a grade without a row in the table still
// opens the detail panel, with the texts it already had.
void CTeaTestLayer::__onShowTestDetial(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* picture = dynamic_cast<Node*>(sender);
    if (!picture) return;
    m_pIv_detialBg->setLocalZOrder(2);
    m_pIv_detialBg->setVisible(true);
    m_pIv_bg->setVisible(false);
    m_pIv_bg->setLocalZOrder(0);
    ItemTextMap table;
    CDataRW::readTeaexamintroDataToMap(table);
    // A tag that matches no medal leaves this grade chosen; a match replaces it with the index of
    // the medal.
    int grade = TEA_ART_BAIJIN;
    for (int g = 0; g < CTeaArtGrades::kGradeCount; ++g)
        if (kMedals[g] == picture->getTag()) grade = g;
    const auto row = table.find(CTeaArtGrades::title(grade));
    if (row == table.end() || !row->second) return;
    const teaexamintro intro = row->second->getTeaexamintro();
    setText(m_pIv_detialBg, tags::detailName, intro.testName);
    setText(m_pIv_detialBg, tags::detailQualification, intro.pre_exam_qualification);
    setText(m_pIv_detialBg, tags::detailPass, intro.passCondition);
    // The score is read again from the user data at each opening, not taken from the grades worked
    // out in addResources.
    setText(m_pIv_detialBg, tags::detailBest,
            examview::format("%d", CTeaArtGrades::bestScore(CDataRW::readUserMessage(1), grade)));
    setText(m_pIv_detialBg, tags::detailAward, intro.access_award);
}

// Mirrors the swap in __onShowTestDetial; visibility and z-order must both go back, or the next
// opening starts from a mixed state.
void CTeaTestLayer::__onReturnDetail(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    m_pIv_detialBg->setLocalZOrder(0);
    m_pIv_detialBg->setVisible(false);
    m_pIv_bg->setVisible(true);
    m_pIv_bg->setLocalZOrder(2);
}

void CTeaTestLayer::__onEnterTrueExam(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    if (CTrueExamLayer* exam = CTrueExamLayer::create()) examview::replaceScreen(this, exam, kTrueExamZ);
}

void CTeaTestLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Keep this last: the layer may be destroyed here, so no member may be used after it.
    removeFromParentAndCleanup(true);
}
