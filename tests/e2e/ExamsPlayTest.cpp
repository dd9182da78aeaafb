// The knowledge book, a graded quiz and the formal exam played through the real
// program, over a returning player's saves, and kept across its restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Data/CDataRW.h"
#include "Model/CDayExam.h"
#include "Model/CGradedQuiz.h"
#include "Model/CTrueExam.h"
#include "UtilTools/UtilTools.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "support/HeadlessFixture.h"
#include "support/RunProgram.h"

namespace {
// The main scene's knowledge and tea-test buttons, and the confirm box's OK
// (the only button of that name on screen then).
constexpr const char* kTapBook = "tap 1224 664\nwait 0.3\n";
constexpr const char* kTapGrades = "tap 1224 552\nwait 0.3\n";
constexpr const char* kTapConfirmOk = "tap-node ok\nwait 0.3\n";
}  // namespace

class ExamsPlayTest : public HeadlessFixture {
protected:
    // The saves describe a returning player, as the program finds them on a later run. The first
    // run's intro pages and starting package therefore stay out of the way, and the gold and
    // diamonds a test compares with are the ones written here.
    void SetUp() override {
        HeadlessFixture::SetUp();
        std::filesystem::create_directories(saves());
        writeFile("saves/preferences.txt", "verdalune-preferences 1\ni\txifp\t1\nb\tisFirst_newPlayerPackage\t1\n");
        // TongScore starts at 0, so a 100 read after the bronze quiz must come from that quiz. The
        // 300 diamonds are the base the formal exam test subtracts the price from.
        writeFile("saves/userdata.json",
                  "{\"chinese\":[{\"userid\":1,\"userlevel\":10,\"userex\":0,\"usergold\":1000,\"TongScore\":0,"
                  "\"YinScore\":0,\"JinScore\":0,\"BaiJinScore\":0,\"userdiamond\":300,\"VIPExp\":0}]}\n");
    }
    std::string saves() const { return writableDir() + "/saves"; }
    // Wraps the taps in a start-up wait and a closing quit, then runs the program over saves().
    // That folder is not reset between calls, so a second play() in a test is a restart over what
    // the first one stored. script.txt and out.txt are reused; a run's output is read from its
    // ProgramRun.
    ProgramRun play(const std::string& body) {
        const std::string script = writableDir() + "/script.txt";
        writeFile("script.txt", "wait 8\n" + body + "quit\n");
        return runProgram({"--headless", "--offscreen", "--data-dir", saves(), "--script", script, "--seed", "7"},
                          writableDir() + "/out.txt");
    }
    // Points this process's data store at the folder the program plays in. The reset makes the
    // next preference read start from the file there instead of from values loaded earlier.
    void openSaves() {
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(saves()));
        engine::Preferences::reset();
    }
};

TEST_F(ExamsPlayTest, TheBookPagesOverAChapterEndAndBack) {
    std::string body = kTapBook;
    // Chapter 1 has three pages: its spreads are 1-2 and 3, then chapter 2.
    for (int i = 0; i < 3; ++i) body += "tap-node book/next\n";
    // The third "next" has to land on chapter 2, page 1, and "previous" has to step back over the
    // chapter border to page 3 of chapter 1, not to its first page.
    body += "tap-node book/previous\nexpect-node book/leftPage visible\ntap-node book/close\nwait 0.3\n";
    const ProgramRun run = play(body);
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t into = run.output.find("m_summaryKey = 2,m_contentPageKey = 1");
    ASSERT_NE(into, std::string::npos) << run.output;
    // Searching from `into` leaves out what the forward paging printed: chapter 1, page 3 has to
    // come after chapter 2 was reached.
    EXPECT_NE(run.output.find("m_summaryKey = 1,m_contentPageKey = 3", into), std::string::npos);
}

TEST_F(ExamsPlayTest, ABronzeQuizAnsweredRightKeepsItsBestAfterARestart) {
    // The answers, as the player would look them up.
    openSaves();
    CDataRW::create();
    // This quiz lives in the test process and is walked in step with the one on screen, so the two
    // must ask the same questions in the same order. The whole script is written before the
    // program starts.
    CGradedQuiz quiz(TEA_ART_TONG);
    ASSERT_TRUE(quiz.load());
    std::string body = kTapGrades;
    body += "tap-node grades/gradeTong/gradeGo\nwait 0.3\n";
    do {
        // The stored answer is turned into the number that ends the name of the choice's node:
        // choice 2 taps ck2.
        const int choice = CGradedQuiz::choiceOf(quiz.question().answer);
        body += "tap-node examsUI/exams_bg/ck" + std::to_string(choice) + "\n";
        body += "tap-node examsUI/exams_bg/commite\nwait 1.1\n";
    } while (quiz.advance());
    body += "wait 3.5\nexpect-node grades/gradeTong/gradeCrown visible\n";
    const ProgramRun first = play(body);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(CDataRW::readUserMessage(1).TongScore, 100);

    // The second run only opens the grades window and answers nothing, so a visible crown has to
    // come from the saved score.
    const ProgramRun second = play(std::string(kTapGrades) + "expect-node grades/gradeTong/gradeCrown visible\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(CDataRW::readUserMessage(1).TongScore, 100);
}

TEST_F(ExamsPlayTest, AFormalExamResumesOnTheSameQuestionAfterARestart) {
    openSaves();
    ItemMap questions;
    CDataRW::readTrueExamDataToMap(questions);
    // Questions are keyed from 1, and the stored answer is itself the number in the choice node's
    // name. The lookup uses at(), so a missing question throws instead of tapping a wrong node.
    auto choice = [&](int key) { return std::to_string(questions.at(key)->getTrueExamData().answer); };
    std::string body = kTapGrades;
    body += "tap-node grades/formalExam\nwait 0.3\ntap-node trueExamUI/main/intro/toRules\n";
    body += "tap-node trueExamUI/main/rules/readRules\ntap-node trueExamUI/main/rules/startExam\nwait 0.3\n";
    body += kTapConfirmOk;
    // 1 and 2 right, 3 passed over: question 4 is shown.
    body += "tap-node trueExamUI/examPanel/choice" + choice(1) + "\n";
    body += "tap-node trueExamUI/examPanel/nextQuestion\n";
    body += "tap-node trueExamUI/examPanel/choice" + choice(2) + "\n";
    // The first tap leaves question 2 after its answer, the second leaves question 3 without one.
    // That is why the restart must report question 4 with 2 right, not 3.
    body += "tap-node trueExamUI/examPanel/nextQuestion\ntap-node trueExamUI/examPanel/nextQuestion\n";
    const ProgramRun first = play(body);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("question 1, 0 right"), std::string::npos) << first.output;
    EXPECT_EQ(CDataRW::readUserMessage(1).userdiamond, 300 - CTrueExam::kPrice);

    // No rules, start or confirm taps this time: opening the formal exam must lead straight back
    // to the stored one. The diamonds are checked again below to show that resuming is not charged
    // a second time.
    const ProgramRun second = play(std::string(kTapGrades) + "tap-node grades/formalExam\nwait 0.3\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("question 4, 2 right"), std::string::npos) << second.output;
    EXPECT_EQ(CDataRW::readUserMessage(1).userdiamond, 300 - CTrueExam::kPrice);
}

TEST_F(ExamsPlayTest, ADailyExamPaysPerRightAnswerAndRanksTheRunningTotal) {
    // A running total of 25 from earlier days, and a ranking it enters at 3
    // whatever today's score (at most 20) is.
    openSaves();
    CDataRW::create();
    // This has to follow openSaves(), so that the total is stored in the folder the program is
    // about to read.
    UtilTools::setIntegerForKey(CDayExam::kTotalKey, 25);
    writeFile("saves/bagDayExamRanking.json",
              "[{\"key\":1,\"name\":\"甲\",\"totalScore\":100},{\"key\":2,\"name\":\"乙\",\"totalScore\":50},"
              "{\"key\":3,\"name\":\"丙\",\"totalScore\":20},{\"key\":4,\"name\":\"丁\",\"totalScore\":10}]\n");
    const usermessage before = CDataRW::readUserMessage(1);
    std::string body = "tap 172 62\nwait 0.5\ntap-node dayExamUI/startPanel/start\nwait 1\n";
    // Choice 1 is tapped for every question whatever the right answer is, so the score is not
    // known beforehand. It is worked out below from how far the running total grew.
    for (int i = 0; i < CDayExam::kQuestionCount; ++i)
        body += "tap-node dayExamUI/examPanel/choice1\ntap-node dayExamUI/examPanel/submit\nwait 1.1\n";
    body += "expect-node dayExamUI/resultPanel visible\n";
    const ProgramRun run = play(body);
    ASSERT_EQ(run.status, 0) << run.output;

    // This process still holds preferences from when it stored 25. Without the reset the total
    // could read as 25 again and the score as 0.
    engine::Preferences::reset();
    const int score = UtilTools::getIntegerForKey(CDayExam::kTotalKey) - 25;
    ASSERT_GE(score, 0);
    ASSERT_LE(score, CDayExam::kQuestionCount);
    const usermessage after = CDataRW::readUserMessage(1);
    // For example, a stored total of 31 means a score of 6: 600 more gold and 60 more experience.
    // The experience check compares plain sums, so it relies on the day's gain not completing a
    // level.
    EXPECT_EQ(after.usergold, before.usergold + 100 * score);
    EXPECT_EQ(after.userex, before.userex + 10 * score);
    EXPECT_EQ(after.userdiamond, before.userdiamond - CDayExam::kQuestionCount);  // one a question at x1
    ItemMap ranking;
    CDataRW::readBagDayExamRankingToMap(ranking);
    // The ranking keeps its four rows: the player takes place 3, 丙 moves down to 4 and 丁, with 10,
    // drops out.
    ASSERT_EQ(ranking.size(), 4u);
    EXPECT_EQ(ranking.at(3)->getBagDayExamRanking().name, CDayExam::kPlayerName);
    EXPECT_EQ(ranking.at(3)->getBagDayExamRanking().totalScore, 25 + score);
    EXPECT_EQ(ranking.at(4)->getBagDayExamRanking().name, "丙");
}
