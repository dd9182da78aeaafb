/*
 * Takes tea boilers through their states: unlock() turns Locked into Idle, startFry() Idle into
 * Frying, finishDue() Frying into Finished, and collect() or brush() return them to Idle. Each
 * action reads the boiler, bag and catalogue rows it needs from the saves, checks them and writes
 * the changed rows back. Actions that pay or touch several files run inside inTransaction(), where
 * the Refusal they return decides whether anything is committed. Purchases share payAndStock().
 * The time and the random draws come from the caller.
 */
#include "Model/CWorkshop.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"

namespace {

using Refusal = CWorkshop::Refusal;

// Wraps one record in a one-entry map, the form the writers take. The setter is a template
// argument, so each helper below names its record type and setter once.
template <class R, void (CItemProperty::*Set)(const R&)>
ItemMap single(int key, const R& row) {
    ItemRef holder(CItemProperty::create());
    (holder.get()->*Set)(row);
    ItemMap map;
    map[key] = holder;
    return map;
}

bool writeTea(const bagStirFriedProduction& r) {
    return CDataRW::writeBagStirFriedProductionDataToJson(
        single<bagStirFriedProduction, &CItemProperty::setBagStirFriedProduction>(r.key, r));
}
bool writeLeaves(const bagplantmessage& r) {
    return CDataRW::writeBagPlantDataToJson(single<bagplantmessage, &CItemProperty::setBagplantmessage>(r.key, r));
}
bool writeBook(const bagTechnologyBook& r) {
    return CDataRW::writeBagTechnologyBookDataToJson(
        single<bagTechnologyBook, &CItemProperty::setBagTechnologyBook>(r.key, r));
}
bool writeTool(const bagUpdateTools& r) {
    return CDataRW::writeBagUpdateToolsDataToJson(single<bagUpdateTools, &CItemProperty::setBagUpdateTools>(r.key, r));
}

Refusal paymentRefusal(const CPlayer::Change& c) {
    switch (c.refusal) {
        case CPlayer::Refusal::Gold:
            return Refusal::Gold;
        case CPlayer::Refusal::Diamonds:
            return Refusal::Diamonds;
        case CPlayer::Refusal::None:
            return Refusal::None;
        default:
            return Refusal::Store;
    }
}

technologyBook bookOf(int plant) {
    ItemMap books;
    CDataRW::readTechnologyBook(books);
    auto it = books.find(plant);
    return it == books.end() ? technologyBook{} : it->second->getTechnologyBook();
}

// One action's files land together: a refusal or a failed write drops them all.
template <class Action>
Refusal inTransaction(const char* where, Action action) {
    engine::FileTransaction tx;
    // Leaving before commit() is what drops the writes, so an action must report a failed write as
    // a Refusal other than None.
    const Refusal r = action();
    if (r != Refusal::None) return r;
    if (!tx.commit()) {
        engine::Log::error("%s : %s", where, "the saves could not be written; nothing changed");
        return Refusal::Store;
    }
    return Refusal::None;
}

int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Pays first, then adds `count` to the bag row (`fresh()` when the row is
// empty) and writes it with `write`: one transaction.
template <class Row, class Fresh, class Write>
Refusal payAndStock(const char* where, Row bag, long long count, int gold, int diamonds, Fresh fresh, Write write) {
    return inTransaction(where, [&] {
        int after = 0;
        // The new stock is worked out before the charge, so a purchase that would overflow the bag
        // costs nothing. The count is compared with INT_MAX before the cast, and a negative stored
        // count is taken as 0: -3 plus 10 gives 10.
        if (count > INT_MAX || !data::addWithinRange(std::max(bag.num, 0), static_cast<int>(count), after))
            return Refusal::Store;
        const Refusal paid = paymentRefusal(CPlayer::change(0, -gold, -diamonds));
        if (paid != Refusal::None) return paid;
        // An empty row is rebuilt from the catalogue; a row with stock keeps its stored name and
        // price, and only num changes.
        if (bag.num <= 0) bag = fresh();
        bag.num = after;
        return write(bag) ? Refusal::None : Refusal::Store;
    });
}

}  // namespace

// --- boilers ------------------------------------------------------------------

std::vector<boilerState> CWorkshop::boilers() {
    ItemMap map;
    CDataRW::readBoilerStateDataToMap(map);
    std::vector<boilerState> out;
    for (const auto& [key, item] : map) out.push_back(item->getBoilerState());
    return out;
}

// Key 0 in the result means not found, so callers must test it before using the other fields.
boilerState CWorkshop::boiler(int key) {
    for (const boilerState& b : boilers())
        if (b.key == key) return b;
    return boilerState{};
}

bool CWorkshop::writeBoiler(const boilerState& b) {
    return CDataRW::writeBoilerStateDataToJson(single<boilerState, &CItemProperty::setBoilerState>(b.key, b));
}

// Seconds left; negative when a fry is overdue but finishDue() has not marked it yet, and 0 in any
// state but Frying.
double CWorkshop::remaining(const boilerState& b, double now) {
    if (b.stirFriedState != Frying) return 0;
    return b.needTime - (now - b.startTime);
}

int CWorkshop::percentDone(const boilerState& b, double now) {
    // The needTime test also keeps the division below away from 0. A fry begun at 1000 that needs
    // 600 stands at 25 when now is 1150.
    if (b.stirFriedState != Frying || b.needTime <= 0) return 100;
    const double share = (now - b.startTime) / b.needTime * 100.0;
    return static_cast<int>(std::clamp(share, 0.0, 100.0));
}

// Marks due fries as Finished in a single write and returns their keys. If that write fails the
// list comes back empty, so the caller is not told of a change that was not saved. A fry begun at
// 1000 that needs 600 is due at exactly 1600.
std::vector<int> CWorkshop::finishDue(double now) {
    std::vector<int> done;
    ItemMap changed;
    for (boilerState b : boilers()) {
        if (b.stirFriedState != Frying || now - b.startTime < b.needTime) continue;
        b.stirFriedState = Finished;
        changed[b.key] = single<boilerState, &CItemProperty::setBoilerState>(b.key, b).begin()->second;
        done.push_back(b.key);
    }
    if (!changed.empty() && !CDataRW::writeBoilerStateDataToJson(changed)) {
        engine::Log::error("%s : %s", "CWorkshop::finishDue", "the boilers could not be saved");
        return {};
    }
    return done;
}

Refusal CWorkshop::unlock(int key) {
    return inTransaction("CWorkshop::unlock", [&] {
        boilerState b = boiler(key);
        if (b.key == 0) return Refusal::NoBoiler;
        // Without this test a boiler already in use would be charged again, set to Idle and put
        // back to level 1.
        if (b.stirFriedState != Locked) return Refusal::WrongState;
        const Refusal paid = paymentRefusal(CPlayer::change(0, -kUnlockGold, 0));
        if (paid != Refusal::None) return paid;
        b.stirFriedState = Idle;
        b.boilerLevel = 1;
        return writeBoiler(b) ? Refusal::None : Refusal::Store;
    });
}

// --- collecting ---------------------------------------------------------------

int CWorkshop::qualityFor(int level, double draw) {
    switch (level) {
        case 1:
            return 5;
        case 2:
            return draw < 0.5 ? 5 : 4;
        case 3:
            return 4;
        case 4:
            return draw < 0.5 ? 4 : 3;
        case 5:
            return 3;
        case 6:
            return 2;
        case 7:
            return 1;
        default:
            return 0;
    }
}

CWorkshop::Collected CWorkshop::collect(int key, double draw) {
    Collected out;
    out.refusal = inTransaction("CWorkshop::collect", [&] {
        boilerState b = boiler(key);
        if (b.key == 0) return Refusal::NoBoiler;
        if (b.stirFriedState != Finished) return Refusal::WrongState;
        const int quality = qualityFor(b.boilerLevel, draw);
        if (quality == 0) {
            // The tea stays in the boiler until its level is mended.
            engine::Log::error("%s : %s", "CWorkshop::collect", "boilerLevel is invald!!!!");
            return Refusal::BadLevel;
        }
        bagStirFriedProduction tea = CDataRW::readBagStirFriedProductionMessage(b.stirFriedPlant);
        // The pointers lead into tea itself, so they stay valid when tea is overwritten with a
        // blank row below. Quality 4 picks levels[3], which is level4.
        int* levels[] = {&tea.level1, &tea.level2, &tea.level3, &tea.level4, &tea.level5};
        const bool any = std::any_of(std::begin(levels), std::end(levels), [](int* l) { return *l != 0; });
        if (!any) {
            tea = bagStirFriedProduction{};
            tea.key = b.stirFriedPlant;
            tea.name = CDataRW::readStoreMessage(b.stirFriedPlant).name;
            tea.isLock = 0;
        }
        int& slot = *levels[quality - 1];
        slot = data::addSaturated(slot, b.stirFriedTeaNum);
        // The tea is written before the boiler is emptied, yet both count only at commit, so a
        // failure of either leaves the tea in the boiler.
        if (!writeTea(tea)) return Refusal::Store;
        out.plant = b.stirFriedPlant;
        out.count = b.stirFriedTeaNum;
        out.quality = quality;
        b.stirFriedState = Idle;
        b.startTime = 0;
        b.needTime = 0;
        b.stirFriedPlant = 0;
        b.stirFriedTeaNum = 0;
        return writeBoiler(b) ? Refusal::None : Refusal::Store;
    });
    // The lambda may have filled in plant and count before a later step failed, so a refusal hands
    // back a blank result holding just the reason.
    if (out.refusal != Refusal::None) out = Collected{out.refusal};
    return out;
}

// --- loading a fry ------------------------------------------------------------

boilerStyle CWorkshop::style(int level) {
    ItemMap rows;
    CDataRW::readBoilerStyle(rows);
    auto it = rows.find(level);
    return it == rows.end() ? boilerStyle{} : it->second->getBoilerStyle();
}

CWorkshop::FryPlan CWorkshop::plan(int plant, int quantity) {
    FryPlan p;
    p.plant = plant;
    p.quantity = quantity;
    const storemessage seed = CDataRW::readStoreMessage(plant);
    // Multiplied as long long and clamped only for the int fields, so a huge quantity cannot wrap
    // round into a small need. A quantity of 3 at 4 leaves each needs 12; with 5 in the bag, 7 are
    // missing.
    const long long leaves = static_cast<long long>(quantity) * seed.stirFriedNum;
    p.leaves = clampToInt(leaves);
    p.books = kBooksPerFry;
    p.gold = clampToInt(static_cast<long long>(quantity) * kFeePerUnit);
    p.minutes = static_cast<int>(quantity * seed.stirFriedTime);
    p.seconds = seed.stirFriedTime * 60.0 * quantity;
    const int haveLeaves = CDataRW::readBagPlantMessage(plant).num;
    const int haveBooks = CDataRW::readBagTechnologyBookMessage(plant).num;
    const int gold = CPlayer::current().gold;
    p.leavesMissing = std::max(0, clampToInt(leaves - haveLeaves));
    p.booksMissing = haveBooks <= 0 ? p.books - std::max(haveBooks, 0) : 0;
    p.goldMissing = std::max(0, clampToInt(static_cast<long long>(p.gold) - gold));
    // Income is counted per leaf, then one book and the fee are added: income 10, 12 leaves, a
    // book at 50 and a fee of 30 give 200.
    p.value = static_cast<long long>(seed.income) * leaves + bookOf(plant).buyPrice + p.gold;
    return p;
}

Refusal CWorkshop::startFry(int boilerKey, int plant, int quantity, double now) {
    return inTransaction("CWorkshop::startFry", [&] {
        boilerState b = boiler(boilerKey);
        if (b.key == 0) return Refusal::NoBoiler;
        if (b.stirFriedState != Idle) return Refusal::WrongState;
        const boilerStyle s = style(b.boilerLevel);
        if (s.key == 0) return Refusal::BadLevel;
        // The plant's key itself is compared with the limit: a limit of 8 lets in keys up to 8.
        if (plant > s.levelLimit) return Refusal::TooWeak;
        if (quantity < 1 || quantity > s.num) return Refusal::BadQuantity;
        if (CDataRW::readStoreMessage(plant).key == 0) return Refusal::NoCatalogue;
        const FryPlan p = plan(plant, quantity);
        // With nothing missing, the subtraction of leaves further down cannot go below zero.
        // goldMissing is not tested here; a short purse shows up as a refusal from
        // CPlayer::change().
        if (p.leavesMissing > 0) return Refusal::Leaves;
        if (p.booksMissing > 0) return Refusal::Book;
        // Charge first: a refused fee takes nothing.
        const Refusal paid = paymentRefusal(CPlayer::change(0, -p.gold, 0));
        if (paid != Refusal::None) return paid;
        bagplantmessage leaves = CDataRW::readBagPlantMessage(plant);
        leaves.num -= p.leaves;
        bagTechnologyBook book = CDataRW::readBagTechnologyBookMessage(plant);
        book.num -= p.books;
        b.stirFriedState = Frying;
        b.stirFriedPlant = plant;
        b.stirFriedTeaNum = quantity;
        b.needTime = p.seconds;
        b.startTime = now;
        if (!writeLeaves(leaves) || !writeBook(book) || !writeBoiler(b)) return Refusal::Store;
        return Refusal::None;
    });
}

// Rounds up: 25 missing in packs of 10 is 2 full packs and one more, so 3. Dividing first avoids
// the overflow that adding packSize - 1 to a large number could cause.
int CWorkshop::packsFor(int missing, int packSize) {
    if (missing <= 0 || packSize <= 0) return 0;
    return missing / packSize + (missing % packSize != 0 ? 1 : 0);
}

// Buys whole packs, so the bag can end up with more than was missing: 25 missing at 10 a pack adds
// 30. With nothing missing the answer is None and packsBought is left untouched, so the caller
// should set it beforehand.
Refusal CWorkshop::buyLeaves(int plant, int missing, int* packsBought) {
    const plantmessage row = CDataRW::readPlantMessage(plant);
    if (row.key == 0) return Refusal::NoCatalogue;
    if (row.buyNum <= 0) return Refusal::Disabled;
    const int packs = packsFor(missing, row.buyNum);
    if (packs == 0) return Refusal::None;
    const Refusal r = payAndStock(
        "CWorkshop::buyLeaves", CDataRW::readBagPlantMessage(plant), static_cast<long long>(packs) * row.buyNum, 0,
        packs * kDiamondsPerPack,
        [&] {
            bagplantmessage fresh{};
            fresh.key = plant;
            fresh.name = row.name;
            fresh.level = row.level;
            fresh.price = row.sellPrice;
            return fresh;
        },
        writeLeaves);
    if (r == Refusal::None && packsBought) *packsBought = packs;
    return r;
}

Refusal CWorkshop::buyBooks(int plant, int count, int* goldPaid) {
    if (count <= 0) return Refusal::None;
    const technologyBook row = bookOf(plant);
    if (row.key == 0) return Refusal::NoCatalogue;
    const long long cost = static_cast<long long>(count) * row.buyPrice;
    // The player's gold is held as an int, so a cost above INT_MAX cannot be paid; stopping here
    // also keeps the casts below exact.
    if (cost > INT_MAX) return Refusal::Gold;
    const Refusal r = payAndStock(
        "CWorkshop::buyBooks", CDataRW::readBagTechnologyBookMessage(plant), count, static_cast<int>(cost), 0,
        [&] {
            bagTechnologyBook fresh{};
            fresh.key = row.key;
            fresh.level = row.level;
            fresh.name = row.name;
            fresh.buyPrice = row.buyPrice;
            return fresh;
        },
        writeBook);
    if (r == Refusal::None && goldPaid) *goldPaid = static_cast<int>(cost);
    return r;
}

// --- upgrade ------------------------------------------------------------------

CWorkshop::Requirements CWorkshop::requirements(int boilerKey) {
    Requirements q;
    const boilerState b = boiler(boilerKey);
    q.next = style(b.boilerLevel + 1);
    if (b.key == 0 || b.boilerLevel < 1 || q.next.key == 0) {
        q.maxLevel = true;
        q.next = boilerStyle{};
        return q;
    }
    q.booksMissing = std::max(0, q.next.technologBook - CDataRW::readBagUpdateToolsMessage(kUpgradeBookKey).num);
    // A row asks for one kind of stone at most: if both ruby and sapphire are set, ruby is used
    // and sapphire ignored.
    if (q.next.ruby > 0) {
        q.stoneKey = kRubyKey;
        q.stonesNeeded = q.next.ruby;
    } else if (q.next.sapphire > 0) {
        q.stoneKey = kSapphireKey;
        q.stonesNeeded = q.next.sapphire;
    }
    if (q.stoneKey) q.stonesMissing = std::max(0, q.stonesNeeded - CDataRW::readBagUpdateToolsMessage(q.stoneKey).num);
    q.goldMissing = std::max(0, clampToInt(static_cast<long long>(q.next.needGold) - CPlayer::current().gold));
    return q;
}

// With a rate of 0.3 a draw of 0.29 succeeds and 0.3 fails. For draws from 0 up to but not
// including 1, a rate of 0 never succeeds and a rate of 1 always does.
bool CWorkshop::upgradeSucceeds(double rate, double draw) { return draw < rate; }

// Gold, books and stones are spent whether or not the draw succeeds. An unlucky draw still returns
// Refusal::None, commits the payment and keeps the level, so callers must look at succeeded as
// well as refusal.
CWorkshop::Upgrade CWorkshop::upgrade(int boilerKey, double draw) {
    Upgrade u;
    u.refusal = inTransaction("CWorkshop::upgrade", [&] {
        boilerState b = boiler(boilerKey);
        if (b.key == 0) return Refusal::NoBoiler;
        if (b.stirFriedState == Locked) return Refusal::WrongState;
        const Requirements q = requirements(boilerKey);
        if (q.maxLevel) return Refusal::MaxLevel;
        if (q.booksMissing > 0 || q.stonesMissing > 0) return Refusal::Materials;
        if (q.goldMissing > 0) return Refusal::Gold;
        const Refusal paid = paymentRefusal(CPlayer::change(0, -q.next.needGold, 0));
        if (paid != Refusal::None) return paid;
        if (q.next.technologBook > 0) {
            bagUpdateTools books = CDataRW::readBagUpdateToolsMessage(kUpgradeBookKey);
            books.num -= q.next.technologBook;
            if (!writeTool(books)) return Refusal::Store;
        }
        if (q.stoneKey) {
            bagUpdateTools stones = CDataRW::readBagUpdateToolsMessage(q.stoneKey);
            stones.num -= q.stonesNeeded;
            if (!writeTool(stones)) return Refusal::Store;
        }
        u.levelFrom = b.boilerLevel;
        u.levelTo = b.boilerLevel;
        u.succeeded = upgradeSucceeds(q.next.updateRate, draw);
        if (u.succeeded) {
            b.boilerLevel = q.next.key;
            u.levelTo = b.boilerLevel;
            // Only the level changes: a fry under way keeps its timing.
            boilerState levelOnly{};
            // Just key and boilerLevel carry real values in this row; the -1 and "null" entries
            // are not a state, a time or a name to be read.
            levelOnly.key = b.key;
            levelOnly.name = "null";
            levelOnly.boilerLevel = b.boilerLevel;
            levelOnly.stirFriedState = levelOnly.stirFriedPlant = levelOnly.stirFriedTeaNum = -1;
            levelOnly.startTime = levelOnly.needTime = -1;
            if (!writeBoiler(levelOnly)) return Refusal::Store;
        }
        return Refusal::None;
    });
    if (u.refusal != Refusal::None) u = Upgrade{u.refusal};
    return u;
}

Refusal CWorkshop::buyTool(int toolKey, int count) {
    if (count <= 0) return Refusal::None;
    const updateTools row = CDataRW::readUpdateToolsMessage(toolKey);
    if (row.key == 0) return Refusal::NoCatalogue;
    const long long cost = static_cast<long long>(count) * row.buyDiamond;
    if (cost > INT_MAX) return Refusal::Diamonds;
    return payAndStock(
        "CWorkshop::buyTool", CDataRW::readBagUpdateToolsMessage(toolKey), count, 0, static_cast<int>(cost),
        [&] {
            bagUpdateTools fresh{};
            fresh.key = row.key;
            fresh.name = row.name;
            fresh.sellPrice = row.buyDiamond;
            return fresh;
        },
        writeTool);
}

// --- speeding up and brushing -------------------------------------------------

Refusal CWorkshop::useTool(int boilerKey, int toolKey, double now) {
    if (toolKey < kFirstSpeedToolKey || toolKey > kLastSpeedToolKey) return Refusal::NoTool;
    const Refusal r = inTransaction("CWorkshop::useTool", [&] {
        const boilerState b = boiler(boilerKey);
        if (b.key == 0) return Refusal::NoBoiler;
        if (b.stirFriedState != Frying) return Refusal::WrongState;
        // Cut to whole seconds, so a fry with 0.8 seconds left answers NothingLeft and no tool is
        // spent.
        const double left = std::trunc(remaining(b, now));
        if (left <= 0) return Refusal::NothingLeft;
        bagUpdateTools stock = CDataRW::readBagUpdateToolsMessage(toolKey);
        if (stock.num <= 0) return Refusal::NoTool;
        const updateTools tool = CDataRW::readUpdateToolsMessage(toolKey);
        if (tool.key == 0) return Refusal::NoCatalogue;
        // Only the start time moves; whatever else the boiler holds stays.
        boilerState timeOnly{};
        timeOnly.key = b.key;
        timeOnly.name = "null";
        timeOnly.boilerLevel = timeOnly.stirFriedState = timeOnly.stirFriedPlant = timeOnly.stirFriedTeaNum = -1;
        timeOnly.needTime = -1;
        // Moving the start back shortens the wait while needTime stays as it was. With 600 seconds
        // left, a shortenRate of 0.5 and a shortenTime of 60, the start moves back 360 and 240
        // remain.
        timeOnly.startTime = b.startTime - (left * tool.shortenRate + tool.shortenTime);
        stock.num -= 1;
        if (!writeBoiler(timeOnly) || !writeTool(stock)) return Refusal::Store;
        return Refusal::None;
    });
    // Runs after the commit so that it reads the moved start time, and marks the boiler Finished
    // if no time is left. It checks the other boilers too, and the keys it returns are not passed
    // on.
    if (r == Refusal::None) finishDue(now);
    return r;
}

// Empties a frying boiler and gives nothing back: leaves, book and fee stay spent. A single row is
// written, so no transaction is opened.
Refusal CWorkshop::brush(int boilerKey) {
    boilerState b = boiler(boilerKey);
    if (b.key == 0) return Refusal::NoBoiler;
    if (b.stirFriedState != Frying) return Refusal::WrongState;
    b.stirFriedState = Idle;
    b.stirFriedPlant = 0;
    b.startTime = 0;
    b.needTime = 0;
    b.stirFriedTeaNum = 0;
    return writeBoiler(b) ? Refusal::None : Refusal::Store;
}

// The switch has no default, so a compiler that checks enum switches can point out a Refusal added
// without a text. The "?" answers a value outside the enum.
const char* CWorkshop::describe(Refusal r) {
    switch (r) {
        case Refusal::None:
            return "done";
        case Refusal::NoBoiler:
            return "no such boiler";
        case Refusal::WrongState:
            return "the boiler is not in the state this needs";
        case Refusal::BadLevel:
            return "boilerLevel is invald!!!!";
        case Refusal::TooWeak:
            return "the boiler is too weak for this tea";
        case Refusal::BadQuantity:
            return "the quantity is outside what the boiler takes";
        case Refusal::Leaves:
            return "not enough leaves";
        case Refusal::Book:
            return "no technology book";
        case Refusal::Gold:
            return "gold is not enough";
        case Refusal::Diamonds:
            return "diamond is not enough!!!!";
        case Refusal::Materials:
            return "upgrade materials are missing";
        case Refusal::MaxLevel:
            return "the boiler is at its highest level";
        case Refusal::NoTool:
            return "no such tool in stock";
        case Refusal::NothingLeft:
            return "the fry has no time left";
        case Refusal::NoCatalogue:
            return "the catalogue has no such row";
        case Refusal::Disabled:
            return "buying is switched off for this row";
        case Refusal::Store:
            return "the saves could not be written";
    }
    return "?";
}
