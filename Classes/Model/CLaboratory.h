#pragma once
// The laboratory's rules: a recipe turns finished tea of given quality levels
// and gold into one unit of a product; whole lots of a product are exchanged.
// Plain class; a compose is one engine::FileTransaction that charges the gold
// before it takes the tea.
#include <vector>

#include "Data/Records.h"

class CLaboratory {
public:
    struct Material {
        laboraryData row;
        int missing = 0;  // how much is lacking now (0 when enough)
    };
    // The product keys in recipe order.
    static std::vector<int> products();
    // The recipe rows of a product in key order, with what is missing against
    // the stock and gold now. A tea row of a level outside 1..5 can never be met.
    static std::vector<Material> recipe(int productKey);
    static bool canCompose(int productKey);
    // The player's entry of a product (all zero when there is none).
    static bagLaboraryData holding(int productKey);
    // Whole lots held now (0 for a lot size of 0 or less).
    static int lots(const bagLaboraryData& b);

    enum class Refusal { None, NoRecipe, Missing, Gold, Store, NoLot };
    // One unit of the product.
    static Refusal compose(int productKey);
    // Exchanges every whole lot held.
    static Refusal exchange(int productKey, int* lotsExchanged = nullptr);
};
