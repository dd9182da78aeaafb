// The real program played through scripts: a new player's first run up to a
// harvest, and a second run over the same saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/CDataRW.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "support/HeadlessFixture.h"
#include "support/RunProgram.h"

namespace {

ProgramRun play(const std::string& script, const std::string& dataDir, const std::string& outFile) {
    // The seed is fixed so that runs start alike and the exact amounts checked below can hold.
    return runProgram({"--headless", "--offscreen", "--data-dir", dataDir, "--script", script, "--seed", "7"}, outFile);
}

std::string scriptPath(const char* name) { return std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/" + name; }

}  // namespace

// All runs within one test share the saves folder, so each script starts from what the one before
// it left, and the order of the playScript() calls matters. Call openSaves() before reading
// through CDataRW.
class ShellPlayTest : public HeadlessFixture {
protected:
    std::string saves() const { return writableDir() + "/saves"; }
    ProgramRun playScript(const char* name) { return play(scriptPath(name), saves(), writableDir() + "/out.txt"); }
    // Reads the program's saves through the data store.
    void openSaves() {
        // The path is set before the preferences are reset, so that later reads use the program's
        // folder and not the fixture's own.
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(saves()));
        engine::Preferences::reset();
    }
};

TEST_F(ShellPlayTest, ANewPlayerPlantsWaitsHarvestsAndKeepsItAcrossARestart) {
    ProgramRun first = playScript("first_run.txt");
    ASSERT_EQ(first.status, 0) << first.output;

    openSaves();
    // Planting gave 2 experience and the harvest 17: level 2 with 9 over.
    usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.userlevel, 2);
    EXPECT_EQ(user.userex, 9);
    EXPECT_EQ(user.usergold, 1000 + 30000);
    EXPECT_EQ(user.userdiamond, 20 + 100);
    bagplantmessage leaves = CDataRW::readBagPlantMessage(5);
    EXPECT_EQ(leaves.num, 12);
    EXPECT_EQ(leaves.price, 12);
    EXPECT_EQ(CDataRW::readBagSeedMessage(5).num, 19);
    landmessage plot = CDataRW::readLandMessage(0);
    EXPECT_EQ(plot.landstate, 1) << "the harvested bush stays, withered, until cleared";
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("xifp"), 1);
    const std::string userFile = readFile("saves/userdata.json");
    const std::string leavesFile = readFile("saves/bagplantdata.json");

    ProgramRun second = playScript("later_run.txt");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("CAboutUsScene"), std::string::npos) << "no intro pages on a later run";
    EXPECT_EQ(second.output.find("name=\"barrier\""), std::string::npos) << "no guide on a later run";
    EXPECT_EQ(readFile("saves/userdata.json"), userFile) << "no second package";
    EXPECT_EQ(readFile("saves/bagplantdata.json"), leavesFile);
}

TEST_F(ShellPlayTest, AfterTheHarvestThePlayerBuysSeedsInTheShopAndPlantsOne) {
    ProgramRun first = playScript("first_run.txt");
    ASSERT_EQ(first.status, 0) << first.output;
    ProgramRun shop = playScript("shop_run.txt");
    ASSERT_EQ(shop.status, 0) << shop.output;

    openSaves();
    // The price comes from the shop's data, so the sums below follow it when it changes.
    const storemessage seed = CDataRW::readStoreMessage(1);
    bagseedmessage bought = CDataRW::readBagSeedMessage(1);
    EXPECT_EQ(bought.num, 2) << "three bought, one planted";
    EXPECT_EQ(bought.price, seed.price / 2);
    usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.usergold, 1000 + 30000 - 3 * seed.price);
    // The 9 points left from the first run carry over, giving 11.
    EXPECT_EQ(user.userex, 9 + 2) << "planting gives 2 experience";
    // Plot 5 is used because plot 0 still holds the withered bush of the first run.
    landmessage plot = CDataRW::readLandMessage(5);
    EXPECT_EQ(plot.landstate, 1);
    // The plot stores only a key to its seed record; the names tie that record to the shop's item.
    EXPECT_EQ(CDataRW::readLandSeedMessage(plot.landSeed).name, seed.name);
}

TEST_F(ShellPlayTest, TheWholeLoopHarvestSellBuyPlantKeepsAcrossRuns) {
    ProgramRun first = playScript("first_run.txt");
    ASSERT_EQ(first.status, 0) << first.output;
    ProgramRun sell = playScript("warehouse_run.txt");
    ASSERT_EQ(sell.status, 0) << sell.output;

    openSaves();
    // The twelve leaves of the harvest sold at 12 gold each.
    EXPECT_EQ(CDataRW::readBagPlantMessage(5).num, 0);
    // The sale adds 144 gold, 31144 in all.
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 1000 + 30000 + 12 * 12);
    EXPECT_EQ(sell.output.find("CSellLayer"), std::string::npos) << "the dialog closed after the sale";

    ProgramRun shop = playScript("shop_run.txt");
    ASSERT_EQ(shop.status, 0) << shop.output;
    const storemessage seed = CDataRW::readStoreMessage(1);
    // No second openSaves() comes before these reads, so they count on CDataRW giving what the
    // shop run has just written.
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 1000 + 30000 + 12 * 12 - 3 * seed.price);
    EXPECT_EQ(CDataRW::readBagSeedMessage(1).num, 2);
    EXPECT_EQ(CDataRW::readLandSeedMessage(CDataRW::readLandMessage(5).landSeed).name, seed.name);
}

// A new player's first ten minutes, every tap checked by what it left in the
// saves and every action by what the screen said right after it.
TEST_F(ShellPlayTest, TheFirstTenMinutesMeetNoDeadEndNoStolenTapAndNoSilentAction) {
    ProgramRun run = playScript("first_ten_minutes.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    // The screen answered: the harvest's numbers, the level-up card, the sale and the purchase.
    for (const char* said : {"LabelAtlas visible", "CLevelUpBanner", "新种子：六安瓜片",
                             "出售了40份云雾绿茶鲜叶，获得金币80", "花费金币24，购买了3份云雾绿茶"})
        EXPECT_NE(run.output.find(said), std::string::npos) << said;

    openSaves();
    // Each tap went to the plot it was meant for: plot 0 planted among the starter
    // bushes, plot 1 harvested, cleared and replanted, plot 2 cleared and given the
    // bought seed (plot 0 has budded since); plots 3 and 4 harvested by the shake
    // and left withered.
    const struct {
        int plot;
        const char* bush;
        int growState;
    } plots[] = {{0, "0_5", 1}, {1, "1_5", 0}, {2, "2_1", 0}, {3, "3_1", 4}, {4, "4_1", 4}};
    for (const auto& p : plots) {
        SCOPED_TRACE(p.plot);
        const landmessage plot = CDataRW::readLandMessage(p.plot);
        EXPECT_EQ(plot.landstate, 1);
        EXPECT_EQ(plot.landSeed, p.bush);
        EXPECT_EQ(CDataRW::readLandSeedMessage(p.bush).growState, p.growState);
    }
    EXPECT_EQ(CDataRW::readLandMessage(5).landstate, 0) << "the spare plot was left alone";
    const usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.userlevel, 2);
    EXPECT_EQ(user.usergold, 1000 + 30000 + 80 - 24);
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 0) << "all leaves sold";
    EXPECT_EQ(CDataRW::readBagSeedMessage(1).num, 2) << "three bought, one planted";
}

// One generator seeded once: a seeded run places its bees the same way every
// time, whatever the clock says, and another seed places them elsewhere.
TEST_F(ShellPlayTest, ASeedMakesTheBeesOfARunRepeat) {
    ASSERT_EQ(playScript("first_run.txt").status, 0);
    writeFile("bees.txt", "wait 75\ndump\nquit\n");
    const auto beeLines = [&](const char* seed, const char* folder) {
        const std::string dir = writableDir() + "/" + folder;
        std::filesystem::copy(saves(), dir, std::filesystem::copy_options::recursive);
        const ProgramRun r =
            runProgram({"--headless", "--data-dir", dir, "--script", writableDir() + "/bees.txt", "--seed", seed},
                       writableDir() + "/bees-out.txt");
        EXPECT_EQ(r.status, 0) << r.output;
        std::string lines;
        for (size_t at = r.output.find("name=\"bee\""); at != std::string::npos;
             at = r.output.find("name=\"bee\"", at + 1))
            lines += r.output.substr(at, r.output.find('\n', at) - at) + "\n";
        return lines;
    };
    const std::string first = beeLines("7", "a");
    ASSERT_FALSE(first.empty()) << "a bee comes after a minute on the map";
    EXPECT_EQ(beeLines("7", "b"), first);
    EXPECT_NE(beeLines("8", "c"), first);
}
