/*
 * Sells memberships, turns elapsed days into experience, derives a level from that and pays out a
 * daily award. The end, the last credited time, the kind and the award day live in the
 * preferences, the experience in the user record, so one change can span both stores. credit()
 * passes stored() to creditFor() and writes the moved mark together with the new experience; buy()
 * runs it before touching the membership. When a later step fails, changed preferences are put
 * back by hand.
 */
#include "Model/CVIP.h"

#include <algorithm>
#include <climits>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CPlayer.h"
#include "Model/CRewardGoods.h"
#include "engine/Clock.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using engine::Preferences;

namespace {

constexpr int kUserId = 1;
// Stored as a real so that stacked memberships and dates after 2038 fit.
constexpr int64_t kMaxTime = int64_t(1) << 52;

int64_t readTime(const char* key) {
    const double v = Preferences::getInstance()->getDoubleForKey(key);
    // Written as !(v > 0) so that NaN also reads as 0. The cap below comes before the cast because
    // a double too large for int64_t has no defined conversion.
    if (!(v > 0)) return 0;
    return v >= double(kMaxTime) ? kMaxTime : static_cast<int64_t>(v);
}

void writeTime(const char* key, int64_t value) {
    Preferences::getInstance()->setDoubleForKey(key, static_cast<double>(std::clamp<int64_t>(value, 0, kMaxTime)));
}

bool writeExperience(int experience) {
    // Only the VIP experience: a negative field keeps what is stored.
    usermessage only;
    only.userlevel = only.userex = only.usergold = only.userdiamond = -1;
    only.TongScore = only.YinScore = only.JinScore = only.BaiJinScore = -1;
    only.VIPExp = experience;
    ItemRef item(CItemProperty::create());
    item->setUsermessage(only);
    ItemMap map;
    map[kUserId] = item;
    return CDataRW::writeUserMessage(map);
}

}  // namespace

CVIP::Offer CVIP::offer(Kind kind) {
    if (kind == kYear) return {2800, 31536000, 415, 400};
    if (kind == kMonth) return {280, 2592000, 10, 0};
    return {0, 0, 0, 0};
}

int CVIP::dailyExp(int kind) { return kind == kMonth ? 10 : kind == kYear ? 15 : 0; }

CVIP::Stored CVIP::stored() {
    Stored s;
    s.end = readTime(kEndKey);
    s.previous = readTime(kPreviousKey);
    auto* prefs = Preferences::getInstance();
    s.type = prefs->getIntegerForKey(kTypeKey);
    s.awardDay = prefs->getIntegerForKey(kAwardDayKey);
    return s;
}

int CVIP::experience() { return std::max(0, CDataRW::readUserMessage(kUserId).VIPExp); }

CVIP::Credit CVIP::creditFor(const Stored& s, int experience, int64_t now, int64_t& newPrevious) {
    Credit c;
    c.type = s.type;
    c.experience = experience;
    newPrevious = s.previous;
    const int end = rewards::dayNumberOf(s.end);
    const int previous = rewards::dayNumberOf(s.previous);
    const int today = rewards::dayNumberOf(now);
    if (s.previous == 0 || s.end == 0) {
        c.neverBought = s.previous == 0;
        return c;
    }
    if (end == previous) return c;  // ended, and credited up to its end
    // A second call on the same day finds the mark already at today and adds nothing.
    if (previous == today) {
        c.running = true;
        return c;
    }
    long long e = 0, t = 0;
    // The end day itself still counts as running, since e < t is needed to end it. With the mark
    // on the 10th and today the 13th, a monthly membership ending on the 12th earns 2 days, 20
    // experience; one ending on the 20th earns 3 days, 30 experience.
    const bool ended = rewards::calendarDays(end, e) && rewards::calendarDays(today, t) && e < t;
    if (ended) {
        c.days = rewards::daysBetween(previous, end);
        newPrevious = s.end;
    } else {
        c.running = true;
        c.days = rewards::daysBetween(previous, today);
        newPrevious = now;
    }
    const long long gain = static_cast<long long>(c.days) * dailyExp(s.type);
    c.gain = static_cast<int>(std::min<long long>(gain, INT_MAX));
    c.experience = data::addSaturated(experience, c.gain);
    return c;
}

CVIP::Credit CVIP::credit() {
    const Stored s = stored();
    int64_t previous = 0;
    Credit c = creditFor(s, experience(), engine::Clock::now(), previous);
    if (previous == s.previous && c.gain == 0) return c;
    engine::FileTransaction tx;
    writeTime(kPreviousKey, previous);
    if (c.gain != 0 && !writeExperience(c.experience)) {
        // The mark goes back along with the refused experience, so the same days are counted again
        // next time.
        writeTime(kPreviousKey, s.previous);
        c.experience -= c.gain;
        c.gain = 0;
        return c;
    }
    if (!rewards::flushPreferences() || !tx.commit()) {
        writeTime(kPreviousKey, s.previous);
        c.experience -= c.gain;
        c.gain = 0;
    }
    return c;
}

CVIP::Level CVIP::levelFor(int x) {
    ItemHashMap table;
    CDataRW::readVIPLevelDataToMap(table);
    auto threshold = [&](int level) -> int {
        auto it = table.find(level);
        return it != table.end() && it->second ? it->second->getpVIPLevelData().VIPExp : -1;
    };
    Level l;
    for (int i = 1; i <= kMaxLevel; ++i) {
        const int need = threshold(i);
        // The climb stops at the first threshold that is missing or above x, so a gap in the table
        // hides the levels behind it.
        if (need < 0 || need > x) break;
        l.level = i;
        l.reached = need;
    }
    l.next = std::max(0, threshold(l.level + 1));
    // Four segments of the bar, for levels 1 to 4.
    static constexpr double kSegment[] = {0.11, 0.203, 0.284, 0.403};
    if (l.level >= kMaxLevel) {
        l.percent = 100;
    } else if (l.next > l.reached) {
        // The segments add up to 1. Level 3 starts at 0.11 + 0.203 = 0.313; halfway to level 4
        // adds 0.5 * 0.284 = 0.142, so the bar shows 45.
        double start = 0;
        for (int i = 0; i < l.level - 1; ++i) start += kSegment[i];
        // Level 1 fills its segment from 0 experience, the others from their threshold.
        const double into = l.level == 1 ? double(x) / l.next : double(x - l.reached) / double(l.next - l.reached);
        l.percent = l.level == 0 ? 0 : static_cast<int>((into * kSegment[l.level - 1] + start) * 100);
    }
    return l;
}

CVIP::Refusal CVIP::buy(Kind kind) {
    const Offer o = offer(kind);
    if (o.cost <= 0) return Refusal::Kind;
    if (CPlayer::current().diamonds < o.cost) return Refusal::Diamonds;
    const Stored s = stored();
    auto* prefs = Preferences::getInstance();
    // These are the values from before credit() ran, so days credited during a purchase that fails
    // are counted again later.
    auto restore = [&] {
        writeTime(kPreviousKey, s.previous);
        writeTime(kEndKey, s.end);
        prefs->setIntegerForKey(kTypeKey, s.type);
    };
    engine::FileTransaction tx;
    // Days not yet credited are earned at the rate of the membership they fell in.
    const Credit before = credit();
    const int64_t now = engine::Clock::now();
    const CPlayer::Change paid = CPlayer::change(0, 0, -o.cost);
    if (!paid.ok) {
        restore();
        return paid.refusal == CPlayer::Refusal::Diamonds ? Refusal::Diamonds : Refusal::Player;
    }
    int64_t end = s.end;
    int bonus = 0;
    // A new membership sets both the mark and the end from now; an extension adds to the old end
    // and leaves the mark alone, so 5 days left plus a month make 35.
    if (end < now) {
        writeTime(kPreviousKey, now);
        end = now + o.seconds;
        bonus = o.freshBonus;
    } else {
        end = std::min(kMaxTime, end + o.seconds);
        bonus = o.runningBonus;
    }
    prefs->setIntegerForKey(kTypeKey, kind);
    writeTime(kEndKey, end);
    // before.experience already includes the days just credited, so the bonus goes on top of them.
    // Extending by a month has a bonus of 0 and skips this write.
    const bool ok = (bonus == 0 || writeExperience(data::addSaturated(before.experience, bonus))) &&
                    rewards::flushPreferences() && tx.commit();
    if (!ok) {
        restore();
        return Refusal::Store;
    }
    return Refusal::None;
}

bool CVIP::awardTakenToday() { return stored().awardDay == rewards::todayDayNumber(); }

CVIP::Refusal CVIP::receiveAward(VIPAwardData* given) {
    // The level rests on experience alone; the end date of the membership is not looked at.
    const Level l = levelFor(experience());
    if (l.level < 1) return Refusal::NotVIP;
    const int today = rewards::todayDayNumber();
    if (stored().awardDay == today) return Refusal::AlreadyTaken;
    const VIPAwardData a = CDataRW::readVIPAwardData(l.level);
    // A row whose key differs from the level asked for counts as no award.
    if (a.key != l.level) return Refusal::NoAward;
    engine::FileTransaction tx;
    // Each early return below leaves tx uncommitted, so gold already credited is dropped when a
    // later part is refused.
    if (a.awardNum1 > 0 && !CPlayer::change(0, a.awardNum1, 0).ok) return Refusal::Player;
    if (a.awardNum2 > 0 && !rewards::grantFertilizer(a.awardKey2, a.awardNum2)) return Refusal::Goods;
    if (a.awardNum3 > 0 && !rewards::grantSeed(a.awardKey3, a.awardNum3, 100)) return Refusal::Goods;
    auto* prefs = Preferences::getInstance();
    const int before = prefs->getIntegerForKey(kAwardDayKey);
    prefs->setIntegerForKey(kAwardDayKey, today);
    if (!rewards::flushPreferences() || !tx.commit()) {
        prefs->setIntegerForKey(kAwardDayKey, before);
        return Refusal::Store;
    }
    if (given) *given = a;
    return Refusal::None;
}
