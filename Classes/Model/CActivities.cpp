/*
 * Decides which daily rewards, level packages and activity entries the player can take or has yet
 * to see, and hands the rewards out. The daily count and reward mark live in the preferences,
 * package and activity flags in tables read afresh when needed. Both receive methods check
 * eligibility before opening a file transaction and commit it last, so an early return drops the
 * file changes together. The list's badge draws on the packages as well as on the activities.
 */
#include "Model/CActivities.h"

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
#include "Model/CRewardGoods.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using engine::Preferences;

// --- attendance -------------------------------------------------------------

void CAttendance::updateCount(int today) {
    auto* prefs = Preferences::getInstance();
    const int last = prefs->getIntegerForKey(kLastDayKey);
    const int count = prefs->getIntegerForKey(kWhichDayKey);
    // A second call on the same day changes nothing, unless the stored count is below 1 and has to
    // be set up again.
    if (today == last && count >= 1) return;
    // Only the day right after the last one continues the run: a count of 3 becomes 4 (if kDays is
    // larger), but 1 after a longer gap. At kDays it stays there instead of wrapping.
    if (rewards::daysBetween(last, today) == 1)
        prefs->setIntegerForKey(kWhichDayKey, count < 1 ? 1 : (count < kDays ? count + 1 : count));
    else
        prefs->setIntegerForKey(kWhichDayKey, 1);
    prefs->setIntegerForKey(kLastDayKey, today);
}

CAttendance::Status CAttendance::status() {
    Status s;
    s.today = rewards::todayDayNumber();
    // Has to run before the count is read, so merely asking for the status on a new day advances
    // it.
    updateCount(s.today);
    auto* prefs = Preferences::getInstance();
    s.whichDay = prefs->getIntegerForKey(kWhichDayKey);
    if (s.whichDay < 1 || s.whichDay > kDays) s.whichDay = 1;
    s.receivedToday = prefs->getIntegerForKey(kReceivedKey) == s.today;
    return s;
}

CAttendance::Result CAttendance::receive() {
    Result r;
    const Status s = status();
    if (s.receivedToday) {
        r.refusal = Refusal::AlreadyTaken;
        return r;
    }
    ItemHashMap rows;
    CDataRW::readDailyAttendanceData(rows);
    auto it = rows.find(s.whichDay);
    if (it == rows.end() || !it->second) {
        r.refusal = Refusal::NoAward;
        return r;
    }
    r.award = it->second->getDailyAttendance();
    const int n = r.award.awardNum;
    int exp = 0, gold = 0, diamonds = 0;
    switch (r.award.awardType) {
        case kGold:
            gold = n;
            break;
        case kExperience:
            exp = n;
            break;
        case kDiamonds:
            diamonds = n;
            break;
        default:
            break;
    }
    // At most one of the three amounts is set, to n, so the sum cannot overflow and is zero for a
    // type the switch does not know.
    if (n <= 0 || exp + gold + diamonds == 0) {
        r.refusal = Refusal::NoAward;
        return r;
    }
    engine::FileTransaction tx;
    if (!CPlayer::change(exp, gold, diamonds).ok) {
        r.refusal = Refusal::Player;
        return r;
    }
    auto* prefs = Preferences::getInstance();
    const int before = prefs->getIntegerForKey(kReceivedKey);
    prefs->setIntegerForKey(kReceivedKey, s.today);
    // The mark is flushed before the commit, so a failed flush leaves the player's change
    // uncommitted.
    if (!rewards::flushPreferences() || !tx.commit()) {
        prefs->setIntegerForKey(kReceivedKey, before);
        r.refusal = Refusal::Store;
    }
    return r;
}

// --- level packages ---------------------------------------------------------

std::vector<bagLevelPackage> CLevelPackages::rows() {
    ItemMap map;
    CDataRW::readBagLevelPackageDataToMap(map);
    std::vector<bagLevelPackage> out;
    for (const auto& [level, item] : map)
        if (item && level > 0) out.push_back(item->getBagLevelPackage());
    return out;
}

CLevelPackages::State CLevelPackages::stateOf(const bagLevelPackage& row, int playerLevel) {
    // Taken is tested first, so a received package stays so at any level. For levelKey 10, level 9
    // is Locked and level 10 is Open.
    if (row.isReceive != 0) return State::Taken;
    return playerLevel < row.levelKey ? State::Locked : State::Open;
}

bool CLevelPackages::anyOpen() {
    const int level = CPlayer::current().level;
    for (const bagLevelPackage& row : rows())
        if (stateOf(row, level) == State::Open) return true;
    return false;
}

CLevelPackages::Refusal CLevelPackages::receive(int level) {
    bagLevelPackage row;
    bool found = false;
    for (const bagLevelPackage& r : rows())
        if (r.levelKey == level) row = r, found = true;
    if (!found) return Refusal::NoPackage;
    switch (stateOf(row, CPlayer::current().level)) {
        case State::Taken:
            return Refusal::Taken;
        case State::Locked:
            return Refusal::Level;
        case State::Open:
            break;
    }
    // From here each early return drops the transaction, so the taken flag, written first, does
    // not land without the goods that follow.
    engine::FileTransaction tx;
    row.isReceive = 1;
    ItemRef item(CItemProperty::create());
    item->setBagLevelPackage(row);
    ItemMap map;
    map[level] = item;
    if (!CDataRW::writeBagLevelPackageDataToJson(map)) return Refusal::Store;
    if (row.fertilizerNum > 0 && !rewards::grantFertilizer(row.fertilizerKey, row.fertilizerNum)) return Refusal::Goods;
    // A negative amount counts as zero: exp 50 with gold -5 gives the experience and takes no
    // gold.
    if ((row.expNum > 0 || row.goldNum > 0) &&
        !CPlayer::change(row.expNum > 0 ? row.expNum : 0, row.goldNum > 0 ? row.goldNum : 0, 0).ok)
        return Refusal::Player;
    return tx.commit() ? Refusal::None : Refusal::Store;
}

// --- activity list ----------------------------------------------------------

std::vector<bagActivityData> CActivityList::shownRows() {
    ItemMap map;
    CDataRW::readBagActivityDataToMap(map);
    std::vector<bagActivityData> out;
    for (const auto& [key, item] : map)
        if (item && hasButton(key)) out.push_back(item->getBagActivityData());
    return out;
}

bool CActivityList::lookOver(int key) {
    ItemMap map;
    CDataRW::readBagActivityDataToMap(map);
    auto it = map.find(key);
    if (it == map.end() || !it->second) return false;
    bagActivityData row = it->second->getBagActivityData();
    // An entry already seen counts as success without a write; false means no such row or a failed
    // write.
    if (row.isLookOver != 0) return true;
    row.isLookOver = 1;
    ItemRef item(CItemProperty::create());
    item->setBagActivityData(row);
    ItemMap one;
    one[key] = item;
    return CDataRW::writeBagActivityDataToJson(one);
}

bool CActivityList::anyNew() {
    for (const bagActivityData& row : shownRows())
        if (row.isLookOver == 0) return true;
    return false;
}

CActivityList::Badge CActivityList::enterBadge() {
    // An open package outranks an unseen activity, so New shows only when nothing can be received.
    if (CLevelPackages::anyOpen()) return Badge::AbleReceive;
    return anyNew() ? Badge::New : Badge::None;
}
