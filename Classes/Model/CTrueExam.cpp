/*
 * Runs a paid, timed exam that can be resumed after a restart. start() charges and stores fresh
 * states with the start time; load() rebuilds the questions, the open set and the right count from
 * what is stored. After load(), showCurrent() marks a question, next() judges it and moves on, and
 * handIn() clears the start time and gives the result. m_open drives the order: an answered
 * question leaves it, a passed one stays for a later round.
 */
#include "Model/CTrueExam.h"

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

ItemMap stateRows(const std::map<int, int>& states) {
    ItemMap rows;
    for (const auto& [key, state] : states) {
        bagTrueExamData row;
        row.key = key;
        row.trueExamState = state;
        ItemRef item(CItemProperty::create());
        item->setBagTrueExamData(row);
        rows[key] = item;
    }
    return rows;
}
}  // namespace

double CTrueExam::startTime() { return prefs()->getDoubleForKey(kStartKey); }

bool CTrueExam::isPending() { return startTime() != 0; }

bool CTrueExam::isRunning(std::int64_t now) {
    const double start = startTime();
    // With a start of 1000 the exam still runs at second 6399 and is over at 6400.
    return start != 0 && static_cast<double>(now) - start < kSeconds;
}

bool CTrueExam::start(std::int64_t now, const std::function<bool(int)>& pay) {
    // The transaction opens before the charge, so a fee written to the saves is dropped with the
    // rest if storing the exam fails.
    engine::FileTransaction tx;
    const bool paid = pay ? pay(kPrice) : CPlayer::change(0, 0, -kPrice).ok;
    if (!paid) {
        engine::Log::error("%s", "diomand is not enough");
        return false;
    }
    std::map<int, int> fresh;
    for (int key = 1; key <= kQuestionCount; ++key) fresh[key] = STATE_UNSEEN;
    const double before = startTime();
    prefs()->setDoubleForKey(kStartKey, static_cast<double>(now));
    if (!CDataRW::writeBagTrueExamDataToJson(stateRows(fresh)) || !prefs()->flush() || !tx.commit()) {
        engine::Log::error("%s : %s", "CTrueExam::start", "the new exam could not be stored");
        prefs()->setDoubleForKey(kStartKey, before);
        return false;
    }
    return true;
}

bool CTrueExam::load() {
    ItemMap questions, states;
    CDataRW::readTrueExamDataToMap(questions);
    // States left over from an exam already handed in are not read, so each question then starts
    // unseen.
    if (isPending()) CDataRW::readBagTrueExamDataToMap(states);
    return load(questions, states);
}

bool CTrueExam::load(const ItemMap& questions, const ItemMap& states) {
    m_questions.clear();
    m_states.clear();
    m_open.clear();
    m_rightCount = 0;
    m_curExamKey = 1;
    m_startTime = startTime();
    bool haveCurrent = false;
    for (const auto& [key, item] : questions) {
        if (key < 1 || key > kQuestionCount || !item) continue;
        m_questions[key] = item->getTrueExamData();
        int st = STATE_UNSEEN;
        const auto stored = states.find(key);
        if (stored != states.end() && stored->second) st = stored->second->getBagTrueExamData().trueExamState;
        // A stored value outside 0..4 counts as unseen, so the question stays open and can be
        // answered.
        if (st < STATE_CURRENT || st > STATE_WRONG) st = STATE_UNSEEN;
        m_states[key] = st;
        if (st == STATE_RIGHT) ++m_rightCount;
        if (st <= STATE_PASSED) m_open.insert(key);
        if (st == STATE_CURRENT && !haveCurrent) {
            m_curExamKey = key;
            haveCurrent = true;
        }
    }
    m_passCount = openCount();
    m_passIndex = 1;
    return !m_questions.empty();
}

int CTrueExam::state(int key) const {
    const auto it = m_states.find(key);
    return it == m_states.end() ? STATE_UNSEEN : it->second;
}

const trueExamData* CTrueExam::question(int key) const {
    const auto it = m_questions.find(key);
    return it == m_questions.end() ? nullptr : &it->second;
}

// Goes negative once the time is over. It counts from the start time read by load(), not from the
// preference.
int CTrueExam::leftTime(std::int64_t now) const {
    return static_cast<int>(kSeconds - (static_cast<double>(now) - m_startTime));
}

void CTrueExam::__store(int key, int st) {
    m_states[key] = st;
    std::map<int, int> one{{key, st}};
    if (!CDataRW::writeBagTrueExamDataToJson(stateRows(one)))
        engine::Log::error("%s : %s %d", "CTrueExam", "could not store the state of question", key);
}

bool CTrueExam::showCurrent() {
    if (m_open.empty()) return false;
    // Searches from the current key upwards and wraps: with 3 and 7 open, key 5 gives 7 and key 8
    // gives 3.
    auto it = m_open.lower_bound(m_curExamKey);
    if (it == m_open.end()) it = m_open.begin();
    m_curExamKey = *it;
    __store(m_curExamKey, STATE_CURRENT);
    return true;
}

void CTrueExam::judge(int choice) {
    if (!isOpen(m_curExamKey)) return;
    const trueExamData* q = question(m_curExamKey);
    int st = STATE_PASSED;
    if (choice != 0 && q && choice == q->answer) {
        st = STATE_RIGHT;
        ++m_rightCount;
    } else if (choice != 0) {
        st = STATE_WRONG;
    }
    if (st != STATE_PASSED) m_open.erase(m_curExamKey);
    __store(m_curExamKey, st);
}

bool CTrueExam::next(int choice) {
    judge(choice);
    return advance() && showCurrent();
}

bool CTrueExam::advance() {
    m_curExamKey += 1;
    if (m_open.empty()) return false;
    // m_passCount is fixed when a round begins. With 1, 2 and 3 open, answering 1 and passing 2
    // and 3 uses up the three turns; the next round then counts 2 and restarts at key 1, which
    // showCurrent() moves on to 2.
    if (m_passIndex < m_passCount) {
        ++m_passIndex;
    } else {
        m_passIndex = 1;
        m_passCount = openCount();
        m_curExamKey = 1;
    }
    return true;
}

CTrueExam::Outcome CTrueExam::handIn(int choice) {
    if (choice != 0) judge(choice);
    prefs()->setDoubleForKey(kStartKey, 0);
    Outcome out;
    out.right = m_rightCount;
    out.certificate = m_rightCount >= kCertificateRight;
    if (out.certificate) prefs()->setBoolForKey(kFilledInKey, false);
    prefs()->flush();
    return out;
}
