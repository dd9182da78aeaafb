// The plots: grid, touch routing, the free-plot bubble, planting and its save files.
#include "plantation_fixture.h"

#include "View/ModalDialog.h"
#include "engine/Label.h"

using namespace engine;

// The tests reach the plots in two ways: by taps, which check the touch routing, and by direct
// calls such as addSeedToLand, which check planting without going through the panel.
class PlantationLandTest : public PlantationFixture {
protected:
    // A bush as the planting panel makes it, from the catalogue row and plain land.
    static CSeed* freshBush(int key) {
        // Begins with the picture of growth state 0. A null result is passed on, so callers that
        // need the bush have to check it.
        CSeed* seed = CSeed::createWithSpriteFrameName(CSeed::bushFrameName(key, 0));
        if (seed)
            seed->setSeedInfo(CSeed::makeSeedInfo(CDataRW::readStoreMessage(key), CDataRW::readLandBenefitMessage(2),
                                                  static_cast<double>(engine::Clock::now())));
        return seed;
    }
    static CSeedPromptStatus* freeBubble() { return lands()->getCurPromptStatus(); }
};

TEST_F(PlantationLandTest, PlotsFollowTheIsometricGridAndMissingRecordsAreClosed) {
    // Five records for 24 plots: 0 to 4 are usable, and the others have no row in the file.
    std::vector<Plot> plots(5, Plot{2, 0, ""});
    writePlots(plots);
    ASSERT_TRUE(start());
    ASSERT_EQ(lands()->getLandVectorCommon().size(), 18u);
    ASSERT_EQ(lands()->getmLandVectorSpecial().size(), 6u);
    // One step in the index moves a plot by (-72, -36), and three steps move it by (72, -36). Plot
    // 17 is five rows and two columns from plot 0: x = 588.8 + 360 - 144 = 804.8 and y = 478.8 -
    // 252 = 226.8. Plot 18 starts the special plots as a fourth column, three column steps from
    // plot 0.
    const struct {
        int index;
        float x, y;
    } cases[] = {{0, 588.8f, 478.8f},  {1, 516.8f, 442.8f},  {3, 660.8f, 442.8f},
                 {17, 804.8f, 226.8f}, {18, 372.8f, 370.8f}, {23, 732.8f, 190.8f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(plot(c.index)->getPositionX(), c.x, 0.01) << c.index;
        EXPECT_NEAR(plot(c.index)->getPositionY(), c.y, 0.01) << c.index;
        EXPECT_EQ(plot(c.index)->getIndex(), c.index);
    }
    EXPECT_EQ(plot(4)->getType(), 2);
    // Plot 5 is the first without a record and plot 23 the last, so both ends of the missing range
    // are checked.
    EXPECT_EQ(plot(5)->getType(), 0);
    EXPECT_EQ(plot(23)->getType(), 0);
    EXPECT_TRUE(frameIs(plot(5), "land0.png"));
    // The first free plot carries the bubble.
    ASSERT_NE(freeBubble(), nullptr);
    EXPECT_EQ(lands()->getCurLand(), plot(0));
}

TEST_F(PlantationLandTest, TapOnAFreePlotOpensThePlantingPanelAndHighlightsIt) {
    writeFreePlots(3);
    ASSERT_TRUE(start());
    ASSERT_FALSE(store()->isVisible());
    ASSERT_TRUE(tapPlot(2));
    EXPECT_TRUE(store()->isVisible());
    EXPECT_EQ(lands()->getCurLand(), plot(2));
    EXPECT_NE(plot(2)->getChildByTag(CLand::kHighlightTag), nullptr);
    // A tap on another plot moves the highlight.
    ASSERT_TRUE(tapPlot(1));
    EXPECT_EQ(plot(2)->getChildByTag(CLand::kHighlightTag), nullptr);
    EXPECT_NE(plot(1)->getChildByTag(CLand::kHighlightTag), nullptr);
}

TEST_F(PlantationLandTest, TapOnTheLowerHalfOfAPlotPicksThatPlotNotItsNeighbour) {
    writeFreePlots(6);
    ASSERT_TRUE(start());
    // Plot 4 lies below plot 0; its upper corner is inside plot 0's rectangle.
    const Vec2 p4 = worldCentre(plot(4));
    // The point lies 30 above the centre of plot 4, where the rectangles of plots 0 and 4 overlap.
    // Plot 0 is current after the start, so a wrong pick would leave it current.
    ASSERT_TRUE(tapAt(Vec2(p4.x, p4.y + 30)));
    EXPECT_EQ(lands()->getCurLand(), plot(4));
}

TEST_F(PlantationLandTest, OpenablePlotShowsTheExtensionDialogAndKeepsTheCurrentPlot) {
    std::vector<Plot> plots(24);
    plots[0] = {2, 0, ""};
    plots[1] = {1, 0, ""};
    writePlots(plots);
    ASSERT_TRUE(start());
    ASSERT_EQ(lands()->getCurLand(), plot(0));
    ASSERT_TRUE(tapPlot(1));
    // Plot 1 has type 1 and cannot be planted yet. If it became current, the planting panel would
    // later work on a closed plot.
    EXPECT_EQ(lands()->getCurLand(), plot(0));
    auto* dialog = dynamic_cast<CModalDialog*>(ui()->getChildByTag(CModalDialog::kLandExtension));
    ASSERT_NE(dialog, nullptr);
    // The dialog carries the index of the tapped plot.
    EXPECT_EQ(dialog->getValue(), 1);
    EXPECT_FALSE(store()->isVisible());
}

TEST_F(PlantationLandTest, TouchOutsideAllPlotsMovesTheBubbleBackToTheCurrentPlot) {
    writeFreePlots(3);
    ASSERT_TRUE(start());
    ASSERT_TRUE(tapPlot(2));
    ASSERT_TRUE(tapAt(Vec2(150, 450)));  // grass left of the river
    EXPECT_FALSE(store()->isVisible());
    ASSERT_NE(freeBubble(), nullptr);
    EXPECT_TRUE(freeBubble()->isVisible());
    // Closing the panel does not drop the choice: plot 2 stays current although plots 0 and 1 are
    // free too.
    EXPECT_EQ(lands()->getCurLand(), plot(2));
    EXPECT_NEAR(freeBubble()->getPositionX(), plot(2)->getPositionX(), 0.01);
}

TEST_F(PlantationLandTest, PlantingSavesTheBushAndThePlotAndGivesTwoExperience) {
    writeFreePlots(2);
    ASSERT_TRUE(start());
    const usermessage before = player();
    CSeed* seed = freshBush(5);
    ASSERT_NE(seed, nullptr);
    ASSERT_TRUE(plot(1)->addSeedToLand(seed));

    // The key is the plot index and the picture key, so the same kind of bush on another plot gets
    // a record of its own.
    EXPECT_EQ(plot(1)->getSeedKey(), "1_5");
    EXPECT_EQ(plot(1)->getStatus(), 1);
    const landseedmessage rec = saved("1_5");
    EXPECT_EQ(rec.picKey, 5);
    EXPECT_EQ(rec.growState, 0);
    // The clock has not moved since the start, so the planting time equals kStartTime.
    EXPECT_DOUBLE_EQ(rec.timeChange, static_cast<double>(kStartTime));
    EXPECT_DOUBLE_EQ(rec.toPlant, CDataRW::readStoreMessage(5).toPlant);
    EXPECT_EQ(CDataRW::readLandMessage(1).landSeed, "1_5");
    EXPECT_EQ(CDataRW::readLandMessage(1).landstate, 1);
    EXPECT_EQ(player().userex, before.userex + 2);
    // The bubble went on to the plot that is still free.
    EXPECT_EQ(lands()->getCurLand(), plot(0));

    // A planted plot takes no second bush.
    CSeed* second = freshBush(8);
    EXPECT_FALSE(plot(1)->addSeedToLand(second));
    EXPECT_EQ(plot(1)->getSeed(), seed);
    // The refused bush must leave no record behind, since no plot would name it.
    EXPECT_EQ(saved("1_8").key, "");
}

TEST_F(PlantationLandTest, WithEveryPlotPlantedTheBubbleHidesAndThePanelStaysShut) {
    writeFreePlots(2);
    ASSERT_TRUE(start());
    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(store()->isVisible());
    ASSERT_TRUE(plot(0)->addSeedToLand(freshBush(5)));
    EXPECT_TRUE(store()->isVisible()) << "plot 1 is still free";
    ASSERT_TRUE(plot(1)->addSeedToLand(freshBush(5)));
    EXPECT_FALSE(store()->isVisible());
    EXPECT_TRUE(lands()->isCanHideStoreUI());
    ASSERT_NE(freeBubble(), nullptr);
    EXPECT_FALSE(freeBubble()->isVisible());
    // With no free plot even a direct request to show the bubble is refused, so callers need not
    // check for a full plantation first.
    freeBubble()->setVisible(true);
    EXPECT_FALSE(freeBubble()->isVisible());

    // Restart: a full plantation has no free-plot bubble to tap and no panel to open.
    CGameManager::getInstance()->reset();
    // This start reads the files that the two plantings saved, so it also checks that they were
    // stored.
    ASSERT_TRUE(start());
    EXPECT_EQ(freeBubble(), nullptr);
    ASSERT_TRUE(tapPlot(0));
    EXPECT_FALSE(store()->isVisible());
    EXPECT_EQ(plot(0)->getSeedKey(), "0_5");
}

TEST_F(PlantationLandTest, APlotNamingAMissingBushIsFreeAgainAfterTheStart) {
    // The plot row names a bush, but the test writes no bush record for it.
    writePlots({{2, 1, "0_1"}});
    ASSERT_TRUE(start());
    EXPECT_EQ(plot(0)->getStatus(), 0);
    EXPECT_FALSE(plot(0)->hasSeedKey());
    // The repair is written back to the plot file and not just made in the scene.
    EXPECT_EQ(CDataRW::readLandMessage(0).landstate, 0);
    ASSERT_TRUE(tapPlot(0));
    EXPECT_TRUE(store()->isVisible());
}

TEST_F(PlantationLandTest, FreePlotBubbleOpensThePlantingPanel) {
    writeFreePlots(1);
    ASSERT_TRUE(start());
    ASSERT_NE(freeBubble(), nullptr);
    ASSERT_TRUE(tapAt(worldCentre(freeBubble())));
    EXPECT_TRUE(store()->isVisible());
    EXPECT_FALSE(freeBubble()->isVisible());
    EXPECT_NE(plot(0)->getChildByTag(CLand::kHighlightTag), nullptr);
}

TEST_F(PlantationLandTest, BubbleSearchGoesUpFromThePlotThenToTheOtherRowThenBelow) {
    std::vector<Plot> plots(24, Plot{2, 1, "x"});
    // Plots 2 and 19 are the free ones, one among the common plots (0 to 17) and one among the
    // special plots (18 to 23).
    for (size_t free : {size_t{2}, size_t{19}}) plots[free] = {2, 0, ""};
    writePlots(plots);
    Bush planted = bushOf();
    planted.key = "x";  // a planted plot names a saved bush, or the start frees it
    writeBushes({planted});
    ASSERT_TRUE(start());
    // From plot 5 the search finds nothing up to 17 and takes 19 from the other row. Plot 2 is
    // free as well but lies below the starting plot, so it comes last.
    lands()->changePromptStatusPostion(plot(5));
    EXPECT_EQ(lands()->getCurLand(), plot(19));  // nothing free above 5 among the common plots
    // Nothing is free from 20 to 23, so the search changes to the common plots and finds 2 before
    // it would go back to 19.
    lands()->changePromptStatusPostion(plot(20));
    EXPECT_EQ(lands()->getCurLand(), plot(2));
    lands()->changePromptStatusPostion(plot(1));
    EXPECT_EQ(lands()->getCurLand(), plot(2));
    // Without a plot to start from, the current plot stays.
    lands()->changePromptStatusPostion(nullptr);
    EXPECT_EQ(lands()->getCurLand(), plot(2));
}

TEST_F(PlantationLandTest, UpdatingAPlotRereadsItsRecord) {
    writeFreePlots(1);
    ASSERT_TRUE(start());
    // This changes the file alone; the plot on the map takes the new type when
    // updateLandInfoByIndex reads the row again. Plot 3 was closed before, and with type 4 it
    // counts as free.
    CDataRW::writeLandMessage(3, "type", 4, CDataRW::ValueKind::Integer);
    lands()->updateLandInfoByIndex(3);
    EXPECT_EQ(plot(3)->getType(), 4);
    EXPECT_TRUE(frameIs(plot(3), "land4.png"));
    EXPECT_TRUE(plot(3)->isFree());
}
