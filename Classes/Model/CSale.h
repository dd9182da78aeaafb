#pragma once
// Selling leaves or seeds from the bag in the warehouse. One
// engine::FileTransaction: the goods leave the bag and the price is credited
// together, and a refused credit (a sum beyond the 32-bit range) writes
// nothing, so the bag row stays byte for byte where it was.
#include <string>

#include "Model/CBag.h"
#include "Model/CPlayer.h"

class CSale {
public:
    // The plant that sells for experience instead of gold.
    static constexpr int kExperiencePlantKey = 120;

    enum class Refusal { None, NotInBag, Locked, Quantity, Range, Player, Store };

    struct Result {
        bool ok = false;
        Refusal refusal = Refusal::None;
        int sold = 0;    // how many left the bag
        int amount = 0;  // gold (or experience) credited
        bool experience = false;
        std::string name;  // the row's name
        CPlayer::Change player;
    };

    // Whether a row of that kind and key sells for experience.
    static bool sellsForExperience(CBag::Kind kind, int key) {
        return kind == CBag::Kind::Leaf && key == kExperiencePlantKey;
    }
    // Sells `quantity` (or what the bag still holds, if fewer) of a leaf or seed
    // row at its stored price.
    static Result sell(CBag::Kind kind, int key, int quantity);

    // Whether a row goes with "sell all" and counts in the warehouse's gold
    // total: unlocked, and paid in gold.
    static bool sellsForGold(CBag::Kind kind, const bagseedmessage& row) {
        return row.lock != 1 && !sellsForExperience(kind, row.key);
    }
    // Sells every such row of the bag as the file holds it now: the rows are
    // emptied and the player credited their worth in one transaction. `amount`
    // is the gold, `sold` the rows; nothing to sell is a refusal (NotInBag).
    static Result sellAll(CBag::Kind kind);
};
