// The balance targets of docs/economy.md, checked by playing the shipped content
// with the simulator's strategies for a few simulated days. A content change that
// breaks a target fails here.
#include <gtest/gtest.h>
#include <cstdlib>

#include <filesystem>
#include <map>

#include "Data/CDataRW.h"
#include "Model/CStartingGoods.h"
#include "Simulator.h"
#include "support/HeadlessFixture.h"

namespace {

constexpr int kDays = 5;
// Two weeks of a once-a-day player, for the diamonds of a gold plot.
constexpr int kDiamondDays = 14;
// Long enough for the careful player to pass level 13.
constexpr int kGradeDays = 7;

// A save folder in memory where there is one: weeks of saves write thousands of files.
std::string workFolder() {
    std::error_code e;
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm, e) ? shm : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "verdalune-balance-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    return made ? made : "";
}

class EconomyBalance : public HeadlessFixture {
protected:
    // Each test runs in a process of its own, possibly side by side, so each
    // plays only the strategies it looks at, once.
    static const economy::Run& run(const std::string& strategy, int days = kDays) {
        const std::string name = strategy + "/" + std::to_string(days);
        auto it = s_runs.find(name);
        if (it != s_runs.end()) return it->second;
        const std::string work = workFolder();
        EXPECT_FALSE(work.empty());
        economy::Run r = economy::simulate(strategy, days, VERDALUNE_SOURCE_ASSETS, work);
        std::filesystem::remove_all(work);
        return s_runs[name] = std::move(r);
    }
    static std::map<std::string, economy::Run> s_runs;
};
std::map<std::string, economy::Run> EconomyBalance::s_runs;

// The level at the last sample taken by `day`.
int levelBy(const economy::Run& run, double day) {
    int level = 1;
    for (const auto& s : run.samples)
        if (s.day <= day) level = s.level;
    return level;
}

}  // namespace

TEST_F(EconomyBalance, TheCarefulPlayerHarvestsAndLevelsUpEarly) {
    const auto& m = run("careful").milestones;
    EXPECT_GE(m.firstHarvestMinutes, 0);
    EXPECT_LE(m.firstHarvestMinutes, 3) << "first harvest within 3 minutes of play";
    EXPECT_GE(m.level2Minutes, 0);
    EXPECT_LE(m.level2Minutes, 5) << "level 2 within 5 minutes";
    EXPECT_GE(m.level5Minutes, 0);
    EXPECT_LE(m.level5Minutes, 60) << "level 5 within the first hour";
}

TEST_F(EconomyBalance, NoStrategyRushesTheLevelsAndTheOptimiserStaysWithinTwiceTheCarefulLevel) {
    for (const std::string& name : economy::strategies()) {
        SCOPED_TRACE(name);
        const auto& m = run(name).milestones;
        if (m.level10Hours >= 0) {
            EXPECT_GE(m.level10Hours, 3) << "level 10 takes 3 hours of play or more";
        }
        if (m.level20Days >= 0) {
            EXPECT_GE(m.level20Days, 3) << "level 20 takes 3 days or more";
        }
    }
    const auto& careful = run("careful");
    const auto& optimiser = run("optimiser");
    for (double day = 0.5; day <= kDays; day += 0.5)
        EXPECT_LE(levelBy(optimiser, day), 2 * levelBy(careful, day)) << "day " << day;
}

TEST_F(EconomyBalance, TheStartingPackageSoldWholeIsWorthNoMoreThanThePlotsItCovers) {
    // The gold opens every plot up to level 8; selling the seeds adds next to nothing.
    CDataRW::create();  // the shipped plots
    ItemList plots;
    ASSERT_TRUE(CDataRW::addLandDataToVector(plots));
    ASSERT_EQ(plots.size(), 24u);
    long long covered = 0;
    for (const auto& p : plots)
        if (p->getLandMessage().landLv <= 8) covered += p->getLandMessage().landGold;
    const long long seeds = static_cast<long long>(CStartingGoods::kSeeds.size()) * CStartingGoods::kSeedCount *
                            CStartingGoods::kGiftSellPrice;
    EXPECT_LE(CStartingGoods::kGold + seeds, covered);
    EXPECT_LE(run("optimiser").packageSaleValue, seeds) << "selling the package brings no windfall";
}

TEST_F(EconomyBalance, FryingPaysClearlyMoreThanItTakesAndEachBoilerUpgradeRepaysItself) {
    {
        const auto& r = run("careful");
        ASSERT_FALSE(r.fries.empty()) << "the player fries tea";
        long long takes = 0, sale = 0;
        for (const auto& f : r.fries) {
            EXPECT_GT(f.sale, f.takes) << "tea " << f.plant << " at quality " << f.quality;
            takes += f.takes;
            sale += f.sale;
        }
        EXPECT_GE(sale, takes * 13 / 10) << "frying pays at least 30 % over the leaves, book and fee";
        ASSERT_FALSE(r.upgrades.empty()) << "the player upgrades a boiler";
        for (const auto& u : r.upgrades) {
            SCOPED_TRACE("boiler " + std::to_string(u.boiler) + " to level " + std::to_string(u.level));
            if (u.repaidAfter < 0) {
                EXPECT_LT(u.fries, 10) << "not repaid after " << u.fries << " fries";
            } else {
                EXPECT_LE(u.repaidAfter, 10) << "the gold of every attempt back within 10 fries";
            }
        }
    }
}

TEST_F(EconomyBalance, ADailyPlayerEarnsAGoldPlotsDiamondsAboutEveryTwoWeeks) {
    // The cheapest gold plot costs 20 diamonds, the dearest 66.
    const auto& r = run("idle", kDiamondDays);
    int earned = 0;
    for (int d : r.diamondsEarned) earned += d;
    EXPECT_GE(earned, 20) << "one gold plot in the first two weeks";
    EXPECT_LE(earned, 66) << "but not one every few days";
}

TEST_F(EconomyBalance, TheGradesOpenTheShopAtTheLevelsTheGradesScreenStatesAndTrueSeedsFromLevel13) {
    CDataRW::create();  // the shipped grade table
    ItemTextMap table;
    ASSERT_TRUE(CDataRW::readTeaexamintroDataToMap(table));
    const char* titles[] = {"Tong", "Yin", "Jin", "BaiJin"};
    const auto& r = run("careful", kGradeDays);
    bool anyPassed = false;
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(titles[g]);
        const auto& seen = r.grades[g];
        ASSERT_TRUE(table.count(titles[g]));
        const teaexamintro row = table.at(titles[g])->getTeaexamintro();
        if (seen.openedAtLevel < 0) continue;
        EXPECT_EQ(seen.openedAtLevel, row.level) << "the grade opens at the level it states";
        if (seen.passedAtLevel < 0) continue;
        anyPassed = true;
        EXPECT_EQ(seen.shopLevelAfter, row.shopTools);
        EXPECT_NE(row.access_award.find(std::to_string(row.shopTools)), std::string::npos)
            << "the screen states the shop level the pass opens: " << row.access_award;
    }
    EXPECT_TRUE(anyPassed) << "the first grade is passed within " << kGradeDays << " days";
    EXPECT_EQ(r.trueSeedLevel, 13) << "true seeds in the shop from level 13";
}
