// The processing rules without a scene: boilers, frying, collecting, upgrade,
// speed-up tools and brushing, the processing warehouse's sums and sale, and
// the laboratory, on catalogues and saves of the test's own.
#include <string>

#include "Model/CLaboratory.h"
#include "Model/CPlayer.h"
#include "Model/CProcessingStore.h"
#include "Model/CWorkshop.h"
#include "data_fixture.h"

namespace {

using datatest::DataTest;
using R = CWorkshop::Refusal;

// The state numbers are 0 locked, 1 idle, 2 frying and 3 finished. std::to_string writes doubles
// in fixed notation with six decimals, so large start times reach the JSON without an exponent.
std::string boilerJson(int key, int level, int state, int plant = 0, double start = 0, double need = 0, int num = 0) {
    return "{\"key\":" + std::to_string(key) + ",\"name\":\"锅" + std::to_string(key) +
           "\",\"boilerLevel\":" + std::to_string(level) + ",\"stirFriedState\":" + std::to_string(state) +
           ",\"stirFriedPlant\":" + std::to_string(plant) + ",\"startTime\":" + std::to_string(start) +
           ",\"needTime\":" + std::to_string(need) + ",\"stirFriedTeaNum\":" + std::to_string(num) + "}";
}

// Each test starts from the same small catalogue and empty bags, then overwrites the saves it
// cares about. The helpers replace a whole file, so calling one twice does not add rows but drops
// the earlier ones.
class WorkshopModel : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        putAsset("data/leveldata.json", R"({"chinese":[{"level":1,"ex":100000},{"level":2,"ex":100000}]})");
        // Tea 3 fries 30 minutes a unit from 4 leaves; tea 9 is above a level-1 boiler.
        putAsset(
            "data/storedata.json",
            R"({"chinese":[{"key":3,"level":3,"name":"碧螺春","price":100,"income":5,"stirFriedTime":30.0,"stirFriedNum":4},)"
            R"({"key":9,"level":9,"name":"毛峰","price":450,"income":70,"stirFriedTime":10.0,"stirFriedNum":6}]})");
        // buyNum is the number of leaves in a pack bought with diamonds. Plant 9 has 0, which
        // turns the purchase off and feeds the Disabled case.
        putAsset("data/plantdata.json",
                 R"([{"key":3,"level":3,"name":"碧螺春鲜叶","typeKey":1,"buyNum":5,"sellPrice":5},)"
                 R"({"key":9,"level":9,"name":"毛峰鲜叶","typeKey":1,"buyNum":0,"sellPrice":70}])");
        putAsset(
            "data/technologyBook.json",
            R"([{"key":3,"level":3,"name":"碧螺春秘籍","buyPrice":1100},{"key":9,"level":9,"name":"毛峰秘籍","buyPrice":4400}])");
        // A row holds the price and rate of reaching its level, not of leaving it: going from
        // level 1 to 2 uses the second row, with 5000 gold, one book, two rubies and a rate of
        // 0.3. Here num is the largest fry and levelLimit the strongest tea. Level 3 is the last
        // row, hence the maximum.
        putAsset(
            "data/boilerStyle.json",
            R"([{"key":1,"level":1,"updateRate":1.0,"num":4,"levelLimit":4,"needGold":0,"technologBook":0,"ruby":0,"sapphire":0},)"
            R"({"key":2,"level":2,"updateRate":0.3,"num":5,"levelLimit":7,"needGold":5000,"technologBook":1,"ruby":2,"sapphire":0},)"
            R"({"key":3,"level":3,"updateRate":0.0,"num":6,"levelLimit":10,"needGold":100,"technologBook":0,"ruby":0,"sapphire":1}])");
        // Tool 4 is the speed-up tool: it takes off half of the remaining time and then 60
        // seconds. Keys 1 to 3 are the upgrade materials.
        putAsset(
            "data/updateTools.json",
            R"([{"key":1,"name":"图谱","buyDiamond":2},{"key":2,"name":"红宝石","buyDiamond":3},)"
            R"({"key":3,"name":"蓝宝石","buyDiamond":3},{"key":4,"name":"扇","buyDiamond":1,"shortenTime":60.0,"shortenRate":0.5}])");
        putSave("bagplantdata.json", "[]");
        putSave("bagTechnologyBook.json", "[]");
        putSave("bagUpdateTools.json", "[]");
        putSave("bagStirFriedProduction.json", "[]");
        putSave("bagLaboraryData.json", "[]");
        // Boiler 1 is idle at level 1 and the other two are locked.
        boilers({boilerJson(1, 1, 1), boilerJson(2, 0, 0), boilerJson(3, 0, 0)});
        player(10000, 10);
    }

    // Boilers missing from the list are missing from the save as well, so a test names each boiler
    // it will ask for. The comma is put before every row but the first.
    void boilers(const std::vector<std::string>& rows) {
        std::string json = "[";
        for (size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + rows[i];
        putSave("boilerState.json", json + "]");
    }
    // The player is always level 1 without experience; only the two purses vary.
    void player(int gold, int diamonds) {
        putSave("userdata.json", "{\"chinese\":[{\"userid\":1,\"userlevel\":1,\"userex\":0,\"usergold\":" +
                                     std::to_string(gold) + ",\"userdiamond\":" + std::to_string(diamonds) + "}]}");
    }
    // The bag ends up with this single row. Its price of 5 is what the value of a fry plan is
    // summed from.
    void leaves(int key, int num) {
        putSave("bagplantdata.json", "[{\"key\":" + std::to_string(key) + ",\"name\":\"叶\",\"num\":" +
                                         std::to_string(num) + ",\"price\":5,\"level\":3,\"lock\":0}]");
    }
    // A count of 0 still writes a row, so the no-book case meets an empty row and not an absent
    // one.
    void books(int key, int num) {
        putSave("bagTechnologyBook.json",
                "[{\"key\":" + std::to_string(key) +
                    ",\"level\":3,\"name\":\"书\",\"buyPrice\":1100,\"num\":" + std::to_string(num) + "}]");
    }
    // Rows come ready made from tool(), joined by the caller with commas; an empty string would
    // give an empty list.
    void tools(const std::string& rows) { putSave("bagUpdateTools.json", "[" + rows + "]"); }
    static std::string tool(int key, int num) {
        return "{\"key\":" + std::to_string(key) + ",\"name\":\"t\",\"num\":" + std::to_string(num) +
               ",\"sellPrice\":1,\"isLock\":0}";
    }
    void tea(const std::string& rows) { putSave("bagStirFriedProduction.json", "[" + rows + "]"); }

    // The purses are read through CPlayer::current() at each call, so an expectation sees the
    // state after the action and not a copy held by the fixture.
    static int gold() { return CPlayer::current().gold; }
    static int diamonds() { return CPlayer::current().diamonds; }
};

// --- frying and collecting ------------------------------------------------------

TEST_F(WorkshopModel, FryThatEndedWhileClosedIsFinishedAndCollectedOnceIntoTheBoilersQuality) {
    // Boiler 1 began 4000 seconds ago and needs 3600, so it is due; boiler 2 has run 100 of its
    // 3600 seconds and must be left frying.
    boilers({boilerJson(1, 7, 2, 3, kNow - 4000, 3600, 3), boilerJson(2, 1, 2, 3, kNow - 100, 3600, 2),
             boilerJson(3, 0, 0)});
    // finishDue returns the keys of the boilers it has just finished, so boiler 2 must not be
    // among them.
    EXPECT_EQ(CWorkshop::finishDue(kNow), std::vector<int>{1});
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Finished);
    EXPECT_EQ(CWorkshop::boiler(2).stirFriedState, CWorkshop::Frying);

    // A level 7 boiler makes quality 1 whatever the draw, so the 0.9 has no influence.
    const CWorkshop::Collected c = CWorkshop::collect(1, 0.9);
    EXPECT_EQ(c.refusal, R::None);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.quality, 1);
    bagStirFriedProduction bag = CDataRW::readBagStirFriedProductionMessage(3);
    EXPECT_EQ(bag.level1, 3);
    EXPECT_EQ(bag.name, "碧螺春");
    // Collecting clears the fry but must keep the boiler's level, which was paid for.
    const boilerState b = CWorkshop::boiler(1);
    EXPECT_EQ(b.stirFriedState, CWorkshop::Idle);
    EXPECT_EQ(b.stirFriedTeaNum, 0);
    EXPECT_EQ(b.boilerLevel, 7);

    // The boiler is idle after the first collection, and that state is what stops the same tea
    // from being credited twice.
    EXPECT_EQ(CWorkshop::collect(1, 0.9).refusal, R::WrongState);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(3).level1, 3);
}

TEST_F(WorkshopModel, QualityFollowsTheBoilerLevelAndTheDrawSplitsLevelsTwoAndFour) {
    struct Case {
        int level;
        double draw;
        int quality;
    };
    // Quality 1 is the best and 5 the lowest. Levels 2 and 4 split at a draw of 0.5: 0.49 still
    // gives the lower quality, 0.5 the better one. Levels 0 and 8 lie outside the rule and give 0,
    // which collect has to treat as no quality at all.
    const Case cases[] = {{1, 0.9, 5}, {2, 0.49, 5}, {2, 0.5, 4}, {3, 0.1, 4}, {4, 0.2, 4}, {4, 0.7, 3},
                          {5, 0.0, 3}, {6, 0.99, 2}, {7, 0.0, 1}, {0, 0.1, 0}, {8, 0.1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CWorkshop::qualityFor(c.level, c.draw), c.quality) << c.level << " " << c.draw;
}

TEST_F(WorkshopModel, CollectingAddsToAnExistingRowAndRebuildsAnAllZeroOne) {
    // A row whose five counts are all 0 counts as empty. Its old name and its lock must not carry
    // over to the new tea.
    tea(R"({"key":3,"name":"旧名","level1":0,"level2":0,"level3":0,"level4":0,"level5":0,"isLock":1})");
    boilers({boilerJson(1, 1, 3, 3, kNow - 10, 5, 2)});
    ASSERT_EQ(CWorkshop::collect(1, 0).refusal, R::None);
    bagStirFriedProduction bag = CDataRW::readBagStirFriedProductionMessage(3);
    EXPECT_EQ(bag.level5, 2);
    EXPECT_EQ(bag.name, "碧螺春");
    // A lock left from the old row would make freshly collected tea start out locked.
    EXPECT_EQ(bag.isLock, 0);

    // A level 3 boiler makes quality 4, so the second batch goes into another column of the same
    // row and the 2 of quality 5 must survive.
    boilers({boilerJson(1, 3, 3, 3, kNow - 10, 5, 4)});
    ASSERT_EQ(CWorkshop::collect(1, 0).refusal, R::None);
    bag = CDataRW::readBagStirFriedProductionMessage(3);
    EXPECT_EQ(bag.level5, 2);
    EXPECT_EQ(bag.level4, 4);
}

TEST_F(WorkshopModel, ABoilerOfAnUnknownLevelKeepsItsTeaAndStaysFinished) {
    // Level 9 has no quality, so there is no column to put the tea in. Refusing before the boiler
    // is cleared keeps the 2 units collectable.
    boilers({boilerJson(1, 9, 3, 3, kNow - 10, 5, 2)});
    EXPECT_EQ(CWorkshop::collect(1, 0).refusal, R::BadLevel);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Finished);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedTeaNum, 2);
    // The raw file text is compared, so even an added row of zeros would fail.
    EXPECT_EQ(save("bagStirFriedProduction.json"), "[]");
}

TEST_F(WorkshopModel, UnlockingNeedsAThousandGoldAndALockedBoiler) {
    // One gold below the price of 1000 is refused; exactly 1000 passes below and leaves 0.
    player(999, 0);
    EXPECT_EQ(CWorkshop::unlock(2), R::Gold);
    EXPECT_EQ(CWorkshop::boiler(2).stirFriedState, CWorkshop::Locked);
    EXPECT_EQ(gold(), 999);

    player(1000, 0);
    EXPECT_EQ(CWorkshop::unlock(2), R::None);
    EXPECT_EQ(CWorkshop::boiler(2).stirFriedState, CWorkshop::Idle);
    EXPECT_EQ(CWorkshop::boiler(2).boilerLevel, 1);
    EXPECT_EQ(gold(), 0);

    // With 5000 gold on hand the refusal can only be about the state. Boiler 1 was idle from the
    // start and boiler 2 was unlocked just above, so neither may be charged.
    player(5000, 0);
    EXPECT_EQ(CWorkshop::unlock(1), R::WrongState);
    EXPECT_EQ(CWorkshop::unlock(2), R::WrongState);
    EXPECT_EQ(gold(), 5000);
}

TEST_F(WorkshopModel, StartingAFryTakesLeavesBookAndFeeOnceAndSetsItsDuration) {
    leaves(3, 20);
    books(3, 2);
    player(3500, 0);
    // Three units at 4 leaves need 12 leaves, and at 30 minutes each they take 90 minutes. One
    // book covers the whole fry, not one per unit. The value adds leaves, book and fee: 60 + 1100
    // + 3000 = 4160.
    const CWorkshop::FryPlan p = CWorkshop::plan(3, 3);
    EXPECT_EQ(p.leaves, 12);
    EXPECT_EQ(p.books, 1);
    EXPECT_EQ(p.gold, 3000);
    EXPECT_EQ(p.minutes, 90);
    EXPECT_EQ(p.leavesMissing, 0);
    EXPECT_EQ(p.value, 5 * 12 + 1100 + 3000);

    ASSERT_EQ(CWorkshop::startFry(1, 3, 3, kNow), R::None);
    const boilerState b = CWorkshop::boiler(1);
    EXPECT_EQ(b.stirFriedState, CWorkshop::Frying);
    EXPECT_EQ(b.stirFriedPlant, 3);
    EXPECT_EQ(b.stirFriedTeaNum, 3);
    // The plan speaks in minutes but the boiler stores seconds: 90 × 60 = 5400.
    EXPECT_DOUBLE_EQ(b.needTime, 5400);
    EXPECT_DOUBLE_EQ(b.startTime, kNow);
    EXPECT_EQ(CDataRW::readBagPlantMessage(3).num, 8);
    EXPECT_EQ(CDataRW::readBagTechnologyBookMessage(3).num, 1);
    EXPECT_EQ(gold(), 500);

    // The 8 leaves and 500 gold left would not pay for this fry either, so WrongState shows that
    // the boiler is checked ahead of the stock.
    EXPECT_EQ(CWorkshop::startFry(1, 3, 3, kNow), R::WrongState);
    EXPECT_EQ(CDataRW::readBagPlantMessage(3).num, 8);
    EXPECT_EQ(gold(), 500);
}

TEST_F(WorkshopModel, ARefusedFryTakesNothing) {
    struct Case {
        const char* what;
        int gold, leaves, books, plant, quantity;
        R refusal;
    };
    // The limits for 3 units of tea 3 are 3000 gold and 12 leaves, and the first two rows are one
    // below each. Tea 9 is above the level limit of 4, and 5 units exceed the largest fry of 4
    // although 40 leaves would be enough.
    const Case cases[] = {
        {"gold short", 2999, 20, 1, 3, 3, R::Gold},
        {"leaves short", 9000, 11, 1, 3, 3, R::Leaves},
        {"no book", 9000, 20, 0, 3, 3, R::Book},
        {"tea too strong", 9000, 20, 1, 9, 1, R::TooWeak},
        {"above the largest fry", 9000, 40, 1, 3, 5, R::BadQuantity},
        {"none", 9000, 20, 1, 3, 0, R::BadQuantity},
    };
    for (const Case& c : cases) {
        player(c.gold, 0);
        leaves(c.plant, c.leaves);
        books(c.plant, c.books);
        // The boilers are not laid again between cases, so a fry that wrongly started would also
        // spoil the cases after it.
        const std::string before = save("boilerState.json");
        EXPECT_EQ(CWorkshop::startFry(1, c.plant, c.quantity, kNow), c.refusal) << c.what;
        EXPECT_EQ(gold(), c.gold) << c.what;
        // Gold, leaves, book and boiler are checked each time, since a refusal that came after the
        // first deduction would leave one of them changed.
        EXPECT_EQ(CDataRW::readBagPlantMessage(c.plant).num, c.leaves) << c.what;
        EXPECT_EQ(CDataRW::readBagTechnologyBookMessage(c.plant).num, c.books) << c.what;
        EXPECT_EQ(save("boilerState.json"), before) << c.what;
    }
}

TEST_F(WorkshopModel, LeafPacksRoundUpAndAPackSizeOfZeroBuysNothing) {
    struct Case {
        int missing, pack, packs;
    };
    // Part of a pack is paid as a whole one, so 9 missing leaves at 5 a pack need 2 packs. Nothing
    // missing, or a negative number, needs none, and a pack size of 0 or below gives 0 instead of
    // a division by zero.
    const Case cases[] = {{10, 5, 2}, {9, 5, 2}, {11, 5, 3}, {1, 5, 1}, {0, 5, 0}, {-3, 5, 0}, {7, 0, 0}, {7, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CWorkshop::packsFor(c.missing, c.pack), c.packs) << c.missing << "/" << c.pack;

    leaves(3, 2);
    int packs = 0;
    // Ten missing leaves are 2 packs at one diamond each, which takes 10 diamonds to 8 and the 2
    // leaves to 12.
    ASSERT_EQ(CWorkshop::buyLeaves(3, 10, &packs), R::None);
    EXPECT_EQ(packs, 2);
    EXPECT_EQ(diamonds(), 8);
    EXPECT_EQ(CDataRW::readBagPlantMessage(3).num, 12);

    // Plant 9 has a pack size of 0. Without this refusal 0 packs would look like a purchase that
    // worked.
    EXPECT_EQ(CWorkshop::buyLeaves(9, 4), R::Disabled);
    EXPECT_EQ(diamonds(), 8);

    // Six leaves need 2 packs and so 2 diamonds, but the player has 1. One affordable pack is not
    // sold in place of two.
    player(0, 1);
    EXPECT_EQ(CWorkshop::buyLeaves(3, 6), R::Diamonds);
    EXPECT_EQ(CDataRW::readBagPlantMessage(3).num, 12);
    EXPECT_EQ(diamonds(), 1);
}

TEST_F(WorkshopModel, BuyingABookChargesGoldBeforeTheBookArrives) {
    // The book costs 1100, so 1099 is refused without a book and exactly 1100 leaves 0 gold.
    player(1099, 0);
    EXPECT_EQ(CWorkshop::buyBooks(3, 1), R::Gold);
    EXPECT_EQ(CDataRW::readBagTechnologyBookMessage(3).num, 0);
    player(1100, 0);
    EXPECT_EQ(CWorkshop::buyBooks(3, 1), R::None);
    EXPECT_EQ(CDataRW::readBagTechnologyBookMessage(3).num, 1);
    EXPECT_EQ(gold(), 0);
}

// --- upgrade ----------------------------------------------------------------------

TEST_F(WorkshopModel, TheDrawSucceedsExactlyBelowTheShownRate) {
    struct Case {
        double rate, draw;
        bool ok;
    };
    // The comparison is strict: a draw equal to the rate loses. That is why rate 0 fails even on a
    // draw of 0, while rate 1 wins on any draw below 1.
    const Case cases[] = {{0, 0, false},     {0, 0.5, false},   {0.3, 0, true}, {0.3, 0.29, true},
                          {0.3, 0.3, false}, {0.3, 0.9, false}, {1, 0, true},   {1, 0.999999, true}};
    for (const Case& c : cases) EXPECT_EQ(CWorkshop::upgradeSucceeds(c.rate, c.draw), c.ok) << c.rate << " " << c.draw;
}

TEST_F(WorkshopModel, AnUpgradeSpendsItsMaterialsEitherWayAndRaisesTheLevelOnSuccess) {
    // Three books and two rubies cover one attempt in full; the second attempt then has a book but
    // no ruby.
    tools(tool(1, 3) + "," + tool(2, 2));
    player(12000, 0);
    // Level 2 succeeds 30 % of the time.
    CWorkshop::Upgrade u = CWorkshop::upgrade(1, 0.3);
    // Losing the draw is no refusal. The attempt took place and was paid for, so callers must look
    // at succeeded as well as at refusal.
    EXPECT_EQ(u.refusal, R::None);
    EXPECT_FALSE(u.succeeded);
    EXPECT_EQ(CWorkshop::boiler(1).boilerLevel, 1);
    // 12000 less the 5000 of the level 2 row.
    EXPECT_EQ(gold(), 7000);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(1).num, 2);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(2).num, 0);

    // The rubies are gone: nothing more is spent.
    EXPECT_EQ(CWorkshop::upgrade(1, 0.0).refusal, R::Materials);
    // The draw of 0.0 would have won, so it is the materials check that stopped the attempt, and
    // it ran before any gold was taken.
    EXPECT_EQ(gold(), 7000);

    // One book and two rubies are exactly the price of one attempt. The gold is not laid again:
    // 7000 less 5000 gives the 2000 below.
    tools(tool(1, 1) + "," + tool(2, 2));
    u = CWorkshop::upgrade(1, 0.29);
    EXPECT_TRUE(u.succeeded);
    EXPECT_EQ(u.levelTo, 2);
    EXPECT_EQ(CWorkshop::boiler(1).boilerLevel, 2);
    EXPECT_EQ(gold(), 2000);
}

TEST_F(WorkshopModel, UpgradeRefusalsTakeNothing) {
    // Boiler 1 at level 2 needs 100 gold and one sapphire for level 3. Boiler 2 is already at the
    // top level, and boiler 3 is locked.
    boilers({boilerJson(1, 2, 1), boilerJson(2, 3, 2, 3, kNow, 600, 1), boilerJson(3, 0, 0)});
    tools(tool(3, 1));
    player(99, 0);
    EXPECT_EQ(CWorkshop::upgrade(1, 0).refusal, R::Gold);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(3).num, 1);
    // Boiler 2 is frying too, but the answer is MaxLevel, so the top level is reported without
    // regard to the fry.
    EXPECT_EQ(CWorkshop::upgrade(2, 0).refusal, R::MaxLevel);
    EXPECT_EQ(CWorkshop::upgrade(3, 0).refusal, R::WrongState);
    EXPECT_TRUE(CWorkshop::requirements(2).maxLevel);

    // A rate of 0 never succeeds, even on the lowest draw; the fry of a
    // boiler under upgrade keeps its timing.
    player(100, 0);
    // The 100 gold and the one sapphire are now both there, so nothing is lacking and the attempt
    // goes through to the draw.
    const CWorkshop::Requirements q = CWorkshop::requirements(1);
    EXPECT_EQ(q.stoneKey, CWorkshop::kSapphireKey);
    EXPECT_FALSE(q.lacking());
    EXPECT_FALSE(CWorkshop::upgrade(1, 0).succeeded);
    // Failure at rate 0 still spends the gold and the sapphire.
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(3).num, 0);
}

// --- speed-up tools and brushing ---------------------------------------------------

TEST_F(WorkshopModel, AToolCutsTheRemainingTimeByItsShareAndSecondsAndIsUsedUp) {
    // 1000 seconds are left. The share comes off first and the fixed seconds after it: 1000 × 0.5
    // - 60 = 440. The other order would give 470.
    boilers({boilerJson(1, 1, 2, 3, kNow - 800, 1800, 2)});
    tools(tool(4, 2));
    ASSERT_EQ(CWorkshop::useTool(1, 4, kNow), R::None);
    const boilerState b = CWorkshop::boiler(1);
    EXPECT_DOUBLE_EQ(CWorkshop::remaining(b, kNow), 440);
    EXPECT_EQ(b.stirFriedState, CWorkshop::Frying);
    EXPECT_EQ(b.stirFriedTeaNum, 2);
    EXPECT_EQ(b.boilerLevel, 1);
    // One tool is used up per use, so 1 of the 2 is left.
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(4).num, 1);
}

TEST_F(WorkshopModel, AToolThatFinishesTheFryGivesExactlyOneCollection) {
    // With 100 seconds left the tool takes off half and then 60, which ends below 0, so the boiler
    // must go to Finished at once instead of keeping a negative time.
    boilers({boilerJson(1, 1, 2, 3, kNow - 1700, 1800, 2)});
    tools(tool(4, 3));
    ASSERT_EQ(CWorkshop::useTool(1, 4, kNow), R::None);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Finished);
    // A finished boiler refuses the second tool before it is spent, so 2 of the 3 remain.
    EXPECT_EQ(CWorkshop::useTool(1, 4, kNow), R::WrongState);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(4).num, 2);
    EXPECT_EQ(CWorkshop::collect(1, 0).count, 2);
    EXPECT_EQ(CWorkshop::collect(1, 0).refusal, R::WrongState);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(3).level5, 2);
}

TEST_F(WorkshopModel, ToolsNeedStockAndTimeLeftAndBrushingEmptiesOnlyAFryingBoiler) {
    // Boiler 2 is frying with a needTime of 0, so it has no time left although its state has not
    // yet been moved on.
    boilers({boilerJson(1, 1, 2, 3, kNow - 100, 1800, 2), boilerJson(2, 1, 2, 3, kNow - 100, 0, 1)});
    // The tool bag is still empty here; the same boiler has 1700 seconds left, so stock is the one
    // thing wanting.
    EXPECT_EQ(CWorkshop::useTool(1, 4, kNow), R::NoTool);
    tools(tool(4, 1));
    EXPECT_EQ(CWorkshop::useTool(2, 4, kNow), R::NothingLeft);
    // A needTime of 0 must read as 100 percent and not be divided by.
    EXPECT_EQ(CWorkshop::percentDone(CWorkshop::boiler(2), kNow), 100);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(4).num, 1);

    // Brushing throws the tea away: plant and count go to 0 and the boiler can be used again. A
    // second brush finds it idle and is refused.
    EXPECT_EQ(CWorkshop::brush(1), R::None);
    const boilerState b = CWorkshop::boiler(1);
    EXPECT_EQ(b.stirFriedState, CWorkshop::Idle);
    EXPECT_EQ(b.stirFriedPlant, 0);
    EXPECT_EQ(b.stirFriedTeaNum, 0);
    EXPECT_EQ(CWorkshop::brush(1), R::WrongState);
}

// --- the processing warehouse -------------------------------------------------------

TEST_F(WorkshopModel, TeaTotalsTruncateEachQualitysValue) {
    // Both maps are built in memory, so this sum is tested without any save or catalogue file.
    ItemMap rows, catalogue;
    // The braces set the counts to 0. Without them any unset quality could hold garbage and add to
    // the total.
    bagStirFriedProduction t{};
    t.key = 3;
    t.level1 = 2;
    t.level5 = 1;
    rows[3] = datatest::hold(t);
    storemessage s{};
    s.key = 3;
    s.price = 100;
    catalogue[3] = datatest::hold(s);
    // Two units of quality 1 bring 206 and one of quality 5 brings 120, each cut to a whole number
    // before they are added.
    EXPECT_EQ(CProcessingStore::teaTotal(rows, catalogue), 206 + 120);
    // 100 × 1.15 lands just under 115 in double, so truncation gives 114. Rounding instead would
    // change prices that players see.
    EXPECT_EQ(CProcessingStore::teaValue(100, 1, 4), 114);
    // Qualities run from 1 to 5; anything else is worth 0.
    EXPECT_EQ(CProcessingStore::teaValue(100, 1, 6), 0);
}

TEST_F(WorkshopModel, SellingTeaLowersThatQualityAndCreditsItsValue) {
    tea(R"({"key":3,"name":"碧螺春","level1":0,"level2":0,"level3":0,"level4":3,"level5":1,"isLock":0})");
    player(0, 0);
    CProcessingStore::Sale s = CProcessingStore::sellTea(3, 4, 2);
    EXPECT_EQ(s.refusal, CProcessingStore::Refusal::None);
    EXPECT_EQ(s.gold, 229);  // 200 × 1.15 is just below 230 in double
    EXPECT_EQ(gold(), 229);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(3).level4, 1);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(3).level5, 1);

    // One unit of quality 4 is left. The sale does not shrink to what is there, nor does it reach
    // for the unit of quality 5.
    EXPECT_EQ(CProcessingStore::sellTea(3, 4, 2).refusal, CProcessingStore::Refusal::NotEnough);
    EXPECT_EQ(CProcessingStore::sellTea(3, 6, 1).refusal, CProcessingStore::Refusal::Quantity);
    EXPECT_EQ(gold(), 229);

    // One unit is worth 114, which does not fit into the 10 left below INT_MAX. The unit must stay
    // in the bag when the credit fails.
    player(INT_MAX - 10, 0);
    EXPECT_EQ(CProcessingStore::sellTea(3, 4, 1).refusal, CProcessingStore::Refusal::Credit);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(3).level4, 1);
}

// --- the laboratory ---------------------------------------------------------------------

class LaboratoryModel : public WorkshopModel {
protected:
    // A recipe is spread over several rows with the same productKey, one row per material, and
    // materialKey 0 stands for gold. Product 8 asks for tea of level 6, which no bag row can hold,
    // to feed the always-missing case.
    void SetUp() override {
        WorkshopModel::SetUp();
        putAsset(
            "data/laboraryData.json",
            R"([{"key":1,"productKey":7,"productNum":3,"productName":"茶皂","materialKey":3,"materialName":"碧螺春","materialLevel":2,"materialNum":4},)"
            R"({"key":2,"productKey":7,"productNum":3,"productName":"茶皂","materialKey":0,"materialName":"金币","materialLevel":0,"materialNum":500},)"
            R"({"key":3,"productKey":8,"productNum":1,"productName":"礼盒","materialKey":3,"materialName":"碧螺春","materialLevel":6,"materialNum":1},)"
            R"({"key":4,"productKey":8,"productNum":1,"productName":"礼盒","materialKey":0,"materialName":"金币","materialLevel":0,"materialNum":1}])");
    }
};

TEST_F(LaboratoryModel, AComposeChargesGoldTakesTheTeaAndMakesOneUnit) {
    // Product 7 needs 4 units of level 2 tea and 500 gold, so 5 units and 600 gold cover one
    // compose but not two.
    tea(R"({"key":3,"name":"碧螺春","level1":0,"level2":5,"level3":0,"level4":0,"level5":0,"isLock":0})");
    player(600, 0);
    // Four recipe rows collapse into two products, each listed once.
    EXPECT_EQ(CLaboratory::products(), (std::vector<int>{7, 8}));
    ASSERT_TRUE(CLaboratory::canCompose(7));
    ASSERT_EQ(CLaboratory::compose(7), CLaboratory::Refusal::None);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(3).level2, 1);
    EXPECT_EQ(gold(), 100);
    const bagLaboraryData b = CLaboratory::holding(7);
    // One compose adds a single unit. The productNum of 3 beside it is the size of a lot for
    // exchanging, not the amount made.
    EXPECT_EQ(b.num, 1);
    EXPECT_EQ(b.exchangeNum, 0);
    EXPECT_EQ(b.productNum, 3);

    // The recipe reports shortfalls against current stock: 4 - 1 = 3 units of tea and 500 - 100 =
    // 400 gold.
    const std::vector<CLaboratory::Material> rows = CLaboratory::recipe(7);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].missing, 3);
    EXPECT_EQ(rows[1].missing, 400);
    EXPECT_FALSE(CLaboratory::canCompose(7));
    EXPECT_EQ(CLaboratory::compose(7), CLaboratory::Refusal::Missing);
    // A refused compose must not take the 100 gold on the way.
    EXPECT_EQ(gold(), 100);
}

TEST_F(LaboratoryModel, AMaterialLevelOutsideOneToFiveIsAlwaysMissing) {
    // Each real level holds 9 units, so the refusal comes from the level asked for and not from a
    // lack of tea.
    tea(R"({"key":3,"name":"碧螺春","level1":9,"level2":9,"level3":9,"level4":9,"level5":9,"isLock":0})");
    EXPECT_EQ(CLaboratory::recipe(8)[0].missing, 1);
    EXPECT_EQ(CLaboratory::compose(8), CLaboratory::Refusal::Missing);
    EXPECT_EQ(gold(), 10000);
}

TEST_F(LaboratoryModel, AnExchangeTakesEveryWholeLot) {
    // Seven units at 3 a lot make 2 whole lots with 1 unit over. exchangeNum counts lots already
    // exchanged, so it rises from 1 to 3.
    putSave("bagLaboraryData.json",
            R"([{"productKey":7,"productName":"茶皂","num":7,"exchangeNum":1,"productNum":3}])");
    EXPECT_EQ(CLaboratory::lots(CLaboratory::holding(7)), 2);
    int lots = 0;
    ASSERT_EQ(CLaboratory::exchange(7, &lots), CLaboratory::Refusal::None);
    EXPECT_EQ(lots, 2);
    EXPECT_EQ(CLaboratory::holding(7).num, 1);
    EXPECT_EQ(CLaboratory::holding(7).exchangeNum, 3);
    // One unit is less than a lot, so nothing can be exchanged. Product 8 has no row in the bag at
    // all and gets the same answer.
    EXPECT_EQ(CLaboratory::exchange(7), CLaboratory::Refusal::NoLot);
    EXPECT_EQ(CLaboratory::exchange(8), CLaboratory::Refusal::NoLot);
}

}  // namespace
