#include "Model/CSale.h"

#include <algorithm>
#include <climits>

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
    const int taken = std::min(quantity, before.num);
    if (taken < 1) return refused(Refusal::NotInBag, "no longer in the bag", key);
    if (before.lock == 1) return refused(Refusal::Locked, "locked", key);
    const long long total = static_cast<long long>(taken) * before.price;
    if (total > INT_MAX || total < INT_MIN) return refused(Refusal::Range, "worth more than can be counted", key);

    const CBag::Result out = CBag::take(kind, key, taken);
    if (!out.ok) return refused(Refusal::Store, "the bag could not be saved", key);
    Result r;
    r.sold = taken;
    r.amount = static_cast<int>(total);
    r.experience = sellsForExperience(kind, key);
    r.name = before.name;
    r.player = r.experience ? CPlayer::change(r.amount, 0, 0) : CPlayer::change(0, r.amount, 0);
    if (!r.player.ok) {
        Result no = refused(CPlayer::isStoreFault(r.player.refusal) ? Refusal::Store : Refusal::Player,
                            "the player cannot be credited", key);
        no.player = r.player;
        return no;
    }
    if (!tx.commit()) return refused(Refusal::Store, "the saves could not be replaced", key);
    r.ok = true;
    return r;
}
