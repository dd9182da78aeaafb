// The exam rules with the real catalogues and save files: a quiz's best score,
// the formal exam's payment, passes, resume, hand-in and expiry, and the daily
// exam's attempts, multiplier, awards and ranking.
#include "Model/CDayExam.h"
#include "Model/CGradedQuiz.h"
#include "Model/CTrueExam.h"
#include "UtilTools/UtilTools.h"
#include "engine/Clock.h"
#include "exams_fixture.h"

using namespace engine;

namespace {

// Answers a loaded quiz: the first `right` questions right, the rest wrong.
int sit(CGradedQuiz& quiz, int right) {
    int given = 0;
    // A loaded quiz already shows its first question, so it is judged before advance() is asked
    // for another; advance() returns false after the last.
    do {
        const int answer = CGradedQuiz::choiceOf(quiz.question().answer);
        // answer % 4 + 1 is a different choice that stays within 1..4: 1 becomes 2 and 4 becomes
        // 1.
        quiz.judge(given < right ? answer : answer % 4 + 1);
        ++given;
    } while (quiz.advance());
    return quiz.score();
}

// Reduces a ranking to pairs of name and total in the map's order, so a whole table can be
// compared at once.
std::vector<std::pair<std::string, int>> rows(const ItemMap& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, item] : m)
        out.emplace_back(item->getBagDayExamRanking().name, item->getBagDayExamRanking().totalScore);
    return out;
}

}  // namespace

// Adds the atlases and the data layer to the screen fixture, so the model classes can be used
// without opening a screen.
class ExamsModel : public ExamsFixture {
protected:
    void SetUp() override {
        ExamsFixture::SetUp();
        loadAtlases();
        CDataRW::create();
    }
};

TEST_F(ExamsModel, QuizScoresAreStoredOnlyAsANewPassingBest) {
    // The sittings share one player, so their order matters: 60 is stored, 100 replaces it, and
    // the later 70 and 30 leave it alone.
    const struct { int right, stored; } sittings[] = {{6, 60}, {10, 100}, {7, 100}, {3, 100}};
    for (const auto& s : sittings) {
        SCOPED_TRACE(s.right);
        CGradedQuiz quiz(TEA_ART_TONG);
        ASSERT_TRUE(quiz.load());
        EXPECT_EQ(sit(quiz, s.right), 10 * s.right);
        quiz.finish();
        EXPECT_EQ(player().TongScore, s.stored);
    }
    // The Tong sittings must not touch the score of another grade.
    EXPECT_EQ(player().YinScore, 0);
}

TEST_F(ExamsModel, QuizClockJudgesAfterThirtySecondsShown) {
    CGradedQuiz quiz(TEA_ART_JIN);
    ASSERT_TRUE(quiz.load());
    EXPECT_EQ(quiz.question().num, 21);
    EXPECT_EQ(quiz.timeLeft(), 30);
    // Thirty ticks take the clock from 30 to 0 without a judgement; only the 31st returns true, so
    // 0 is shown before time is up.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(quiz.tick());
    EXPECT_EQ(quiz.timeLeft(), 0);
    EXPECT_TRUE(quiz.tick());
}

TEST_F(ExamsModel, FormalExamCostsExactly199Diamonds) {
    for (int diamonds : {198, 199}) {
        SCOPED_TRACE(diamonds);
        // Clears the start time, so that the diamonds alone decide whether an exam is running
        // afterwards.
        prefs()->setDoubleForKey(CTrueExam::kStartKey, 0);
        setPlayer(10, 100, diamonds);
        const bool started = CTrueExam::start(clockNow());
        EXPECT_EQ(started, diamonds >= 199);
        // The price is taken whole or not at all: 199 leaves 0, while 198 stays 198.
        EXPECT_EQ(player().userdiamond, started ? 0 : diamonds);
        EXPECT_EQ(CTrueExam::isRunning(clockNow()), started);
    }
}

TEST_F(ExamsModel, ANewExamStoresEveryQuestionFreshWithThePayment) {
    // The answers of an earlier exam that was handed in.
    setPlayer(10, 100, 1000);
    ASSERT_TRUE(CTrueExam::start(clockNow()));
    CTrueExam first;
    ASSERT_TRUE(first.load());
    ASSERT_TRUE(first.showCurrent());
    first.next(trueAnswer(1));
    // A wrong answer to question 2, so the first exam leaves both kinds of result behind for the
    // next start to wipe.
    first.next(trueAnswer(2) % 4 + 1);
    first.handIn(0);
    EXPECT_EQ(storedState(1), CTrueExam::STATE_RIGHT);

    ASSERT_TRUE(CTrueExam::start(clockNow()));
    // The states are read from storage before a second exam object exists, so start() itself must
    // have reset them all.
    for (int key = 1; key <= CTrueExam::kQuestionCount; ++key)
        ASSERT_EQ(storedState(key), CTrueExam::STATE_UNSEEN) << key;
    CTrueExam second;
    ASSERT_TRUE(second.load());
    EXPECT_EQ(second.getRightCount(), 0);
    EXPECT_EQ(second.openCount(), 100);
}

TEST_F(ExamsModel, ResumeRestoresTheQuestionTheRightCountAndTheGrid) {
    setPlayer(10, 100, 500);
    ASSERT_TRUE(CTrueExam::start(clockNow()));
    {
        // The inner scope destroys this exam before the next one loads, so everything checked
        // below has to come from storage.
        CTrueExam exam;
        ASSERT_TRUE(exam.load());
        ASSERT_TRUE(exam.showCurrent());
        exam.next(trueAnswer(1));          // right
        exam.next(0);                      // 2 passed over
        exam.next(trueAnswer(3) % 4 + 1);  // wrong
        exam.next(trueAnswer(4));          // right; 5 is shown
    }
    clockAdvance(1000);
    CTrueExam resumed;
    ASSERT_TRUE(resumed.load());
    EXPECT_EQ(resumed.getCurExamKey(), 5);
    // Questions 1 and 4 were right. The count is rebuilt from the stored states, as the object
    // that counted them is gone.
    EXPECT_EQ(resumed.getRightCount(), 2);
    EXPECT_EQ(resumed.state(2), CTrueExam::STATE_PASSED);
    EXPECT_EQ(resumed.state(3), CTrueExam::STATE_WRONG);
    // Three of the 100 are answered: 1, 3 and 4. The passed question 2 and the shown question 5
    // still count as open.
    EXPECT_EQ(resumed.openCount(), 97);  // answered ones are not open
    // Time runs on while no exam object exists: 1000 of the 5400 seconds are used up.
    EXPECT_EQ(resumed.leftTime(clockNow()), 5400 - 1000);
}

TEST_F(ExamsModel, PassesComeBackToPassedQuestionsAndWrapToTheLowestOpen) {
    setPlayer(10, 100, 500);
    ASSERT_TRUE(CTrueExam::start(clockNow()));
    CTrueExam exam;
    ASSERT_TRUE(exam.load());
    ASSERT_TRUE(exam.showCurrent());
    // Answer all but 7 and 50, which are passed over.
    for (int key = 1; key <= 100; ++key) {
        ASSERT_EQ(exam.getCurExamKey(), key);
        // An answer of 0 passes the question over and leaves it open, so only 7 and 50 remain
        // after this loop.
        exam.next(key == 7 || key == 50 ? 0 : trueAnswer(key));
    }
    EXPECT_EQ(exam.getCurExamKey(), 7);
    EXPECT_EQ(exam.openCount(), 2);
    // Passing 7 again moves on to the next open question, 50. Once 50 is answered nothing open
    // lies above it, so the exam wraps to 7.
    exam.next(0);
    EXPECT_EQ(exam.getCurExamKey(), 50);
    exam.next(trueAnswer(50));
    EXPECT_EQ(exam.getCurExamKey(), 7);
    // next() returns false when no open question is left.
    EXPECT_FALSE(exam.next(trueAnswer(7)));
    EXPECT_EQ(exam.getRightCount(), 100);

    // A resumed exam whose current question is the last open one wraps too.
    CTrueExam resumed;
    // This load() takes its maps from the caller, so a position can be built by hand: the stored
    // states, all answered right by now, with 100 made current and 3 passed.
    ItemMap questions, states;
    CDataRW::readTrueExamDataToMap(questions);
    CDataRW::readBagTrueExamDataToMap(states);
    bagTrueExamData s;
    s.key = 100;
    s.trueExamState = CTrueExam::STATE_CURRENT;
    states[100]->setBagTrueExamData(s);
    s.key = 3;
    s.trueExamState = CTrueExam::STATE_PASSED;
    states[3]->setBagTrueExamData(s);
    ASSERT_TRUE(resumed.load(questions, states));
    EXPECT_EQ(resumed.getCurExamKey(), 100);
    resumed.next(trueAnswer(100));
    EXPECT_EQ(resumed.getCurExamKey(), 3);
}

TEST_F(ExamsModel, HandInJudgesTheTickedAnswerAndNinetyOpensTheForm) {
    for (int right : {89, 90}) {
        SCOPED_TRACE(right);
        setPlayer(10, 100, 500);
        ASSERT_TRUE(CTrueExam::start(clockNow()));
        CTrueExam exam;
        ASSERT_TRUE(exam.load());
        ASSERT_TRUE(exam.showCurrent());
        // Moves on from right - 1 questions, so handIn() has to judge the last one itself: 89 + 1
        // reaches the 90 needed for the certificate, 88 + 1 does not.
        for (int key = 1; key < right; ++key) exam.next(trueAnswer(key));
        // The last right answer is ticked but not yet moved on from.
        const CTrueExam::Outcome out = exam.handIn(trueAnswer(right));
        EXPECT_EQ(out.right, right);
        EXPECT_EQ(out.certificate, right >= 90);
        EXPECT_FALSE(CTrueExam::isPending());
    }
}

TEST_F(ExamsModel, DailyExamIsFreeOncePerCalendarDay) {
    EXPECT_TRUE(CDayExam::isFreeToday());
    // isFreeToday() only asks, while useFreeAttempt() uses the attempt up and fails when it is
    // tried again on the same day.
    EXPECT_TRUE(CDayExam::useFreeAttempt());
    EXPECT_FALSE(CDayExam::isFreeToday());
    EXPECT_FALSE(CDayExam::useFreeAttempt());
    setPlayer(10, 100, 14);
    // An attempt costs 15 diamonds: 14 are refused and left untouched, 15 are taken down to 0.
    EXPECT_FALSE(CDayExam::payAttempt());
    EXPECT_EQ(player().userdiamond, 14);
    setPlayer(10, 100, 15);
    EXPECT_TRUE(CDayExam::payAttempt());
    EXPECT_EQ(player().userdiamond, 0);
    clockAdvance(24 * 3600);
    EXPECT_TRUE(CDayExam::isFreeToday());
    const std::tm local = Clock::localTime();
    // tm_year counts from 1900, so the key begins with a zero and three digits: 2024 gives 0124.
    EXPECT_EQ(CDayExam::dayKey(local).substr(0, 4), "0" + std::to_string(local.tm_year));
}

TEST_F(ExamsModel, TripledRightAnswerPaysThreeFoldForThreeDiamonds) {
    setPlayer(10, 1000, 10);
    CDayExam exam;
    exam.draw();
    ASSERT_EQ(exam.questionCount(), 20);
    // The multiplier starts at 1, so two raises bring it to 3.
    EXPECT_TRUE(exam.raise());
    EXPECT_TRUE(exam.raise());
    EXPECT_FALSE(exam.raise());  // 3 is the top
    EXPECT_TRUE(exam.judge(exam.question()->answer));
    // One right answer at 3 counts as three points, each worth 10 experience and 100 gold, and
    // costs 3 diamonds: 10 - 3 = 7.
    EXPECT_EQ(exam.getScore(), 3);
    EXPECT_EQ(exam.getExpAward(), 30);
    EXPECT_EQ(exam.getGoldAward(), 300);
    EXPECT_EQ(player().userdiamond, 7);
    // A raise holds for one question only.
    EXPECT_EQ(exam.getMultiple(), 1);
    ASSERT_TRUE(exam.advance());
    // 0 matches no answer, so this is judged wrong, and it still costs the one diamond of the
    // plain multiplier.
    EXPECT_FALSE(exam.judge(0));
    EXPECT_EQ(player().userdiamond, 6);

    // Read after both questions were judged, so the 300 gold seen below is paid by finish() and
    // not answer by answer.
    const int goldBefore = player().usergold;
    const CDayExam::Ranked r = exam.finish();
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(player().usergold, goldBefore + 300);
    EXPECT_EQ(UtilTools::getIntegerForKey(CDayExam::kTotalKey), 3);
    EXPECT_EQ(r.total, 3);
}

TEST_F(ExamsModel, ARaiseIsOfferedOnlyWhenAffordableAndShortDiamondsJudgeAtOne) {
    setPlayer(10, 1000, 1);
    CDayExam exam;
    exam.draw();
    // Raising to 2 would need two diamonds and the player has one.
    EXPECT_FALSE(exam.raise());
    ASSERT_TRUE(exam.judge(exam.question()->answer));
    EXPECT_EQ(player().userdiamond, 0);
    ASSERT_TRUE(exam.advance());
    // No diamonds left: judged at 1 without a charge, never stuck.
    EXPECT_TRUE(exam.judge(exam.question()->answer));
    EXPECT_EQ(exam.getScore(), 2);
    EXPECT_EQ(player().userdiamond, 0);
}

TEST_F(ExamsModel, DrawTakesDistinctQuestionsAndNumbersThem) {
    ItemList few;
    for (int key = 1; key <= 3; ++key) {
        trueExamData q;
        q.key = key;
        // Question 2 carries no number of its own, to check that its text is kept whole behind the
        // number it is given.
        q.examContent = key == 2 ? "no number here" : std::to_string(key) + ".question " + std::to_string(key);
        ItemRef item(CItemProperty::create());
        item->setTrueExamData(q);
        few.push_back(item);
    }
    CDayExam exam;
    exam.draw(few);
    ASSERT_EQ(exam.questionCount(), 3);
    std::set<int> keys;
    do {
        keys.insert(exam.question()->key);
        const std::string text = exam.questionText();
        // The number follows the place in the draw, not the key: whichever question comes first
        // starts with "1.". Two characters are enough to compare with only three questions.
        EXPECT_EQ(text.substr(0, 2), std::to_string(exam.index() + 1) + ".");
        if (exam.question()->key == 2) {
            EXPECT_EQ(text.substr(2), "no number here");
        }
    } while (exam.advance());
    // The set drops repeats, so three keys from three questions mean none was drawn twice.
    EXPECT_EQ(keys.size(), 3u);

    CDayExam none;
    none.draw(ItemList{});
    EXPECT_EQ(none.questionCount(), 0);
    // An empty draw leaves no current question, so question() has to be checked for null before
    // use.
    EXPECT_EQ(none.question(), nullptr);
}

TEST(DayExamRanking, PlacesTheTotalAndShiftsTheRowsBelow) {
    ItemMap five;
    for (int k = 1; k <= 5; ++k)
        five[k] = CDayExam::rankingRow(k, "n" + std::to_string(k), 100 - 10 * k);  // 90 80 70 60 50
    using Rows = std::vector<std::pair<std::string, int>>;

    CDayExam::Ranked r = CDayExam::place(five, 75);
    EXPECT_TRUE(r.ranked);
    EXPECT_EQ(r.rank, 3);
    // 75 goes between 80 and 70. The table keeps five rows, so n5 with 50 drops out.
    EXPECT_EQ(rows(r.rows), (Rows{{"n1", 90}, {"n2", 80}, {"player", 75}, {"n3", 70}, {"n4", 60}}));

    r = CDayExam::place(five, 50);  // equal to the last: not ranked
    EXPECT_FALSE(r.ranked);
    // An unranked total gets the place after the last row, here 6.
    EXPECT_EQ(r.rank, 6);

    // The player's row moves up once, the rows between shift down.
    ItemMap withPlayer = five;
    withPlayer[4] = CDayExam::rankingRow(4, "player", 60);
    r = CDayExam::place(withPlayer, 85);
    EXPECT_EQ(r.rank, 2);
    // The player's old row at place 4 is taken out, so n2 and n3 shift down into the gap and n5
    // keeps its place.
    EXPECT_EQ(rows(r.rows), (Rows{{"n1", 90}, {"player", 85}, {"n2", 80}, {"n3", 70}, {"n5", 50}}));
    // A total that passes nobody keeps its place with the new total.
    r = CDayExam::place(withPlayer, 65);
    // 65 is still below the 70 of n3, so the place stays 4 and only the total changes.
    EXPECT_EQ(r.rank, 4);
    EXPECT_EQ(rows(r.rows)[3], (std::pair<std::string, int>{"player", 65}));

    r = CDayExam::place(ItemMap{}, 3);
    EXPECT_TRUE(r.ranked);
    EXPECT_EQ(r.rank, 1);
    EXPECT_EQ(rows(r.rows), (Rows{{"player", 3}}));
}
