/*
 * Runs one sitting of the quiz over a block of ten table rows and stores the score if it is a new
 * best. load() has to succeed before question() is used, because it fills the question list;
 * tick(), judge() and advance() then repeat until finished(). decide() holds the result rule
 * without reading or writing anything, and finish() applies it to the player record.
 */
#include "Model/CGradedQuiz.h"

#include "Data/CDataRW.h"
#include "engine/Log.h"

namespace {
constexpr int kUserId = 1;
// Words: first pass of a grade, a better pass, and the two "no new best" lines.
constexpr int kFirstPassWords[4] = {25, 26, 27, 28};
constexpr int kBetterWords[4] = {32, 33, 34, 35};
constexpr int kFailedWord = 36;
constexpr int kNotBetterWord = 37;
}  // namespace

int CGradedQuiz::offsetFor(int grade) {
    static constexpr int kOffsets[3] = {0, 10, 20};
    return grade >= 0 && grade <= 2 ? kOffsets[grade] : 30;
}

int CGradedQuiz::choiceOf(const std::string& answer) {
    if (answer == "A") return 1;
    if (answer == "B") return 2;
    if (answer == "C") return 3;
    return 4;
}

bool CGradedQuiz::load(const ItemMap& table, int* missing) {
    m_questions.clear();
    const int offset = offsetFor(m_grade);
    // Grade 1 has offset 10 and so takes rows 11 to 20.
    for (int num = offset + 1; num <= offset + kQuestionCount; ++num) {
        const auto row = table.find(num);
        if (row == table.end() || !row->second) {
            engine::Log::error("%s : %s %d", "CGradedQuiz::load", "no question", num);
            if (missing) *missing = num;
            // Drops the questions already taken, so a failed load leaves no partial quiz behind.
            m_questions.clear();
            return false;
        }
        m_questions.push_back(row->second->getExams());
    }
    m_curSubject = 0;
    m_score = 0;
    m_timeLeft = kSeconds;
    return true;
}

bool CGradedQuiz::load(int* missing) {
    ItemMap table;
    CDataRW::readExamsDataToMap(table);
    return load(table, missing);
}

bool CGradedQuiz::tick() {
    if (m_timeLeft > 0) {
        --m_timeLeft;
        return false;
    }
    return true;
}

bool CGradedQuiz::judge(int choice) {
    if (finished()) return false;
    const bool right = choice != 0 && choice == choiceOf(question().answer);
    if (right) m_score += kPoints;
    return right;
}

bool CGradedQuiz::advance() {
    ++m_curSubject;
    m_timeLeft = kSeconds;
    return !finished();
}

CGradedQuiz::Result CGradedQuiz::decide(int grade, int score, int best) {
    // Both word tables have four entries, so the grade is held to 0..3 before it is used as an
    // index.
    const int g = grade < 0 ? 0 : grade > 3 ? 3 : grade;
    Result r;
    r.best = best;
    // Equalling the best is not a new best. A `best` of 0 stands for no earlier pass and selects
    // the other set of words.
    if (!CTeaArtGrades::passed(score) || score <= best) {
        r.word = best != 0 ? kNotBetterWord : kFailedWord;
        return r;
    }
    r.newBest = true;
    r.best = score;
    r.word = best != 0 ? kBetterWords[g] : kFirstPassWords[g];
    return r;
}

CGradedQuiz::Result CGradedQuiz::finish() {
    usermessage user = CDataRW::readUserMessage(kUserId);
    Result r = decide(m_grade, m_score, CTeaArtGrades::bestScore(user, m_grade));
    if (!r.newBest) return r;
    CTeaArtGrades::setBestScore(user, m_grade, r.best);
    // Only the score changes; negative fields leave the rest as stored.
    usermessage change;
    change.userex = change.usergold = change.userlevel = change.userdiamond = change.VIPExp = -1;
    change.TongScore = change.YinScore = change.JinScore = change.BaiJinScore = -1;
    // Must follow the lines that set every score to -1, or they would wipe out the new best.
    CTeaArtGrades::setBestScore(change, m_grade, r.best);
    ItemRef item(CItemProperty::create());
    item->setUsermessage(change);
    ItemMap map;
    map[kUserId] = item;
    r.saved = CDataRW::writeUserMessage(map);
    if (!r.saved) engine::Log::error("%s : %s", "CGradedQuiz::finish", "the best score could not be saved");
    return r;
}
