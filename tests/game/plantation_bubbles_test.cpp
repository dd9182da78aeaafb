// Taps and bubbles on a crowded plantation: a tap goes to the bubble only on its
// picture or its own plot, the free-plot bubble plants on its own plot, the
// highlight and the bubble follow the planting panel, and no bubble covers
// another bubble or a building.
#include <map>

#include "View/Fertilizer.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "plantation_fixture.h"

using namespace engine;

// Each test writes its save files first and then calls start(), because the scene takes its plots
// and bushes from those files. Tests that try several fields in one body call the game manager's
// reset() after each round, so that the next start() builds a scene from the newly written files.
class PlantationBubblesTest : public PlantationFixture {
protected:
    // Growth state 3 with status 4, five hours old. The fixture's last threshold, toPlant, is 4
    // hours, so the stored state and the age agree and the start leaves the bush ripe.
    static Bush ripe() { return bushOf(3, 4, 5); }
    // Common plots 0..8 usable; the given ones planted with their bushes (key "i_1").
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the copy gets its keys below
    void field(std::map<int, Bush> planted, int usable = 9) {
        std::vector<Plot> plots(24);
        std::vector<Bush> bushes;
        // Plots from `usable` on keep type 0, which is closed.
        for (int i = 0; i < usable; ++i) plots[static_cast<size_t>(i)].type = 2;
        for (auto& [i, b] : planted) {
            // The same key goes into the bush row and the plot row, because a plot that names a
            // bush missing from the bush file is freed at the start. Plot 4 with picture key 111
            // gets "4_111".
            b.key = std::to_string(i) + "_" + std::to_string(b.picKey);
            // Type 2 is a usable plot and state 1 a planted one. The index must be below 24, the
            // size of the vector.
            plots[static_cast<size_t>(i)] = {2, 1, b.key};
            bushes.push_back(b);
        }
        writePlots(plots);
        writeBushes(bushes);
    }
    // Replaces the whole bag file with this one entry, so call it before start() and once per
    // test.
    void seedsInBag(int key, int num) {
        char json[160];
        std::snprintf(json, sizeof json,
                      "[{\"key\":%d,\"name\":\"云雾绿茶\",\"num\":%d,\"price\":10,\"level\":1,\"lock\":0}]", key, num);
        writeFile("bagseeddata.json", json);
    }
    static CSeedPromptStatus* freeBubble() { return lands()->getCurPromptStatus(); }
    static bool highlighted(int i) { return plot(i)->getChildByTag(CLand::kHighlightTag) != nullptr; }
    // Every bubble on the map now: the free-plot bubble (when shown) and each bush's.
    static std::vector<CSeedPromptStatus*> bubbles() {
        std::vector<CSeedPromptStatus*> all;
        // The pointer is null when the plantation started without a free plot, and a hidden bubble
        // covers nothing, so both cases are left out.
        if (freeBubble() && freeBubble()->isVisible()) all.push_back(freeBubble());
        for (int i = 0; i < CLandLayer::kPlotCount; ++i)
            if (bubbleOf(i)) all.push_back(bubbleOf(i));
        return all;
    }
    static void expectNothingCovered() {
        const auto all = bubbles();
        for (size_t a = 0; a < all.size(); ++a) {
            const Rect ra = all[a]->coverInWorld();
            // Starting at a + 1 compares each pair once and never a bubble with itself: three
            // bubbles give 0-1, 0-2 and 1-2.
            for (size_t b = a + 1; b < all.size(); ++b)
                EXPECT_FALSE(ra.intersects(all[b]->coverInWorld()))
                    << "bubbles " << a << " and " << b << ": " << ra.origin.x << "," << ra.origin.y << " "
                    << ra.size.width << "x" << ra.size.height << " / " << all[b]->coverInWorld().origin.x << ","
                    << all[b]->coverInWorld().origin.y;
            for (const Rect& sign : map()->buildingBoxesInWorld())
                EXPECT_FALSE(ra.intersects(sign)) << "bubble " << a << " over a building";
        }
    }
};

TEST_F(PlantationBubblesTest, AFreePlotAmongRipeBushesTakesItsOwnTap) {
    // In each round the eight other plots hold ripe bushes. If one of their bubbles took the tap,
    // that bush would be harvested and no longer read as ripe.
    for (int freePlot : {0, 2, 4}) {
        SCOPED_TRACE(freePlot);
        std::map<int, Bush> planted;
        for (int i = 0; i < 9; ++i)
            if (i != freePlot) planted[i] = ripe();
        field(planted);
        ASSERT_TRUE(start());
        ASSERT_TRUE(tapPlot(freePlot));
        EXPECT_TRUE(store()->isVisible());
        EXPECT_EQ(lands()->getCurLand(), plot(freePlot));
        for (int i = 0; i < 9; ++i)
            if (i != freePlot) {
                EXPECT_EQ(bush(i)->getSeedInfo().growState, CSeed::kRipe) << "plot " << i;
            }
        // Drops the scene, so the next round starts from the field it writes.
        CGameManager::getInstance()->reset();
    }
}

TEST_F(PlantationBubblesTest, ARipeBushIsHarvestedFromItsOwnPlotButNotFromItsNeighbours) {
    field({{1, ripe()}, {4, ripe()}});
    ASSERT_TRUE(start());
    ASSERT_TRUE(tapPlot(4));
    EXPECT_EQ(bush(4)->getSeedInfo().growState, CSeed::kWithered);
    EXPECT_EQ(bush(1)->getSeedInfo().growState, CSeed::kRipe);
    // Plot 0 lies behind plot 4 and under plot 1's bubble picture's reach before.
    ASSERT_TRUE(tapPlot(0));
    EXPECT_EQ(bush(1)->getSeedInfo().growState, CSeed::kRipe);
    EXPECT_EQ(lands()->getCurLand(), plot(0));
}

TEST_F(PlantationBubblesTest, TheFreePlotBubblePlantsOnItsOwnPlotAfterAnotherPlotWasTouched) {
    // Three usable plots with bushes on 0 and 1 leave plot 2 as the one free plot. At 1.5 and 2.5
    // hours both bushes are still growing, so a tap on them harvests nothing.
    field({{0, bushOf(1, 0, 1.5)}, {1, bushOf(2, 0, 2.5)}}, 3);
    seedsInBag(1, 2);
    ASSERT_TRUE(start());
    ASSERT_EQ(lands()->getPromptLand(), plot(2));
    for (int touched : {0, 1}) {
        SCOPED_TRACE(touched);
        ASSERT_TRUE(tapAt(worldCentre(plot(touched)) + Vec2(0, -20)));
        // Touching a bush may open the fertilizer panel. It is taken off the scene and the
        // manager's pointer is cleared with it, otherwise the manager would keep pointing at a
        // removed panel and the next tap could meet it.
        if (CFertilizer* panel = CGameManager::getInstance()->getFertilizer()) {
            panel->removeFromParent();
            CGameManager::getInstance()->setFertilizer(nullptr);
        }
        ASSERT_TRUE(tapAt(worldCentre(freeBubble())));
        ASSERT_TRUE(store()->isVisible());
        // Touching plot 0 or 1 must not redirect the bubble: the chosen plot is the one it stands
        // on.
        EXPECT_EQ(lands()->getCurLand(), plot(2));
        EXPECT_TRUE(highlighted(2)) << "the chosen plot is marked while the panel is open";
        store()->setVisible(false);
        runFrames(1);
    }
    // The last round hid the panel, so it has to be opened again before a seed can be chosen.
    ASSERT_TRUE(tapAt(worldCentre(freeBubble())));
    ASSERT_FALSE(store()->getListViewData().empty());
    ASSERT_TRUE(tapOn(store()->getListViewData()[0]->getGrowButton()));
    // Planting changes two files: plot 2 becomes planted, and the bag goes from 2 seeds to 1.
    EXPECT_EQ(CDataRW::readLandMessage(2).landstate, 1);
    EXPECT_EQ(CDataRW::readBagSeedMessage(1).num, 1);
}

TEST_F(PlantationBubblesTest, ClosingThePlantingPanelBringsTheBubbleBackAndStopsTheHighlight) {
    field({}, 3);
    ASSERT_TRUE(start());
    // There is no reset between the two ways, so the second round also shows that the first left
    // the panel, bubble and highlight ready for use again.
    for (const char* way : {"back key", "shop button"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(tapPlot(1));
        ASSERT_TRUE(store()->isVisible());
        ASSERT_TRUE(highlighted(1));
        ASSERT_FALSE(freeBubble()->isVisible());
        if (std::string(way) == "back key") {
            ASSERT_TRUE(keyBack());
        } else {
            ASSERT_TRUE(tapOn(store()->getGoShopButton()));
        }
        runFrames(2);
        EXPECT_FALSE(store()->isVisible());
        EXPECT_TRUE(freeBubble()->isVisible());
        EXPECT_FALSE(highlighted(1));
    }
}

TEST_F(PlantationBubblesTest, NoBubbleCoversAnotherOrABuilding) {
    const struct {
        const char* what;
        std::map<int, Bush> planted;
        bool shake;
    } fields[] = {
        {"free plot behind a ripe bush", {{1, ripe()}, {3, ripe()}, {4, ripe()}, {5, ripe()}}, false},
        {"a tall tree in front of care bubbles",
         {{0, bushOf(1, 2, 1.5)}, {1, bushOf(2, 3, 2.5)}, {4, bushOf(3, 4, 5, 111)}},
         false},
        {"a field withered by a shake", {}, true},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.what);
        std::map<int, Bush> planted = f.planted;
        if (f.shake)
            for (int i = 0; i < 9; ++i) planted[i] = ripe();  // one season: the harvest withers them
        // The shake case plants plots 0 to 8 and opens a tenth, so plot 9 stays free and the
        // free-plot bubble has a place beside the nine withered bushes.
        field(planted, f.shake ? 10 : 9);
        ASSERT_TRUE(start());
        runFrames(2);
        if (f.shake) {
            ASSERT_TRUE(shake());
            runFrames(2);
            // Makes sure the bubbles measured next belong to withered bushes and not to ripe ones.
            for (int i = 0; i < 9; ++i) ASSERT_EQ(bush(i)->getSeedInfo().growState, CSeed::kWithered);
        }
        expectNothingCovered();
        CGameManager::getInstance()->reset();
    }
}

TEST_F(PlantationBubblesTest, CodedFlagsOfOldSavesAreReadOnceAndKeptPlain) {
    // An old save: the first-bushes flag and the award-box flag in the coded form.
    auto* prefs = Preferences::getInstance();
    // This replaces the plain value that the fixture's SetUp stored under the same key.
    prefs->setStringForKey("bifp", "MQ==");
    prefs->setStringForKey("isAppearBox", "MQ==");
    prefs->flush();
    // At 2.5 hours the bush lies between toSeeding (2) and toPlant (4), so it must come up as a
    // seedling. A first-start reset would move its time to now and leave it at state 0.
    plantBushes({bushOf(0, 0, 2.5)});
    ASSERT_TRUE(start());
    EXPECT_EQ(saved("0_1").growState, CSeed::kSeedling) << "the bushes were not reset as on a first start";
    EXPECT_NE(map()->getSpriteBg()->getChildByTag(CGameLayer::kBoxTag), nullptr);
    for (const char* key : {"bifp", "isAppearBox"}) {
        // The default of -1 tells a missing key from a stored value.
        EXPECT_EQ(prefs->getIntegerForKey(key, -1), 1) << key;
        EXPECT_EQ(prefs->getStringForKey(key), "1") << key;
    }
}
