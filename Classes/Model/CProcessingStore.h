#pragma once
// The processing warehouse's sums and the sale of finished tea. Finished tea
// is worth the seed catalogue's price times a factor of its quality level; a
// sale takes the tea from the bag first and credits the gold in the same
// engine::FileTransaction, so a refused credit leaves the tea where it was.
#include "Data/CItemProperty.h"

class CProcessingStore {
public:
    static constexpr int kQualityLevels = 5;

    // What one unit of a tea's finished tea is worth before its quality factor:
    // the catalogue's finished-tea price, or the seed price where it has none.
    static int teaPrice(const storemessage& row) { return row.stirFriedPrice > 0 ? row.stirFriedPrice : row.price; }

    // m(1) = 1.03 … m(5) = 1.2; 0 for a level outside 1..5.
    static double qualityFactor(int quality);
    // trunc(price × count × m(quality)), computed in double.
    static long long teaValue(int price, int count, int quality);
    // The count of one quality level of a row (0 outside 1..5).
    static int countOf(const bagStirFriedProduction& row, int quality);

    // Value of every finished tea in `tea` (key → bagStirFriedProduction) at
    // the prices of `catalogue` (key → storemessage).
    static long long teaTotal(const ItemMap& tea, const ItemMap& catalogue);
    // num × sellPrice of the unlocked tools of `tools` (key → bagUpdateTools).
    static long long toolsTotal(const ItemMap& tools);

    enum class Refusal { None, Quantity, NotEnough, TooMuch, Credit, Store };
    struct Sale {
        Refusal refusal = Refusal::None;
        int sold = 0;
        int gold = 0;
        std::string name;
    };
    // Sells `count` units of quality `quality` of tea `key`, as the bag holds it now.
    static Sale sellTea(int key, int quality, int count);
};
