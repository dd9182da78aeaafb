// The reward windows through the real program: attendance on three
// consecutive days across a month end, a VIP membership and its award, honey
// from a bee sold at the hive, and the award box sold and then opened.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "Data/CDataRW.h"
#include "engine/FileUtils.h"
#include "engine/Preferences.h"
#include "support/HeadlessFixture.h"
#include "support/RunProgram.h"

namespace {

std::string scriptPath(const char* name) { return std::string(VERDALUNE_TEST_DIR) + "/e2e/scripts/" + name; }

// Noon of a local date (month may run past 12; mktime carries it).
int64_t noon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

}  // namespace

class RewardsPlayTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        std::filesystem::create_directories(saves());
        // A returning player: intro pages and starting goods behind them.
        std::ofstream(saves() + "/preferences.txt")
            << "verdalune-preferences 1\ni\txifp\t1\nb\tisFirst_newPlayerPackage\t1\n";
    }
    std::string saves() const { return writableDir() + "/saves"; }
    ProgramRun play(const std::string& script) {
        // No screenshots are taken, so nothing needs drawing.
        return runProgram({"--headless", "--data-dir", saves(), "--script", script, "--seed", "7"},
                          writableDir() + "/out.txt");
    }
    void player(int level, int gold, int diamonds) {
        std::ofstream(saves() + "/userdata.json")
            << R"({"chinese":[{"userid":1,"userlevel":)" << level << R"(,"userex":0,"usergold":)" << gold
            << R"(,"TongScore":0,"YinScore":0,"JinScore":0,"BaiJinScore":0,"userdiamond":)" << diamonds
            << R"(,"VIPExp":0}]})";
    }
    void openSaves() {
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(saves()));
        engine::Preferences::reset();
    }
};

TEST_F(RewardsPlayTest, AttendanceOnThreeConsecutiveDaysAcrossAMonthEnd) {
    player(3, 0, 0);
    // The last day of next month, then the first two days of the month after.
    const std::time_t t = std::time(nullptr);
    const std::tm now = *std::localtime(&t);
    const int y = now.tm_year + 1900, m = now.tm_mon + 1;
    const int64_t days[] = {noon(y, m + 2, 0), noon(y, m + 2, 1), noon(y, m + 2, 2)};
    int run = 0;
    for (int64_t day : days) {
        const std::string script = writableDir() + "/day" + std::to_string(++run) + ".txt";
        std::ofstream(script) << "clock +" << (day - static_cast<int64_t>(std::time(nullptr))) << "\n"
                              << "wait 8\ntap-node btn_enterActivity.png\nwait 0.5\ntap-node 54\nwait 0.3\n"
                                 "tap-node receiveDaily\nwait 2.5\ntap-node receiveDaily\nwait 2.5\nquit\n";
        ProgramRun r = play(script);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    openSaves();
    // The awards of days 1, 2 and 3, each once (the second tap of a day gives nothing).
    ItemHashMap awards;
    CDataRW::readDailyAttendanceData(awards);
    int gold = 0, exp = 0, diamonds = 0;
    for (int day = 1; day <= 3; ++day) {
        const dailyAttendance a = awards.at(day)->getDailyAttendance();
        (a.awardType == 1 ? gold : a.awardType == 2 ? exp : diamonds) += a.awardNum;
    }
    const usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.usergold, gold);
    EXPECT_EQ(user.userex, exp);
    EXPECT_EQ(user.userdiamond, diamonds);
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("Activity_WhichDay"), 3);
}

TEST_F(RewardsPlayTest, AThirtyDayMembershipAndItsDailyAward) {
    player(3, 0, 300);
    ProgramRun r = play(scriptPath("rewards_vip.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    openSaves();
    const usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.userdiamond, 20);
    EXPECT_EQ(user.VIPExp, 10);
    EXPECT_EQ(user.usergold, CDataRW::readVIPAwardData(1).awardNum1);
    auto* prefs = engine::Preferences::getInstance();
    EXPECT_EQ(prefs->getIntegerForKey("VIPType"), 1);
    EXPECT_NEAR(prefs->getDoubleForKey("VIPEndDay") - prefs->getDoubleForKey("VIPPreviousDay"), 2592000, 0.5);
    EXPECT_NE(prefs->getIntegerForKey("VIPGetAwardDay"), 0);
}

TEST_F(RewardsPlayTest, ABeeTappedAndItsHoneySoldAtTheHive) {
    player(3, 0, 0);
    ProgramRun r = play(scriptPath("rewards_hive.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    openSaves();
    EXPECT_EQ(CDataRW::readBagOnLine().honeyNum, 0);
    // The first bee's gold (the award row of level 1, order 1) plus one honey at 10.
    ItemHashMap rows;
    CDataRW::readOnLineAwardDataToMap(rows);
    int beeGold = 0;
    for (const auto& [key, row] : rows)
        if (row->getOnLineAwardData().level == 1 && row->getOnLineAwardData().order == 1)
            beeGold = row->getOnLineAwardData().gold;
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, beeGold + 10);
}

TEST_F(RewardsPlayTest, ABoxSoldThenTheNextOpenedWithABoughtKey) {
    player(3, 1000, 20);
    ProgramRun r = play(scriptPath("rewards_box.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    openSaves();
    // Ten keys for 20 diamonds, one spent on the second box.
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(9).num, 9);
    const usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.userdiamond, 0);
    // 500 for the sale; the opening gave one of the four awards on top.
    const bool award = user.usergold > 1500 || user.userex > 0 || user.userlevel > 3 ||
                       CDataRW::readBagFertilizerMessage(2).num > 0 || CDataRW::readBagSeedMessage(110).num > 0;
    EXPECT_GE(user.usergold, 1500);
    EXPECT_TRUE(award);
    EXPECT_EQ(engine::Preferences::getInstance()->getIntegerForKey("isAppearBox"), 0);
}
