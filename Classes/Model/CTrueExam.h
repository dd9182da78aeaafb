#pragma once
// The formal certificate exam: 100 questions within 90 minutes of wall-clock
// time from payment, answered in passes over the questions still open. The
// start time and the state of every question are stored, so a restart of the
// game inside the window resumes the same exam.
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "Data/CItemProperty.h"
#include "Data/Records.h"

class CTrueExam {
public:
    static constexpr int kQuestionCount = 100;
    static constexpr int kPrice = 199;
    static constexpr int kSeconds = 5400;
    static constexpr int kCertificateRight = 90;
    static constexpr const char* kStartKey = "startTrueExamTime";
    static constexpr const char* kFilledInKey = "isFinishFillIn";

    enum QuestionState { STATE_CURRENT = 0, STATE_UNSEEN = 1, STATE_PASSED = 2, STATE_RIGHT = 3, STATE_WRONG = 4 };

    // Wall-clock second of payment, 0 when no exam waits for its result.
    static double startTime();
    // An exam was paid for and not yet handed in (its time may have run out).
    static bool isPending();
    static bool isRunning(std::int64_t now);

    // Charges the fee through `pay` (the player model when none is given) and
    // stores a fresh exam (every question unseen, the start time) as one
    // change; false, with nothing stored, when the charge is refused.
    static bool start(std::int64_t now, const std::function<bool(int diamonds)>& pay = {});

    // Reads the questions and, for a pending exam, the stored states.
    bool load();
    bool load(const ItemMap& questions, const ItemMap& states);

    int getCurExamKey() const { return m_curExamKey; }
    int getRightCount() const { return m_rightCount; }
    int getPassCount() const { return m_passCount; }
    int getPassIndex() const { return m_passIndex; }
    int openCount() const { return static_cast<int>(m_open.size()); }
    bool isOpen(int key) const { return m_open.count(key) != 0; }
    int state(int key) const;
    const trueExamData* question(int key) const;
    int leftTime(std::int64_t now) const;

    // Makes the first open question from the current key on (wrapping to the
    // lowest) current and stores that; false when none is open.
    bool showCurrent();
    // Judges the current question with choice 1..4 (0 = passed over) and stores it.
    void judge(int choice);
    // Moves on within the pass, or starts a new pass from the lowest open
    // question; false when nothing is open any more.
    bool advance();
    // judge, advance and showCurrent.
    bool next(int choice);

    struct Outcome {
        int right = 0;
        bool certificate = false;
    };
    // Ends the exam: judges a ticked answer on the current question first,
    // clears the start time. 90 or more right opens the certificate form.
    Outcome handIn(int choice);

private:
    void __store(int key, int state);

    std::map<int, trueExamData> m_questions;
    std::map<int, int> m_states;
    std::set<int> m_open;
    int m_curExamKey = 1;
    int m_rightCount = 0;
    int m_passCount = 0;
    int m_passIndex = 1;
    double m_startTime = 0;
};
