// Member typing, lookups, container rules and failures of the readers.
#include "Model/CPlayer.h"
#include "data_fixture.h"

using namespace datatest;

namespace {
// Tests put shipped tables in place with putAsset and player files with putSave, matching the
// folder each reader looks in. Both replace the file's earlier content, so one test can run
// through several versions.
class DataReaderTest : public DataTest {};
}  // namespace

TEST_F(DataReaderTest, MemberTypingFollowsHowTheNumberWasWritten) {
    struct Case {
        const char* json;
        int expectLevel;
        double expectToBud;
        const char* expectName;
    };
    // An integer field takes only a number spelled without point or exponent that fits 32 bits,
    // and a real field only one spelled with either. There is no conversion between them, nor from
    // text, booleans or containers. A refused member leaves its field at 0 or empty without
    // spoiling its neighbours, as in the row where level fails and toBud still reads 2.0.
    const Case cases[] = {
        {R"("level":3,"toBud":2.0,"name":"龙井")", 3, 2.0, "龙井"},
        {R"("level":3,"toBud":2,"name":"x")", 3, 0.0, "x"},      // 2 is an int: the real stays 0
        {R"("level":3.0,"toBud":2e0,"name":"x")", 0, 2.0, "x"},  // 3.0 is a real: the int stays 0
        {R"("level":2147483647,"toBud":-1.5E-3,"name":"x")", 2147483647, -1.5e-3, "x"},
        {R"("level":2147483648,"toBud":1,"name":"x")", 0, 0.0, "x"},  // outside the 32-bit range
        {R"("level":-2147483648,"toBud":0.5,"name":7)", INT32_MIN, 0.5, ""},
        {R"("level":"3","toBud":"2.0","name":null)", 0, 0.0, ""},
        {R"("level":true,"toBud":[1.0],"name":{"a":1})", 0, 0.0, ""},
        {R"("level":99999999999999999999999,"toBud":1e-400)", 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The valid key comes first in every row, so the entry is found even when all the members
        // under test are refused. That separates a refused member from a failed lookup.
        putAsset("data/storedata.json", std::string(R"({"chinese":[{"key":1,)") + c.json + "}]}");
        storemessage s = CDataRW::readStoreMessage(1);
        EXPECT_EQ(s.level, c.expectLevel);
        EXPECT_EQ(s.toBud, c.expectToBud);
        EXPECT_EQ(s.name, c.expectName);
        EXPECT_EQ(s.key, 1);
    }
}

TEST_F(DataReaderTest, SingleRowLookupsTakeTheLastMatch) {
    // The lookup walks the whole table and lays each match over the previous one. Entry 0 sets
    // name "a" and price 1, then entry 2 changes the name to "c" and has no price, so 1 remains.
    putAsset("data/storedata.json",
             R"({"chinese":[{"key":1,"name":"a","price":1},{"key":2,"name":"b"},{"key":1,"name":"c"}]})");
    storemessage s = CDataRW::readStoreMessage(1);
    EXPECT_EQ(s.name, "c");
    EXPECT_EQ(s.price, 1);  // fields the later entry lacks keep what the earlier one gave
    // A key with no match gives a default-built value, not an error.
    EXPECT_EQ(CDataRW::readStoreMessage(3), storemessage{});

    // Level 3 has its ex spelled 1.0, which an integer field refuses, so it reads 0 just like
    // level 4, which is absent. A result of 0 can mean either.
    putAsset("data/leveldata.json", R"({"chinese":[{"level":2,"ex":10},{"level":2,"ex":20},{"level":3,"ex":1.0}]})");
    EXPECT_EQ(CDataRW::readLeveMessage(2), 10);  // the level table takes the first
    EXPECT_EQ(CDataRW::readLeveMessage(3), 0);
    EXPECT_EQ(CDataRW::readLeveMessage(4), 0);

    // The text "4" does not match the number 4, so the first entry is passed over and its type 9
    // never shows up in the result.
    putSave("landdata.json", R"({"chinese":[{"id":"4","type":9},{"id":4,"type":2,"landSeed":"s"}]})");
    landmessage land = CDataRW::readLandMessage(4);
    EXPECT_EQ(land.id, 4);
    EXPECT_EQ(land.type, 2);
    EXPECT_EQ(land.landSeed, "s");
}

TEST_F(DataReaderTest, DefaultTexts) {
    // These rows carry little more than their key, so the names checked below can only come from
    // the defaults. Fertilizers, upgrade tools and exams fall back to the word "null", and a
    // lookup without a match does too.
    putSave("bagfertilizer.json", R"([{"key":1}])");
    putSave("bagUpdateTools.json", R"([{"key":1}])");
    putSave("exams.json", R"([{"num":1,"answer":"A"}])");
    putAsset("data/storefertilizer.json", R"({"chinese":[]})");
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(1).name, "null");
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(2).name, "null");
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(1).name, "null");
    EXPECT_EQ(CDataRW::readStoreFertilizerMessage(1).name, "null");
    ItemMap m;
    CDataRW::readBagFertilizerDataToMap(m);
    EXPECT_EQ(m.at(1)->getBagFertilizer().name, "null");
    m.clear();
    CDataRW::readBagUpdateToolsDataToMap(m);
    EXPECT_EQ(m.at(1)->getBagUpdateTools().name, "null");
    m.clear();
    // Exams are keyed by num, not key. The answer given in the row is kept while the absent texts
    // become "null".
    CDataRW::readExamsDataToMap(m);
    exams e = m.at(1)->getExams();
    EXPECT_EQ(e.content, "null");
    EXPECT_EQ(e.D, "null");
    EXPECT_EQ(e.answer, "A");
    // Seeds in the bag have an empty default name, so code testing for a missing name can't use
    // the same check for both kinds.
    EXPECT_EQ(CDataRW::readBagSeedMessage(1).name, "");
}

TEST_F(DataReaderTest, OrderedMapsKeepTheFirstHashMapsTheLast) {
    // One table feeds both containers, so the differing results come from the container rule
    // alone. The text key, the two missing keys, the null key and the bare 5 are skipped, leaving
    // keys 1 and 3. For the repeated key 1 the ordered map keeps "first" and the hash map ends
    // with "second".
    const char* table = R"([{"key":1,"name":"first"},{"key":"2","name":"text key"},{"name":"no key"},
                           {"key":1,"name":"second"},{},{"key":null},5,{"key":3,"name":"third"}])";
    putAsset("data/boxAwardData.json", table);
    putSave("bagActivityData.json", table);
    ItemMap ordered;
    CDataRW::readBagActivityDataToMap(ordered);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered.at(1)->getBagActivityData().name, "first");
    EXPECT_EQ(ordered.at(3)->getBagActivityData().name, "third");
    ItemHashMap hashed;
    CDataRW::readBoxAwardDataToMap(hashed);
    ASSERT_EQ(hashed.size(), 2u);
    EXPECT_EQ(hashed.at(1)->getBoxAwardData().name, "second");

    // A caller's entry already in an ordered map is not replaced.
    ItemMap prefilled;
    // Readers add to the map they are given and don't empty it first, so a caller that reuses a
    // map must clear it to see fresh rows.
    prefilled[3] = hold(bagActivityData{.key = 3, .name = "mine"});
    CDataRW::readBagActivityDataToMap(prefilled);
    EXPECT_EQ(prefilled.at(3)->getBagActivityData().name, "mine");

    // Lists have no key rule: both rows with key 2 stay, in file order.
    putAsset("data/trueExamData.json", R"([{"key":2,"answer":1},{"key":1,"answer":3},{"key":2,"answer":4}])");
    ItemList list;
    CDataRW::readTrueExamDataToVector(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->getTrueExamData().answer, 1);
    EXPECT_EQ(list[2]->getTrueExamData().answer, 4);

    // This map is keyed by title, which must be text, so the entry titled 1 is skipped. Of the two
    // "Tong" rows the first is kept, giving level 1.
    putSave("teaexamintro.json", R"([{"title":"Tong","level":1},{"title":1},{"title":"Tong","level":2}])");
    ItemTextMap intro;
    CDataRW::readTeaexamintroDataToMap(intro);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro.at("Tong")->getTeaexamintro().level, 1);
}

TEST_F(DataReaderTest, HoldersInReadContainersSurviveTheFrame) {
    putAsset("data/VIPLevelData.json", R"([{"key":1,"VIPExp":100}])");
    ItemHashMap m;
    CDataRW::readVIPLevelDataToMap(m);
    // Emptying the pool drops its references. A count of 1 afterwards means the map is the only
    // owner left, so the holder lives as long as its map entry.
    engine::ReleasePool::getInstance()->clear();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m.at(1)->getReferenceCount(), 1u);
    EXPECT_EQ(m.at(1)->getpVIPLevelData().VIPExp, 100);
}

TEST_F(DataReaderTest, ReadFailuresAndWrongShapesAreLoggedWithTheirCause) {
    // The file exists but holds nothing, which is a parse error. A missing file, tried further
    // down, is reported differently.
    putSave("userdata.json", "");
    EXPECT_EQ(CDataRW::readUserMessage(1), usermessage{});
    EXPECT_TRUE(log_.contains("GetParseError The document is empty."));

    log_.clear();
    putAsset("data/VIPPrivilegeData.json", "[{\"key\":1,");
    ItemHashMap m;
    // False means the file could not be read or parsed. It does not cover a wrong shape: the same
    // kind of reader returns true below for a file that is no array, with the map left empty.
    EXPECT_FALSE(CDataRW::readVIPPrivilegeData(m));
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(log_.count("GetParseError"), 1u);
    EXPECT_FALSE(CDataRW::readDailyAttendanceData(m));  // missing file
    EXPECT_TRUE(log_.contains("dailyAttendance.json missing"));
    EXPECT_EQ(log_.count("GetParseError"), 1u) << "a missing file is not an empty document";
    fs::create_directories(assetDir_ / "data/activityData.json");
    // A folder bearing the save's name stands in for a path that exists but can't be read as a
    // file. The lookup must still return the default value.
    fs::create_directories(saveDir_ / "bagplantdata.json");
    EXPECT_EQ(CDataRW::readBagPlantMessage(1), bagplantmessage{});
    EXPECT_TRUE(log_.contains("bagplantdata.json is a folder, not a file"));

    log_.clear();
    // Each table has one expected shape, either a bare array or an object with a "chinese" array.
    // The three reads that follow each get a shape they don't expect and log one line, which makes
    // up the final count of 3.
    putAsset("data/dailyAttendance.json", R"({"chinese":[{"key":1}]})");  // expects an array
    EXPECT_TRUE(CDataRW::readDailyAttendanceData(m));
    EXPECT_TRUE(m.empty());
    EXPECT_TRUE(log_.contains("dailyAttendance.json is not an entry array"));
    putSave("userdata.json", R"([{"userid":1,"usergold":5}])");  // expects the chinese object
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 0);
    EXPECT_TRUE(log_.contains("userdata.json is not an object with a \"chinese\" array"));
    putAsset("data/leveldata.json", "null");
    EXPECT_EQ(CDataRW::readLeveMessage(1), 0);
    EXPECT_EQ(log_.lines().size(), 3u);
}

// Each member that cannot fill its field is named with its file and entry, and
// the field keeps its default; null (a real that was not finite) is a missing value.
TEST_F(DataReaderTest, WrongTypesAndOutOfRangeValuesAreLoggedAndLeftAtDefault) {
    // The good userlevel beside the bad members shows that one fault doesn't discard the entry.
    // 2147483648 is one above the largest 32-bit integer, and 31000.5 is refused, not rounded.
    putSave("userdata.json", R"({"chinese":[{"userid":1,"userlevel":2,"usergold":"31000","userdiamond":31000.5,
        "userex":2147483648,"VIPExp":1e308,"TongScore":null}]})");
    usermessage u = CDataRW::readUserMessage(1);
    EXPECT_EQ(u.userlevel, 2);
    EXPECT_EQ(u.usergold, 0);
    EXPECT_EQ(u.userdiamond, 0);
    EXPECT_EQ(u.userex, 0);
    EXPECT_EQ(u.VIPExp, 0);
    EXPECT_TRUE(
        log_.contains("userdata.json: entry 0: usergold: expected an integer in the 32-bit range, "
                      "found the text \"31000\""));
    EXPECT_TRUE(log_.contains("entry 0: userdiamond: expected an integer in the 32-bit range, found the real 31000.5"));
    EXPECT_TRUE(
        log_.contains("entry 0: userex: expected an integer in the 32-bit range, found the integer 2147483648"));
    EXPECT_TRUE(log_.contains("entry 0: VIPExp: expected an integer in the 32-bit range, found the real 1e+308"));
    EXPECT_FALSE(log_.contains("TongScore"));

    log_.clear();
    // Entry numbers in the log are positions in the array counted from 0, skipped entries
    // included, so the row with key 4 is reported as entry 2. A bad key drops its whole entry,
    // while a bad price costs only that field.
    putSave("bagseeddata.json", R"([{"key":null},{"key":"3","num":1},{"key":4,"num":2,"price":1.5}])");
    ItemMap bag;
    CDataRW::readBagSeedDataToMap(bag);
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag.at(4)->getBagseedmessage().price, 0);
    EXPECT_TRUE(
        log_.contains("bagseeddata.json: entry 1: key: expected an integer in the 32-bit range, found the "
                      "text \"3\""));
    EXPECT_TRUE(log_.contains("bagseeddata.json: entry 2: price:"));
    EXPECT_EQ(log_.lines().size(), 2u) << "an emptied entry's null key is not a fault";

    // A name longer than any cell can show is refused like a wrong type.
    log_.clear();
    // The limit counts bytes, so 65 is the first length refused. Chinese characters mostly take
    // three bytes in UTF-8: 21 of them fill 63 bytes and fit, while 22 need 66 and don't.
    putSave("bagplantdata.json", "[{\"key\":1,\"num\":2,\"name\":\"" + std::string(65, 'x') + "\"}]");
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).name, "");
    EXPECT_EQ(CDataRW::readBagPlantMessage(1).num, 2);
    EXPECT_TRUE(log_.contains("bagplantdata.json: entry 0: name: expected a text of at most 64 bytes"));
}

// The writers never store a negative count, so one found in the file reads as
// 0 and a gain can raise it again.
TEST_F(DataReaderTest, NegativeCurrenciesReadAsZero) {
    putSave("userdata.json", R"({"chinese":[{"userid":1,"userlevel":1,"usergold":-5,"userdiamond":-1,"userex":3}]})");
    usermessage u = CDataRW::readUserMessage(1);
    EXPECT_EQ(u.usergold, 0);
    EXPECT_EQ(u.userdiamond, 0);
    EXPECT_EQ(u.userex, 3);
    EXPECT_TRUE(log_.contains("usergold: -5 is below 0"));

    // A gain is never refused for it, and lands; a charge is still checked.
    putAsset("data/leveldata.json", R"({"chinese":[{"level":1,"ex":100}]})");
    // The gain builds on the 0 that was read, giving 3 and not -5 + 3 = -2.
    CPlayer::Change gain = CPlayer::change(0, 3, 0);
    EXPECT_TRUE(gain.ok);
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 3);
    // The refused diamond charge must leave the gold alone, because the next line takes exactly
    // the 3 gained above and has to end at 0.
    EXPECT_FALSE(CPlayer::change(0, 0, -1).ok) << "no diamonds to take";
    EXPECT_TRUE(CPlayer::change(0, -3, 0).ok);
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 0);
}

TEST_F(DataReaderTest, EveryReadGoesBackToTheFile) {
    putSave("userdata.json", R"({"chinese":[{"userid":1,"usergold":5}]})");
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 5);
    // The file changes behind the data store's back, so a 6 proves that nothing is cached between
    // calls. Other tests here rely on this when they replace a file and read again.
    putSave("userdata.json", R"({"chinese":[{"userid":1,"usergold":6}]})");
    EXPECT_EQ(CDataRW::readUserMessage(1).usergold, 6);
}

TEST_F(DataReaderTest, KnowledgeBook) {
    // Page 2 has no content, so the map leaves it out, yet the single lookup finds it and returns
    // its number with an empty text. An empty text therefore doesn't prove that the page is
    // absent.
    putAsset("data/teaKnowledgeContent/lj.json",
             R"([{"pageKey":1,"content":"一"},{"pageKey":2},{"pageKey":3,"content":"三"}])");
    ItemMap pages;
    CDataRW::readTeaKnowledgeContentDataToMap("lj", pages);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.at(3)->getTeaKnowledgeContent().content, "三");
    teaKnowledgeContent p2 = CDataRW::readTeaKnowledgeContent("lj", 2);
    EXPECT_EQ(p2.pageKey, 2);
    EXPECT_EQ(p2.content, "");

    // Chapter codes that would leave the folder are refused before any file is opened.
    putAsset("data/secret.json", R"([{"pageKey":1,"content":"outside"}])");
    for (const char* code : {"../secret", "..", "a/b", "a\\b", "", "/etc/passwd"}) {
        SCOPED_TRACE(code);
        log_.clear();
        // The map still holds the two pages read above on the first pass, so it must be emptied
        // before checking that a refused code adds nothing.
        pages.clear();
        EXPECT_EQ(CDataRW::readTeaKnowledgeContent(code, 1).content, "");
        CDataRW::readTeaKnowledgeContentDataToMap(code, pages);
        EXPECT_TRUE(pages.empty());
        // Two calls are made per code, one for a single page and one for the map, and each logs
        // its own refusal.
        EXPECT_EQ(log_.count("refused chapter code"), 2u);
        EXPECT_EQ(log_.count("GetParseError"), 0u);
    }
}

TEST_F(DataReaderTest, AnnouncementTakesTheFirstEntry) {
    putAsset("data/announcementContent.json", R"([{"content1":"a","content2":"b"},{"content1":"c"}])");
    announcementContent a = CDataRW::readAnnouncementContent();
    EXPECT_EQ(a.content1, "a");
    EXPECT_EQ(a.content2, "b");
    // An array without entries gives a default value, so callers get empty texts and no failure.
    putAsset("data/announcementContent.json", "[]");
    EXPECT_EQ(CDataRW::readAnnouncementContent(), announcementContent{});
}

// A 50 MB bag once kept the warehouse from opening: files above the size limit
// are refused with one line, and a table hands out at most its limit of kinds.
TEST_F(DataReaderTest, HugeFilesAreRefusedAndTablesAreBounded) {
    std::string rows = "[";
    for (int k = 1; k <= 1500; ++k)
        rows += (k > 1 ? "," : "") + std::string("{\"key\":") + std::to_string(k) + ",\"num\":1}";
    putSave("bagplantdata.json", rows + "]");
    ItemMap bag;
    CDataRW::readBagPlantDataToMap(bag);
    // Rows are taken in file order until the limit is reached, so keys 1 to 1000 are kept and the
    // remaining 500 are left out with one log line for the whole table.
    EXPECT_EQ(bag.size(), data::kMaxTableEntries);
    EXPECT_TRUE(bag.count(1000));
    EXPECT_EQ(log_.count("bagplantdata.json holds more than 1000 entries"), 1u);
    EXPECT_EQ(CDataRW::readBagPlantMessage(1500).num, 1) << "a single lookup still finds any entry";

    log_.clear();
    // The brackets add two bytes to 2097152 spaces, giving the 2097154 in the message. The text is
    // a valid empty array, so only its size can cause the refusal.
    putSave("bagplantdata.json", "[" + std::string(data::kMaxFileBytes, ' ') + "]");
    EXPECT_EQ(CDataRW::readBagPlantMessage(1), bagplantmessage{});
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.contains("bagplantdata.json is 2097154 bytes, above the limit of 2097152 bytes"));
    ItemMap m;
    // The row itself is ordinary, so the expected false comes from the oversized file on disk.
    // That result is how a caller learns that nothing was stored.
    m[1] = hold(bagplantmessage{.name = "x", .num = 1, .price = 1, .level = 1, .key = 1, .lock = 0});
    EXPECT_FALSE(CDataRW::writeBagPlantDataToJson(m)) << "never rewritten, so never lost";
}
