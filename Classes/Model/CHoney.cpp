#include "Model/CHoney.h"

#include <climits>

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"

int CHoney::stock() { return CDataRW::readBagOnLine().honeyNum; }
int CHoney::level() { return CDataRW::readBagOnLine().honeycombLevel; }

CHoney::Refusal CHoney::sell(int quantity) {
    bagOnLine bees = CDataRW::readBagOnLine();
    if (quantity < 1 || quantity > bees.honeyNum || quantity > INT_MAX / kPrice) return Refusal::Quantity;
    engine::FileTransaction tx;
    if (!CPlayer::change(0, quantity * kPrice, 0).ok) return Refusal::Player;
    bees.honeyNum -= quantity;
    if (!CDataRW::writeBagOnLine(bees) || !tx.commit()) return Refusal::Store;
    return Refusal::None;
}
