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
};
