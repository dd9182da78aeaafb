#pragma once
// The award box on the map: sold for 500 gold or opened with a box key for
// one of four awards; the next box comes 10 s after one leaves, also across a
// restart. Plain class over CDataRW and the preference store.
#include <cstdint>
#include <string>

#include "Data/Records.h"

class CAwardBox {
public:
    static constexpr const char* kOnMapKey = "isAppearBox";
    static constexpr const char* kLeftKey = "disappearBoxTime";
    static constexpr int kSalePrice = 500;
    static constexpr double kNextBoxSeconds = 10;
    static constexpr int kBoxLevel = 1;
    // The box key is the bag fertilizer of this key.
    static constexpr int kKeyItem = kBoxLevel + 8;
    static constexpr int kAwards = 4;
    enum AwardKind { kExperience = 1, kFertilizer = 2, kSeeds = 3, kGold = 4 };

    static bool onMap();
    // Seconds until the map should place a box: 0 when one was on the map,
    // otherwise what is left of the 10 s since the last one left.
    static double delayBeforeNext(int64_t now);
    // Records that a box stands on the map.
    static void placed();

    static int keys();
    // Every award row exists and names goods the catalogues know.
    static bool awardsComplete();
    static bool canOpen() { return keys() > 0 && awardsComplete(); }

    enum class Refusal { None, NoBox, NoKey, NoAward, Player, Store };
    // Both take the box off the map (the caller removes its picture and
    // places the next one 10 s later).
    static Refusal sell();
    // `roll` is 1 to 4; the view draws it from the clock-seeded generator.
    static Refusal open(int roll, boxAwardData* given = nullptr);
    static int drawRoll();

private:
    static bool __awardRow(int key, boxAwardData& row);
    static bool __grantable(const boxAwardData& row);
};
