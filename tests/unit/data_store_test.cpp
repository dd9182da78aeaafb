// Start-up: first-run copies of the save files and the formal-exam reset.
#include <algorithm>
#include <cstdio>

#include "data_fixture.h"

using namespace datatest;

namespace {

// Prepares save files and defaults, runs the data store's start-up through startStore(), then
// checks the resulting files, the repair list and the log. A missing save file is filled from its
// default, a usable one is left alone, and an unusable one is moved aside and replaced.
// takeRepairs() hands the list out once, so a test drains it before the start it wants to measure.
// A test that relies on the fixture defaults has to set the search path before startStore().
const fs::path kDefaults = fs::path(VERDALUNE_TEST_DIR) / "unit/fixtures/data/defaults";

class DataStoreTest : public DataTest {
protected:
    // The path is the folder above "data", because defaults are looked up as "data/" plus the file
    // name.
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
        // The only line break is the last byte, so the whole document stands on one line.
        EXPECT_EQ(copy.find('\n'), copy.size() - 1);
    }
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 500);
    EXPECT_EQ(CDataRW::readBagSeedMessage(101).name, "龙井");
}

TEST_F(DataStoreTest, GoodSaveFilesAreNeverTouchedAtStart) {
    useFixtureDefaults();
    // The loose spacing and the missing final newline would not survive a parse and rewrite, so
    // equal bytes prove that the file was not written again.
    putSave("bagseeddata.json", "[ {\"key\" : 1} ]");
    startStore();
    EXPECT_EQ(save("bagseeddata.json"), "[ {\"key\" : 1} ]");
    EXPECT_TRUE(CDataRW::takeRepairs().empty());
}

// A file the game cannot use is kept byte for byte beside a working one: the
// previous good version when there is one, else the default; an empty file
// holds nothing to keep and is simply replaced.
TEST_F(DataStoreTest, BrokenSaveFilesAreMovedAsideAndReplacedAtStart) {
    useFixtureDefaults();
    startStore();
    const std::string good = save("bagplantdata.json");
    ItemMap leaves;
    leaves[7] = hold(bagplantmessage{.name = "t", .num = 4, .price = 2, .level = 1, .key = 7, .lock = 0});
    ASSERT_TRUE(CDataRW::writeBagPlantDataToJson(leaves));
    EXPECT_EQ(save("bagplantdata.json.prev"), good) << "each write keeps the version it replaces";
    const std::string lastGood = save("bagplantdata.json");
    // Writing the same leaves again makes the .prev file equal to lastGood. After a single write
    // it would still hold the older text in good, and the restore checked below would bring that
    // back instead of leaf 7 with num 4.
    ASSERT_TRUE(CDataRW::writeBagPlantDataToJson(leaves));
    // Drops repairs noted so far, so that the count below belongs to the next start alone.
    CDataRW::takeRepairs();

    // fromPrevious says whether the .prev copy is expected to be the source of the repair. The why
    // text is only a fragment to be found in the reported reason.
    struct Case {
        const char* file;
        std::string text;
        bool fromPrevious;
        const char* why;
    };
    // One byte over the limit is the smallest size that must be refused.
    const std::string huge(data::kMaxFileBytes + 1, ' ');
    const Case cases[] = {
        {"bagplantdata.json", "[{\"key\":7,", true, "does not parse"},
        {"userdata.json", "[]", false, "is not an object with a \"chinese\" array"},
        {"landdata.json", "42", false, "is not an object"},
        {"bagseeddata.json", huge, false, "above the limit"},
        {"bagOnLine.json", "null", false, "is not an entry array"},
    };
    for (const Case& c : cases) putSave(c.file, c.text);
    // A lone newline counts as empty, so this file is left out of the cases: six files are
    // unusable, but only five repairs are reported.
    putSave("bagfertilizer.json", "\n");
    log_.clear();
    startStore();

    // The expected name has to match to the second, so the clock must give the same time here as
    // it did during startStore(). tm_year counts from 1900 and tm_mon from 0, hence the additions.
    const std::tm t = engine::Clock::localTime();
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, ".broken-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::vector<CDataRW::Repair> repairs = CDataRW::takeRepairs();
    ASSERT_EQ(repairs.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Found by file name, so the test does not depend on the order in which repairs are
        // listed.
        auto r = std::find_if(repairs.begin(), repairs.end(), [&](const auto& x) { return x.file == c.file; });
        ASSERT_NE(r, repairs.end());
        EXPECT_EQ(r->movedTo, std::string(c.file) + stamp);
        EXPECT_EQ(save(r->movedTo), c.text) << "moved aside byte for byte";
        EXPECT_EQ(r->fromPrevious, c.fromPrevious);
        EXPECT_NE(r->why.find(c.why), std::string::npos) << r->why;
        // The file restored from its previous version is compared with lastGood after the loop,
        // since its content is not the default's.
        if (!c.fromPrevious) {
            EXPECT_EQ(save(c.file), canon(readText(kDefaults / "data" / c.file)));
        }
        EXPECT_TRUE(log_.contains(std::string("CDataRW : ") + c.file));
    }
    EXPECT_EQ(save("bagplantdata.json"), lastGood);
    EXPECT_EQ(CDataRW::readBagPlantMessage(7).num, 4);
    EXPECT_EQ(save("bagfertilizer.json"), canon(readText(kDefaults / "data/bagfertilizer.json")));
    EXPECT_TRUE(CDataRW::takeRepairs().empty()) << "told once";

    // The same file broken twice in one second keeps both copies.
    putSave("bagplantdata.json", "{");
    startStore();
    ASSERT_EQ(CDataRW::takeRepairs().size(), 1u);
    // The plain stamped name already belongs to the copy from the earlier start, so the second
    // copy gets the suffix -2 instead of overwriting it.
    EXPECT_EQ(save(std::string("bagplantdata.json") + stamp + "-2"), "{");
}

TEST_F(DataStoreTest, ASaveFileThatIsAFolderIsMovedAside) {
    useFixtureDefaults();
    // A folder occupies the name of the save file, so it has to be moved before a default can be
    // created there.
    fs::create_directories(saveDir_ / "userdata.json");
    startStore();
    auto repairs = CDataRW::takeRepairs();
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_TRUE(fs::is_directory(saveDir_ / repairs[0].movedTo));
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 500);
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
    // Any start time other than 0 keeps an existing file, whether it lies 5399, 5400 or 86400 s
    // back or 100 s ahead. With 0 the file is reset although it exists, and in the last row there
    // is nothing to keep, so the default is copied.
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
        // Clears what the previous case left behind; otherwise the row without a file would find
        // one.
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
    // Each default is judged on its own: the broken one and the absent one do not stop this one
    // from being copied.
    EXPECT_EQ(save("bagOnLine.json"), "[{\"order\":1}]\n");
    EXPECT_TRUE(log_.contains("default"));
    // The next start tries again once the default is mended.
    putAsset("data/userdata.json", "{\"chinese\":[]}");
    startStore();
    EXPECT_EQ(save("userdata.json"), "{\"chinese\":[]}\n");
}

// Most readers are called here only for the parse errors they might log, and the last check
// expects none. A few results are also examined, where an empty one would mean that the game has
// nothing to show.
TEST_F(DataStoreTest, ShippedDefaultsAreReadableByEveryReader) {
    const fs::path shipped = fs::path(VERDALUNE_SOURCE_ASSETS);
    if (!fs::exists(shipped / "data/userdata.json")) GTEST_SKIP() << "no shipped save defaults yet";
    engine::FileUtils::getInstance()->setSearchPaths({shipped.string()});
    startStore();
    // Start-up messages are dropped so that the final count covers the readers alone.
    log_.clear();
    for (const char* name : CDataRW::kSaveFiles) EXPECT_TRUE(hasSave(name)) << name;
    EXPECT_GT(CDataRW::readUserMessage(1).userlevel, 0);
    ItemList lands;
    CDataRW::addLandDataToVector(lands);
    EXPECT_FALSE(lands.empty());
    data::JsonParseResult bees = data::parseJson(save("bagOnLine.json"), data::JsonDialect::Reader);
    ASSERT_TRUE(bees.ok && bees.value.isArray());
    // One entry is expected because readBagOnLine() and writeBagOnLine() both work on the first
    // entry.
    EXPECT_EQ(bees.value.items().size(), 1u);
    // These containers are passed from reader to reader and may mix records of several kinds. A
    // reader whose result is checked gets a container of its own, such as store, chapters or
    // pages.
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
        // The chapter's code selects its pages, so a code that leads to no page fails with that
        // code in the message.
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
