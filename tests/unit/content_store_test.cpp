// The shipped content read through the data store itself, as a new game uses it:
// the first-run copies, the land layer's first start of the default bushes, the
// starting goods and the rows the screens look up.
#include "Model/CStartingGoods.h"
#include "data_fixture.h"

namespace {

using namespace datatest;

class ShippedContent : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
        ASSERT_NE(CDataRW::create(), nullptr);
    }
};

TEST_F(ShippedContent, NewGameCopiesEveryDefaultAndStartsWithPlayerOne) {
    for (const char* name : CDataRW::kSaveFiles) EXPECT_TRUE(hasSave(name)) << name;
    usermessage user = CDataRW::readUserMessage(1);
    EXPECT_EQ(user.userlevel, 1);
    EXPECT_GE(user.usergold, 0);
    ItemList lands;
    CDataRW::addLandDataToVector(lands);
    ASSERT_EQ(lands.size(), 24u);
    for (const auto& h : lands) {
        landmessage land = h->getLandMessage();
        if (land.type >= 2) {
            EXPECT_GT(CDataRW::readLandBenefitMessage(land.type).shortenTimeRatio, 0.0) << land.id;
        }
    }
    EXPECT_EQ(CDataRW::readBagOnLine().honeycombLevel, 1);
}

// The land layer's first build writes the four bushes with zero numbers and the
// current time; the merge keeps the default file's values, so they grow at once.
TEST_F(ShippedContent, DefaultBushesKeepTheirSeedValuesWhenTheLandLayerStartsThem) {
    ItemTextMap start;
    for (const char* key : {"1_1", "2_1", "3_1", "4_1"}) {
        landseedmessage rec{};
        rec.key = key;
        rec.timeChange = static_cast<double>(kNow);
        start[key] = hold(rec);
    }
    ASSERT_TRUE(CDataRW::writeLandSeedDataToJson(start));
    storemessage seed = CDataRW::readStoreMessage(1);
    for (int plot = 1; plot <= 4; ++plot) {
        std::string key = std::to_string(plot) + "_1";
        EXPECT_EQ(CDataRW::readLandMessage(plot).landSeed, key);
        landseedmessage bush = CDataRW::readLandSeedMessage(key);
        EXPECT_EQ(bush.picKey, 1) << key;
        EXPECT_EQ(bush.name, seed.name) << key;
        EXPECT_DOUBLE_EQ(bush.toPlant, seed.toPlant) << key;
        EXPECT_GT(bush.toPlant, bush.toSeeding) << key;
        EXPECT_EQ(bush.teaNum, seed.teaNum) << key;
        EXPECT_GT(bush.experience, 0) << key;
        EXPECT_DOUBLE_EQ(bush.timeChange, static_cast<double>(kNow)) << key;
        EXPECT_EQ(bush.growState, 0) << key;
    }
}

TEST_F(ShippedContent, StartingGoodsAndLevelsResolveToRealRows) {
    for (int key : CStartingGoods::kSeeds) {
        storemessage s = CDataRW::readStoreMessage(key);
        EXPECT_FALSE(s.name.empty()) << key;
        EXPECT_GT(s.price, 0) << key;
        EXPECT_GT(s.toPlant, 0.0) << key;  // a real written as an integer would read 0
        EXPECT_FALSE(CDataRW::readPlantMessage(key).name.empty()) << key;
    }
    for (int key = 1; key <= 5; ++key) {
        storeFettilizer f = CDataRW::readStoreFertilizerMessage(key);
        EXPECT_NE(f.name, "null") << key;
        EXPECT_EQ(f.type, 1) << key;
        EXPECT_GT(f.curtailTime, 0.0) << key;
    }
    for (int level = 1; level <= 100; ++level) EXPECT_GT(CDataRW::readLeveMessage(level), 0) << level;
    ItemMap upgrades;
    CDataRW::readUpdateLandDataToMap(upgrades);
    for (int id = 0; id < 24; ++id) EXPECT_EQ(upgrades.count(id), 1u) << id;
}

}  // namespace
