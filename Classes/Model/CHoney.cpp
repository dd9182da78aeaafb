/*
 * Trades honey for gold, gathers it from tapped bees and pays for a better honeycomb. Each change
 * works on a copy of the whole bee record, moves the gold through CPlayer, writes the record back
 * and commits both in one transaction, so a return before the commit keeps neither.
 */
#include "Model/CHoney.h"

#include <climits>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"

int CHoney::stock() { return CDataRW::readBagOnLine().honeyNum; }
int CHoney::level() { return CDataRW::readBagOnLine().honeycombLevel; }

CHoney::Refusal CHoney::sell(int quantity) {
    bagOnLine bees = CDataRW::readBagOnLine();
    // The last test keeps quantity * kPrice within int: 214748364 gives 2147483640, and one more
    // would overflow.
    if (quantity < 1 || quantity > bees.honeyNum || quantity > INT_MAX / kPrice) return Refusal::Quantity;
    engine::FileTransaction tx;
    if (!CPlayer::change(0, quantity * kPrice, 0).ok) return Refusal::Player;
    bees.honeyNum -= quantity;
    if (!CDataRW::writeBagOnLine(bees) || !tx.commit()) return Refusal::Store;
    return Refusal::None;
}

bool CHoney::collectBee(int gold) {
    engine::FileTransaction tx;
    bagOnLine bees = CDataRW::readBagOnLine();
    bees.honeyNum = data::addSaturated(bees.honeyNum, 1);
    return CDataRW::writeBagOnLine(bees) && CPlayer::change(0, gold, 0).ok && tx.commit();
}

CHoney::Upgrade CHoney::upgrade() {
    bagOnLine bees = CDataRW::readBagOnLine();
    const int price = upgradePrice(bees.honeycombLevel);
    // Level 4 costs 20000; level 5, or one below 1, gives 0 and ends here before any charge.
    if (price <= 0) return Upgrade::Top;
    engine::FileTransaction tx;
    const CPlayer::Change paid = CPlayer::change(0, -price, 0);
    if (!paid.ok) return CPlayer::isStoreFault(paid.refusal) ? Upgrade::Store : Upgrade::Gold;
    ++bees.honeycombLevel;
    if (!CDataRW::writeBagOnLine(bees) || !tx.commit()) return Upgrade::Store;
    return Upgrade::Done;
}
