/*
 * Gives a new game its opening gold, diamonds, seeds and fertilizers. grant() asks given() first,
 * then sets the preference, marks the saves and calls writeGoods() inside one transaction, so both
 * marks and the goods land together. writeGoods() itself does not check whether the goods were
 * handed out before.
 */
#include "Model/CStartingGoods.h"

#include <algorithm>

#include "Data/CDataRW.h"
#include "Model/CBag.h"
#include "Model/CPlayer.h"
#include "engine/FileTransaction.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

bool CStartingGoods::given() {
    auto* prefs = engine::Preferences::getInstance();
    if (prefs->getBoolForKey(kGivenKey)) return true;
    if (!CDataRW::readNewPlayerPackageGiven()) return false;
    // The preference was lost, not the game: the saves remember the package.
    engine::Log::warning("%s : %s", "CStartingGoods::given",
                         "the package preference is missing but these saves had the package; not given again");
    prefs->setBoolForKey(kGivenKey, true);
    prefs->flush();
    return true;
}

bool CStartingGoods::writeGoods() {
    if (!CPlayer::change(0, kGold, kDiamonds).ok) return false;
    ItemMap seeds;
    for (int key : kSeeds) {
        const storemessage row = CDataRW::readStoreMessage(key);
        bagseedmessage seed;
        seed.name = row.name;
        seed.level = row.level;
        seed.key = row.key;
        seed.num = kSeedCount;
        // Half the shop price in whole numbers, capped at 5: a shop price of 7 gives 3, one of 40
        // gives 5.
        seed.price = std::min(row.price / 2, kGiftSellPrice);
        seed.lock = 0;
        ItemRef item(CItemProperty::create());
        item->setBagseedmessage(seed);
        seeds[key] = item;
    }
    bool ok = CDataRW::writeBagSeedDataToJson(seeds);
    ItemMap fertilizers;
    for (int key = 1; key <= kFertilizers; ++key) {
        bagFertilizer f = CBag::freshFertilizer(CDataRW::readStoreFertilizerMessage(key));
        f.num = kFertilizerCount;
        ItemRef item(CItemProperty::create());
        item->setBagFertilizer(f);
        fertilizers[key] = item;
    }
    // The write stands before "&& ok", so the fertilizers are still tried when the seeds failed;
    // the result is false if either did.
    ok = CDataRW::writeBagFertilizerDataToJson(fertilizers) && ok;
    if (!ok) engine::Log::error("%s : %s", "CStartingGoods::writeGoods", "starting goods could not be saved in full");
    return ok;
}

bool CStartingGoods::grant() {
    auto* prefs = engine::Preferences::getInstance();
    if (given()) return false;
    engine::FileTransaction tx;
    prefs->setBoolForKey(kGivenKey, true);
    if (CDataRW::writeNewPlayerPackageGiven() && prefs->flush() && writeGoods() && tx.commit()) return true;
    // The preference was already changed above, so it is put back by hand; left at true, it would
    // make given() stop the next attempt.
    prefs->setBoolForKey(kGivenKey, false);
    engine::Log::error("%s : %s", "CStartingGoods::grant",
                       "the starting goods could not be saved; tried again next start");
    return false;
}
