// The planting panel: its rows, planting from them and the saves it writes,
// the shop button, and seeds kept in the bag when nothing could be planted.
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "plot_fixture.h"

using namespace engine;

namespace {

// Keys come back in the order of the store's own rows, so comparing with an expected vector checks
// the sorting as well as which seeds are listed.
std::vector<int> rowKeys(CStore* store) {
    std::vector<int> keys;
    for (const auto& row : store->getListViewData()) keys.push_back(row->getStoreItemData().key);
    return keys;
}

// Gives null when no row has the key. The pointer is borrowed from the store's row list, so look
// the row up again after a planting: the last seed of a kind takes its row away.
CStoreItem* rowWithKey(CStore* store, int key) {
    for (const auto& row : store->getListViewData())
        if (row->getStoreItemData().key == key) return row.get();
    return nullptr;
}

}  // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class PlotStore : public PlotFixture {};

TEST_F(PlotStore, PlantingFromARowSavesBushPlotBagAndExperience) {
    // Plot 0 is black land (yield x1.5, time x0.8, experience x1.25).
    writeLands({{4, 0, ""}, {2, 0, ""}});
    // Seed 1 is there as a bystander: its count must still be 1 after the tap, while seed 5 goes
    // from 2 to 1.
    writeFile("bagseeddata.json", array({seedJson(5, "信阳毛尖", 2), seedJson(1, "云雾绿茶", 1)}));
    ASSERT_NE(startMainLaterRun(), nullptr);
    // Read before the tap, because the reward for planting is checked as a difference.
    const int experienceBefore = player().userex;

    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(store()->isVisible());
    EXPECT_EQ(store()->getPosition(), Vec2(0, 0));
    CStoreItem* row = rowWithKey(store(), 5);
    ASSERT_NE(row, nullptr);
    // The bush is stamped during the tap, so the clock is read just before it and compared with a
    // second's tolerance.
    const double plantedAt = static_cast<double>(clockNow());
    ASSERT_TRUE(tapOn(row->getGrowButton()));

    EXPECT_EQ(CDataRW::readBagSeedMessage(5).num, 1);
    EXPECT_EQ(CDataRW::readBagSeedMessage(1).num, 1);
    EXPECT_EQ(textOf(row, CStoreItem::kCountTag), "1");

    const landmessage land = CDataRW::readLandMessage(0);
    EXPECT_EQ(land.landstate, 1);
    // A bush key is the plot index, an underscore and the seed key: seed 5 on plot 0 gives 0_5.
    // The land save and the bush save are joined by this string.
    EXPECT_EQ(land.landSeed, "0_5");
    const landseedmessage bush = CDataRW::readLandSeedMessage("0_5");
    const storemessage seed = CDataRW::readStoreMessage(5);
    EXPECT_EQ(bush.name, seed.name);
    EXPECT_DOUBLE_EQ(bush.toBud, seed.toBud * 0.8);
    EXPECT_DOUBLE_EQ(bush.toSeeding, seed.toSeeding * 0.8);
    EXPECT_DOUBLE_EQ(bush.toPlant, seed.toPlant * 0.8);
    // The time for the next season comes from repeningTime2 in the catalogue, shortened by the
    // same 0.8 as the other stages.
    EXPECT_DOUBLE_EQ(bush.toPlantAgain, seed.repeningTime2 * 0.8);
    EXPECT_EQ(bush.teaNum, 18);      // 12 x 1.5
    EXPECT_EQ(bush.experience, 21);  // 17 x 1.25, truncated
    EXPECT_EQ(bush.seasonCount, seed.seasonCount);
    EXPECT_EQ(bush.income, seed.income);
    EXPECT_EQ(bush.growState, 0);
    EXPECT_EQ(bush.nowSeason, 1);
    EXPECT_EQ(bush.picKey, 5);
    EXPECT_EQ(bush.status, 0);
    EXPECT_NEAR(bush.timeChange, plantedAt, 1.0);

    // Planting itself gives 2 experience at once; the 21 above is stored with the bush and is not
    // part of this sum.
    EXPECT_EQ(player().userex, experienceBefore + 2);
    ASSERT_NE(plot(0)->getSeed(), nullptr);
    EXPECT_EQ(plot(0)->getSeedKey(), "0_5");
}

TEST_F(PlotStore, RowsListSeedsInKeyOrderAndSkipEmptyCounts) {
    writeLands({{2, 0, ""}});
    // The file order is 9, 2, 4. Key 2 has a count of 0 and is dropped, and the other two are
    // sorted, which gives 4, 9.
    writeFile("bagseeddata.json",
              array({seedJson(9, "铁观音", 3), seedJson(2, "六安瓜片", 0), seedJson(4, "白牡丹", 1)}));
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapPlot(0));
    EXPECT_EQ(rowKeys(store()), (std::vector<int>{4, 9}));
    ASSERT_EQ(store()->getListViewSelf()->getItemCount(), 2u);
    // The list widget must hold the same objects as the row data, in the same order, not copies of
    // them.
    EXPECT_EQ(store()->getListViewSelf()->getItem(0), rowWithKey(store(), 4));
    EXPECT_EQ(store()->getGoShopButton(), nullptr);
}

TEST_F(PlotStore, EmptyBagOffersTheShopAndItsButtonOpensIt) {
    writeLands({{2, 0, ""}, {2, 0, ""}});
    // An entry that is present with a count of 0 still has to count as an empty bag.
    writeFile("bagseeddata.json", array({seedJson(3, "碧螺春", 0)}));
    ASSERT_NE(startMainLaterRun(), nullptr);
    // Kept so that the scene can be compared twice: it must differ once the shop is open and be
    // the same object after the pop.
    Scene* mainScene = Director::getInstance()->getRunningScene();
    ASSERT_TRUE(tapPlot(0));
    EXPECT_TRUE(store()->getListViewData().empty());
    ui::Button* shop = store()->getGoShopButton();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(showsText(shop, " 您的背包没有种子 "));

    ASSERT_TRUE(tapOn(shop));
    runSeconds(0.5);
    EXPECT_NE(Director::getInstance()->getRunningScene(), mainScene);
    EXPECT_FALSE(store()->isVisible());
    // A closed panel is parked far away at (100000, 1) as well as hidden; an open one sits at (0,
    // 0).
    EXPECT_EQ(store()->getPosition(), Vec2(100000, 1));
    EXPECT_EQ(store()->getGoShopButton(), nullptr);

    // Seeds bought in the shop are rows once the map is back.
    writeFile("bagseeddata.json", array({seedJson(3, "碧螺春", 2)}));
    // The rows are checked before any plot is tapped, so the return to the map has to reload them.
    // That is why the save is written before the pop.
    Director::getInstance()->popScene();
    runSeconds(0.5);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), mainScene);
    EXPECT_EQ(rowKeys(store()), (std::vector<int>{3}));
    ASSERT_TRUE(tapPlot(1));
    EXPECT_TRUE(store()->isVisible());
    EXPECT_EQ(store()->getGoShopButton(), nullptr);
}

TEST_F(PlotStore, PlantingTheLastSeedRemovesItsRowAndEmptiesTheEntry) {
    // Three free plots for two seeds, so a plot is still free when the bag runs out.
    writeLands({{2, 0, ""}, {2, 0, ""}, {2, 0, ""}});
    writeFile("bagseeddata.json", array({seedJson(1, "云雾绿茶", 1), seedJson(2, "六安瓜片", 1)}));
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(tapOn(rowWithKey(store(), 1)->getGrowButton()));
    EXPECT_EQ(rowKeys(store()), (std::vector<int>{2}));
    EXPECT_EQ(store()->getListViewSelf()->getItemCount(), 1u);
    EXPECT_EQ(store()->getGoShopButton(), nullptr);
    // The entry must leave the file, not stay with a count of 0. The comma in the pattern keeps
    // keys such as 10 from matching.
    EXPECT_EQ(readFile("bagseeddata.json").find("\"key\":1,"), std::string::npos);

    // The next free plot is selected; the last row goes and the shop is offered.
    ASSERT_TRUE(store()->isVisible());
    // No plot is tapped in between: the second seed must land on plot 1 by itself, which the key
    // 1_2 below confirms.
    ASSERT_TRUE(tapOn(rowWithKey(store(), 2)->getGrowButton()));
    EXPECT_TRUE(store()->getListViewData().empty());
    EXPECT_EQ(store()->getListViewSelf()->getItemCount(), 0u);
    EXPECT_NE(store()->getGoShopButton(), nullptr);
    EXPECT_EQ(CDataRW::readLandMessage(0).landSeed, "0_1");
    EXPECT_EQ(CDataRW::readLandMessage(1).landSeed, "1_2");
}

TEST_F(PlotStore, SeedStaysInTheBagWhenThePlotAlreadyHasABush) {
    writeLands({{2, 1, "0_3"}, {2, 0, ""}});
    const double now = static_cast<double>(kStartTime);
    // The bush on plot 0 comes from seed 3 and was last stamped three hours before kStartTime.
    writeFile("landseeddata.json", array({bushJson("0_3", 3, 1, 2.0, 5.0, 8.0, now - 3 * 3600)}));
    writeFile("bagseeddata.json", array({seedJson(1, "云雾绿茶", 2)}));
    ASSERT_NE(startMainLaterRun(), nullptr);
    // Read after start-up, so that anything start-up itself writes is already in the text compared
    // at the end.
    const std::string bushesBefore = readFile("landseeddata.json");

    // The planted plot becomes the current one; its own panel is put away.
    ASSERT_TRUE(tapPlot(0));
    ASSERT_EQ(lands()->getCurLand(), plot(0));
    if (CFertilizer* panel = fertilizer()) {
        panel->removeFromParent();
        // The manager keeps its own pointer to the panel, so it is cleared along with the removal.
        CGameManager::getInstance()->setFertilizer(nullptr);
    }
    // Shown by hand while plot 0 is still current, so the grow button is aimed at a plot that is
    // taken.
    store()->setVisible(true);
    ASSERT_TRUE(tapOn(rowWithKey(store(), 1)->getGrowButton()));

    EXPECT_EQ(CDataRW::readBagSeedMessage(1).num, 2);
    EXPECT_EQ(textOf(rowWithKey(store(), 1), CStoreItem::kCountTag), "2");
    EXPECT_EQ(CDataRW::readLandMessage(0).landSeed, "0_3");
    // A bush of seed 1 on plot 0 would have been stored under 0_1.
    EXPECT_EQ(CDataRW::readLandSeedMessage("0_1").key, "");
    EXPECT_EQ(readFile("landseeddata.json"), bushesBefore);
    // The player is told why nothing grew.
    std::string notice;
    for (Node* c : CGameManager::getInstance()->getUILayer()->getChildren())
        if (auto* t = c->getLocalZOrder() == 32 ? dynamic_cast<ui::Text*>(c->getChildByTag(1)) : nullptr)
            notice = t->getString();
    EXPECT_EQ(notice, "请先点一块空地，再选种子");
}
