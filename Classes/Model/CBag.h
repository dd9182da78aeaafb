#pragma once
// The player's bags: seeds, harvested leaves, and fertilizers with the other
// shop tools. Plain class over CDataRW; a count never leaves the 32-bit range
// (an add that would is refused), and each operation joins the caller's
// engine::FileTransaction, so a refusal elsewhere in the action writes nothing.
#include "Data/Records.h"

class CBag {
public:
    enum class Kind { Seed = 1, Leaf = 0, Fertilizer = 2 };
    enum class Refusal { None, Missing, Short, Range, Store };

    struct Result {
        bool ok = false;
        Refusal refusal = Refusal::None;
        int count = 0;  // the row's count after the operation (before it on a refusal)
    };

    // Leaves and seeds have the same members; both come in the seed row's form.
    static bagseedmessage row(Kind kind, int key);
    static bagFertilizer fertilizer(int key);
    static int count(Kind kind, int key);

    // Adds `n` (1 or more) to the row of `fresh.key`; `fresh` gives the row's
    // other members when the bag has none of it, else the stored row's stay.
    static Result addSeeds(const bagseedmessage& fresh, int n);
    static Result addFertilizer(const bagFertilizer& fresh, int n);
    // A bag row for a shop tool (count 0).
    static bagFertilizer freshFertilizer(const storeFettilizer& row);
    // A harvest: a new or emptied row takes `fresh` whole (unlocked); a row in
    // the bag keeps its lock and takes the new price.
    static Result addLeaves(const bagplantmessage& fresh, int n);
    // Takes `n` (1 or more); refused when the bag holds fewer. A row taken to 0 is emptied.
    static Result take(Kind kind, int key, int n);
    // Stores the lock of a seed or leaf row; refused for a row not in the bag.
    static Result setLock(Kind kind, int key, bool locked);

    // Leaf rows in the seed row's form and back.
    static bagseedmessage fromLeaf(const bagplantmessage& leaf);
    static bagplantmessage toLeaf(const bagseedmessage& row);

    // Writes seed or leaf rows in one merge (a row with num 0 is emptied).
    static bool write(Kind kind, const bagseedmessage& row);
};
