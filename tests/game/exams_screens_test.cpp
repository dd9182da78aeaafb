// The knowledge and exam screens as a player reaches them from the main scene:
// reading across chapter ends, sitting a graded quiz, the grades' states, the
// formal exam's start, resume and expiry, and a whole daily exam.
#include <regex>

#include "Data/CDataRW.h"
#include "Layouts/DayExamLayout.h"
#include "Layouts/ExamsLayout.h"
#include "Layouts/TeaKnowledgeLayout.h"
#include "Layouts/TeaTestLayout.h"
#include "Layouts/TrueExamLayout.h"
#include "Model/CDayExam.h"
#include "Model/CKnowledgeBook.h"
#include "Model/CTrueExam.h"
#include "View/DayExamLayer.h"
#include "View/ExamsLayer.h"
#include "View/TeaKnowledgeLayer.h"
#include "View/TeaTestLayer.h"
#include "View/TrueExamLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "exams_fixture.h"

using namespace engine;
using engine::ui::findWidgetByName;
using engine::ui::findWidgetByTag;
namespace knowledgeUi = layout::tea_knowledge;
namespace gradesUi = layout::tea_test;
namespace quizUi = layout::exams;
namespace formalUi = layout::true_exam;
namespace dailyUi = layout::day_exam;

// The quiz's boxes, choice 1 to 4.
constexpr const char* kQuizBoxes[] = {quizUi::name::ck1, quizUi::name::ck2, quizUi::name::ck3, quizUi::name::ck4};
// The formal and daily exams' choice marks, choice 1 to 4.
constexpr int kFormalChoices[] = {formalUi::tag::choice1, formalUi::tag::choice2, formalUi::tag::choice3,
                                  formalUi::tag::choice4};
// Both choice tables run from 0 while choices and stored answers count from 1, so every use
// subtracts one: answer 3 is looked up at index 2.
constexpr int kDailyChoices[] = {dailyUi::tag::choice1, dailyUi::tag::choice2, dailyUi::tag::choice3,
                                 dailyUi::tag::choice4};

// The helpers play by taps, as a player would, and report a step that failed as false or null. A
// test must therefore assert on what they return before it uses the layer.
class ExamsScreens : public ExamsFixture {
protected:
    bool openFromMain(const char* button) { return tapOn(named(ui(), button)); }
    // Null means one of two things: the tap on the main scene's button failed, or the tap went
    // through but no grades screen came up.
    CTeaTestLayer* openGrades() { return openFromMain("iv_enterExam.png") ? screen<CTeaTestLayer>() : nullptr; }
    // The expected text comes from the same table the book reads, so the tests hold when the
    // wording changes. Page numbers count from 1, and "XU" is the code of the preface.
    static std::string page(const std::string& code, int number) {
        return CDataRW::readTeaKnowledgeContent(code, number).content;
    }
    // Ticks the quiz's right box (or a wrong one) and commits, then waits out the judged second.
    void answerQuiz(CExamsLayer* quiz, bool right) {
        // The question stores its answer in its own form; choiceOf turns it into a choice from 1
        // to 4. It must be read before the commit, because the quiz moves on to another question
        // afterwards.
        const int answer = CGradedQuiz::choiceOf(quiz->quiz().question().answer);
        // The wrong choice is the next box, wrapping round at the end: answer 2 gives 3, and
        // answer 4 gives 4 % 4 + 1 = 1. It can't meet the right one for any answer from 1 to 4.
        const int choice = right ? answer : answer % 4 + 1;
        // A failed ASSERT leaves only this helper, not the test that called it. The test is marked
        // as failed, but a loop of answers goes on with its next round.
        ASSERT_TRUE(tapPath(quiz, {quizUi::name::exams_bg, kQuizBoxes[choice - 1]}));
        ASSERT_TRUE(tapPath(quiz, {quizUi::name::exams_bg, quizUi::name::commite}));
        // A little more than the one second the judged answer stays up, so the next question is in
        // place when the helper returns.
        runSeconds(1.1);
    }
    // Walks the whole way into a new formal exam: grades, intro, rules, the mark for having read
    // them, start, then the confirm box. It suits only a player with no exam under way, since a
    // pending one opens on its question without these steps.
    CTrueExamLayer* startTrueExam() {
        CTeaTestLayer* grades = openGrades();
        if (!grades || !tapPath(grades, {gradesUi::name::formalExam})) return nullptr;
        CTrueExamLayer* exam = screen<CTrueExamLayer>();
        // The || chain stops at the first tap that fails, which keeps the taps in this order and
        // returns null instead of tapping on through a screen that isn't there.
        if (!exam || !tapPath(exam, {formalUi::name::main, formalUi::name::intro, formalUi::name::toRules}) ||
            !tapPath(exam, {formalUi::name::main, formalUi::name::rules, formalUi::name::readRules}) ||
            !tapPath(exam, {formalUi::name::main, formalUi::name::rules, formalUi::name::startExam}))
            return nullptr;
        // Tapping start only brings up the box. The exam begins, and its price is taken, once "ok"
        // is tapped.
        Node* box = exam->getChildByTag(CTrueExamLayer::kConfirmBoxTag);
        if (!box) return nullptr;
        tapOn(findWidgetByName(box, "ok"));
        return exam;
    }
    // Ticks a choice from 1 to 4 and no more; any other number would read outside the table. The
    // tick is judged when the player goes to the next question or hands in.
    bool choose(CTrueExamLayer* exam, int choice) {
        return tapPath(exam, {formalUi::name::examPanel, kFormalChoices[choice - 1]});
    }
};

TEST_F(ExamsScreens, TheBookReadsAcrossChapterEndsBothWays) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(openFromMain("iv_teaKnowledge.png"));
    CTeaKnowledgeLayer* book = screen<CTeaKnowledgeLayer>();
    ASSERT_NE(book, nullptr);
    // This one node serves the whole test: the page turns change the texts inside it, so it is
    // looked up once and read again after each tap.
    Node* bg = findWidgetByTag(book, knowledgeUi::tag::book);
    // Kept from the first opening, to compare with when the book has been turned all the way back.
    const std::string prefaceTitle = text(bg, knowledgeUi::tag::leftTitle);
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftPage), page("XU", 1));
    // The contents button on the preface changes nothing.
    ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::contents}));
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftPage), page("XU", 1));

    // The map is keyed by chapter number from 1, the same numbers getSummaryKey gives. Key 0
    // stands for the preface.
    ItemMap chapters;
    CDataRW::readTeaKnowledgeSummaryDataToMap(chapters);
    const teaKnowledgeSummary first = chapters.at(1)->getTeaKnowledgeSummary();
    const teaKnowledgeSummary second = chapters.at(2)->getTeaKnowledgeSummary();
    ItemMap firstPages, secondPages;
    CDataRW::readTeaKnowledgeContentDataToMap(first.code, firstPages);
    CDataRW::readTeaKnowledgeContentDataToMap(second.code, secondPages);
    // The book shows two pages at a time, so only an odd count leaves the right side empty at the
    // chapter's end. If the table changes, this stops the test here with the reason, not later at
    // a puzzling page text.
    ASSERT_EQ(firstPages.size() % 2, 1u) << "the first chapter should end on a lone page";
    ASSERT_EQ(secondPages.size() % 2, 0u);
    const int lastOfFirst = static_cast<int>(firstPages.size());

    ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::next}));  // preface to chapter 1
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftTitle), first.typeName + ":" + first.name);
    // Each tap moves on two pages, from left page 1 to the lone last one. With 5 pages, i takes 1
    // and 3: two taps, left pages 3 and then 5. With a single page there is no tap at all.
    for (int i = 1; i < lastOfFirst; i += 2) ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::next}));
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftPage), page(first.code, lastOfFirst));
    EXPECT_EQ(text(bg, knowledgeUi::tag::rightPage), "");
    ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::next}));  // over the end into chapter 2
    EXPECT_EQ(book->book().getSummaryKey(), 2);
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftPage), page(second.code, 1));
    EXPECT_EQ(text(bg, knowledgeUi::tag::rightPage), page(second.code, 2));
    EXPECT_EQ(text(bg, knowledgeUi::tag::rightTitle), second.typeName + ":" + second.name);
    ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::previous}));  // back onto the lone last page
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftPage), page(first.code, lastOfFirst));
    EXPECT_EQ(text(bg, knowledgeUi::tag::rightPage), "");
    // The same number of taps as on the way in, which ends on the chapter's first spread; the tap
    // after the loop is the one that leaves the chapter.
    for (int i = 1; i < lastOfFirst; i += 2) ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::previous}));
    ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::previous}));  // off the first spread: the preface
    EXPECT_EQ(book->book().getSummaryKey(), 0);
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftTitle), prefaceTitle);
    EXPECT_EQ(text(bg, knowledgeUi::tag::leftPage), page("XU", 1));

    // A chapter from the second tab's list.
    ASSERT_TRUE(tapPath(book, {knowledgeUi::name::chapterLists, knowledgeUi::name::tab200}));
    // A tab's list carries the tab's own tag plus one, which tells that the second tab's list is
    // now the current one.
    EXPECT_EQ(book->getCurrentList()->getTag(), knowledgeUi::tag::tab200 + 1);
    ASSERT_TRUE(tapOn(book->getCurrentList()->getItem(0)));
    EXPECT_EQ(chapters.at(book->book().getSummaryKey())->getTeaKnowledgeSummary().typeKey, 2);
    ASSERT_TRUE(tapPath(bg, {knowledgeUi::name::close}));
    EXPECT_EQ(screen<CTeaKnowledgeLayer>(), nullptr);
}

TEST_F(ExamsScreens, GradesShowClosedOpenAndPassedWithScorePicturesAndCrowns) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    // The arguments are level, gold and diamonds. Level 15 opens silver but stays below what the
    // gold grade asks.
    setPlayer(15, 100, 0);
    // Best scores for bronze and silver, in that order. The full hundred and the 70 bring out two
    // different pass pictures.
    setScores(100, 70);
    CTeaTestLayer* grades = openGrades();
    ASSERT_NE(grades, nullptr);
    // A missing picture gives an empty name, so the comparison fails with a readable message and
    // no null pointer is followed.
    auto status = [&](int tag) {
        auto* picture =
            dynamic_cast<ui::ImageView*>(named(findWidgetByTag(grades->getIv_bg(), tag), CTeaTestLayer::kStatusName));
        return picture ? picture->getImageName() : "";
    };
    auto go = [&](int tag) { return named(findWidgetByTag(grades->getIv_bg(), tag), CTeaTestLayer::kGoName); };
    auto crown = [&](int tag) { return named(findWidgetByTag(grades->getIv_bg(), tag), CTeaTestLayer::kCrownName); };
    EXPECT_EQ(status(gradesUi::tag::gradeTong), "iv_perfectPass.png");
    EXPECT_EQ(status(gradesUi::tag::gradeYin), "iv_score70.png");
    EXPECT_EQ(status(gradesUi::tag::gradeJin), "iv_notPass.png");  // gold needs level 22
    EXPECT_NE(crown(gradesUi::tag::gradeTong), nullptr);
    EXPECT_NE(crown(gradesUi::tag::gradeYin), nullptr);
    EXPECT_EQ(crown(gradesUi::tag::gradeJin), nullptr);
    EXPECT_NE(dynamic_cast<ui::Button*>(go(gradesUi::tag::gradeYin)), nullptr);  // a retake
    // The cast gives null both when the mark is absent and when it is there but can't be pressed;
    // either way a closed grade offers no way in.
    EXPECT_EQ(dynamic_cast<ui::Button*>(go(gradesUi::tag::gradeJin)), nullptr);

    // A tap on the grade itself opens its details. The quiz starts from the go button inside it,
    // so the two must not be mixed up.
    ASSERT_TRUE(tapOn(findWidgetByTag(grades->getIv_bg(), gradesUi::tag::gradeYin)));
    EXPECT_TRUE(shown(grades->getIv_detialBg()));
    EXPECT_EQ(text(grades->getIv_detialBg(), gradesUi::tag::detailBest), "70");
    ASSERT_TRUE(tapPath(grades->getIv_detialBg(), {gradesUi::name::back}));
    EXPECT_TRUE(shown(grades->getIv_bg()));
}

TEST_F(ExamsScreens, TenRightAnswersPassBronzeWithAHundredAndReopenTheGrades) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(5, 100, 0);
    CTeaTestLayer* grades = openGrades();
    ASSERT_NE(grades, nullptr);
    ASSERT_TRUE(tapOn(named(findWidgetByTag(grades->getIv_bg(), gradesUi::tag::gradeTong), CTeaTestLayer::kGoName)));
    CExamsLayer* quiz = screen<CExamsLayer>();
    ASSERT_NE(quiz, nullptr);
    // The quiz takes the place of the grades, so the pointer from before must not be used from
    // here on.
    EXPECT_EQ(screen<CTeaTestLayer>(), nullptr);
    EXPECT_EQ(textNamed(quiz, quizUi::name::timer), "30");
    EXPECT_EQ(textNamed(quiz, quizUi::name::now_score), "0");
    // Ten points for each right answer: 10 x 10 = 100.
    for (int i = 0; i < 10; ++i) answerQuiz(quiz, true);
    EXPECT_EQ(textNamed(quiz, quizUi::name::now_score), "100");
    // The score is already stored when the last answer has been judged, before the quiz closes.
    EXPECT_EQ(player().TongScore, 100);
    // Nothing is tapped here: the finished quiz closes by itself within about three seconds and
    // brings the grades back.
    runSeconds(3.2);
    EXPECT_EQ(screen<CExamsLayer>(), nullptr);
    ASSERT_NE(screen<CTeaTestLayer>(), nullptr);
}

TEST_F(ExamsScreens, TheQuizClockJudgesTheTickedBoxAndQuittingStoresNothing) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(5, 100, 0);
    CTeaTestLayer* grades = openGrades();
    ASSERT_NE(grades, nullptr);
    ASSERT_TRUE(tapOn(named(findWidgetByTag(grades->getIv_bg(), gradesUi::tag::gradeTong), CTeaTestLayer::kGoName)));
    CExamsLayer* quiz = screen<CExamsLayer>();
    ASSERT_NE(quiz, nullptr);
    const int answer = CGradedQuiz::choiceOf(quiz->quiz().question().answer);
    // The box is ticked but never committed, so only the clock running out can judge it.
    ASSERT_TRUE(tapPath(quiz, {quizUi::name::exams_bg, kQuizBoxes[answer - 1]}));
    auto* box = dynamic_cast<ui::CheckBox*>(named(quiz, kQuizBoxes[answer - 1]));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    // The extra half second keeps the reading away from the moment the number changes: after 10.5
    // seconds, 30 - 10 = 20 is shown.
    runSeconds(10.5);
    EXPECT_EQ(textNamed(quiz, quizUi::name::timer), "20");
    // The total is now 31.5 seconds: 0 appears at 30 and the answer is judged at 31. One more
    // second makes 32.5, past the judged second, so the second question, index 1, is up.
    runSeconds(21);  // 0 shown, then the next second judges
    runSeconds(1);   // the judged second
    EXPECT_EQ(quiz->quiz().index(), 1);
    EXPECT_EQ(textNamed(quiz, quizUi::name::now_score), "10");

    ASSERT_TRUE(tapPath(quiz, {quizUi::name::exams_bg, quizUi::name::close}));
    ASSERT_TRUE(tapPath(quiz, {quizUi::name::iv_isReturnBg, quizUi::name::returnPanel, quizUi::name::btn_OK}));
    EXPECT_EQ(screen<CExamsLayer>(), nullptr);
    // The 10 points already earned are dropped, because only a finished quiz stores its score.
    EXPECT_EQ(player().TongScore, 0);
}

TEST_F(ExamsScreens, AQuizWithAMissingQuestionDoesNotStart) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(5, 100, 0);
    std::string table = readFile("exams.json");
    // The lookahead wants a character that is no digit after the 4, so 40 or 41 doesn't match, and
    // it leaves that character out of the match, so the replacement keeps it.
    const std::regex four("\"num\"\\s*:\\s*4(?=\\D)");
    ASSERT_TRUE(std::regex_search(table, four));
    // Renumbering takes question 4 away while the table stays readable. It has to be written
    // before the go button is tapped, which is when the quiz looks for its questions.
    writeFile("exams.json", std::regex_replace(table, four, "\"num\": 400"));
    CTeaTestLayer* grades = openGrades();
    ASSERT_NE(grades, nullptr);
    ASSERT_TRUE(tapOn(named(findWidgetByTag(grades->getIv_bg(), gradesUi::tag::gradeTong), CTeaTestLayer::kGoName)));
    EXPECT_EQ(screen<CExamsLayer>(), nullptr);
    EXPECT_NE(screen<CTeaTestLayer>(), nullptr);
    EXPECT_TRUE(log().contains("lacks question"));
}

TEST_F(ExamsScreens, TheFormalExamStartsClosesItsBoxAndResumesTheSameQuestion) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    // Exactly the price of the exam in diamonds, so the balance must come out at 0 after the
    // start.
    setPlayer(10, 100, 199);
    CTrueExamLayer* exam = startTrueExam();
    ASSERT_NE(exam, nullptr);
    // The box and its barrier are separate children of the layer, so each is checked to be gone.
    EXPECT_EQ(exam->getChildByTag(CTrueExamLayer::kConfirmBoxTag), nullptr);
    EXPECT_EQ(exam->getChildByTag(CTrueExamLayer::kConfirmBarrierTag), nullptr);
    EXPECT_EQ(player().userdiamond, 0);
    ASSERT_TRUE(choose(exam, trueAnswer(1)));
    ASSERT_TRUE(tapPath(exam, {formalUi::name::examPanel, formalUi::name::nextQuestion}));
    // Going on with nothing ticked marks question 2 as passed over, unlike question 1, whose tick
    // was judged on the way.
    ASSERT_TRUE(tapPath(exam, {formalUi::name::examPanel, formalUi::name::nextQuestion}));  // 2 passed over
    EXPECT_EQ(exam->gridButton(1)->getNormalImage(), "btn_trueExamRig.png");
    EXPECT_EQ(exam->gridButton(2)->getNormalImage(), "btn_trueExamPass.png");
    EXPECT_EQ(exam->gridButton(3)->getNormalImage(), "btn_trueExamCur.png");

    // Out through the close button: the grades come back, the clock runs on.
    ASSERT_TRUE(tapPath(exam, {formalUi::name::close}));
    ASSERT_EQ(screen<CTrueExamLayer>(), nullptr);
    clockAdvance(600);
    CTeaTestLayer* grades = screen<CTeaTestLayer>();
    ASSERT_NE(grades, nullptr);
    // A single tap is enough this time: the pending exam skips the intro, the rules and the
    // confirm box.
    ASSERT_TRUE(tapPath(grades, {gradesUi::name::formalExam}));
    exam = screen<CTrueExamLayer>();
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->exam().getCurExamKey(), 3);
    EXPECT_EQ(text(exam, formalUi::tag::examPanel_rightCount), "1");
    // The 600 seconds spent outside count as well: 90 minutes less 10 leaves 80:00.
    EXPECT_EQ(text(exam, formalUi::tag::clock), "80:00");
    EXPECT_EQ(exam->gridButton(2)->getNormalImage(), "btn_trueExamPass.png");
}

TEST_F(ExamsScreens, AFormalExamWhoseTimeRanOutIsMarkedWhenItsScreenOpens) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(10, 100, 500);
    CTrueExamLayer* exam = startTrueExam();
    ASSERT_NE(exam, nullptr);
    ASSERT_TRUE(choose(exam, trueAnswer(1)));
    ASSERT_TRUE(tapPath(exam, {formalUi::name::examPanel, formalUi::name::nextQuestion}));
    ASSERT_TRUE(tapPath(exam, {formalUi::name::close}));
    // Five seconds beyond the limit, so the time has surely run out before the screen is opened
    // again.
    clockAdvance(CTrueExam::kSeconds + 5);
    // As after a restart of the game: the answers stay until the exam is marked.
    CDataRW::create();
    EXPECT_EQ(storedState(1), CTrueExam::STATE_RIGHT);
    ASSERT_TRUE(tapPath(screen<CTeaTestLayer>(), {gradesUi::name::formalExam}));
    // Opening the screen is what marks the overdue exam; until then it stayed pending with its
    // answers stored.
    EXPECT_FALSE(CTrueExam::isPending());
    runSeconds(3.2);
    EXPECT_EQ(screen<CTrueExamLayer>(), nullptr);
}

TEST_F(ExamsScreens, HandingInJudgesTheTickedAnswer) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(10, 100, 500);
    CTrueExamLayer* exam = startTrueExam();
    ASSERT_NE(exam, nullptr);
    ASSERT_TRUE(choose(exam, trueAnswer(1)));
    // Hand in is tapped straight after the tick, without going to the next question, so the
    // judging has to come from handing in. This first tap opens a panel, and the exam ends with
    // the second.
    ASSERT_TRUE(tapPath(exam, {formalUi::name::examPanel, formalUi::name::handIn}));
    ASSERT_TRUE(tapPath(exam, {formalUi::name::main, formalUi::name::handIn, formalUi::name::handInNow}));
    EXPECT_EQ(exam->exam().getRightCount(), 1);
    EXPECT_EQ(storedState(1), CTrueExam::STATE_RIGHT);
    EXPECT_FALSE(CTrueExam::isPending());
}

TEST_F(ExamsScreens, ADailyExamPaysItsAwardsAndRanksThePlayer) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(10, 100, 100);
    auto* layer = CDayExamLayer::create();
    ASSERT_NE(layer, nullptr);
    ui()->addChild(layer, 25);
    layer->setPosition(Vec2(640, 360));
    // One frame lets the new layer settle in the scene before it is asked about or tapped.
    runFrames(1);
    ASSERT_TRUE(layer->isFreeToday());
    ASSERT_TRUE(tapPath(layer, {dailyUi::name::startPanel, dailyUi::name::start}));
    // The start panel gives way to the exam panel over kSwapSeconds; the extra tenth makes sure
    // the change is over before the first choice is tapped.
    runSeconds(CDayExamLayer::kSwapSeconds + 0.1);
    ASSERT_EQ(layer->exam().questionCount(), 20);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // The question is fetched anew in each round, since the layer moves to another one after
        // every submit.
        ASSERT_TRUE(tapPath(layer, {dailyUi::name::examPanel, kDailyChoices[layer->exam().question()->answer - 1]}));
        ASSERT_TRUE(tapPath(layer, {dailyUi::name::examPanel, dailyUi::name::submit}));
        runSeconds(1.1);
    }
    EXPECT_TRUE(shown(findWidgetByTag(layer, dailyUi::tag::resultPanel)));
    EXPECT_EQ(text(layer, dailyUi::tag::scoreEarned), "20");
    // The player began with 100 gold and 100 diamonds. The first attempt leaves 2100 and 80, and
    // the second attempt's sum below starts from that 80.
    EXPECT_EQ(player().usergold, 100 + 2000);
    EXPECT_EQ(player().userdiamond, 100 - 20);
    // 20 points ranks below the default list's 30.
    EXPECT_EQ(text(layer, dailyUi::tag::rank), "11");
    auto* list = dynamic_cast<ui::ListView*>(findWidgetByTag(layer, dailyUi::tag::ranking));
    ASSERT_NE(list, nullptr);
    // The list holds ten rows, so a player ranked 11th gets a rank but no row of their own.
    EXPECT_EQ(list->getItemCount(), 10u);

    // Same day again: only the paid attempt, and its box goes with its barrier.
    layer->removeFromParent();
    layer = CDayExamLayer::create();
    ui()->addChild(layer, 25);
    layer->setPosition(Vec2(640, 360));
    runFrames(1);
    // The used attempt is remembered outside the layer: a newly made one knows of it too.
    EXPECT_FALSE(layer->isFreeToday());
    // The same button now asks for confirmation first, where the free attempt went straight to the
    // questions.
    ASSERT_TRUE(tapPath(layer, {dailyUi::name::startPanel, dailyUi::name::start}));
    Node* box = layer->getChildByTag(CDayExamLayer::kConfirmBoxTag);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(tapOn(findWidgetByName(box, "ok")));
    EXPECT_EQ(layer->getChildByTag(CDayExamLayer::kConfirmBarrierTag), nullptr);
    // The 15 diamonds are taken on "ok": 80 - 15 = 65.
    EXPECT_EQ(player().userdiamond, 80 - 15);
}
