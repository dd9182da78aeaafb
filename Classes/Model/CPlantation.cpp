/*
 * Runs the tea plots: planting, growth, care, harvest and clearing of bushes, the opening and
 * upgrading of land, and the repair of plots and bushes that disagree. Growth is not ticked; it is
 * worked out from the time since timeChange whenever a bush is touched. Each action opens a
 * transaction, reads the plot or bush, checks it, writes every file involved and ends in finish(),
 * which commits. A plot names its bush by key and the bush lives in a separate file, so both must
 * change within one transaction.
 */
#include "Model/CPlantation.h"

#include <cstdio>
#include <functional>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/CBag.h"
#include "UtilTools/UtilTools.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

using Result = CPlantation::Result;
using Refusal = CPlantation::Refusal;

// Leaves ok at its default; in the code here only finish() sets it to true. Actions that have read
// a bush usually pass it on, so that the caller can show its state.
Result refused(Refusal why, const CPlantation::Bush& bush = {}) {
    Result r;
    r.refusal = why;
    r.bush = bush;
    return r;
}

// A failed save becomes Store and anything else becomes Player, with the player's own answer
// attached.
Result playerRefused(const CPlayer::Change& c, const CPlantation::Bush& bush) {
    Result r = refused(CPlayer::isStoreFault(c.refusal) ? Refusal::Store : Refusal::Player, bush);
    r.player = c;
    return r;
}

// The record is stored under bush.key, so the key must already be the full plot and seed key.
bool writeBush(const CPlantation::Bush& bush) {
    ItemRef holder(CItemProperty::create());
    holder->setLandseedmessage(bush);
    return CDataRW::writeLandSeedDataToJson(ItemTextMap{{bush.key, holder}});
}

// These are two separate writes, and the second is skipped if the first fails. Callers need an
// open transaction, or a plot could name a bush while still marked empty.
bool writePlot(int plot, const std::string& seedKey, int state) {
    return CDataRW::writeLandMessage(plot, "landSeed", seedKey, CDataRW::ValueKind::Text) &&
           CDataRW::writeLandMessage(plot, "landstate", state, CDataRW::ValueKind::Integer);
}

// Commits and reports; a commit that cannot be made durable is a store refusal.
Result finish(engine::FileTransaction& tx, Result r, const char* action) {
    // On a failed commit only the bush is passed on; the leaves, price and player change in r are
    // dropped because none of them was saved.
    if (!tx.commit()) {
        engine::Log::error("CPlantation::%s : the saves could not be replaced; nothing changed", action);
        return refused(Refusal::Store, r.bush);
    }
    r.ok = true;
    return r;
}

// Gives the action's experience, then commits.
Result rewarded(engine::FileTransaction& tx, const CPlantation::Bush& bush, int experience, const char* action) {
    // The experience comes last, after the action's own writes. If the player refuses it, the
    // function returns without a commit and the action is not kept.
    const CPlayer::Change c = CPlayer::change(experience, 0, 0);
    if (!c.ok) return playerRefused(c, bush);
    Result r;
    r.bush = bush;
    r.player = c;
    return finish(tx, r, action);
}

Result storeFailed(const char* action, const CPlantation::Bush& bush) {
    engine::Log::error("CPlantation::%s : a save file could not be read or written; nothing changed", action);
    return refused(Refusal::Store, bush);
}

}  // namespace

// --- growth -------------------------------------------------------------------

CPlantation::Bush CPlantation::makeBush(const storemessage& row, const landBenefit& benefit, double now) {
    Bush b;
    // This is the bare catalogue key, such as "7"; plantBush() turns it into the key for a plot.
    b.key = std::to_string(row.key);
    b.name = row.name;
    // The growth times are in hours and are scaled once, at planting. With a ratio of 0.5, a bud
    // time of 4 hours is stored as 2, and a later upgrade of the land does not alter a bush that
    // already stands.
    b.toBud = row.toBud * benefit.shortenTimeRatio;
    b.toSeeding = row.toSeeding * benefit.shortenTimeRatio;
    b.toPlant = row.toPlant * benefit.shortenTimeRatio;
    b.toPlantAgain = row.repeningTime2 * benefit.shortenTimeRatio;
    b.seasonCount = row.seasonCount;
    // The product with the ratio may have a fraction or exceed int, so it goes through the clamp.
    b.teaNum = data::clampToInt(row.teaNum * benefit.productRatio);
    b.income = row.income;
    b.experience = data::clampToInt(row.empirical * benefit.experienceRatio);
    b.growState = kPlanted;
    b.nowSeason = 1;
    b.picKey = row.key;
    b.timeChange = now;
    b.status = kStatusNone;
    return b;
}

int CPlantation::stageForElapsed(const Bush& b, double e) {
    if (b.toBud <= e && e < b.toSeeding) return kBud;
    if (b.toSeeding <= e && e < b.toPlant) return kSeedling;
    if (e >= b.toPlant) return kRipe;
    return -1;
}

// Changes only the bush in memory, so the caller must write it. A stage may be skipped after a
// long absence, but the state never goes back. timeChange stays as it is, because all stages are
// measured from the same starting moment.
bool CPlantation::growTo(Bush& b, double now) {
    if (b.growState >= kRipe) return false;
    // Times are in seconds and stage limits in hours, hence the division by 3600.
    const int target = stageForElapsed(b, (now - b.timeChange) / 3600.0);
    if (target <= b.growState) return false;
    b.growState = target;
    if (target == kRipe) b.status = kStatusRipe;
    return true;
}

std::string CPlantation::bushKey(int plot, const std::string& seedKey) {
    // Plot 2 and seed key "7" give "2_7". Longer text is cut to 63 characters and still
    // terminated.
    char key[64];
    std::snprintf(key, sizeof key, "%d_%s", plot, seedKey.c_str());
    return key;
}

// --- reading --------------------------------------------------------------------

bool CPlantation::readPlot(int index, landmessage& out) {
    ItemList plots;
    CDataRW::addLandDataToVector(plots);
    for (const auto& p : plots) {
        // Plots are found by their id, not by their position in the list. When none matches, out
        // keeps what it held.
        if (!p || p->getLandMessage().id != index) continue;
        out = p->getLandMessage();
        return true;
    }
    return false;
}

bool CPlantation::readBush(const std::string& key, Bush& out) {
    if (!hasKey(key)) return false;
    out = CDataRW::readLandSeedMessage(key);
    // The key inside the record tells whether it was really found. On false, out may already have
    // been overwritten, so callers must not take it for a bush.
    return out.key == key;
}

// --- actions ----------------------------------------------------------------------

CPlantation::Result CPlantation::advance(const std::string& key, double now) {
    engine::FileTransaction tx;
    Bush b;
    if (!readBush(key, b)) return refused(Refusal::NoBush);
    Result r;
    // A bush that has not grown is still a success: nothing is written, and finish() reports it
    // with ok set.
    if (!growTo(b, now)) {
        r.bush = b;
        return finish(tx, r, "advance");
    }
    if (!writeBush(b)) return storeFailed("advance", b);
    r.bush = b;
    return finish(tx, r, "advance");
}

CPlantation::Result CPlantation::plantBush(int plot, const Bush& fresh, double now) {
    engine::FileTransaction tx;
    landmessage land;
    if (!readPlot(plot, land)) return refused(Refusal::NoPlot);
    // All three must hold: the land is usable, it is marked empty and it names no bush. A plot
    // whose state and key disagree is refused here; repair() brings the two back together.
    if (land.type < kTypeUsable || land.landstate != kPlotEmpty || hasKey(land.landSeed))
        return refused(Refusal::NotFree);
    Bush b = fresh;
    // The key and start time of fresh are replaced, so the caller only has to supply the seed key
    // and the growth figures.
    b.key = bushKey(plot, fresh.key);
    b.timeChange = now;
    // A record left under the same key by an old save would take the fresh bush's zeros as "keep".
    Bush stale;
    if (readBush(b.key, stale) && !CDataRW::deletelandSeedData(b.key)) return storeFailed("plant", b);
    if (!writeBush(b) || !writePlot(plot, b.key, kPlotPlanted)) return storeFailed("plant", b);
    return rewarded(tx, b, kPlantExperience, "plant");
}

// Takes one seed from the bag and plants it. This outer transaction ties the seed to the work of
// plantBush(), which opens one of its own.
CPlantation::Result CPlantation::plant(int plot, int seedKey, double now) {
    engine::FileTransaction tx;
    landmessage land;
    if (!readPlot(plot, land)) return refused(Refusal::NoPlot);
    const CBag::Result taken = CBag::take(CBag::Kind::Seed, seedKey, 1);
    if (!taken.ok) return refused(taken.refusal == CBag::Refusal::Store ? Refusal::Store : Refusal::NoSeed);
    // The type of the land picks the benefit ratios, so the same seed can grow faster or yield
    // more on better land.
    const Bush fresh = makeBush(CDataRW::readStoreMessage(seedKey), CDataRW::readLandBenefitMessage(land.type), now);
    Result r = plantBush(plot, fresh, now);
    // Returning without the outer commit leaves the seed in the bag when the plot turns out not to
    // be free.
    if (!r.ok) return r;
    return finish(tx, r, "plant");
}

CPlantation::Result CPlantation::harvest(const std::string& key, double now) {
    engine::FileTransaction tx;
    Bush b;
    if (!readBush(key, b)) return refused(Refusal::NoBush);
    // Kept for the refusals: they must report the bush as it is saved, not the withered copy being
    // prepared.
    const Bush before = b;
    // The saved state may lag behind the clock, so a bush that has ripened since the last
    // advance() can be picked at once.
    growTo(b, now);
    if (b.growState != kRipe) return refused(Refusal::WrongStage, before);
    b.growState = kWithered;
    b.status = kStatusWithered;
    b.timeChange = now;
    // The bush is withered before the leaves and experience are given. A full bag or a refused
    // player change returns without a commit, so the saved bush stays ready to pick.
    if (!writeBush(b)) return storeFailed("harvest", before);
    Result r;
    if (b.teaNum > 0) {
        const plantmessage plant = CDataRW::readPlantMessage(b.picKey);
        bagplantmessage leaves;
        leaves.key = b.picKey;  // the bag row's key even if the catalogue lacks the tea
        leaves.name = plant.name;
        leaves.level = plant.level;
        // The price was copied into the bush when it was planted, so the leaves do not take it
        // from the present catalogue.
        leaves.price = b.income;
        const CBag::Result added = CBag::addLeaves(leaves, b.teaNum);
        if (!added.ok) {
            if (added.refusal == CBag::Refusal::Store) return storeFailed("harvest", before);
            return refused(Refusal::Bag, before);
        }
        r.leaves = b.teaNum;
    }
    // With no experience to give, the player is not touched and r.player keeps its default.
    if (b.experience != 0) {
        const CPlayer::Change c = CPlayer::change(b.experience, 0, 0);
        if (!c.ok) return playerRefused(c, before);
        r.player = c;
    }
    r.bush = b;
    return finish(tx, r, "harvest");
}

CPlantation::Result CPlantation::clear(int plot, double) {
    engine::FileTransaction tx;
    landmessage land;
    if (!readPlot(plot, land)) return refused(Refusal::NoPlot);
    Bush b;
    if (!readBush(land.landSeed, b)) return refused(Refusal::NoBush);
    // Only a harvested bush can be cleared for experience; remove() takes out a bush at any stage
    // and gives none.
    if (b.growState != kWithered) return refused(Refusal::WrongStage, b);
    if (!CDataRW::deletelandSeedData(b.key) || !writePlot(plot, "null", kPlotEmpty)) return storeFailed("clear", b);
    return rewarded(tx, b, kClearExperience, "clear");
}

CPlantation::Result CPlantation::remove(int plot) {
    engine::FileTransaction tx;
    landmessage land;
    if (!readPlot(plot, land)) return refused(Refusal::NoPlot);
    // Refused only if the plot has no key and is also marked empty. A plot with just one of the
    // two wrong can still be emptied here.
    if (!hasKey(land.landSeed) && land.landstate == kPlotEmpty) return refused(Refusal::NoBush);
    Bush b;
    // The result is ignored on purpose: the bush is only reported back, and a plot that names a
    // lost bush must still be emptied.
    readBush(land.landSeed, b);
    if (!writePlot(plot, "", kPlotEmpty)) return storeFailed("remove", b);
    // Deletes by the key in the plot, since b has no usable key when its record was not found.
    if (hasKey(land.landSeed) && !CDataRW::deletelandSeedData(land.landSeed)) return storeFailed("remove", b);
    Result r;
    r.bush = b;
    return finish(tx, r, "remove");
}

CPlantation::Result CPlantation::fertilize(const std::string& key, int fertilizerKey, double now) {
    engine::FileTransaction tx;
    Bush b;
    if (!readBush(key, b)) return refused(Refusal::NoBush);
    // Brings the bush up to date before the fertilizer is taken, so none is spent on a bush that
    // is already ripe.
    growTo(b, now);
    if (b.growState >= kRipe) return refused(Refusal::WrongStage, b);
    // Read before one is taken, so its effect does not depend on what is left in the bag
    // afterwards.
    const bagFertilizer f = CBag::fertilizer(fertilizerKey);
    const CBag::Result taken = CBag::take(CBag::Kind::Fertilizer, fertilizerKey, 1);
    if (!taken.ok) return refused(taken.refusal == CBag::Refusal::Store ? Refusal::Store : Refusal::NoFertilizer, b);
    // Moves the start back instead of shortening the stages. A curtailTime of 2 takes off 7200
    // seconds, so a bush 1 hour old counts as 3 hours old, and the next growTo() may raise its
    // stage.
    b.timeChange -= f.curtailTime * 3600;
    growTo(b, now);
    if (!writeBush(b)) return storeFailed("fertilize", b);
    Result r;
    r.bush = b;
    return finish(tx, r, "fertilize");
}

CPlantation::Result CPlantation::tend(const std::string& key, int newStatus, double now) {
    engine::FileTransaction tx;
    Bush b;
    if (!readBush(key, b)) return refused(Refusal::NoBush);
    // Must come before the status check, because ripening also changes the status that the check
    // reads.
    growTo(b, now);
    // Care is possible only while the status lies strictly between none and ripe, so a bush
    // without a need earns no care experience.
    if (b.status >= kStatusRipe || b.status <= kStatusNone) return refused(Refusal::WrongStage, b);
    // A bush that has ripened meanwhile keeps its harvest bubble.
    b.status = b.growState == kRipe ? static_cast<int>(kStatusRipe) : newStatus;
    if (!writeBush(b)) return storeFailed("tend", b);
    return rewarded(tx, b, kCareExperience, "tend");
}

// Compares the plot's figures with the given player and changes nothing, so it can be used for
// display as well as by extend().
CPlantation::Extension CPlantation::extension(const landmessage& plot, const CPlayer::State& player) {
    Extension e;
    e.level = plot.landLv;
    e.price = plot.landGold;
    e.levelMet = player.level >= plot.landLv;
    e.goldMet = player.gold >= plot.landGold;
    return e;
}

CPlantation::Result CPlantation::extend(int plot) {
    engine::FileTransaction tx;
    landmessage land;
    if (!readPlot(plot, land)) return refused(Refusal::NoPlot);
    if (land.type != kTypeOpenable) return refused(Refusal::NotOpenable);
    // Only the level is tested here; a lack of gold comes back from the charge as a player
    // refusal.
    if (!extension(land, CPlayer::current()).levelMet) return refused(Refusal::Level);
    // Charged first: a refused charge opens nothing.
    const CPlayer::Change c = CPlayer::change(0, -land.landGold, 0);
    if (!c.ok) return playerRefused(c, {});
    if (!CDataRW::writeLandMessage(plot, "type", kTypeUsable, CDataRW::ValueKind::Integer))
        return storeFailed("extend", {});
    // Opening a plot makes the following one openable, which keeps the plots opening in order.
    // Opening plot 3 moves plot 4 from closed to openable; the last plot has no successor, and one
    // that is no longer closed is left alone.
    landmessage next;
    if (plot + 1 < kPlotCount && readPlot(plot + 1, next) && next.type == kTypeClosed &&
        !CDataRW::writeLandMessage(plot + 1, "type", kTypeOpenable, CDataRW::ValueKind::Integer))
        return storeFailed("extend", {});
    Result r;
    r.player = c;
    r.price = land.landGold;
    return finish(tx, r, "extend");
}

// Types 3 to 5 each have their own column; -1 means there is no such upgrade, and upgrade() treats
// any negative price as missing figures.
int CPlantation::upgradePrice(const updateLandData& row, int toType) {
    switch (toType) {
        case 3:
            return row.RLandGold;
        case 4:
            return row.BLandGold;
        case 5:
            return row.GLandGold;
        default:
            return -1;
    }
}

// Uses the same type numbers as upgradePrice(), so a new land type needs a case in both.
int CPlantation::upgradeLevel(const updateLandData& row, int toType) {
    switch (toType) {
        case 3:
            return row.RLandLevelLimit;
        case 4:
            return row.BLandLevelLimit;
        case 5:
            return row.GLandLevelLimit;
        default:
            return -1;
    }
}

CPlantation::Result CPlantation::upgrade(int plot, int toType) {
    engine::FileTransaction tx;
    landmessage land;
    if (!readPlot(plot, land)) return refused(Refusal::NoPlot);
    // Land rises one type at a time: type 3 can become 4 but not 5, and the first upgrade starts
    // from type 2.
    if (toType < 3 || toType > kTypeBest || land.type != toType - 1) return refused(Refusal::NotOpenable);
    ItemMap table;
    CDataRW::readUpdateLandDataToMap(table);
    // The table is keyed by plot, so each plot has its own prices and level limits.
    const auto row = table.find(plot);
    if (row == table.end() || !row->second) return refused(Refusal::NoFigures);
    const updateLandData figures = row->second->getUpdateLandData();
    const int price = upgradePrice(figures, toType);
    if (price < 0) return refused(Refusal::NoFigures);
    if (CPlayer::current().level < upgradeLevel(figures, toType)) return refused(Refusal::Level);
    // The target type decides whether the price is taken from diamonds or gold. It is charged
    // before the land changes, so a player who cannot pay keeps the old type.
    const CPlayer::Change c = upgradeInDiamonds(toType) ? CPlayer::change(0, 0, -price) : CPlayer::change(0, -price, 0);
    if (!c.ok) return playerRefused(c, {});
    if (!CDataRW::writeLandMessage(plot, "type", toType, CDataRW::ValueKind::Integer))
        return storeFailed("upgrade", {});
    Result r;
    r.player = c;
    r.price = price;
    return finish(tx, r, "upgrade");
}

// --- repair -------------------------------------------------------------------------

int CPlantation::repair() {
    ItemTextMap bushes;
    if (!CDataRW::readLandSeedDataToMap(bushes)) {
        // An unreadable bush file says nothing about which bushes exist.
        engine::Log::warning("CPlantation::repair : the bush file cannot be read; the plots stay as they are");
        return 0;
    }
    ItemList plots;
    CDataRW::addLandDataToVector(plots);
    int repaired = 0;
    for (const auto& p : plots) {
        if (!p) continue;
        const landmessage land = p->getLandMessage();
        const bool keyed = hasKey(land.landSeed);
        const bool exists = keyed && bushes.count(land.landSeed) != 0;
        // Each plot gets its own transaction, so a failed save does not undo the plots already
        // repaired. Only committed repairs are counted.
        const auto repairWith = [&](const std::function<bool()>& write) {
            engine::FileTransaction tx;
            if (write() && tx.commit()) ++repaired;
        };
        // Covers a plot that names a lost bush and one that is marked as in use but names none. A
        // plot that is empty and has no key is in order and matches neither branch.
        if (!exists && (land.landstate != kPlotEmpty || keyed)) {
            engine::Log::warning(
                "CPlantation::repair : plot %d names the bush \"%s\", which is not saved; the plot is free again",
                land.id, land.landSeed.c_str());
            repairWith([&] { return writePlot(land.id, "null", kPlotEmpty); });
        } else if (exists && land.landstate == kPlotEmpty) {
            engine::Log::warning("CPlantation::repair : plot %d holds the bush \"%s\" but was marked empty", land.id,
                                 land.landSeed.c_str());
            // The bush exists, so only the state is corrected; the key in the plot is already
            // right.
            repairWith([&] {
                return CDataRW::writeLandMessage(land.id, "landstate", kPlotPlanted, CDataRW::ValueKind::Integer);
            });
        }
    }
    return repaired;
}

// Writes the first four bush records once, guarded by a stored flag. Returns true only on the run
// that saved them, and false both when it was done earlier and when saving failed.
bool CPlantation::startFirstBushes(double now) {
    constexpr const char* kStartedKey = "bifp";
    if (UtilTools::getPlainIntegerForKey(kStartedKey) != 0) return false;
    engine::FileTransaction tx;
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey(kStartedKey, 1);
    ItemTextMap map;
    // The keys have the form that bushKey() builds. Only the key and start time are set; the other
    // fields keep the defaults of the record.
    for (const char* key : {"1_1", "2_1", "3_1", "4_1"}) {
        landseedmessage record;
        record.key = key;
        record.timeChange = now;
        ItemRef holder(CItemProperty::create());
        holder->setLandseedmessage(record);
        map[key] = holder;
    }
    // The records, the flag and the commit must all succeed, and the chain stops at the first
    // failure.
    if (CDataRW::writeLandSeedDataToJson(map) && prefs->flush() && tx.commit()) return true;
    // Takes the flag back so that a later call tries again instead of skipping the first bushes
    // for good.
    prefs->setIntegerForKey(kStartedKey, 0);
    return false;
}
