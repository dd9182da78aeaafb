#pragma once
// The plantation's rules: the 24 plots and the tea bushes on them. A bush's
// stage is a pure function of the wall-clock time since its reference time;
// every player action on a plot is one operation that runs as one
// engine::FileTransaction over the plot, bush, bag and player files, so the
// saves show the state before or after the whole action, and a refused action
// writes nothing. Plain class: no engine node, no widget; reads and writes
// only through CDataRW.
#include <string>

#include "Data/Records.h"
#include "Model/CPlayer.h"

class CPlantation {
public:
    using Bush = landseedmessage;

    static constexpr int kPlotCount = 24;
    enum Stage { kPlanted = 0, kBud = 1, kSeedling = 2, kRipe = 3, kWithered = 4 };
    enum Status { kStatusNone = 0, kStatusRipe = 4, kStatusWithered = 5 };
    enum PlotState { kPlotEmpty = 0, kPlotPlanted = 1 };
    // 0 closed, 1 can be opened, 2 and above usable (the type picks the land benefit row).
    enum PlotType { kTypeClosed = 0, kTypeOpenable = 1, kTypeUsable = 2, kTypeBest = 5 };
    static constexpr int kPlantExperience = 2;
    static constexpr int kClearExperience = 2;
    static constexpr int kCareExperience = 2;

    enum class Refusal {
        None,
        NoPlot,        // no plot with that index in the plot file
        NotFree,       // the plot cannot take a seed (closed, planted or holding a key)
        NoSeed,        // the bag holds none of that seed
        NoBush,        // no bush record under the key
        WrongStage,    // the bush is not in the stage the action needs
        NoFertilizer,  // the bag holds none of that fertilizer
        NotOpenable,   // extension of a plot that is not of type 1, upgrade of the wrong type
        Level,         // the player's level is below the one needed
        NoFigures,     // no price row for the plot
        Player,        // the player model refused (see `player.refusal`)
        Bag,           // the bag refused (a count would leave the number range)
        Store,         // a save file could not be read or replaced
    };

    struct Result {
        bool ok = false;
        Refusal refusal = Refusal::None;
        Bush bush;               // the bush after the action (or as it was)
        CPlayer::Change player;  // the player change of the action, when it had one
        int leaves = 0;          // leaves put into the bag by a harvest
        int price = 0;           // what an extension or upgrade cost
    };

    // --- growth, without the store --------------------------------------------
    // A fresh bush from its seed catalogue row and the plot type's benefit row;
    // the key is the row key only (planting prefixes the plot index).
    static Bush makeBush(const storemessage& row, const landBenefit& benefit, double now);
    // Stage reached after `elapsedHours` (lower bounds included), or -1 before the first threshold.
    static int stageForElapsed(const Bush& bush, double elapsedHours);
    // Moves `bush` to the stage it has at `now`; stages never go back and a
    // withered bush stays withered. Ripening raises the harvest bubble. True when it changed.
    static bool growTo(Bush& bush, double now);
    // "%d_%d": the plot index and the seed key.
    static std::string bushKey(int plot, const std::string& seedKey);
    static bool hasKey(const std::string& key) { return !key.empty() && key != "null"; }

    // --- the store --------------------------------------------------------------
    // The plot record of that index; false when the plot file has none.
    static bool readPlot(int index, landmessage& out);
    // The stored bush, or false when there is no record under the key.
    static bool readBush(const std::string& key, Bush& out);

    // Saves the stage the bush has reached at `now` (the bush's own clock).
    static Result advance(const std::string& key, double now);
    // Plants one seed of the bag on a free plot: the seed leaves the bag, the
    // bush and the plot are written and the planting experience is given.
    static Result plant(int plot, int seedKey, double now);
    // Plants a bush whose growth state is already made (no seed is taken).
    static Result plantBush(int plot, const Bush& fresh, double now);
    // A ripe bush withers; its leaves go into the bag at its income, its experience to the player.
    static Result harvest(const std::string& key, double now);
    // A withered bush's record goes, its plot is free again, 2 experience.
    static Result clear(int plot, double now);
    // Takes any bush off its plot (no experience).
    static Result remove(int plot);
    // One fertilizer of the bag moves the bush's clock back by its hours.
    static Result fertilize(const std::string& key, int fertilizerKey, double now);
    // A care bubble (statuses 1-3) answered: the bubble is resolved to `newStatus`
    // (or the harvest bubble when the bush has ripened) and 2 experience are given.
    static Result tend(const std::string& key, int newStatus, double now);
    // What opening a plot asks of the player, and whether the player has it.
    struct Extension {
        int level = 0;
        int price = 0;
        bool levelMet = false;
        bool goldMet = false;
        bool affordable() const { return levelMet && goldMet; }
    };
    static Extension extension(const landmessage& plot, const CPlayer::State& player);
    // Opens a plot of type 1 for its price in gold; the next plot becomes openable.
    static Result extend(int plot);
    // Raises a plot of type `toType` - 1 to `toType` (3, 4 or 5) for the price
    // and level of its row in the update-land table (gold, diamonds for type 5).
    static Result upgrade(int plot, int toType);
    // The price and level of an upgrade to `toType` from a table row.
    static int upgradePrice(const updateLandData& row, int toType);
    static int upgradeLevel(const updateLandData& row, int toType);
    static bool upgradeInDiamonds(int toType) { return toType == kTypeBest; }

    // At start: a plot marked planted whose bush record is missing (or that has
    // no key) becomes free again; a plot marked empty whose bush exists is
    // marked planted. Each repair is logged. Returns the number of plots repaired.
    static int repair();

    // The first map ever: the bushes the first save puts on plots 1-4 start
    // growing at `now`, and the flag that says so ("bifp") lands with them.
    // False when it was done before or could not be saved.
    static bool startFirstBushes(double now);
};
