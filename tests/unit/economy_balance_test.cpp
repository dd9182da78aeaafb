// The balance targets of docs/economy.md, checked by playing the shipped content
// with the simulator's strategies for a few simulated days. A content change that
// breaks a target fails here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "Data/CDataRW.h"
#include "Model/CStartingGoods.h"
#include "Simulator.h"
#include "support/HeadlessFixture.h"

namespace {

constexpr int kDays = 5;

class EconomyBalance : public HeadlessFixture {
protected:
    static void SetUpTestSuite() {
        for (const std::string& s : economy::strategies()) {
            // Each test runs in a process of its own, possibly side by side.
            std::string tmpl = (std::filesystem::temp_directory_path() / "verdalune-balance-XXXXXX").string();
            const char* made = mkdtemp(tmpl.data());
            ASSERT_NE(made, nullptr);
            const std::string work = made;
            s_runs[s] = economy::simulate(s, kDays, VERDALUNE_SOURCE_ASSETS, work);
            std::filesystem::remove_all(work);
        }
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
    const auto& m = s_runs.at("careful").milestones;
    EXPECT_GE(m.firstHarvestMinutes, 0);
    EXPECT_LE(m.firstHarvestMinutes, 3) << "first harvest within 3 minutes of play";
    EXPECT_GE(m.level2Minutes, 0);
    EXPECT_LE(m.level2Minutes, 5) << "level 2 within 5 minutes";
    EXPECT_GE(m.level5Minutes, 0);
    EXPECT_LE(m.level5Minutes, 60) << "level 5 within the first hour";
}

TEST_F(EconomyBalance, NoStrategyRushesTheLevelsAndTheOptimiserStaysWithinTwiceTheCarefulLevel) {
    for (const auto& [name, run] : s_runs) {
        SCOPED_TRACE(name);
        const auto& m = run.milestones;
        if (m.level10Hours >= 0) {
            EXPECT_GE(m.level10Hours, 3) << "level 10 takes 3 hours of play or more";
        }
        if (m.level20Days >= 0) {
            EXPECT_GE(m.level20Days, 3) << "level 20 takes 3 days or more";
        }
    }
    const auto& careful = s_runs.at("careful");
    const auto& optimiser = s_runs.at("optimiser");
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
    EXPECT_LE(s_runs.at("optimiser").packageSaleValue, seeds) << "selling the package brings no windfall";
}
