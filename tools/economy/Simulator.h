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

// One batch of the workshop, from loading to the sale of its tea.
struct Fry {
    double day = 0;
    int boiler = 0;
    int boilerLevel = 0;
    int plant = 0;
    int units = 0;
    int quality = 0;
    long long takes = 0;  // leaves at the warehouse price, the book and the fee
    long long sale = 0;   // what the processing warehouse paid for the tea
};

// A boiler upgrade and the fries of that boiler it took to earn its gold back.
struct Upgrade {
    int boiler = 0;
    int level = 0;         // reached
    long long gold = 0;    // every attempt's gold, failed draws included
    int diamonds = 0;      // the books and stones bought for them
    long long earned = 0;  // net of the boiler's fries since
    int fries = 0;         // fries since
    int repaidAfter = -1;  // fries until `earned` covered `gold`; -1 not yet
};

// A tea-art grade as the player met it.
struct GradeSeen {
    int openedAtLevel = -1;  // the player's level when the grades screen first opened it
    int passedAtLevel = -1;
    int shopLevelAfter = -1;  // the highest seed level the shop sold once it was passed
};

struct Run {
    std::string strategy;
    std::vector<Sample> samples;
    Milestones milestones;
    long long packageSaleValue = 0;   // what selling the whole starting package brought (optimiser)
    std::vector<int> diamondsEarned;  // by week since the first start
    std::vector<int> diamondsSpent;
    std::vector<Fry> fries;
    std::vector<Upgrade> upgrades;
    GradeSeen grades[4];
    int trueSeedLevel = -1;  // the level at which the shop first sold a true seed
    int goldPlots = 0;
    int exams = 0;  // daily exams taken, paid ones included
    int paidExams = 0;
    long long boxGold = 0;  // from selling award boxes
    int boxes = 0;
    double boxHours = 0;  // hours of play while boxes were being sold
    int vipDays = 0;      // daily VIP awards taken
};

// "careful": four short visits a day, plants what ripens before it leaves,
// takes the attendance award, the level packages and one daily exam, sits the
// tea-art quizzes, fries tea when it pays; "idle": one visit a day, takes the
// attendance award; "optimiser": six visits a day, sells the starting package,
// stacks fertilizer on every bush, buys the best seed it may, does all the
// careful player does and also grinds paid exams, exchanges diamonds for
// gold, sells every award box while it plays and buys VIP when it pays.
const std::vector<std::string>& strategies();

// `assets` is the asset folder, `work` an empty folder for the saves.
Run simulate(const std::string& strategy, int days, const std::string& assets, const std::string& work);

// Gold one diamond is worth at the exchange.
constexpr int kGoldPerDiamond = 1000;

}  // namespace economy
