// Tea bush growth on the map in wall-clock time: stages at moved clocks,
// skipped stages, restoring at start and the free-plot bubble (the rule itself
// is tested without a scene in tests/unit/model_plantation_test.cpp).
#include "plantation_fixture.h"

using namespace engine;

class PlantationGrowthTest : public PlantationFixture {};

TEST_F(PlantationGrowthTest, RestoredAfterThreeHoursShowsStageTwoThenRipensWithItsBubble) {
    // The file says stage 0, but 3 h lies between the thresholds 2 and 4, so restoring must work
    // out stage 2 from the age.
    plantBushes({bushOf(0, 0, 3)});
    ASSERT_TRUE(start());
    ASSERT_NE(bush(0), nullptr);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 2);
    EXPECT_TRUE(frameIs(bush(0), "s1_2.png"));
    // The stage found at start is also written back, not only shown.
    EXPECT_EQ(saved("0_1").growState, 2);
    EXPECT_EQ(bubbleOf(0), nullptr);

    // This makes the age 4 h, the ripe threshold. The bush notices only when its own check runs,
    // hence the 1.1 s of frames after the clock is moved.
    clockAdvance(3600);
    runSeconds(1.1);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    EXPECT_TRUE(frameIs(bush(0), "s1_3.png"));
    ASSERT_NE(bubbleOf(0), nullptr);
    EXPECT_TRUE(frameIs(bubbleOf(0), "s_status4.png"));
    EXPECT_EQ(saved("0_1").growState, 3);
    EXPECT_EQ(saved("0_1").status, 4);
}

TEST_F(PlantationGrowthTest, RunningBushPassesEachStageAndSkipsWhatTheClockJumpedOver) {
    // Two bushes, so the jump is seen to reach each of them and not just the first.
    plantBushes({bushOf(), bushOf()});
    ASSERT_TRUE(start());
    runSeconds(1.1);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 0);

    clockAdvance(3600);  // exactly the bud threshold
    runSeconds(1.1);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 1);
    EXPECT_EQ(saved("0_1").growState, 1);

    // 1 h + 3 h + 60 s is an age of just over 4 h. The stage is taken from the age directly, not
    // raised by one per check, so stage 2 is never shown.
    clockAdvance(3 * 3600 + 60);  // past seedling, straight to ripe
    runSeconds(1.1);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    EXPECT_EQ(bush(1)->getSeedInfo().growState, 3);
    EXPECT_EQ(saved("1_1").growState, 3);
    EXPECT_NE(bubbleOf(1), nullptr);
}

// A stage only goes up with time. The reference time is 5 h before the start; with the clock at 4
// h before the start only 1 h has elapsed, which by the thresholds alone would be less than ripe,
// yet stage 3 and status 4 must stay both in the scene and on disk.
TEST_F(PlantationGrowthTest, ClockSetBackNeverTakesAStageAway) {
    plantBushes({bushOf(0, 0, 5)});
    ASSERT_TRUE(start());
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    clockSet(kStartTime - 4 * 3600);  // now in the seedling range
    runSeconds(2.1);
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    EXPECT_EQ(bush(0)->getSeedInfo().status, 4);
    EXPECT_EQ(saved("0_1").growState, 3);
}

TEST_F(PlantationGrowthTest, ReferenceTimeMovedBackRipensAtTheNextUpdate) {
    plantBushes({bushOf()});
    ASSERT_TRUE(start());
    // The stored reference time moves (as a fertilizer moves it), and the bush is told.
    CSeed::S_SeedInfo info = bush(0)->getSeedInfo();
    info.timeChange -= 5 * 3600;
    ItemRef holder(CItemProperty::create());
    holder->setLandseedmessage(info);
    ASSERT_TRUE(CDataRW::writeLandSeedDataToJson(ItemTextMap{{info.key, holder}}));
    bush(0)->setSeedInfo(info);
    bush(0)->updateStatusAfterClickPromptStatus();
    EXPECT_EQ(bush(0)->getSeedInfo().growState, 3);
    EXPECT_EQ(saved(info.key).growState, 3);
    EXPECT_NE(bubbleOf(0), nullptr);
}

TEST_F(PlantationGrowthTest, RestoredBushKeepsItsBubbleAndWitheredBushesDoNotGrow) {
    // The first bush is 1.5 h old, which agrees with its stored stage 1, so its stored status 2 is
    // still valid and brings the bubble back. The second is withered: its 50 h would give stage 3,
    // and it must not turn ripe again.
    plantBushes({bushOf(1, 2, 1.5), bushOf(4, 5, 50)});
    ASSERT_TRUE(start());
    ASSERT_NE(bubbleOf(0), nullptr);
    EXPECT_TRUE(frameIs(bubbleOf(0), "s_status2.png"));
    EXPECT_EQ(bush(1)->getSeedInfo().growState, 4);
    EXPECT_TRUE(frameIs(bush(1), "s1_4.png"));
    ASSERT_NE(bubbleOf(1), nullptr);
    EXPECT_TRUE(frameIs(bubbleOf(1), "s_status5.png"));
}

TEST_F(PlantationGrowthTest, FirstBuildStartsTheDefaultBushesNow) {
    UtilTools::setPlainIntegerForKey("bifp", 0);
    ASSERT_TRUE(start());  // the shipped saves: bushes on plots 1-4
    EXPECT_EQ(UtilTools::getPlainIntegerForKey("bifp"), 1);
    for (const char* key : {"1_1", "2_1", "3_1", "4_1"}) {
        EXPECT_DOUBLE_EQ(saved(key).timeChange, static_cast<double>(kStartTime)) << key;
        EXPECT_EQ(saved(key).name, "云雾绿茶") << key;  // the merge keeps what it is not given
    }
    ASSERT_NE(bush(1), nullptr);
    EXPECT_EQ(bush(1)->getSeedInfo().growState, 0);
}
