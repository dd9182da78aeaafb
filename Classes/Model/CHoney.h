#pragma once
// Honey from the bees, sold at the hive for gold. Plain class over CDataRW.
class CHoney {
public:
    static constexpr int kPrice = 10;
    static int stock();
    static int level();
    // The sell panel's quantity steps: below 1 wraps to the most, above it to 1.
    static int less(int quantity, int most) { return quantity < 2 ? most : quantity - 1; }
    static int more(int quantity, int most) { return quantity < most ? quantity + 1 : 1; }

    enum class Refusal { None, Quantity, Player, Store };
    // Pays quantity x 10 gold and takes the honey, together or not at all.
    static Refusal sell(int quantity);
    // A tapped bee: one honey and the bee's gold, together or not at all.
    static bool collectBee(int gold);

    // The honeycomb's levels (the bee catalogue has a row set for each: more
    // bees a day, more gold a bee) and what raising it from `level` costs.
    static constexpr int kMaxLevel = 5;
    static int upgradePrice(int level) { return level >= 1 && level < kMaxLevel ? 5000 * level : 0; }
    enum class Upgrade { Done, Top, Gold, Store };
    // Charges the price and raises the level, together or not at all.
    static Upgrade upgrade();
};
