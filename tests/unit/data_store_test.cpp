// Start-up: first-run copies of the save files and the formal-exam reset.
#include "data_fixture.h"

using namespace datatest;

namespace {

const fs::path kDefaults = fs::path(VERDALUNE_TEST_DIR) / "unit/fixtures/data/defaults";

class DataStoreTest : public DataTest {
protected:
    void useFixtureDefaults() { engine::FileUtils::getInstance()->setSearchPaths({kDefaults.string()}); }
    void startStore() { CDataRW::create(); }
};

}  // namespace

TEST_F(DataStoreTest, FirstStartCreatesEverySaveFileInCompactForm) {
    useFixtureDefaults();
    startStore();
    for (const char* name : CDataRW::kSaveFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(hasSave(name));
        std::string copy = save(name);
        EXPECT_EQ(copy, canon(readText(kDefaults / "data" / name)));
        EXPECT_EQ(copy.find('\n'), copy.size() - 1);
    }
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 500);
    EXPECT_EQ(CDataRW::readBagSeedMessage(101).name, "龙井");
}

TEST_F(DataStoreTest, ExistingSaveFilesAreNeverTouchedAtStart) {
    useFixtureDefaults();
    putSave("userdata.json", "");
    putSave("bagseeddata.json", "[ {\"key\" : 1} ]");
    startStore();
    EXPECT_EQ(save("userdata.json"), "");
    EXPECT_EQ(save("bagseeddata.json"), "[ {\"key\" : 1} ]");
    log_.clear();
    EXPECT_EQ(CDataRW::readUserMessage(1), usermessage{});
    EXPECT_TRUE(log_.contains("GetParseError"));
}

TEST_F(DataStoreTest, FormalExamFileSurvivesAnExamNotHandedIn) {
    useFixtureDefaults();
    const std::string progress = "[{\"key\":1,\"trueExamState\":2}]\n";
    const std::string fresh = canon(readText(kDefaults / "data/bagTrueExamData.json"));
    struct Case {
        const char* title;
        double started;  // "startTrueExamTime"; 0 = no exam
        bool fileExists;
        bool kept;
    };
    const Case cases[] = {
        {"no exam", 0, true, false},
        {"started 5399 s ago", kNow - 5399.0, true, true},
        // Time ran out while the game was closed: kept until the exam screen marks it.
        {"started 5400 s ago", kNow - 5400.0, true, true},
        {"started long ago", kNow - 86400.0, true, true},
        {"started in the future", kNow + 100.0, true, true},
        {"under way but the file is gone", kNow - 10.0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::error_code ec;
        fs::remove(saveDir_ / "bagTrueExamData.json", ec);
        if (c.fileExists) putSave("bagTrueExamData.json", progress);
        engine::Preferences::getInstance()->setDoubleForKey("startTrueExamTime", c.started);
        startStore();
        EXPECT_EQ(save("bagTrueExamData.json"), c.kept ? progress : fresh);
    }
}

TEST_F(DataStoreTest, ABrokenDefaultCreatesNothing) {
    // Only some defaults exist, one of them broken.
    putAsset("data/userdata.json", "{\"chinese\":[");
    putAsset("data/bagOnLine.json", "[{\"order\":1}]");
    startStore();
    EXPECT_FALSE(hasSave("userdata.json"));
    EXPECT_FALSE(hasSave("landdata.json"));
    EXPECT_EQ(save("bagOnLine.json"), "[{\"order\":1}]\n");
    EXPECT_TRUE(log_.contains("default"));
    // The next start tries again once the default is mended.
    putAsset("data/userdata.json", "{\"chinese\":[]}");
    startStore();
    EXPECT_EQ(save("userdata.json"), "{\"chinese\":[]}\n");
}

TEST_F(DataStoreTest, ShippedDefaultsAreReadableByEveryReader) {
    const fs::path shipped = fs::path(VERDALUNE_SOURCE_ASSETS);
    if (!fs::exists(shipped / "data/userdata.json")) GTEST_SKIP() << "no shipped save defaults yet";
    engine::FileUtils::getInstance()->setSearchPaths({shipped.string()});
    startStore();
    log_.clear();
    for (const char* name : CDataRW::kSaveFiles) EXPECT_TRUE(hasSave(name)) << name;
    EXPECT_GT(CDataRW::readUserMessage(1).userlevel, 0);
    ItemList lands;
    CDataRW::addLandDataToVector(lands);
    EXPECT_FALSE(lands.empty());
    data::JsonParseResult bees = data::parseJson(save("bagOnLine.json"), data::JsonDialect::Reader);
    ASSERT_TRUE(bees.ok && bees.value.isArray());
    EXPECT_EQ(bees.value.items().size(), 1u);
    ItemMap m;
    ItemTextMap t;
    ItemHashMap h;
    ItemList l;
    CDataRW::readBagSeedDataToMap(m);
    CDataRW::readBagPlantDataToMap(m);
    CDataRW::readBagFertilizerDataToMap(m);
    CDataRW::readBoilerStateDataToMap(m);
    CDataRW::readBagStirFriedProductionDataToMap(m);
    CDataRW::readBagUpdateToolsDataToMap(m);
    CDataRW::readBagLevelPackageDataToMap(m);
    CDataRW::readBagTrueExamDataToMap(m);
    CDataRW::readBagActivityDataToMap(m);
    CDataRW::readBagDayExamRankingToMap(m);
    CDataRW::readExamsDataToMap(m);
    CDataRW::readTeaexamintroDataToMap(t);
    CDataRW::readLandSeedMessage("");
    CDataRW::readBagTechnologyBookMessage(1);
    CDataRW::readBagLaboraryData(1);
    // Catalogues.
    ItemMap store;
    CDataRW::readStoreDataToMap(store);
    EXPECT_FALSE(store.empty());
    CDataRW::readPlantDataToMap(m);
    CDataRW::readUpdateLandDataToMap(m);
    CDataRW::readStoreFertilizerToMap(m);
    CDataRW::readBoilerStyle(m);
    CDataRW::readTechnologyBook(m);
    CDataRW::readUpdateTools(m);
    ItemMap chapters;
    CDataRW::readTeaKnowledgeSummaryDataToMap(chapters);
    for (const auto& [key, chapter] : chapters) {
        ItemMap pages;
        CDataRW::readTeaKnowledgeContentDataToMap(chapter->getTeaKnowledgeSummary().code, pages);
        EXPECT_FALSE(pages.empty()) << chapter->getTeaKnowledgeSummary().code;
    }
    CDataRW::readLaboraryDataToMap(m);
    CDataRW::readTrueExamDataToMap(m);
    CDataRW::readTrueExamDataToVector(l);
    EXPECT_TRUE(CDataRW::readVIPPrivilegeData(h));
    EXPECT_TRUE(CDataRW::readDailyAttendanceData(h));
    CDataRW::readOnLineAwardDataToMap(h);
    CDataRW::readBoxAwardDataToMap(h);
    CDataRW::readVIPLevelDataToMap(h);
    EXPECT_GT(CDataRW::readLeveMessage(1), 0);
    CDataRW::readAnnouncementContent();
    EXPECT_EQ(log_.count("GetParseError"), 0u) << ::testing::PrintToString(log_.lines());
}
