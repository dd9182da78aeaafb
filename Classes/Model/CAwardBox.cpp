/*
 * Keeps the map's award box as two preference values, an on-map flag and the time the last box
 * left, and turns a box into gold or into one of the award rows. Once placed() has set the flag,
 * sell() and open() pay out inside one engine::FileTransaction, then clear the flag and stamp the
 * time before committing. When that last step fails, both preferences are put back by hand.
 * delayBeforeNext() works from the same stamp.
 */
#include "Model/CAwardBox.h"

#include <algorithm>

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
#include "Model/CRewardGoods.h"
#include "UtilTools/UtilTools.h"
#include "engine/Clock.h"
#include "engine/FileTransaction.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

using engine::Preferences;

// An older version kept the flag coded; the helper reads that once and stores it plain.
bool CAwardBox::onMap() { return UtilTools::getPlainIntegerForKey(kOnMapKey) == 1; }

double CAwardBox::delayBeforeNext(int64_t now) {
    if (onMap()) return 0;
    const double left = Preferences::getInstance()->getDoubleForKey(kLeftKey);
    const double since = double(now) - left;
    // A new game waits the full time too, and so does a clock set back
    // (rather than for ever).
    if (!(left > 0) || since < 0) return kNextBoxSeconds;
    // A box that left at 1000 gives 6 seconds at 1004; from 1010 on, max holds the result at 0.
    return std::max(0.0, kNextBoxSeconds - since);
}

void CAwardBox::placed() {
    Preferences::getInstance()->setIntegerForKey(kOnMapKey, 1);
    rewards::flushPreferences();
}

// A negative stored count reads as no keys.
int CAwardBox::keys() { return std::max(0, CDataRW::readBagFertilizerMessage(kKeyItem).num); }

// `row` is filled as soon as the key is found, so it can hold data even when the result is false
// because its num is below 1.
bool CAwardBox::__awardRow(int key, boxAwardData& row) {
    ItemHashMap table;
    CDataRW::readBoxAwardDataToMap(table);
    auto it = table.find(key);
    if (it == table.end() || !it->second) return false;
    row = it->second->getBoxAwardData();
    return row.num > 0;
}

// `awardKey` names an item for fertilizers and seeds alone; experience and gold need just a
// positive amount.
bool CAwardBox::__grantable(const boxAwardData& row) {
    switch (row.key) {
        case kExperience:
        case kGold:
            return row.num > 0;
        case kFertilizer:
            return rewards::canGrantFertilizer(row.awardKey, row.num);
        case kSeeds:
            return rewards::canGrantSeed(row.awardKey, row.num);
        default:
            return false;
    }
}

// A roll can land on any of the four rows, so a single bad one makes the whole set incomplete.
bool CAwardBox::awardsComplete() {
    for (int k = 1; k <= kAwards; ++k) {
        boxAwardData row;
        if (!__awardRow(k, row) || !__grantable(row)) return false;
    }
    return true;
}

namespace {
// Takes the box off the map in the preferences; joins the caller's transaction.
bool takeOffMap() {
    auto* prefs = Preferences::getInstance();
    prefs->setDoubleForKey(CAwardBox::kLeftKey, double(engine::Clock::now()));
    prefs->setIntegerForKey(CAwardBox::kOnMapKey, 0);
    return rewards::flushPreferences();
}
// The flag goes back to 1 without being passed in, because both callers got past onMap() first.
void undoTakeOff(double left) {
    auto* prefs = Preferences::getInstance();
    prefs->setDoubleForKey(CAwardBox::kLeftKey, left);
    prefs->setIntegerForKey(CAwardBox::kOnMapKey, 1);
}
}  // namespace

CAwardBox::Refusal CAwardBox::sell() {
    if (!onMap()) return Refusal::NoBox;
    // Has to be read before takeOffMap() overwrites the stamp, or undoTakeOff() would have nothing
    // to restore.
    const double left = Preferences::getInstance()->getDoubleForKey(kLeftKey);
    engine::FileTransaction tx;
    if (!CPlayer::change(0, kSalePrice, 0).ok) return Refusal::Player;
    if (!takeOffMap() || !tx.commit()) {
        undoTakeOff(left);
        return Refusal::Store;
    }
    return Refusal::None;
}

int CAwardBox::drawRoll() {
    engine::Random::seed(static_cast<long>(engine::Clock::now()));
    // The remainder is 0 to 3 and the 1 moves it onto the row keys: a draw of 10 gives 10 % 4 + 1
    // = 3.
    return static_cast<int>(engine::Random::next() % kAwards) + 1;
}

CAwardBox::Refusal CAwardBox::open(int roll, boxAwardData* given) {
    if (!onMap()) return Refusal::NoBox;
    bagFertilizer key = CDataRW::readBagFertilizerMessage(kKeyItem);
    if (key.num < 1) return Refusal::NoKey;
    boxAwardData row;
    // Checked ahead of the transaction, so a row that cannot be granted costs neither the key nor
    // the box.
    if (!__awardRow(roll, row) || !__grantable(row)) return Refusal::NoAward;
    const double left = Preferences::getInstance()->getDoubleForKey(kLeftKey);
    engine::FileTransaction tx;
    bool ok = true;
    switch (row.key) {
        case kExperience:
            ok = CPlayer::change(row.num, 0, 0).ok;
            break;
        case kGold:
            ok = CPlayer::change(0, row.num, 0).ok;
            break;
        case kFertilizer:
            ok = rewards::grantFertilizer(row.awardKey, row.num);
            break;
        case kSeeds:
            ok = rewards::grantSeed(row.awardKey, row.num, 50);
            break;
        default:
            ok = false;
    }
    if (!ok) return Refusal::Player;
    // Read again: the award may have been more box keys.
    key = CDataRW::readBagFertilizerMessage(kKeyItem);
    // With 2 keys and an award of 3 more, the fresh read gives 5 and 4 are stored; the count read
    // at the top would have stored 1 and lost the award.
    key.num -= 1;
    ItemRef item(CItemProperty::create());
    item->setBagFertilizer(key);
    ItemMap map;
    map[kKeyItem] = item;
    if (!CDataRW::writeBagFertilizerDataToJson(map)) return Refusal::Store;
    if (!takeOffMap() || !tx.commit()) {
        undoTakeOff(left);
        return Refusal::Store;
    }
    if (given) *given = row;
    return Refusal::None;
}
