#pragma once
// The daily exam: twenty questions drawn from the formal exam's catalogue, one
// free attempt a calendar day and paid ones after it. Judging a question costs
// diamonds equal to the score multiplier; a right answer earns score,
// experience and gold in proportion. At the end the awards are paid, the score
// joins the player's running total and the total is placed in the ranking.
#include <ctime>
#include <string>
#include <vector>

#include "Data/CItemProperty.h"
#include "Data/Records.h"

class CDayExam {
public:
    static constexpr int kQuestionCount = 20;
    static constexpr int kSeconds = 30;
    static constexpr int kRetryPrice = 15;
    static constexpr int kMaxMultiple = 3;
    static constexpr int kExpPerRight = 10;
    static constexpr int kGoldPerRight = 100;
    static constexpr const char* kDayKey = "DayexamlayerDayfirst";
    static constexpr const char* kTotalKey = "userTotalScore";
    static constexpr const char* kPlayerName = "player";

    // "%04d%02d%02d" of years since 1900, month 1..12 and day of month.
    static std::string dayKey(const std::tm& local);
    static bool isFreeToday();
    // Uses today's free attempt (false if it is gone), or pays for another
    // (false, nothing stored, when the diamonds are short).
    static bool useFreeAttempt();
    static bool payAttempt();

    // Draws min(20, size) distinct questions.
    void draw(const ItemList& all);
    void draw();

    int questionCount() const { return static_cast<int>(m_questions.size()); }
    int index() const { return m_curExamIndex; }
    bool finished() const { return m_curExamIndex >= questionCount(); }
    const trueExamData* question() const;
    // The question text numbered by its place in this exam ("3." + the text
    // after the catalogue's own "."; the whole text when it has none).
    std::string questionText() const;

    int getMultiple() const { return m_multiple; }
    int getScore() const { return m_score; }
    int getRightCount() const { return m_rightCount; }
    int getWrongCount() const { return m_wrongCount; }
    int getExpAward() const { return m_expAward; }
    int getGoldAward() const { return m_goldAward; }
    int timeLeft() const { return m_leftTime; }

    // Raises the multiplier by one while below 3 and while the player has the
    // diamonds to judge at the raised one; false when it cannot be raised.
    bool raise();
    // One second of the question's clock; true when time is up.
    bool tick();
    // Judges with choice 1..4 (0 = none). Charges the multiplier in diamonds;
    // when that charge is refused the question is judged at 1 without one.
    // Returns whether it was right. The multiplier goes back to 1.
    bool judge(int choice);
    // On to the next question with a full clock; false after the last.
    bool advance();

    struct Ranked {
        int total = 0;  // the running total after this exam
        int rank = 0;   // the player's place (rows + 1 when not ranked)
        bool ranked = false;
        ItemMap rows;  // the ranking as stored afterwards
        bool saved = false;
    };
    // Pays the awards, adds the score to the running total and places it in
    // the ranking, as one change.
    Ranked finish();
    // The ranking rule alone: `rows` keyed by rank 1..N.
    static Ranked place(const ItemMap& rows, int total);
    static ItemRef rankingRow(int key, const std::string& name, int score);

private:
    std::vector<trueExamData> m_questions;
    int m_curExamIndex = 0;
    int m_leftTime = kSeconds;
    int m_multiple = 1;
    int m_score = 0;
    int m_rightCount = 0;
    int m_wrongCount = 0;
    int m_expAward = 0;
    int m_goldAward = 0;
};
