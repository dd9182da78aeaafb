// Harvest into the bag with experience, clearing a withered bush, the shake
// harvest, care bubbles and bubbles refused while a panel is open.
#include "engine/ui/Layout.h"
#include "plantation_fixture.h"

using namespace engine;

// The tests compare the bag, the experience and the bush records before and after a tap or a
// shake. Expected amounts come from the fixture's bush defaults: 10 leaves, an income of 3 and 7
// experience for each harvest.
class PlantationHarvestTest : public PlantationFixture {
protected:
    static Bush ripe() { return bushOf(3, 4, 5); }
    // Adds what the earlier levels cost to the points within the current level. The player's own
    // counter may start again at a level-up, while a difference between two of these totals still
    // equals the reward.
    static int experience() { return player().userex + totalBefore(player().userlevel); }
    // Experience needed to reach `level` from level 1.
    static int totalBefore(int level) {
        int sum = 0;
        // Level 1 gives 0, and level 3 gives the needs of levels 1 and 2.
        for (int l = 1; l < level; ++l) sum += CDataRW::readLeveMessage(l);
        return sum;
    }
};

TEST_F(PlantationHarvestTest, TappingTheRipeBubbleHarvestsIntoTheBagWithExperience) {
    plantBushes({ripe()});
    ASSERT_TRUE(start());
    const int before = experience();
    const size_t layerChildren = lands()->getChildrenCount();
    // Moves the clock off the start time, so the check of timeChange below can tell the moment of
    // harvest from the moment of the start.
    clockAdvance(30);
    ASSERT_TRUE(tapBubble(0));

    const bagplantmessage leaves = CDataRW::readBagPlantMessage(1);
    EXPECT_EQ(leaves.num, 10);
    EXPECT_EQ(leaves.price, 3);
    EXPECT_EQ(leaves.lock, 0);
    EXPECT_EQ(leaves.name, CDataRW::readPlantMessage(1).name);
    EXPECT_EQ(experience(), before + 7);

    const landseedmessage rec = saved("0_1");
    EXPECT_EQ(rec.growState, 4);
    EXPECT_EQ(rec.status, 5);
    EXPECT_DOUBLE_EQ(rec.timeChange, static_cast<double>(clockNow()));
    EXPECT_TRUE(frameIs(bush(0), "s1_4.png"));
    ASSERT_NE(bubbleOf(0), nullptr);
    EXPECT_TRUE(frameIs(bubbleOf(0), "s_status5.png"));
    // The effect rises above the plots and is gone after its 6 s.
    EXPECT_EQ(lands()->getChildrenCount(), layerChildren + 7);
    runSeconds(7.5);
    EXPECT_EQ(lands()->getChildrenCount(), layerChildren);
}

TEST_F(PlantationHarvestTest, AnUnreadableBagLeavesTheBushRipeAndShowsNoReward) {
    plantBushes({ripe()});
    ASSERT_TRUE(start());
    // The file is spoiled after the start, so the scene loads normally and the harvest itself
    // meets the unreadable bag.
    writeFile("bagplantdata.json", "{ not json");
    const int before = experience();
    const size_t layerChildren = lands()->getChildrenCount();
    // The raw text is kept, so the comparison below notices any rewrite of the bush file, even one
    // with equal values.
    const std::string bushes = readFile("landseeddata.json");
    tapBubble(0);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    EXPECT_TRUE(frameIs(bubbleOf(0), "s_status4.png"));
    EXPECT_EQ(readFile("landseeddata.json"), bushes);
    EXPECT_EQ(experience(), before);
    EXPECT_EQ(lands()->getChildrenCount(), layerChildren);  // no "+10" rises
}

TEST_F(PlantationHarvestTest, AFailedClearChangesNothing) {
    plantBushes({bushOf(4, 5, 1)});
    ASSERT_TRUE(start());
    // Clearing a bush also gives experience, which is kept in the user data. With that file
    // unreadable, neither the plot file nor the bush file may change, or the save would be half
    // updated.
    writeFile("userdata.json", "{ not json");
    const std::string plots = readFile("landdata.json");
    const std::string bushes = readFile("landseeddata.json");
    tapBubble(0);
    EXPECT_EQ(readFile("landdata.json"), plots);
    EXPECT_EQ(readFile("landseeddata.json"), bushes);
    ASSERT_NE(bush(0), nullptr);
    EXPECT_EQ(plot(0)->getStatus(), 1);
}

TEST_F(PlantationHarvestTest, LeavesAddToTheBagAndAnEmptiedEntryLosesItsLock) {
    writeFile("bagplantdata.json",
              "[{\"key\":1,\"name\":\"a\",\"num\":0,\"price\":1,\"level\":1,\"lock\":1},"
              "{\"key\":2,\"name\":\"b\",\"num\":5,\"price\":1,\"level\":2,\"lock\":1}]");
    // The two bushes have picture keys 1 and 2, so their leaves go to different bag entries.
    plantBushes({ripe(), bushOf(3, 4, 5, 2)});
    ASSERT_TRUE(start());
    ASSERT_TRUE(shake());
    // Entry 1 goes from 0 to 10 and loses its lock, because it was empty. Entry 2 goes from 5 to
    // 15 and keeps its lock.
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 10);
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).lock, 0);
    EXPECT_EQ(CDataRW::readBagPlantMessage(2).num, 15);
    EXPECT_EQ(CDataRW::readBagPlantMessage(2).lock, 1);
}

TEST_F(PlantationHarvestTest, ClearingAWitheredBushEmptiesThePlotAndGivesTwoExperience) {
    plantBushes({bushOf(4, 5, 1)});
    ASSERT_TRUE(start());
    EXPECT_FALSE(lands()->getCurPromptStatus()) << "no plot is free yet";
    const int before = experience();
    ASSERT_TRUE(tapBubble(0));

    // The clearing has to reach the scene and both save files: the bush is gone, its record is
    // removed and the plot row names "null" with state 0.
    EXPECT_EQ(bush(0), nullptr);
    EXPECT_EQ(plot(0)->getStatus(), 0);
    EXPECT_EQ(plot(0)->getSeedKey(), "null");
    EXPECT_TRUE(saved("0_1").key.empty());
    EXPECT_EQ(CDataRW::readLandMessage(0).landSeed, "null");
    EXPECT_EQ(CDataRW::readLandMessage(0).landstate, 0);
    EXPECT_EQ(experience(), before + 2);
    // The free-plot bubble now points at the emptied plot.
    ASSERT_NE(lands()->getCurPromptStatus(), nullptr);
    EXPECT_TRUE(lands()->getCurPromptStatus()->isVisible());
    EXPECT_EQ(lands()->getCurLand(), plot(0));
}

TEST_F(PlantationHarvestTest, OneShakeHarvestsEveryRipeBushAndASecondFindsNone) {
    // The middle bush is 2.5 hours old, which is state 2, so the shake has to pass over it.
    plantBushes({ripe(), bushOf(0, 0, 2.5), ripe()});
    ASSERT_TRUE(start());
    const int before = experience();
    ASSERT_TRUE(shake());
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 4);
    EXPECT_EQ(bush(1)->getSeedInfo().growState, 2);
    EXPECT_EQ(bush(2)->getSeedInfo().growState, 4);
    // Two ripe bushes give 2 x 10 leaves and 2 x 7 experience.
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 20);
    EXPECT_EQ(experience(), before + 14);

    // The harvested bushes are withered now, so the second shake adds nothing, and a direct call
    // also reports 0 harvested.
    ASSERT_TRUE(shake());
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 20);
    EXPECT_EQ(lands()->harvestAllRipe(), 0);
}

TEST_F(PlantationHarvestTest, ShakingWithOnlyGrowingBushesDoesNothing) {
    // Ages of 0, 1.5 and 3 hours give states 0, 1 and 2, which covers each stage before ripe.
    plantBushes({bushOf(), bushOf(0, 0, 1.5), bushOf(0, 0, 3)});
    ASSERT_TRUE(start());
    ASSERT_TRUE(shake());
    for (int i = 0; i < 3; ++i) EXPECT_LT(bush(i)->getSeedInfo().growState, 3);
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 0);
}

TEST_F(PlantationHarvestTest, BubblesRefuseTapsWhileAPanelIsOpen) {
    plantBushes({ripe()}, 1);
    ASSERT_TRUE(start());
    ASSERT_TRUE(tapPlot(1));  // the free plot opens the planting panel
    ASSERT_TRUE(store()->isVisible());
    // The first tap is used up by closing the panel, and the same tap repeated then harvests.
    ASSERT_TRUE(tapBubble(0));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3) << "the tap only closed the panel";
    EXPECT_FALSE(store()->isVisible());
    ASSERT_TRUE(tapBubble(0));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 4);
}

TEST_F(PlantationHarvestTest, TheBubbleTakesTapsOnItsPictureAndItsOwnPlotOnly) {
    plantBushes({ripe(), ripe()});
    ASSERT_TRUE(start());
    CSeedPromptStatus* bubble = bubbleOf(0);
    // Copied before the harvest, so the far point below does not depend on what becomes of the
    // bubble.
    const Rect area = bubble->coverInWorld();
    // The bush's own plot, below the bubble.
    ASSERT_TRUE(tapPlot(0));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 4);
    // Outside the picture and off the plot nothing is harvested.
    const Vec2 far(area.maxX() + 300, area.minY() - 300);
    ASSERT_TRUE(tapAt(far));
    EXPECT_EQ(bush(1)->getSeedInfo().growState, 3);
}

TEST_F(PlantationHarvestTest, CareBubbleGivesTwoExperienceOnceAndIsStoredAsDone) {
    plantBushes({bushOf(1, 2, 1.5)});
    ASSERT_TRUE(start());
    const int before = experience();
    ASSERT_TRUE(tapBubble(0));
    EXPECT_EQ(experience(), before + 2);
    EXPECT_EQ(bubbleOf(0), nullptr);
    // Status -1 marks the request as done, so the bubble does not come back and the reward cannot
    // be taken twice.
    EXPECT_EQ(saved("0_1").status, -1);
    EXPECT_EQ(saved("0_1").growState, 1);
    ASSERT_TRUE(tapPlot(0));  // now the plot itself answers (fertilizer panel)
    EXPECT_EQ(experience(), before + 2);
}

TEST_F(PlantationHarvestTest, CareBubbleOnABushThatRipenedMeanwhileBecomesTheHarvestBubble) {
    // Saved in state 2 with a care request, but 4.5 hours is past the 4-hour threshold, so the
    // start ripens the bush and the harvest replaces the request.
    plantBushes({bushOf(2, 1, 4.5)});
    ASSERT_TRUE(start());
    // Restored ripe: the care bubble already shows the harvest picture.
    ASSERT_NE(bubbleOf(0), nullptr);
    EXPECT_TRUE(frameIs(bubbleOf(0), "s_status4.png"));
    ASSERT_TRUE(tapBubble(0));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 4);
}

TEST_F(PlantationHarvestTest, RipeBushWithACareRequestKeepsItsHarvestBubble) {
    // Here the record is already ripe but still holds care status 3. The first tap turns that into
    // harvest status 4 without harvesting; the second tap harvests.
    plantBushes({bushOf(3, 3, 5)});
    ASSERT_TRUE(start());
    ASSERT_TRUE(tapBubble(0));
    ASSERT_NE(bubbleOf(0), nullptr);
    EXPECT_TRUE(frameIs(bubbleOf(0), "s_status4.png"));
    EXPECT_EQ(saved("0_1").status, 4);
    ASSERT_TRUE(tapBubble(0));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 4);
    // Ten leaves and not twenty: the two taps made one harvest.
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 10);
}

TEST_F(PlantationHarvestTest, ADialogOverTheMapKeepsItsTouchesFromTheBubblesBelow) {
    // This puts three kinds of bubble under the barrier: a ripe bush, a withered bush and, through
    // the extra plot, the free-plot bubble.
    plantBushes({ripe(), bushOf(4, 5, 1)}, 1);
    ASSERT_TRUE(start());
    // Every dialog lies on a touch-catching barrier over the whole window.
    auto* barrier = engine::ui::Layout::create();
    barrier->setContentSize(Size(1280, 720));
    barrier->setAnchorPoint(Vec2(0, 0));
    barrier->setTouchEnabled(true);
    ui()->addChild(barrier, 31);
    runFrames(1);
    ASSERT_TRUE(tapBubble(0));
    ASSERT_TRUE(tapBubble(1));
    ASSERT_TRUE(tapAt(worldCentre(lands()->getCurPromptStatus())));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    EXPECT_NE(bush(1), nullptr);
    EXPECT_FALSE(store()->isVisible());

    // The same tap works once the barrier is gone, which shows that the barrier held it back and
    // not a badly aimed point.
    barrier->removeFromParent();
    runFrames(1);
    ASSERT_TRUE(tapBubble(0));
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 4);
}
