// The short crash campaign: the real program killed with SIGKILL at 50 random
// moments of a scripted play (the full one is scripts/crash-campaign).
#include <gtest/gtest.h>

#include <string>

#include "support/CrashCampaign.h"
#include "support/HeadlessFixture.h"

class CrashCampaignTest : public HeadlessFixture {};

TEST_F(CrashCampaignTest, EveryKillLeavesTheSavesOfAWholeActionAndAStartWithNothingLeftOver) {
    CrashCampaignOptions o;
    o.program = VERDALUNE_BINARY;
    o.setupScript = std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/first_run.txt";
    o.playScript = std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/crash_play.txt";
    o.workDir = writableDir() + "/campaign";
    o.kills = 50;
    o.jobs = 2;
    CrashCampaignReport r;
    std::string error;
    ASSERT_TRUE(runCrashCampaign(o, r, error)) << error;
    const std::string summary = describe(r);
    EXPECT_TRUE(r.unchanged.empty()) << "every action of the play must change the saves\n" << summary;
    EXPECT_EQ(r.kills, 50) << summary;
    EXPECT_EQ(r.outsideRecorded, 0) << summary;
    EXPECT_EQ(r.deadPlots, 0) << summary;
    EXPECT_EQ(r.strayFiles, 0) << summary;
    EXPECT_EQ(r.failedStarts, 0) << summary;
}
