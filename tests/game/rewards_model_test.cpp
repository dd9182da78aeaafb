// The reward rules on their own: attendance, level packages, VIP, honey and
// the award box, each over real save files in a fresh writable folder.
#include <ctime>

#include "Model/CActivities.h"
#include "Model/CAwardBox.h"
#include "Model/CBag.h"
#include "Model/CHoney.h"
#include "Model/CPlayer.h"
#include "Model/CRewardGoods.h"
#include "Model/CVIP.h"
#include "shell_fixture.h"

using engine::Preferences;

// The rules run here without a scene. State passes between calls through the save files and the
// preferences, so the helpers write records and the tests read them back after each step.
class RewardsModelTest : public ShellFixture {
protected:
    void SetUp() override {
        // The fixture goes first, because the save files are then created in the folder it
        // prepares.
        ShellFixture::SetUp();
        CDataRW::create();
    }
    // Noon of a local date (month 1-12).
    static int64_t noon(int year, int month, int day) {
        // std::tm counts years from 1900 and months from 0, so 30 January 2026 becomes year 126,
        // month 0, day 30.
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        // Noon leaves twelve hours on either side, so small clock steps stay within the same day.
        t.tm_hour = 12;
        // With -1, mktime works out daylight saving for the date; a fixed value could move the
        // result by an hour.
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    }
    // A start-up on that day: the loading scene's day count, then the clock.
    void startUpOn(int year, int month, int day) {
        // The clock is set before the count, since the day number handed on is today's.
        clockSet(noon(year, month, day));
        CAttendance::updateCount(rewards::todayDayNumber());
    }
    static int fertilizer(int key) { return CDataRW::readBagFertilizerMessage(key).num; }
    // A bag row as the shop makes it (the bag starts empty).
    static void setFertilizer(int key, int num) {
        // The catalogue row is turned into a bag row, given its count and stored under the same
        // key, so its name and price agree with the shop.
        ItemMap m;
        m[key] = holdFertilizer(withCount(CBag::freshFertilizer(CDataRW::readStoreFertilizerMessage(key)), num));
        CDataRW::writeBagFertilizerDataToJson(m);
    }
    static bagFertilizer withCount(bagFertilizer f, int num) {
        f.num = num;
        return f;
    }
    static ItemRef holdFertilizer(const bagFertilizer& f) {
        ItemRef h(CItemProperty::create());
        h->setBagFertilizer(f);
        return h;
    }
    static void setVIPExp(int exp) {
        // Starts from the whole stored record so that only the VIP experience changes; the
        // player's record is under key 1.
        usermessage u = player();
        u.VIPExp = exp;
        ItemRef item(CItemProperty::create());
        item->setUsermessage(u);
        ItemMap m;
        m[1] = item;
        CDataRW::writeUserMessage(m);
    }
};

// --- attendance -------------------------------------------------------------

TEST_F(RewardsModelTest, AttendanceOnceADayAndConsecutiveDaysAcrossAMonthEnd) {
    setPlayer(3, 100, 0);
    ItemHashMap rows;
    CDataRW::readDailyAttendanceData(rows);
    auto award = [&](int day) { return rows.at(day)->getDailyAttendance(); };
    // The gold sum below only makes sense if day 1 pays gold, so the table is checked first.
    ASSERT_EQ(award(1).awardType, CAttendance::kGold);

    startUpOn(2026, 1, 30);
    CAttendance::Result r = CAttendance::receive();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.award.key, 1);
    EXPECT_EQ(player().usergold, 100 + award(1).awardNum);
    // The state after the first award is the base for the refusal here and for the two days that
    // follow.
    const usermessage after = player();
    EXPECT_EQ(CAttendance::receive().refusal, CAttendance::Refusal::AlreadyTaken);
    EXPECT_EQ(player().usergold, after.usergold);
    EXPECT_EQ(player().userex, after.userex);

    // 31 January, then 1 February: the count goes on across the month end.
    startUpOn(2026, 1, 31);
    ASSERT_TRUE(CAttendance::receive().ok());
    // Day 2 pays experience, not gold, which is why day 3's gold can still be compared with the
    // same base.
    EXPECT_EQ(player().userex, after.userex + award(2).awardNum);
    startUpOn(2026, 2, 1);
    // Before the award is taken, status already names the day that is due: 30 and 31 January were
    // 1 and 2, so 1 February is 3.
    EXPECT_EQ(CAttendance::status().whichDay, 3);
    ASSERT_TRUE(CAttendance::receive().ok());
    EXPECT_EQ(player().usergold, after.usergold + award(3).awardNum);

    // A day missed starts again at 1.
    startUpOn(2026, 2, 3);
    // The last award was on 1 February and 2 February was skipped, so 3 February is day 1 again.
    EXPECT_EQ(CAttendance::status().whichDay, 1);
}

TEST_F(RewardsModelTest, AttendanceAfterMidnightCountsTheNewDayOnceWithoutARestart) {
    startUpOn(2026, 3, 10);
    ASSERT_TRUE(CAttendance::receive().ok());
    const int gold = player().usergold;
    // The game keeps running past midnight: no start-up, yet the day is new.
    clockAdvance(13 * 3600);
    const CAttendance::Result r = CAttendance::receive();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.award.key, 2) << "the second consecutive day";
    EXPECT_EQ(CAttendance::receive().refusal, CAttendance::Refusal::AlreadyTaken);
    // Not a strict increase, because the second day's award is experience and leaves the gold as
    // it was.
    EXPECT_GE(player().usergold, gold);
}

TEST_F(RewardsModelTest, AttendanceIsKeptOnDiskWithTheAward) {
    startUpOn(2026, 3, 10);
    ASSERT_TRUE(CAttendance::receive().ok());
    Preferences::reset();  // as a restart reads the preferences again
    EXPECT_EQ(CAttendance::receive().refusal, CAttendance::Refusal::AlreadyTaken);
}

// --- level packages ---------------------------------------------------------

TEST_F(RewardsModelTest, LevelPackageOpensAtItsLevelAndIsTakenOnce) {
    setPlayer(9, 0, 0);
    // The package is looked up by its level and not by its place in the table; the assertion after
    // the loop stops the test if there is none.
    bagLevelPackage ten;
    for (const bagLevelPackage& row : CLevelPackages::rows())
        if (row.levelKey == 10) ten = row;
    ASSERT_EQ(ten.levelKey, 10);
    // stateOf judges the level it is given, while receive goes by the stored player, who is also
    // at level 9.
    EXPECT_EQ(CLevelPackages::stateOf(ten, 9), CLevelPackages::State::Locked);
    EXPECT_EQ(CLevelPackages::receive(10), CLevelPackages::Refusal::Level);
    EXPECT_EQ(player().usergold, 0);

    setPlayer(10, 0, 0);
    const int exp = player().userex;
    ASSERT_EQ(CLevelPackages::receive(10), CLevelPackages::Refusal::None);
    EXPECT_EQ(player().usergold, ten.goldNum);
    // The experience may lift the player a level and leave userex lower than before, so a higher
    // level also counts.
    EXPECT_TRUE(player().userlevel > 10 || player().userex > exp) << "experience was given";
    EXPECT_EQ(fertilizer(ten.fertilizerKey), ten.fertilizerNum) << "a new bag row from the catalogue";
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(ten.fertilizerKey).name,
              CDataRW::readStoreFertilizerMessage(ten.fertilizerKey).name);
    // A second try must give the reason Taken and leave the gold as it is, although the level
    // still fits.
    EXPECT_EQ(CLevelPackages::receive(10), CLevelPackages::Refusal::Taken);
    EXPECT_EQ(player().usergold, ten.goldNum);
}

TEST_F(RewardsModelTest, LevelPackageFertilizerAlreadyInTheBagAddsToItsCount) {
    setPlayer(5, 0, 0);
    setFertilizer(1, 7);
    ASSERT_EQ(CLevelPackages::receive(5), CLevelPackages::Refusal::None);
    // The level-5 package holds 5 of fertilizer 1, so 7 in the bag become 12 in the same row.
    EXPECT_EQ(fertilizer(1), 12);
}

TEST_F(RewardsModelTest, LevelPackageWithAMissingFertilizerWritesNothing) {
    setPlayer(5, 0, 0);
    // The package promises fertilizer 777 together with 1000 gold and 1 experience, so a half-done
    // payment would show up in the player's gold.
    writeFile(
        "bagLevelPackage.json",
        R"([{"levelKey":5,"fertilizerKey":777,"fertilizerName":"x","fertilizerNum":5,"goldNum":1000,"expNum":1,"isReceive":0}])");
    // The raw text is compared, so that an added row of any kind would be noticed.
    const std::string bag = readFile("bagfertilizer.json");
    EXPECT_EQ(CLevelPackages::receive(5), CLevelPackages::Refusal::Goods);
    EXPECT_EQ(player().usergold, 0);
    EXPECT_EQ(readFile("bagfertilizer.json"), bag);
    // The package must stay open to be taken later, so its received flag is still 0.
    EXPECT_EQ(CLevelPackages::rows().at(0).isReceive, 0);
}

TEST_F(RewardsModelTest, GrantsOfNoKeyOrNoCountAppendNoRow) {
    const std::string fert = readFile("bagfertilizer.json");
    const std::string seeds = readFile("bagseeddata.json");
    // The first two pairs have a bad key with a good count, the last two a good key with a bad
    // count. Both grant functions must refuse all four.
    for (auto [key, num] : {std::pair{0, 3}, std::pair{-1, 3}, std::pair{1, 0}, std::pair{1, -2}}) {
        EXPECT_FALSE(rewards::grantFertilizer(key, num)) << key << " x " << num;
        EXPECT_FALSE(rewards::grantSeed(key, num, 100)) << key << " x " << num;
    }
    EXPECT_EQ(readFile("bagfertilizer.json"), fert);
    EXPECT_EQ(readFile("bagseeddata.json"), seeds);
}

TEST_F(RewardsModelTest, ActivityBadgeFollowsPackagesAndRowsWithAButton) {
    setPlayer(1, 0, 0);
    // At level 1 no package is open, so the badge can only come from rows not looked at yet.
    EXPECT_EQ(CActivityList::enterBadge(), CActivityList::Badge::New);
    for (const bagActivityData& row : CActivityList::shownRows()) ASSERT_TRUE(CActivityList::lookOver(row.key));
    // Rows 1 and 6 get no button and never count as new.
    EXPECT_EQ(CActivityList::enterBadge(), CActivityList::Badge::None);
    setPlayer(5, 0, 0);
    // All shown rows have been looked over, yet the level-5 package alone is enough to bring a
    // badge back.
    EXPECT_EQ(CActivityList::enterBadge(), CActivityList::Badge::AbleReceive);
}

// --- VIP --------------------------------------------------------------------

TEST_F(RewardsModelTest, VIPThirtyDaysCostsTwoHundredEightyDiamonds) {
    clockSet(noon(2026, 1, 10));
    // One diamond short of the price of 280. The refusal must leave the diamonds and the stored
    // end untouched.
    setPlayer(3, 0, 279);
    EXPECT_EQ(CVIP::buy(CVIP::kMonth), CVIP::Refusal::Diamonds);
    EXPECT_EQ(player().userdiamond, 279);
    EXPECT_EQ(CVIP::stored().end, 0);
    EXPECT_TRUE(CVIP::credit().neverBought);

    setPlayer(3, 0, 280);
    const int64_t now = clockNow();
    ASSERT_EQ(CVIP::buy(CVIP::kMonth), CVIP::Refusal::None);
    EXPECT_EQ(player().userdiamond, 0);
    // 2592000 seconds are 30 days of 86400.
    EXPECT_EQ(CVIP::stored().end, now + 2592000);
    EXPECT_EQ(CVIP::stored().previous, now);
    EXPECT_EQ(CVIP::stored().type, CVIP::kMonth);
    // Buying gives 10 experience at once, and 10 is already enough for VIP level 1.
    EXPECT_EQ(CVIP::experience(), 10);
    EXPECT_EQ(CVIP::levelFor(10).level, 1);

    // Bought again while it runs: only the end moves.
    setPlayer(3, 0, 300);
    ASSERT_EQ(CVIP::buy(CVIP::kMonth), CVIP::Refusal::None);
    EXPECT_EQ(player().userdiamond, 20);
    // The second month is added to the stored end. Counted from now it would give only one month.
    EXPECT_EQ(CVIP::stored().end, now + 2 * 2592000);
    // The same kind bought again on the same day brings no second 10.
    EXPECT_EQ(CVIP::experience(), 10);
}

TEST_F(RewardsModelTest, VIPExperienceCountsCalendarDaysAcrossAMonthEnd) {
    clockSet(noon(2026, 1, 30));
    setPlayer(3, 0, 280);
    ASSERT_EQ(CVIP::buy(CVIP::kMonth), CVIP::Refusal::None);
    EXPECT_EQ(CVIP::credit().gain, 0) << "already credited today";
    // 31 January, 1 February and 2 February are one calendar day apart each. Subtracting days of
    // the month would go wrong between the first two.
    for (auto [m, d] : {std::pair{1, 31}, std::pair{2, 1}, std::pair{2, 2}}) {
        clockSet(noon(2026, m, d));
        // credit pays as well as reports, so a second call on the same day has to give 0.
        const CVIP::Credit c = CVIP::credit();
        EXPECT_TRUE(c.running);
        EXPECT_EQ(c.gain, 10) << m << "/" << d;
        EXPECT_EQ(CVIP::credit().gain, 0) << "twice on one day";
    }
    // 10 at purchase and 3 days at 10 each.
    EXPECT_EQ(CVIP::experience(), 40);
}

TEST_F(RewardsModelTest, VIPEndedCreditsUpToTheEndDayOnce) {
    clockSet(noon(2026, 1, 1));
    setPlayer(3, 0, 280);
    ASSERT_EQ(CVIP::buy(CVIP::kMonth), CVIP::Refusal::None);
    // The month ends on 31 January, 30 days after the start. Counting on to 1 March would give 59
    // days and 590 instead of 300.
    clockSet(noon(2026, 3, 1));
    const CVIP::Credit c = CVIP::credit();
    EXPECT_FALSE(c.running);
    EXPECT_EQ(c.gain, 300) << "30 days to the end day, not to today";
    const CVIP::Credit again = CVIP::credit();
    EXPECT_FALSE(again.running);
    // A membership that has run out must stay distinct from one that was never bought.
    EXPECT_FALSE(again.neverBought);
    EXPECT_EQ(again.gain, 0);
    EXPECT_EQ(CVIP::experience(), 310);
}

TEST_F(RewardsModelTest, VIPSwitchingKindCreditsPastDaysAtTheOldRate) {
    clockSet(noon(2026, 5, 1));
    // Exactly the price of one month and one year.
    setPlayer(3, 0, 280 + 2800);
    ASSERT_EQ(CVIP::buy(CVIP::kMonth), CVIP::Refusal::None);
    clockSet(noon(2026, 5, 4));
    // The purchase must credit the days since 1 May before it stores the new kind. At the yearly
    // rate of 15 the three days would give 45 instead of 30.
    ASSERT_EQ(CVIP::buy(CVIP::kYear), CVIP::Refusal::None);
    // 10 at purchase, 3 days x 10, then 400 for a year added to a running membership.
    EXPECT_EQ(CVIP::experience(), 10 + 30 + 400);
    EXPECT_EQ(CVIP::stored().type, CVIP::kYear);
    clockSet(noon(2026, 5, 5));
    EXPECT_EQ(CVIP::credit().gain, 15);
}

TEST_F(RewardsModelTest, VIPEndFarAheadIsKeptBeyondThirtyTwoBits) {
    // 2 to the power of 31 is 2147483648, one more than a signed 32-bit number can hold, so any
    // narrowing would spoil the stored end.
    clockSet(int64_t(1) << 31);  // after 2038
    setPlayer(3, 0, 2800);
    ASSERT_EQ(CVIP::buy(CVIP::kYear), CVIP::Refusal::None);
    Preferences::reset();
    // The preferences were just reset, so this value is read back from disk. 31536000 seconds are
    // 365 days.
    EXPECT_EQ(CVIP::stored().end, (int64_t(1) << 31) + 31536000);
    EXPECT_TRUE(CVIP::credit().running);
}

TEST_F(RewardsModelTest, VIPAwardOncePerDayFromLevelOne) {
    clockSet(noon(2026, 6, 1));
    EXPECT_EQ(CVIP::receiveAward(), CVIP::Refusal::NotVIP);
    // 10 experience make level 1. No membership is bought in this test: the daily award asks for
    // the VIP level alone.
    setVIPExp(10);
    setPlayer(3, 0, 0);
    const VIPAwardData a = CDataRW::readVIPAwardData(1);
    // The bag may already hold this seed, so the award is checked as an addition to the earlier
    // count.
    const int seeds = CDataRW::readBagSeedMessage(a.awardKey3).num;
    VIPAwardData given;
    ASSERT_EQ(CVIP::receiveAward(&given), CVIP::Refusal::None);
    EXPECT_EQ(given.key, 1);
    EXPECT_EQ(player().usergold, a.awardNum1);
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(a.awardKey2).num >= a.awardNum2, true);
    EXPECT_EQ(CDataRW::readBagSeedMessage(a.awardKey3).num, seeds + a.awardNum3);
    EXPECT_EQ(CVIP::receiveAward(), CVIP::Refusal::AlreadyTaken);
    EXPECT_EQ(player().usergold, a.awardNum1);
    // A full day later the award is open again.
    clockAdvance(86400);
    EXPECT_EQ(CVIP::receiveAward(), CVIP::Refusal::None);
}

TEST_F(RewardsModelTest, VIPLevelsAndBar) {
    // 9 is still level 0 and 10 is level 1. From 6000 up to 99999 the result stays at level 5 with
    // a full bar, so neither number runs past the top.
    struct Case {
        int exp, level, percent;
    } cases[] = {{0, 0, 0}, {9, 0, 0}, {10, 1, 0}, {100, 1, 5}, {200, 2, 11}, {6000, 5, 100}, {99999, 5, 100}};
    for (const Case& c : cases) {
        const CVIP::Level l = CVIP::levelFor(c.exp);
        EXPECT_EQ(l.level, c.level) << c.exp;
        EXPECT_EQ(l.percent, c.percent) << c.exp;
    }
}

// --- honey ------------------------------------------------------------------

TEST_F(RewardsModelTest, HoneySoldForTenGoldEach) {
    // order and dayDate are given values other than 0 so that a sale which lost the other fields
    // would be seen.
    writeFile("bagOnLine.json", R"([{"honeycombLevel":1,"honeyNum":7,"order":2,"dayDate":5}])");
    setPlayer(3, 100, 0);
    // One more than the stock of 7, then none at all: both are refused before any gold moves.
    EXPECT_EQ(CHoney::sell(8), CHoney::Refusal::Quantity);
    EXPECT_EQ(CHoney::sell(0), CHoney::Refusal::Quantity);
    ASSERT_EQ(CHoney::sell(3), CHoney::Refusal::None);
    // 100 plus 3 x 10.
    EXPECT_EQ(player().usergold, 130);
    EXPECT_EQ(CHoney::stock(), 4);
    EXPECT_EQ(CDataRW::readBagOnLine().order, 2);
    // The quantity goes round at both ends: more at 7 of 7 gives 1, and less at 1 gives 7.
    struct Step {
        int q, most, less, more;
    } steps[] = {{7, 7, 6, 1}, {1, 7, 7, 2}, {3, 7, 2, 4}};
    for (const Step& s : steps) {
        EXPECT_EQ(CHoney::less(s.q, s.most), s.less);
        EXPECT_EQ(CHoney::more(s.q, s.most), s.more);
    }
}

TEST_F(RewardsModelTest, TheHoneycombIsRaisedForGoldUpToItsTopLevel) {
    struct Case {
        int level, gold;
        CHoney::Upgrade result;
        int levelAfter, goldAfter;
    };
    // Level 1 to 2 costs 5000 and level 4 to 5 costs 20000, leaving 10000 of 30000. At level 5
    // nothing is charged, however much gold there is.
    const Case cases[] = {
        {1, 4999, CHoney::Upgrade::Gold, 1, 4999},
        {1, 5000, CHoney::Upgrade::Done, 2, 0},
        {4, 30000, CHoney::Upgrade::Done, 5, 10000},
        {5, 99999, CHoney::Upgrade::Top, 5, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case writes the whole save anew, so the level reached in one case doesn't carry
        // over to the next.
        writeFile("bagOnLine.json",
                  "[{\"honeycombLevel\":" + std::to_string(c.level) + ",\"honeyNum\":7,\"order\":2,\"dayDate\":5}]");
        setPlayer(3, c.gold, 0);
        const std::string before = readFile("bagOnLine.json");
        EXPECT_EQ(CHoney::upgrade(), c.result);
        EXPECT_EQ(CHoney::level(), c.levelAfter);
        EXPECT_EQ(player().usergold, c.goldAfter);
        if (c.result != CHoney::Upgrade::Done) {
            EXPECT_EQ(readFile("bagOnLine.json"), before) << "a refusal writes nothing";
        }
        // The honey in store must survive a paid upgrade as well as a refusal.
        EXPECT_EQ(CHoney::stock(), 7);
    }
}

// --- award box --------------------------------------------------------------

TEST_F(RewardsModelTest, BoxSaleGivesFiveHundredOnceAndRecordsWhenItLeft) {
    setPlayer(3, 100, 0);
    EXPECT_EQ(CAwardBox::sell(), CAwardBox::Refusal::NoBox);
    // The box is recorded as standing on the map, which a sale requires; no map scene is needed
    // for it.
    CAwardBox::placed();
    ASSERT_EQ(CAwardBox::sell(), CAwardBox::Refusal::None);
    EXPECT_EQ(player().usergold, 600);
    EXPECT_EQ(CAwardBox::sell(), CAwardBox::Refusal::NoBox) << "a second tap pays nothing";
    EXPECT_EQ(player().usergold, 600);
    EXPECT_FALSE(CAwardBox::onMap());
    EXPECT_DOUBLE_EQ(prefs()->getDoubleForKey(CAwardBox::kLeftKey), double(clockNow()));
    // The next box is due 10 seconds after the last one left: after 4 seconds 6 remain, and after
    // 40 the wait is 0 and not negative.
    EXPECT_DOUBLE_EQ(CAwardBox::delayBeforeNext(clockNow() + 4), 6);
    EXPECT_DOUBLE_EQ(CAwardBox::delayBeforeNext(clockNow() + 40), 0);
}

TEST_F(RewardsModelTest, BoxOpenedWithTheLastKeyGivesOneAward) {
    ItemHashMap table;
    CDataRW::readBoxAwardDataToMap(table);
    // Rolls 1 to 4 cover the four kinds of award: experience, fertilizer, seeds and gold.
    for (int roll = 1; roll <= 4; ++roll) {
        setPlayer(3, 100, 0);
        // Opening uses up both the key and the box, so each round puts them back.
        setFertilizer(CAwardBox::kKeyItem, 1);
        CAwardBox::placed();
        const boxAwardData row = table.at(roll)->getBoxAwardData();
        // Read after the key was written, because that write goes to the same fertilizer bag the
        // award may land in.
        const int before = roll == 2   ? fertilizer(row.awardKey)
                           : roll == 3 ? CDataRW::readBagSeedMessage(row.awardKey).num
                                       : 0;
        const usermessage was = player();
        boxAwardData given;
        ASSERT_EQ(CAwardBox::open(roll, &given), CAwardBox::Refusal::None) << roll;
        EXPECT_EQ(given.key, roll);
        EXPECT_EQ(CAwardBox::keys(), 0);
        EXPECT_FALSE(CAwardBox::onMap());
        switch (roll) {
            case 1:
                // The experience can carry the player over a level, so a change in either number
                // will do.
                EXPECT_TRUE(player().userex != was.userex || player().userlevel != was.userlevel);
                break;
            case 2:
                EXPECT_EQ(fertilizer(row.awardKey), before + row.num);
                break;
            case 3:
                EXPECT_EQ(CDataRW::readBagSeedMessage(row.awardKey).num, before + row.num);
                break;
            case 4:
                EXPECT_EQ(player().usergold, 100 + row.num);
                break;
        }
        // Box and key are both gone now, and the missing box is the reason given. NoKey needs a
        // box that is there, as after the loop.
        EXPECT_EQ(CAwardBox::open(roll), CAwardBox::Refusal::NoBox);
    }
    CAwardBox::placed();
    EXPECT_EQ(CAwardBox::open(1), CAwardBox::Refusal::NoKey);
}

TEST_F(RewardsModelTest, BoxSeedsNeverOwnedMakeABagRowAtHalfPrice) {
    // With an empty seed bag the award can't add to a row and has to build one from the catalogue.
    writeFile("bagseeddata.json", "[]");
    setFertilizer(CAwardBox::kKeyItem, 2);
    CAwardBox::placed();
    ItemHashMap table;
    CDataRW::readBoxAwardDataToMap(table);
    const boxAwardData row = table.at(CAwardBox::kSeeds)->getBoxAwardData();
    ASSERT_EQ(CAwardBox::open(CAwardBox::kSeeds), CAwardBox::Refusal::None);
    const bagseedmessage seed = CDataRW::readBagSeedMessage(row.awardKey);
    const storemessage catalogue = CDataRW::readStoreMessage(row.awardKey);
    EXPECT_EQ(seed.num, row.num);
    // Integer division, so an odd catalogue price is rounded down.
    EXPECT_EQ(seed.price, catalogue.price / 2);
    EXPECT_EQ(seed.level, catalogue.level);
    EXPECT_EQ(seed.lock, 0);
    // Two keys were given and one opening takes only one.
    EXPECT_EQ(CAwardBox::keys(), 1);
}

TEST_F(RewardsModelTest, BoxWithAMissingAwardKeepsTheKeyAndTheBox) {
    writeFile("bagfertilizer.json",
              R"([{"key":9,"name":"k","curtailTime":1.0,"price":20,"num":1,"instruction":"","type":3}])");
    CAwardBox::placed();
    EXPECT_TRUE(CAwardBox::awardsComplete()) << "the game's own table is complete";
    const std::string bag = readFile("bagfertilizer.json");
    // Roll 5 lies outside the four awards. The award has to be found before the key is spent,
    // since the bag file and the box must be unchanged afterwards.
    EXPECT_EQ(CAwardBox::open(5), CAwardBox::Refusal::NoAward);
    EXPECT_EQ(readFile("bagfertilizer.json"), bag);
    EXPECT_TRUE(CAwardBox::onMap());
}
