/*
 * Sells warehouse goods, either part of one row or every row that sells for gold, and credits the
 * player with the proceeds. Both paths write the bag first, then the player, and commit last, so
 * any refusal on the way leaves the saves as they were. Refusals go through one helper that logs
 * the reason and returns a result with nothing sold.
 */
#include "Model/CSale.h"

#include <algorithm>
#include <climits>

#include "Data/CDataRW.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

namespace {

CSale::Result refused(CSale::Refusal why, const char* reason, int key) {
    engine::Log::info("CSale::sell : item %d not sold: %s", key, reason);
    CSale::Result r;
    r.refusal = why;
    return r;
}

}  // namespace

CSale::Result CSale::sell(CBag::Kind kind, int key, int quantity) {
    if (kind == CBag::Kind::Fertilizer) return refused(Refusal::NotInBag, "not sold in the warehouse", key);
    if (quantity < 1) return refused(Refusal::Quantity, "nothing chosen", key);
    engine::FileTransaction tx;
    const bagseedmessage before = CBag::row(kind, key);
    // A request above the stock sells what is there: 10 asked with 4 held sells 4. An empty row
    // gives 0 and is refused next.
    const int taken = std::min(quantity, before.num);
    if (taken < 1) return refused(Refusal::NotInBag, "no longer in the bag", key);
    if (before.lock == 1) return refused(Refusal::Locked, "locked", key);
    // Widened before multiplying so the range check sees the true product; the casts to int below
    // depend on it.
    const long long total = static_cast<long long>(taken) * before.price;
    if (total > INT_MAX || total < INT_MIN) return refused(Refusal::Range, "worth more than can be counted", key);

    const CBag::Result out = CBag::take(kind, key, taken);
    if (!out.ok) return refused(Refusal::Store, "the bag could not be saved", key);
    Result r;
    r.sold = taken;
    r.amount = static_cast<int>(total);
    r.experience = sellsForExperience(kind, key);
    r.name = before.name;
    // The same amount is paid either as experience or as gold, never both.
    r.player = r.experience ? CPlayer::change(r.amount, 0, 0) : CPlayer::change(0, r.amount, 0);
    if (!r.player.ok) {
        Result no = refused(CPlayer::isStoreFault(r.player.refusal) ? Refusal::Store : Refusal::Player,
                            "the player cannot be credited", key);
        // Carries the player's own refusal along, so the caller can tell why the credit failed.
        no.player = r.player;
        return no;
    }
    if (!tx.commit()) return refused(Refusal::Store, "the saves could not be replaced", key);
    r.ok = true;
    return r;
}

CSale::Result CSale::sellAll(CBag::Kind kind) {
    if (kind == CBag::Kind::Fertilizer) return refused(Refusal::NotInBag, "not sold in the warehouse", 0);
    ItemMap rows;
    if (kind == CBag::Kind::Leaf)
        CDataRW::readBagPlantDataToMap(rows);
    else
        CDataRW::readBagSeedDataToMap(rows);
    engine::FileTransaction tx;
    long long total = 0;
    int sold = 0;
    for (const auto& [key, item] : rows) {
        bagseedmessage row =
            kind == CBag::Kind::Leaf ? CBag::fromLeaf(item->getBagplantmessage()) : item->getBagseedmessage();
        // Rows that do not sell for gold or are already empty stay untouched and are not counted.
        if (!sellsForGold(kind, row) || row.num <= 0) continue;
        total += static_cast<long long>(row.num) * row.price;
        row.num = 0;
        row.lock = 0;
        if (!CBag::write(kind, row)) return refused(Refusal::Store, "the bag could not be saved", key);
        // Counts rows, not units as in sell: 3 units at 10 and 5 units at 4 give sold 2 and amount
        // 50.
        ++sold;
    }
    if (sold == 0) return refused(Refusal::NotInBag, "nothing to sell", 0);
    // The rows are already written at this point, but only inside the uncommitted transaction, so
    // refusing here still keeps the goods.
    if (total > INT_MAX || total < INT_MIN) return refused(Refusal::Range, "worth more than can be counted at once", 0);
    Result r;
    r.sold = sold;
    r.amount = static_cast<int>(total);
    r.player = CPlayer::change(0, r.amount, 0);
    if (!r.player.ok) {
        Result no = refused(CPlayer::isStoreFault(r.player.refusal) ? Refusal::Store : Refusal::Player,
                            "the player cannot be credited", 0);
        no.player = r.player;
        return no;
    }
    if (!tx.commit()) return refused(Refusal::Store, "the saves could not be replaced", 0);
    r.ok = true;
    return r;
}
