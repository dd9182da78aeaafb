#pragma once
// The new-player package: gold, diamonds, five seeds and five fertilizers, and
// the preference that says it was given. Granted as one engine::FileTransaction
// (the flag with the goods), so it is given once per set of saves, never twice
// and never half.
#include <array>

class CStartingGoods {
public:
    static constexpr const char* kGivenKey = "isFirst_newPlayerPackage";
    static constexpr int kGold = 30000;
    static constexpr int kDiamonds = 100;
    // Teas of the first levels plus one overnight true seed: enough to keep
    // the first days busy, not enough to skip them (docs/economy.md).
    static constexpr std::array<int, 5> kSeeds = {5, 8, 10, 12, 110};
    static constexpr int kSeedCount = 20;
    static constexpr int kFertilizers = 5;  // keys 1..5
    static constexpr int kFertilizerCount = 10;
    // A gift seed sells back for half its shop price, but never for more than
    // this: the package is for planting, not for selling on.
    static constexpr int kGiftSellPrice = 5;

    // The preference, or else the mark kept in the saves (so a lost or damaged
    // preference file never hands the package out twice; the preference is
    // then set again).
    static bool given();
    // Writes the goods into the bags and the player (no flag), inside the
    // caller's transaction if one is open. False when any part is refused.
    static bool writeGoods();
    // Flag and goods together; false (nothing written) when refused or already given.
    static bool grant();
};
