#pragma once
// Plays the game's own rules (the model classes over the shipped catalogues, in
// a save folder of its own) the way different players would, on a manual clock,
// and records how their level, gold, diamonds and worth grow.
#include <string>
#include <vector>

namespace economy {

struct Sample {
    double day = 0;          // days since the first start
    double hoursPlayed = 0;  // time spent in the game
    int level = 1;
    int gold = 0;
    int diamonds = 0;
    long long worth = 0;  // gold + diamonds at the exchange rate + what the bags sell for
};

struct Milestones {
    double firstHarvestMinutes = -1;  // of play
    double level2Minutes = -1;
    double level5Minutes = -1;
    double level10Hours = -1;  // of play
    double level20Days = -1;   // since the first start
};

struct Run {
    std::string strategy;
    std::vector<Sample> samples;
    Milestones milestones;
    long long packageSaleValue = 0;  // what selling the whole starting package brought (optimiser)
};

// "careful": four short visits a day, plants what ripens before it leaves;
// "idle": one visit a day; "optimiser": six visits a day, sells the starting
// package, stacks fertilizer on every bush, buys the best seed it may.
const std::vector<std::string>& strategies();

// `assets` is the asset folder, `work` an empty folder for the saves.
Run simulate(const std::string& strategy, int days, const std::string& assets, const std::string& work);

// Gold one diamond is worth at the exchange.
constexpr int kGoldPerDiamond = 1000;

}  // namespace economy
