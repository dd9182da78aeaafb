/*
 * Runs one sitting of the exam, from the draw to the stored ranking. draw() picks the questions
 * and resets the counters; then raise(), tick(), judge() and advance() work on the current
 * question until finished() holds. Diamonds are spent as each question is judged, while experience
 * and gold gather in members until finish() pays them and stores the new total. The free attempt
 * is separate from the sitting: it is a day string in the preferences.
 */
#include "Model/CDayExam.h"

#include <cstdio>
#include <vector>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CPlayer.h"
#include "UtilTools/UtilTools.h"
#include "engine/Clock.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace {
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

struct Row {
    std::string name;
    int score;
};

}  // namespace

// 5 March 2024 gives "01240305", since tm_year is 124. The text is compared with the stored one
// for equality, so a changed format would make today's used attempt look free again.
std::string CDayExam::dayKey(const std::tm& local) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year, local.tm_mon + 1, local.tm_mday);
    return text;
}

bool CDayExam::isFreeToday() { return prefs()->getStringForKey(kDayKey) != dayKey(engine::Clock::localTime()); }

bool CDayExam::useFreeAttempt() {
    if (!isFreeToday()) return false;
    prefs()->setStringForKey(kDayKey, dayKey(engine::Clock::localTime()));
    prefs()->flush();
    return true;
}

bool CDayExam::payAttempt() { return CPlayer::change(0, 0, -kRetryPrice).ok; }

void CDayExam::draw(const ItemList& all) {
    std::vector<trueExamData> pool;
    for (const auto& item : all)
        if (item) pool.push_back(item->getTrueExamData());
    m_questions.clear();
    while (!pool.empty() && static_cast<int>(m_questions.size()) < kQuestionCount) {
        engine::Random::seed(static_cast<long>(engine::Clock::now()));
        const size_t i = static_cast<size_t>(engine::Random::next()) % pool.size();
        m_questions.push_back(pool[i]);
        // Erasing the drawn item keeps it from being picked twice. The loop also stops when the
        // pool runs dry, so a catalogue of 12 gives an exam of 12.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_curExamIndex = 0;
    m_leftTime = kSeconds;
    m_multiple = 1;
    m_score = m_rightCount = m_wrongCount = m_expAward = m_goldAward = 0;
}

void CDayExam::draw() {
    ItemList all;
    CDataRW::readTrueExamDataToVector(all);
    draw(all);
}

const trueExamData* CDayExam::question() const {
    if (finished()) return nullptr;
    return &m_questions[static_cast<size_t>(m_curExamIndex)];
}

std::string CDayExam::questionText() const {
    const trueExamData* q = question();
    if (!q) return "";
    const std::string& text = q->examContent;
    const size_t dot = text.find('.');
    // The cut keeps the dot itself: at index 2, "15.Which leaf" becomes "3.Which leaf", and a text
    // with no dot gets one added.
    return std::to_string(m_curExamIndex + 1) + (dot == std::string::npos ? "." + text : text.substr(dot));
}

bool CDayExam::raise() {
    if (m_multiple >= kMaxMultiple) return false;
    // Going from 1 to 2 needs 2 diamonds in hand, but nothing is charged until judge().
    if (CPlayer::current().diamonds < m_multiple + 1) return false;
    ++m_multiple;
    return true;
}

// The call that brings the clock from 1 to 0 still returns false; the one after it returns true. A
// full clock of 30 therefore runs out on the 31st call.
bool CDayExam::tick() {
    if (m_leftTime > 0) {
        --m_leftTime;
        return false;
    }
    return true;
}

bool CDayExam::judge(int choice) {
    const trueExamData* q = question();
    if (!q) {
        engine::Log::error("%s", "item is nullptr");
        return false;
    }
    int multiple = m_multiple;
    // The charge comes before the answer is compared, so a wrong answer costs as much as a right
    // one.
    if (!CPlayer::change(0, 0, -multiple).ok) multiple = 1;  // judged at 1, free
    const bool right = choice != 0 && choice == q->answer;
    if (right) {
        ++m_rightCount;
        // A right answer at multiplier 3 adds 3 to the score, 30 experience and 300 gold, each sum
        // held at its limit instead of wrapping.
        m_score = data::addSaturated(m_score, multiple);
        m_expAward = data::addSaturated(m_expAward, kExpPerRight * multiple);
        m_goldAward = data::addSaturated(m_goldAward, kGoldPerRight * multiple);
    } else {
        ++m_wrongCount;
    }
    m_multiple = 1;
    return right;
}

bool CDayExam::advance() {
    ++m_curExamIndex;
    m_leftTime = kSeconds;
    return !finished();
}

ItemRef CDayExam::rankingRow(int key, const std::string& name, int score) {
    bagDayExamRanking r;
    r.key = key;
    r.name = name;
    r.totalScore = score;
    ItemRef item(CItemProperty::create());
    item->setBagDayExamRanking(r);
    return item;
}

CDayExam::Ranked CDayExam::place(const ItemMap& rows, int total) {
    Ranked out;
    out.total = total;
    // The player's old row is left out and the new total inserted afresh, so the player never
    // appears twice. With 90, 70 (player) and 50 and a total of 80, `others` is 90 and 50, the
    // insert lands at index 1 and the rank is 2. The search below needs `others` in falling score
    // order.
    std::vector<Row> others;
    const int size = static_cast<int>(rows.size());
    bool hadPlayer = false;
    for (const auto& [key, item] : rows) {
        if (!item) continue;
        const bagDayExamRanking r = item->getBagDayExamRanking();
        if (r.name == kPlayerName) {
            hadPlayer = true;
            continue;
        }
        others.push_back({r.name, r.totalScore});
    }
    // The first place whose score is below the total; equal scores stay ahead.
    size_t at = 0;
    while (at < others.size() && others[at].score >= total) ++at;
    // A newcomer needs a free place or a row to push out; an empty list has room.
    const bool room = hadPlayer || size == 0 || at < others.size();
    if (!room) {
        // Ten rows that all score at least the total give rank 11, and the list is handed back
        // unchanged.
        out.rank = size + 1;
        for (const auto& [key, item] : rows) out.rows[key] = item;
        return out;
    }
    others.insert(others.begin() + static_cast<std::ptrdiff_t>(at), Row{kPlayerName, total});
    // The list keeps its length: a newcomer to ten rows makes eleven and the last is cut. The
    // player's own row survives, because its index is below `keep`.
    const size_t keep = size == 0 ? 1 : static_cast<size_t>(size);
    if (others.size() > keep) others.resize(keep);
    out.ranked = true;
    out.rank = static_cast<int>(at) + 1;
    for (size_t i = 0; i < others.size(); ++i) {
        const int key = static_cast<int>(i) + 1;
        out.rows[key] = rankingRow(key, others[i].name, others[i].score);
    }
    return out;
}

CDayExam::Ranked CDayExam::finish() {
    const int before = UtilTools::getIntegerForKey(kTotalKey);
    const int total = data::addSaturated(before, m_score);
    ItemMap rows;
    CDataRW::readBagDayExamRankingToMap(rows);
    Ranked out = place(rows, total);
    {
        engine::FileTransaction tx;
        // Paid first, so a refusal returns with `saved` false before the total or the ranking is
        // touched.
        if (!CPlayer::change(m_expAward, m_goldAward, 0).ok) {
            engine::Log::error("%s : %s", "CDayExam::finish", "the awards could not be paid");
            return out;
        }
        UtilTools::setIntegerForKey(kTotalKey, total);
        // An unranked player leaves the list as it was, so there is nothing to write for it.
        const bool ok = !out.ranked || CDataRW::writeBagDayExamRankingToJson(out.rows);
        out.saved = ok && tx.commit();
    }
    if (!out.saved) {
        engine::Log::error("%s : %s", "CDayExam::finish", "the exam's result could not be stored");
        // The total was already set in the preferences, so the old value is put back by hand,
        // after the block above has ended the transaction.
        UtilTools::setIntegerForKey(kTotalKey, before);
    }
    return out;
}
