/*
 * Values finished tea and tools, and sells tea from the bag for gold. The totals and the sale
 * share the same price and rounding functions, so a displayed sum agrees with what selling each
 * quality level whole would pay. A sale checks its input, lowers the bag count, credits the player
 * and commits last; leaving before the commit drops the bag write too.
 */
#include "Model/CProcessingStore.h"

#include <climits>
#include <cmath>

#include "Data/CDataRW.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

double CProcessingStore::qualityFactor(int quality) {
    static constexpr double kFactors[kQualityLevels] = {1.03, 1.05, 1.1, 1.15, 1.2};
    return quality >= 1 && quality <= kQualityLevels ? kFactors[quality - 1] : 0.0;
}

// The fraction is cut, not rounded: price 15, count 3, quality 3 is 45 × 1.1 = 49.5, which gives
// 49.
long long CProcessingStore::teaValue(int price, int count, int quality) {
    const double value = static_cast<double>(price) * count * qualityFactor(quality);
    return static_cast<long long>(std::trunc(value));
}

int CProcessingStore::countOf(const bagStirFriedProduction& row, int quality) {
    switch (quality) {
        case 1:
            return row.level1;
        case 2:
            return row.level2;
        case 3:
            return row.level3;
        case 4:
            return row.level4;
        case 5:
            return row.level5;
        default:
            return 0;
    }
}

long long CProcessingStore::teaTotal(const ItemMap& tea, const ItemMap& catalogue) {
    long long total = 0;
    for (const auto& [key, item] : tea) {
        auto it = catalogue.find(key);
        // Tea without a catalogue row counts as 0 instead of stopping the sum.
        const int price = it == catalogue.end() ? 0 : teaPrice(it->second->getStoremessage());
        const bagStirFriedProduction row = item->getBagStirFriedProduction();
        // Each level is truncated on its own: at price 15, one unit each of qualities 2 and 3
        // gives 15 + 16 = 31, not 32 from 32.25.
        for (int q = 1; q <= kQualityLevels; ++q) total += teaValue(price, countOf(row, q), q);
    }
    return total;
}

long long CProcessingStore::toolsTotal(const ItemMap& tools) {
    long long total = 0;
    for (const auto& [key, item] : tools) {
        const bagUpdateTools row = item->getBagUpdateTools();
        if (row.isLock != 1) total += static_cast<long long>(row.num) * row.sellPrice;
    }
    return total;
}

CProcessingStore::Sale CProcessingStore::sellTea(int key, int quality, int count) {
    const char* where = "CProcessingStore::sellTea";
    Sale sale;
    // A factor of 0 means the quality is outside 1..5, so this check also keeps the index into
    // `levels` below within bounds.
    if (count < 1 || qualityFactor(quality) == 0) {
        sale.refusal = Refusal::Quantity;
        return sale;
    }
    engine::FileTransaction tx;
    bagStirFriedProduction row = CDataRW::readBagStirFriedProductionMessage(key);
    if (countOf(row, quality) < count) {
        sale.refusal = Refusal::NotEnough;
        return sale;
    }
    const long long value = teaValue(teaPrice(CDataRW::readStoreMessage(key)), count, quality);
    // The player's gold is an int, so the cast further down relies on this limit.
    if (value > INT_MAX) {
        sale.refusal = Refusal::TooMuch;
        return sale;
    }
    // The pointers refer to the fields of `row` itself, so the subtraction changes the record that
    // is stored next.
    int* levels[] = {&row.level1, &row.level2, &row.level3, &row.level4, &row.level5};
    *levels[quality - 1] -= count;
    ItemRef holder(CItemProperty::create());
    holder->setBagStirFriedProduction(row);
    ItemMap map;
    map[key] = holder;
    if (!CDataRW::writeBagStirFriedProductionDataToJson(map)) {
        sale.refusal = Refusal::Store;
        return sale;
    }
    if (!CPlayer::change(0, static_cast<int>(value), 0).ok) {
        engine::Log::error("%s : %s", where, "the player could not be credited; the tea stays in the bag");
        sale.refusal = Refusal::Credit;
        return sale;
    }
    if (!tx.commit()) {
        sale.refusal = Refusal::Store;
        return sale;
    }
    sale.sold = count;
    sale.gold = static_cast<int>(value);
    sale.name = row.name;
    return sale;
}
