/*
 * Works out what a recipe still lacks, makes products from tea and gold, and exchanges finished
 * lots. The catalogue rows feed recipe(), whose shortages decide both canCompose() and the first
 * check in compose(). compose() then charges the gold, takes the tea and adds one unit to the
 * holding in a single transaction, while exchange() needs only one write to the holding.
 */
#include "Model/CLaboratory.h"

#include <algorithm>
#include <map>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

namespace {

// Returns a pointer into r, so callers can read or lower the stock in place. It lives only as long
// as r; a level outside 1 to 5 gives null, which callers must test.
int* levelOf(bagStirFriedProduction& r, int level) {
    switch (level) {
        case 1:
            return &r.level1;
        case 2:
            return &r.level2;
        case 3:
            return &r.level3;
        case 4:
            return &r.level4;
        case 5:
            return &r.level5;
        default:
            return nullptr;
    }
}

// A productKey of 0 selects the rows of all products.
std::vector<laboraryData> rowsOf(int productKey) {
    ItemMap map;
    CDataRW::readLaboraryDataToMap(map);
    std::vector<laboraryData> out;
    for (const auto& [key, item] : map) {
        const laboraryData row = item->getLaboraryData();
        if (productKey == 0 || row.productKey == productKey) out.push_back(row);
    }
    return out;
}

bool writeHolding(const bagLaboraryData& b) {
    ItemRef holder(CItemProperty::create());
    holder->setBagLaboraryData(b);
    ItemMap map;
    map[b.productKey] = holder;
    return CDataRW::writeBagLaboraryDataToJson(map);
}

}  // namespace

std::vector<int> CLaboratory::products() {
    std::vector<int> out;
    // Only neighbouring repeats are dropped, so each product is listed once as long as its rows
    // stand together in the catalogue.
    for (const laboraryData& row : rowsOf(0))
        if (out.empty() || out.back() != row.productKey) out.push_back(row.productKey);
    return out;
}

std::vector<CLaboratory::Material> CLaboratory::recipe(int productKey) {
    std::vector<Material> out;
    const int gold = CPlayer::current().gold;
    for (const laboraryData& row : rowsOf(productKey)) {
        Material m;
        m.row = row;
        // A materialKey of 0 marks a gold row: its materialNum is an amount of gold, not of tea.
        if (row.materialKey == 0) {
            m.missing = std::max(0, row.materialNum - gold);
        } else {
            bagStirFriedProduction stock = CDataRW::readBagStirFriedProductionMessage(row.materialKey);
            const int* have = levelOf(stock, row.materialLevel);
            // A level with no stock field reports at least 1 missing, even when the row asks for
            // 0, so the recipe can never pass as complete.
            m.missing = have ? std::max(0, row.materialNum - *have) : std::max(row.materialNum, 1);
        }
        out.push_back(m);
    }
    return out;
}

bool CLaboratory::canCompose(int productKey) {
    const std::vector<Material> rows = recipe(productKey);
    // all_of is true for an empty list, so a product without rows has to be ruled out first.
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const Material& m) { return m.missing == 0; });
}

bagLaboraryData CLaboratory::holding(int productKey) { return CDataRW::readBagLaboraryData(productKey); }

int CLaboratory::lots(const bagLaboraryData& b) { return b.productNum > 0 ? b.num / b.productNum : 0; }

CLaboratory::Refusal CLaboratory::compose(int productKey) {
    const char* where = "CLaboratory::compose";
    const std::vector<Material> rows = recipe(productKey);
    if (rows.empty()) return Refusal::NoRecipe;
    for (const Material& m : rows)
        if (m.missing > 0) return Refusal::Missing;

    engine::FileTransaction tx;
    int gold = 0;
    // recipe() holds each gold row against the full purse on its own. Here the rows are summed,
    // and the charge below decides whether the player can pay them together.
    for (const Material& m : rows)
        if (m.row.materialKey == 0 && !data::addWithinRange(gold, m.row.materialNum, gold)) return Refusal::Gold;
    if (gold > 0 && !CPlayer::change(0, -gold, 0).ok) {
        engine::Log::error("%s : %s", where, "gold is not eng");
        return Refusal::Gold;
    }
    // Rows of the same tea add up: each takes its own amount from the stock.
    std::map<int, bagStirFriedProduction> teas;
    for (const Material& m : rows) {
        if (m.row.materialKey == 0) continue;
        auto it = teas.find(m.row.materialKey);
        // The stock of a tea is read once and then lowered in memory. With 5 in stock and two rows
        // asking for 3 and 4 of the same level, both look met in recipe(), but the first leaves 2
        // and the second is refused.
        if (it == teas.end())
            it = teas.emplace(m.row.materialKey, CDataRW::readBagStirFriedProductionMessage(m.row.materialKey)).first;
        int* level = levelOf(it->second, m.row.materialLevel);
        if (!level || *level < m.row.materialNum) return Refusal::Missing;
        *level -= m.row.materialNum;
    }
    ItemMap teaMap;
    for (const auto& [key, tea] : teas) {
        ItemRef holder(CItemProperty::create());
        holder->setBagStirFriedProduction(tea);
        teaMap[key] = holder;
    }
    if (!teaMap.empty() && !CDataRW::writeBagStirFriedProductionDataToJson(teaMap)) return Refusal::Store;

    bagLaboraryData b = holding(productKey);
    // With no entry, or one with nothing held and nothing exchanged, the name and lot size come
    // fresh from the recipe. Otherwise the saved lot size stays and only the count rises.
    if (b.productKey == 0 || (b.num == 0 && b.exchangeNum == 0)) {
        b = bagLaboraryData{};
        b.productKey = productKey;
        b.productName = rows.front().row.productName;
        b.productNum = rows.front().row.productNum;
        b.exchangeNum = 0;
        b.num = 1;
    } else if (!data::addWithinRange(b.num, 1, b.num)) {
        return Refusal::Store;
    }
    // The gold, the tea and the new unit are kept only by this commit; the refusals above leave
    // the transaction uncommitted.
    if (!writeHolding(b) || !tx.commit()) return Refusal::Store;
    return Refusal::None;
}

CLaboratory::Refusal CLaboratory::exchange(int productKey, int* lotsExchanged) {
    bagLaboraryData b = holding(productKey);
    const int q = lots(b);
    if (q < 1) {
        engine::Log::info("%s : %s", "CLaboratory::exchange", "count is not enough");
        return Refusal::NoLot;
    }
    // With 7 held and a lot size of 3, q is 2: 1 unit stays and exchangeNum rises by 2.
    b.num -= q * b.productNum;
    b.exchangeNum = data::addSaturated(b.exchangeNum, q);
    if (!writeHolding(b)) return Refusal::Store;
    // The caller's count is set only after the save, so a refusal leaves it untouched.
    if (lotsExchanged) *lotsExchanged = q;
    return Refusal::None;
}
