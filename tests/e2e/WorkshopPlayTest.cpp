// The real program played through scripts: after the first run's harvest the
// player fries tea in the workshop, collects it, sells part of it in the
// processing warehouse, and finds it all after a restart.
#include <gtest/gtest.h>

#include <string>

#include "Data/CDataRW.h"
#include "Model/CProcessingStore.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "support/HeadlessFixture.h"
#include "support/RunProgram.h"

namespace {

class WorkshopPlayTest : public HeadlessFixture {
protected:
    std::string saves() const { return writableDir() + "/saves"; }
    // Every script of a test runs over the same saves, so each one continues from where the
    // previous one stopped and their order matters.
    ProgramRun playScript(const char* name) {
        return runProgram({"--headless", "--offscreen", "--data-dir", saves(), "--script",
                           std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/" + name, "--seed", "7"},
                          writableDir() + "/out.txt");
    }
    void openSaves() {
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(saves()));
        engine::Preferences::reset();
    }
};

TEST_F(WorkshopPlayTest, TeaFriedFromTheMapIsCollectedSoldInPartAndKeptAcrossARestart) {
    ProgramRun first = playScript("first_run.txt");
    ASSERT_EQ(first.status, 0) << first.output;
    ProgramRun fry = playScript("workshop_run.txt");
    ASSERT_EQ(fry.status, 0) << fry.output;

    openSaves();
    const storemessage tea = CDataRW::readStoreMessage(1);
    // Copies the book out by value, because the map it is read into ends with the lambda.
    const technologyBook book = [] {
        ItemMap books;
        CDataRW::readTechnologyBook(books);
        return books.at(1)->getTechnologyBook();
    }();
    // Two units at a level-1 boiler: quality 5, one of them sold.
    const bagStirFriedProduction bag = CDataRW::readBagStirFriedProductionMessage(1);
    EXPECT_EQ(bag.level5, 1);
    // Both units must have the same quality: with one sold and one left at level 5, anything in
    // the other levels would mean a wrong grade.
    EXPECT_EQ(bag.level1 + bag.level2 + bag.level3 + bag.level4, 0);
    usermessage user = CDataRW::readUserMessage(1);
    // The cast drops the fraction: a price of 33 would sell for 39, not 39.6.
    const int sold = static_cast<int>(CProcessingStore::teaPrice(tea) * 1.2);
    // 31000 is the first run's 1000 plus 30000. The book and 1000 for each of the two units come
    // off, and the sale goes on top.
    EXPECT_EQ(user.usergold, 31000 - book.buyPrice - 2 * 1000 + sold);
    EXPECT_EQ(user.userdiamond, 120 - 1) << "one pack of leaves";
    const plantmessage leaves = CDataRW::readPlantMessage(1);
    // The first run's harvest went to plant 5, so the leaves of plant 1 come from the bought pack
    // alone, less what two units use.
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, leaves.buyNum - 2 * tea.stirFriedNum);
    EXPECT_EQ(CDataRW::readBagTechnologyBookMessage(1).num, 0);
    ItemMap boilers;
    CDataRW::readBoilerStateDataToMap(boilers);
    EXPECT_EQ(boilers.at(1)->getBoilerState().stirFriedState, 1) << "collected: idle again";

    // The files are compared whole, so a change in any field during the later run shows up, not
    // only in those checked above.
    const std::string teaFile = readFile("saves/bagStirFriedProduction.json");
    const std::string userFile = readFile("saves/userdata.json");
    ProgramRun again = playScript("later_run.txt");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(readFile("saves/bagStirFriedProduction.json"), teaFile);
    EXPECT_EQ(readFile("saves/userdata.json"), userFile);
}

}  // namespace
