/*
 * Turns a shop row into an offer and carries out its purchase. make() fixes the kind, price,
 * currency and level once, and the gates, totals and buy() all work from those fields. buy()
 * checks the offer, quantity, levels and price range before it opens a transaction, then charges
 * the player, hands over the goods by kind and commits. A refusal on the way returns before the
 * commit, so the charge is not kept either.
 */
#include "Model/COffer.h"

#include <climits>
#include <cmath>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CBag.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

namespace {

// Clamps the upper end only: a price of 20000000 times 200 is 4000000000 and becomes INT_MAX.
int clampToInt(long long value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

// Builds a new Purchase, so the total, quantity and item name of the failed attempt are not passed
// on. The log line is the only place that holds the detailed reason.
COffer::Purchase refusedPurchase(COffer::Refusal why, const char* reason, int key) {
    engine::Log::info("COffer::buy : item %d not bought: %s", key, reason);
    COffer::Purchase p;
    p.refusal = why;
    return p;
}

// Keeps a failed save apart from a bag that will not take the goods; every refusal other than
// Store becomes Bag.
COffer::Refusal fromBag(const CBag::Result& r) {
    return r.refusal == CBag::Refusal::Store ? COffer::Refusal::Store : COffer::Refusal::Bag;
}

}  // namespace

COffer COffer::make(Shop shop, int tab, int key, const CItemProperty* row, int teaArtLevel) {
    COffer o;
    o.m_key = key;
    if (!row) return o;
    // ItemRef needs a non-const pointer, hence the cast. The row must still not be changed through
    // it: this class only reads it, and row() hands it out as const.
    o.m_row = ItemRef(const_cast<CItemProperty*>(row));
    if (shop == Shop::Plantation && (tab == 0 || tab == 1)) {
        const storemessage seed = row->getStoremessage();
        o.m_kind = tab == 0 ? Kind::GoldSeed : Kind::DiamondSeed;
        o.m_unitPrice = seed.price;
        o.m_itemLevel = seed.level;
        o.m_currency = tab == 0 ? Currency::Gold : Currency::Diamonds;
        o.m_teaArtLevel = teaArtLevel;
    } else if (shop == Shop::Plantation && tab == 2) {
        o.m_kind = Kind::Tool;
        o.m_unitPrice = row->getStoreFettilizer().price;
        o.m_currency = Currency::Diamonds;
    } else if (shop == Shop::Processing && tab == 0) {
        o.m_kind = Kind::ProcessingTool;
        o.m_unitPrice = row->getUpdateTools().buyDiamond;
        o.m_currency = Currency::Diamonds;
    }
    // Any other pair of shop and tab leaves the kind at None, so known() is false and buy()
    // refuses the offer as Unknown.
    return o;
}

int COffer::money(const CPlayer::State& player) const {
    if (!known()) return 0;
    return m_currency == Currency::Gold ? player.gold : player.diamonds;
}

// The order decides which warning shows when several gates are shut. A gold seed of level 5 with
// tea-art level 4 and player level 3 reports TeaArt. Diamond seeds ignore their own level and use
// the fixed minimum of 13.
COffer::Gate COffer::openingGate(const CPlayer::State& player) const {
    switch (m_kind) {
        case Kind::GoldSeed:
            if (m_teaArtLevel < m_itemLevel) return Gate::TeaArt;
            if (player.level < m_itemLevel) return Gate::Level;
            break;
        case Kind::DiamondSeed:
            if (player.level < kTrueSeedMinLevel) return Gate::Level;
            break;
        case Kind::Tool:
        case Kind::ProcessingTool:
            break;
        // None also stands for an open gate, so callers must ask known() before they read this as
        // permission to buy.
        case Kind::None:
            return Gate::None;
    }
    return affordable(1, player) ? Gate::None : Gate::Money;
}

int COffer::step(int quantity, bool plus) {
    if (plus) return quantity < kMaxQuantity ? quantity + 1 : kMinQuantity;
    return quantity > kMinQuantity ? quantity - 1 : kMaxQuantity;
}

COffer::Purchase COffer::buy(int quantity) const {
    if (!known()) return refusedPurchase(Refusal::Unknown, "not in the shop", m_key);
    if (quantity < kMinQuantity || quantity > kMaxQuantity)
        return refusedPurchase(Refusal::Quantity, "quantity out of range", m_key);
    // The gate looks at the price of one item, so Gate::Money is let through here; the charge
    // below settles whether the whole quantity can be paid.
    const Gate gate = openingGate(CPlayer::current());
    if (gate == Gate::TeaArt || gate == Gate::Level) return refusedPurchase(Refusal::Gate, "level too low", m_key);
    const long long total = this->total(quantity);
    // The total is worked out in long long and must fit an int before it is negated for the
    // charge. 100 items at 30000000 make 3000000000 and are refused, as is a negative price.
    if (total < 0 || total > INT_MAX) return refusedPurchase(Refusal::Range, "price out of range", m_key);

    engine::FileTransaction tx;
    Purchase p;
    p.total = total;
    p.quantity = quantity;
    const int price = static_cast<int>(total);
    // Charged first: a refused charge gives nothing.
    p.player = m_currency == Currency::Gold ? CPlayer::change(0, -price, 0) : CPlayer::change(0, 0, -price);
    if (!p.player.ok) {
        const Refusal why = CPlayer::isStoreFault(p.player.refusal) ? Refusal::Store : Refusal::Player;
        Purchase r = refusedPurchase(why, "the player cannot pay", m_key);
        // Passes on the player's own answer, so the caller can tell why the charge failed.
        r.player = p.player;
        return r;
    }

    switch (m_kind) {
        case Kind::GoldSeed:
        case Kind::DiamondSeed: {
            const storemessage seed = m_row->getStoremessage();
            bagseedmessage fresh;
            fresh.key = m_key;
            fresh.level = seed.level;
            fresh.name = seed.name;
            // What one seed sells for in the warehouse.
            if (m_kind == Kind::GoldSeed)
                fresh.price = seed.price / 2;
            else if (m_key == kExpensiveSeedKey)
                fresh.price = clampToInt(static_cast<long long>(seed.price) * 200);
            else
                fresh.price = seed.income / 2;
            fresh.lock = 0;
            const CBag::Result added = CBag::addSeeds(fresh, quantity);
            if (!added.ok) return refusedPurchase(fromBag(added), "the bag cannot take the seeds", m_key);
            // The name comes from the bag's row after the add, not from the shop row.
            p.itemName = CBag::row(CBag::Kind::Seed, m_key).name;
            break;
        }
        case Kind::Tool: {
            const storeFettilizer tool = m_row->getStoreFettilizer();
            // Read before anything is added, so num shows what the player held before this
            // purchase.
            const bagFertilizer had = CBag::fertilizer(m_key);
            p.itemName = had.num != 0 ? had.name : tool.name;
            if (had.num == 0 && tool.type == kExperienceType) {
                // Experience items are used at once; nothing goes into the bag.
                const double gained = std::trunc(quantity * tool.curtailTime);
                // The gain is cut to a whole number: 3 items of 2.5 give 7. The test is written in
                // the negative so that NaN, which fails every comparison, is refused before the
                // cast to int.
                if (!(gained >= 0 && gained <= INT_MAX))
                    return refusedPurchase(Refusal::Range, "experience out of range", m_key);
                const CPlayer::Change c = CPlayer::change(static_cast<int>(gained), 0, 0);
                if (!c.ok) return refusedPurchase(Refusal::Range, "experience refused", m_key);
                break;
            }
            bagFertilizer fresh = CBag::freshFertilizer(tool);
            fresh.key = m_key;
            // Fertilizers come one by one, the other tools in tens.
            const int units = tool.type == kFertilizerType ? quantity : 10 * quantity;
            const CBag::Result added = CBag::addFertilizer(fresh, units);
            if (!added.ok) return refusedPurchase(fromBag(added), "the bag cannot take the tools", m_key);
            break;
        }
        case Kind::ProcessingTool: {
            const updateTools tool = m_row->getUpdateTools();
            bagUpdateTools row = CDataRW::readBagUpdateToolsMessage(m_key);
            // A row already held only gains in number and keeps its name, price and lock. A num of
            // 0 means there is no usable row, so a fresh one is built.
            if (row.num != 0) {
                // A sum outside the allowed range is refused rather than clamped, as the player
                // would otherwise pay for tools that never arrive.
                if (!data::addWithinRange(row.num, quantity, row.num))
                    return refusedPurchase(Refusal::Bag, "the bag cannot take the tools", m_key);
            } else {
                row = bagUpdateTools{};
                row.key = m_key;
                row.name = tool.name;
                row.num = quantity;
                row.sellPrice = tool.buyDiamond;
                row.isLock = 0;
            }
            ItemRef holder(CItemProperty::create());
            holder->setBagUpdateTools(row);
            if (!CDataRW::writeBagUpdateToolsDataToJson(ItemMap{{m_key, holder}}))
                return refusedPurchase(Refusal::Store, "the bag could not be saved", m_key);
            p.itemName = row.name;
            break;
        }
        case Kind::None:
            break;
    }
    // ok is set only after the commit, so a Purchase with ok true always stands for saved goods
    // and a saved charge.
    if (!tx.commit()) return refusedPurchase(Refusal::Store, "the saves could not be replaced", m_key);
    p.ok = true;
    return p;
}
