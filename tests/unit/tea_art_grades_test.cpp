// The grade rules without a screen: the pass mark, the open chain by score and
// level, the quiz's verdict, and the seed level the shop allows.
#include <gtest/gtest.h>

#include "Model/CGradedQuiz.h"
#include "Model/CTeaArtGrades.h"

namespace {

// Each row pairs the user level at which a grade opens with the seed level the shop allows once it
// is passed. Passing false leaves out the "Yin" row to stand for a damaged table.
ItemTextMap table(bool withSilver = true) {
    ItemTextMap t;
    const struct {
        const char* title;
        int level, shop;
    } rows[] = {{"Tong", 5, 20}, {"Yin", 15, 28}, {"Jin", 22, 34}, {"BaiJin", 30, 100}};
    for (const auto& r : rows) {
        if (!withSilver && std::string(r.title) == "Yin") continue;
        teaexamintro row;
        row.title = r.title;
        row.level = r.level;
        row.shopTools = r.shop;
        ItemRef item(CItemProperty::create());
        item->setTeaexamintro(row);
        // Entries are keyed by title, so the grade rules must look grades up by these exact
        // strings, and the order of insertion plays no part.
        t[r.title] = item;
    }
    return t;
}

// Scores left out are 0, which reads as not passed.
usermessage user(int level, int tong, int yin = 0, int jin = 0, int baiJin = 0) {
    usermessage u;
    u.userlevel = level;
    u.TongScore = tong;
    u.YinScore = yin;
    u.JinScore = jin;
    u.BaiJinScore = baiJin;
    return u;
}

using S = CTeaArtGrades::State;

}  // namespace

TEST(TeaArtGrades, OpenChainFollowsScoreAndLevel) {
    // Silver needs both a bronze score of 60 and user level 15. The rows step over each limit
    // separately: level 14 against 15 with the score met, then score 59 against 60 with level 40.
    const struct {
        const char* title;
        usermessage u;
        S tong, yin, jin, baiJin;
    } cases[] = {
        {"new player below bronze", user(1, 0), S::Closed, S::Closed, S::Closed, S::Closed},
        {"bronze open at its level", user(5, 0), S::Open, S::Closed, S::Closed, S::Closed},
        {"bronze 60 passes, silver waits for its level", user(14, 60), S::Passed, S::Closed, S::Closed, S::Closed},
        {"silver opens at its level", user(15, 60), S::Passed, S::Open, S::Closed, S::Closed},
        {"bronze 59 keeps silver shut", user(40, 59), S::Open, S::Closed, S::Closed, S::Closed},
        {"all passed", user(40, 100, 60, 70, 99), S::Passed, S::Passed, S::Passed, S::Passed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The result is indexed in the fixed order Tong, Yin, Jin, BaiJin, whatever order the map
        // holds them in.
        const auto g = CTeaArtGrades::grades(c.u, table());
        EXPECT_EQ(g[0].state, c.tong);
        EXPECT_EQ(g[1].state, c.yin);
        EXPECT_EQ(g[2].state, c.jin);
        EXPECT_EQ(g[3].state, c.baiJin);
    }
}

TEST(TeaArtGrades, AGradeMissingFromTheTableStaysClosed) {
    // Level 40 is past every opening level and silver has 80, so the absent row is the one reason
    // for silver to be Closed.
    const auto g = CTeaArtGrades::grades(user(40, 80, 80), table(false));
    EXPECT_FALSE(g[1].known);
    EXPECT_EQ(g[1].state, S::Closed);
    EXPECT_EQ(g[0].state, S::Passed);
    EXPECT_EQ(g[2].state, S::Open);  // silver's score still counts for gold
}

TEST(TeaArtGrades, ShopLevelComesFromTheBestGradePassedAtSixty) {
    // The last argument is the level returned when no grade is passed, as 59 shows. User level 1
    // does not matter here, and a platinum score of 60 gives 100 even with silver and gold at 0,
    // so the chain is not checked.
    EXPECT_EQ(CTeaArtGrades::shopLevel(user(1, 60), table(), 10), 20);
    EXPECT_EQ(CTeaArtGrades::shopLevel(user(1, 59), table(), 10), 10);
    EXPECT_EQ(CTeaArtGrades::shopLevel(user(1, 60, 0, 0, 60), table(), 10), 100);
}

TEST(GradedQuizRule, VerdictAndWords) {
    // A new best needs a score of at least 60 that is also above the old best. Word 36 is for a
    // failure with no earlier pass; a failure at 50 after a best of 80 gets 37, like any retake
    // that does not improve.
    const struct {
        int grade, score, best;
        bool newBest;
        int word, after;
    } cases[] = {
        {0, 60, 0, true, 25, 60},                               // first pass at the mark
        {1, 100, 0, true, 26, 100}, {3, 70, 60, true, 35, 70},  // better than the best
        {0, 50, 0, false, 36, 0},                               // failed, never passed
        {0, 70, 80, false, 37, 80},                             // lower retake keeps the best
        {2, 80, 80, false, 37, 80},                             // an equal score is no new best
        {0, 50, 80, false, 37, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grade << " " << c.score << " " << c.best);
        const CGradedQuiz::Result r = CGradedQuiz::decide(c.grade, c.score, c.best);
        EXPECT_EQ(r.newBest, c.newBest);
        EXPECT_EQ(r.word, c.word);
        // The best never drops: 70 against an old best of 80 still returns 80.
        EXPECT_EQ(r.best, c.after);
    }
}

TEST(GradedQuizRule, QuestionsOfEachGrade) {
    EXPECT_EQ(CGradedQuiz::offsetFor(0), 0);
    EXPECT_EQ(CGradedQuiz::offsetFor(2), 20);
    EXPECT_EQ(CGradedQuiz::offsetFor(3), 30);
    // A grade above 3 falls back to the last block of questions instead of running past it.
    EXPECT_EQ(CGradedQuiz::offsetFor(7), 30);
    EXPECT_EQ(CGradedQuiz::choiceOf("C"), 3);
    // An unrecognised answer letter yields 4, not an error value.
    EXPECT_EQ(CGradedQuiz::choiceOf("x"), 4);

    // Grade Yin draws on questions 11 to 20. Number 17 is left out, so load must fail and name
    // that number through its out-parameter.
    ItemMap questions;
    for (int num = 11; num <= 20; ++num) {
        if (num == 17) continue;
        exams q;
        q.num = num;
        ItemRef item(CItemProperty::create());
        item->setExams(q);
        questions[num] = item;
    }
    CGradedQuiz quiz(TEA_ART_YIN);
    int missing = 0;
    EXPECT_FALSE(quiz.load(questions, &missing));
    EXPECT_EQ(missing, 17);
}
