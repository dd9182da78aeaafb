#pragma once
// One sitting of a graded tea quiz: ten questions of the grade, thirty seconds
// each, ten points a right answer; at the end a passing score that beats the
// best is stored in the player record.
#include <string>
#include <vector>

#include "Data/CItemProperty.h"
#include "Data/Records.h"
#include "Model/CTeaArtGrades.h"

class CGradedQuiz {
public:
    static constexpr int kQuestionCount = 10;
    static constexpr int kSeconds = 30;
    static constexpr int kPoints = 10;

    // First question number of a grade, less one: 0, 10, 20, and 30 above 2.
    static int offsetFor(int grade);
    // Choice 1..4 named by an answer text: "A", "B", "C", anything else D.
    static int choiceOf(const std::string& answer);

    explicit CGradedQuiz(TeaArtTestStyle grade) : m_grade(grade) {}

    // Takes the grade's ten questions from the table. False, with the first
    // missing number in `missing`, when any is absent: that quiz cannot run.
    bool load(const ItemMap& table, int* missing = nullptr);
    bool load(int* missing = nullptr);

    TeaArtTestStyle getTeaArtTest() const { return m_grade; }
    int index() const { return m_curSubject; }
    const exams& question() const { return m_questions[static_cast<size_t>(m_curSubject)]; }
    int score() const { return m_score; }
    int timeLeft() const { return m_timeLeft; }
    bool finished() const { return m_curSubject >= kQuestionCount; }

    // One second of the clock: false while time is left (the clock shows one
    // less), true when it had already reached 0 and the question is to be judged.
    bool tick();
    // Judges the current question with choice 1..4 (0 = none); true when right.
    bool judge(int choice);
    // On to the next question with a full clock; false after the tenth.
    bool advance();

    struct Result {
        int word = 0;  // the text-table word to show
        bool newBest = false;
        int best = 0;  // the best score after this sitting
        bool saved = false;
    };
    // Compares the score with the pass mark and the stored best and stores a new best.
    Result finish();
    // The rule alone.
    static Result decide(int grade, int score, int best);

private:
    TeaArtTestStyle m_grade;
    std::vector<exams> m_questions;
    int m_curSubject = 0;
    int m_score = 0;
    int m_timeLeft = kSeconds;
};
