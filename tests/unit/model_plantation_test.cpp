// The plantation model without a scene: the growth rule, each plot action's
// stored result, refusals that leave every save file as it was, and the
// start-up repair of plots that name a missing bush.
#include <functional>

#include "Model/CBag.h"
#include "Model/CPlantation.h"
#include "model_fixture.h"

using modeltest::ModelTest;
using P = CPlantation;

namespace {

// The clock starts at second 1000, so a test reaches a given age by passing 1000 + hours * 3600.
P::Bush thresholds(int growState = 0, int status = 0) {
    P::Bush b;
    b.key = "0_1";
    b.toBud = 1;
    b.toSeeding = 2;
    b.toPlant = 4;
    b.growState = growState;
    b.status = status;
    b.timeChange = 1000;
    return b;
}

}  // namespace

TEST(PlantationGrowth, BushesOnlyMoveForwardAndRipeningRaisesTheHarvestBubble) {
    // Three hours lie past the seedling at 2 and short of ripe at 4, so one call takes the bush
    // from 0 straight to 2. Only reaching 3 sets the status to 4; the other stages leave it as it
    // was.
    const struct {
        int growState, status;
        double hours;
        bool changed;
        int afterState, afterStatus;
    } cases[] = {
        {0, 0, 0.5, false, 0, 0},                           // before the bud
        {0, 0, 3, true, 2, 0},                              // skips the bud
        {0, 2, 1, true, 1, 2},                              // a care bubble stays
        {0, 0, 5, true, 3, 4},                              // ripe with its bubble
        {2, 0, 1, false, 2, 0},                             // the clock set back: no going back
        {3, 4, 1, false, 3, 4},   {4, 5, 99, false, 4, 5},  // withered stays withered
    };
    for (const auto& c : cases) {
        P::Bush b = thresholds(c.growState, c.status);
        // The returned flag tells whether the bush changed, and the two fields are checked as
        // well, so a wrong flag shows even when the stage is right.
        EXPECT_EQ(P::growTo(b, 1000 + c.hours * 3600), c.changed) << c.growState << " after " << c.hours << " h";
        EXPECT_EQ(b.growState, c.afterState) << c.growState << " after " << c.hours << " h";
        EXPECT_EQ(b.status, c.afterStatus) << c.growState << " after " << c.hours << " h";
    }
}

TEST(PlantationGrowth, ThresholdsTakeTheLowerBoundAndSkipToTheCurrentStage) {
    P::Bush info;
    info.toBud = 1;
    info.toSeeding = 2;
    info.toPlant = 4;
    // Before the bud the stage is -1, not 0, and a negative age from a clock set back gives the
    // same.
    const struct {
        double hours;
        int stage;
    } cases[] = {{-3, -1}, {0, -1}, {0.999, -1}, {1, 1}, {1.5, 1}, {2, 2}, {3.999, 2}, {4, 3}, {500, 3}};
    for (const auto& c : cases) EXPECT_EQ(P::stageForElapsed(info, c.hours), c.stage) << c.hours << " h";
}

TEST(PlantationGrowth, NewBushTakesTheCatalogueRowAndTheLandBenefit) {
    storemessage row;
    row.key = 5;
    row.name = "茶";
    row.toBud = 1;
    row.toSeeding = 2;
    row.toPlant = 10;
    row.repeningTime2 = 4;
    row.teaNum = 7;
    row.empirical = 9;
    row.income = 6;
    row.seasonCount = 2;
    landBenefit gold;
    // Three different ratios, so that one applied to the wrong value shows: 7 leaves * 2.0 = 14,
    // 10 hours * 0.7 = 7 and 9 experience * 1.5 = 13.5.
    gold.productRatio = 2.0;
    gold.shortenTimeRatio = 0.7;
    gold.experienceRatio = 1.5;
    const P::Bush info = P::makeBush(row, gold, 1234.0);
    // At this point the key is the tea alone. plant() stores the bush under plot and tea, such as
    // "3_1".
    EXPECT_EQ(info.key, "5");
    EXPECT_DOUBLE_EQ(info.toPlant, 7.0);
    // The time to ripen again comes from repeningTime2 and is shortened by the same ratio as the
    // first growth.
    EXPECT_DOUBLE_EQ(info.toPlantAgain, 4 * 0.7);
    EXPECT_EQ(info.teaNum, 14);
    EXPECT_EQ(info.experience, 13);  // 13.5, truncated
    EXPECT_EQ(info.picKey, 5);
    EXPECT_EQ(info.growState, 0);
    EXPECT_EQ(info.nowSeason, 1);
    EXPECT_DOUBLE_EQ(info.timeChange, 1234.0);
}

class PlantationModel : public ModelTest {};

TEST_F(PlantationModel, PlantingTakesTheSeedAndWritesBushPlotAndExperience) {
    // Plot 3 is open and free, which planting requires.
    setPlots({{3, {2, 0, ""}}});
    putSave("bagseeddata.json", "[" + bagRow(1, 2) + "]\n");
    const P::Result r = P::plant(3, 1, kNow);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bush.key, "3_1");
    EXPECT_EQ(CBag::count(CBag::Kind::Seed, 1), 1);
    const landmessage plot = CDataRW::readLandMessage(3);
    EXPECT_EQ(plot.landstate, 1);
    EXPECT_EQ(plot.landSeed, "3_1");
    const landseedmessage stored = CDataRW::readLandSeedMessage("3_1");
    EXPECT_EQ(stored.picKey, 1);
    EXPECT_DOUBLE_EQ(stored.timeChange, static_cast<double>(kNow));
    // The player starts with no experience, so the total is exactly what planting gave.
    EXPECT_EQ(player().experience, P::kPlantExperience);
}

TEST_F(PlantationModel, PlantingOverAStaleRecordOfTheSameKeyStartsAFreshBush) {
    setPlots({{3, {2, 0, ""}}});
    // The plot is free, but a withered bush is still saved under the key that planting will build.
    // Were the old record kept, the new bush would start at stage 4 with status 5.
    setBushes({bushJson("3_1", 4, 5, 10)});
    putSave("bagseeddata.json", "[" + bagRow(1, 1) + "]\n");
    ASSERT_TRUE(P::plant(3, 1, kNow).ok);
    const landseedmessage stored = CDataRW::readLandSeedMessage("3_1");
    EXPECT_EQ(stored.growState, 0);
    EXPECT_EQ(stored.status, 0);
}

TEST_F(PlantationModel, HarvestWithersTheBushAndPutsItsLeavesAndExperienceAway) {
    // Planted 5 hours ago and ripe after 4, so the harvest must bring the bush up to date before
    // it judges the stage.
    plantedPlot0(2, 0, 5);  // ripe by now, even if its record still says seedling
    // The bag already holds 5 of these leaves at price 2, locked. The harvest adds 10 to make 15
    // and sets the price to the bush's income of 3, while the lock stays.
    putSave("bagplantdata.json", "[" + bagRow(1, 5, 2, 1) + "]\n");
    const P::Result r = P::harvest("0_1", kNow);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.leaves, 10);
    const landseedmessage stored = CDataRW::readLandSeedMessage("0_1");
    EXPECT_EQ(stored.growState, P::kWithered);
    EXPECT_EQ(stored.status, P::kStatusWithered);
    // Withering restarts the bush's clock at the time of the harvest.
    EXPECT_DOUBLE_EQ(stored.timeChange, static_cast<double>(kNow));
    const bagplantmessage leaves = CDataRW::readBagPlantMessage(1);
    EXPECT_EQ(leaves.num, 15);
    EXPECT_EQ(leaves.price, 3);
    EXPECT_EQ(leaves.lock, 1);
    EXPECT_EQ(player().experience, 7);
    // A second harvest finds a withered bush.
    EXPECT_EQ(P::harvest("0_1", kNow).refusal, P::Refusal::WrongStage);
}

TEST_F(PlantationModel, ClearingAndRemovingFreeThePlot) {
    plantedPlot0(4, 5, 1);
    ASSERT_TRUE(P::clear(0, kNow).ok);
    EXPECT_EQ(CDataRW::readLandMessage(0).landstate, 0);
    EXPECT_EQ(CDataRW::readLandMessage(0).landSeed, "null");
    EXPECT_TRUE(CDataRW::readLandSeedMessage("0_1").key.empty());
    EXPECT_EQ(player().experience, P::kClearExperience);

    // Writes the plot and bush files only. The player keeps the experience from clearing, which is
    // why the same total is expected after the removal.
    plantedPlot0(1, 0, 1);
    ASSERT_TRUE(P::remove(0).ok);
    EXPECT_EQ(CDataRW::readLandMessage(0).landstate, 0);
    EXPECT_TRUE(CDataRW::readLandSeedMessage("0_1").key.empty());
    EXPECT_EQ(player().experience, P::kClearExperience);  // removing gives nothing
}

TEST_F(PlantationModel, AFertilizerMovesTheClockBackAndCanRipenTheBush) {
    // Planted this very moment, so the whole growth below comes from the fertilizer. Its 5 hours
    // move the start to kNow - 18000, past the 4 hours to ripe, and the bush skips bud and
    // seedling.
    plantedPlot0(0, 0, 0);
    setFertilizer(1, 2, 5.0);
    const P::Result r = P::fertilize("0_1", 1, kNow);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bush.growState, P::kRipe);
    EXPECT_EQ(r.bush.status, P::kStatusRipe);
    EXPECT_DOUBLE_EQ(CDataRW::readLandSeedMessage("0_1").timeChange, static_cast<double>(kNow) - 5 * 3600);
    EXPECT_EQ(CBag::fertilizer(1).num, 1);
}

TEST_F(PlantationModel, ExtendingChargesOpensThePlotAndOffersTheNext) {
    // Plot 1 is on offer from level 3 for 400 gold, which the player of level 10 with 1000 gold
    // can meet. Plot 2 isn't listed, so it starts closed and must come out on offer.
    setPlots({{0, {2, 0, ""}}, {1, {1, 0, "", 3, 400}}});
    const P::Result r = P::extend(1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(player().gold, 600);
    EXPECT_EQ(CDataRW::readLandMessage(1).type, 2);
    EXPECT_EQ(CDataRW::readLandMessage(2).type, 1);
}

TEST_F(PlantationModel, UpgradesChargeTheTablePriceInTheirCurrency) {
    // Plot 0's row: red land 8000 gold from level 8, gold land 20 diamonds from level 30.
    setPlayer(40, 0, 9000, 25);
    // Each plot starts one type below the one it is upgraded to, 2 to 3 for gold and 4 to 5 for
    // diamonds.
    setPlots({{0, {2, 0, ""}}, {1, {4, 0, ""}}});
    ASSERT_TRUE(P::upgrade(0, 3).ok);
    EXPECT_EQ(CDataRW::readLandMessage(0).type, 3);
    EXPECT_EQ(player().gold, 1000);
    ItemMap table;
    CDataRW::readUpdateLandDataToMap(table);
    // Taken from the shipped table, so a new price needs no change here as long as 25 diamonds
    // cover it.
    const int diamonds = P::upgradePrice(table.at(1)->getUpdateLandData(), 5);
    ASSERT_TRUE(P::upgrade(1, 5).ok);
    EXPECT_EQ(CDataRW::readLandMessage(1).type, 5);
    EXPECT_EQ(player().diamonds, 25 - diamonds);
    // The plot is already of type 5, so asking again is refused for the plot and not for the
    // diamonds left.
    EXPECT_EQ(P::upgrade(1, 5).refusal, P::Refusal::NotOpenable);
}

// Every refusal leaves every save file byte for byte as it was.
TEST_F(PlantationModel, RefusedActionsWriteNothing) {
    const std::string broken = "{ not json";
    // A case breaks one condition and meets the others it depends on, so that the refusal can be
    // put down to that one.
    const struct Case {
        const char* name;
        std::function<void(ModelTest&)> prepare;
        std::function<P::Result()> act;
        P::Refusal refusal;
    } cases[] = {
        {"plant without the seed",
         [](ModelTest& t) {
             t.setPlots({{0, {2, 0, ""}}});
         },
         [] { return P::plant(0, 1, kNow); }, P::Refusal::NoSeed},
        {"plant on a planted plot",
         [](ModelTest& t) {
             t.plantedPlot0(1, 0, 1);
             // Seeds are there, so the refusal must come from the plot.
             t.put("bagseeddata.json", "[" + bagRow(1, 3) + "]\n");
         },
         [] { return P::plant(0, 1, kNow); }, P::Refusal::NotFree},
        {"plant on a closed plot",
         [](ModelTest& t) {
             t.setPlots({});
             t.put("bagseeddata.json", "[" + bagRow(1, 3) + "]\n");
         },
         [] { return P::plant(0, 1, kNow); }, P::Refusal::NotFree},
        {"harvest a growing bush", [](ModelTest& t) { t.plantedPlot0(1, 0, 1.5); },
         [] { return P::harvest("0_1", kNow); }, P::Refusal::WrongStage},
        {"harvest into an unreadable bag",
         [&](ModelTest& t) {
             // The bush is ripe, so only the bag file stands in the way.
             t.plantedPlot0(3, 4, 5);
             t.put("bagplantdata.json", broken);
         },
         [] { return P::harvest("0_1", kNow); }, P::Refusal::Store},
        {"harvest into a full bag",
         [](ModelTest& t) {
             t.plantedPlot0(3, 4, 5);
             // Ten more leaves on INT_MAX - 5 would overflow the count, so the harvest must refuse
             // before it stores anything.
             t.put("bagplantdata.json", "[" + bagRow(1, INT_MAX - 5) + "]\n");
         },
         [] { return P::harvest("0_1", kNow); }, P::Refusal::Bag},
        {"clear a ripe bush", [](ModelTest& t) { t.plantedPlot0(3, 4, 5); }, [] { return P::clear(0, kNow); },
         P::Refusal::WrongStage},
        {"clear with an unreadable player file",
         [&](ModelTest& t) {
             // A withered bush could be cleared, were it not for the player file that has to take
             // the experience.
             t.plantedPlot0(4, 5, 1);
             t.put("userdata.json", broken);
         },
         [] { return P::clear(0, kNow); }, P::Refusal::Store},
        {"remove from an empty plot",
         [](ModelTest& t) {
             t.setPlots({{0, {2, 0, ""}}});
         },
         [] { return P::remove(0); }, P::Refusal::NoBush},
        {"fertilize without fertilizer", [](ModelTest& t) { t.plantedPlot0(0, 0, 0); },
         [] { return P::fertilize("0_1", 1, kNow); }, P::Refusal::NoFertilizer},
        {"fertilize a ripe bush",
         [](ModelTest& t) {
             t.plantedPlot0(3, 4, 5);
             // With fertilizer in the bag, the stage of the bush is what refuses.
             t.setFertilizer(1, 2, 1.0);
         },
         [] { return P::fertilize("0_1", 1, kNow); }, P::Refusal::WrongStage},
        {"extend without the gold",
         [](ModelTest& t) {
             // Level 1 is met, but 5000 gold is more than the 1000 at hand.
             t.setPlots({{1, {1, 0, "", 1, 5000}}});
         },
         [] { return P::extend(1); }, P::Refusal::Player},
        {"extend below the level",
         [](ModelTest& t) {
             // The price of 10 gold is covered, but level 11 is one above the player's.
             t.setPlots({{1, {1, 0, "", 11, 10}}});
         },
         [] { return P::extend(1); }, P::Refusal::Level},
        {"upgrade without the gold",
         [](ModelTest& t) {
             // Red land opens at level 8, which the player has passed, but it costs 8000 gold.
             t.setPlots({{0, {2, 0, ""}}});
         },
         [] { return P::upgrade(0, 3); }, P::Refusal::Player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mends the player file that a case may have broken. The other files carry over from case
        // to case, so the cases without a seed and without fertilizer must stand before those that
        // put some in the bag.
        setPlayer(10, 0, 1000, 50);
        c.prepare(*this);
        // Taken after the preparation, so that only what the action writes counts as a change.
        const auto before = saves();
        const P::Result r = c.act();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.refusal, c.refusal);
        // Comparing with an empty list makes a failure print the names of the files that were
        // written.
        EXPECT_EQ(changedSince(before), std::vector<std::string>{});
    }
}

TEST_F(PlantationModel, RepairFreesPlotsWhoseBushIsMissingAndLogsEach) {
    // Plot 0 is in order. Plot 1 names a bush that isn't saved, plot 2 is planted without a name,
    // and plot 3 is free but names a missing bush. Plot 4 is marked free although its bush is
    // saved, so it becomes planted again instead of being emptied. That makes four repairs.
    setPlots({{0, {2, 1, "0_1"}}, {1, {2, 1, "1_1"}}, {2, {2, 1, ""}}, {3, {2, 0, "3_1"}}, {4, {2, 0, "4_1"}}});
    setBushes({bushJson("0_1", 1, 0, 1), bushJson("4_1", 1, 0, 1)});
    EXPECT_EQ(P::repair(), 4);
    const struct {
        int plot, state;
        const char* seed;
    } after[] = {{0, 1, "0_1"}, {1, 0, "null"}, {2, 0, "null"}, {3, 0, "null"}, {4, 1, "4_1"}};
    for (const auto& a : after) {
        EXPECT_EQ(CDataRW::readLandMessage(a.plot).landstate, a.state) << a.plot;
        EXPECT_EQ(CDataRW::readLandMessage(a.plot).landSeed, a.seed) << a.plot;
    }
    EXPECT_TRUE(log_.contains("plot 1 names the bush \"1_1\", which is not saved"));
    // A second run finds nothing left to do, so repairing at every start changes the plots once.
    EXPECT_EQ(P::repair(), 0);
}

TEST_F(PlantationModel, RepairLeavesThePlotsAloneWhileTheBushFileIsUnreadable) {
    setPlots({{0, {2, 1, "0_1"}}});
    // A file that can't be read must not pass for one without bushes, or the repair would free
    // each planted plot and lose its link to the bush.
    putSave("landseeddata.json", "{ not json");
    const auto before = saves();
    EXPECT_EQ(P::repair(), 0);
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
}
