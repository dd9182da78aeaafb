#pragma once
// The stir-fry workshop's rules: three boilers that are locked, idle, frying or
// finished; unlocking, loading a fry, finishing it in wall-clock time,
// collecting the tea by the boiler's quality, upgrading a boiler, speeding a
// fry up with a tool and brushing a boiler clean. Plain class: reads and writes
// through CDataRW, and every action that changes more than one file is one
// engine::FileTransaction (a refused action writes nothing).
#include <string>
#include <vector>

#include "Data/Records.h"

class CWorkshop {
public:
    static constexpr int kBoilerCount = 3;
    static constexpr int kUnlockGold = 1000;
    static constexpr int kFeePerUnit = 1000;
    static constexpr int kBooksPerFry = 1;
    static constexpr int kDiamondsPerPack = 1;
    static constexpr int kMaxBoilerLevel = 7;
    // Upgrade materials and speed-up tools, by their catalogue keys.
    static constexpr int kUpgradeBookKey = 1;
    static constexpr int kRubyKey = 2;
    static constexpr int kSapphireKey = 3;
    static constexpr int kFirstSpeedToolKey = 4;
    static constexpr int kLastSpeedToolKey = 6;

    enum State { Locked = 0, Idle = 1, Frying = 2, Finished = 3 };

    enum class Refusal {
        None,
        NoBoiler,     // no such boiler in the save
        WrongState,   // the boiler is not in the state the action needs
        BadLevel,     // the boiler's level is not one the table knows
        TooWeak,      // the tea is above what the boiler may fry
        BadQuantity,  // outside 1 .. the boiler's largest fry
        Leaves,       // not enough leaves in the bag
        Book,         // no technology book in the bag
        Gold,
        Diamonds,
        Materials,  // upgrade books or stones missing
        MaxLevel,
        NoTool,       // none of that tool in stock
        NothingLeft,  // the fry has no time left to shorten
        NoCatalogue,  // the catalogue has no such row
        Disabled,     // buying is switched off for this row
        Store,        // a save file could not be written
    };

    // --- boilers ----------------------------------------------------------
    // The boiler's record as the save holds it now; key 0 when absent.
    static boilerState boiler(int key);
    static std::vector<boilerState> boilers();
    // Seconds left of a fry at `now` (0 or less once done); 0 for a boiler not frying.
    static double remaining(const boilerState& b, double now);
    // Share of the fry done, 0..100; a fry without a duration counts as done.
    static int percentDone(const boilerState& b, double now);

    // Marks every frying boiler whose time has run out as finished; the keys it changed.
    static std::vector<int> finishDue(double now);

    // Pays kUnlockGold and opens a locked boiler at level 1.
    static Refusal unlock(int key);

    // --- collecting -------------------------------------------------------
    // The quality level (1 best .. 5) a boiler of `level` gives, with `draw`
    // uniform in [0, 1) deciding the split levels; 0 for an unknown level.
    static int qualityFor(int level, double draw);
    struct Collected {
        Refusal refusal = Refusal::None;
        int plant = 0;
        int count = 0;
        int quality = 0;
    };
    // Puts a finished boiler's tea into the processed-tea bag and makes it
    // idle again. A boiler of an unknown level keeps its tea and stays finished.
    static Collected collect(int key, double draw);

    // --- loading a fry ----------------------------------------------------
    struct FryPlan {
        int plant = 0;
        int quantity = 0;
        int leaves = 0;      // needed
        int books = 0;       // needed
        int gold = 0;        // fee
        int minutes = 0;     // shown frying time
        double seconds = 0;  // real frying time
        int leavesMissing = 0;
        int booksMissing = 0;
        int goldMissing = 0;
        long long value = 0;  // what the materials and fee are worth together
    };
    // What frying `quantity` units of `plant` takes, against the bag and gold now.
    static FryPlan plan(int plant, int quantity);
    // The boiler-table row of a level (key 0 when absent).
    static boilerStyle style(int level);
    // Charges the fee first, then takes the leaves and the book and starts the
    // fry on an idle boiler.
    static Refusal startFry(int boilerKey, int plant, int quantity, double now);

    // Packs of `packSize` leaves that cover `missing` (rounded up); 0 when
    // nothing is missing or the pack size is 0 or less.
    static int packsFor(int missing, int packSize);
    // Buys the packs covering the missing leaves for diamonds.
    static Refusal buyLeaves(int plant, int missing, int* packsBought = nullptr);
    // Buys `count` technology books of the tea for gold.
    static Refusal buyBooks(int plant, int count, int* goldPaid = nullptr);

    // --- upgrade ----------------------------------------------------------
    struct Upgrade {
        Refusal refusal = Refusal::None;
        int levelFrom = 0;
        int levelTo = 0;  // the level after the attempt (levelFrom on a failed draw)
        bool succeeded = false;
    };
    struct Requirements {
        bool maxLevel = false;
        boilerStyle next;
        int booksMissing = 0;
        int stoneKey = 0;  // ruby or sapphire, 0 when the level needs none
        int stonesNeeded = 0;
        int stonesMissing = 0;
        int goldMissing = 0;
        bool lacking() const { return booksMissing > 0 || stonesMissing > 0 || goldMissing > 0; }
    };
    static Requirements requirements(int boilerKey);
    // The draw succeeds when `draw` (uniform in [0, 1)) is below the rate, so
    // the chance shown is the chance given.
    static bool upgradeSucceeds(double rate, double draw);
    // Pays the gold, then spends the books and stones; raises the level when the draw succeeds.
    static Upgrade upgrade(int boilerKey, double draw);
    // Buys `count` of an upgrade material or tool for diamonds.
    static Refusal buyTool(int toolKey, int count);

    // --- speeding up and brushing ------------------------------------------
    // Uses one speed-up tool on a frying boiler with time left: the remaining
    // time r becomes r × (1 − rate) − seconds. Finishes the fry when that is 0 or less.
    static Refusal useTool(int boilerKey, int toolKey, double now);
    // Empties a frying boiler; its batch is lost.
    static Refusal brush(int boilerKey);

    static const char* describe(Refusal r);

private:
    static bool writeBoiler(const boilerState& b);
};
