/*
 * Reads, changes and writes back one bag row at a time. Seeds and leaves share the seed row's
 * form, so take() and setLock() follow a single path through row() and write(); a fertilizer fits
 * that form only in part, and write() fills in the rest from storage. The add, take and lock
 * operations open an engine::FileTransaction before their first read. They end either in stored(),
 * which commits after a successful write, or in refused(), which leaves the transaction
 * uncommitted.
 */
#include "Model/CBag.h"

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

namespace {

// Copies member by member between the seed and leaf records. A member added to both must be copied
// here too, or it is lost whenever a leaf passes through row() and write().
template <class To, class From>
To sameRow(const From& from) {
    To to;
    to.key = from.key;
    to.name = from.name;
    to.num = from.num;
    to.price = from.price;
    to.level = from.level;
    to.lock = from.lock;
    return to;
}

bool writeFertilizerRow(const bagFertilizer& record) {
    ItemRef holder(CItemProperty::create());
    holder->setBagFertilizer(record);
    return CDataRW::writeBagFertilizerDataToJson(ItemMap{{record.key, holder}});
}

CBag::Result refused(CBag::Refusal why, int count) {
    CBag::Result r;
    r.refusal = why;
    r.count = count;
    return r;
}

// `tx` is the transaction the caller opened before reading the row. A failed write returns before
// the commit and reports the old count.
CBag::Result stored(bool written, int before, int after, engine::FileTransaction& tx) {
    if (!written) return refused(CBag::Refusal::Store, before);
    tx.commit();
    CBag::Result r;
    r.ok = true;
    r.count = after;
    return r;
}

// `have` is taken by value, so a caller may pass the same variable as `have` and `out`. With
// 2147483647 in the bag, adding 1 is refused; so is an `n` of 0 or less, whatever the count.
bool grown(int have, int n, int& out, int key) {
    if (n >= 1 && data::addWithinRange(have, n, out)) return true;
    engine::Log::warning("CBag : the bag cannot hold %d more of item %d", n, key);
    return false;
}

}  // namespace

bagseedmessage CBag::row(Kind kind, int key) {
    if (kind == Kind::Seed) return CDataRW::readBagSeedMessage(key);
    if (kind == Kind::Leaf) return sameRow<bagseedmessage>(CDataRW::readBagPlantMessage(key));
    // Level and lock keep their defaults here, as a fertilizer's are not carried over.
    const bagFertilizer f = CDataRW::readBagFertilizerMessage(key);
    bagseedmessage r;
    r.key = f.key;
    r.name = f.name;
    r.num = f.num;
    r.price = f.price;
    return r;
}

bagseedmessage CBag::fromLeaf(const bagplantmessage& leaf) { return sameRow<bagseedmessage>(leaf); }

bagplantmessage CBag::toLeaf(const bagseedmessage& row) { return sameRow<bagplantmessage>(row); }

bagFertilizer CBag::fertilizer(int key) { return CDataRW::readBagFertilizerMessage(key); }

int CBag::count(Kind kind, int key) { return row(kind, key).num; }

bool CBag::write(Kind kind, const bagseedmessage& r) {
    ItemRef holder(CItemProperty::create());
    if (kind == Kind::Seed) {
        holder->setBagseedmessage(r);
        return CDataRW::writeBagSeedDataToJson(ItemMap{{r.key, holder}});
    }
    if (kind == Kind::Leaf) {
        holder->setBagplantmessage(sameRow<bagplantmessage>(r));
        return CDataRW::writeBagPlantDataToJson(ItemMap{{r.key, holder}});
    }
    // The seed form has no curtailTime, instruction or type, so the stored row is read again and
    // just its key and count are replaced. A name or price changed in `r` is not written for a
    // fertilizer.
    bagFertilizer f = CDataRW::readBagFertilizerMessage(r.key);
    f.key = r.key;
    f.num = r.num;
    return writeFertilizerRow(f);
}

namespace {

// A new row takes `fresh` whole; a row in the bag keeps its members and grows.
template <class Row>
CBag::Result addToRow(const Row& fresh, int n, Row (*read)(int), bool (*store)(const Row&)) {
    engine::FileTransaction tx;
    Row r = read(fresh.key);
    const int before = r.num;
    if (r.num == 0) {
        r = fresh;
        // The count inside `fresh` is dropped: a `fresh.num` of 5 with `n` 3 stores 3, not 8.
        r.num = 0;
    }
    if (!grown(r.num, n, r.num, fresh.key)) return refused(CBag::Refusal::Range, before);
    return stored(store(r), before, r.num, tx);
}

// Gives write() the one-argument shape that addToRow() takes as its `store` pointer.
bool storeSeedRow(const bagseedmessage& r) { return CBag::write(CBag::Kind::Seed, r); }

}  // namespace

CBag::Result CBag::addSeeds(const bagseedmessage& fresh, int n) {
    return addToRow<bagseedmessage>(fresh, n, &CDataRW::readBagSeedMessage, &storeSeedRow);
}

CBag::Result CBag::addFertilizer(const bagFertilizer& fresh, int n) {
    return addToRow<bagFertilizer>(fresh, n, &CDataRW::readBagFertilizerMessage, &writeFertilizerRow);
}

bagFertilizer CBag::freshFertilizer(const storeFettilizer& row) {
    bagFertilizer f;
    f.key = row.key;
    f.name = row.name;
    f.curtailTime = row.curtailTime;
    f.price = row.price;
    f.instruction = row.instruction;
    f.type = row.type;
    return f;
}

CBag::Result CBag::addLeaves(const bagplantmessage& fresh, int n) {
    engine::FileTransaction tx;
    const bagplantmessage had = CDataRW::readBagPlantMessage(fresh.key);
    // Starting from `fresh` is what brings in the new price; the lock and the count are then the
    // two members that depend on the stored row.
    bagplantmessage r = fresh;
    const bool inBag = had.num >= 1;
    r.lock = inBag ? had.lock : 0;
    if (!inBag)
        r.num = n;
    else if (!grown(had.num, n, r.num, fresh.key))
        return refused(Refusal::Range, had.num);
    // grown() tests `n` just for a row already in the bag, so a new row needs this check before
    // anything is written.
    if (n < 1) return refused(Refusal::Range, had.num);
    ItemRef holder(CItemProperty::create());
    holder->setBagplantmessage(r);
    return stored(CDataRW::writeBagPlantDataToJson(ItemMap{{r.key, holder}}), had.num, r.num, tx);
}

CBag::Result CBag::take(Kind kind, int key, int n) {
    engine::FileTransaction tx;
    bagseedmessage r = row(kind, key);
    if (r.num <= 0) return refused(Refusal::Missing, r.num);
    // Taking all 5 of 5 is allowed and writes a row with num 0. An `n` below 1 is reported as
    // Short too, which keeps a negative amount from adding to the bag.
    if (n < 1 || r.num < n) return refused(Refusal::Short, r.num);
    const int before = r.num;
    r.num -= n;
    return stored(write(kind, r), before, r.num, tx);
}

CBag::Result CBag::setLock(Kind kind, int key, bool locked) {
    engine::FileTransaction tx;
    bagseedmessage r = row(kind, key);
    // Fertilizers are refused because write() would not store their lock.
    if (r.num <= 0 || kind == Kind::Fertilizer) return refused(Refusal::Missing, r.num);
    r.lock = locked ? 1 : 0;
    return stored(write(kind, r), r.num, r.num, tx);
}
