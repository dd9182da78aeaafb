/*
 * Loads the stored player, works out level and currency changes in memory, and writes the outcome
 * back. A change is read, judged by the pure rule in apply, and stored only when accepted. After a
 * successful write the in-memory revision goes up first and the level-up listener runs second, so
 * a listener that compares revisions already sees the new one.
 */
#include "Model/CPlayer.h"

#include <utility>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "engine/Log.h"

namespace {

// The one player of a save; the registry in the views carries the same id.
constexpr int kUserId = 1;

// Kept in memory and starting at 0 in each run, so a value only means something against one taken
// earlier in the same run.
std::uint64_t s_revision = 0;
std::function<void(int)> s_levelUpListener;

CPlayer::State fromRecord(const usermessage& u) {
    CPlayer::State s;
    s.level = u.userlevel;
    s.experience = u.userex;
    s.gold = u.usergold;
    s.diamonds = u.userdiamond;
    return s;
}

}  // namespace

int CPlayer::requiredFor(int level) { return CDataRW::readLeveMessage(level); }

// A level of 0 or less marks a missing record. `out` is overwritten even then, so callers must
// check the result before using it.
bool CPlayer::read(State& out) {
    out = fromRecord(CDataRW::readUserMessage(kUserId));
    return out.level > 0;
}

CPlayer::State CPlayer::current() {
    State s;
    read(s);
    return s;
}

CPlayer::Change CPlayer::apply(const State& from, int experience, int gold, int diamonds,
                               const std::function<int(int)>& required) {
    Change c;
    c.before = from;
    c.after = from;
    State& to = c.after;
    if (!data::addWithinRange(from.gold, gold, to.gold) ||
        !data::addWithinRange(from.diamonds, diamonds, to.diamonds) ||
        !data::addWithinRange(from.experience, experience, to.experience)) {
        // An earlier sum may already have been stored in `after`, so it is reset whole.
        c.after = from;
        c.refusal = Refusal::Range;
        return c;
    }
    if (gold < 0 && to.gold < 0) {
        c.after = from;
        c.refusal = Refusal::Gold;
        return c;
    }
    if (diamonds < 0 && to.diamonds < 0) {
        c.after = from;
        c.refusal = Refusal::Diamonds;
        return c;
    }
    int need = required(to.level);
    // Surplus experience carries over: 90 plus 50 against a threshold of 100 gives one level and
    // leaves 40. A threshold of 0 ends the loop, which would otherwise gain levels without using
    // up experience.
    while (need > 0 && to.experience >= need) {
        if (to.level >= kMaxLevel) {
            to.experience = required(kMaxLevel);
            break;
        }
        ++to.level;
        ++c.levelsGained;
        to.experience -= need;
        need = required(to.level);
    }
    if (to.level >= kMaxLevel && to.experience > required(kMaxLevel)) to.experience = required(kMaxLevel);
    c.required = required(to.level);
    c.ok = true;
    return c;
}

CPlayer::Change CPlayer::change(int experience, int gold, int diamonds) {
    State from;
    if (!read(from)) {
        engine::Log::error("%s : %s", "CPlayer::change", "the player record is missing; nothing changes");
        Change c;
        c.refusal = Refusal::NoPlayer;
        return c;
    }
    Change c = apply(from, experience, gold, diamonds, requiredFor);
    if (!c.ok) {
        if (c.refusal == Refusal::Range)
            engine::Log::warning(
                "CPlayer::change : a change of %d experience, %d gold, %d diamonds would leave the "
                "number range; refused",
                experience, gold, diamonds);
        return c;
    }
    // The whole record is read again so that fields outside State survive the write.
    usermessage user = CDataRW::readUserMessage(kUserId);
    user.userlevel = c.after.level;
    user.userex = c.after.experience;
    user.usergold = c.after.gold;
    user.userdiamond = c.after.diamonds;
    ItemRef holder(CItemProperty::create());
    holder->setUsermessage(user);
    ItemMap map;
    map[kUserId] = holder;
    if (!CDataRW::writeUserMessage(map)) {
        c.ok = false;
        c.refusal = Refusal::Store;
        c.after = from;
        return c;
    }
    ++s_revision;
    if (c.levelsGained > 0 && s_levelUpListener) s_levelUpListener(c.after.level);
    return c;
}

std::uint64_t CPlayer::revision() { return s_revision; }

void CPlayer::setLevelUpListener(std::function<void(int)> listener) { s_levelUpListener = std::move(listener); }
